/*
 * Tests the shadow-sprite writer of a vehicle set. It covers exact bytes per kind and byte order,
 * read-back, overwriting FullPath with progress events, save dialogs and suggested names, and
 * refusals that leave an existing file untouched. Each save goes through SaveShadowSprites with a
 * kind string. A FullPath that can be written skips the dialog; otherwise the scripted UI records
 * the request and cancels unless savePaths holds an answer. Expected bytes come from SpriteBytes,
 * or from SpriteEncoder and writeTail. The last test checks the header-value tables directly.
 */
#include "formats/sprites/SpriteKinds.h"
#include "formats/sprites/SpriteTestSupport.h"
#include "model/VehicleTeamClass.h"
#include "support/VehicleSetFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace SpriteFile;

namespace {

class SpriteWriter : public VehicleSetFixture {
protected:
    // count pictures of one shadow pixel each.
    void fillShadows(VehicleGraphicClass& g, int count)
    {
        for (int i = 0; i < count; ++i)
            g.Pic[size_t(i)] = pictureFromRows({{S}});
        g.PicCount = count;
    }
};

} // namespace

TEST_F(SpriteWriter, WritesAWholeFileInBothOrdersAndReadsItBack)
{
    VehicleGraphicClass& g = *set->ShadowS;
    // The second row is wholly transparent.
    g.Pic[0] = pictureFromRows({{S, S, T}, {T, T, T}});
    g.HotX[0] = 3;
    g.HotY[0] = -4;
    // Slot 1 has a hotpoint but no picture, so it goes out as an empty entry.
    g.HotX[1] = 1;
    g.HotY[1] = 1;
    g.PicCount = 2;
    g.AnimCount = {2, 1};
    g.AnimSeq[0][0] = 1;
    g.AnimSeq[0][1] = 0;
    g.AnimSeq[1][0] = 0;
    set->HasTurret = true;
    set->versionIDspr = 0x00010002;

    struct Case {
        const char* kind;
        int spriteType;
        QByteArray expected;
    };
    const Case cases[] = {
        {"VehS", VehicleTeamClass::SpriteTypeCC2,
         SpriteBytes(Big).header(2, 0x00010002, 2, 2, 16)
             .w16s({3, 2, 3, -4}).w32(7).w16s({0, 0xFFFF}).raw({0xF5, 2, 0xED})
             .w16s({0, 0, 1, 1}).w32(0)
             .w16s({1002, 1, 0x2200, 0, 0, 0, 1, 0x2200, 0, 0, 1, 1, 0x2220, 0, 0, 0})
             .w16s({1003, 2, 0, 0, 1, 0, 1, 0, 0, 0})},
        {"SPRfile", VehicleTeamClass::SpriteTypeCC4,
         SpriteBytes(Little).header(2, 0x00010002, 1, 1, 63)
             .w16s({3, 2, 3, -4}).w32(13).w16s({0, 5}).raw({0xF5, 2, 0x00, 1, 0xED, 0x00, 3, 0xED, 0x00})
             .w16s({0, 0, 1, 1}).w32(1).raw({0x00})
             .w16s({1002, 1, 0xFFF2, 0xF51C, 0x0068, 0, 1003, 2, 0xFFF2, 0xF51C, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        set->SpriteType = c.spriteType;
        g.FullPath = tempPath(QStringLiteral("out-") + c.kind);
        ASSERT_TRUE(set->SaveShadowSprites(QString::fromLatin1(c.kind), false));
        EXPECT_EQ(readFile(g.FullPath).toHex(' '), c.expected.toHex(' '));

        auto back = std::make_shared<VehicleTeamClass>();
        back->Init();
        back->ShadowS->FullPath = g.FullPath;
        ASSERT_TRUE(back->LoadShadowSprites(false, true));
        const VehicleGraphicClass& b = *back->ShadowS;
        EXPECT_EQ(b.PicCount, 2);
        EXPECT_TRUE(b.Pic[0]->samePixels(*g.Pic[0]));
        // An empty entry reads back as no picture at all.
        EXPECT_FALSE(b.Pic[1]);
        EXPECT_EQ(b.HotY[0], -4);
        EXPECT_EQ(b.AnimSeq[0][0], 1);
        EXPECT_EQ(b.AnimCount[0], 2);
        EXPECT_EQ(back->versionIDspr, 0x00010002);
        // The sprite type and version come back from the file itself, not from the saving set.
        EXPECT_EQ(back->SpriteType, c.spriteType);
    }
    // Every FullPath was writable, so no dialog opened and nothing went wrong.
    EXPECT_TRUE(ui->saveRequests.empty());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SpriteWriter, ReplacesFullPathWithProgressPerEntry)
{
    fillShadows(*set->ShadowB, 2);
    const QString path = writeFile("VehB042", "old contents");
    set->ShadowB->FullPath = path;
    ASSERT_TRUE(set->SaveShadowSprites(QStringLiteral("VehB"), true));
    EXPECT_TRUE(readFile(path).startsWith("SPRI"));
    // Init, one step per entry, then Stop: four events for two entries.
    ASSERT_EQ(ui->progress.size(), 4u);
    EXPECT_EQ(ui->progress[0].kind, ScriptedUiServices::ProgressEvent::Init);
    EXPECT_EQ(ui->progress[0].value, 2);
    // The title uses the file name of FullPath; the Init value is the entry count.
    EXPECT_EQ(ui->progress[0].title, "Saving VehB042...");
    EXPECT_EQ(ui->progress[1].value, 0);
    EXPECT_EQ(ui->progress[2].value, 1);
    EXPECT_EQ(ui->progress[3].kind, ScriptedUiServices::ProgressEvent::Stop);
}

TEST_F(SpriteWriter, NothingToWriteIsNoFailure)
{
    EXPECT_TRUE(set->SaveShadowSprites(QStringLiteral("VehS"), false));
    set->ShadowB.reset();
    // A view that has been reset counts as nothing to write, just like an empty one.
    EXPECT_TRUE(set->SaveShadowSprites(QStringLiteral("VehB"), true));
    EXPECT_TRUE(ui->saveRequests.empty());
    EXPECT_TRUE(ui->progress.empty());
    EXPECT_TRUE(QDir(tempDir.path()).isEmpty());
}

TEST_F(SpriteWriter, AsksWithASuggestedNameByKind)
{
    struct Case {
        const char* kind;
        const char* name;
        const char* suggested;
    };
    // "tank.nsd" saved as SPRfile becomes "tank.spr", and "a.spr" saved as VehB loses its
    // extension. ".abc" keeps its whole name and gains .nsd. An empty name falls back to a default
    // per kind, and kinds match without regard to case, as cc3nsd shows.
    const Case cases[] = {
        {"SPRfile", "tank.nsd", "tank.spr"}, {"VehS", "VehS042", "VehS042 new"},  {"VehX###", "", "VehX### new"},
        {"CC3ZSD", "", "new Shadow.zsd"},    {"CC3NSD", ".abc", ".abc.nsd"},     {"VehB", "a.spr", "a new"},
        {"cc3nsd", "", "new Shadow.nsd"},    {"CC4TERRAIN", "", "CC4TERRAIN new"},
    };
    fillShadows(*set->ShadowS, 3);
    for (const Case& c : cases) {
        set->ShadowS->Name = QString::fromLatin1(c.name);
        // No save path is scripted, so each dialog is cancelled and the save fails.
        EXPECT_FALSE(set->SaveShadowSprites(QString::fromLatin1(c.kind), false)) << c.kind;
        const FileDialogRequest& r = ui->saveRequests.back();
        EXPECT_EQ(r.suggestedName, c.suggested) << c.kind;
        EXPECT_EQ(r.title, "Create new File for Output");
        EXPECT_EQ(r.buttonCaption, "Create");
        // The 3 in the prompt is the entry count set by fillShadows.
        EXPECT_EQ(r.prompt, "enter name for the new file to re-build with 3 entries");
        EXPECT_EQ(r.filters, QStringList{"any file (*)"});
    }
    // A FullPath in a folder that is gone asks as well; nothing was written.
    set->ShadowS->FullPath = tempPath("gone/VehS001");
    EXPECT_FALSE(set->SaveShadowSprites(QStringLiteral("VehS"), false));
    // A FullPath in a missing folder adds one more dialog to those of the table.
    EXPECT_EQ(ui->saveRequests.size(), std::size(cases) + 1);
    EXPECT_TRUE(QDir(tempDir.path()).isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->progress.empty());
}

TEST_F(SpriteWriter, ReportsAFileThatCannotBeCreated)
{
    fillShadows(*set->ShadowS, 1);
    ui->savePaths.push_back(tempPath("no/such/folder/x.spr"));
    EXPECT_FALSE(set->SaveShadowSprites(QStringLiteral("SPRfile"), false));
    // The message names only the file, not its folder. It comes before any progress starts.
    EXPECT_EQ(ui->messages, QStringList{"x.spr: Sprite output file cannot be created."});
    EXPECT_TRUE(ui->progress.empty());
}

TEST_F(SpriteWriter, RefusesAPictureItCannotDescribeAndKeepsTheOldFile)
{
    VehicleGraphicClass& g = *set->ShadowS;
    fillShadows(g, 2);
    auto tooMuch = makePicture(255, 200);  // literal rows of 513 bytes
    tooMuch->fill(0x0001);
    g.Pic[1] = tooMuch;
    g.FullPath = writeFile("tank.nsd", "old contents");
    EXPECT_FALSE(set->SaveShadowSprites(QStringLiteral("CC3NSD"), false));
    // Slot numbers in messages start at 0, so entry #1 is the second picture.
    EXPECT_EQ(ui->messages,
              QStringList{"tank.nsd: shadow entry #1 holds more row data than a sprite file can describe, nothing "
                          "saved!"});
    EXPECT_EQ(readFile(g.FullPath), QByteArray("old contents"));
    // This refusal comes after progress began, and progress still ends with Stop.
    EXPECT_EQ(ui->progress.back().kind, ScriptedUiServices::ProgressEvent::Stop);
    // No temporary or partial file is left beside the old one.
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList{"tank.nsd"});
}

// A hotpoint that the file's signed 16-bit words cannot hold would put the
// shadow somewhere else once read back: the file is not written.
TEST_F(SpriteWriter, RefusesAHotpointPastSixteenBitsAndKeepsTheOldFile)
{
    struct Case {
        const char* name;
        int hotX, hotY;
        int rescaleStep;  // 0: none
        bool written;
    };
    // Signed 16-bit words hold -32768 to 32767, so the first case fits exactly and the next two
    // miss by one.
    const Case cases[] = {
        {"largest", 32767, -32768, 0, true},
        {"past the largest", 32768, 0, 0, false},
        {"past the smallest", 0, -32769, 0, false},
        {"200 % of 20000", 20000, 5, 2, false},  // the hotpoint becomes 40000
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui->messages.clear();
        VehicleGraphicClass& g = *set->ShadowS;
        fillShadows(g, 3);
        g.HotX[2] = c.hotX;
        g.HotY[2] = c.hotY;
        // The rescale runs before saving, so the writer sees the enlarged hotpoint.
        if (c.rescaleStep)
            g.ChangePicSize(c.rescaleStep, 2, 2, true, false);
        g.FullPath = writeFile("tank.nsd", "old contents");

        EXPECT_EQ(set->SaveShadowSprites(QStringLiteral("CC3NSD"), false), c.written);
        if (c.written) {
            auto back = std::make_shared<VehicleTeamClass>();
            back->Init();
            back->ShadowS->FullPath = g.FullPath;
            ASSERT_TRUE(back->LoadShadowSprites(false, true));
            EXPECT_EQ(back->ShadowS->HotX[2], c.hotX);
            EXPECT_EQ(back->ShadowS->HotY[2], c.hotY);
            continue;
        }
        EXPECT_EQ(ui->messages, QStringList{"the hotpoint of shadow picture #2 lies beyond what the sprite file "
                                            "tank.nsd can hold, nothing saved!"});
        EXPECT_EQ(readFile(g.FullPath), QByteArray("old contents"));
        EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList{"tank.nsd"});
    }
}

TEST_F(SpriteWriter, RefusesPicturesPastTheBudgetOfAFileAndWritesNothing)
{
    // One picture of 2 MiB in every slot: 128 slots make exactly 256 MiB of
    // pictures, 129 slots one slot too many.
    VehicleGraphicClass& g = *set->ShadowS;
    // One shared picture object fills every slot, yet the budget counts it once per slot.
    const PicturePtr big = makePicture(1024, 1024);
    for (PicturePtr& slot : g.Pic)
        slot = big;
    g.PicCount = VehicleGraphicClass::SlotCount;
    g.FullPath = writeFile("tank.nsd", "old contents");
    // The save is refused before any progress or dialog, so the old file stays as it was.
    EXPECT_FALSE(set->SaveShadowSprites(QStringLiteral("CC3NSD"), false));
    EXPECT_EQ(ui->messages, QStringList{"tank.nsd: " + messageWriteOverBudget()});
    EXPECT_EQ(readFile(g.FullPath), QByteArray("old contents"));
    EXPECT_TRUE(ui->progress.empty());
    EXPECT_TRUE(ui->saveRequests.empty());

    g.PicCount = 128;
    ASSERT_TRUE(set->SaveShadowSprites(QStringLiteral("CC3NSD"), false));
    EXPECT_TRUE(readFile(g.FullPath).startsWith("SPRI"));
    // The successful save adds no message to the one left by the refused save.
    EXPECT_EQ(ui->messages.size(), 1);
}

TEST_F(SpriteWriter, HeaderWordsFollowKindCountTurretAndStyle)
{
    struct Case {
        const char* kind;
        bool turret;
        int spriteType;
        int count;
        ByteOrder order;
        int staticAmount, directionAmount, depth;
        SpriteTail tail;
    };
    const Case cases[] = {
        {"VehS", true, 2, 32, Big, 2, 2, 16, SpriteTail::CC2Turret},
        {"VehS", true, 2, 33, Big, 3, 2, 8, SpriteTail::CC2Turret},
        {"VehB", false, 2, 33, Big, 3, 1, 16, SpriteTail::CC2},
        {"VehX###", false, 2, 5, Big, 2, 1, 8, SpriteTail::CC2},
        {"SPRfile", false, 4, 5, Little, 1, 1, 63, SpriteTail::SPR},
        {"sprfile", true, 2, 5, Little, 1, 2, 16, SpriteTail::SPR},
        {"CC3NSD", false, 3, 5, Big, 1, 1, 64, SpriteTail::CC3},
        {"CC3NSD", true, 3, 5, Big, 1, 1, 64, SpriteTail::CC3},
        {"CC4TERRAIN", false, 4, 2, Little, 176, 1, 16, SpriteTail::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.count));
        set->Init();
        set->HasTurret = c.turret;
        set->SpriteType = c.spriteType;
        VehicleGraphicClass& g = *set->ShadowS;
        fillShadows(g, c.count);
        // One sequence per direction, each holding frame 0, to match the writeTail call below.
        g.AnimCount = {1, 1};
        g.AnimSeq[0][0] = 0;
        g.AnimSeq[1][0] = 0;
        g.FullPath = tempPath("headers");
        ASSERT_TRUE(set->SaveShadowSprites(QString::fromLatin1(c.kind), false));
        const QByteArray bytes = readFile(g.FullPath);

        // The expected file is the header from the case table, then every entry through
        // SpriteEncoder with default options at hotpoint 0,0, then the tail.
        QByteArray expected = SpriteBytes(c.order).header(c.count, 1, c.staticAmount, c.directionAmount, c.depth);
        const SpriteEncoder encoder({}, c.order);
        for (int i = 0; i < c.count; ++i)
            encoder.encodeEntry({g.Pic[size_t(i)].get(), 0, 0}, expected);
        const int frame = 0;
        writeTail(c.tail, {{{1, &frame}, {1, &frame}}}, c.order, expected);
        EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));
    }
}

