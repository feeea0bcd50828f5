#include "app/WindowPlacementUi.h"

#include "app/X11WindowsUi.h"
#include "prefs/PreferencesFile.h"
#include "prefs/WindowPrefsClass.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <optional>

bool isUserWindow(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

namespace {

// How much of a window's top edge must lie on a screen for the user to take
// hold of it there.
constexpr int GripWidth = 40;
constexpr int GripHeight = 20;

// A window asked to show that the window system has not shown after this
// long is taken for lost, not for one on its way.
constexpr qint64 MapWaitMilliseconds = 500;

// A frame that has kept still this long is taken as the window manager's
// last word on it.
constexpr int FrameSettleMilliseconds = 100;

// What is known of a window, kept on it.
constexpr const char* OnScreenBefore = "umbrakOnScreenBefore";       // the window system showed it once
constexpr const char* ShownSinceLastMap = "umbrakAwaitsTheScreen";  // asked to show, not shown yet
constexpr const char* ShownAt = "umbrakShownAt";                    // when it was last asked to show
constexpr const char* PlacedByFrame = "umbrakPlacedByFrame";        // its position is its frame's
constexpr const char* OwnPlaceWhenShown = "umbrakOwnPlaceWhenShown"; // placed by the program or Qt, not the window manager

// The bounds, no larger than the screen's free area, when the window can be
// reached there; nothing otherwise.
std::optional<QRect> reachableOn(const QScreen* screen, const QRect& bounds)
{
    const QRect area = screen->availableGeometry();
    const QRect sized(bounds.topLeft(), bounds.size().boundedTo(area.size()));
    const QRect topEdge(sized.left(), sized.top(), sized.width(), std::min(sized.height(), GripHeight));
    const QRect onScreen = topEdge.intersected(area);
    if (onScreen.height() < topEdge.height() || onScreen.width() < std::min(sized.width(), GripWidth))
        return std::nullopt;
    return sized;
}

// A placement without a size, or with its top edge at 0 or less, is none:
// what a settings file holds before a placement was ever stored.
bool usable(const QRect& bounds)
{
    return bounds.top() > 0 && bounds.width() > 0 && bounds.height() > 0;
}

void applyTextSize(const std::function<void(int)>& setListTextSize, int size)
{
    if (setListTextSize && listTextSizeApplies(size))
        setListTextSize(size);
}

// Whether the window system shows the window now (not only Qt): only then
// does it report the frame it put around it.
bool shownOnScreen(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return window->isVisible() && handle && handle->isExposed();
}

// Whether the window has a place of its own: one the program gave it, one
// Qt gave a dialog (centred over its parent), or the one it stood at when
// it was last shown. A window without one is placed by the window manager.
bool hasOwnPlace(const QWidget* window)
{
    return window->testAttribute(Qt::WA_Moved) || qobject_cast<const QDialog*>(window)
           || window->property(OnScreenBefore).toBool();
}

// The window's position is still that of its frame (placed by its frame
// before the frame was known).
bool placedByFrame(const QWidget* window)
{
    return window->property(PlacedByFrame).toBool() && !window->property(OnScreenBefore).toBool();
}

// Where the client area of a window on screen stands, as the window system
// has it: Qt may not have heard yet where the window manager put the window
// into its frame (some window managers never tell), and a place taken from
// Qt then would move the window, or a window beside it, wrongly.
QRect clientAsShown(const QWidget* window)
{
    QWindow* handle = window->windowHandle();
    const std::optional<QPoint> stands = handle ? X11Windows::clientPosition(handle) : std::nullopt;
    return QRect(stands.value_or(window->geometry().topLeft()), window->size());
}

// The margins a window not yet shown will likely get: those of a window of
// the program on screen now, one of the same kind first.
QMargins likelyFrameMargins(const QWidget* window)
{
    std::optional<QMargins> anyKind;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other == window || !isUserWindow(other) || !shownOnScreen(other))
            continue;
        const QMargins margins = other->windowHandle()->frameMargins();
        if (other->windowType() == window->windowType())
            return margins;
        if (!anyKind)
            anyKind = margins;
    }
    return anyKind.value_or(QMargins());
}

// Keeps the window, whose client area stands at client, wholly on the screen
// given, else on the one that holds most of it (see keepOnScreen).
void keepInside(QWidget* window, const QRect& client, const QScreen* on = nullptr);

// Of the screens, the one that holds most of the rectangle, else the nearest.
QScreen* screenHoldingRect(const QRect& bounds)
{
    QVector<QRect> areas;
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (const QScreen* s : screens)
        areas << s->geometry();
    const int index = screenHolding(bounds, areas);
    return index >= 0 ? screens[index] : nullptr;
}

