/*
 * Drives editor windows through the shared menu bar and through the App code that opens them. A
 * parameterised test sets up each window state and checks that the enabling pass turns on exactly
 * the items the rule names. Further tests check that commands and captions follow the window the
 * bar treats as front. They also check that a key press or a menu opening costs one enabling pass
 * and reads no clipboard picture. The last group opens windows for team slots, checking that each
 * window edits a copy of the team, that an open window is reused, and where new windows are
 * placed.
 */
#include "editor/window/WindowEditingFixture.h"

#include "app/MenuBar1.h"
#include "cc2/installation/TeamClass.h"
#include "editor/selection/OfferedClipboard.h"
#include "editor/tools/WindowTools.h"
#include "prefs/WindowPrefsClass.h"
#include "support/WindowShowLog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QWindow>
#include <QTest>
#include <functional>
#include <set>

namespace {

// Every item the window's enabling rule decides. Each state is checked against this whole list, so
// an item left out here goes unchecked.
const char* const RuleItems[] = {
    "FileSave", "FileSaveAs", "ExportShadowTARGA", "ExportHullTARGA", "ExportTurretTARGA", "ExportScreenshotTARGA",
    "EditUndo", "EditCut", "EditCopy", "EditFreistellen", "EditClear", "EditUnselect", "EditHullTexture",
    "EditCopyHull", "EditPasteHull", "EditPasteAllHull", "EditTurretTexture", "EditCopyTurret", "EditPasteTurret",
    "EditPasteAllTurret", "EditCopyScreenshot", "ViewInformation", "ViewAtHundredPercentage", "ViewZoomIn",
    "ViewZoomOut", "ViewSetrotationandrollingto0", "ViewTakeAsDefault", "ActionsConvertCC2CC3",
    "ActionsConvertCC2CC4", "ActionsConvertCC3CC2", "ActionsConvertCC3CC4", "ActionsConvertCC4CC2",
    "ActionsConvertCC4CC3", "ActionsSolidToShadow", "ActionsClearShadows", "ActionsCopyZoomedToNormal",
    "ActionsCopyNormalToZoomed", "ActionsEqualizeShadows", "ActionsMinimizeShadows", "ActionsResizeShadow",
    "ActionsShrinkShadow", "ActionsRotateShadow"};

using Names = std::set<std::string>;

// Items a new window enables: no cut-out, no clipboard picture, no turret, nothing changed, CC2
// sprite type. The other states are written as changes to this set.
const Names FreshWindow = {
    "FileSaveAs", "ExportShadowTARGA", "ExportHullTARGA", "ExportScreenshotTARGA", "EditHullTexture", "EditCopyHull",
    "EditCopyScreenshot", "ViewInformation", "ViewAtHundredPercentage", "ViewZoomIn", "ViewZoomOut",
    "ViewSetrotationandrollingto0", "ViewTakeAsDefault", "ActionsConvertCC2CC3", "ActionsConvertCC2CC4",
    "ActionsSolidToShadow", "ActionsClearShadows", "ActionsCopyZoomedToNormal", "ActionsCopyNormalToZoomed",
    "ActionsEqualizeShadows", "ActionsMinimizeShadows", "ActionsResizeShadow", "ActionsShrinkShadow",
    "ActionsRotateShadow"};

// Takes the set by value, so FreshWindow itself stays unchanged. Drops run after adds, so a name
// in both lists ends up absent.
Names with(Names names, std::initializer_list<const char*> add, std::initializer_list<const char*> drop = {})
{
    for (const char* a : add)
        names.insert(a);
    for (const char* d : drop)
        names.erase(d);
    return names;
}

struct EnablingCase {
    const char* name;
    std::function<void(WindowEditing&)> setup;
    Names enabled;
};

// Lets gtest print a failing case by its name instead of as raw bytes.
void PrintTo(const EnablingCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class WindowEditingEnabling : public WindowEditingTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(WindowEditingEnabling, RuleSetsEachItemFromTheWindowState)
{
    const EnablingCase& c = GetParam();
    // The clipboard is shared, so it is cleared before and after the test; otherwise the paste
    // items would depend on whatever it held.
    QGuiApplication::clipboard()->clear();
    c.setup(*window);
    MenuBar1& bar = MenuBar1::instance();
    bar.setFrontWindow(window);
    bar.EnableMenuItems();
    for (const char* item : RuleItems) {
        // Any item not in the case's set must come out false from the rule, not merely unset.
        const bool expected = c.enabled.count(item) > 0;
        EXPECT_EQ(window->menuItemRule(item), std::optional<bool>(expected)) << item;
        // An item whose command is not bound in the window yet stays off.
        const bool submenu = QString(item).endsWith("Texture");
        const bool bound = submenu || bar.hasWindowHandler(window, item);
        EXPECT_EQ(bar.item(item)->isEnabled(), expected && bound) << item;
    }
    // The items the rule leaves alone.
    for (const char* item : {"FileClose", "FileLoadSingleCC2File", "EditPaste", "EditSelectAll"})
        EXPECT_EQ(window->menuItemRule(item), std::nullopt) << item;
    QGuiApplication::clipboard()->clear();
}

// A 4 x 4 cut-out turns on the five selection commands. A turret, a change flag or a CC3 or CC4
// sprite type each add their own items, and CC3 and CC4 also remove the CC2 conversions. With no
// vehicle, only four view items stay on.
INSTANTIATE_TEST_SUITE_P(
    States, WindowEditingEnabling,
    ::testing::Values(
        EnablingCase{"FreshWindow", [](WindowEditing&) {}, FreshWindow},
        EnablingCase{"CutOut", [](WindowEditing& w) { w.wCutout = makePicture(4, 4); },
                     with(FreshWindow, {"EditCut", "EditCopy", "EditFreistellen", "EditClear", "EditUnselect"})},
        EnablingCase{"ClipboardAndSeventeenFrames",
                     [](WindowEditing& w) {
                         // A clipboard picture always allows pasting one hull frame; pasting all
                         // also needs the 17 rolling cycles this case sets, which the one-frame
                         // case lacks.
                         QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB555));
                         w.wVehicle->RollingCycles = 17;
                     },
                     with(FreshWindow, {"EditPasteHull", "EditPasteAllHull"})},
        EnablingCase{"ClipboardAndOneFrame",
                     [](WindowEditing&) { QGuiApplication::clipboard()->setImage(QImage(4, 4, QImage::Format_RGB555)); },
                     with(FreshWindow, {"EditPasteHull"})},
        EnablingCase{"Turret", [](WindowEditing& w) { w.wVehicle->HasTurret = true; },
                     with(FreshWindow, {"EditTurretTexture", "EditCopyTurret", "ExportTurretTARGA"})},
        EnablingCase{"Changed", [](WindowEditing& w) { w.wVehicle->changedShadows = true; },
                     with(FreshWindow, {"FileSave"})},
        EnablingCase{"SpriteTypeCC3", [](WindowEditing& w) { w.wVehicle->SpriteType = 3; },
                     with(FreshWindow, {"ActionsConvertCC3CC2", "ActionsConvertCC3CC4"},
                          {"ActionsConvertCC2CC3", "ActionsConvertCC2CC4"})},
        EnablingCase{"SpriteTypeCC4", [](WindowEditing& w) { w.wVehicle->SpriteType = 4; },
                     with(FreshWindow, {"ActionsConvertCC4CC2", "ActionsConvertCC4CC3"},
                          {"ActionsConvertCC2CC3", "ActionsConvertCC2CC4", "ActionsCopyZoomedToNormal",
                           "ActionsCopyNormalToZoomed"})},
        EnablingCase{"NoVehicle", [](WindowEditing& w) { w.wVehicle = nullptr; },
                     Names{"ViewAtHundredPercentage", "ViewZoomIn", "ViewZoomOut", "ViewTakeAsDefault"}}),
    [](const ::testing::TestParamInfo<EnablingCase>& i) { return std::string(i.param.name); });

