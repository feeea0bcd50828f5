/*
 * Tests loading a vehicle from single files through ReloadFromExternalFiles, whose argument picks
 * the game kind (2, 3, 4 or 5 in these tests). Each test primes the fixture's ui with the paths
 * the open dialogs return (openPaths) and the answers to the questions (answers); it then checks
 * what ui recorded (openRequests, questions, messages) and what the window holds. That covers the
 * paths, types and counts on the VehicleTeamClass, and the title, buttons, hotpoint lists and
 * Save-as text. Further groups cover loading over unsaved changes, the canvas after a partly
 * failed load, and the folders and filters the dialogs open with.
 */
#include "editor/files/GameFilesFixture.h"

#include "app/FileTypes.h"
#include "app/MenuBar1.h"
#include "cc2/installation/TeamClass.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/files/SingleFileLoad.h"
#include "support/PixelCells.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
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
    // The ZOOMED set's first hotpoint differs from the NORMAL one's, so each view was read from
    // its own file; in CC3ZoomedShadowPickedFirst the same two values follow the last argument
    // given to writeSprites.
    EXPECT_EQ(v.ShadowB->HotX[0], 4);
    EXPECT_EQ(v.SpriteType, 3);
    EXPECT_EQ(v.TextureType, 3);
    // -1: the vehicle came from files, not from a team slot.
    EXPECT_EQ(v.TeamIndex, -1);

    // The short name joins the shadow file, the hull texture and the turret texture with " / ", in
    // that order, and the window title repeats it.
    EXPECT_EQ(v.ShortName, "tank.NSD / tank.nnh / tank.nnt");
    EXPECT_EQ(w.windowTitle(), "Editing Vehicle Shadow: tank.NSD / tank.nnh / tank.nnt");
    EXPECT_TRUE(w.wLoadedSingleFile);
    EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC3)...");
    EXPECT_TRUE(w.BevelButtonRotate[0]->isEnabled());
    EXPECT_TRUE(w.BevelButtonRoll[1]->isEnabled());  // 17 frames
    EXPECT_TRUE(w.RadioButtonBigOrSmall[1]->isEnabled());
    // The frame labels count from #0: 17 texture frames and 32 shadow directions.
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "#0 of 17");
    EXPECT_EQ(w.StaticTextActualDegree->text(), "#0 of 32");
    // The shadow hotpoint list has one row per direction (32), the texture list one per frame
    // (17); only the texture list gets a horizontal scroll bar that is always on, unlike the CC2
    // load below.
    EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 32);
    EXPECT_EQ(w.ListBoxHotAll[0]->item(0, 1)->text(), "2");
    EXPECT_EQ(w.ListBoxHotList[1]->rowCount(), 17);
    EXPECT_EQ(w.ListBoxHotList[1]->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(w.ListBoxHotList[0]->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(SingleFileLoadTest, CC3MissingNormalTurretAsksAndIgnoresTheZoomedOne)
{
    // A ZOOMED turret with no NORMAL turret beside it: the turret question comes, is answered No,
    // and the ZNT is not taken up on its own.
    writeTexture("jeep.NNH", "NNH", 0x0100);
    writeTexture("jeep.ZNT", "ZNT", 0x0400);
    writeSprites("jeep.NSD", "CC3NSD", 8, 2);
    ui->openPaths = {tempPath("jeep.NNH"), tempPath("jeep.NSD")};
    ui->answers = {0};
    window->ReloadFromExternalFiles(3);

    ASSERT_EQ(ui->questions, QStringList{"Do you want to load a turret CC3-texture, too?"});
    // The turret question is asked without a Cancel choice.
    EXPECT_FALSE(ui->questionsOfferedCancel[0]);
    const VehicleTeamClass& v = *window->wVehicle;
    EXPECT_EQ(v.GraphicTurretS->PicCount, 0);
    EXPECT_EQ(v.GraphicTurretB->PicCount, 0);
    // No ZSD beside the NSD: the dialog asks for it, named after the NSD.
    ASSERT_EQ(ui->openRequests.size(), 3u);
    EXPECT_TRUE(ui->openRequests[2].title.contains("jeep.ZSD"));
    // The turret part stays empty, so the short name ends in " / ".
    EXPECT_EQ(v.ShortName, "jeep.NSD / jeep.NNH / ");
}

TEST_F(SingleFileLoadTest, CC3ZoomedShadowPickedFirst)
{
    writeTexture("gun.nsh", "NSH", 0x0100);
    writeTexture("gun.NST", "NST", 0x0300);
    writeSprites("gun.NSD", "CC3NSD", 16, 2);
    writeSprites("gun.ZSD", "CC3ZSD", 16, 4);
    // The ZOOMED sprite file is the one picked; two open requests in all means the NSD and the
    // turret texture were both found beside the picks without a further dialog.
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
    // Only the hull is picked: both shadow dialogs return nothing, the sets keep their generic
    // names with no path, and the ZOOMED view cannot be chosen.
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
    // An SPRfile picked through the CC3 command keeps SpriteType 4: the file's own format decides,
    // not the command used.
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

    // With openPaths empty each kind's first dialog returns nothing, and the window must keep the
    // same vehicle object, title, zoom, enabled buttons, list sizes and Save-as text; answers is
    // set again each round because each save question uses one answer up.
    for (int kind : {2, 3, 4, 5}) {
        ui->openPaths.clear();
        ui->answers = {0};  // No to the save question: the load may replace the changes
        w.ReloadFromExternalFiles(kind);
        EXPECT_EQ(w.wVehicle, before) << kind;
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_EQ(w.wZoomed, 2);
        EXPECT_TRUE(w.BevelButtonRotate[0]->isEnabled());
        EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 32);
        EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC3)...");
    }
    // Three questions for four kinds: the changed shadows raise the save question for every kind
    // but one.
    EXPECT_EQ(ui->questions.size(), 3);  // no question for a kind that loads nothing
    EXPECT_TRUE(before->changedShadows);
}