// Watches every window of the program on its way to the screen: right before
// the window system is asked to show it (its position is then final, a
// dialog's too) it is kept on its screen with the frame it will likely get,
// and once the window system shows it, with the frame it got. It also keeps
// what showRestored needs to know: whether a window was ever on screen, and
// whether it waits for the screen.
class WindowWatch : public QObject {
public:
    static void install()
    {
        static QPointer<WindowWatch> watch;
        if (watch || !qApp)
            return;
        watch = new WindowWatch();
        watch->setParent(qApp);
        qApp->installEventFilter(watch);
        // A screen that goes, or changes its size, takes no window with it:
        // the windows that stood on it come onto a screen, whole.
        connect(qGuiApp, &QGuiApplication::screenRemoved, watch, &WindowWatch::screensChanged);
        connect(qGuiApp, &QGuiApplication::screenAdded, watch, &WindowWatch::watchScreen);
        for (QScreen* screen : QGuiApplication::screens())
            watch->watchScreen(screen);
    }

    void watchScreen(QScreen* screen)
    {
        connect(screen, &QScreen::geometryChanged, this, &WindowWatch::screensChanged, Qt::UniqueConnection);
    }

    // Once the window system has told Qt all of the change.
    void screensChanged()
    {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (isUserWindow(w) && w->isVisible() && !w->isMinimized())
                        keepOnScreen(w);
            },
            Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Show && type != QEvent::Expose)
            return false;
        auto* handle = qobject_cast<QWindow*>(watched);
        if (!handle || !handle->handle())
            return false;
        QWidget* window = QWidget::find(handle->winId());
        if (!isUserWindow(window) || window->windowHandle() != handle)
            return false;
        if (type == QEvent::Show) {
            window->setProperty(ShownSinceLastMap, true);
            window->setProperty(ShownAt, QDateTime::currentMSecsSinceEpoch());
            window->setProperty(OwnPlaceWhenShown, hasOwnPlace(window));
            keepOnScreen(window);
        } else if (handle->isExposed() && window->property(ShownSinceLastMap).toBool()) {
            window->setProperty(ShownSinceLastMap, false);
            window->setProperty(OnScreenBefore, true);
            // A window the window manager placed is where it put it, which
            // may still change while the window manager frames and places
            // it: the window system is asked once it is done.
            if (window->property(OwnPlaceWhenShown).toBool()) {
                keepInside(window, clientAsShown(window));
            } else {
                const QPointer<QWidget> placed(window);
                QTimer::singleShot(FrameWaitMilliseconds, window, [placed] {
                    QWindow* shown = placed ? placed->windowHandle() : nullptr;
                    if (!shown || !shown->isExposed())
                        return;
                    keepInside(placed, clientAsShown(placed));
                });
            }
        }
        return false;
    }

private:
    bool pending_ = false;
};

// Whether the window system lost a window that Qt takes for shown: it showed
// it once and no longer does, or never did though it was asked long ago.
bool lostByTheWindowSystem(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle || handle->isExposed())
        return false;
    if (!window->property(ShownSinceLastMap).toBool())
        return window->property(OnScreenBefore).toBool();
    const qint64 since = QDateTime::currentMSecsSinceEpoch() - window->property(ShownAt).toLongLong();
    return since > MapWaitMilliseconds;
}

// Gives the window these client bounds.
void setClientBounds(QWidget* window, const QRect& bounds)
{
    window->setGeometry(bounds);
    window->setProperty(PlacedByFrame, false);
}

