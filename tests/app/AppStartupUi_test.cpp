#include "app/App.h"
#include "app/AppStartupUi.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "app/WindowProgress.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/WindowVehicles.h"
#include "cc2/installation/VehicleClass.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "model/VehicleTeamClass.h"
#include "prefs/WindowPrefsClass.h"
#include "support/AppFixture.h"
#include "support/EditorWindowsCleanup.h"
#include "support/WindowShowLog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

const QStringList applicationItems = {
    "MenuShowTools", "MenuShowVehicleTeamlist", "MenuShowVehicleHotpointtable", "FileNew",
    "FileLoadEntireCC2Files", "AppleAboutme", "FileSelectCC2Installation", "ArchivesExtractAZP",
    "ArchivesRepackAZP", "ArchivesExtractZFX", "ArchivesRepackZFX", "FilePreferences",
    "ConvertCC3toCC4", "ConvertCC4toCC3",
};

// A window that records its Close event and may refuse to close.
class ProbeWindow : public QWidget {
public:
    ProbeWindow(std::vector<QString>& log, QString name, bool refuse = false)
        : log_(log), name_(std::move(name)), refuse_(refuse) {}
    bool sawQuitting = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        log_.push_back(name_);
        sawQuitting = applicationIsQuitting();
        if (refuse_)
            event->ignore();
        else
            event->accept();
    }

private:
    std::vector<QString>& log_;
    QString name_;
    bool refuse_;
};

using StartUpTest = AppFixture;

} // namespace

TEST_F(StartUpTest, OpenGivesStartValuesRecordsAndThePermanentWindows)
{
    // Leftovers of a previous run of the event are replaced.
    app().gEditMode = 5;
    app().gTeamsCount = 9;
    app().Event_Open();

    EXPECT_EQ(app().gTeamsCount, 0);
    EXPECT_EQ(app().gVehiclesCount, 0);
    EXPECT_EQ(app().gEditMode, -1);
    EXPECT_EQ(app().gEditWindowCount, 0);
    EXPECT_TRUE(app().gWriteChangesToDiscAtOnce);
    EXPECT_TRUE(app().gPreferCC2Editing);
    EXPECT_EQ(app().gEditForeColor, App::IntegerToColor(0x4EE0));
    EXPECT_EQ(app().gEditBackColor, App::IntegerToColor(0x7FFF));
    EXPECT_EQ(app().gEditMaxValueBorderWidth, 500);
    EXPECT_EQ(app().gUndoCircleSize, 10);
    for (const auto& record : {app().gStoreCoordsTools, app().gStoreCoordsVehicles, app().gStoreCoordsHotTable,
                               app().gStoreCoordsEditing}) {
        ASSERT_TRUE(record);
        EXPECT_FALSE(record->holdsPlacement());
    }
    for (const auto& team : app().gTeams) {
        ASSERT_TRUE(team);
        EXPECT_TRUE(team->Vehicle);
        EXPECT_EQ(team->ClassIndex, -1);
    }
    for (const auto& vehicle : app().gVehicles)
        ASSERT_TRUE(vehicle);

    // The progress window exists, hidden.
    ASSERT_TRUE(WindowProgress::exists());
    EXPECT_FALSE(WindowProgress::instance()->isVisible());

    // The hotpoint table window exists, hidden, with the default table.
    ASSERT_TRUE(WindowHotTable::existing());
    EXPECT_FALSE(WindowHotTable::existing()->isVisible());
    EXPECT_EQ(WindowHotTable::existing()->cell(0, 1), QString("19"));

    // The tool palette is shown, and once it is on screen in its frame the
    // CC2 team list 6 pixels right of it, as the user sees the two: from
    // frame to frame.
    EXPECT_TRUE(WindowTools::instance()->isVisible());
    ASSERT_TRUE(WindowVehicles::existing());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowTools::instance()));
    EXPECT_TRUE(QTest::qWaitFor([] { return WindowVehicles::existing() && WindowVehicles::existing()->isVisible(); }));
    EXPECT_EQ(WindowVehicles::existing()->frameGeometry().left(),
              WindowTools::instance()->frameGeometry().right() + 1 + 6);
    EXPECT_EQ(WindowVehicles::existing()->ListBoxVehTeams->rowCount(), 0);
    // Both stand at the top of the screen, their whole frames on it, the
    // palette in the corner.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    for (QWidget* w : {static_cast<QWidget*>(WindowTools::instance()), static_cast<QWidget*>(WindowVehicles::existing())}) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        EXPECT_TRUE(area.contains(w->frameGeometry()));
        EXPECT_EQ(w->frameGeometry().top(), area.top());
    }
    EXPECT_EQ(WindowTools::instance()->frameGeometry().left(), area.left());

    // One default editor window, hidden, uncounted, bound to no team, built
    // after the start values (its border menu reaches 500).
    _MakeDefaultView();
    const auto editors = WindowEditing::openWindows();
    ASSERT_EQ(editors.size(), 1);
    WindowEditing* editor = editors.front();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(editor->countedInEditWindowCount);
    EXPECT_EQ(app().gEditWindowCount, 0);
    ASSERT_TRUE(editor->wVehicle);
    EXPECT_EQ(editor->wVehicle->TeamIndex, -1);
    EXPECT_EQ(editor->PopupMenuBorder->count(), 51);
    EXPECT_EQ(editor->PopupMenuBorder->itemText(50), QString("500"));
}