TEST_F(WindowEditingTest, MenuCommandsGoToTheFrontEditorWindowAndReturnFalse)
{
    // A second window is made front, so dispatch must route ViewZoomIn to it alone: its scale goes
    // from 1 to 2 while the fixture's window keeps 1.
    auto* second = new WindowEditing();
    MenuBar1& bar = MenuBar1::instance();
    bar.setFrontWindow(second);
    EXPECT_TRUE(bar.dispatch("ViewZoomIn"));
    EXPECT_EQ(second->wScale, 2);
    EXPECT_EQ(window->wScale, 1);
    // dispatch reports true for a handled command, while the window's own action method returns
    // false.
    EXPECT_FALSE(second->_ViewZoomIn_Action());
    EXPECT_TRUE(bar.dispatch("FileClose"));
    EXPECT_TRUE(second->isClosed());
}

TEST_F(WindowEditingTest, CaptionsThatNameAViewOrAGameKindFollowTheFrontWindow)
{
    auto* second = new WindowEditing();
    // A CC4 sprite type and the zoomed view from radio button 1 give the second window other
    // captions. Switching the front window back and forth must rewrite the captions each time, not
    // only when a window opens.
    second->wVehicle->SpriteType = VehicleTeamClass::SpriteTypeCC4;
    MenuBar1& bar = MenuBar1::instance();
    bar.setFrontWindow(second);
    second->RadioButtonBigOrSmall_Action(1);
    auto caption = [&bar](const char* item) { return bar.item(item)->text(); };
    const char* const items[] = {"ActionsEqualizeShadows", "ActionsMinimizeShadows", "ActionsClearShadows",
                                 "ActionsSolidToShadow", "FileSaveAs"};
    const QStringList zoomedCC4 = {"Enlarge all ZOOMED shadows to same size", "Minimize all ZOOMED shadows",
                                   "Clear all shadows (ZOOMED)", "Set all solid colors to shadow (ZOOMED)",
                                   "Save as (CC4)..."};
    const QStringList normalCC2 = {"Enlarge all NORMAL shadows to same size", "Minimize all NORMAL shadows",
                                   "Clear all shadows (NORMAL)", "Set all solid colors to shadow (NORMAL)",
                                   "Save as (CC2)..."};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(caption(items[i]), zoomedCC4[i]);
    bar.setFrontWindow(window);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(caption(items[i]), normalCC2[i]);
    bar.setFrontWindow(second);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(caption(items[i]), zoomedCC4[i]);
}

