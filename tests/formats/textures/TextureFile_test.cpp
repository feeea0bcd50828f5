/*
 * Tests the 17-entry texture reader and writer of VehicleTeamClass: SaveCC3TEX and SaveCC4TEX lay
 * out the pictures of one graphic, and LoadCC3TEX and LoadCC4TEX fill a graphic and the set's
 * shared fields from a file. Expected files are built byte by byte with expectedHeader. That is a
 * 484-byte header (version, pixel byte total, 17 HotX/HotY pairs, 17 HotA/HotB pairs, 17
 * width/height pairs and 17 byte offsets into the pixel data), followed by 16-bit pixels. The two
 * flags after the kind pick the graphic: (true, false) is GraphicHullS, (false, true)
 * GraphicTurretB and (true, true) GraphicHullB. Dialogs, questions and messages go through the
 * fixture's ui, whose queued answers and paths are taken in call order; with no path queued, a
 * dialog is cancelled.
 */
#include "app/FileTypes.h"
#include "formats/textures/TextureFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr int Entries = 17;

// Adds two builders the tests share: fill puts a distinguishable picture and hotpoints into one
// slot, and textureFile builds a complete file that the readers should accept.
class TextureFile : public TextureFixture {
protected:
    // Fills slot i of the graphic with a picture and hotpoints derived from i.
    static void fill(VehicleGraphicClass& g, int slot, int width, int height)
    {
        // Seeding with slot + 1 gives each slot different pixels, so a picture read into the wrong
        // slot is caught.
        g.Pic[size_t(slot)] = patternPicture(width, height, slot + 1);
        g.HotX[size_t(slot)] = 10 + slot;
        g.HotY[size_t(slot)] = 20 + slot;
        g.HotA[size_t(slot)] = 30 + slot;
        // HotB is negative, which checks that signed values pass through the 32-bit fields
        // unchanged.
        g.HotB[size_t(slot)] = -40 - slot;
    }

    // A file of 17 entries; entry e is 2 x (e % 3 + 1) unless listed empty.
    static QByteArray textureFile(int version, std::initializer_list<int> emptyEntries = {})
    {
        // Entries left out stay zero-initialised, offset included, so an empty entry in this file
        // has every field 0.
        std::array<ExpectedEntry, Entries> e{};
        Bytes pixels(false);
        int offset = 0;
        for (int i = 0; i < Entries; ++i) {
            if (std::find(emptyEntries.begin(), emptyEntries.end(), i) != emptyEntries.end())
                continue;
            // Heights cycle 1, 2, 3 and the width is 2, so entry 5 is 2 x 3: six pixels or 12
            // bytes, hence the offset advances by 4 * h.
            const int h = i % 3 + 1;
            e[size_t(i)] = {i, i + 1, i + 2, i + 3, 2, h, offset};
            for (int p = 0; p < 2 * h; ++p)
                pixels.i16(i * 100 + p);
            offset += 4 * h;
        }
        // The second header word, offset here, is the pixel byte total: the sum of every filled
        // entry's size.
        return expectedHeader(version, offset, e) + pixels.bytes();
    }
};

// ---- writing ----------------------------------------------------------------

TEST_F(TextureFile, FourFramesGiveTheWorkedOffsets)
{
    VehicleGraphicClass& g = *set->GraphicHullS;
    for (int i = 0; i < 4; ++i)
        fill(g, i, 5, i + 1);
    g.PicCount = 4;
    g.versionIDtex = 2;
    const QString path = tempPath("hull.nnh");
    ASSERT_TRUE(set->SaveCC3TEX(path, "NNH", true, false));
    expectNothingShown();

    std::array<ExpectedEntry, Entries> e{};
    // Picture i is 5 x (i + 1), so the pictures take 10, 20, 30 and 40 bytes; the offsets are
    // running sums 0, 10, 30, 60, the total is 100 and the file is 484 + 100 = 584 bytes.
    const int offsets[4] = {0, 10, 30, 60};
    Bytes pixels(false);
    for (int i = 0; i < 4; ++i) {
        e[size_t(i)] = {10 + i, 20 + i, 30 + i, -40 - i, 5, i + 1, offsets[i]};
        pixels.pixels(*g.Pic[size_t(i)]);
    }
    // Entries past PicCount are zero except for their offset, which repeats the previous entry's:
    // here 60, not the total 100.
    for (int i = 4; i < Entries; ++i)
        e[size_t(i)].offset = 60;
    const QByteArray file = readFile(path);
    EXPECT_EQ(file.size(), 584);
    EXPECT_EQ(file, expectedHeader(2, 100, e) + pixels.bytes());
}

