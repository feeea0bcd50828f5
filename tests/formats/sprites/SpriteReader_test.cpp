/*
 * Checks LoadShadowSprites reading sprite files into ShadowS. load writes the bytes to a temporary
 * file, points FullPath at it and reads without a dialog; other tests leave FullPath empty or a
 * folder, so the reader asks through the fixture's scripted open dialog. The tests pin what a read
 * changes in the set (pictures, hotspots, animation cells, sprite type, direction count, turret
 * flag, version) and what it keeps, which colour roles decoding uses, and the message and return
 * value for each damaged file.
 */
#include "formats/sprites/SpriteCodec.h"
#include "formats/sprites/SpriteTestSupport.h"
#include "model/VehicleTeamClass.h"
#include "support/VehicleSetFixture.h"

#include <QFileInfo>

using namespace SpriteFile;

namespace {

class SpriteReader : public VehicleSetFixture {
protected:
    // Reads the bytes into ShadowS through its FullPath.
    bool load(const QByteArray& bytes, const QString& name = QStringLiteral("shadow.spr"))
    {
        set->ShadowS->FullPath = writeFile(name, bytes);
        return set->LoadShadowSprites(false, true);
    }
};

} // namespace

TEST_F(SpriteReader, ReadsFromFullPathWithoutAsking)
{
    // Three entries, of which entry 2 holds pixel 2 and hotspot 2, -2; the tail is one direction
    // record of three frames 2, 1, 0.
    ASSERT_TRUE(load(plainSpriteFile(Big, 3, {1003, 3, 0, 0, 2, 1, 0}), QStringLiteral("VehS042")));
    EXPECT_TRUE(ui->openRequests.empty());
    const VehicleGraphicClass& g = *set->ShadowS;
    EXPECT_EQ(g.Name, "VehS042");
    EXPECT_EQ(g.FullPath, QFileInfo(tempPath("VehS042")).absoluteFilePath());
    EXPECT_EQ(g.PicCount, 3);
    EXPECT_EQ(g.Pic[2]->at(0, 0), 2);
    EXPECT_EQ(g.HotX[2], 2);
    EXPECT_EQ(g.HotY[2], -2);
    EXPECT_EQ(g.AnimCount[0], 3);
    EXPECT_EQ(g.AnimSeq[0][0], 2);
    EXPECT_EQ(set->versionIDspr, 77);
    // A big-endian file with one direction record reads as a CC2 set, and that record's frame
    // count 3 becomes RotationCycles.
    EXPECT_EQ(set->SpriteType, VehicleTeamClass::SpriteTypeCC2);
    EXPECT_EQ(set->RotationCycles, 3);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(g.ScaleType, VehicleGraphicClass::ScaleTypeNormal);  // untouched
}

TEST_F(SpriteReader, AsksWithTheSetsNameWhenFullPathIsNoFile)
{
    // An empty name, editing prompt, cancelled: nothing changes.
    EXPECT_FALSE(set->LoadShadowSprites(true, true));
    ASSERT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(ui->openRequests[0].title, "Select a CC-Sprite-File ''");
    EXPECT_EQ(ui->openRequests[0].buttonCaption, "Select");
    EXPECT_EQ(ui->openRequests[0].prompt, "select sprite-file '' to load the vehicle shadows into RAM.");
    EXPECT_EQ(ui->openRequests[0].filters.first(), "any file (*)");
    EXPECT_EQ(ui->openRequests[0].filters.size(), 4);
    EXPECT_TRUE(set->ShadowB->FullPath.isEmpty());

    // A folder as FullPath, converting prompt, a file chosen.
    set->ShadowS->FullPath = tempDir.path();
    set->ShadowS->Name = QStringLiteral("CC3 *.NSD");
    ui->openPaths.push_back(writeFile("tank.nsd", plainSpriteFile(Big, 1, {})));
    EXPECT_TRUE(set->LoadShadowSprites(false, false));
    EXPECT_EQ(ui->openRequests[1].title, "Select a CC-Sprite-File 'CC3 *.NSD'");
    EXPECT_EQ(ui->openRequests[1].prompt, "select sprite-file 'CC3 *.NSD' to convert the vehicle shadows.");
    EXPECT_EQ(set->ShadowS->Name, "tank.nsd");
    EXPECT_EQ(set->ShadowS->PicCount, 1);

    // A chosen item that is a folder ends the call silently.
    ui->openPaths.push_back(tempDir.path());
    set->ShadowS->FullPath.clear();
    EXPECT_FALSE(set->LoadShadowSprites(false, true));
    EXPECT_TRUE(set->ShadowS->FullPath.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());

    // A chosen file that cannot be read says so, once, and changes nothing.
    ui->openPaths.push_back(tempPath("gone.spr"));
    EXPECT_FALSE(set->LoadShadowSprites(false, true));
    EXPECT_TRUE(set->ShadowS->FullPath.isEmpty());
    EXPECT_EQ(ui->messages, QStringList{"empty file: gone.spr or access denied."});
}