// ---- what a key press and a menu opening cost

// One Ctrl+0 with the focus in a hotpoint list, and one menu opening: one
// enabling pass each, and the clipboard's picture is known by its formats
// without being fetched. Only a paste fetches it, once.
TEST_F(WindowEditingTest, AShortcutKeyOrAMenuRunsOneEnablingPassAndFetchesNoClipboardPicture)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 8, 8, 5, 6);
    giveFrames(*w.wVehicle->GraphicHullS, 4);
    w.wVehicle->RollingCycles = 4;
    w.AdjustHotpointTables();
    activate();
    MenuBar1& bar = MenuBar1::instance();
    ASSERT_EQ(bar.frontWindow(), &w);
    int passes = 0;
    // Counts each enabling pass by wrapping the window's own Event_EnableMenuItems in the hook the
    // bar calls.
    bar.SetEnableMenuItems(&w, [&] {
        ++passes;
        w.Event_EnableMenuItems();
    });
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(qRgb(8, 16, 24));
    // Another program holding a large picture, as Qt and PNG.
    ClipboardAsks asks;
    // OfferedClipboard advertises the two formats and records each data fetch in asks.data, so an
    // empty list shows the picture was never read.
    QGuiApplication::clipboard()->setMimeData(new OfferedClipboard(
        {QStringLiteral("application/x-qt-image"), QStringLiteral("image/png")}, &asks,
        {{QStringLiteral("application/x-qt-image"), image}, {QStringLiteral("image/png"), imageFileBytes(image, "PNG")}}));
    // Rotation 2 before Ctrl+0 and 0 afterwards show that the shortcut reached the window.
    w.wRichtung = 2;
    // The focus sits in the shadow hotpoint table, a widget that takes key presses, so the
    // shortcut has to pass through it.
    QTableWidget* list = w.ListBoxHotAll[WindowEditing::HotGroupShadow];
    list->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), list);

    passes = 0;
    QTest::keyClick(list, Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w.wRichtung, 0);  // the command ran
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(asks.data.isEmpty());

    passes = 0;
    QMenu* edit = bar.menu("EditMenu");
    // Opening the menu runs one pass, and both hull paste items turn on from the advertised
    // formats alone.
    edit->popup(w.mapToGlobal(QPoint(20, 20)));
    EXPECT_EQ(passes, 1);
    EXPECT_TRUE(asks.data.isEmpty());
    EXPECT_TRUE(bar.item("EditPasteHull")->isEnabled());
    EXPECT_TRUE(bar.item("EditPasteAllHull")->isEnabled());
    edit->hide();

    // Only the pastes fetch the picture. The hull paste reads the 160 x 100 picture once into
    // frame 0, and EditPaste reads it a second time into a cut-out.
    EXPECT_TRUE(bar.dispatch("EditPasteHull"));
    EXPECT_EQ(asks.data.size(), 1);
    EXPECT_EQ(w.wVehicle->GraphicHullS->Pic[0]->width(), 160);
    EXPECT_TRUE(bar.dispatch("EditPaste"));
    EXPECT_EQ(asks.data.size(), 2);
    ASSERT_TRUE(w.wCutout);
    EXPECT_EQ(w.wCutout->height(), 100);
    QGuiApplication::clipboard()->clear();
}

