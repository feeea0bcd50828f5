/*
 * Tests VehicleTeamClass::SaveCC3txtf and LoadCC3txtf on the little-endian CC3 txtf format. The
 * file holds a tag, two 16-bit words, then width, height, hotX and hotY as 32-bit values, followed
 * by pixels with bit 15 cleared. The isHull and zoomed flags pick one of four graphics on the
 * fixture's set (hull or turret, small or big). The round-trip table records what a load writes
 * into that graphic and into the set itself. The broken-file table shows that once a file opens,
 * the load reports success and keeps the hotpoint even without a picture. Only an unopenable path
 * or a cancelled dialog returns false.
 */
#include "app/FileTypes.h"
#include "formats/textures/TextureFixture.h"

#include <QDir>
#include <QFileInfo>

namespace {

class CC3Txtf : public TextureFixture {};

// Builds the 24-byte header with little-endian fields.
QByteArray cc3Header(int width, int height, int hotX, int hotY, const char* tag = "txtf")
{
    return Bytes(false).raw(tag).i16(0).i16(2).i32s({width, height, hotX, hotY});
}

TEST_F(CC3Txtf, SaveWritesHeaderHotpointAndPixels)
{
    auto pic = patternPicture(3, 2);
    VehicleGraphicClass& g = *set->GraphicHullS;
    g.Pic[0] = pic;
    g.PicCount = 1;
    g.HotX[0] = 4;
    g.HotY[0] = -5;
    // HotA is not stored; only HotX and HotY reach the file.
    g.HotA[0] = 99;  // the file has room for one hotpoint only
    const QString path = tempPath("gun.nnh");
    // isHull true with zoomed false selects GraphicHullS.
    ASSERT_TRUE(set->SaveCC3txtf(path, "NNH", true, false));
    expectNothingShown();
    Bytes expected(false);
    expected.u8({0x74, 0x78, 0x74, 0x66, 0x00, 0x00, 0x02, 0x00}).i32s({3, 2, 4, -5});
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})
        expected.i16(pic->at(x, y) & 0x7FFF);
    const QByteArray file = readFile(path);
    // 36 = 24 header bytes + 6 pixels * 2.
    EXPECT_EQ(file.size(), 36);
    EXPECT_EQ(file, expected.bytes());

    // Without picture 0: the 24-byte header with zeros.
    g.Pic[0] = nullptr;
    ASSERT_TRUE(set->SaveCC3txtf(path, "NNH", true, false));
    // With no picture, the sides and the hotpoint are all written as zero, even though HotX and
    // HotY still hold 4 and -5.
    EXPECT_EQ(readFile(path), cc3Header(0, 0, 0, 0));
}

struct TargetCase {
    bool isHull;
    bool zoomed;
    // Pointer to the VehicleTeamClass member that isHull and zoomed should select.
    VehicleGraphicPtr VehicleTeamClass::*member;
    // The versionIDtex the load sets for that target: 0, 1, 4 or 5.
    int version;
    int scaleType;
};

TEST_F(CC3Txtf, RoundTripIntoEachTarget)
{
    const TargetCase cases[] = {
        {true, false, &VehicleTeamClass::GraphicHullS, 0, VehicleGraphicClass::ScaleTypeNormal},
        {false, false, &VehicleTeamClass::GraphicTurretS, 1, VehicleGraphicClass::ScaleTypeNormal},
        {true, true, &VehicleTeamClass::GraphicHullB, 4, VehicleGraphicClass::ScaleTypeZoomed},
        {false, true, &VehicleTeamClass::GraphicTurretB, 5, VehicleGraphicClass::ScaleTypeZoomed},
    };
    for (const TargetCase& c : cases) {
        SCOPED_TRACE(c.version);
        // A fresh source per case, so each saved file holds only its own target's graphic.
        auto source = std::make_shared<VehicleTeamClass>();
        source->Init();
        auto pic = patternPicture(4, 3, c.version);
        VehicleGraphicClass& src = *(source.get()->*c.member);
        src.Pic[0] = pic;
        src.PicCount = 1;
        // Adding the version makes each case's hotpoint different.
        src.HotX[0] = 7 + c.version;
        src.HotY[0] = -2;
        const QString path = tempPath(QString("Gun%1.txt").arg(c.version));
        ASSERT_TRUE(source->SaveCC3txtf(path, "NNT", c.isHull, c.zoomed));

        set->Init();
        (set.get()->*c.member)->Pic[3] = makePicture(1, 1);  // dropped by the reset
        // The load clears the target graphic before filling entry 0, so the planted Pic[3] must be
        // gone.
        ASSERT_TRUE(set->LoadCC3txtf(path, "NNT", c.isHull, c.zoomed));
        const VehicleGraphicClass& g = *(set.get()->*c.member);
        EXPECT_EQ(g.versionIDtex, c.version);
        EXPECT_EQ(g.ScaleType, c.scaleType);
        EXPECT_EQ(g.PicCount, 1);
        EXPECT_FALSE(g.Pic[3]);
        ASSERT_TRUE(g.Pic[0]);
        EXPECT_TRUE(g.Pic[0]->transparent);
        EXPECT_TRUE(samePixelsIgnoringBit15(*g.Pic[0], *pic));
        EXPECT_EQ(g.HotX[0], 7 + c.version);
        // The load copies HotX into HotA and HotY into HotB.
        EXPECT_EQ(g.HotA[0], 7 + c.version);
        EXPECT_EQ(g.HotY[0], -2);
        EXPECT_EQ(g.HotB[0], -2);
        EXPECT_EQ(g.FullPath, QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(g.Name, QFileInfo(path).fileName());
        EXPECT_EQ(set->ShortName, QFileInfo(path).fileName());
        EXPECT_EQ(set->RollingCycles, 1);
        // Only the turret cases expect HasTurret. The next test shows that a hull load does not
        // clear it.
        EXPECT_EQ(set->HasTurret, !c.isHull);
        EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC3);
    }
    expectNothingShown();
}

