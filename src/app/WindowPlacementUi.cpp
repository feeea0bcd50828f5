#include "app/WindowPlacementUi.h"

#include "prefs/PreferencesFile.h"
#include "prefs/WindowPrefsClass.h"

#include <QGuiApplication>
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

} // namespace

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
    const QRect frame = window->frameGeometry();
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame's decorations stay as they are; the window inside gives way.
    const int decorationWidth = frame.width() - window->width();
    const int decorationHeight = frame.height() - window->height();
    const int width = std::max(std::min(window->width(), area.width() - decorationWidth), window->minimumWidth());
    const int height = std::max(std::min(window->height(), area.height() - decorationHeight), window->minimumHeight());
    if (width != window->width() || height != window->height())
        window->resize(width, height);
    const int frameWidth = width + decorationWidth;
    const int frameHeight = height + decorationHeight;
    const int x = std::max(area.left(), std::min(frame.x(), area.left() + area.width() - frameWidth));
    const int y = std::max(area.top(), std::min(frame.y(), area.top() + area.height() - frameHeight));
    if (x != frame.x() || y != frame.y())
        window->move(x, y);
}
