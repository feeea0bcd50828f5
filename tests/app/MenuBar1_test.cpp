/*
 * Tests the one shared menu bar, MenuBar1::instance(). It checks the six menus row by row against
 * expectedMenus and checks lookup by object name. It also checks that every window the bar is
 * installed on shows the same QAction objects. A command goes to the handler of the front window
 * when that window binds it, and otherwise to the application-level handler. A window's enabling
 * rule runs when the window comes to the front, before a menu opens, before dispatch and when a
 * matching shortcut key is pressed. The fixture puts back the application-level bindings after
 * each test, because every test works on the same bar.
 */
#include "app/MenuBar1.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Kind = MenuBar1::ItemKind;

// One expected menu entry. The rows are compared in the order walkMenu produces, so the position
// of a row in its vector matters as much as its fields.
struct Row {
    const char* name;
    const char* caption;
    // An item without a shortcut has an empty key sequence, whose portable text is the empty
    // string. That is why "" stands for none here.
    const char* shortcut; // portable text, "" for none
    Kind kind;
    // This must match the depth that walk assigns: the title gets 0, its items get 1, and each
    // submenu adds 1.
    int depth;            // 0 = menu title, 1 = in the menu, 2 = in a submenu
};

// The whole bar, as the user sees it, in order.
const std::vector<std::vector<Row>> expectedMenus = {
    {
        {"FileMenu", "&File", "", Kind::MenuTitle, 0},
        {"FileSelectCC2Installation", "Select the CC2 installation...", "", Kind::Command, 1},
        {"FileLoadEntireCC2Files", "Load all CC2 vehicle related files...", "", Kind::Command, 1},
        {"UntitledMenu10", "-", "", Kind::Separator, 1},
        {"FileNew", "New editing window...", "Ctrl+N", Kind::Command, 1},
        {"FileLoadSingleCC2File", "Load single CC2 Txtr/Shadow combination...", "", Kind::Command, 1},
        {"FileLoadSingleCC3File", "Load single CC3 NNH/NSD/ZSD combination...", "", Kind::Command, 1},
        {"FileLoadSingleCC4File", "Load single CC4/5/M/6 TEX/SPR combination...", "", Kind::Command, 1},
        {"FileSave", "Save", "Ctrl+S", Kind::Command, 1},
        {"FileSaveAs", "Save as...", "", Kind::Command, 1},
        {"FileExport", "Export", "", Kind::SubmenuTitle, 1},
        {"ExportShadowTARGA", "Export shadow as 16-bit TARGA...", "", Kind::Command, 2},
        {"ExportHullTARGA", "Export hull as 16-bit TARGA...", "", Kind::Command, 2},
        {"ExportTurretTARGA", "Export turret as 16-bit TARGA...", "", Kind::Command, 2},
        {"ExportScreenshotTARGA", "Export screenshot as 16-bit TARGA...", "", Kind::Command, 2},
        {"FileClose", "Close", "Ctrl+W", Kind::Command, 1},
        {"UntitledMenu9", "-", "", Kind::Separator, 1},
        {"FileLoadCC2hotpoints", "Load CC2 hotpoint table from EXE/appl...", "", Kind::Command, 1},
        {"FileSaveCC2hotpoints", "Save CC2 hotpoint table to EXE/appl", "", Kind::Command, 1},
        {"FileSaveCC2hotpointsAs", "Save CC2 hotpoint table as...", "", Kind::Command, 1},
        {"UntitledMenu1", "-", "", Kind::Separator, 1},
        {"FilePreferences", "Preferences", "", Kind::Preferences, 1},
        {"FileQuit", "Quit", "Ctrl+Q", Kind::Quit, 1},
    },
    {
        {"EditMenu", "&Edit", "", Kind::MenuTitle, 0},
        {"EditUndo", "&Undo", "Ctrl+Z", Kind::Command, 1},
        {"UntitledMenu0", "-", "", Kind::Separator, 1},
        {"EditCut", "Cu&t", "Ctrl+X", Kind::Command, 1},
        {"EditCopy", "&Copy", "Ctrl+C", Kind::Command, 1},
        {"EditPaste", "&Paste", "Ctrl+V", Kind::Command, 1},
        {"EditFreistellen", "Trim", "Ctrl+Y", Kind::Command, 1},
        {"EditClear", "Clear", "", Kind::Command, 1},
        {"UntitledMenu0", "-", "", Kind::Separator, 1},
        {"EditSelectAll", "Select &all", "Ctrl+A", Kind::Command, 1},
        {"EditUnselect", "Unselect", "", Kind::Command, 1},
        {"UntitledMenu8", "-", "", Kind::Separator, 1},
        {"EditHullTexture", "Edit hull texture", "", Kind::SubmenuTitle, 1},
        {"EditCopyHull", "Copy hull", "", Kind::Command, 2},
        {"EditPasteHull", "Paste hull", "", Kind::Command, 2},
        {"EditPasteAllHull", "Paste to all hull textures", "", Kind::Command, 2},
        {"EditTurretTexture", "Edit turret texture", "", Kind::SubmenuTitle, 1},
        {"EditCopyTurret", "Copy turret", "", Kind::Command, 2},
        {"EditPasteTurret", "Paste turret", "", Kind::Command, 2},
        {"EditPasteAllTurret", "Paste to all turret textures", "", Kind::Command, 2},
        {"EditCopyScreenshot", "Copy screenshot", "", Kind::Command, 1},
    },
    {
        {"ViewMenu", "View", "", Kind::MenuTitle, 0},
        {"ViewInformation", "Information", "Ctrl+I", Kind::Command, 1},
        {"ViewAtHundredPercentage", "View at 100%", "Ctrl+#", Kind::Command, 1},
        {"ViewZoomIn", "Zoom in", "Ctrl++", Kind::Command, 1},
        {"ViewZoomOut", "Zoom out", "Ctrl+-", Kind::Command, 1},
        {"UntitledMenu7", "-", "", Kind::Separator, 1},
        {"ViewSetrotationandrollingto0", "Set rotation and rolling to #0", "Ctrl+0", Kind::Command, 1},
        {"UntitledMenu6", "-", "", Kind::Separator, 1},
        {"ViewTakeAsDefault", "Take this window's position as default", "", Kind::Command, 1},
    },
    {
        {"ActionsMenu", "Actions", "", Kind::MenuTitle, 0},
        {"ActionsConvertCC2CC3", "Convert all NORMAL && ZOOMED shadows CC2 -> CC3", "", Kind::Command, 1},
        {"ActionsConvertCC2CC4", "Convert all NORMAL shadows CC2 -> CC4", "", Kind::Command, 1},
        {"ActionsConvertCC3CC2", "Convert all NORMAL && ZOOMED shadows CC3 -> CC2", "", Kind::Command, 1},
        {"ActionsConvertCC3CC4", "Convert all NORMAL shadows CC3 -> CC4", "", Kind::Command, 1},
        {"ActionsConvertCC4CC2", "Convert all NORMAL shadows CC4 -> CC2", "", Kind::Command, 1},
        {"ActionsConvertCC4CC3", "Convert all NORMAL shadows CC4 -> CC3", "", Kind::Command, 1},
        {"UntitledMenu5", "-", "", Kind::Separator, 1},
        {"ActionsSolidToShadow", "Set all solid colors to shadow (NORMAL)", "", Kind::Command, 1},
        {"ActionsClearShadows", "Clear all shadows (NORMAL)", "", Kind::Command, 1},
        {"ActionsCopyZoomedToNormal", "Copy all ZOOMED shadows to NORMAL shadows", "", Kind::Command, 1},
        {"ActionsCopyNormalToZoomed", "Copy all NORMAL shadows to ZOOMED shadows", "", Kind::Command, 1},
        {"UntitledMenu4", "-", "", Kind::Separator, 1},
        {"ActionsEqualizeShadows", "Enlarge all NORMAL shadows to same size", "", Kind::Command, 1},
        {"ActionsMinimizeShadows", "Minimize all NORMAL shadows", "", Kind::Command, 1},
        {"ActionsResizeShadow", "Resize shadow graphics...", "", Kind::Command, 1},
        {"ActionsShrinkShadow", "Shrink / blow-up shadow graphics...", "", Kind::Command, 1},
        {"ActionsRotateShadow", "Rotate / flip shadow graphics...", "", Kind::Command, 1},
    },
    {
        {"ArchivesMenu", "Archives", "", Kind::MenuTitle, 0},
        {"ArchivesExtractAZP", "Extract AZP archive...", "", Kind::Command, 1},
        {"ArchivesRepackAZP", "Repack AZP archive...", "", Kind::Command, 1},
        {"UntitledMenu3", "-", "", Kind::Separator, 1},
        {"ArchivesExtractZFX", "Extract ZFX archive...", "", Kind::Command, 1},
        {"ArchivesRepackZFX", "Repack ZFX archive...", "", Kind::Command, 1},
        {"UntitledMenu2", "-", "", Kind::Separator, 1},
        {"ConvertCC3toCC4", "Convert CC3 shadow NSD into CC4/5/M shadow SPR...", "", Kind::Command, 1},
        {"ConvertCC4toCC3", "Convert CC4/5/M shadow SPR into CC3 shadow NSD...", "", Kind::Command, 1},
    },
    {
        {"WindowsMenu", "Windows", "", Kind::MenuTitle, 0},
        {"MenuShowTools", "Show tools", "", Kind::Command, 1},
        {"MenuShowVehicleTeamlist", "Show CC2 vehicle team list", "", Kind::Command, 1},
        {"MenuShowVehicleHotpointtable", "Show CC2 vehicle hotpoint table", "", Kind::Command, 1},
        {"AppleAboutme", "About Umbrak...", "", Kind::About, 1},
    },
};