// ---- opening editor windows for CC2 team slots

class OpenWindowEditingTest : public WindowEditingTest {
protected:
    void SetUp() override
    {
        WindowEditingTest::SetUp();
        // Loads three team slots, 0 to 2. Slot 1 gets a name and eight 12 x 12 shadow directions
        // so it can be opened, and a new prefs object is set for the tests to fill.
        app().CreateTeamAndVehicleRecords();
        app().gTeamsCount = 3;
        app().gEditWindowCount = 0;
        app().gStoreCoordsEditing = std::make_shared<WindowPrefsClass>();
        TeamClass& team = *app().gTeams[1];
        team.ShortName = "Sherman";
        giveShadows(*team.Vehicle, 8, 12, 12, 3, 3);
        team.Vehicle->TeamIndex = 1;
    }
    void TearDown() override
    {
        // Resets the team count and the stored placement, so later tests see no loaded teams and
        // nothing stored.
        app().gTeamsCount = 0;
        app().gStoreCoordsEditing = nullptr;
        WindowEditingTest::TearDown();
    }
    // Counts every open editor window, the fixture's own included.
    int windowCount() const { return int(WindowEditing::openWindows().size()); }
};

TEST_F(OpenWindowEditingTest, RefusesSlotsOutsideTheLoadedTeams)
{
    const int before = windowCount();
    // Slots below 0, or at or above gTeamsCount, open nothing. Slot 2 is loaded but has no hull
    // graphic, so it opens nothing either, and the count stays 0.
    for (int slot : {-1, 3, 150}) {
        app().OpenWindowEditing(slot);
        EXPECT_EQ(windowCount(), before) << slot;
    }
    app().gTeams[2]->Vehicle->GraphicHullS = nullptr;
    app().OpenWindowEditing(2);
    EXPECT_EQ(windowCount(), before);
    EXPECT_EQ(app().gEditWindowCount, 0);
}