// A window mapped, withdrawn and mapped again within moments may be lost by a
// window manager: start-up shows each of its windows once, when it has
// decided that it shows, and no other window at all.
TEST_F(StartUpTest, StartUpShowsEachWindowThatShowsOnceAndTheOthersNever)
{
    for (const bool teamListShows : {true, false}) {
        SCOPED_TRACE(teamListShows ? "team list shown" : "team list hidden by the settings file");
        // A fresh start: no window of an earlier one is left.
        ASSERT_TRUE(closeEveryWindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(WindowTools::exists());
        ASSERT_FALSE(WindowVehicles::existing());
        if (!teamListShows) {
            QFile settings(QDir(settingsFolder.path()).filePath("Umbrak.ini"));
            ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
            settings.write("CC2EditingPrefered = 0\r\n");
        }

        WindowShowLog counter;
        app().Event_Open();
        _MakeDefaultView();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowTools::instance()));
        // The team list is placed, and shown where it shows, once the
        // palette's frame has settled.
        ASSERT_TRUE(QTest::qWaitFor([] { return !waitsToBePlacedRightOf(WindowVehicles::existing()); }));
        QCoreApplication::processEvents();

        struct Expected {
            const char* name;
            QWidget* window;
            bool shown;
        };
        const Expected windows[] = {
            {"tool palette", WindowTools::instance(), true},
            {"team list", WindowVehicles::existing(), teamListShows},
            {"hotpoint table", WindowHotTable::existing(), false},
            {"default editor window", WindowEditing::instance(), false},
            {"progress window", WindowProgress::instance(), false},
        };
        for (const Expected& w : windows) {
            SCOPED_TRACE(w.name);
            ASSERT_TRUE(w.window);
            EXPECT_EQ(w.window->isVisible(), w.shown);
            EXPECT_EQ(counter.shows[w.window], w.shown ? 1 : 0);
            EXPECT_EQ(counter.hides[w.window], 0);
        }
        EXPECT_EQ(WindowEditing::openWindows().size(), 1);
    }
}