// Pairs each action with its nesting depth, so that one flat list can be checked against the rows
// of expectedMenus.
struct SeenItem {
    QAction* action;
    int depth;
};

// Walks a menu as it is shown: its title, then its items, submenus inline.
void walk(QMenu* menu, int depth, std::vector<SeenItem>& out)
{
    // actions() lists the entries in the order they are shown, separators included. This keeps the
    // indexes here in step with the table rows.
    for (QAction* a : menu->actions()) {
        out.push_back({a, depth});
        // The recursion runs right after the submenu title is pushed, so the submenu's items
        // follow their title directly. In the File menu, for example, FileExport is at index 10
        // and its four exports are at 11 to 14.
        if (a->menu())
            walk(a->menu(), depth + 1, out);
    }
}

// The menu's own menuAction stands for its title at depth 0. A walked File menu therefore counts
// 22 items plus the title, which gives 23.
std::vector<SeenItem> walkMenu(QMenu* menu)
{
    std::vector<SeenItem> out{{menu->menuAction(), 0}};
    walk(menu, 1, out);
    return out;
}

// Every window test takes its bindings away again with its windows.
class MenuBarTest : public ::testing::Test {
protected:
    // This is the process-wide instance. Every test changes the same object, which is why the
    // application bindings are saved and put back.
    MenuBar1& bar = MenuBar1::instance();
    // Each entry holds a name and the application handler it had before bindApp replaced it. That
    // handler may be empty.
    std::vector<std::pair<QString, MenuBar1::MenuHandler>> replaced;

