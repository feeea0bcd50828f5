// Loading an editor window from single game files and saving its vehicle
// back: to those files, or into the CC2 team the window was opened on.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "cc2/installation/TeamClass.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/files/SingleFileLoad.h"
#include "editor/files/VehicleSave.h"
#include "editor/files/WindowInformation.h"
#include "platform/UiServices.h"

#include <QAction>
#include <QFileInfo>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

void WindowEditing::ReloadFromExternalFiles(int kind)
{
    if (kind != SingleFileLoad::CC2 && kind != SingleFileLoad::CC3 && kind != SingleFileLoad::CC4)
        return;
    // A gesture on the canvas does not go on into whatever the load brings.
    InactivateLineDrawingStartingPoint();
    // Unsaved work is not replaced without the window's save question.
    if (!settleUnsavedChanges())
        return;

    // The files are read into a set of their own: a cancelled or failed load
    // leaves the window and the set it shows as they were.
    pointFileDialogsAtVehicle();
    auto loaded = std::make_shared<VehicleTeamClass>();
    loaded->Init();
    if (!SingleFileLoad::load(*loaded, kind)) {
        // What the window holds is shown, whatever the dialogs covered.
        Canvas1_Paint();
        return;
    }

    // A floating cut-out goes back into its own frame before the set changes.
    PlaceCutoutBeforeViewChange();
    // The window now shows single files, no longer a CC2 team's vehicle.
    releaseTeamLink();
    wVehicle = loaded;
    wZoomed = VehicleGraphicClass::ScaleTypeNormal;
    wNeigung = 0;
    // Steps taken on the old set cannot be taken back into the new one.
    InitUndoCircle();

    for (QToolButton* b : BevelButtonRotate)
        b->setEnabled(true);
    for (QToolButton* b : BevelButtonRoll)
        b->setEnabled(loaded->RollingCycles > 1);
    UpdateStaticTexts(StaticTextsAll);
    updateZoomedViewButton();
    // The view buttons follow the NORMAL view the new set is shown in.
    RadioButtonBigOrSmall[0]->setChecked(true);

    // CC3 and CC4/CC5 textures carry the second anchor (Hot-A, Hot-B),
    // reached by scrolling sideways.
    const Qt::ScrollBarPolicy sideways = kind == SingleFileLoad::CC2 ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn;
    for (int g : {HotGroupHull, HotGroupTurret}) {
        ListBoxHotAll[size_t(g)]->setHorizontalScrollBarPolicy(sideways);
        ListBoxHotList[size_t(g)]->setHorizontalScrollBarPolicy(sideways);
    }
    AdjustHotpointTables();

    loaded->ShortName = SingleFileLoad::shortName(*loaded);
    setWindowTitle(QStringLiteral("Editing Vehicle Shadow: ") + loaded->ShortName);
    wLoadedSingleFile = true;
    if (QAction* saveAs = MenuBar1::instance().item(QStringLiteral("FileSaveAs")))
        saveAs->setText(QStringLiteral("Save as (CC") + QString::number(kind) + QStringLiteral(")..."));

    Canvas1_Paint();
    MenuBar1::instance().EnableMenuItems();
}

void WindowEditing::pointFileDialogsAtVehicle()
{
    if (!wVehicle)
        return;
    for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers()) {
        const VehicleGraphicPtr& g = (*wVehicle).*member;
        if (!g || g->FullPath.isEmpty())
            continue;
        const QString folder = QFileInfo(g->FullPath).absolutePath();
        if (QFileInfo(folder).isDir()) {
            App::instance().ui().setDialogFolder(folder);
            return;
        }
    }
}

bool WindowEditing::Saving(bool saveAs)
{
    App& app = App::instance();
    // A floating cut-out is part of the picture the user sees: it goes into
    // its frame before anything is written.
    PlaceCutoutBeforeViewChange();
    pointFileDialogsAtVehicle();
    if (!wLoadedSingleFile && !saveAs) {
        const bool handedBack = SaveBackToRAM();
        if (!handedBack)
            app.ui().showMessage(QStringLiteral("Saving failed."));
        // "Save" follows what is left to save, so its shortcut does not
        // hand the set back again.
        MenuBar1::instance().EnableMenuItems();
        return handedBack && !wVehicle->changedShadows && !wVehicle->changedGraphics;
    }
    if (!wVehicle) {
        app.ui().showMessage(QStringLiteral("Saving back to original file failed."));
        return false;
    }
    VehicleTeamClass& v = *wVehicle;
    if (!saveAs) {
        SaveToDisk();
    } else {
        // Every file is written anew, each where the user says. Afterwards
        // no picture set names a file: the files written are the user's
        // copies, and the files the set came from are what the user saved
        // away from, so every later save asks again, also for a set whose
        // file was not written (cancelled, or not one of its game's files).
        // A changed flag whose files were not all written stays as it was.
        const bool shadowsWere = v.changedShadows;
        const bool graphicsWere = v.changedGraphics;
        for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers())
            if (const VehicleGraphicPtr& g = v.*member)
                g->FullPath.clear();
        v.changedShadows = true;
        v.changedGraphics = true;
        VehicleSave::SaveToDisk(v);
        if (v.changedShadows)
            v.changedShadows = shadowsWere;
        if (v.changedGraphics)
            v.changedGraphics = graphicsWere;
    }
    MenuBar1::instance().EnableMenuItems();
    return !v.changedShadows && !v.changedGraphics;
}

void WindowEditing::SaveToDisk()
{
    if (wVehicle)
        VehicleSave::SaveToDisk(*wVehicle);
}

bool WindowEditing::SaveBackToRAM()
{
    App& app = App::instance();
    if (!wVehicle)
        return false;
    const int t = wVehicle->TeamIndex;
    if (t < 0 || t >= app.gTeamsCount || t >= App::TeamSlots)
        return false;
    TeamClass* team = app.gTeams[size_t(t)].get();
    if (!team || !team->Vehicle || !team->Vehicle->GraphicHullS)
        return false;
    // After a reload of the installation the slot may hold another team, or
    // none: the vehicle goes back only into the team of its own vehicle type.
    if (!app.isValidCC2TeamSlot(t) || team->Vehicle->VehicleIndex != wVehicle->VehicleIndex)
        return false;
    // The team takes copies: what the window edits from now on reaches it only
    // by the next hand-back.
    team->Vehicle->TakeBackFrom(wVehicle);
    if ((wVehicle->changedShadows || wVehicle->changedGraphics) && app.gWriteChangesToDiscAtOnce)
        SaveToDisk();
    return true;
}

void WindowEditing::FillAndShowInfoWindow()
{
    WindowInformation::instance()->showEntriesFor(wVehicle.get());
}