TEST_F(SpriteWriter, UsesTheColourRolesOfTheMomentOfWriting)
{
    app().gColorShadow = 0x0123;
    app().gColorTransparency = 0x0000;
    VehicleGraphicClass& g = *set->ShadowS;
    g.Pic[0] = pictureFromRows({{0x0123, S, 0x7FFF, 0x0000}});
    g.PicCount = 1;
    g.FullPath = tempPath("VehS001");
    ASSERT_TRUE(set->SaveShadowSprites(QStringLiteral("VehS"), false));
    // Pixels matching the roles set now, 0x0123 and 0x0000, are coded by role. S and 0x7FFF, the
    // default role values, become two literal words.
    const QByteArray expected = SpriteBytes(Big).raw({0xF5, 1, 0xFF, 2}).w16s({S, 0x7FFF}).raw({0xED});
    // The offset skips the header, the entry head and the single table word of a one-row picture.
    EXPECT_EQ(readFile(g.FullPath).mid(HeaderSize + EntryHeadSize + 2, expected.size()).toHex(' '),
              expected.toHex(' '));
}

TEST(SpriteHeaderValues, TablesByKindCountAndOrder)
{
    VehicleTeamClass set;  // any set, even one never initialised, gives the same answers
    struct KindCase {
        const char* kind;
        int count;
        int staticAmount;
        int directionAmount;
    };
    // Kind names match without regard to case but otherwise exactly: a trailing space, an empty
    // kind or an unknown one gives 0, 0. For VehS, VehB and VehX###, counts up to 32, including 0
    // and negative ones, give 2, 1; 33 and more give 3, 2.
    const KindCase kinds[] = {
        {"VehS", 32, 2, 1},      {"VehS", 33, 3, 2},        {"VehB", 0, 2, 1},        {"VehB", -5, 2, 1},
        {"VehB", 33, 3, 2},      {"vehx###", 40, 3, 2},     {"SPRfile", 500, 1, 1},   {"spr", 0, 1, 1},
        {"CC3ZSD", 1, 1, 1},     {"TeRrAiN", 1, 78, 1},     {"SMOKE", 1, 43, 8},      {"EXPLODE", 1, 13, 31},
        {"SOLDIER", 1, 127, 387}, {"SOLDIERB", 1, 127, 250}, {"CC3Terrain", 1, 165, 2}, {"CC4TERRAIN", 1, 176, 2},
        {"CC5TERRAIN", 1, 177, 2}, {"CCMTERRAIN", 1, 177, 2}, {"RTBTERRAIN", 1, 179, 2}, {"", 1, 0, 0},
        {"VehS ", 1, 0, 0},       {"TEX", 1, 0, 0},
    };
    for (const KindCase& c : kinds) {
        EXPECT_EQ(set.GetCorrectAmountStaticAnim(QString::fromLatin1(c.kind), c.count), c.staticAmount) << c.kind;
        EXPECT_EQ(set.GetCorrectAmountDirectionAnim(QString::fromLatin1(c.kind), c.count), c.directionAmount)
            << c.kind;
    }
    struct DepthCase {
        int staticAmount, directionAmount;
        bool big;
        int depth;
    };
    // Only the pair 1,1 depends on the byte order, giving 64 for big-endian and 63 for
    // little-endian. The pairs 127,387 and 127,250 give depth 0.
    const DepthCase depths[] = {
        {1, 1, true, 64}, {1, 1, false, 63}, {176, 2, true, 63}, {176, 2, false, 63}, {2, 2, true, 16},
        {3, 1, true, 16}, {1, 2, false, 16}, {0, 0, true, 16},   {127, 387, true, 0}, {127, 250, false, 0},
        {43, 8, true, 8}, {78, 1, true, 16}, {13, 31, true, 16}, {3, 2, true, 8},     {2, 1, false, 8},
        {165, 2, true, 16}, {177, 2, true, 63}, {179, 2, false, 63},
    };
    for (const DepthCase& c : depths)
        EXPECT_EQ(set.GetCorrectColorDepth(c.staticAmount, c.directionAmount, c.big), c.depth)
            << c.staticAmount << "," << c.directionAmount;
}