    // Binds a test handler at application level; the binding it replaces
    // comes back afterwards.
    void bindApp(const QString& name, MenuBar1::MenuHandler h)
    {
        // The handler is saved before it is overwritten. If one name is bound twice in a test, the
        // second entry holds the first test handler, and the reverse walk in TearDown puts the
        // real one back last.
        replaced.emplace_back(name, bar.applicationHandler(name));
        bar.AddMenuHandler(name, std::move(h));
    }
    void TearDown() override
    {
        // Walking backwards applies the earliest saved handler last, so for each name the binding
        // from before the test wins.
        for (auto it = replaced.rbegin(); it != replaced.rend(); ++it) {
            // An empty saved handler means nothing was bound before the test. The name is then
            // removed rather than bound to an empty function.
            if (it->second)
                bar.AddMenuHandler(it->first, it->second);
            else
                bar.RemoveMenuHandler(it->first);
        }
    }
};

} // namespace

// Each row is checked on six points: object name, text, portable shortcut text, kind from kindOf,
// depth and isSeparator.
TEST_F(MenuBarTest, StructureNamesCaptionsShortcutsAndCounts)
{
    // If the bar has a different number of menus, this ASSERT stops the test before expectedMenus
    // is indexed past its end.
    ASSERT_EQ(bar.menus().size(), 6);
    int total = 0;
    for (int m = 0; m < 6; ++m) {
        const auto seen = walkMenu(bar.menus()[m]);
        const auto& expected = expectedMenus[size_t(m)];
        // Equal sizes are required before seen[i] is read in the loop below, so a short menu fails
        // here instead of reading out of range.
        ASSERT_EQ(seen.size(), expected.size()) << "menu " << m;
        total += int(seen.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            const Row& row = expected[i];
            SCOPED_TRACE(row.name);
            QAction* a = seen[i].action;
            EXPECT_EQ(a->objectName(), QString::fromLatin1(row.name));
            // A separator ("-") is a plain line: no text, which a menu would
            // draw as a section title.
            EXPECT_EQ(a->text(), row.kind == Kind::Separator ? QString() : QString::fromLatin1(row.caption));
            EXPECT_EQ(a->shortcut().toString(QKeySequence::PortableText), QString::fromLatin1(row.shortcut));
            // kindOf keeps Preferences, Quit and About apart from Command. FileQuit, for instance,
            // also carries QAction::QuitRole, as the next test checks.
            EXPECT_EQ(bar.kindOf(a), row.kind);
            EXPECT_EQ(seen[i].depth, row.depth);
            EXPECT_EQ(a->isSeparator(), row.kind == Kind::Separator);
        }
    }
    // 85 is the sum 23 + 21 + 9 + 18 + 9 + 5 of the six table vectors, titles included.
    EXPECT_EQ(total, 85);
    // A second, fresh walk through menus() pins the total of each menu on its own, so a failure
    // shows which menu changed.
    std::vector<int> counts;
    for (QMenu* m : bar.menus())
        counts.push_back(int(walkMenu(m).size()));
    EXPECT_EQ(counts, (std::vector<int>{23, 21, 9, 18, 9, 5}));
}