TEST_F(TextureFile, OnePictureFillsAllSeventeenEntries)
{
    VehicleGraphicClass& g = *set->GraphicTurretB;
    fill(g, 0, 3, 2);
    g.PicCount = 1;
    g.versionIDtex = 5;
    const QString path = tempPath("t.znt");
    // With PicCount 1 the single 3 x 2 picture (12 bytes) goes into all 17 entries, at offsets 12
    // * i, with a total of 17 * 12 = 204 and a file of 484 + 204 = 688 bytes.
    ASSERT_TRUE(set->SaveCC3TEX(path, "ZNT", false, true));
    std::array<ExpectedEntry, Entries> e{};
    Bytes pixels(false);
    for (int i = 0; i < Entries; ++i) {
        e[size_t(i)] = {10, 20, 30, -40, 3, 2, 12 * i};
        pixels.pixels(*g.Pic[0]);
    }
    const QByteArray file = readFile(path);
    EXPECT_EQ(file.size(), 688);
    EXPECT_EQ(file, expectedHeader(5, 204, e) + pixels.bytes());

    // Read back: 17 equal pictures.
    auto other = std::make_shared<VehicleTeamClass>();
    // A separate, freshly initialised set, so the read-back cannot see the writer's pictures.
    other->Init();
    ASSERT_TRUE(other->LoadCC3TEX(path, "ZNT", false, true));
    EXPECT_EQ(other->GraphicTurretB->PicCount, Entries);
    for (int i = 0; i < Entries; ++i)
        EXPECT_TRUE(samePixelsIgnoringBit15(*other->GraphicTurretB->Pic[size_t(i)], *g.Pic[0]));
}

// One table row: which slots get a picture and what PicCount says. Each row leaves nothing to
// write, because PicCount is 0 or slot 0 is empty.
struct EmptyCase {
    const char* name;
    int picCount;
    std::vector<int> filledSlots;
};

// Lets gtest print a row by its name in failure output.
void PrintTo(const EmptyCase& c, std::ostream* os) { *os << c.name; }

class TextureFileEmpty : public TextureFile, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(TextureFileEmpty, NothingToWriteGivesTheBareHeader)
{
    VehicleGraphicClass& g = *set->GraphicHullS;
    for (int slot : GetParam().filledSlots)
        fill(g, slot, 2, 2);
    g.PicCount = GetParam().picCount;
    g.versionIDtex = 12;  // written as it is, also outside 0..7
    const QString path = tempPath("x.tex");
    ASSERT_TRUE(set->SaveCC4TEX(path, true));
    // A bare header is the version word followed by 480 zero bytes: the total, every pair and
    // every offset are 0, 484 bytes in all.
    EXPECT_EQ(readFile(path), Bytes(false).i32(12).zeros(480).bytes());
}

// The lambda names each instance after its row, e.g.
// Table/TextureFileEmpty.NothingToWriteGivesTheBareHeader/slot_0_empty.
INSTANTIATE_TEST_SUITE_P(
    Table, TextureFileEmpty,
    ::testing::Values(EmptyCase{"no_pictures", 0, {}},
                      EmptyCase{"slot_0_empty", 1, {1, 2}},
                      EmptyCase{"pictures_beyond_PicCount", 0, {0, 1}}),
    [](const ::testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.name); });

