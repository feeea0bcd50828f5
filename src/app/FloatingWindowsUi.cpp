#include "app/FloatingWindowsUi.h"

#include "app/AppStartupUi.h"
#include "app/WindowPlacementUi.h"
#include "platform/X11Windows.h"

#include <QApplication>
#include <QDateTime>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace {

// Whether the window manager was asked to keep the floating window above
// since it was last shown.
constexpr const char* KeptAbove = "umbrakKeptAbove";

// How long the stacking is left to settle before it is looked at: a window
// manager restacks several windows for one click, or moves the floating
// windows it was told to keep above no longer.
constexpr int SettleMilliseconds = 30;
constexpr int LetGoMilliseconds = 150;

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

    // The windows' ids in their stacking order, bottom-most first.
    QVector<quintptr> bottomMostFirst() const
    {
        const QList<QWidget*> windows = floating + documents;
        const QVector<int> order = topMostFirst(floatingPlaces + documentPlaces);
        QVector<quintptr> ids;
        for (auto i = order.crbegin(); i != order.crend(); ++i)
            ids << quintptr(windows[*i]->winId());
        return ids;
    }

    // The document window that stands above the others; none without one.
    QWidget* topDocument() const
    {
        if (documentPlaces.isEmpty())
            return nullptr;
        const auto top = std::max_element(documentPlaces.begin(), documentPlaces.end());
        return *top < 0 ? nullptr : documents[int(top - documentPlaces.begin())];
    }

    // Puts the floating windows given by their indices, top-most first,
    // right above the top-most document window, keeping their order.
    void putRightAboveTheDocuments(const QVector<int>& topMostFirst) const
    {
        QWidget* top = topDocument();
        if (!top)
            return;
        for (const int f : topMostFirst)
            X11Windows::stackRightAbove(floating[f]->windowHandle(), top->windowHandle());
    }
};

class FloatingWindows : public QObject {
public:
    static FloatingWindows& instance()
    {
        static QPointer<FloatingWindows> watch;
        if (!watch) {
            watch = new FloatingWindows();
            watch->setParent(qApp);
        }
        return *watch;
    }

    // The user activated a window: the program looks again, and tries
    // again where a window manager put the floating windows back below.
    void userActed()
    {
        answers_.userActed();
        update();
    }