TEST_F(SpriteReader, KeepsSlotsAndCellsTheFileDoesNotReach)
{
    VehicleGraphicClass& g = *set->ShadowS;
    auto old = makePicture(1, 1);
    // All 64 slots get one old picture, hotspots from 100 and a reversed hull sequence, so
    // whatever the 32-entry file does not reach can be told apart.
    for (int i = 0; i < 64; ++i) {
        g.Pic[size_t(i)] = old;
        g.HotX[size_t(i)] = 100 + i;
        g.AnimSeq[0][size_t(i)] = 63 - i;
        g.HotA[size_t(i)] = 5;
    }
    g.PicCount = 64;
    g.AnimCount = {64, 64};

    SpriteBytes file(Big);
    file.append(plainSpriteFile(Big, 32, {1003, 32, 0, 0}));
    for (int k = 0; k < 32; ++k)
        file.w16(k == 5 ? 200 : k);  // 200 names no slot: that cell keeps its value
    ASSERT_TRUE(load(file));
    EXPECT_EQ(g.PicCount, 32);
    EXPECT_EQ(g.AnimCount[0], 32);
    // The turret count drops to 0 since the file holds one record, yet slots 32 to 63 keep their
    // pictures and hotspots, and HotA is left alone.
    EXPECT_EQ(g.AnimCount[1], 0);
    EXPECT_EQ(g.Pic[31]->at(0, 0), 31);
    EXPECT_EQ(g.Pic[32], old);
    EXPECT_EQ(g.HotX[63], 163);
    EXPECT_EQ(g.AnimSeq[0][4], 4);
    EXPECT_EQ(g.AnimSeq[0][5], 63 - 5);
    EXPECT_EQ(g.AnimSeq[0][40], 63 - 40);
    EXPECT_EQ(g.HotA[0], 5);
}