TEST_F(StartUpTest, TheFourteenApplicationCommandsAreBoundAndEnabledWhateverWindowIsInFront)
{
    _ApplicationAddMenuHandlers();
    MenuBar1& bar = MenuBar1::instance();
    int bound = 0;
    for (QAction* a : bar.findChildren<QAction*>())
        if (bar.hasApplicationHandler(a->objectName()))
            ++bound;
    EXPECT_EQ(bound, applicationItems.size());

    QWidget editor;
    bar.AddMenuHandler(&editor, "FileSave", [] { return false; });
    bar.SetEnableMenuItems(&editor, [&bar] { bar.item("FileSave")->setEnabled(false); });
    editor.show();
    bar.setFrontWindow(&editor);
    for (const QString& name : applicationItems) {
        EXPECT_TRUE(bar.hasApplicationHandler(name)) << name.toStdString();
        EXPECT_TRUE(bar.item(name)->isEnabled()) << name.toStdString();
    }
    EXPECT_FALSE(bar.item("FileSave")->isEnabled());
}

TEST_F(StartUpTest, QuitClosesHiddenWindowsToo)
{
    std::vector<QString> log;
    auto shown = std::make_unique<ProbeWindow>(log, "shown");
    auto hidden = std::make_unique<ProbeWindow>(log, "hidden");
    auto neverShown = std::make_unique<ProbeWindow>(log, "never shown");
    shown->show();
    hidden->show();
    hidden->hide();

    EXPECT_TRUE(closeEveryWindow());
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(log.front(), QString("shown")); // visible windows first
    EXPECT_TRUE(shown->sawQuitting && hidden->sawQuitting && neverShown->sawQuitting);
    EXPECT_FALSE(applicationIsQuitting());
    EXPECT_FALSE(shown->isVisible());
}

TEST_F(StartUpTest, AWindowThatRefusesStopsTheQuit)
{
    std::vector<QString> log;
    auto shown = std::make_unique<ProbeWindow>(log, "shown");
    auto refusing = std::make_unique<ProbeWindow>(log, "refusing", true);
    shown->show();
    // A hidden window with unsaved work asks and is told to stay.
    EXPECT_FALSE(quitApplication());
    EXPECT_EQ(log.back(), QString("refusing"));
    EXPECT_FALSE(applicationIsQuitting());
    // The program goes on: a second quit asks again.
    log.clear();
    EXPECT_FALSE(quitApplication());
    EXPECT_EQ(log.back(), QString("refusing"));
}

TEST_F(StartUpTest, QuitRefusedByAHiddenWindowAfterEveryOtherClosedShowsThatWindow)
{
    _NewAppInstance();
    std::vector<QString> log;
    auto shown = std::make_unique<ProbeWindow>(log, "shown");
    auto refusing = std::make_unique<ProbeWindow>(log, "hidden with changes", true);
    shown->show();
    MenuBar1::instance().item("FileQuit")->trigger();
    EXPECT_EQ(log, (std::vector<QString>{"shown", "hidden with changes"}));
    EXPECT_FALSE(shown->isVisible());
    // Nothing else is left on screen: the window that refused is shown, not
    // left running on where the user can neither see nor quit it.
    EXPECT_TRUE(refusing->isVisible());
    refusing->hide();
}

// Editor windows are asked before the other windows: a quit cancelled at one
// leaves the palette and the team list as they were. A hidden window that
// refuses comes on screen.
TEST_F(StartUpTest, AQuitCancelledAtAnEditorWindowClosesNoOtherWindow)
{
    _NewAppInstance();
    for (const bool editorShown : {true, false}) {
        SCOPED_TRACE(editorShown ? "editor shown" : "editor hidden");
        std::vector<QString> log;
        auto palette = std::make_unique<ProbeWindow>(log, "palette");
        palette->show();
        MenuBar1::instance().setFrontWindow(palette.get());
        QPointer<WindowEditing> editor = new WindowEditing();
        editor->setVisible(editorShown);
        editor->wVehicle->changedShadows = true;
        ui->questions.clear();
        ui->answers = {-1};

        MenuBar1::instance().item("FileQuit")->trigger();
        EXPECT_EQ(ui->questions.size(), 1);
        EXPECT_TRUE(log.empty());
        EXPECT_TRUE(palette->isVisible());
        ASSERT_TRUE(editor);
        EXPECT_TRUE(editor->isVisible());
        closeEditorWindowsUnsaved();
    }
}

