#include "app/WindowPlacementUi.h"

#include "prefs/PreferencesFile.h"
#include "prefs/WindowPrefsClass.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace {

// How much of a window's top edge must lie on a screen for the user to take
// hold of it there.
constexpr int GripWidth = 40;
constexpr int GripHeight = 20;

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

// Keeps a window wholly on its screen once the window system shows it, when
// the margins of its frame are known: a window placed before that is placed
// with the margins it had when last shown, none the first time.
class KeepOnScreenOnceShown : public QObject {
public:
    static constexpr const char* Name = "keepOnScreenOnceShown";

    static void watch(QWidget* window)
    {
        if (!window->findChild<QObject*>(QLatin1String(Name), Qt::FindDirectChildrenOnly))
            new KeepOnScreenOnceShown(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Show) {
            watchHandle();
        } else if (watched == handle_ && event->type() == QEvent::Expose && handle_->isExposed()) {
            window_->removeEventFilter(this);
            handle_->removeEventFilter(this);
            deleteLater();
            keepOnScreen(window_);
        }
        return false;
    }

private:
    explicit KeepOnScreenOnceShown(QWidget* window) : QObject(window), window_(window)
    {
        setObjectName(QLatin1String(Name));
        window->installEventFilter(this);
        watchHandle();
    }

    void watchHandle()
    {
        QWindow* handle = window_->windowHandle();
        if (!handle || handle == handle_)
            return;
        if (handle_)
            handle_->removeEventFilter(this);
        handle_ = handle;
        handle_->installEventFilter(this);
    }

    QWidget* window_;
    QPointer<QWindow> handle_;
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

QMargins frameMarginsOf(const QWidget* window)
{
    if (shownOnScreen(window))
        return window->windowHandle()->frameMargins();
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
            window->setGeometry(*sized);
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

void applyWindowKeys(QWidget* window, const PreferencesFile::WindowKeys& keys,
                     const std::function<void(int)>& setListTextSize)
{
    if (!window)
        return;
    if (keys.movesOrSizes()) {
        const QRect now = window->geometry();
        applyPlacement(window, QRect(keys.left.value_or(now.x()), keys.top.value_or(now.y()),
                                     keys.width.value_or(now.width()), keys.height.value_or(now.height())));
    }
    if (keys.textSize)
        applyTextSize(setListTextSize, *keys.textSize);
}

void placeInTopLeftCorner(QWidget* window)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!window || !screen)
        return;
    window->move(screen->availableGeometry().topLeft());
    keepOnScreen(window);
}

void placeRightOf(QWidget* window, const QWidget* leftNeighbour)
{
    if (!window || !leftNeighbour)
        return;
    window->move(leftNeighbour->x() + leftNeighbour->width() + 6, window->y());
    keepOnScreen(window);
}

void showRestored(QWidget* window)
{
    // A window that the window manager placed has no position of its own for
    // the window system: mapped again after a hide, it would be placed anew
    // instead of where it stands. Where it stands becomes its own.
    QWindow* handle = window->windowHandle();
    if (handle)
        handle->setPosition(handle->position());
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    else if (window->isVisible() && handle && !handle->isExposed())
        window->hide(); // Qt shows it, the window system does not: map it anew
    window->show();
    window->raise();
    window->activateWindow();
}

void keepOnScreen(QWidget* window)
{
    if (!window)
        return;
    const QMargins frame = frameMarginsOf(window);
    const QRect client = window->geometry();
    QScreen* screen = QGuiApplication::screenAt(client.marginsAdded(frame).center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect kept = keptInside(client, frame, screen->availableGeometry(), window->minimumSize());
    if (kept.topLeft() != client.topLeft())
        window->setGeometry(kept);
    else if (kept.size() != client.size())
        window->resize(kept.size());
    if (!shownOnScreen(window))
        KeepOnScreenOnceShown::watch(window);
}