TEST_F(TextureFile, EveryKindWritesTheSameBytes)
{
    VehicleGraphicClass& g = *set->GraphicHullS;
    fill(g, 0, 2, 3);
    fill(g, 2, 4, 1);
    fill(g, 3, 1, 1);  // beyond PicCount: not written
    g.PicCount = 3;
    ASSERT_TRUE(set->SaveCC3TEX(tempPath("a.nnh"), "NNH", true, false));
    ASSERT_TRUE(set->SaveCC3TEX(tempPath("a.tex"), "TEX", true, false));
    // The kinds NNH, TEX and a lower-case nsh all produce the same bytes; only the file names
    // differ.
    ASSERT_TRUE(set->SaveCC3TEX(tempPath("a.nsh"), "nsh", true, false));
    const QByteArray nnh = readFile(tempPath("a.nnh"));
    EXPECT_EQ(nnh, readFile(tempPath("a.tex")));
    EXPECT_EQ(nnh, readFile(tempPath("a.nsh")));
    // Entry 1 empty with the running sum, entry 2 at the same offset, entry 3 on empty.
    EXPECT_EQ(nnh.size(), 484 + 12 + 8);
    // The width/height pairs start at 280 (8 + 136 + 136). Entry 3's pair is 0, 0 although slot 3
    // holds a 1 x 1 picture.
    EXPECT_EQ(nnh.mid(280 + 8 * 3, 8), Bytes(false).i32s({0, 0}).bytes());
    // The offsets start at 416 = 280 + 136. Entry 0 is at 0; empty entry 1 is at the running sum
    // 12 (slot 0 is 2 x 3, 12 bytes); entry 2 is at 12; entry 3 repeats entry 2's 12.
    EXPECT_EQ(nnh.mid(416, 16), Bytes(false).i32s({0, 12, 12, 12}).bytes());
}

TEST_F(TextureFile, MoreThanSeventeenPicturesWriteSeventeenEntries)
{
    VehicleGraphicClass& g = *set->GraphicHullS;
    for (int i = 0; i < 20; ++i)
        fill(g, i, 1, 1);
    g.PicCount = 20;
    ASSERT_TRUE(set->SaveCC4TEX(tempPath("many.tex"), true));
    // Only 17 of the 20 one-pixel pictures are written: 17 entries of 2 bytes after the 484-byte
    // header.
    EXPECT_EQ(readFile(tempPath("many.tex")).size(), 484 + 17 * 2);
}

TEST_F(TextureFile, SaveDialogTextsAndCancel)
{
    fill(*set->GraphicTurretB, 0, 1, 1);
    set->GraphicTurretB->PicCount = 1;
    fill(*set->GraphicHullS, 0, 1, 1);
    set->GraphicHullS->PicCount = 1;
    EXPECT_FALSE(set->SaveCC3TEX(QString(), "ZNT", false, true));   // FullPath empty: asks
    // A path in a folder that does not exist also opens the save dialog instead of failing with a
    // message. No path is queued, so both dialogs are cancelled and no file is written.
    EXPECT_FALSE(set->SaveCC3TEX(tempPath("none/x.tex"), "TEX", true, false));
    ASSERT_EQ(ui->saveRequests.size(), 2u);
    const FileDialogRequest& cc3 = ui->saveRequests[0];
    EXPECT_EQ(cc3.title, "Save turret to new ZNT-File for Output");
    EXPECT_EQ(cc3.prompt, "enter name for the turret texture to be saved with 17 entries.");
    EXPECT_EQ(cc3.buttonCaption, "Save");
    EXPECT_EQ(cc3.suggestedName, "newCC3.ZNT");
    // The kind asked for comes first, then its view's kinds, then the other view's.
    EXPECT_EQ(cc3.filters, FileTypes::dialogFilters(
                               "special/ZNT;special/ZNH;special/NNH;special/NNT;special/ZSH;special/ZST;special/NSH;special/NST;any file"));
    const FileDialogRequest& tex = ui->saveRequests[1];
    EXPECT_EQ(tex.title, "Save hull to new TEX-File for Output");
    EXPECT_EQ(tex.prompt, "enter name for the hull texture to be saved with 17 entries.");
    EXPECT_EQ(tex.suggestedName, "new Outputfile.tex");
    // TEX offers only its own kind besides any file.
    EXPECT_EQ(tex.filters, FileTypes::dialogFilters("special/TEX;any file"));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(QDir(tempDir.path()).entryList(QDir::Files).isEmpty());

    // A file chosen in the dialog is written, and FullPath stays as it was.
    ui->savePaths.push_back(tempPath("picked.nnh"));
    // The queued path answers the dialog and the file is written there.
    EXPECT_TRUE(set->SaveCC3TEX(QString(), "NNH", true, false));
    EXPECT_TRUE(QFileInfo::exists(tempPath("picked.nnh")));
    EXPECT_TRUE(set->GraphicHullS->FullPath.isEmpty());
    // Asking for NNH puts NNH first, then NNT, ZNH, ZNT, then NSH, NST, ZSH, ZST.
    EXPECT_EQ(ui->saveRequests.back().filters,
              FileTypes::dialogFilters(
                  "special/NNH;special/NNT;special/ZNH;special/ZNT;special/NSH;special/NST;special/ZSH;special/ZST;any file"));
}