TEST_F(MenuBarTest, LookupByNameFindsItemsAtAnyDepthAndTheSameObjectEachTime)
{
    // instance() hands out the same object on every call.
    EXPECT_EQ(&MenuBar1::instance(), &bar);
    ASSERT_NE(bar.item("ExportTurretTARGA"), nullptr);
    EXPECT_EQ(bar.item("ExportTurretTARGA")->text(), QString("Export turret as 16-bit TARGA..."));
    // For a submenu title, item and menu lead to the same QAction, namely the submenu's
    // menuAction.
    EXPECT_EQ(bar.item("EditHullTexture"), bar.menu("EditHullTexture")->menuAction());
    EXPECT_EQ(bar.kindOf(bar.item("FileQuit")), Kind::Quit);
    EXPECT_EQ(bar.item("FileQuit")->menuRole(), QAction::QuitRole);
    // An unknown name gives nullptr.
    EXPECT_EQ(bar.item("NoSuchItem"), nullptr);
    // Both separators named UntitledMenu0 exist; lookup gives the first.
    const auto edit = walkMenu(bar.menu("EditMenu"));
    // In the walked Edit menu, index 0 is the title, 1 is EditUndo and 2 is the first
    // UntitledMenu0. The second one is at index 8.
    EXPECT_EQ(bar.item("UntitledMenu0"), edit[2].action);
    EXPECT_NE(edit[8].action, edit[2].action);
}