// Places the window, not yet shown, in start-up's place: the window after
// which it is placed right (or the corner) gives its frame's top left.
void placeFrameAt(QWidget* window, const QPoint& frameTopLeft)
{
    const QMargins frame = frameMarginsOf(window);
    if (frame.isNull() && !window->testAttribute(Qt::WA_WState_Created) && !shownOnScreen(window)) {
        // No frame known yet: the window system puts it around the window
        // with its outer corner here.
        window->move(frameTopLeft);
        window->setProperty(PlacedByFrame, true);
    } else {
        setClientBounds(window, QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
    }
    keepOnScreen(window);
}

// Places a window right of its neighbour once the neighbour is on screen and
// the frame around it is known. Some window managers show a window before
// they put their frame around it: they move it into the frame a moment
// later, and the frame is known then. Others show it in a frame they are
// still building (a title bar a pixel short, the window not yet moved into
// it) and finish it in the same breath: the frame is taken once it has kept
// still for a moment. Where the frame stays unknown (no window manager, or
// one without frames), a short wait ends it.
class PlaceRightOfOnceShown : public QObject {
public:
    static constexpr const char* Name = "umbrakPlaceRightOfOnceShown";

    PlaceRightOfOnceShown(QWidget* window, QWidget* neighbour, bool show)
        : QObject(window), window_(window), neighbour_(neighbour), show_(show)
    {
        setObjectName(QLatin1String(Name));
        neighbour->installEventFilter(this);
        if (QWindow* handle = neighbour->windowHandle())
            handle->installEventFilter(this);
        connect(neighbour, &QObject::destroyed, this, &PlaceRightOfOnceShown::place);
        settled_.setSingleShot(true);
        settled_.setInterval(FrameSettleMilliseconds);
        connect(&settled_, &QTimer::timeout, this, &PlaceRightOfOnceShown::place);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!neighbour_)
            return false;
        const QEvent::Type type = event->type();
        if (watched == neighbour_ && type == QEvent::Show) {
            if (QWindow* handle = neighbour_->windowHandle())
                handle->installEventFilter(this);
        } else if ((type == QEvent::Expose || type == QEvent::Move || type == QEvent::Resize)
                   && shownOnScreen(neighbour_)) {
            if (!neighbour_->windowHandle()->frameMargins().isNull())
                settled_.start();
            else if (!waiting_) {
                waiting_ = true;
                QTimer::singleShot(FrameWaitMilliseconds, this, [this] {
                    if (!settled_.isActive())
                        place();
                });
            }
        }
        return false;
    }

    void place()
    {
        if (done_)
            return;
        done_ = true;
        if (neighbour_) {
            neighbour_->removeEventFilter(this);
            if (QWindow* handle = neighbour_->windowHandle())
                handle->removeEventFilter(this);
            placeRightOf(window_, neighbour_);
        }
        if (show_)
            window_->show();
        setObjectName(QString());
        deleteLater();
    }

private:
    QWidget* window_;
    QPointer<QWidget> neighbour_;
    bool show_;
    QTimer settled_;
    bool waiting_ = false;
    bool done_ = false;
};

} // namespace

QRect keptInside(const QRect& client, const QMargins& frame, const QRect& area, const QSize& minimum)
{
    const int width = std::max(std::min(client.width(), area.width() - frame.left() - frame.right()), minimum.width());
    const int height =
        std::max(std::min(client.height(), area.height() - frame.top() - frame.bottom()), minimum.height());
    const int x = std::max(area.left() + frame.left(),
                           std::min(client.x(), area.left() + area.width() - frame.right() - width));
    const int y = std::max(area.top() + frame.top(),
                           std::min(client.y(), area.top() + area.height() - frame.bottom() - height));
    return QRect(x, y, width, height);
}

int screenHolding(const QRect& bounds, const QVector<QRect>& screens)
{
    int best = -1;
    qint64 mostArea = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect common = bounds.intersected(screens[i]);
        const qint64 area = common.isEmpty() ? 0 : qint64(common.width()) * common.height();
        if (area > mostArea) {
            mostArea = area;
            best = i;
        }
    }
    if (best >= 0)
        return best;
    // On no screen: the nearest, by the gap between the rectangle and it.
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        const qint64 dx = std::max({0, s.left() - bounds.right(), bounds.left() - s.right()});
        const qint64 dy = std::max({0, s.top() - bounds.bottom(), bounds.top() - s.bottom()});
        const qint64 gap = dx * dx + dy * dy;
        if (gap < shortest) {
            shortest = gap;
            best = i;
        }
    }
    return best;
}

QMargins frameMarginsOf(const QWidget* window)
{
    // A window system may know the frame before it shows the window. Some
    // window managers show a window first and put their frame around it a
    // moment later: a window shown without a frame while the program's other
    // windows have one will likely get theirs.
    const QWindow* handle = window->windowHandle();
    if (handle && handle->handle()) {
        const QMargins reported = handle->frameMargins();
        if (!reported.isNull())
            return reported;
        if (shownOnScreen(window))
            return likelyFrameMargins(window);
    }
    if (!window->property(OnScreenBefore).toBool())
        return likelyFrameMargins(window);
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return QMargins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                    frame.bottom() - client.bottom());
}

bool listTextSizeApplies(int size)
{
    return size >= SmallestListTextSize && size <= LargestListTextSize;
}

bool applyPlacement(QWidget* window, const QRect& bounds)
{
    if (!window || !usable(bounds))
        return false;
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (const auto sized = reachableOn(screen, bounds)) {
            setClientBounds(window, *sized);
            keepOnScreen(window);
            return true;
        }
    }
    return false;
}