TEST_F(TextureFile, ANamedPathIsWrittenExactlyAndFullPathFindsItsFileInAnyCase)
{
    fill(*set->GraphicHullS, 0, 1, 1);
    set->GraphicHullS->PicCount = 1;
    const QString old = writeFile("abc.NNH", QByteArray("old"));

    // "ABC.nnh" beside "abc.NNH" is a new file; the old one stays.
    ASSERT_TRUE(set->SaveCC3TEX(tempPath("ABC.nnh"), "NNH", true, false));
    // The old file still holds its three bytes, so the explicit name was used as spelled and not
    // matched against abc.NNH.
    EXPECT_EQ(readFile(old), QByteArray("old"));
    // One 1 x 1 picture fills all 17 entries: 484 + 17 * 2 bytes.
    EXPECT_EQ(readFile(tempPath("ABC.nnh")).size(), 484 + 17 * 2);

    // Saved back to where it was read: the file is found whatever the case
    // its path was formed in.
    set->GraphicHullS->FullPath = tempPath("ABC.NNH");
    // With the exact-case file gone, abc.NNH is the only file matching ABC.NNH.
    QFile::remove(tempPath("ABC.nnh"));
    ASSERT_TRUE(set->SaveCC3TEX(QString(), "NNH", true, false));
    EXPECT_EQ(readFile(old).size(), 484 + 17 * 2);
    // No new file appears: the save overwrote abc.NNH in place.
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList{"abc.NNH"});
}

TEST_F(TextureFile, SaveUsesFullPathAndReportsAFailedWrite)
{
    fill(*set->GraphicHullS, 0, 1, 1);
    set->GraphicHullS->PicCount = 1;
    const QString path = writeFile("old.tex", QByteArray(5000, 'o'));
    set->GraphicHullS->FullPath = path;
    // With an empty path and FullPath set, the file is written to FullPath without a dialog.
    ASSERT_TRUE(set->SaveCC4TEX(QString(), true));
    EXPECT_EQ(readFile(path).size(), 484 + 17 * 2);  // replaced, not appended to
    EXPECT_TRUE(ui->saveRequests.empty());

    // The folder gone does not exist, so the dialog opens and is answered with the same path. The
    // write then fails and is reported by file name and kind.
    ui->savePaths.push_back(tempPath("gone/x.nsh"));
    EXPECT_FALSE(set->SaveCC3TEX(tempPath("gone/x.nsh"), "NSH", true, false));
    EXPECT_EQ(ui->messages, QStringList{"x.nsh: access denied when saving NSH file."});
}

// ---- reading -----------------------------------------------------------------

