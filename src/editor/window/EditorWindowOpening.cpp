// Opening editor windows: for a CC2 team slot, and the placement and count
// of every new editor window.

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "cc2/installation/TeamClass.h"
#include "editor/window/WindowEditing.h"
#include "prefs/WindowPrefsClass.h"

#include <QAction>
#include <QRadioButton>
#include <QToolButton>

void App::CheckForEditingWindowPosition(WindowEditing* window)
{
    if (!window)
        return;
    if (gEditWindowCount == 0 && gStoreCoordsEditing && gStoreCoordsEditing->Top > 0) {
        const WindowPrefsClass& r = *gStoreCoordsEditing;
        window->setPlacement(r.Top, r.Left, r.Width, r.Height);
    }
    gEditWindowCount += 1;
    window->countedInEditWindowCount = true;
}

void App::OpenWindowEditing(int teamSlot)
{
    if (teamSlot < 0 || teamSlot >= gTeamsCount || teamSlot >= TeamSlots)
        return;
    TeamClass* team = gTeams[size_t(teamSlot)].get();
    if (!team || !team->Vehicle || !team->Vehicle->GraphicHullS)
        return;

    // A link to a window that has closed counts as no window.
    if (auto* open = qobject_cast<WindowEditing*>(team->AlreadyInWindow.data()); open && !open->isClosed()) {
        showRestored(open);
        return;
    }

    // Shown once it is placed and filled, so that the window system maps it
    // where it was placed.
    auto* window = new WindowEditing(NewWindow::Hidden);
    team->AlreadyInWindow = window;
    CheckForEditingWindowPosition(window);
    if (!window->wVehicle)
        return;
    const VehicleTeamClass& source = *team->Vehicle;
    window->wVehicle->Init();
    window->wVehicle->CopyAllDataFrom(team->Vehicle);
    window->setWindowTitle(window->windowTitle() + QStringLiteral(":  ") + team->ShortName);
    for (QToolButton* b : window->BevelButtonRotate)
        b->setEnabled(true);
    for (QToolButton* b : window->BevelButtonRoll)
        b->setEnabled(source.RollingCycles > 1);
    window->UpdateStaticTexts(WindowEditing::StaticTextsAll);
    window->RadioButtonBigOrSmall[1]->setEnabled(source.SpriteType < VehicleTeamClass::SpriteTypeCC4);
    if (QAction* saveAs = MenuBar1::instance().item(QStringLiteral("FileSaveAs")))
        saveAs->setText(QStringLiteral("Save as (CC") + QString::number(source.SpriteType) + QStringLiteral(")..."));
    window->AdjustHotpointTables();
    window->Canvas1_Paint();
    window->wLoadedSingleFile = false;
    // The new window is the front one: its menu items are enabled for it.
    showRestored(window);
    keepOnScreen(window);
}

void WindowEditing::releaseTeamLink()
{
    App& app = App::instance();
    if (wVehicle && wVehicle->TeamIndex >= 0 && wVehicle->TeamIndex < app.gTeamsCount &&
        wVehicle->TeamIndex < App::TeamSlots) {
        // Another window's link to the slot is left alone.
        TeamClass* team = app.gTeams[size_t(wVehicle->TeamIndex)].get();
        if (team && team->AlreadyInWindow == this)
            team->AlreadyInWindow = nullptr;
    }
}