// Every window with unsaved work is asked before any window closes: a quit
// cancelled at the second editor window leaves the one in front, which has
// nothing to save, open too. Answered No, the quit closes both, asking
// nothing more.
TEST_F(StartUpTest, AQuitAsksEveryWindowWithUnsavedWorkBeforeItClosesAnyWindow)
{
    _NewAppInstance();
    QPointer<WindowEditing> changed = new WindowEditing();
    changed->show();
    changed->wVehicle->changedShadows = true;
    QPointer<WindowEditing> empty = new WindowEditing();
    empty->show();
    MenuBar1::instance().setFrontWindow(empty);
    ui->questions.clear();
    ui->answers = {-1};

    MenuBar1::instance().item("FileQuit")->trigger();
    EXPECT_EQ(ui->questions.size(), 1);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isVisible());
    ASSERT_TRUE(changed);
    EXPECT_TRUE(changed->isVisible());
    EXPECT_TRUE(changed->wVehicle->changedShadows);

    ui->questions.clear();
    ui->answers = {0};
    EXPECT_TRUE(closeEveryWindow());
    EXPECT_EQ(ui->questions.size(), 1);
    EXPECT_FALSE(empty && empty->isVisible());
    EXPECT_FALSE(changed && changed->isVisible());
    closeEditorWindowsUnsaved();
}

namespace {
// What the user sees while a question waits: the window the question
// belongs to, whether that window is on screen, and the active window.
struct QuestionSeen {
    const QWidget* about = nullptr;
    bool aboutShown = false;
    const QWidget* active = nullptr;
};
} // namespace

// Each quit question is asked over the window it is about, whichever window
// was in front: two editor windows with unsaved work behind a clean one in
// front, and the hotpoint table with unsaved edits hidden. Each window asked
// about is shown, active and in front while its question waits, and the
// question belongs to it (its transient parent), so the user knows whose work
// a Yes saves. A Cancel leaves every window open; the window cancelled at
// stays on screen, the hidden table too when it was the one.
TEST_F(StartUpTest, EachQuitQuestionIsAskedOverTheWindowItIsAbout)
{
    _NewAppInstance();
    struct Case {
        const char* name;
        std::deque<int> answers;
        int asked;
        bool quits;
    };
    const Case cases[] = {
        {"every window answered No", {0, 0, 0}, 3, true},
        {"cancelled at the hotpoint table", {0, 0, -1}, 3, false},
        {"cancelled at the first editor window", {-1}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh start, the palette and the team list on screen.
        app().Event_Open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowTools::instance()));
        ASSERT_TRUE(QTest::qWaitFor([] { return WindowVehicles::existing() && WindowVehicles::existing()->isVisible(); }));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowVehicles::instance()));
        QPointer<WindowEditing> team012 = new WindowEditing();
        team012->wVehicle->changedShadows = true;
        QPointer<WindowEditing> team014 = new WindowEditing();
        team014->wVehicle->changedShadows = true;
        QPointer<WindowEditing> empty = new WindowEditing();
        empty->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(empty));
        QPointer<WindowHotTable> table = WindowHotTable::instance(NewWindow::Hidden);
        table->wChangedHotpoints = true;
        ASSERT_FALSE(table->isVisible());
        const std::vector<const QWidget*> withWork = {team012, team014, table};

        std::vector<QuestionSeen> seen;
        ui->whenAsked = [&](const QString&) {
            // The question's own event loop runs before the user can answer
            // it: what the window system was asked for has come about.
            QCoreApplication::processEvents();
            const QWidget* about = ui->questionWindows.back();
            seen.push_back({about, about && about->isVisible(), QApplication::activeWindow()});
        };
        ui->questions.clear();
        ui->questionWindows.clear();
        ui->answers = c.answers;
        MenuBar1::instance().item("FileQuit")->trigger();
        ui->whenAsked = nullptr;

        ASSERT_EQ(seen.size(), size_t(c.asked));
        for (size_t i = 0; i < seen.size(); ++i) {
            SCOPED_TRACE(ui->questions[int(i)].toStdString());
            EXPECT_NE(std::find(withWork.begin(), withWork.end(), seen[i].about), withWork.end());
            EXPECT_TRUE(seen[i].aboutShown);
            EXPECT_EQ(seen[i].active, seen[i].about);
            for (size_t j = 0; j < i; ++j)
                EXPECT_NE(seen[j].about, seen[i].about); // each window asked once
        }
        if (c.asked == 3) {
            EXPECT_EQ(seen.back().about, table.data()); // the windows on screen first
        }
        if (c.quits) {
            EXPECT_FALSE(team012 && team012->isVisible());
            EXPECT_FALSE(team014 && team014->isVisible());
            EXPECT_FALSE(empty && empty->isVisible());
            EXPECT_FALSE(table && table->isVisible());
        } else {
            ASSERT_TRUE(team012 && team014 && empty && table);
            EXPECT_TRUE(team012->isVisible() && team014->isVisible() && empty->isVisible());
            EXPECT_EQ(table->isVisible(), seen.back().about == table.data());
            EXPECT_TRUE(team012->wVehicle->changedShadows && team014->wVehicle->changedShadows);
            EXPECT_TRUE(table->wChangedHotpoints);
        }
        for (WindowEditing* w : WindowEditing::openWindows())
            w->wVehicle->changedShadows = false;
        if (table)
            table->wChangedHotpoints = false;
        ASSERT_TRUE(closeEveryWindow());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A hidden window shown for its question goes out of sight again when the