TEST_F(OpenWindowEditingTest, OpensOneWindowPerSlotOnADeepCopy)
{
    TeamClass& team = *app().gTeams[1];
    app().OpenWindowEditing(1);
    auto* w = qobject_cast<WindowEditing*>(team.AlreadyInWindow.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Editing Vehicle Shadow:  Sherman");
    EXPECT_TRUE(w->BevelButtonRotate[0]->isEnabled());
    EXPECT_TRUE(w->BevelButtonRotate[1]->isEnabled());
    EXPECT_FALSE(w->BevelButtonRoll[0]->isEnabled());  // one texture frame
    EXPECT_TRUE(w->RadioButtonBigOrSmall[1]->isEnabled());
    EXPECT_EQ(MenuBar1::instance().item("FileSaveAs")->text(), "Save as (CC2)...");
    EXPECT_EQ(w->wVehicle->RotationCycles, 8);
    // The window edits its own copies: its first shadow picture is not the team's.
    EXPECT_NE(w->wVehicle->ShadowS->Pic[0], team.Vehicle->ShadowS->Pic[0]);
    EXPECT_FALSE(w->wLoadedSingleFile);
    EXPECT_EQ(app().gEditWindowCount, 1);

    const int before = windowCount();
    // Opening a slot that already has a window makes no new one and leaves that window's state
    // alone, here scale 3.
    w->wScale = 3;
    app().OpenWindowEditing(1);
    EXPECT_EQ(windowCount(), before);
    EXPECT_EQ(w->wScale, 3);
    EXPECT_EQ(app().gEditWindowCount, 1);

    // Closing clears the team's link and the count, so the same slot then opens a new window.
    w->close();
    EXPECT_TRUE(team.AlreadyInWindow.isNull());
    EXPECT_EQ(app().gEditWindowCount, 0);
    app().OpenWindowEditing(1);
    EXPECT_TRUE(team.AlreadyInWindow);
    EXPECT_NE(team.AlreadyInWindow.data(), w);
}

TEST_F(OpenWindowEditingTest, RollButtonsFollowTheTeamsTextureFrames)
{
    // 17 rolling cycles give more than one texture frame, which enables both roll buttons, unlike
    // the single frame in the previous test.
    app().gTeams[1]->Vehicle->RollingCycles = 17;
    app().OpenWindowEditing(1);
    auto* w = qobject_cast<WindowEditing*>(app().gTeams[1]->AlreadyInWindow.data());
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->BevelButtonRoll[0]->isEnabled());
    EXPECT_TRUE(w->BevelButtonRoll[1]->isEnabled());
}

TEST_F(OpenWindowEditingTest, OnlyTheFirstCountedWindowTakesTheStoredBounds)
{
    WindowPrefsClass& stored = *app().gStoreCoordsEditing;
    stored.Top = 40;
    stored.Left = 60;
    stored.Width = 700;
    stored.Height = 500;
    // Placed before they are shown: the window system maps them there.
    WindowShowLog log;
    app()._FileNew_Action();
    WindowEditing* first = WindowEditing::openWindows().back();
    EXPECT_EQ(first->geometry(), QRect(60, 40, 700, 500));
    EXPECT_EQ(log.shows[first], 1);
    EXPECT_EQ(log.geometryWhenShown[first], QRect(60, 40, 700, 500));
    app()._FileNew_Action();
    WindowEditing* second = WindowEditing::openWindows().back();
    // A second window, opened while one is counted, does not take the stored top-left. Once both
    // are closed the count is 0 again, so the team window is first and takes the stored spot.
    EXPECT_NE(second->geometry().topLeft(), QPoint(60, 40));
    EXPECT_EQ(app().gEditWindowCount, 2);
    first->close();
    second->close();
    EXPECT_EQ(app().gEditWindowCount, 0);
    app().OpenWindowEditing(1);
    auto* third = qobject_cast<WindowEditing*>(app().gTeams[1]->AlreadyInWindow.data());
    ASSERT_TRUE(third);
    // Placed there; its size is then fitted to its canvas.
    EXPECT_EQ(third->geometry().topLeft(), QPoint(60, 40));
    EXPECT_EQ(log.shows[third], 1);
    EXPECT_EQ(log.geometryWhenShown[third].topLeft(), QPoint(60, 40));
}