TEST_F(CC3Txtf, KindTexInAnyCaseIsCC4AndAHullReadKeepsTheTurret)
{
    const QString path = writeFile("a.txtf", cc3Header(1, 1, 0, 0) + Bytes(false).i16(1).bytes());
    set->HasTurret = true;
    // The kind is compared without regard to case: "tEx" selects TextureTypeCC4, while "NNT" gave
    // CC3.
    ASSERT_TRUE(set->LoadCC3txtf(path, "tEx", true, false));
    EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC4);
    EXPECT_TRUE(set->HasTurret);
}

// Broken and unusual files: their message (or none), whether a picture is
// made, and the hotpoint kept.
struct CC3Case {
    const char* name;
    QByteArray bytes;
    bool picture;
    int hotX;
    const char* message;  // "%1" stands for the file name
};

void PrintTo(const CC3Case& c, std::ostream* os) { *os << c.name; }

class CC3Broken : public CC3Txtf, public ::testing::WithParamInterface<CC3Case> {};

TEST_P(CC3Broken, GivesItsMessageAndNoCrash)
{
    const CC3Case& c = GetParam();
    const QString path = writeFile("GUN01.NNT", c.bytes);
    // Every row loads into the small turret graphic and must still report success.
    ASSERT_TRUE(set->LoadCC3txtf(path, "NNT", false, false));
    const VehicleGraphicClass& g = *set->GraphicTurretS;
    EXPECT_EQ(bool(g.Pic[0]), c.picture);
    EXPECT_EQ(g.PicCount, c.picture ? 1 : 0);
    // The hotpoint survives even when no picture is made.
    EXPECT_EQ(g.HotX[0], c.hotX);
    EXPECT_EQ(g.HotA[0], c.hotX);
    EXPECT_EQ(g.Name, "GUN01.NNT");
    EXPECT_EQ(set->RollingCycles, 1);
    // A '|' in the message splits it into several expected messages, in order.
    const QString expected = QString::fromLatin1(c.message).replace("%1", "GUN01.NNT");
    if (expected.isEmpty())
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join(" | ").toStdString();
    else
        EXPECT_EQ(ui->messages, expected.split('|'));
}

// An empty file is silent and gives no picture. Tag case is ignored, and a foreign or cut tag
// warns once. A header ending after the width warns. A zero or negative side is silent but keeps
// the hotpoint. Cut pixels warn and keep a picture. 0x7FFFFFFF by 0x7FFFFFFF warns about pixel
// data and gives no picture.
INSTANTIATE_TEST_SUITE_P(
    Table, CC3Broken,
    ::testing::Values(
        CC3Case{"empty", QByteArray(), false, 0, ""},
        CC3Case{"mixed_case_tag", cc3Header(1, 1, 3, 3, "TxTF") + Bytes(false).i16(1).bytes(), true, 3, ""},
        CC3Case{"other_tag", cc3Header(1, 1, 3, 3, "ABCD") + Bytes(false).i16(1).bytes(), true, 3,
                "%1: file format may be wrong, header found: ABCD"},
        CC3Case{"tag_and_cut_header", QByteArray("ab"), false, 0,
                "%1: file format may be wrong, header found: ab"},  // one message for one cause
        CC3Case{"ends_after_width", Bytes(false).raw("txtf").i16(0).i16(2).i32(4), false, 0,
                "unexpected end of file in the header: %1"},
        CC3Case{"width_zero_keeps_hotpoint", cc3Header(0, 4, 11, 12), false, 11, ""},
        CC3Case{"negative_height", cc3Header(4, -1, 11, 12), false, 11, ""},
        CC3Case{"pixels_cut", cc3Header(2, 2, 1, 1) + Bytes(false).i16(5).bytes(), true, 1,
                "unexpected end of file in the pixel data: %1"},
        CC3Case{"gigabytes", cc3Header(0x7FFFFFFF, 0x7FFFFFFF, 2, 2), false, 2,
                "unexpected end of file in the pixel data: %1"}),
    [](const ::testing::TestParamInfo<CC3Case>& info) { return std::string(info.param.name); });

