/*
 * Runs each whole-set shadow operation on a set whose picture objects are also held by a copied
 * set. It then checks that the copy still shows the old pixels and transparency flags, measured
 * against clones taken beforehand. Any new picture an operation puts into a slot must not be
 * transparent. Every operation except CC2toCC4 must put in at least one.
 */
#include "transforms/ShadowSetFixture.h"

#include <functional>

// Every shadow operation puts new pictures into the slots it changes: a set
// that shares the old pictures (an undo snapshot, a CC2 team's set) still
// shows them.

namespace {

using VG = VehicleGraphicClass;

// An operation's name, used as the test suffix, and the call that runs it on the set.
struct Operation {
    const char* name;
    std::function<void(VG&)> run;
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

class SharedPictures : public ShadowSetTest, public ::testing::WithParamInterface<Operation> {};

} // namespace

TEST_P(SharedPictures, ASetSharingTheOldPicturesStillShowsThem)
{
    // Eight shadows in transparent margins, one slot empty.
    for (int i = 0; i < 8; ++i) {
        if (i == 5)
            continue;
        // Widths 6 + i give each slot its own size. The 3 x 2 block at (2, 1) lies inside the
        // 0x7FFF margin, with its corner tagged 0x0100 + i.
        auto p = picture(6 + i, 5, 0x7FFF);
        p->fillRect(2, 1, 3, 2, 0x4EE0);
        p->set(2, 1, uint16_t(0x0100 + i));
        p->transparent = true;
        g.Pic[size_t(i)] = p;
        g.HotX[size_t(i)] = 3;
        g.HotY[size_t(i)] = 2;
        g.AnimSeq[VG::AnimPartHull][size_t(i)] = i;
    }
    g.PicCount = 8;
    g.AnimCount = {8, 0};
    // shared holds the same picture pointers as g. The clones are separate objects, so they keep
    // the starting pixels whatever becomes of the shared ones.
    const VG shared = g;
    std::vector<PicturePtr> copies;
    for (const PicturePtr& p : shared.Pic)
        copies.push_back(p ? p->clone() : nullptr);

    GetParam().run(g);

    int changed = 0;
    for (int i = 0; i < VG::SlotCount; ++i) {
        SCOPED_TRACE(i);
        const PicturePtr& old = shared.Pic[size_t(i)];
        if (old) {
            EXPECT_TRUE(old->samePixels(*copies[size_t(i)]));
            EXPECT_TRUE(old->transparent);
        }
        const PicturePtr& now = g.Pic[size_t(i)];
        // A slot that now holds any of the old picture objects, even one taken from another slot,
        // does not count as changed.
        const bool isOld = std::find(shared.Pic.begin(), shared.Pic.end(), now) != shared.Pic.end();
        if (now && !isOld) {
            EXPECT_FALSE(now->transparent);
            ++changed;
        }
    }
    // CC2toCC4 must put no new picture into any slot; every other operation must put in at least
    // one.
    EXPECT_EQ(changed > 0, std::string(GetParam().name) != "CC2toCC4");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, SharedPictures,
    ::testing::Values(Operation{"CC4toCC2", [](VG& g) { EXPECT_TRUE(g.TransformShadowCC4toCC2style(true)); }},
                      Operation{"CC2toCC4", [](VG& g) { g.TransformShadowCC2toCC4style(); }},
                      Operation{"NormalizeShadows", [](VG& g) { EXPECT_TRUE(g.NormalizeShadows(1, 1)); }},
                      Operation{"ChangePicSize", [](VG& g) { g.ChangePicSize(-3, -1, -1, true, true); }},
                      Operation{"SetSolidColorToShadow", [](VG& g) { g.SetSolidColorToShadow(0, g.PicCount); }},
                      Operation{"ClearPic", [](VG& g) { g.ClearPic(0, g.PicCount); }},
                      Operation{"MinimizeShadows", [](VG& g) { g.MinimizeShadows(); }},
                      Operation{"RotateCw90", [](VG& g) { g.Rotate(-1, -1, true, VG::RotateOpCw90); }},
                      Operation{"RotateFlipV", [](VG& g) { g.Rotate(-1, -1, true, VG::RotateOpFlipV); }}),
    [](const ::testing::TestParamInfo<Operation>& i) { return std::string(i.param.name); });
