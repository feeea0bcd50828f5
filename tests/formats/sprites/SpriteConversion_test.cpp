/*
 * Drives app().ConvertShadowFile end to end through the fixture's scripted dialogs. writeSource
 * saves a known shadow set with SaveShadowSprites, queued open and save paths answer the dialogs,
 * and the tests read the result back with decodeSpriteFile. They check the dialog texts, the
 * target's byte order and header, that pictures, hotspots and the hull animation survive, that a
 * turret animation is dropped, and that nothing is written when the pictures, the animation or the
 * target is missing.
 */
#include "formats/sprites/SpriteCodec.h"
#include "formats/sprites/SpriteTestSupport.h"
#include "model/VehicleTeamClass.h"
#include "support/VehicleSetFixture.h"

#include <QDir>

using namespace SpriteFile;

namespace {

class SpriteConversion : public VehicleSetFixture {
protected:
    // Writes a sprite file of count pictures (each with its own pixel and
    // hotpoint) and a hull animation through all of them, as the given kind.
    QString writeSource(const QString& name, const QString& kind, int spriteType, int count, bool turret = false)
    {
        // Each picture is 4 by 2: the first row holds a shadow pixel, the value i and two
        // transparent pixels, and the second row is transparent, so entries differ by one pixel.
        // Hull frames run backwards from count - 1; the turret sequence runs forwards and is
        // counted only with a turret.
        auto source = std::make_shared<VehicleTeamClass>();
        source->Init();
        source->SpriteType = spriteType;
        source->HasTurret = turret;
        source->versionIDspr = 0x12345678;
        VehicleGraphicClass& g = *source->ShadowS;
        for (int i = 0; i < count; ++i) {
            g.Pic[size_t(i)] = pictureFromRows({{S, uint16_t(i), T, T}, {T, T, T, T}});
            g.HotX[size_t(i)] = i;
            g.HotY[size_t(i)] = -i;
            g.AnimSeq[0][size_t(i)] = count - 1 - i;
            g.AnimSeq[1][size_t(i)] = i;
        }
        g.PicCount = count;
        g.AnimCount = {count, turret ? count : 0};
        g.FullPath = tempPath(name);
        EXPECT_TRUE(source->SaveShadowSprites(kind, false));
        // Drops the reports of the save itself, so the test sees only what the conversion reports.
        ui->progress.clear();
        return g.FullPath;
    }
};

} // namespace

TEST_F(SpriteConversion, CC3ToCC4WritesOneLittleEndianFile)
{
    const QString source = writeSource("tank.nsd", "CC3NSD", VehicleTeamClass::SpriteTypeCC3, 64);
    const QByteArray sourceBytes = readFile(source);
    ui->openPaths.push_back(source);
    ui->savePaths.push_back(tempPath("tank.spr"));
    EXPECT_TRUE(app().ConvertShadowFile(3, 4));

    ASSERT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(ui->openRequests[0].title, "Select a CC-Sprite-File 'CC3 *.NSD'");
    EXPECT_EQ(ui->openRequests[0].prompt, "select sprite-file 'CC3 *.NSD' to convert the vehicle shadows.");
    ASSERT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_EQ(ui->saveRequests[0].suggestedName, "tank.spr");
    // The source keeps its bytes, and the folder holds only the source and the target.
    EXPECT_EQ(readFile(source), sourceBytes);
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList({"tank.nsd", "tank.spr"}));

    const QByteArray target = readFile(tempPath("tank.spr"));
    EXPECT_TRUE(target.startsWith("IRPS"));
    // The version 0x12345678 set in writeSource, stored with its bytes swapped as little-endian.
    EXPECT_EQ(target.mid(4, 4), QByteArray::fromHex("78563412"));  // the source's version word
    const SpriteFileContents source3 = decodeSpriteFile(sourceBytes, {});
    const SpriteFileContents target4 = decodeSpriteFile(target, {});
    ASSERT_EQ(target4.entries.size(), 64u);
    for (size_t i = 0; i < 64; ++i) {
        EXPECT_TRUE(target4.entries[i].picture->samePixels(*source3.entries[i].picture));
        EXPECT_EQ(target4.entries[i].hotY, -int(i));
    }
    ASSERT_EQ(target4.directions.size(), 1u);
    EXPECT_EQ(target4.directions[0].frames, source3.directions[0].frames);
    EXPECT_EQ(target4.directions[0].frames.size(), 64u);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(SpriteConversion, CC4ToCC3WritesOnlyTheNormalView)
{
    const QString source = writeSource("jeep.spr", "SPRfile", VehicleTeamClass::SpriteTypeCC4, 3);
    ui->openPaths.push_back(source);
    ui->savePaths.push_back(tempPath("jeep.nsd"));
    EXPECT_TRUE(app().ConvertShadowFile(4, 3));
    EXPECT_EQ(ui->openRequests[0].title, "Select a CC-Sprite-File 'CC4/5/M *.SPR'");
    ASSERT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_EQ(ui->saveRequests[0].suggestedName, "jeep.nsd");
    const QByteArray target = readFile(tempPath("jeep.nsd"));
    // The first 20 bytes are a big-endian header of 3 entries, the source's version and the fields
    // 1, 1, 64.
    EXPECT_EQ(target.left(20).toHex(' '), SpriteBytes(ByteOrder::BigEndian).header(3, 0x12345678, 1, 1, 64).data().toHex(' '));
    EXPECT_EQ(decodeSpriteFile(target, {}).entries.size(), 3u);
}