// quit is cancelled at a later window, which stays on screen: a Cancel leaves
// the windows as they were, the one the user cancelled at in front.
TEST_F(StartUpTest, AWindowShownOnlyForItsQuestionIsHiddenAgainWhenALaterOneIsCancelled)
{
    _NewAppInstance();
    QPointer<WindowEditing> editor = new WindowEditing(NewWindow::Hidden);
    editor->wVehicle->changedShadows = true;
    QPointer<WindowHotTable> table = WindowHotTable::instance(NewWindow::Hidden);
    table->wChangedHotpoints = true;
    std::vector<bool> shownWhenAsked;
    ui->whenAsked = [&](const QString&) {
        const QWidget* about = ui->questionWindows.back();
        shownWhenAsked.push_back(about && about->isVisible());
    };
    ui->answers = {0, -1};

    EXPECT_FALSE(closeEveryWindow());
    ui->whenAsked = nullptr;
    ASSERT_EQ(ui->questionWindows.size(), 2u);
    EXPECT_EQ(shownWhenAsked, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ui->questionWindows[0]->isVisible());
    EXPECT_TRUE(ui->questionWindows[1]->isVisible());
    ASSERT_TRUE(editor && table);
    table->wChangedHotpoints = false;
    table->hide();
    closeEditorWindowsUnsaved();
}

// An editor window closed with its work unsaved (answered No) is gone for
// the user though not yet deleted: a quit that follows at once (its close
// was the last window's) neither asks about it again nor brings it back.
TEST_F(StartUpTest, AnEditorWindowClosedWithoutSavingIsNotAskedAboutAgain)
{
    QPointer<WindowEditing> closed = new WindowEditing();
    closed->wVehicle->changedShadows = true;
    ui->answers = {0};
    ASSERT_TRUE(closed->close());
    ASSERT_EQ(ui->questions.size(), 1);

    EXPECT_TRUE(closeEveryWindow());
    EXPECT_EQ(ui->questions.size(), 1);
    ASSERT_TRUE(closed); // its deletion is still to come
    EXPECT_FALSE(closed->isVisible());
    closed->wVehicle->changedShadows = false;
}