TEST_F(TextureFile, ReadFillsTheTargetAndTheSet)
{
    const QString path = writeFile("Tiger.ZNT", textureFile(3));
    set->GraphicTurretB->Pic[40] = makePicture(1, 1);  // gone after the reset
    // RotationCycles is set beforehand to show that a read leaves it alone, while RollingCycles
    // becomes 17.
    set->RotationCycles = 64;
    ASSERT_TRUE(set->LoadCC3TEX(path, "ZNT", false, true));
    expectNothingShown();
    const VehicleGraphicClass& g = *set->GraphicTurretB;
    // FullPath is stored absolute; Name is the bare file name.
    EXPECT_EQ(g.FullPath, QFileInfo(path).absoluteFilePath());
    EXPECT_EQ(g.Name, "Tiger.ZNT");
    EXPECT_EQ(g.ScaleType, VehicleGraphicClass::ScaleTypeZoomed);
    EXPECT_EQ(g.versionIDtex, 3);
    EXPECT_EQ(g.PicCount, Entries);
    EXPECT_FALSE(g.Pic[40]);
    for (int i = 0; i < Entries; ++i) {
        ASSERT_TRUE(g.Pic[size_t(i)]);
        EXPECT_EQ(g.Pic[size_t(i)]->height(), i % 3 + 1);
        // Pixel (1, 0) of entry i is i * 100 + 1, as textureFile wrote it.
        EXPECT_EQ(g.Pic[size_t(i)]->at(1, 0), i * 100 + 1);
        EXPECT_TRUE(g.Pic[size_t(i)]->transparent);
        EXPECT_EQ(g.HotX[size_t(i)], i);
        EXPECT_EQ(g.HotY[size_t(i)], i + 1);
        EXPECT_EQ(g.HotA[size_t(i)], i + 2);
        EXPECT_EQ(g.HotB[size_t(i)], i + 3);
    }
    EXPECT_EQ(set->RollingCycles, 17);
    EXPECT_TRUE(set->HasTurret);
    EXPECT_EQ(set->ShortName, "Tiger.ZNT");
    EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC3);
    EXPECT_EQ(set->RotationCycles, 64);
    EXPECT_EQ(set->GraphicTurretS->PicCount, 0);  // the other sets are untouched

    // A hull read never clears HasTurret; "tex" in any case is CC4/CC5.
    ASSERT_TRUE(set->LoadCC4TEX(path, true));
    EXPECT_TRUE(set->HasTurret);
    EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC4);
    EXPECT_EQ(set->GraphicHullS->ScaleType, VehicleGraphicClass::ScaleTypeNormal);
    ASSERT_TRUE(set->LoadCC3TEX(path, "tex", true, true));
    EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC4);
    EXPECT_EQ(set->GraphicHullB->ScaleType, VehicleGraphicClass::ScaleTypeZoomed);
}

TEST_F(TextureFile, GapFramesSurviveARoundTrip)
{
    // Entry 5 empty in an otherwise full file; and a file whose first entry
    // is empty.
    for (auto empties : {std::vector<int>{5}, std::vector<int>{0}, std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}}) {
        // The trace shows the number of empty entries, which tells the three files apart.
        SCOPED_TRACE(empties.size());
        std::array<ExpectedEntry, Entries> e{};
        Bytes pixels(false);
        int offset = 0;
        for (int i = 0; i < Entries; ++i) {
            if (std::find(empties.begin(), empties.end(), i) != empties.end()) {
                // This builds the offset the writer gives an empty entry: the running sum for
                // entries 0 and 1, and the previous entry's offset from entry 2 on. Building the
                // file this way lets the round trip be compared byte for byte.
                e[size_t(i)].offset = i >= 2 ? e[size_t(i - 1)].offset : offset;
                continue;
            }
            // Each filled entry is 1 x 2: two pixels, or 4 bytes.
            e[size_t(i)] = {i, 1, 2, 3, 1, 2, offset};
            pixels.i16(i).i16(i + 50);
            offset += 4;
        }
        const QByteArray original = expectedHeader(1, offset, e) + pixels.bytes();
        const QString path = writeFile("gap.nnh", original);
        ASSERT_TRUE(set->LoadCC3TEX(path, "NNH", true, false));
        const VehicleGraphicClass& g = *set->GraphicHullS;
        EXPECT_EQ(g.PicCount, Entries);  // reaches the last filled slot
        for (int i : empties)
            EXPECT_FALSE(g.Pic[size_t(i)]);
        ASSERT_TRUE(set->SaveCC3TEX(QString(), "NNH", true, false));
        // The file is byte-identical after load and save, so empty slots are written back as empty
        // entries in their places.
        EXPECT_EQ(readFile(path), original);
    }
}