TEST_F(SpriteConversion, ATurretAnimationOfACC2SourceIsLeftOut)
{
    const QString source = writeSource("VehS001", "VehS", VehicleTeamClass::SpriteTypeCC2, 2, true);
    ui->openPaths.push_back(source);
    ui->savePaths.push_back(tempPath("out.spr"));
    EXPECT_TRUE(app().ConvertShadowFile(3, 4));
    const QByteArray target = readFile(tempPath("out.spr"));
    // The source's set counts as a CC2 set with a turret: direction amount 2.
    EXPECT_EQ(target.left(20).toHex(' '), SpriteBytes(ByteOrder::LittleEndian).header(2, 0x12345678, 1, 2, 16).data().toHex(' '));
    const SpriteFileContents contents = decodeSpriteFile(target, {});
    ASSERT_EQ(contents.directions.size(), 1u);
    // Only the hull sequence 1, 0 is kept; the turret sequence 0, 1 is gone.
    EXPECT_EQ(contents.directions[0].frames, (std::vector<int>{1, 0}));
}

TEST_F(SpriteConversion, TransparentRunsBecomeWhiteLiteralsUnderAnotherTransparencyColour)
{
    const QString source = writeSource("a.nsd", "CC3NSD", VehicleTeamClass::SpriteTypeCC3, 1);
    // Set after the source was written, so the conversion codes the same pixels under a
    // transparency of 0x0000.
    app().gColorTransparency = 0x0000;
    ui->openPaths.push_back(source);
    ui->savePaths.push_back(tempPath("a.spr"));
    EXPECT_TRUE(app().ConvertShadowFile(3, 4));
    // Entry 0, row 0: S, the value 0 (now the transparency), then two white pixels.
    const QByteArray expected =
        SpriteBytes(ByteOrder::LittleEndian).raw({0xF5, 1, 0x00, 1, 0xFF, 2}).w16s({T, T}).raw({0xED});
    // Skips the header, the entry head and the two-word offset table of the two-row picture to
    // reach row 0.
    const QByteArray row = readFile(tempPath("a.spr")).mid(HeaderSize + EntryHeadSize + 4, expected.size());
    EXPECT_EQ(row.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(ui->messages, QStringList{"a.nsd: Found: sprite #0 has 1 transparent pixels coded as color pixels, which were "
                                        "written as transparent pixels."});
}

TEST_F(SpriteConversion, WritesNothingWithoutPicturesAnimationOrTarget)
{
    // A file with pictures but no direction animation.
    SpriteBytes still(ByteOrder::BigEndian);
    // One entry and no tail, so the file names no direction animation and the conversion stops
    // before asking for a target.
    still.header(1).entry(1, 1, 0, 0, {0}, SpriteBytes().raw({0xF5, 1, 0xED}));
    ui->openPaths.push_back(writeFile("still.nsd", still));
    EXPECT_FALSE(app().ConvertShadowFile(3, 4));
    EXPECT_TRUE(ui->saveRequests.empty());
    EXPECT_TRUE(ui->messages.isEmpty());

    // A cancelled open dialog; an unknown source type leaves the label empty.
    EXPECT_FALSE(app().ConvertShadowFile(7, 4));
    EXPECT_EQ(ui->openRequests.back().title, "Select a CC-Sprite-File ''");
    EXPECT_TRUE(ui->saveRequests.empty());

    // An unknown target type reads and writes nothing.
    ui->openPaths.push_back(writeSource("b.nsd", "CC3NSD", VehicleTeamClass::SpriteTypeCC3, 2));
    EXPECT_FALSE(app().ConvertShadowFile(3, 9));
    EXPECT_TRUE(ui->saveRequests.empty());

    // A cancelled save dialog.
    ui->openPaths.push_back(tempPath("b.nsd"));
    EXPECT_FALSE(app().ConvertShadowFile(3, 4));
    EXPECT_EQ(ui->saveRequests.size(), 1u);
    // Only the two sources exist, so none of the failed calls created a file.
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList({"b.nsd", "still.nsd"}));
}