void applyRememberedPosition(QWidget* window, const WindowPrefsClass* record)
{
    if (!window || !record || !record->holdsPlacement())
        return;
    applyPlacement(window, QRect(record->Left, record->Top, window->width(), window->height()));
}

void applyRememberedBounds(QWidget* window, const WindowPrefsClass* record,
                           const std::function<void(int)>& setListTextSize)
{
    if (!window || !record || !record->holdsPlacement())
        return;
    applyPlacement(window, QRect(record->Left, record->Top, record->Width, record->Height));
    applyTextSize(setListTextSize, record->FontSize);
}

bool applyWindowKeys(QWidget* window, const PreferencesFile::WindowKeys& keys,
                     const std::function<void(int)>& setListTextSize)
{
    if (!window)
        return false;
    bool placed = false;
    if (keys.movesOrSizes()) {
        const QRect now = window->geometry();
        placed = applyPlacement(window, QRect(keys.left.value_or(now.x()), keys.top.value_or(now.y()),
                                              keys.width.value_or(now.width()), keys.height.value_or(now.height())))
                 && (keys.left || keys.top);
    }
    if (keys.textSize)
        applyTextSize(setListTextSize, *keys.textSize);
    return placed;
}

void placeInTopLeftCorner(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    placeFrameAt(window, screen->availableGeometry().topLeft());
}

void placeRightOf(QWidget* window, const QWidget* leftNeighbour)
{
    if (!window || !leftNeighbour)
        return;
    // While the window system shows the neighbour its own word on the frame
    // is the latest.
    const QRect neighbour = shownOnScreen(leftNeighbour)
                                ? clientAsShown(leftNeighbour).marginsAdded(leftNeighbour->windowHandle()->frameMargins())
                                : leftNeighbour->frameGeometry();
    const QMargins frame = frameMarginsOf(window);
    setClientBounds(window, QRect(neighbour.right() + 1 + 6 + frame.left(), window->y(), window->width(),
                                  window->height()));
    // Beside it means on its screen, whichever screen the window's own top
    // would put it on.
    keepInside(window, window->geometry(), screenHoldingRect(neighbour));
}

void placeRightOfOnceShown(QWidget* window, QWidget* leftNeighbour, bool show)
{
    if (!window)
        return;
    WindowWatch::install();
    auto* placing = new PlaceRightOfOnceShown(window, leftNeighbour, show);
    if (!leftNeighbour || (shownOnScreen(leftNeighbour) && !frameMarginsOf(leftNeighbour).isNull()))
        placing->place();
}

bool waitsToBePlacedRightOf(const QWidget* window)
{
    return window && window->findChild<QObject*>(QLatin1String(PlaceRightOfOnceShown::Name), Qt::FindDirectChildrenOnly);
}

void keepWhereItStood(QWidget* window)
{
    // A window that the window manager placed has no position of its own for
    // the window system: mapped again after a hide, it would be placed anew
    // instead of where it stood. Where it stood becomes its own. A window
    // never shown keeps none: the window manager places it.
    QWindow* handle = window->windowHandle();
    if (handle && window->property(OnScreenBefore).toBool())
        handle->setPosition(handle->position());
}

void showRestored(QWidget* window)
{
    WindowWatch::install();
    keepWhereItStood(window);
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    else if (lostByTheWindowSystem(window))
        window->hide(); // Qt shows it, the window system does not: map it anew
    window->show();
    window->raise();
    window->activateWindow();
}

void showForItsQuestion(QWidget* window)
{
    if (window->isVisible() && !window->isMinimized() && window->isActiveWindow())
        return;
    showRestored(window);
}

void keepOnScreen(QWidget* window)
{
    if (!window)
        return;
    WindowWatch::install();
    if (hasOwnPlace(window))
        keepInside(window, window->geometry());
}

namespace {

void keepInside(QWidget* window, const QRect& client, const QScreen* on)
{
    const QMargins frame = placedByFrame(window) ? QMargins() : frameMarginsOf(window);
    const QScreen* screen = on ? on : screenHoldingRect(client.marginsAdded(frame));
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect kept = keptInside(client, frame, screen->availableGeometry(), window->minimumSize());
    if (kept.topLeft() != client.topLeft())
        setClientBounds(window, kept);
    else if (kept.size() != client.size())
        window->resize(kept.size());
}

} // namespace

void watchWindowsComingOnScreen()
{
    WindowWatch::install();
}