TEST_F(TextureFile, AnEntryBeyondTheFileIsReportedAndLaterEntriesAreRead)
{
    std::array<ExpectedEntry, Entries> e{};
    e[0] = {1, 1, 1, 1, 1, 1, 0};
    e[1] = {2, 2, 2, 2, 2, 2, 500};                  // past the end: white, reported
    e[2] = {3, 3, 3, 3, 0x10000, 0x10000, 0};        // more than the file holds: no picture
    e[3] = {4, 4, 4, 4, 1, 1, 2};
    // Version 0, total 4, then the pixels 7 and 9; entry 3 at byte offset 2 gets the second pixel,
    // 9.
    const QString path = writeFile("bad.tex", expectedHeader(0, 4, e) + Bytes(false).i16(7).i16(9).bytes());
    ASSERT_TRUE(set->LoadCC4TEX(path, true));
    const VehicleGraphicClass& g = *set->GraphicHullS;
    // Both bad entries are named in one message.
    EXPECT_EQ(ui->messages, QStringList{"unexpected end of file in the pixel data of entries 1, 2: bad.tex"});
    ASSERT_TRUE(g.Pic[1]);
    EXPECT_TRUE(allWhite(*g.Pic[1]));
    EXPECT_FALSE(g.Pic[2]);
    // An entry left without a picture keeps no hotpoints either: HotX is 0, not 3.
    EXPECT_EQ(g.HotX[2], 0);
    ASSERT_TRUE(g.Pic[3]);
    EXPECT_EQ(g.Pic[3]->at(0, 0), 9);
    // PicCount is one past the last slot with a picture (slot 3), even though entries 4..16 are
    // zero.
    EXPECT_EQ(g.PicCount, 4);
}

TEST_F(TextureFile, AShortHeaderIsReported)
{
    // Sixteen bytes (version 1, total 0 and one pair) are far short of the 484-byte header.
    const QString path = writeFile("short.nnh", Bytes(false).i32s({1, 0, 5, 5}));
    ASSERT_TRUE(set->LoadCC3TEX(path, "NNH", true, false));
    EXPECT_EQ(ui->messages, QStringList{"unexpected end of file in the header: short.nnh"});
    EXPECT_EQ(set->GraphicHullS->PicCount, 0);
    // The version is kept and the set still takes the file (RollingCycles 17), although no entry
    // was read.
    EXPECT_EQ(set->GraphicHullS->versionIDtex, 1);
    EXPECT_EQ(set->RollingCycles, 17);
}

TEST_F(TextureFile, WithoutTargetTheSetStillTakesTheFile)
{
    const QString path = writeFile("hull.tex", textureFile(0));
    // With GraphicTurretS gone the turret read has no target; the call still succeeds and updates
    // the set's fields.
    set->GraphicTurretS = nullptr;
    ASSERT_TRUE(set->LoadCC4TEX(path, false));
    EXPECT_EQ(set->RollingCycles, 17);
    EXPECT_EQ(set->ShortName, "hull.tex");
    EXPECT_TRUE(set->HasTurret);
    EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC4);
    // Saving without a target fails quietly, with no dialog and no message.
    EXPECT_FALSE(set->SaveCC4TEX(tempPath("t.tex"), false));
    expectNothingShown();
}

// ---- choosing the file and the version question -------------------------------

TEST_F(TextureFile, OpenDialogTextsByKind)
{
    // An empty path opens the open dialog; the kind "tex" selects the CC4/CC5 texts even through
    // LoadCC3TEX.
    EXPECT_FALSE(set->LoadCC3TEX(QString(), "tex", true, false));
    // A missing file also opens the dialog instead of being reported.
    EXPECT_FALSE(set->LoadCC3TEX(tempPath("missing.nsh"), "NSH", true, false));
    ASSERT_EQ(ui->openRequests.size(), 2u);
    EXPECT_EQ(ui->openRequests[0].title, "Select a CC4/CC5 *.tex file for Input");
    EXPECT_EQ(ui->openRequests[0].prompt, "select a *.tex-file to be loaded into RAM.");
    EXPECT_EQ(ui->openRequests[0].buttonCaption, "Select");
    EXPECT_EQ(ui->openRequests[0].filters, FileTypes::dialogFilters("special/TEX;any file"));
    EXPECT_EQ(ui->openRequests[1].title, "Select a CC3 *.NSH file for Input");
    EXPECT_EQ(ui->openRequests[1].prompt, "select a *.NSH-file to be loaded into RAM.");
    // The dialog shows the kind it asks for first: NSH files, not NNH.
    EXPECT_EQ(ui->openRequests[1].filters,
              FileTypes::dialogFilters(
                  "special/NSH;special/NNH;special/NNT;special/ZNH;special/ZNT;special/NST;special/ZSH;special/ZST;any file"));
    EXPECT_EQ(set->RollingCycles, 1);  // cancelled: unchanged
    EXPECT_TRUE(ui->messages.isEmpty());
}

