/*
 * Fills the record from a widget's geometry, and a null widget passes no bounds, so only the text
 * size is stored.
 */
#include "prefs/WindowPrefsClass.h"

#include <QWidget>

void WindowPrefsClass::GetDatasFrom(const QWidget* window, int textSize)
{
    std::optional<QRect> bounds;
    if (window)
        bounds = window->geometry();
    GetDatasFrom(bounds, textSize);
}
