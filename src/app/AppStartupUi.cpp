#include "app/AppStartupUi.h"

#include "app/App.h"
#include "app/FloatingWindowsUi.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "app/WindowProgress.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/WindowVehicles.h"
#include "editor/selection/ClipboardPictures.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "prefs/PreferencesFile.h"
#include "resources/BuiltInImages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScopedValueRollback>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

bool quitting = false;
// Set once every window with unsaved work has been asked: the windows then
// close without asking again.
bool questionsAnswered = false;

// The windows that may refuse to close: an editor window or the hotpoint
// table holding unsaved work. An editor window closed already (its work
// settled, the window on its way out) refuses nothing and asks nothing.
bool mayRefuseToClose(QWidget* w)
{
    if (auto* editor = dynamic_cast<WindowEditing*>(w))
        return !editor->isClosed();
    return dynamic_cast<WindowHotTable*>(w);
}

// Asks a window that may refuse whether its unsaved work is to be saved;
// false when the user cancelled (or a save failed).
bool answeredBeforeQuit(QWidget* w)
{
    if (auto* editor = dynamic_cast<WindowEditing*>(w))
        return !editor->Event_CancelClose(true);
    if (auto* table = dynamic_cast<WindowHotTable*>(w))
        return !table->Event_CancelClose(true);
    return true;
}

// Every window of the program, visible ones first (most recently active
// first), then the hidden ones; the windows that may refuse come before all
// others, so a quit the user cancels has closed no palette or team list.
std::vector<QPointer<QWidget>> everyWindow()
{
    std::vector<QPointer<QWidget>> visible;
    std::vector<QPointer<QWidget>> hidden;
    QWidget* front = MenuBar1::instance().frontWindow();
    if (front)
        visible.emplace_back(front);
    for (QWidget* w : QApplication::allWidgets()) {
        if (!isUserWindow(w) || w == front)
            continue;
        (w->isVisible() ? visible : hidden).emplace_back(w);
    }
    visible.insert(visible.end(), hidden.begin(), hidden.end());
    std::stable_partition(visible.begin(), visible.end(),
                          [](const QPointer<QWidget>& w) { return w && mayRefuseToClose(w.data()); });
    return visible;
}

} // namespace

void _NewAppInstance()
{
    MenuBar1::instance().setQuitAction([] { quitOrShowTheRefusingWindow(); });
}

void _MakeDefaultView()
{
    // The default editor window: not bound to a CC2 team, never counted,
    // hidden until the palette's first button shows it.
    WindowEditing::instance(NewWindow::Hidden);
}

void App::Event_Open()
{
    // Every window and dialog comes on screen with its whole frame, and the
    // palette and the team list float above the editor windows.
    watchWindowsComingOnScreen();
    keepFloatingWindowsAbove();
    // What the clipboard offers is known before a menu asks for it.
    ClipboardPictures::watch();

    // Every property gets its start value (the four placement records among
    // them), then the 151 team and 256 vehicle records are made.
    SetStartValues();
    CreateTeamAndVehicleRecords();

    // The permanent windows, built hidden in this order: progress window,
    // hotpoint table window, default editor window, tool palette, CC2 team
    // list. Each is fetched through its accessor, which builds it. None is
    // shown before the end, which shows each window that shows once.
    WindowProgress::instance()->hide();
    WindowHotTable::instance(NewWindow::Hidden)->hide();
    WindowEditing::instance(NewWindow::Hidden)->hide();
    WindowTools::instance(NewWindow::Hidden)->hide();
    WindowVehicles::instance(NewWindow::Hidden)->hide();

    // The palette stands in the top left corner; the preferences file may
    // move it.
    placeInTopLeftCorner(WindowTools::instance());

    // The settings file; its window keys move and size the palette, the team
    // list and the hotpoint table window, and set their lists' text size.
    const PreferencesFile::WindowKeysRead windows = ReadPreferencesFile();
    applyWindowKeys(WindowTools::instance(), windows.tools, {});
    WindowVehicles* teams = WindowVehicles::instance();
    const bool teamsPlaced =
        applyWindowKeys(teams, windows.vehicles, [teams](int size) { teams->setListTextSize(size); });
    WindowHotTable* table = WindowHotTable::instance();
    applyWindowKeys(table, windows.hotTable, [table](int size) { table->setListTextSize(size); });

    // The palette was built before the read: its swatches, brush orientation
    // and size lists take the values read.
    WindowTools::instance()->OpenControls();
    WindowTools::instance()->show();
    // The team list stands 6 pixels right of the palette unless the file
    // placed it. The frames the window manager puts around the two are
    // known once the palette is on screen: the team list is placed then,
    // once, and shown when the setting asks for it.
    if (teamsPlaced) {
        teams->setVisible(gPreferCC2Editing);
    } else {
        placeRightOfOnceShown(teams, WindowTools::instance(), gPreferCC2Editing);
    }
}

