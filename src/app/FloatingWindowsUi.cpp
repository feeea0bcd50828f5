#include "app/FloatingWindowsUi.h"

#include "app/AppStartupUi.h"
#include "app/WindowPlacementUi.h"
#include "app/X11WindowsUi.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// How long the stacking is left to settle before it is looked at: a window
// manager restacks several windows for one click.
constexpr int SettleMilliseconds = 30;
// How long after the user went to another workspace the keyboard that the
// window manager gives a floating window is taken for its choice, not the
// user's.
constexpr int FocusAfterSwitchMilliseconds = 1000;
// How long after a document window was minimised a floating window that
// the window manager minimises is taken to go with it.
constexpr int MinimisedWithMilliseconds = 500;
// How long the window manager is given to put its windows away when it
// shows the desktop.
constexpr int DesktopMilliseconds = 200;

bool isFloating(const QWidget* w)
{
    return isUserWindow(w) && w->windowType() == Qt::Tool;
}

bool isDocument(const QWidget* w)
{
    return isUserWindow(w) && w->windowType() == Qt::Window;
}

bool onScreen(const QWidget* w)
{
    return w->isVisible() && !w->isMinimized() && w->windowHandle() && w->windowHandle()->isExposed();
}

// The floating windows are to be above now: the user works in the program
// (one of its windows has the keyboard) and no modal dialog waits.
bool aboveWanted()
{
    return QGuiApplication::applicationState() == Qt::ApplicationActive && !QApplication::activeModalWidget();
}

// The indices of the windows at these places that are on screen, the
// top-most first: each put right above the same window in turn, they keep
// their order among themselves.
QVector<int> topMostFirst(const QVector<int>& places)
{
    QVector<int> shown;
    for (int i = 0; i < places.size(); ++i)
        if (places[i] >= 0)
            shown << i;
    std::sort(shown.begin(), shown.end(), [&](int a, int b) { return places[a] > places[b]; });
    return shown;
}

// The program's windows on screen now: the floating windows and the
// document windows, with their places in the X server's stacking.
struct Stacking {
    QList<QWidget*> floating;
    QList<QWidget*> documents;
    QVector<int> floatingPlaces;
    QVector<int> documentPlaces;

    static QList<QWidget*> onScreenOf(bool (*kind)(const QWidget*))
    {
        QList<QWidget*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (kind(w) && onScreen(w))
                found << w;
        return found;
    }

    static Stacking now()
    {
        Stacking s;
        s.floating = onScreenOf(isFloating);
        s.documents = onScreenOf(isDocument);
        QVector<QWindow*> handles;
        for (QWidget* w : s.floating + s.documents)
            handles << w->windowHandle();
        const QVector<int> places = X11Windows::stackingPlaces(handles);
        s.floatingPlaces = places.mid(0, s.floating.size());
        s.documentPlaces = places.mid(s.floating.size());
        return s;
    }

    // The document window that stands above the others; none without one.
    QWidget* topDocument() const
    {
        if (documentPlaces.isEmpty())
            return nullptr;
        const auto top = std::max_element(documentPlaces.begin(), documentPlaces.end());
        return *top < 0 ? nullptr : documents[int(top - documentPlaces.begin())];
    }
};

