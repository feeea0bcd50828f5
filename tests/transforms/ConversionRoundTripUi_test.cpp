// A layout conversion, a Save as and a read of the files written give back
// the converted shadow set.

#include "transforms/ActionsFixture.h"

#include <QFile>
#include <memory>

namespace {

// One conversion case: the kind giveKind builds the set in, the menu item that converts it, and
// the names the Save as is given, first for the normal view and then, where one is due, for the
// zoomed view.
struct RoundTrip {
    const char* name;
    int source;
    const char* item;
    const char* normalFile;
    const char* zoomedFile;  // nullptr: no zoomed file is due
    int variant = 0;         // 0 plain; 1 slot 3 all transparent; 2 negative hotpoint in slot 2;
                             // 3 a gap in slot 5; 4 no zoomed pictures; 5 128 pictures
};

// Google Test prints a parameter through this, so a failing case is shown by its name rather than
// by its bytes.
void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

} // namespace

class ConversionRoundTrip : public ActionsTest, public ::testing::WithParamInterface<RoundTrip> {
protected:
    // Unlike sameView, pictures are compared by their pixels, because a read builds new picture
    // objects. HotA and HotB are not compared, and AnimSeq only for parts 0 and 1.
    static ::testing::AssertionResult samePixels(const VG& a, const VG& b)
    {
        if (a.PicCount != b.PicCount)
            return ::testing::AssertionFailure() << "PicCount " << a.PicCount << " vs " << b.PicCount;
        for (int part = 0; part < 2; ++part) {
            if (a.AnimCount[size_t(part)] != b.AnimCount[size_t(part)])
                return ::testing::AssertionFailure() << "AnimCount " << part << ": " << a.AnimCount[size_t(part)]
                                                     << " vs " << b.AnimCount[size_t(part)];
            // Only the entries within the part's AnimCount are compared, so stale entries past it
            // never fail a case.
            for (int d = 0; d < a.AnimCount[size_t(part)]; ++d)
                if (a.AnimSeq[size_t(part)][size_t(d)] != b.AnimSeq[size_t(part)][size_t(d)])
                    return ::testing::AssertionFailure() << "AnimSeq " << part << " " << d;
        }
        for (int i = 0; i < a.PicCount; ++i) {
            const size_t s = size_t(i);
            // A missing picture and an empty one count alike, so a gap (variant 3) may come back
            // either way.
            const bool ha = a.Pic[s] && !a.Pic[s]->isEmpty(), hb = b.Pic[s] && !b.Pic[s]->isEmpty();
            if (ha != hb)
                return ::testing::AssertionFailure() << "slot " << i << " picture presence";
            // Hotpoints are compared even for a slot without a picture, so a gap must keep its
            // hotpoint through the save and read.
            if (a.HotX[s] != b.HotX[s] || a.HotY[s] != b.HotY[s])
                return ::testing::AssertionFailure() << "slot " << i << " hotpoint " << a.HotX[s] << "," << a.HotY[s]
                                                     << " vs " << b.HotX[s] << "," << b.HotY[s];
            if (!ha)
                continue;
            const Picture& pa = *a.Pic[s];
            const Picture& pb = *b.Pic[s];
            if (pa.width() != pb.width() || pa.height() != pb.height())
                return ::testing::AssertionFailure() << "slot " << i << " size";
            for (int y = 0; y < pa.height(); ++y)
                for (int x = 0; x < pa.width(); ++x)
                    if (pa.row(y)[x] != pb.row(y)[x])
                        return ::testing::AssertionFailure() << "slot " << i << " pixel " << x << "," << y << ": "
                                                             << pa.row(y)[x] << " vs " << pb.row(y)[x];
        }
        return ::testing::AssertionSuccess();
    }

    // Reads a written sprite file into a fresh set.
    static std::unique_ptr<VT> readBack(const QString& path)
    {
        // A fresh set is read with its normal view pointed at the file. A zoomed file is also read
        // through this path, so its pictures land in the normal view of the result.
        auto r = std::make_unique<VT>();
        r->Init();
        r->ShadowS->FullPath = path;
        r->LoadShadowSprites(false, true);
        return r;
    }
};