TEST_F(SingleFileLoadTest, LoadReleasesTheTeamLinkAndShowsTheNormalView)
{
    // A team slot claims this window through AlreadyInWindow, and the ZOOMED view is on before the
    // load.
    auto team = std::make_shared<TeamClass>();
    app().gTeams[3] = team;
    app().gTeamsCount = 5;
    team->AlreadyInWindow = window.data();
    window->wVehicle->TeamIndex = 3;
    window->RadioButtonBigOrSmall[1]->setEnabled(true);
    window->RadioButtonBigOrSmall[1]->setChecked(true);
    ASSERT_EQ(window->wZoomed, 2);

    loadCC3Vehicle();
    // The load frees the team's claim on the window and goes back to the NORMAL view (wZoomed 1).
    EXPECT_EQ(team->AlreadyInWindow, nullptr);
    EXPECT_EQ(window->wZoomed, 1);
    EXPECT_TRUE(window->RadioButtonBigOrSmall[0]->isChecked());
    // The team globals are reset so that later tests do not find slot 3 filled.
    app().gTeams[3].reset();
    app().gTeamsCount = 0;
}

TEST_F(SingleFileLoadTest, CC2TexturesAndOneSpriteFile)
{
    // A 33 by 21 txtf: with no hotpoint correction set, the hotpoint lands at 16,10, the integer
    // halves of 33 and 21; the 1 by 1 turret gets 0.
    writeCC2Txtf("Txtr012", 33, 21, 0x1234);
    writeCC2Txtf("Txtr013", 1, 1, 0x0042);
    const QString vehs = writeSprites("VehS042", "VehS", 32, 3);
    ui->openPaths = {tempPath("Txtr012"), tempPath("Txtr013"), vehs};
    // Yes to the turret question loads the turret texture (PicCount 1), yet HasTurret stays false
    // for this sprite file.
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
    // CC2 has a single sprite file, so the ZOOMED shadow set stays empty.
    EXPECT_EQ(v.ShadowB->PicCount, 0);
    EXPECT_EQ(window->windowTitle(), "Editing Vehicle Shadow: VehS042 / Txtr012 / Txtr013");
    EXPECT_EQ(window->ListBoxHotList[1]->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(window->BevelButtonRoll[0]->isEnabled());
    EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC2)...");
}