    void update()
    {
        if (!X11Windows::active())
            return;
        if (X11Windows::windowManagerKeepsWindowsAbove())
            keepAboveByState();
        else if (aboveWanted())
            settle_.start();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show && watched->isWidgetType() && isFloating(static_cast<QWidget*>(watched))) {
            // On its way to the screen: the window manager sees it mapped
            // outside the program's group.
            X11Windows::leaveTheProgramsGroup(static_cast<QWidget*>(watched)->windowHandle());
            return false;
        }
        if (type == QEvent::Hide && watched->isWidgetType() && isDocument(static_cast<QWidget*>(watched))) {
            documentHidden(static_cast<QWidget*>(watched));
            return false;
        }
        if (type != QEvent::Expose && type != QEvent::Hide)
            return false;
        QWidget* window = nullptr;
        if (auto* handle = qobject_cast<QWindow*>(watched); handle && type == QEvent::Expose && handle->handle())
            window = QWidget::find(handle->winId());
        else if (watched->isWidgetType())
            window = static_cast<QWidget*>(watched);
        if (!isFloating(window))
            return false;
        if (type == QEvent::Hide) {
            // Shown again, it comes on screen in the window manager's
            // usual layer.
            window->setProperty(KeptAbove, false);
        } else if (window->windowHandle()->isExposed()) {
            if (!window->property(KeptAbove).toBool())
                QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    FloatingWindows()
    {
        settle_.setSingleShot(true);
        settle_.setInterval(SettleMilliseconds);
        connect(&settle_, &QTimer::timeout, this, &FloatingWindows::restackIfCovered);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] { userActed(); });
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            QWidget* window = focus && focus->handle() ? QWidget::find(focus->winId()) : nullptr;
            if (!isDocument(window)) {
                update();
                return;
            }
            recent_.removeAll(window);
            recent_.prepend(window);
            userActed();
        });
        qApp->installEventFilter(this);
        X11Windows::watchStacking([this] {
            if (aboveWanted() && !X11Windows::windowManagerKeepsWindowsAbove())
                settle_.start();
        });
    }

    // The window manager keeps them above while they are wanted there; it
    // is told only when that changes. Let go, they stand right above the
    // top-most document window: a window manager that puts them on top of
    // the other windows instead would have them cover the window of the
    // program the user went to.
    void keepAboveByState()
    {
        const bool wanted = aboveWanted();
        bool letGo = false;
        for (QWidget* floating : Stacking::onScreenOf(isFloating)) {
            if (floating->property(KeptAbove).toBool() == wanted)
                continue;
            floating->setProperty(KeptAbove, wanted);
            X11Windows::keepAbove(floating->windowHandle(), wanted);
            letGo = letGo || !wanted;
        }
        if (letGo)
            QTimer::singleShot(LetGoMilliseconds, this, &FloatingWindows::stayUnderTheActiveWindow);
    }

    // Let go, the floating windows stand where the window manager puts them
    // in its usual layer: some put them right below the active window,
    // others on top of the other windows, where they would cover the window
    // of the program the user went to. There they are put right above the
    // top-most document window instead, once.
    void stayUnderTheActiveWindow()
    {
        const quintptr active = X11Windows::activeWindowOfAnotherProgram();
        if (aboveWanted() || !active || !X11Windows::windowManagerRestacksOnRequest())
            return;
        const Stacking stacking = Stacking::now();
        const int activePlace = X11Windows::stackingPlacesOf({active}).value(0, -1);
        const bool covering = std::any_of(stacking.floatingPlaces.begin(), stacking.floatingPlaces.end(),
                                          [activePlace](int place) { return place > activePlace; });
        if (activePlace >= 0 && covering)
            stacking.putRightAboveTheDocuments(topMostFirst(stacking.floatingPlaces));
    }

    // Where no window manager keeps them above: put above the document
    // windows when the stacking shows one of those above them.
    void restackIfCovered()
    {
        // A menu of the program stays in front; the stacking is looked at
        // again when it closes.
        if (!aboveWanted() || QApplication::activePopupWidget() || X11Windows::windowManagerKeepsWindowsAbove())
            return;
        const Stacking stacking = Stacking::now();
        const QVector<int> restack = floatingWindowsToRestack(stacking.floatingPlaces, stacking.documentPlaces);
        if (restack.isEmpty()
            || !answers_.restackNow(stacking.bottomMostFirst(), QDateTime::currentMSecsSinceEpoch()))
            return;
        stacking.putRightAboveTheDocuments(restack);
    }

    // The document window the user worked in went: the keyboard goes to
    // the one worked in before, not to whatever window the window manager
    // picks (a floating window the user clicked last, say).
    void documentHidden(QWidget* document)
    {
        const bool wasLast = !recent_.isEmpty() && recent_.first() == document;
        recent_.removeAll(document);
        recent_.removeAll(nullptr);
        if (!wasLast || !X11Windows::active() || applicationIsQuitting())
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (applicationIsQuitting() || QApplication::activeModalWidget())
                    return;
                for (const QPointer<QWidget>& w : recent_) {
                    if (w && onScreen(w)) {
                        w->activateWindow();
                        return;
                    }
                }
            },
            Qt::QueuedConnection);
    }

    QTimer settle_;
    FloatingRestackAnswers answers_;
    QList<QPointer<QWidget>> recent_;  // the document windows the user worked in, latest first
};

} // namespace

bool FloatingRestackAnswers::restackNow(const QVector<quintptr>& bottomMostFirst, qint64 now)
{
    if (answers_ >= AnswersToGiveUp)
        return false;
    const bool answered = now - restackedAt_ < AnswerMilliseconds && bottomMostFirst == before_;
    answers_ = answered ? answers_ + 1 : 0;
    if (answers_ >= AnswersToGiveUp)
        return false;
    before_ = bottomMostFirst;
    restackedAt_ = now;
    return true;
}

void FloatingRestackAnswers::userActed()
{
    answers_ = 0;
    before_.clear();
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
    FloatingWindows::instance().update();
}