TEST_F(MenuBarTest, EveryWindowShowsTheSameItemsSoACaptionSetOnceIsSeenEverywhere)
{
    QMainWindow main;
    QWidget plain;
    // The plain widget gets a layout first. On such a widget, installOn puts the bar into the
    // layout's menu-bar slot, as checked below.
    auto* layout = new QVBoxLayout(&plain);
    layout->addWidget(new QWidget);
    // On a QMainWindow, the bar returned by installOn becomes the window's menuBar().
    QMenuBar* a = bar.installOn(&main);
    QMenuBar* b = bar.installOn(&plain);
    EXPECT_EQ(main.menuBar(), a);
    EXPECT_EQ(layout->menuBar(), b);

    QAction* saveAs = bar.item("FileSaveAs");
    const QString built = saveAs->text();
    // The caption is changed only once, on the shared action. Both menu bars must show it because
    // they hold that same QAction.
    saveAs->setText("Save as (CC2)...");
    for (QMenuBar* mb : {a, b}) {
        ASSERT_EQ(mb->actions().size(), 6);
        QMenu* file = mb->actions()[0]->menu();
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->actions().contains(saveAs));
        // Index 8 of the File QMenu is Save as. The QMenu's actions exclude the title, so the
        // index is one less than the row in expectedMenus.
        EXPECT_EQ(file->actions()[8]->text(), QString("Save as (CC2)..."));
    }
    // The old caption is put back because the bar outlives this test and the structure test reads
    // its captions.
    saveAs->setText(built);
}

TEST_F(MenuBarTest, ATriggeredItemReachesTheFrontWindowBeforeTheApplication)
{
    std::vector<QString> calls;
    bindApp("FileNew", [&] { calls.push_back("app"); return false; });
    QWidget editor;
    QWidget other;
    bar.AddMenuHandler(&editor, "FileNew", [&] { calls.push_back("editor"); return false; });
    editor.show();
    other.show();

    // While the editor is in front, only its own FileNew handler runs. The application handler is
    // not called for that trigger.
    bar.setFrontWindow(&editor);
    bar.item("FileNew")->trigger();
    // The other window binds nothing, so the same item falls through to the application handler.
    // Together this gives {"editor", "app"}.
    bar.setFrontWindow(&other);
    bar.item("FileNew")->trigger();
    EXPECT_EQ(calls, (std::vector<QString>{"editor", "app"}));

    // A hidden window is no longer the front window.
    bar.setFrontWindow(&editor);
    // Once hidden, the editor no longer counts as the front window, although setFrontWindow named
    // it last.
    editor.hide();
    bar.item("FileNew")->trigger();
    EXPECT_EQ(calls.back(), QString("app"));
}

TEST_F(MenuBarTest, AFloatingWindowWithoutCommandsNeverBecomesTheFrontWindow)
{
    QWidget editor;
    // Qt::Tool makes this a floating tool window. It binds no commands, so setFrontWindow leaves
    // the editor in front.
    QWidget palette(nullptr, Qt::Tool);
    int saves = 0;
    bar.AddMenuHandler(&editor, "FileSave", [&] { ++saves; return false; });
    editor.show();
    palette.show();
    bar.setFrontWindow(&editor);
    bar.setFrontWindow(&palette);
    EXPECT_EQ(bar.frontWindow(), &editor);
    // FileSave stays enabled and is triggered through the editor's handler, so the palette changed
    // nothing.
    EXPECT_TRUE(bar.item("FileSave")->isEnabled());
    bar.item("FileSave")->trigger();
    EXPECT_EQ(saves, 1);
}

