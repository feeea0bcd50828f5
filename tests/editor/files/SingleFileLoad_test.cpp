#include "editor/files/GameFilesFixture.h"

#include "app/MenuBar1.h"
#include "cc2/installation/TeamClass.h"
#include "editor/files/SingleFileLoad.h"

#include <QAction>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

using SingleFileLoadTest = GameFilesTest;

TEST_F(SingleFileLoadTest, CC3VehicleFromOneTextureAndOneShadowPick)
{
    loadCC3Vehicle();
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;

    // Siblings found without a question, lower-case extensions included.
    EXPECT_EQ(ui->openRequests.size(), 2u);
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    EXPECT_EQ(v.GraphicHullB->FullPath, tempPath("tank.znh"));
    EXPECT_EQ(v.GraphicTurretS->FullPath, tempPath("tank.nnt"));
    EXPECT_EQ(v.GraphicTurretB->FullPath, tempPath("tank.znt"));
    EXPECT_EQ(v.ShadowS->FullPath, tempPath("tank.NSD"));
    EXPECT_EQ(v.ShadowB->FullPath, tempPath("tank.ZSD"));
    EXPECT_EQ(v.ShadowB->HotX[0], 4);
    EXPECT_EQ(v.SpriteType, 3);
    EXPECT_EQ(v.TextureType, 3);
    EXPECT_EQ(v.TeamIndex, -1);

    EXPECT_EQ(v.ShortName, "tank.NSD / tank.nnh / tank.nnt");
    EXPECT_EQ(w.windowTitle(), "Editing Vehicle Shadow: tank.NSD / tank.nnh / tank.nnt");
    EXPECT_TRUE(w.wLoadedSingleFile);
    EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC3)...");
    EXPECT_TRUE(w.BevelButtonRotate[0]->isEnabled());
    EXPECT_TRUE(w.BevelButtonRoll[1]->isEnabled());  // 17 frames
    EXPECT_TRUE(w.RadioButtonBigOrSmall[1]->isEnabled());
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "#0 of 17");
    EXPECT_EQ(w.StaticTextActualDegree->text(), "#0 of 32");
    EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 32);
    EXPECT_EQ(w.ListBoxHotAll[0]->item(0, 1)->text(), "2");
    EXPECT_EQ(w.ListBoxHotList[1]->rowCount(), 17);
    EXPECT_EQ(w.ListBoxHotList[1]->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.ListBoxHotList[0]->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(SingleFileLoadTest, CC3MissingNormalTurretAsksAndIgnoresTheZoomedOne)
{
    writeTexture("jeep.NNH", "NNH", 0x0100);
    writeTexture("jeep.ZNT", "ZNT", 0x0400);
    writeSprites("jeep.NSD", "CC3NSD", 8, 2);
    ui->openPaths = {tempPath("jeep.NNH"), tempPath("jeep.NSD")};
    ui->answers = {0};
    window->ReloadFromExternalFiles(3);

    ASSERT_EQ(ui->questions, QStringList{"Do you want to load a turret CC3-texture, too?"});
    EXPECT_FALSE(ui->questionsOfferedCancel[0]);
    const VehicleTeamClass& v = *window->wVehicle;
    EXPECT_EQ(v.GraphicTurretS->PicCount, 0);
    EXPECT_EQ(v.GraphicTurretB->PicCount, 0);
    // No ZSD beside the NSD: the dialog asks for it, named after the NSD.
    ASSERT_EQ(ui->openRequests.size(), 3u);
    EXPECT_TRUE(ui->openRequests[2].title.contains("jeep.ZSD"));
    EXPECT_EQ(v.ShortName, "jeep.NSD / jeep.NNH / ");
}

TEST_F(SingleFileLoadTest, CC3ZoomedShadowPickedFirst)
{
    writeTexture("gun.nsh", "NSH", 0x0100);
    writeTexture("gun.NST", "NST", 0x0300);
    writeSprites("gun.NSD", "CC3NSD", 16, 2);
    writeSprites("gun.ZSD", "CC3ZSD", 16, 4);
    ui->openPaths = {tempPath("gun.nsh"), tempPath("gun.ZSD")};
    window->ReloadFromExternalFiles(3);

    const VehicleTeamClass& v = *window->wVehicle;
    EXPECT_EQ(ui->openRequests.size(), 2u);
    EXPECT_EQ(v.GraphicTurretS->FullPath, tempPath("gun.NST"));
    EXPECT_EQ(v.ShadowB->FullPath, tempPath("gun.ZSD"));
    EXPECT_EQ(v.ShadowB->HotX[0], 4);
    EXPECT_EQ(v.ShadowS->FullPath, tempPath("gun.NSD"));
    EXPECT_EQ(v.ShadowS->HotX[0], 2);
}

TEST_F(SingleFileLoadTest, CancelledShadowDialogsFormNoPathFromNothing)
{
    writeTexture("car.NNH", "NNH", 0x0100);
    ui->openPaths = {tempPath("car.NNH")};
    ui->answers = {0};
    window->ReloadFromExternalFiles(3);

    const VehicleTeamClass& v = *window->wVehicle;
    EXPECT_EQ(ui->openRequests.size(), 3u);  // hull, NSD, ZSD
    EXPECT_EQ(v.ShadowS->Name, "CC3 *.NSD");
    EXPECT_EQ(v.ShadowB->Name, "CC3 *.ZSD");
    EXPECT_TRUE(v.ShadowB->FullPath.isEmpty());
    EXPECT_EQ(v.SpriteType, 3);
    EXPECT_FALSE(window->RadioButtonBigOrSmall[1]->isEnabled());
}

TEST_F(SingleFileLoadTest, LittleEndianSpritesReadThroughTheCC3CommandStayCC4)
{
    writeTexture("t.NNH", "NNH", 0x0100);
    const QString spr = writeSprites("t.spr", "SPRfile", 8, 2);
    ui->openPaths = {tempPath("t.NNH"), spr};
    ui->answers = {0};
    window->ReloadFromExternalFiles(3);
    EXPECT_EQ(window->wVehicle->SpriteType, 4);
}

TEST_F(SingleFileLoadTest, CancelledOrFailedLoadLeavesTheWindowAsItWas)
{
    loadCC3Vehicle();
    WindowEditing& w = *window;
    const VehicleTeamPtr before = w.wVehicle;
    before->changedShadows = true;
    const QString title = w.windowTitle();
    w.wZoomed = 2;

    for (int kind : {2, 3, 4, 5}) {
        ui->openPaths.clear();
        w.ReloadFromExternalFiles(kind);
        EXPECT_EQ(w.wVehicle, before) << kind;
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_EQ(w.wZoomed, 2);
        EXPECT_TRUE(w.BevelButtonRotate[0]->isEnabled());
        EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 32);
        EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC3)...");
    }
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_TRUE(before->changedShadows);
}