TEST_F(CC3Txtf, CutPixelsKeepWhatWasRead)
{
    // A 2 x 2 header with two of the four pixels; the first pixel has bit 15 set.
    const QString path = writeFile("cut.nnh", cc3Header(2, 2, 0, 0) + Bytes(false).i16(0x8123).i16(0x456).bytes());
    ASSERT_TRUE(set->LoadCC3txtf(path, "NNH", true, false));
    const Picture& pic = *set->GraphicHullS->Pic[0];
    // Bit 15 is cleared on load: 0x8123 becomes 0x0123.
    EXPECT_EQ(pic.at(0, 0), 0x0123);
    EXPECT_EQ(pic.at(1, 0), 0x0456);
    // Pixels beyond the data read as Picture::White.
    EXPECT_EQ(pic.at(0, 1), Picture::White);
    EXPECT_EQ(pic.at(1, 1), Picture::White);
}

TEST_F(CC3Txtf, NoUsableFileChangesNothing)
{
    const QString folder = tempPath("dir");
    ASSERT_TRUE(QDir().mkpath(folder));
    // A missing file or a directory fails without opening a dialog.
    EXPECT_FALSE(set->LoadCC3txtf(tempPath("missing"), "NNH", true, false));
    EXPECT_FALSE(set->LoadCC3txtf(folder, "NNH", true, false));
    EXPECT_TRUE(ui->openRequests.empty());
    // Only an empty path opens the dialog, and the kind ZNH appears in its title.
    EXPECT_FALSE(set->LoadCC3txtf(QString(), "ZNH", true, true));
    ASSERT_EQ(ui->openRequests.size(), 1u);
    const FileDialogRequest& r = ui->openRequests[0];
    EXPECT_EQ(r.title, "Select a CC3-Txtf 'ZNH' for Input");
    EXPECT_EQ(r.buttonCaption, "Select");
    EXPECT_EQ(r.prompt, "select a file for loading a CC3 gun graphics file");
    EXPECT_EQ(r.filters, FileTypes::dialogFilters("any file"));
    // The failed loads left the set as it was.
    EXPECT_EQ(set->RollingCycles, 1);
    EXPECT_TRUE(set->ShortName.isEmpty());
    EXPECT_EQ(set->GraphicHullB->versionIDtex, 4);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(CC3Txtf, SaveDialogCancelAndFailure)
{
    // A picture in the zoomed turret gives the save something to write.
    set->GraphicTurretB->Pic[0] = patternPicture(1, 1);
    set->GraphicTurretB->PicCount = 1;
    EXPECT_FALSE(set->SaveCC3txtf(QString(), "ZST", false, true));
    ASSERT_EQ(ui->saveRequests.size(), 1u);
    const FileDialogRequest& r = ui->saveRequests[0];
    EXPECT_EQ(r.title, "Save turret to new ZST-File for Output");
    // The prompt counts the entries, one here.
    EXPECT_EQ(r.prompt, "enter name for the turret texture to be saved with 1 entry.");
    EXPECT_EQ(r.buttonCaption, "Save");
    EXPECT_EQ(r.suggestedName, "newCC3.ZST");
    // The requested kind ZST leads the filter list.
    EXPECT_EQ(r.filters, FileTypes::dialogFilters(
                             "special/ZST;special/ZNH;special/ZNT;special/NNH;special/NNT;special/ZSH;special/NSH;special/NST;any file"));
    EXPECT_TRUE(QDir(tempDir.path()).entryList(QDir::Files).isEmpty());

    // Chosen in the dialog: written, FullPath unchanged, so the next save asks again.
    ui->savePaths.push_back(tempPath("t.zst"));
    EXPECT_TRUE(set->SaveCC3txtf(QString(), "ZST", false, true));
    // 26 = 24 header bytes + one two-byte pixel.
    EXPECT_EQ(readFile(tempPath("t.zst")).size(), 26);
    // A path picked in the dialog is not stored in FullPath. The next call with an empty path
    // therefore asks again and, with nothing queued, cancels.
    EXPECT_TRUE(set->GraphicTurretB->FullPath.isEmpty());
    EXPECT_FALSE(set->SaveCC3txtf(QString(), "ZST", false, true));
    EXPECT_EQ(ui->saveRequests.size(), 3u);

    ui->savePaths.push_back(tempPath("no/folder/t.zst"));
    EXPECT_FALSE(set->SaveCC3txtf(QString(), "ZST", false, true));
    // A failed write names only the file and the kind.
    EXPECT_EQ(ui->messages, QStringList{"t.zst: access denied when saving ZST file."});
}

} // namespace