TEST_F(SingleFileLoadTest, CC4TurretFoundByItsInfix)
{
    // The hull's infix is upper case and the turret's lower case; the turret file is still found
    // without a question.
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

// A file picked again for a second part of the vehicle (the NSD for the
// ZOOMED view, the hull texture as the turret) is not taken for it: a save
// would write the file twice, the later write undoing the edits of the first.
TEST_F(SingleFileLoadTest, AFilePickedForASecondPartIsNotTakenTwice)
{
    const QString message = " is loaded for another part of the vehicle already; it was not taken for a second one.";

    writeTexture("tank.nnh", "NNH", 0x0100);
    writeSprites("tank.NSD", "CC3NSD", 8, 2);
    // The third path answers the ZSD dialog with the NSD already taken for the NORMAL view.
    ui->openPaths = {tempPath("tank.nnh"), tempPath("tank.NSD"), tempPath("tank.NSD")};
    ui->answers = {0};
    window->ReloadFromExternalFiles(3);
    EXPECT_EQ(ui->messages, QStringList{"tank.NSD" + message});
    EXPECT_EQ(window->wVehicle->ShadowS->PicCount, 8);
    EXPECT_EQ(window->wVehicle->ShadowB->PicCount, 0);
    EXPECT_TRUE(window->wVehicle->ShadowB->FullPath.isEmpty());
    // The edit saved through the NSD is read back intact, so the file was not written a second
    // time from the rejected set.
    window->wVehicle->ShadowS->Pic[0]->set(0, 0, 0x1234);
    window->wVehicle->changedShadows = true;
    ASSERT_TRUE(window->Saving(false));
    VehicleTeamClass back;
    back.Init();
    back.ShadowS->FullPath = tempPath("tank.NSD");
    ASSERT_TRUE(back.LoadShadowSprites(false, false));
    EXPECT_EQ(back.ShadowS->Pic[0]->at(0, 0), 0x1234);

    ui->messages.clear();
    writeTexture("boat.tex", "TEX", 0x0100);
    const QString spr = writeSprites("boat.spr", "SPRfile", 16, 2);
    // Here the hull texture is picked again, after Yes to the turret question.
    ui->openPaths = {tempPath("boat.tex"), tempPath("boat.tex"), spr};
    ui->answers = {1};
    window->ReloadFromExternalFiles(4);
    EXPECT_EQ(ui->messages, QStringList{"boat.tex" + message});
    EXPECT_FALSE(window->wVehicle->GraphicTurretS->Pic[0]);
    window->wVehicle->GraphicHullS->Pic[0]->set(0, 0, 0x1234);
    window->wVehicle->changedGraphics = true;
    ASSERT_TRUE(window->Saving(false));
    VehicleTeamClass hull;
    hull.Init();
    hull.LoadCC4TEX(tempPath("boat.tex"), true);
    ASSERT_TRUE(hull.GraphicHullS->Pic[0]);
    EXPECT_EQ(hull.GraphicHullS->Pic[0]->at(0, 0), 0x1234);
}

TEST_F(SingleFileLoadTest, CC4WithoutTurretFileAsksAndCancelStopsBeforeTheTurret)
{
    // No turret file beside boat.tex: the turret question is answered No, and the sprite dialog
    // returns nothing, so the shadow set keeps its generic name.
    writeTexture("boat.tex", "TEX", 0x0100);
    ui->openPaths = {tempPath("boat.tex")};
    ui->answers = {0};
    window->ReloadFromExternalFiles(4);
    EXPECT_EQ(ui->questions, QStringList{"Do you want to load a turret CC4/5/M/6-texture, too?"});
    EXPECT_EQ(window->wVehicle->ShadowS->Name, "CC4/5/M *.SPR");
    EXPECT_EQ(window->wVehicle->ShortName, "CC4/5/M *.SP / boat.tex / ");

    ui->questions.clear();
    ui->openRequests.clear();
    // openPaths was used up by the load above, so this time the hull dialog itself returns
    // nothing.
    window->ReloadFromExternalFiles(4);  // hull dialog cancelled
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_EQ(ui->openRequests.size(), 1u);
}

// ---- loading over unsaved work

namespace {

// One row per answer to the save question that a load over changed shadows asks.
struct LoadOverChangesCase {
    const char* name;
    int answer;       // to the save question: 1 Yes, 0 No, -1 Cancel
    bool saveFails;   // the NSD's folder is gone and its save dialog is cancelled
    bool saved;       // the painted shadow is on disk afterwards
    bool loaded;      // the window holds the other vehicle afterwards
};

// GoogleTest prints a parameter through PrintTo, so failures name the case instead of dumping its
// bytes.
void PrintTo(const LoadOverChangesCase& c, std::ostream* os) { *os << c.name; }

class LoadOverChanges : public GameFilesTest, public ::testing::WithParamInterface<LoadOverChangesCase> {};

} // namespace

TEST_P(LoadOverChanges, AsksTheWindowsSaveQuestionFirst)
{
    const LoadOverChangesCase& c = GetParam();
    loadCC3Vehicle();
    const QByteArray nsdBefore = bytesOf(tempPath("tank.NSD"));
    VehicleTeamPtr painted = window->wVehicle;
    painted->ShadowS->Pic[0]->set(0, 0, Shadow);
    painted->changedShadows = true;
    // The missing folder makes the writer open a save dialog, which the empty savePaths cancels,
    // so a Yes ends in a failed save.
    if (c.saveFails)
        painted->ShadowS->FullPath = tempPath("gone/tank.NSD");

    writeTexture("jeep.nnh", "NNH", 0x0500);
    writeSprites("jeep.NSD", "CC3NSD", 8, 1);
    writeSprites("jeep.ZSD", "CC3ZSD", 8, 1);
    ui->openRequests.clear();
    // The first answer goes to the save question; 0 answers the turret question of a load that
    // goes ahead.
    ui->answers = {c.answer, 0};  // then No to the turret question
    ui->openPaths = {tempPath("jeep.nnh"), tempPath("jeep.NSD")};
    window->ReloadFromExternalFiles(3);

    ASSERT_FALSE(ui->questions.isEmpty());
    EXPECT_EQ(ui->questions[0], "Unsaved shadow graphics present. Do you want to save your changes?");
    EXPECT_TRUE(ui->questionsOfferedCancel[0]);
    // The NSD bytes on disk differ from before exactly when the painted shadow was saved.
    EXPECT_EQ(bytesOf(tempPath("tank.NSD")) != nsdBefore, c.saved);
    if (c.loaded) {
        EXPECT_NE(window->wVehicle, painted);
        EXPECT_EQ(window->wVehicle->ShadowS->FullPath, tempPath("jeep.NSD"));
    } else {
        // Not a dialog of the load was shown, and the work is still there.
        EXPECT_EQ(window->wVehicle, painted);
        EXPECT_TRUE(painted->changedShadows);
        // openRequests was cleared before the load, so it being empty shows the load opened no
        // dialog after the save question.
        EXPECT_TRUE(ui->openRequests.empty());
    }
}

// The generator makes each case's name part of the test name; GoogleTest accepts only letters,
// digits and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoadOverChanges,
    ::testing::Values(LoadOverChangesCase{"YesSavesThenLoads", 1, false, true, true},
                      LoadOverChangesCase{"YesWithAFailedSaveLoadsNothing", 1, true, false, false},
                      LoadOverChangesCase{"NoDropsTheChangesAndLoads", 0, false, false, true},
                      LoadOverChangesCase{"CancelLoadsNothing", -1, false, false, false}),
    [](const ::testing::TestParamInfo<LoadOverChangesCase>& info) { return std::string(info.param.name); });