// One row: the four bytes put over the version word of a version-0 file, and whether a question
// must follow.
struct VersionCase {
    const char* name;
    QByteArray first4;
    bool asks;
};

void PrintTo(const VersionCase& c, std::ostream* os) { *os << c.name; }

class TextureVersion : public TextureFile, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(TextureVersion, OnlyVersionsZeroToSevenAreTakenWithoutAQuestion)
{
    QByteArray bytes = textureFile(0);
    // Only the version word changes, so all 17 entries stay readable.
    bytes.replace(0, 4, GetParam().first4);
    const QString path = writeFile("v.nnh", bytes);
    // No means read anyway; in rows that ask nothing, this answer stays unused.
    ui->answers.push_back(App::YesNoCancelNo);
    ASSERT_TRUE(set->LoadCC3TEX(path, "NNH", true, false));
    EXPECT_EQ(ui->questions.size(), GetParam().asks ? 1 : 0);
    // Whatever was asked, the first word read little-endian becomes versionIDtex, so v16777216
    // gives 0x01000000 and negative gives -1.
    EXPECT_EQ(set->GraphicHullS->versionIDtex, qFromLittleEndian<qint32>(GetParam().first4.constData()));
    EXPECT_EQ(set->GraphicHullS->PicCount, Entries);
}

// Versions 0 and 7 pass quietly; 8, a set high byte and -1 all ask.
INSTANTIATE_TEST_SUITE_P(
    Table, TextureVersion,
    ::testing::Values(VersionCase{"v0", QByteArray("\x00\x00\x00\x00", 4), false},
                      VersionCase{"v7", QByteArray("\x07\x00\x00\x00", 4), false},
                      VersionCase{"v8", QByteArray("\x08\x00\x00\x00", 4), true},
                      VersionCase{"v16777216", QByteArray("\x00\x00\x00\x01", 4), true},
                      VersionCase{"negative", QByteArray("\xFF\xFF\xFF\xFF", 4), true}),
    [](const ::testing::TestParamInfo<VersionCase>& info) { return std::string(info.param.name); });

TEST_F(TextureFile, TheVersionQuestionAndItsAnswers)
{
    QByteArray bytes = textureFile(0);
    // Four letters over the version word make it fail the 0..7 check.
    bytes.replace(0, 4, QByteArray("SPRI"));
    const QString bad = writeFile("bad.nnh", bytes);
    const QString good = writeFile("good.nnh", textureFile(2));
    // The question names the kind and quotes the four header bytes as text.
    const QString question = "*. NNH-file format may be wrong, header found: 'SPRI'. Do you want to retry loading a different file?";

    // Cancel: nothing changes.
    ui->answers.push_back(App::YesNoCancelCancel);
    EXPECT_FALSE(set->LoadCC3TEX(bad, "NNH", true, false));
    EXPECT_EQ(ui->questions, QStringList{question});
    EXPECT_EQ(ui->questionsOfferedCancel, std::vector<bool>{true});
    EXPECT_EQ(set->GraphicHullS->PicCount, 0);
    // The answer is still in app().gYesNoCancel after the call.
    EXPECT_EQ(app().gYesNoCancel, App::YesNoCancelCancel);

    // Yes, then a cancelled open dialog: nothing changes.
    ui->answers.push_back(App::YesNoCancelYes);
    // Yes opens the dialog; with no path queued it is cancelled and nothing is read.
    EXPECT_FALSE(set->LoadCC3TEX(bad, "NNH", true, false));
    EXPECT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(set->GraphicHullS->PicCount, 0);
    EXPECT_EQ(set->RollingCycles, 1);

    // Yes, another bad file, Yes again, then a good one: the good one is read.
    ui->answers = {App::YesNoCancelYes, App::YesNoCancelYes};
    ui->openPaths = {bad, good};
    // Each bad file asks again, answers and paths are taken in order, and the call's result
    // follows the file finally read.
    EXPECT_TRUE(set->LoadCC3TEX(bad, "NNH", true, false));
    EXPECT_EQ(set->GraphicHullS->Name, "good.nnh");
    EXPECT_EQ(set->GraphicHullS->versionIDtex, 2);

    // No: the file is read all the same, its first word is the version.
    ui->answers.push_back(App::YesNoCancelNo);
    EXPECT_TRUE(set->LoadCC3TEX(bad, "NNH", true, false));
    EXPECT_EQ(set->GraphicHullS->versionIDtex, 0x49525053);  // "SPRI" little-endian
    EXPECT_EQ(set->GraphicHullS->Name, "bad.nnh");
}