TEST_F(SpriteReader, TailDecidesTurretDirectionsAndStyle)
{
    struct Case {
        const char* name;
        ByteOrder order;
        std::vector<int> tail;
        bool turretBefore;
        int spriteType, animHull, animTurret, rotation;
        bool turretAfter;
    };
    const std::vector<int> cc2Turret = {1002, 1, 0x2200, 0, 0, 0, 1, 0x2200, 0, 0, 1, 1003, 2, 0, 0, 0, 1, 2, 0, 0, 1, 0};
    // In each case here a big-endian file becomes type 2 and a little-endian one type 4, whatever
    // the set held before; the hull count becomes RotationCycles, or 0 without a direction record.
    // A second record in a big-endian file sets HasTurret and one record leaves it as it was; a
    // little-endian file carries turret frames after the hull record yet never sets the flag.
    const Case cases[] = {
        {"two direction records", Big, cc2Turret, false, 2, 2, 2, 2, true},
        {"one direction record keeps the flag", Big, {1003, 2, 0, 0, 0, 1}, true, 2, 2, 0, 2, true},
        {"one record does not set it", Big, {1003, 2, 0, 0, 0, 1}, false, 2, 2, 0, 2, false},
        {"IRPS never sets it", Little, {1003, 2, 0, 0, 0, 1, 1, 0, 0, 1}, false, 4, 2, 1, 2, false},
        {"no tail", Big, {}, false, 2, 0, 0, 0, false},
        {"only statics", Little, {1002, 1, 0, 0, 0, 0}, false, 4, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set->Init();
        set->HasTurret = c.turretBefore;
        set->SpriteType = VehicleTeamClass::SpriteTypeCC3;
        // Stale counts of 9 show that each read replaces both animation counts.
        set->ShadowS->AnimCount = {9, 9};
        SpriteBytes file(c.order);
        file.append(plainSpriteFile(c.order, 2, {}));
        for (int w : c.tail)
            file.w16(w);
        ASSERT_TRUE(load(file));
        EXPECT_EQ(set->SpriteType, c.spriteType);
        EXPECT_EQ(set->ShadowS->AnimCount[0], c.animHull);
        EXPECT_EQ(set->ShadowS->AnimCount[1], c.animTurret);
        EXPECT_EQ(set->RotationCycles, c.rotation);
        EXPECT_EQ(set->HasTurret, c.turretAfter);
    }
}

// A file cut inside its tail gives its message; only a direction record read
// whole tells the number of directions.
TEST_F(SpriteReader, ATailCutShortKeepsTheDirectionsItDidNotRead)
{
    struct Case {
        const char* name;
        std::vector<int> tail;
        int animHull, animTurret, rotation;
    };
    // Cut inside the first record, nothing of the tail applies: counts are 0 and RotationCycles
    // keeps 8. Cut inside the second, the whole first record gives hull 2 and RotationCycles 2,
    // while the turret stays 0.
    const Case cases[] = {
        {"cut inside the first record", {1003, 2, 0, 0, 0}, 0, 0, 8},
        {"cut inside the second record", {1003, 2, 0, 0, 0, 1, 2, 0, 0}, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set->Init();
        set->RotationCycles = 8;
        ui->messages.clear();
        SpriteBytes file(Big);
        file.append(plainSpriteFile(Big, 2, {}));
        for (int w : c.tail)
            file.w16(w);
        file.raw({0x00});  // half a word: the record cannot be read whole
        EXPECT_FALSE(load(file));
        EXPECT_EQ(ui->messages, QStringList{QStringLiteral("shadow.spr: ") + messageTruncatedTail()});
        EXPECT_EQ(set->ShadowS->PicCount, 2);
        EXPECT_EQ(set->ShadowS->AnimCount[0], c.animHull);
        EXPECT_EQ(set->ShadowS->AnimCount[1], c.animTurret);
        EXPECT_EQ(set->RotationCycles, c.rotation);
    }
}

TEST_F(SpriteReader, UsesTheColourRolesOfTheMomentOfReading)
{
    // The colour globals change just before the read, so decoding uses the colours the roles hold
    // at that moment.
    app().gColorShadow = 0x0011;
    app().gColorFillarea = 0x0022;
    app().gColor2ndShadow = 0x0033;
    app().gColorTransparency = 0x0000;
    SpriteBytes file(Big);
    // One 5 by 1 entry coding a transparent run, shadow, fill area and second-shadow runs, and a
    // literal 0, which now equals the transparency and raises the message below.
    file.header(1).entry(5, 1, 0, 0, {0}, SpriteBytes(Big).raw({0x00, 1, 0xF5, 1, 0xF7, 1, 0xF9, 1, 0xFF, 1}).w16(0).raw({0xED}));
    ASSERT_TRUE(load(file));
    const Picture& p = *set->ShadowS->Pic[0];
    EXPECT_EQ(p.at(0, 0), Picture::White);  // transparent runs stay white
    EXPECT_EQ(p.at(1, 0), 0x0011);
    EXPECT_EQ(p.at(2, 0), 0x0022);
    EXPECT_EQ(p.at(3, 0), 0x0033);
    EXPECT_EQ(p.at(4, 0), 0x0000);
    EXPECT_EQ(ui->messages,
              QStringList{"shadow.spr: Found: sprite #0 has 1 transparent pixels coded as color pixels, which were written as "
                          "transparent pixels."});
}

TEST_F(SpriteReader, BrokenFilesGiveTheirMessageAndKeepWhatWasRead)
{
    const std::vector<std::pair<std::string, QByteArray>> files = brokenSpriteFiles();
    // Looks up a broken file by name; an unknown name fails the test and gives an empty array.
    const auto file = [&](const std::string& name) {
        for (const auto& [n, bytes] : files)
            if (n == name)
                return bytes;
        ADD_FAILURE() << "no broken file " << name;
        return QByteArray();
    };
    struct Case {
        const char* name;  // of the broken file
        QStringList messages;
        int picCount;
        // complete is what load must return; picCount is how many entries must be kept.
        bool complete;
    };
    // Every message names the file; a file of another kind says so once.
    const auto in = [](const QString& message) { return QStringList{QStringLiteral("broken: ") + message}; };
    // Header faults keep no entry, and a fault inside entry 1 keeps entry 0. Pictures that cannot
    // be made are left out, yet reading goes on and returns true. Past 128 entries the first 128
    // are kept.
    const Case cases[] = {
        {"empty", {"empty file: broken or access denied."}, 0, false},
        {"wrong magic", in("Sprite file format may be wrong, header found: ABCD"), 0, false},
        {"magic only", in("Sprite file format may be wrong, header found: SP"), 0, false},
        {"header only", in("unexpected end of file after header"), 0, false},
        {"header end wrong", in("unexpected end of file after header"), 0, false},
        {"truncated row", in(messageTruncatedEntry(1)), 1, false},
        {"file ends inside an entry", in(messageTruncatedEntry(1)), 1, false},
        {"fewer entries than counted", in(messageTruncatedEntry(1)), 1, false},
        {"truncated tail", in(messageTruncatedTail()), 1, false},
        {"negative width", in("Out of memory when creating shadow pict #0"), 1, true},
        {"taller than its table", in(messageEntrySize(0)), 1, true},
        {"huge picture", in(messageOverBudget({0})), 1, true},
        {"huge data length", in(messageTruncatedEntry(0)), 0, false},
        {"129 entries", in(messageTooManyEntries()), 128, true},
        {"130 entries", in(messageTooManyEntries()), 128, true},
    };
    ASSERT_EQ(std::size(cases), files.size());
    ASSERT_EQ(std::size(cases), files.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set->Init();
        ui->messages.clear();
        EXPECT_EQ(load(file(c.name), QStringLiteral("broken")), c.complete);
        EXPECT_EQ(ui->messages, c.messages);
        EXPECT_EQ(set->ShadowS->PicCount, c.picCount);
        EXPECT_EQ(set->ShadowS->Name, "broken");
        EXPECT_TRUE(ui->openRequests.empty());
    }

    // The texts as they read.
    EXPECT_EQ(messageTooManyEntries(), "Cannot process more than 128 shadow entries. Further readings stopped.");
    EXPECT_EQ(messageTruncatedEntry(1), "unexpected end of shadow entry #1, further readings stopped.");
    EXPECT_EQ(messageEntrySize(0), "shadow entry #0 is larger than the file can hold, its picture was left out.");
    EXPECT_EQ(messageOverBudget({3}), "shadow entry #3 would take the pictures of the file past 256 MiB, its picture "
                                      "was left out.");
    EXPECT_EQ(messageOverBudget({3, 7}), "shadow entries #3, #7 would take the pictures of the file past 256 MiB, "
                                         "their pictures were left out.");
}

TEST_F(SpriteReader, ReadingStoppedEarlyKeepsTheEntriesAndTheVersion)
{
    SpriteBytes file(Big);
    file.header(3, 4242);
    file.entry(1, 1, 9, 9, {0}, SpriteBytes(Big).raw({0xF5, 1, 0xED}));
    // The second entry's head claims 100 bytes of data the file lacks, so reading stops inside it.
    file.w16s({1, 1, 0, 0}).w32(100);  // the second entry claims more than there is
    set->ShadowS->AnimCount = {7, 7};
    set->RotationCycles = 7;
    EXPECT_FALSE(load(file));
    EXPECT_EQ(set->versionIDspr, 4242);
    EXPECT_EQ(set->ShadowS->PicCount, 1);
    EXPECT_EQ(set->ShadowS->HotX[0], 9);
    // The tail was never reached: the file names no animation, and the one
    // of the earlier read, which names pictures this file does not hold, is
    // gone.
    EXPECT_EQ(set->ShadowS->AnimCount[0], 0);
    EXPECT_EQ(set->ShadowS->AnimCount[1], 0);
    // RotationCycles is not reset, unlike the animation counts.
    EXPECT_EQ(set->RotationCycles, 7);
}

TEST_F(SpriteReader, AnEntryWithoutPictureKeepsTheEntriesAfterItAndTheTail)
{
    for (ByteOrder order : {Big, Little}) {
        SCOPED_TRACE(order == Big ? "SPRI" : "IRPS");
        const QByteArray shadowPixel = SpriteBytes(order).raw({0xF5, 1, 0xED});
        SpriteBytes file(order);
        // Four entries in each order and a tail of one direction record with frames 3, 1.
        file.header(4)
            .entry(-3, 1, 7, 8, {0}, shadowPixel)                        // a side no picture can have
            .entry(1, 1, 1, 1, {0}, shadowPixel)
            .entry(1, 40, 2, 2, {0}, shadowPixel)                        // a table longer than the entry
            .entry(30000, 30000, 3, 3, {0}, shadowPixel)                 // more pixels than the file can hold
            .w16s({1003, 2, 0, 0, 3, 1});
        set->Init();
        ui->messages.clear();
        // Each fault stays inside its own entry: load returns true and PicCount counts all four.
        // Faulty slots stay empty yet keep their hotspots, as entries 0 and 3 show. Entries after
        // them and the tail are still read, and each fault gives one message, in entry order.
        EXPECT_TRUE(load(file));
        const VehicleGraphicClass& g = *set->ShadowS;
        EXPECT_EQ(g.PicCount, 4);
        EXPECT_FALSE(g.Pic[0]);
        EXPECT_EQ(g.HotX[0], 7);
        EXPECT_EQ(g.HotY[0], 8);
        ASSERT_TRUE(g.Pic[1]);
        EXPECT_EQ(g.Pic[1]->at(0, 0), S);
        EXPECT_FALSE(g.Pic[2]);
        EXPECT_FALSE(g.Pic[3]);
        EXPECT_EQ(g.HotX[3], 3);
        EXPECT_EQ(g.AnimCount[0], 2);
        EXPECT_EQ(g.AnimSeq[0][0], 3);
        EXPECT_EQ(ui->messages, QStringList({"shadow.spr: Out of memory when creating shadow pict #0",
                                             "shadow.spr: " + messageEntrySize(2),
                                             "shadow.spr: " + messageEntrySize(3)}));
    }
}
