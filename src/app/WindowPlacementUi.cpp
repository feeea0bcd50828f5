#include "app/WindowPlacementUi.h"

#include "prefs/WindowPrefsClass.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

void applyRememberedPosition(QWidget* window, const WindowPrefsClass* record)
{
    if (!window || !record || !record->holdsPlacement())
        return;
    window->setGeometry(record->Left, record->Top, window->width(), window->height());
    keepOnScreen(window);
}

void applyRememberedBounds(QWidget* window, const WindowPrefsClass* record,
                           const std::function<void(int)>& setListTextSize)
{
    if (!window || !record || !record->holdsPlacement())
        return;
    window->setGeometry(record->Left, record->Top, record->Width, record->Height);
    keepOnScreen(window);
    if (setListTextSize)
        setListTextSize(record->FontSize);
}

void placeRightOf(QWidget* window, const QWidget* leftNeighbour)
{
    if (!window || !leftNeighbour)
        return;
    const QRect own = window->geometry();
    window->setGeometry(leftNeighbour->geometry().x() + leftNeighbour->width() + 6, own.y(), own.width(),
                        own.height());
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