// The items that show a window bring it back when the user had minimized it.
TEST_F(StartUpTest, TheItemsThatShowAWindowRestoreItWhenMinimized)
{
    app().Event_Open();
    const std::pair<QWidget*, const char*> windows[] = {
        {WindowHotTable::instance(), "MenuShowVehicleHotpointtable"},
        {WindowVehicles::instance(), "MenuShowVehicleTeamlist"},
    };
    _ApplicationAddMenuHandlers();
    for (const auto& [window, item] : windows) {
        SCOPED_TRACE(item);
        window->show();
        window->setWindowState(Qt::WindowMinimized);
        ASSERT_TRUE(window->isMinimized());
        MenuBar1::instance().dispatch(item);
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(window->isVisible());
    }
}

// Each Windows item brings its window to the front, active: when an editor
// window covers it, and when the window system does not show it though Qt
// takes it for shown (a window manager that lost its map).
TEST_F(StartUpTest, EachWindowsItemShowsItsWindowInFrontAndActive)
{
    app().Event_Open();
    _ApplicationAddMenuHandlers();
    struct Case {
        const char* item;
        QWidget* (*window)();
    };
    const Case cases[] = {
        {"MenuShowTools", [] { return static_cast<QWidget*>(WindowTools::instance()); }},
        {"MenuShowVehicleTeamlist", [] { return static_cast<QWidget*>(WindowVehicles::instance()); }},
        {"MenuShowVehicleHotpointtable", [] { return static_cast<QWidget*>(WindowHotTable::instance()); }},
    };
    for (const Case& c : cases) {
        for (const bool lostByTheWindowSystem : {false, true}) {
            SCOPED_TRACE(std::string(c.item) + (lostByTheWindowSystem ? ", lost by the window system" : ", covered"));
            QWidget* window = c.window();
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            QWidget cover;
            cover.setGeometry(window->frameGeometry().adjusted(-20, -20, 20, 20));
            cover.show();
            cover.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&cover));
            if (lostByTheWindowSystem) {
                // The window system stops showing it; Qt is not told.
                window->setAttribute(Qt::WA_DontShowOnScreen, true);
                window->setAttribute(Qt::WA_DontShowOnScreen, false);
                QCoreApplication::processEvents();
                ASSERT_TRUE(window->isVisible());
                ASSERT_FALSE(window->windowHandle()->isExposed());
            }

            MenuBar1::instance().dispatch(c.item);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
            EXPECT_EQ(QApplication::activeWindow(), window);
        }
    }
}