void App::Event_Close()
{
    WritePreferencesFile();
}

bool applicationIsQuitting()
{
    return quitting;
}

bool quitQuestionsAnswered()
{
    return quitting && questionsAnswered;
}

bool closeEveryWindow(QWidget** refusedBy)
{
    const QScopedValueRollback<bool> quit(quitting, true);
    const std::vector<QPointer<QWidget>> windows = everyWindow();
    std::vector<QPointer<QWidget>> hidden;
    for (const QPointer<QWidget>& w : windows)
        if (!w->isVisible())
            hidden.push_back(w);
    // Every window with unsaved work is asked before any window closes, so
    // that a Cancel leaves every window open. Each is asked in front (a
    // hidden one shown): after a Cancel the windows shown for their
    // questions are hidden again, all but the one the user cancelled at,
    // which stays in front with its work.
    for (const QPointer<QWidget>& w : windows) {
        if (w && mayRefuseToClose(w.data()) && !answeredBeforeQuit(w.data())) {
            for (const QPointer<QWidget>& shown : hidden)
                if (shown && shown != w && shown->isVisible())
                    shown->hide();
            if (refusedBy)
                *refusedBy = w;
            return false;
        }
    }
    const QScopedValueRollback<bool> answered(questionsAnswered, true);
    for (const QPointer<QWidget>& w : windows) {
        if (w && !w->close()) {
            if (refusedBy)
                *refusedBy = w;
            return false;
        }
    }
    return true;
}

bool anyWindowVisible()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isUserWindow(w) && w->isVisible())
            return true;
    return false;
}

namespace {

// Looks, once the events of the moment are done, whether a window is left.
class LastWindowWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType() && !quitting && !pending_) {
            auto* w = static_cast<QWidget*>(watched);
            if (isUserWindow(w)) {
                pending_ = true;
                QMetaObject::invokeMethod(this, [this] { check(); }, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    void check()
    {
        pending_ = false;
        if (anyWindowVisible())
            return;
        quitOrShowTheRefusingWindow();
    }
    bool pending_ = false;
};

} // namespace

void quitWhenTheLastWindowHasGone(bool on)
{
    static QPointer<LastWindowWatcher> watcher;
    if (on && !watcher) {
        watcher = new LastWindowWatcher();
        watcher->setParent(qApp);
        qApp->installEventFilter(watcher);
    } else if (!on && watcher) {
        delete watcher.data();
    }
}

bool quitApplication(QWidget** refusedBy)
{
    if (!closeEveryWindow(refusedBy))
        return false;
    App::instance().Event_Close();
    QCoreApplication::quit();
    return true;
}

void quitOrShowTheRefusingWindow()
{
    QWidget* refusing = nullptr;
    if (!quitApplication(&refusing) && refusing && !refusing->isVisible())
        refusing->show();
}

void finishRun()
{
    // The menus (popups) belong to the menu bar, which releases them last.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowType() != Qt::Popup)
            windows.emplace_back(w);
    for (const QPointer<QWidget>& w : windows)
        delete w.data();
    releaseBuiltInPictures();
    MenuBar1::release();
}