TEST_F(OpenWindowEditingTest, NewWindowsLieWhollyOnTheScreen)
{
    // A placement stored on a larger screen: the window comes onto this one.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPrefsClass& stored = *app().gStoreCoordsEditing;
    // A stored top-left 100 pixels from the bottom-right corner, with a 500 x 450 size, would run
    // off the screen; the first window must be pulled fully onto it.
    stored.Top = area.bottom() - 100;
    stored.Left = area.right() - 100;
    stored.Width = 500;
    stored.Height = 450;
    // The later ones are placed by the window system; each lies wholly on
    // the screen once it is shown there.
    app()._FileNew_Action();
    EXPECT_TRUE(area.contains(WindowEditing::openWindows().back()->frameGeometry()));
    for (int i = 0; i < 3; ++i) {
        app()._FileNew_Action();
        WindowEditing* window = WindowEditing::openWindows().back();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(area.contains(window->frameGeometry())) << i;
    }
    app().OpenWindowEditing(1);
    auto* team = qobject_cast<WindowEditing*>(app().gTeams[1]->AlreadyInWindow.data());
    ASSERT_TRUE(team);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(team));
    EXPECT_TRUE(area.contains(team->frameGeometry()));
}

// A window that has no stored placement is placed by the window system:
// the program gives it no position, and asks to show it once.
TEST_F(OpenWindowEditingTest, ANewWindowWithoutAStoredPlacementIsShownOnceWhereTheWindowSystemPlacesIt)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        std::function<WindowEditing*(App&)> open;
    };
    const Case cases[] = {
        {"the palette's first button, every editor window closed",
         [](App&) {
             WindowTools::instance()->BevelButtonTool[WindowTools::ButtonEditor]->click();
             return WindowEditing::openWindows().back();
         }},
        {"File > New editing window, a window counted already",
         [](App& app) {
             app._FileNew_Action();
             app._FileNew_Action();
             return WindowEditing::openWindows().back();
         }},
        {"a team opened with no placement stored",
         [](App& app) {
             app.OpenWindowEditing(1);
             return qobject_cast<WindowEditing*>(app.gTeams[1]->AlreadyInWindow.data());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        closeEditorWindowsUnsaved();
        app().gEditWindowCount = 0;
        WindowShowLog log;
        WindowEditing* window = c.open(app());
        ASSERT_TRUE(window);
        EXPECT_EQ(log.shows[window], 1);
        EXPECT_EQ(log.hides[window], 0);
        // placedWhenShown false and WA_Moved unset show that no position was given. One show and
        // no hide rule out showing, moving and showing again.
        EXPECT_FALSE(log.placedWhenShown[window]);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QCoreApplication::processEvents();
        EXPECT_EQ(log.shows[window], 1);
        EXPECT_FALSE(window->testAttribute(Qt::WA_Moved));
        EXPECT_TRUE(area.contains(window->frameGeometry()));
    }
    // The first case created the palette, so it is closed here rather than left for later tests.
    WindowTools::instance()->close();
}

TEST_F(OpenWindowEditingTest, APlacementFromAScreenThatIsGoneIsNotTaken)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPrefsClass& stored = *app().gStoreCoordsEditing;
    // A placement 400 pixels beyond the screen's bottom-right corner: the window keeps its own
    // position, yet the call still counts it.
    stored.Top = area.bottom() + 400;
    stored.Left = area.right() + 400;
    stored.Width = 500;
    stored.Height = 450;
    auto* w = new WindowEditing();
    w->move(area.left() + 30, area.top() + 40);
    const QRect before = w->geometry();
    app().CheckForEditingWindowPosition(w);
    EXPECT_EQ(w->geometry(), before);
    EXPECT_EQ(app().gEditWindowCount, 1);  // counted all the same
}

TEST_F(OpenWindowEditingTest, ALinkToAClosedWindowCountsAsNoWindow)
{
    app().OpenWindowEditing(1);
    auto* w = qobject_cast<WindowEditing*>(app().gTeams[1]->AlreadyInWindow.data());
    ASSERT_TRUE(w);
    // After Init the vehicle no longer names team 1, so closing the window leaves the team's link
    // to a closed window. That link must count as no window, so the next open makes a new one.
    w->wVehicle->Init();  // a single-file load: the set names no team now
    w->close();
    app().OpenWindowEditing(1);
    EXPECT_NE(app().gTeams[1]->AlreadyInWindow.data(), w);
}
