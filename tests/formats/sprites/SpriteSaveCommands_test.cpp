/*
 * Drives the CC2, CC3 and CC4 save commands of a vehicle set and checks which files each one asks
 * for, writes or leaves alone. It does this through the save dialogs that the scripted UI records
 * and the save paths it hands out. A command reads the normal view ShadowS and the zoomed view
 * ShadowB. The game, and whether the zoomed view is absent, empty, still or animated, decide the
 * output kinds and the order in which they are asked for. Dialogs take their answers from
 * ui->savePaths in turn.
 */
#include "formats/sprites/SpriteCodec.h"
#include "formats/sprites/SpriteTestSupport.h"
#include "model/VehicleTeamClass.h"
#include "platform/FileIO.h"
#include "support/VehicleSetFixture.h"

#include <QDir>
#include <QFileInfo>

using namespace SpriteFile;

namespace {

class SpriteSaveCommands : public VehicleSetFixture {
protected:
    // Every picture is the two-pixel row S, T. Frames 0 to animated-1 go into the first sequence
    // in order, so animated 0 leaves a still view.
    static void fill(VehicleGraphicClass& g, int count, int animated)
    {
        for (int i = 0; i < count; ++i)
            g.Pic[size_t(i)] = pictureFromRows({{S, T}});
        g.PicCount = count;
        g.AnimCount[0] = animated;
        for (int k = 0; k < animated; ++k)
            g.AnimSeq[0][size_t(k)] = k;
    }

    // Returns the names in the order the dialogs were opened, which is the order the command
    // handles its outputs.
    QStringList suggestedNames() const
    {
        QStringList names;
        for (const FileDialogRequest& r : ui->saveRequests)
            names << r.suggestedName;
        return names;
    }
};

} // namespace

TEST_F(SpriteSaveCommands, ChooseKindsAndViewsByGame)
{
    enum Zoomed { Absent, Empty, Still, Animated };
    struct Case {
        const char* name;
        int game;
        bool normal;
        Zoomed zoomed;
        QStringList asked;
    };
    const Case cases[] = {
        {"CC2 animated zoomed view", 2, true, Animated, {"VehS new", "VehB new"}},
        {"CC2 still zoomed view", 2, true, Still, {"VehX### new", "VehB new"}},
        {"CC2 empty zoomed view", 2, true, Empty, {"VehX### new"}},
        {"CC2 without zoomed view", 2, true, Absent, {"VehX### new"}},
        {"CC2 zoomed view only", 2, false, Animated, {"VehB new"}},
        {"CC3 animated zoomed view", 3, true, Animated, {"new Shadow.nsd", "new Shadow.zsd"}},
        {"CC3 still zoomed view", 3, true, Still, {"new Shadow.nsd"}},
        {"CC3 zoomed view only", 3, false, Animated, {}},
        {"CC4 animated zoomed view", 4, true, Animated, {"new Shadow.spr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier cases reset one or both views and fill dereferences them, so Init must bring
        // both back.
        set->Init();
        ui->saveRequests.clear();
        fill(*set->ShadowS, 3, 3);  // the normal view's own animation plays no part
        if (!c.normal)
            set->ShadowS.reset();
        if (c.zoomed == Absent)
            set->ShadowB.reset();
        else if (c.zoomed != Empty)
            fill(*set->ShadowB, 2, c.zoomed == Animated ? 1 : 0);
        // Every dialog is cancelled: a command succeeds only when it had nothing to write.
        const bool result = c.game == 2 ? set->SaveCC2ShadowSprites()
                          : c.game == 3 ? set->SaveCC3ShadowSprites()
                                        : set->SaveCC4ShadowSprites();
        // CC2 writes the normal view as VehS beside an animated zoomed view and as VehX###
        // otherwise. CC3 asks for a .zsd only when the zoomed view is animated, and CC4 asks for a
        // single .spr.
        EXPECT_EQ(suggestedNames(), c.asked);
        EXPECT_EQ(result, c.asked.isEmpty());
        // Cancelled dialogs must leave no file behind, not even an empty one.
        EXPECT_TRUE(QDir(tempDir.path()).isEmpty());
    }
}

TEST_F(SpriteSaveCommands, ACancelledFirstDialogStillWritesTheSecondFile)
{
    fill(*set->ShadowS, 3, 3);
    fill(*set->ShadowB, 2, 2);
    // The empty first answer cancels the .nsd dialog, and the second names the .zsd.
    ui->savePaths = {QString(), tempPath("tank.zsd")};
    // The cancel makes the command fail, yet the later .zsd is still written.
    EXPECT_FALSE(set->SaveCC3ShadowSprites());
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList{"tank.zsd"});

    ui->savePaths = {tempPath("tank.nsd"), tempPath("tank.zsd")};
    EXPECT_TRUE(set->SaveCC3ShadowSprites());
    const QByteArray nsd = FileIO::readWholeFile(tempPath("tank.nsd")).value();
    EXPECT_TRUE(nsd.startsWith("SPRI"));
    // The .nsd holds the normal view's three pictures and the .zsd the zoomed view's two.
    EXPECT_EQ(decodeSpriteFile(nsd, {}).entries.size(), 3u);
    EXPECT_EQ(decodeSpriteFile(FileIO::readWholeFile(tempPath("tank.zsd")).value(), {}).entries.size(), 2u);
}

TEST_F(SpriteSaveCommands, WriteToFullPathWhenItCanBeWritten)
{
    fill(*set->ShadowS, 3, 3);
    fill(*set->ShadowB, 2, 1);
    set->ShadowS->FullPath = tempPath("VehS007");
    set->ShadowB->FullPath = tempPath("VehB007");
    // Both FullPaths lie in an existing folder, so no dialog opens and the paths stay as they
    // were.
    EXPECT_TRUE(set->SaveCC2ShadowSprites());
    EXPECT_TRUE(ui->saveRequests.empty());
    // entryList sorts by name, hence VehB before VehS.
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), QStringList({"VehB007", "VehS007"}));
    EXPECT_TRUE(set->ShadowS->FullPath.endsWith("VehS007"));
}