TEST_F(SingleFileLoadTest, LoadReleasesTheTeamLinkAndShowsTheNormalView)
{
    auto team = std::make_shared<TeamClass>();
    app().gTeams[3] = team;
    app().gTeamsCount = 5;
    team->AlreadyInWindow = window.data();
    window->wVehicle->TeamIndex = 3;
    window->RadioButtonBigOrSmall[1]->setEnabled(true);
    window->RadioButtonBigOrSmall[1]->setChecked(true);
    ASSERT_EQ(window->wZoomed, 2);

    loadCC3Vehicle();
    EXPECT_EQ(team->AlreadyInWindow, nullptr);
    EXPECT_EQ(window->wZoomed, 1);
    EXPECT_TRUE(window->RadioButtonBigOrSmall[0]->isChecked());
    app().gTeams[3].reset();
    app().gTeamsCount = 0;
}

TEST_F(SingleFileLoadTest, CC2TexturesAndOneSpriteFile)
{
    writeCC2Txtf("Txtr012", 33, 21, 0x1234);
    writeCC2Txtf("Txtr013", 1, 1, 0x0042);
    const QString vehs = writeSprites("VehS042", "VehS", 32, 3);
    ui->openPaths = {tempPath("Txtr012"), tempPath("Txtr013"), vehs};
    ui->answers = {1};
    window->ReloadFromExternalFiles(2);

    const VehicleTeamClass& v = *window->wVehicle;
    EXPECT_EQ(ui->questions, QStringList{"Do you want to load a turret CC2-texture, too?"});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("No Txtf-hotpoint correction set."));
    EXPECT_EQ(v.GraphicHullS->HotX[0], 16);
    EXPECT_EQ(v.GraphicHullS->HotY[0], 10);
    EXPECT_EQ(v.GraphicHullS->Name, "Txtr012");
    EXPECT_EQ(v.GraphicTurretS->HotX[0], 0);
    EXPECT_EQ(v.GraphicTurretS->PicCount, 1);
    EXPECT_FALSE(v.HasTurret);
    EXPECT_EQ(v.TextureType, 2);
    EXPECT_EQ(v.SpriteType, 2);
    EXPECT_EQ(v.ShadowS->FullPath, vehs);
    EXPECT_EQ(v.ShadowB->PicCount, 0);
    EXPECT_EQ(window->windowTitle(), "Editing Vehicle Shadow: VehS042 / Txtr012 / Txtr013");
    EXPECT_EQ(window->ListBoxHotList[1]->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(window->BevelButtonRoll[0]->isEnabled());
    EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC2)...");
}

TEST_F(SingleFileLoadTest, CC4TurretFoundByItsInfix)
{
    writeTexture("Panzer_HULL.tex", "TEX", 0x0100);
    writeTexture("Panzer_turr.tex", "TEX", 0x0300);
    const QString spr = writeSprites("panzer.spr", "SPRfile", 16, 2);
    ui->openPaths = {tempPath("Panzer_HULL.tex"), spr};
    window->ReloadFromExternalFiles(4);

    const VehicleTeamClass& v = *window->wVehicle;
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_EQ(v.GraphicTurretS->FullPath, tempPath("Panzer_turr.tex"));
    EXPECT_EQ(v.TextureType, 4);
    EXPECT_EQ(v.SpriteType, 4);
    EXPECT_EQ(v.ShadowB->PicCount, 0);
    EXPECT_FALSE(window->RadioButtonBigOrSmall[1]->isEnabled());
    EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC4)...");
}

TEST_F(SingleFileLoadTest, CC4WithoutTurretFileAsksAndCancelStopsBeforeTheTurret)
{
    writeTexture("boat.tex", "TEX", 0x0100);
    ui->openPaths = {tempPath("boat.tex")};
    ui->answers = {0};
    window->ReloadFromExternalFiles(4);
    EXPECT_EQ(ui->questions, QStringList{"Do you want to load a turret CC4/5/M/6-texture, too?"});
    EXPECT_EQ(window->wVehicle->ShadowS->Name, "CC4/5/M *.SPR");
    EXPECT_EQ(window->wVehicle->ShortName, "CC4/5/M *.SP / boat.tex / ");

    ui->questions.clear();
    ui->openRequests.clear();
    window->ReloadFromExternalFiles(4);  // hull dialog cancelled
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_EQ(ui->openRequests.size(), 1u);
}