// A window shown again by its Windows item after its close box stands at the
// placement stored then, and already does when it is shown: a window manager
// maps it there instead of placing it anew.
TEST_F(StartUpTest, AWindowShownAgainIsMappedAtThePlacementStoredWhenItClosed)
{
    app().Event_Open();
    _ApplicationAddMenuHandlers();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* item;
        QWidget* (*window)();
        bool keepsItsSize;
    };
    const Case cases[] = {
        {"MenuShowTools", [] { return static_cast<QWidget*>(WindowTools::instance()); }, true},
        {"MenuShowVehicleTeamlist", [] { return static_cast<QWidget*>(WindowVehicles::instance()); }, false},
        {"MenuShowVehicleHotpointtable", [] { return static_cast<QWidget*>(WindowHotTable::instance()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        MenuBar1::instance().dispatch(c.item);
        QWidget* window = c.window();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        // The user drags and sizes it, then closes it.
        const QRect moved(area.left() + 300, area.top() + 200, c.keepsItsSize ? window->width() : 330,
                          c.keepsItsSize ? window->height() : 260);
        window->setGeometry(moved);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window->close() || !window->isVisible());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        WindowShowLog counter;
        MenuBar1::instance().dispatch(c.item);
        window = c.window();
        EXPECT_EQ(counter.shows[window], 1);
        EXPECT_EQ(counter.geometryWhenShown[window], moved);
        EXPECT_EQ(window->geometry(), moved);
        window->hide();
    }
}

TEST_F(StartUpTest, TheProgressWindowRefusesTheUserButNotTheQuit)
{
    std::vector<QString> log;
    QPointer<WindowProgress> progress = WindowProgress::instance();
    EXPECT_FALSE(progress->close()); // no close box for the user
    ASSERT_TRUE(progress);
    EXPECT_TRUE(closeEveryWindow());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(progress.isNull());
}

TEST_F(StartUpTest, TheArchivesConversionsAskForTheSourceKindsFile)
{
    _ApplicationAddMenuHandlers();
    MenuBar1& bar = MenuBar1::instance();
    struct Case {
        const char* item;
        const char* asked;
    };
    for (const Case& c : {Case{"ConvertCC3toCC4", "CC3 *.NSD"}, Case{"ConvertCC4toCC3", "CC4/5/M *.SPR"}}) {
        ui->openRequests.clear();
        bar.item(c.item)->trigger(); // the open dialog is cancelled: nothing is written
        ASSERT_EQ(ui->openRequests.size(), 1u) << c.item;
        const FileDialogRequest& r = ui->openRequests.front();
        EXPECT_TRUE((r.title + r.prompt).contains(c.asked)) << c.item;
        EXPECT_TRUE(ui->saveRequests.empty());
    }
}

namespace {
// Runs the event loop until the program quits, or fails it after a while.
// The timer goes with the run: a later exit would end every event loop of
// the tests that follow, a modal dialog's too.
int runEventLoop()
{
    QTimer failsafe;
    failsafe.setSingleShot(true);
    QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    failsafe.start(3000);
    return QCoreApplication::exec();
}
} // namespace

TEST_F(StartUpTest, QuitEndsTheEventLoopCleanly)
{
    _NewAppInstance();
    std::vector<QString> log;
    auto window = std::make_unique<ProbeWindow>(log, "window");
    window->show();
    QTimer::singleShot(0, [] { MenuBar1::instance().item("FileQuit")->trigger(); });
    EXPECT_EQ(runEventLoop(), 0);
    EXPECT_EQ(log, (std::vector<QString>{"window"}));
}

TEST_F(StartUpTest, ClosingTheLastVisibleWindowQuitsAndAHiddenRefusingWindowIsShown)
{
    QApplication::setQuitOnLastWindowClosed(false); // as the program runs
    quitWhenTheLastWindowHasGone();
    std::vector<QString> log;
    {
        auto palette = std::make_unique<ProbeWindow>(log, "palette");
        palette->setWindowFlags(Qt::Tool);
        auto editor = std::make_unique<ProbeWindow>(log, "editor");
        palette->show();
        editor->show();
        // Closing the editor leaves the palette: the program goes on.
        QTimer::singleShot(0, [&] { editor->close(); });
        QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(runEventLoop(), 7);
        // Closing the palette too quits.
        log.clear();
        QTimer::singleShot(0, [&] { palette->close(); });
        EXPECT_EQ(runEventLoop(), 0);
    }
    {
        auto table = std::make_unique<ProbeWindow>(log, "table with changes", true);
        auto editor = std::make_unique<ProbeWindow>(log, "editor");
        editor->show();
        QTimer::singleShot(0, [&] { editor->close(); });
        QTimer::singleShot(100, [] { QCoreApplication::exit(7); });
        EXPECT_EQ(runEventLoop(), 7);
        EXPECT_TRUE(table->isVisible());
        table->hide();
    }
    quitWhenTheLastWindowHasGone(false);
    QApplication::setQuitOnLastWindowClosed(true);
}
