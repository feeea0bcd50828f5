#include "app/WindowPlacementUi.h"

#include "prefs/WindowPrefsClass.h"

#include <QWidget>

void applyRememberedPosition(QWidget* window, const WindowPrefsClass* record)
{
    if (!window || !record || !record->holdsPlacement())
        return;
    window->setGeometry(record->Left, record->Top, window->width(), window->height());
}

void applyRememberedBounds(QWidget* window, const WindowPrefsClass* record,
                           const std::function<void(int)>& setListTextSize)
{
    if (!window || !record || !record->holdsPlacement())
        return;
    window->setGeometry(record->Left, record->Top, record->Width, record->Height);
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