TEST_P(ConversionRoundTrip, SavedFilesReadBackAsTheConvertedSet)
{
    const RoundTrip& c = GetParam();
    // Each variant alters the set giveKind built before the conversion runs. Variant 5 refills the
    // normal view with 128 hull directions and no turret, giving PicCount 128 and hull AnimSeq
    // entries 0 to 127.
    giveKind(c.source);
    VG& n = shadowS();
    switch (c.variant) {
    case 1: n.Pic[3]->fill(Transparent); break;
    case 2: n.HotX[2] = -7; n.HotY[2] = 30; break;
    case 3: n.Pic[5].reset(); break;
    case 4: shadowB().InitZoomedView(); break;
    case 5: fillView(n, 128, 0, 12, 10); window->wVehicle->RotationCycles = 128; break;
    default: break;
    }
    // The menu items' states are brought up to date with the set just built before the item is
    // chosen.
    MenuBar1::instance().EnableMenuItems();
    ASSERT_TRUE(choose(c.item));
    VT& v = *window->wVehicle;
    // The conversion must have run without any message; anything reported is shown joined by "|".
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();

    // Save paths are queued normal first, then zoomed, and Saving(true) takes them as it asks for
    // file names.
    ui->savePaths.push_back(tempPath(c.normalFile));
    if (c.zoomedFile)
        ui->savePaths.push_back(tempPath(c.zoomedFile));
    window->Saving(true);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();

    // The normal file must read back as the window's converted normal view, with the sprite
    // version carried through.
    const auto normal = readBack(tempPath(c.normalFile));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    EXPECT_TRUE(samePixels(*normal->ShadowS, shadowS())) << "normal view";
    EXPECT_EQ(normal->versionIDspr, v.versionIDspr);
    if (c.zoomedFile) {
        // The zoomed file, read into a fresh set's normal view, is compared with the window's
        // zoomed view.
        const auto zoomed = readBack(tempPath(c.zoomedFile));
        EXPECT_TRUE(samePixels(*zoomed->ShadowS, shadowB())) << "zoomed view";
    }
}

// Test names come from the case names. A case without a variant leaves it at 0, which is the plain
// set.
INSTANTIATE_TEST_SUITE_P(
    Conversions, ConversionRoundTrip,
    ::testing::Values(RoundTrip{"CC4toCC2", 4, "ActionsConvertCC4CC2", "t VehS", nullptr},
                      RoundTrip{"CC2toCC4", 2, "ActionsConvertCC2CC4", "t.spr", nullptr},
                      RoundTrip{"CC2toCC3", 2, "ActionsConvertCC2CC3", "t.nsd", "t.zsd"},
                      RoundTrip{"CC3toCC2", 3, "ActionsConvertCC3CC2", "t VehS", "t VehB"},
                      RoundTrip{"CC3toCC4", 3, "ActionsConvertCC3CC4", "t.spr", nullptr},
                      RoundTrip{"CC4toCC3", 4, "ActionsConvertCC4CC3", "t.nsd", nullptr},
                      RoundTrip{"CC3toCC4Empty", 3, "ActionsConvertCC3CC4", "t.spr", nullptr, 1},
                      RoundTrip{"CC4toCC2NegHot", 4, "ActionsConvertCC4CC2", "t VehS", nullptr, 2},
                      RoundTrip{"CC3toCC2NegHot", 3, "ActionsConvertCC3CC2", "t VehS", "t VehB", 2},
                      RoundTrip{"CC4toCC3NegHot", 4, "ActionsConvertCC4CC3", "t.nsd", nullptr, 2},
                      RoundTrip{"CC2toCC4Gap", 2, "ActionsConvertCC2CC4", "t.spr", nullptr, 3},
                      RoundTrip{"CC2toCC3Gap", 2, "ActionsConvertCC2CC3", "t.nsd", "t.zsd", 3},
                      RoundTrip{"CC3toCC2Gap", 3, "ActionsConvertCC3CC2", "t VehS", "t VehB", 3},
                      RoundTrip{"CC3toCC2NoZoomed", 3, "ActionsConvertCC3CC2", "t VehS", nullptr, 4},
                      RoundTrip{"CC4toCC2From128", 4, "ActionsConvertCC4CC2", "t VehS", nullptr, 5},
                      RoundTrip{"CC4toCC3From128", 4, "ActionsConvertCC4CC3", "t.nsd", nullptr, 5}),
    [](const ::testing::TestParamInfo<RoundTrip>& i) { return std::string(i.param.name); });
