// The application-level menu commands: they work whatever window is in front.
#include "app/App.h"
#include "app/AppStartupUi.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/WindowVehicles.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "prefs/WindowPreferences.h"
#include "prefs/WindowPrefsClass.h"

// Binds each menu item name to a lambda that calls the matching App command, so the handler's
// result is the command's, which is false for every command shown here. Each lambda captures the
// raw App pointer, so the App must outlive the menu bar's handlers.
void _ApplicationAddMenuHandlers()
{
    MenuBar1& bar = MenuBar1::instance();
    App* app = &App::instance();
    bar.AddMenuHandler("MenuShowTools", [app] { return app->_MenuShowTools_Action(); });
    bar.AddMenuHandler("MenuShowVehicleTeamlist", [app] { return app->_MenuShowVehicleTeamlist_Action(); });
    bar.AddMenuHandler("MenuShowVehicleHotpointtable", [app] { return app->_MenuShowVehicleHotpointtable_Action(); });
    bar.AddMenuHandler("FileNew", [app] { return app->_FileNew_Action(); });
    bar.AddMenuHandler("FileLoadEntireCC2Files", [app] { return app->_FileLoadEntireCC2Files_Action(); });
    bar.AddMenuHandler("AppleAboutme", [app] { return app->_AppleAboutme_Action(); });
    bar.AddMenuHandler("FileSelectCC2Installation", [app] { return app->_FileSelectCC2Installation_Action(); });
    bar.AddMenuHandler("ArchivesExtractAZP", [app] { return app->_ArchivesExtractAZP_Action(); });
    bar.AddMenuHandler("ArchivesRepackAZP", [app] { return app->_ArchivesRepackAZP_Action(); });
    bar.AddMenuHandler("ArchivesExtractZFX", [app] { return app->_ArchivesExtractZFX_Action(); });
    bar.AddMenuHandler("ArchivesRepackZFX", [app] { return app->_ArchivesRepackZFX_Action(); });
    bar.AddMenuHandler("FilePreferences", [app] { return app->_FilePreferences_Action(); });
    bar.AddMenuHandler("ConvertCC3toCC4", [app] { return app->_ConvertCC3toCC4_Action(); });
    bar.AddMenuHandler("ConvertCC4toCC3", [app] { return app->_ConvertCC4toCC3_Action(); });
}

// The three Windows items place their window at its remembered place before
// they show it, so that the window system maps it there.

bool App::_MenuShowTools_Action()
{
    WindowTools* tools = WindowTools::instance(NewWindow::Hidden);
    // The tools palette gets only a remembered position, while the team list and the hotpoint
    // table get remembered bounds and a list text size.
    applyRememberedPosition(tools, gStoreCoordsTools.get());
    showRestored(tools);
    return false;
}

bool App::_MenuShowVehicleTeamlist_Action()
{
    WindowVehicles* teams = WindowVehicles::instance(NewWindow::Hidden);
    // The lambda lets applyRememberedBounds pass the stored list text size on to this window.
    applyRememberedBounds(teams, gStoreCoordsVehicles.get(), [teams](int size) { teams->setListTextSize(size); });
    showRestored(teams);
    return false;
}

bool App::_MenuShowVehicleHotpointtable_Action()
{
    WindowHotTable* table = WindowHotTable::instance(NewWindow::Hidden);
    applyRememberedBounds(table, gStoreCoordsHotTable.get(), [table](int size) { table->setListTextSize(size); });
    // Unlike the other two Windows items, the table is brought up with showInFront rather than
    // showRestored.
    table->showInFront();
    return false;
}

bool App::_FileNew_Action()
{
    // Placed before it is shown, so that the window system maps it there.
    auto* window = new WindowEditing(NewWindow::Hidden);
    // Counts the new window and gives the first counted one the stored default bounds. Every File
    // New passes through here, so the count grows with each editor window opened this way.
    CheckForEditingWindowPosition(window);
    showRestored(window);
    // Runs after showRestored, so it acts on the bounds the window has once it is shown.
    keepOnScreen(window);
    return false;
}

bool App::_FileLoadEntireCC2Files_Action()
{
    // Everything about the load, including the loading window and the rebuilt team list, happens
    // inside this call; the handler adds nothing.
    LoadCC2EntirePackage();
    return false;
}

bool App::_AppleAboutme_Action()
{
    // The About and Preferences items open the same preferences window and differ only in the tab
    // chosen after it is shown.
    WindowPreferences::instance()->showInFront();
    WindowPreferences::instance()->setTabValue(WindowPreferences::PrefsTabAbout);
    return false;
}

bool App::_FileSelectCC2Installation_Action()
{
    // The result, true only when a folder with a DATA folder was chosen, is dropped; the handler
    // returns false either way.
    SelectCC2Installation();
    return false;
}

bool App::_ArchivesExtractAZP_Action()
{
    ExtractAZPtoTEX();
    return false;
}

bool App::_ArchivesRepackAZP_Action()
{
    RebuildAZP(4, QStringLiteral("*.azp"), true);
    return false;
}

bool App::_ArchivesExtractZFX_Action()
{
    ExtractZFX();
    return false;
}

bool App::_ArchivesRepackZFX_Action()
{
    RebuildZFX();
    return false;
}

bool App::_FilePreferences_Action()
{
    WindowPreferences::instance()->showInFront();
    WindowPreferences::instance()->setTabValue(WindowPreferences::PrefsTabGeneral);
    return false;
}

bool App::_ConvertCC3toCC4_Action()
{
    // Whether a file was written is dropped here, as in the reverse conversion below, which swaps
    // the two game numbers.
    ConvertShadowFile(3, 4);
    return false;
}

bool App::_ConvertCC4toCC3_Action()
{
    ConvertShadowFile(4, 3);
    return false;
}