class FloatingWindows : public QObject {
public:
    static void install()
    {
        static QPointer<FloatingWindows> watch;
        if (!watch) {
            watch = new FloatingWindows();
            watch->setParent(qApp);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowStateChange)
            || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (type == QEvent::Show && isFloating(widget)) {
            // On its way to the screen: Qt tells the window manager of it
            // right after this.
            X11Windows::nameTransientOwner(widget->windowHandle(), transientForTheGroup());
            X11Windows::stayOutOfTaskbars(widget->windowHandle());
            // Once the window manager has framed and placed it.
            const QPointer<QWidget> shown(widget);
            QTimer::singleShot(FrameWaitMilliseconds, this, [shown] {
                if (shown && shown->windowHandle()->isExposed())
                    X11Windows::tellQtWhereItStands(shown->windowHandle());
            });
        } else if (type == QEvent::Show && isDocument(widget)) {
            // Its frame is watched once the window manager has put it
            // around it; one shown over them is looked at then.
            QTimer::singleShot(FrameWaitMilliseconds, this, [] { X11Windows::updateStackingWatch(); });
        } else if (type == QEvent::WindowStateChange && widget->isMinimized()) {
            minimised(widget);
        } else if (type == QEvent::WindowStateChange && isDocument(widget)) {
            // Back from fullscreen (or maximised, or back from that): the
            // window manager may leave it above them where it kept it in
            // front while fullscreen (icewm, fluxbox), with no restack to
            // tell; some tell of the state before they have put the window
            // back among the others (fluxbox).
            followARestack();
            QTimer::singleShot(FrameWaitMilliseconds, this, [this] { followARestack(); });
        } else if (type == QEvent::Hide && isDocument(widget)) {
            documentHidden(widget, event->spontaneous());
            X11Windows::updateStackingWatch();
        } else if (type == QEvent::Hide && widget->windowType() == Qt::Popup && lookWhenTheMenuCloses_) {
            // A menu closed over a document window the user raised.
            lookWhenTheMenuCloses_ = false;
            settle_.start();
        }
        return false;
    }

private:
    FloatingWindows()
    {
        settle_.setSingleShot(true);
        settle_.setInterval(SettleMilliseconds);
        connect(&settle_, &QTimer::timeout, this, &FloatingWindows::restackIfCovered);
        keyboardBack_.setSingleShot(true);
        keyboardBack_.setInterval(DesktopMilliseconds);
        connect(&keyboardBack_, &QTimer::timeout, this, [this] {
            if (isFloating(QApplication::activeWindow()))
                giveTheKeyboardBack();
        });
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            QWidget* window = focus && focus->handle() ? QWidget::find(focus->winId()) : nullptr;
            if (isFloating(window) && workspaceSwitch_.isValid()
                && workspaceSwitch_.elapsed() < FocusAfterSwitchMilliseconds)
                keyboardBack_.start();
            if (!isDocument(window))
                return;
            recent_.removeAll(window);
            recent_.prepend(window);
            followToItsWorkspace(window);
        });
        qApp->installEventFilter(this);
        X11Windows::watchWorkspaces(this, [this](const X11Windows::WorkspaceNotice& notice) {
            if (notice.switched) {
                // The window manager gives the keyboard to a window of the
                // workspace the user went to: not to a floating window (one
                // that had it before keeps it without a change of focus).
                // Once it has shown the windows there (Qt takes them for
                // minimised until then).
                workspaceSwitch_.start();
                keyboardBack_.start();
            }
            if (notice.desktop)
                withTheDesktop();
            if (!recent_.isEmpty() && recent_.first() && notice.moved.contains(recent_.first()->windowHandle()))
                followToItsWorkspace(recent_.first());
        });
        X11Windows::watchWindowManager(this, [this] {
            // As if the program had started under the window manager that
            // runs now.
            for (QWidget* floating : QApplication::topLevelWidgets())
                if (isFloating(floating) && floating->isVisible())
                    X11Windows::nameTransientOwner(floating->windowHandle(), transientForTheGroup());
        });
        X11Windows::watchStacking(
            this,
            [] {
                QVector<QWindow*> documents;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (isDocument(w) && w->isVisible() && w->windowHandle())
                        documents << w->windowHandle();
                return documents;
            },
            [this] { followARestack(); });
        clock_.start();
    }

    // A document window was raised or shown: the stacking is looked at once
    // it has settled.
    void followARestack()
    {
        remedy_ = Remedy::RightAbove;
        settle_.start();
    }

    // Named transient for the program's group where a window manager that
    // follows the conventions runs (fluxbox among them: it keeps them above
    // no better for it, nor worse); else Qt's leader.
    static bool transientForTheGroup() { return X11Windows::windowManagerFollowsConventions(); }

    // A document window stands over a floating window while the user works
    // in the program: the window manager keeps no group transients above
    // (twm, fluxbox, or none at all), or not after what it just did (icewm
    // after fullscreen). They are put right above the top-most document
    // window, as the window manager is asked to; where it takes that
    // request otherwise (fluxbox), raised through the state of the windows
    // kept above others, but only where nothing of another program stands
    // above that document window; where that too leaves them below, it is
    // left to the window manager.
    void restackIfCovered()
    {
        // A menu of the program stays in front; the stacking is looked at
        // again when it closes.
        if (QApplication::activePopupWidget()) {
            lookWhenTheMenuCloses_ = true;
            return;
        }
        if (!aboveWanted())
            return;
        const Stacking stacking = Stacking::now();
        const QVector<int> covered = floatingWindowsToRestack(stacking.floatingPlaces, stacking.documentPlaces);
        QWidget* top = stacking.topDocument();
        // A fullscreen window is the window manager's to keep in front.
        if (top && X11Windows::fullscreen(top->windowHandle()))
            return;
        if (covered.isEmpty() || !top)
            return;
        switch (std::exchange(remedy_, Remedy::None)) {
        case Remedy::RightAbove:
            // fluxbox raises a window the user raised a second time a
            // moment later; a window manager that answered every restack
            // so would restack against the program for ever.
            if (!rounds_.mayRestack(clock_.elapsed()))
                break;
            for (const int f : covered)
                X11Windows::stackRightAbove(stacking.floating[f]->windowHandle(), top->windowHandle());
            remedy_ = Remedy::ThroughTheAboveState;
            // Looked at again once the window manager has answered.
            settle_.start();
            break;
        case Remedy::ThroughTheAboveState: {
            if (X11Windows::anotherProgramsWindowAbove(top->windowHandle()))
                break;
            // Bottom-most first: each goes to the top in turn.
            for (auto f = covered.crbegin(); f != covered.crend(); ++f)
                X11Windows::raiseThroughTheAboveState(stacking.floating[*f]->windowHandle());
            break;
        }
        case Remedy::None:
            break;
        }
    }

    // The window manager put the document window the user works in on
    // another workspace, or the user went to one where it stands: the
    // floating windows go there too.
    void followToItsWorkspace(QWidget* document)
    {
        const std::optional<quint32> workspace = X11Windows::workspaceOf(document->windowHandle());
        if (!workspace)
            return;
        // Those on another workspace are neither on screen nor, for some
        // window managers, shown (Qt takes them for minimised).
        for (QWidget* floating : QApplication::topLevelWidgets())
            if (isFloating(floating) && floating->isVisible()
                && X11Windows::workspaceOf(floating->windowHandle()) != workspace)
                X11Windows::moveToWorkspace(floating->windowHandle(), *workspace);
    }

    // The document window the user worked in went: the keyboard goes to
    // the one worked in before, not to whatever window the window manager
    // picks (a floating window the user clicked last, say). One the window
    // manager put away (minimised, or on another workspace: some window
    // managers hide those) is still one the user worked in when it is back.
    void documentHidden(QWidget* document, bool putAway)
    {
        const bool wasLast = !recent_.isEmpty() && recent_.first() == document;
        if (!putAway)
            recent_.removeAll(document);
        recent_.removeAll(nullptr);
        if (wasLast && !applicationIsQuitting())
            QMetaObject::invokeMethod(this, [this] { giveTheKeyboardBack(); }, Qt::QueuedConnection);
    }

    // To the document window worked in last that is on screen (or on its
    // way there, on the workspace the user went to): never one on another
    // workspace, which would take the user there.
    void giveTheKeyboardBack()
    {
        if (applicationIsQuitting() || QApplication::activeModalWidget())
            return;
        for (const QPointer<QWidget>& w : recent_) {
            if (w && w->isVisible() && !w->isMinimized()
                && X11Windows::onTheCurrentWorkspace(w->windowHandle())) {
                w->activateWindow();
                return;
            }
        }
    }

    // A window was minimised. A document window: the window manager may
    // minimise the floating windows with it (xfwm4 does with the last one),
    // which come back at once. A floating window, minimised by the window
    // manager in the moment after: back. Minimised by the user, or with the
    // desktop shown, it stays.
    void minimised(QWidget* window)
    {
        if (isDocument(window)) {
            documentMinimised_.start();
            return;
        }
        if (!isFloating(window) || !documentMinimised_.isValid()
            || documentMinimised_.elapsed() > MinimisedWithMilliseconds)
            return;
        // Once the window manager has said whether it shows the desktop.
        const QPointer<QWidget> floating(window);
        QTimer::singleShot(DesktopMilliseconds, this, [floating] {
            if (floating && floating->isMinimized() && !X11Windows::showingTheDesktop())
                floating->showNormal();
        });
    }

    // The desktop was shown: a floating window the window manager left on
    // screen (icewm leaves one it may not minimise) goes with the program's
    // other windows, and comes back with them, where it stood, when the
    // desktop is put away. A floating window alone on screen stays: the
    // program ends when its last window goes.
    void withTheDesktop()
    {
        if (X11Windows::showingTheDesktop()) {
            // Once the window manager has put its windows away.
            QTimer::singleShot(DesktopMilliseconds, this, [this] {
                if (!X11Windows::showingTheDesktop())
                    return;
                const QList<QWidget*> left = Stacking::onScreenOf(isFloating);
                const QWidgetList all = QApplication::topLevelWidgets();
                const bool othersStay = std::any_of(all.begin(), all.end(), [&left](QWidget* w) {
                    return isUserWindow(w) && w->isVisible() && !left.contains(w);
                });
                if (!othersStay)
                    return;
                for (QWidget* floating : left) {
                    putAwayWithTheDesktop_ << floating;
                    floating->hide();
                }
            });
        } else {
            for (const QPointer<QWidget>& floating : std::exchange(putAwayWithTheDesktop_, {}))
                if (floating && !floating->isVisible()) {
                    keepWhereItStood(floating);
                    floating->show();
                }
        }
    }

    // What is asked of the window manager next when a document window
    // stands over a floating window.
    enum class Remedy { RightAbove, ThroughTheAboveState, None };

    QTimer settle_;
    QTimer keyboardBack_;                             // gives a floating window's keyboard to a document window
    QElapsedTimer workspaceSwitch_;                   // since the user last went to another workspace
    QElapsedTimer documentMinimised_;                 // since a document window was last minimised
    QElapsedTimer clock_;                             // the time of the rounds
    RestackRounds rounds_;
    QList<QPointer<QWidget>> putAwayWithTheDesktop_;  // the floating windows hidden with the desktop
    Remedy remedy_ = Remedy::RightAbove;
    bool lookWhenTheMenuCloses_ = false;  // a document window was raised while a menu was open
    QList<QPointer<QWidget>> recent_;     // the document windows the user worked in, latest first
};

} // namespace

bool RestackRounds::mayRestack(qint64 now)
{
    while (!rounds_.isEmpty() && now - rounds_.first() >= Milliseconds)
        rounds_.removeFirst();
    if (rounds_.size() >= Most)
        return false;
    rounds_ << now;
    return true;
}

QVector<int> floatingWindowsToRestack(const QVector<int>& floatingPlaces, const QVector<int>& documentPlaces)
{
    const int topDocument = documentPlaces.isEmpty() ? -1 : *std::max_element(documentPlaces.begin(), documentPlaces.end());
    const bool covered = std::any_of(floatingPlaces.begin(), floatingPlaces.end(),
                                     [topDocument](int place) { return place >= 0 && place < topDocument; });
    return covered ? topMostFirst(floatingPlaces) : QVector<int>();
}

void keepFloatingWindowsAbove()
{
    if (X11Windows::active() && !qEnvironmentVariableIsSet("UMBRAK_QT_WINDOW_DEFAULTS"))
        FloatingWindows::install();
}