TEST_F(MenuBarTest, EnablingFollowsBindingsAndTheFrontWindowsRule)
{
    bindApp("MenuShowTools", [] { return false; });
    QWidget editor;
    QWidget hotTable;
    int saves = 0, closes = 0;
    bool changed = false;
    bar.AddMenuHandler(&editor, "FileSave", [&] { ++saves; return false; });
    bar.AddMenuHandler(&editor, "FileClose", [&] { ++closes; return false; });
    // The rule is a callback that sets items' enabled state for this window. It runs during each
    // enabling pass while the window is in front.
    bar.SetEnableMenuItems(&editor, [&] { bar.item("FileSave")->setEnabled(changed); });
    bar.AddMenuHandler(&hotTable, "FileClose", [&] { return false; });
    editor.show();
    hotTable.show();

    // Coming to the front runs the pass. The editor binds FileSave, but its rule disables the
    // item, so the rule's setting wins over the binding.
    bar.setFrontWindow(&editor);
    EXPECT_FALSE(bar.item("FileSave")->isEnabled());   // the window's rule
    EXPECT_TRUE(bar.item("FileClose")->isEnabled());   // bound, no rule
    EXPECT_TRUE(bar.item("MenuShowTools")->isEnabled()); // application level
    EXPECT_TRUE(bar.item("FileQuit")->isEnabled());    // quits without a handler
    EXPECT_FALSE(bar.item("ActionsRotateShadow")->isEnabled()); // bound nowhere
    EXPECT_TRUE(bar.item("FileExport")->isEnabled());  // submenu titles stay enabled

    // A disabled item does nothing, whether triggered or dispatched.
    bar.item("FileSave")->trigger();
    // dispatch returns false for a disabled item and does not call its handler.
    EXPECT_FALSE(bar.dispatch("FileSave"));
    EXPECT_EQ(saves, 0);

    // The rule runs again before a menu opens.
    changed = true;
    // Emitting aboutToShow directly stands for the user opening the File menu, which reruns the
    // rule with changed now true.
    emit bar.menu("FileMenu")->aboutToShow();
    EXPECT_TRUE(bar.item("FileSave")->isEnabled());
    bar.item("FileSave")->trigger();
    EXPECT_EQ(saves, 1);

    // A state change nobody announced is still caught before dispatch.
    changed = false;
    // dispatch reruns the rule first. With changed false, Save turns disabled, so nothing is
    // called and the count stays at 1.
    EXPECT_FALSE(bar.dispatch("FileSave"));
    EXPECT_EQ(saves, 1);

    // Another front window: the editor's commands are disabled there.
    changed = true;
    // The hot table binds only FileClose. Save is disabled there even though changed is true,
    // while Close stays enabled through the hot table's own binding.
    bar.setFrontWindow(&hotTable);
    EXPECT_FALSE(bar.item("FileSave")->isEnabled());
    EXPECT_TRUE(bar.item("FileClose")->isEnabled());
    EXPECT_TRUE(bar.item("MenuShowTools")->isEnabled());
}

TEST_F(MenuBarTest, ADisabledItemsShortcutDoesNothing)
{
    QMainWindow editor;
    bar.installOn(&editor);
    editor.setCentralWidget(new QWidget);
    int saves = 0;
    bool changed = false;
    bar.AddMenuHandler(&editor, "FileSave", [&] { ++saves; return false; });
    bar.SetEnableMenuItems(&editor, [&] { bar.item("FileSave")->setEnabled(changed); });
    editor.show();
    // Activation is asynchronous, so the test waits for it. Activating the window is what makes it
    // the front window here.
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(bar.frontWindow(), &editor); // activation made it the front window

    QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 0);
    changed = true;
    // An explicit pass applies changed = true, so the next Ctrl+S reaches the handler.
    bar.EnableMenuItems();
    QTest::keyClick(&editor, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);

    // A second window with the same menu bar: the one shortcut is not
    // ambiguous and reaches the window in front.
    QMainWindow second;
    bar.installOn(&second);
    second.setCentralWidget(new QWidget);
    int secondSaves = 0;
    bar.AddMenuHandler(&second, "FileSave", [&] { ++secondSaves; return false; });
    second.show();
    second.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));
    QTest::keyClick(&second, Qt::Key_S, Qt::ControlModifier);
    // Only the second window's handler runs. The editor's count stays at 1, which shows the key
    // went to the window in front.
    EXPECT_EQ(secondSaves, 1);
    EXPECT_EQ(saves, 1);
}

