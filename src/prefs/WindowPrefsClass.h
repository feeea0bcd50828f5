#pragma once

#include <QRect>
#include <optional>

class QWidget;

// One remembered window placement: bounds and the text size of the window's
// main list. A record holds a placement only when Top > 0.
class WindowPrefsClass {
public:
    virtual ~WindowPrefsClass() = default;

    int Top = 0;
    int Left = 0;
    int Width = 0;
    int Height = 0;
    int FontSize = 0;

    bool holdsPlacement() const { return Top > 0; }

    // Takes the bounds when there are any, and the text size always.
    void GetDatasFrom(const std::optional<QRect>& bounds, int textSize)
    {
        if (bounds) {
            Top = bounds->top();
            Left = bounds->left();
            Width = bounds->width();
            Height = bounds->height();
        }
        FontSize = textSize;
    }

    // The same for a window (which may be null): its current bounds.
    // Defined with the widgets (WindowPrefsClassUi.cpp).
    void GetDatasFrom(const QWidget* window, int textSize);
};