TEST_F(TextureFile, AnEmptyFileAsksThenReportsOrStops)
{
    const QString empty = writeFile("nothing.tex", QByteArray());
    ui->answers = {App::YesNoCancelNo, App::YesNoCancelCancel};
    // On an empty file, No gives up with an "empty file" message and Cancel gives up silently, so
    // two calls leave one message.
    EXPECT_FALSE(set->LoadCC4TEX(empty, true));
    EXPECT_FALSE(set->LoadCC4TEX(empty, true));
    EXPECT_EQ(ui->questions, QStringList(2, "*. TEX-file format may be wrong, header found: ''. Do you want to retry loading a different file?"));
    EXPECT_EQ(ui->messages, QStringList{"empty file: nothing.tex"});
    EXPECT_EQ(set->RollingCycles, 1);
    EXPECT_TRUE(set->ShortName.isEmpty());
}

TEST_F(TextureFile, ATxtfFileIsHandedOverWhole)
{
    // The tag is matched in any letter case.
    for (const char* tag : {"txtf", "TXTF", "tXtF"}) {
        SCOPED_TRACE(tag);
        // A single-picture file: the tag, two 16-bit words, a 1 x 1 size, then 6 and 7 (the last
        // ends up in HotB), then one pixel.
        const QString path = writeFile("gun.znt", Bytes(false).raw(tag).i16(0).i16(2).i32s({1, 1, 6, 7}).i16(0x1F).bytes());
        // Init resets the set, so each tag is read into a fresh set.
        set->Init();
        ASSERT_TRUE(set->LoadCC3TEX(path, "ZNT", false, true));
        const VehicleGraphicClass& g = *set->GraphicTurretB;
        EXPECT_EQ(g.PicCount, 1);
        EXPECT_EQ(g.versionIDtex, 5);
        EXPECT_EQ(g.HotB[0], 7);
        EXPECT_EQ(g.FullPath, QFileInfo(path).absoluteFilePath());
        // Unlike a 17-entry read, this leaves RollingCycles at 1.
        EXPECT_EQ(set->RollingCycles, 1);
        EXPECT_TRUE(set->HasTurret);
        EXPECT_EQ(set->TextureType, VehicleTeamClass::TextureTypeCC3);
    }
    expectNothingShown();
}

TEST_F(TextureFile, ReadersFindTheirFileWhateverTheLetterCaseOfThePath)
{
    // Paths formed from an installation's lists or a sibling's name may spell
    // a file in another case: both readers find it without a dialog.
    const QString texture = writeFile("Tiger.ZNT", textureFile(3));
    // The upper-case path has no exact match; FullPath names the file actually found.
    ASSERT_TRUE(set->LoadCC3TEX(tempPath("TIGER.znt"), "ZNT", false, true));
    EXPECT_EQ(set->GraphicTurretB->FullPath, QFileInfo(texture).absoluteFilePath());

    const QString txtf = writeFile("gun.nnh", Bytes(false).raw("txtf").i16(0).i16(2).i32s({1, 1, 6, 7}).i16(0x1F).bytes());
    // LoadCC3txtf finds its file the same way, with no dialog.
    ASSERT_TRUE(set->LoadCC3txtf(tempPath("GUN.NNH"), "NNH", true, false));
    EXPECT_EQ(set->GraphicHullS->FullPath, QFileInfo(txtf).absoluteFilePath());
    EXPECT_TRUE(ui->openRequests.empty());
    expectNothingShown();
}

} // namespace