// A change of the window's state that nobody announced: the key itself
// brings the item up to date before its shortcut is looked up.
TEST_F(MenuBarTest, AShortcutFollowsTheStateWhenItsKeyIsPressed)
{
    QMainWindow editor;
    bar.installOn(&editor);
    auto* field = new QLineEdit;
    editor.setCentralWidget(field);
    int saves = 0;
    bool changed = false;
    // The handler clears changed, like a save that leaves nothing unsaved. The next enabling pass
    // therefore disables FileSave again.
    bar.AddMenuHandler(&editor, "FileSave", [&] {
        ++saves;
        changed = false;
        return false;
    });
    bar.SetEnableMenuItems(&editor, [&] { bar.item("FileSave")->setEnabled(changed); });
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    field->setFocus();
    // Showing and activating the window ran the rule while changed was false, so Save starts out
    // disabled.
    ASSERT_FALSE(bar.item("FileSave")->isEnabled());

    changed = true;
    // No pass is run by hand before this key press. The save count of 1 shows that the key itself
    // ran the rule with changed true.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    // Nothing left to save: the same key does nothing.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    // The last pass ran with changed false, after the handler had cleared it.
    EXPECT_FALSE(bar.item("FileSave")->isEnabled());
}

// Input still in progress (a value in a cell editor) is finished by the
// command that runs, right before it: a disabled item's shortcut, a menu
// that opens or a key the field keeps leave it as it is.
TEST_F(MenuBarTest, InputInProgressIsFinishedOnlyRightBeforeACommandThatRuns)
{
    QMainWindow editor;
    bar.installOn(&editor);
    auto* field = new QLineEdit;
    editor.setCentralWidget(field);
    std::vector<std::string> trace;
    bool pending = false;
    bar.AddMenuHandler(&editor, "FileSave", [&] {
        trace.push_back("save");
        return false;
    });
    bar.AddMenuHandler(&editor, "EditUndo", [&] {
        trace.push_back("undo");
        return false;
    });
    // The finish callback records its call and clears pending. The trace shows whether it runs
    // before or after the save handler.
    bar.SetFinishInput(&editor, [&] {
        trace.push_back("finish");
        pending = false;
    });
    // What the input would change counts before it is entered.
    bar.SetEnableMenuItems(&editor, [&] { bar.item("FileSave")->setEnabled(pending); });
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    field->setFocus();

    // The field keeps Ctrl+Z for its own undo. EditUndo, although it is bound and has that
    // shortcut, therefore never runs and never calls finish.
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);  // Save is disabled
    emit bar.menu("FileMenu")->aboutToShow();
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);  // the field's own undo
    EXPECT_EQ(trace, std::vector<std::string>{});

    pending = true;
    QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
    // The key made Save enabled through pending. The finish callback ran first, then the handler.
    EXPECT_EQ(trace, (std::vector<std::string>{"finish", "save"}));
    pending = true;
    // Triggering the action directly takes the same path: finish, then save.
    bar.item("FileSave")->trigger();
    EXPECT_EQ(trace, (std::vector<std::string>{"finish", "save", "finish", "save"}));
}