TEST_F(SingleFileLoadTest, NoQuestionWithoutChanges)
{
    loadCC3Vehicle();
    ui->openRequests.clear();
    // With nothing changed the hull dialog is the first and only thing shown.
    window->ReloadFromExternalFiles(3);  // cancelled at once
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_EQ(ui->openRequests.size(), 1u);
}

// ---- the canvas after a load

TEST_F(SingleFileLoadTest, AHalfFailedLoadShowsWhatTheWindowNowHolds)
{
    loadCC3Vehicle();
    WindowEditing& w = *window;
    w.CheckBoxTurret->setChecked(true);
    w.Canvas1_Paint();
    const int width = w.Canvas1->width(), height = w.Canvas1->height();
    // True when cellsOf counts as many cells of the border colour as the surface has pixels, that
    // is when only background is drawn.
    const auto backgroundOnly = [&] {
        const Picture& s = w.Canvas1->surface();
        return PixelCells::cellsOf(s, w.wBorderColor).size() == size_t(s.width()) * size_t(s.height());
    };
    ASSERT_FALSE(backgroundOnly());  // the tank is on view

    // The hull reads, the shadow file is cut short after its header.
    writeTexture("jeep.nnh", "NNH", 0x0500);
    // A sprite file cut short after its header: the hull loads, the shadows give no pictures.
    ASSERT_TRUE(FileIO::writeFileAtomically(tempPath("jeep.NSD"), QByteArray("SPRI\0\0\0\1", 8)));
    ui->openPaths = {tempPath("jeep.nnh"), tempPath("jeep.NSD")};
    ui->answers = {0};
    w.ReloadFromExternalFiles(3);
    ASSERT_EQ(w.windowTitle(), "Editing Vehicle Shadow: jeep.NSD / jeep.nnh / ");
    ASSERT_EQ(w.wVehicle->ShadowS->PicCount, 0);

    // Nothing of the tank is left on the canvas, whatever the view shows.
    const auto onlyBackground = [&](const char* step) { EXPECT_TRUE(backgroundOnly()) << step; };
    onlyBackground("after the load");
    // The canvas keeps its size even though nothing of the new vehicle is drawn.
    EXPECT_EQ(w.Canvas1->width(), width);
    EXPECT_EQ(w.Canvas1->height(), height);
    w.CheckBoxTurret->setChecked(false);
    onlyBackground("turret off");
    w.CheckBoxHull->setChecked(false);
    w.CheckBoxTurret->setChecked(true);
    onlyBackground("turret only");
    w.BevelButtonScaleAction(WindowEditing::ZoomStepIn);
    onlyBackground("zoomed in");
}