// The application sees the ShortcutOverride of one key press once for each
// widget it passes from the focus widget up to its window: the enabling
// pass runs for the first of them only, and the dispatch of the shortcut
// it enabled runs none of its own.
TEST_F(MenuBarTest, AKeyPressRunsOneEnablingPassAtMost)
{
    QMainWindow editor;
    bar.installOn(&editor);
    auto* outer = new QGroupBox("outer");
    // Two nested group boxes put extra widgets between the focus widget and the window. That makes
    // the ShortcutOverride reach the application several times for one key press.
    auto* inner = new QGroupBox("inner", outer);
    auto* list = new QListWidget(inner);
    (new QVBoxLayout(inner))->addWidget(list);
    (new QVBoxLayout(outer))->addWidget(inner);
    editor.setCentralWidget(outer);
    int passes = 0, saves = 0, closes = 0;
    bool changed = false;
    bar.AddMenuHandler(&editor, "FileSave", [&] {
        ++saves;
        return false;
    });
    bar.AddMenuHandler(&editor, "FileClose", [&] {
        ++closes;
        return false;
    });
    bar.SetEnableMenuItems(&editor, [&] {
        ++passes;
        bar.item("FileSave")->setEnabled(changed);
    });
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    list->setFocus();
    // Key presses start at the list, so each one passes through both group boxes on its way up.
    ASSERT_EQ(QApplication::focusWidget(), list);

    struct Press {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        // changed sets what the rule gives FileSave for this press. passes, saves and closes are
        // the counts expected after it.
        bool changed;
        int passes, saves, closes;
    };
    // Ctrl+W runs one pass even though FileClose has no rule, because the rule belongs to the
    // window. Ctrl+K and a plain S match no bar shortcut, so they run no pass at all.
    const Press presses[] = {
        {"DisabledItem", Qt::Key_S, Qt::ControlModifier, false, 1, 0, 0},
        {"EnabledItem", Qt::Key_S, Qt::ControlModifier, true, 1, 1, 0},
        {"ItemWithoutRule", Qt::Key_W, Qt::ControlModifier, false, 1, 0, 1},
        {"NoShortcut", Qt::Key_K, Qt::ControlModifier, true, 0, 0, 0},
        {"PlainKey", Qt::Key_S, Qt::NoModifier, true, 0, 0, 0},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        changed = p.changed;
        // The counters are reset before each press, so each row counts only its own key press.
        passes = saves = closes = 0;
        QTest::keyClick(list, p.key, p.modifiers);
        EXPECT_EQ(passes, p.passes);
        EXPECT_EQ(saves, p.saves);
        EXPECT_EQ(closes, p.closes);
    }
}

TEST_F(MenuBarTest, AClosedWindowsBindingsGoWithIt)
{
    auto editor = std::make_unique<QWidget>();
    bar.AddMenuHandler(editor.get(), "FileSave", [] { return false; });
    // The raw address is kept so the test can ask about the window after the unique_ptr has
    // deleted it.
    QWidget* raw = editor.get();
    EXPECT_TRUE(bar.hasWindowHandler(raw, "FileSave"));
    // Deleting the window must drop its binding without any call to the bar.
    editor.reset();
    EXPECT_FALSE(bar.hasWindowHandler(raw, "FileSave"));
    bar.EnableMenuItems();
    // After the pass, no binding is left for FileSave, so the item turns disabled.
    EXPECT_FALSE(bar.item("FileSave")->isEnabled());
}

TEST_F(MenuBarTest, ShortcutsWorkFromAWindowWithoutAMenuBar)
{
    int news = 0;
    bindApp("FileNew", [&] { ++news; return false; });
    QWidget palette(nullptr, Qt::Tool);
    palette.resize(60, 200);
    palette.show();
    palette.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&palette));
    // The palette has no menu bar of its own, yet Ctrl+N still reaches the application-level
    // FileNew handler.
    QTest::keyClick(&palette, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(news, 1);
}

TEST_F(MenuBarTest, NoCommandRunsBeneathAModalDialog)
{
    int news = 0;
    bindApp("FileNew", [&] { ++news; return false; });
    QWidget editor;
    editor.resize(100, 100);
    editor.show();
    QDialog question;
    auto* answer = new QLineEdit;
    (new QVBoxLayout(&question))->addWidget(answer);
    question.setModal(true);
    question.show();
    question.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&question));
    answer->setFocus();

    // While the modal dialog is up, the key press in its field runs no command.
    QTest::keyClick(answer, Qt::Key_N, Qt::ControlModifier);
    // dispatch is refused too, not only the shortcut.
    EXPECT_FALSE(bar.dispatch("FileNew"));
    EXPECT_EQ(news, 0);

    question.hide();
    // dispatch returns true here although the handler returns false. Its result tells whether the
    // command ran, not what the handler answered.
    EXPECT_TRUE(bar.dispatch("FileNew"));
    EXPECT_EQ(news, 1);
}