// ---- where file dialogs open, and what they show first

TEST_F(SingleFileLoadTest, DialogsOpenWhereTheWorkIsAndShowTheAskedKindFirst)
{
    // Nothing chosen yet: the home folder, not the working directory.
    window->ReloadFromExternalFiles(3);
    ASSERT_EQ(ui->openRequests.size(), 1u);
    // With nothing loaded yet, the first dialog opens in the home folder and offers NNH files
    // first.
    EXPECT_EQ(ui->openRequests[0].initialFolder, QDir::homePath());
    EXPECT_EQ(ui->openRequests[0].filters.first(), FileTypes::dialogFilters("special/NNH").first());

    loadCC3Vehicle();  // from the test's folder
    const QString home = QFileInfo(tempPath("tank.nnh")).absolutePath();
    ASSERT_TRUE(QDir(tempDir.path()).mkpath("other"));
    const QString other = QFileInfo(tempPath("other")).absoluteFilePath();
    const QString otherHull = other + "/jeep.nnh";
    // A copy of the hull in another folder, so that the dialogs' folders can be told apart.
    ASSERT_TRUE(FileIO::writeFileAtomically(otherHull, bytesOf(tempPath("tank.nnh"))));

    // A dialog of another window picked a file elsewhere in the meantime.
    auto* second = new WindowEditing();  // closed and deleted with the others
    ui->openPaths = {other + "/nothing.tex"};
    second->ReloadFromExternalFiles(4);
    // The other window has no files of its own, so its dialog opens in the last folder used, the
    // test folder, not where its pick went.
    EXPECT_EQ(ui->openRequests.back().initialFolder, home);  // still the last folder used

    // This window's own load opens where its vehicle came from; the shadow
    // dialog then where the hull was picked, showing NSD files first.
    ui->openRequests.clear();
    ui->answers = {0};
    ui->openPaths = {otherHull};
    window->ReloadFromExternalFiles(3);
    ASSERT_GE(ui->openRequests.size(), 2u);
    // The hull dialog opens beside the current vehicle's files; the shadow dialog then opens where
    // the new hull was picked.
    EXPECT_EQ(ui->openRequests[0].initialFolder, home);
    EXPECT_EQ(ui->openRequests[1].initialFolder, other);
    EXPECT_EQ(ui->openRequests[1].filters.first(), FileTypes::dialogFilters("special/CC3sprites").first());

    // Saving starts in the folder of the window's files too, wherever the
    // last dialog was.
    ui->setDialogFolder(QDir::homePath());
    ui->saveRequests.clear();
    window->Saving(true);
    ASSERT_FALSE(ui->saveRequests.empty());
    // The folder of the jeep hull just loaded, not the home folder set above.
    EXPECT_EQ(ui->saveRequests[0].initialFolder, other);
}
