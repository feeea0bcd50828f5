#pragma once

#include <functional>

class QRect;
class QWidget;
class WindowPrefsClass;
namespace PreferencesFile {
struct WindowKeys;
}

// Remembered window placements applied to windows. Positions and sizes are
// those of the window's client area, as WindowPrefsClass keeps them; a record
// holds a placement only when its Top is greater than 0.
//
// Bounds whose top is 0 or less, or whose width or height is not above 0,
// are no placement, wherever they come from (a record, the settings file's
// keys, the first editor window's record): the window keeps its place and
// size.
//
// A placement from the settings file or a record is taken only when the
// window, made no larger than a screen, can still be reached on that screen;
// a place from a screen that is gone leaves the window where it is. A window
// that is taken lies wholly on its screen afterwards (keepOnScreen).

// The smallest and largest list text size (pixels) a placement applies.
constexpr int SmallestListTextSize = 6;
constexpr int LargestListTextSize = 72;
bool listTextSizeApplies(int size);

// Gives the window these bounds when they are a placement and reachable on a
// screen (see above); true when it did.
bool applyPlacement(QWidget* window, const QRect& bounds);

// The tool palette: only Top and Left of the record, when it holds a placement.
void applyRememberedPosition(QWidget* window, const WindowPrefsClass* record);
// The team list and the hotpoint table window: Top, Left, Width and Height,
// then the text size of the window's list (setListTextSize), when the record
// holds a placement.
void applyRememberedBounds(QWidget* window, const WindowPrefsClass* record,
                           const std::function<void(int)>& setListTextSize);
// Start-up: what the settings file gave for a window. The fields it gave
// replace those of the window's bounds; the list's text size follows.
void applyWindowKeys(QWidget* window, const PreferencesFile::WindowKeys& keys,
                     const std::function<void(int)>& setListTextSize);
// Start-up: the window's left edge 6 pixels right of the other's right edge;
// nothing else of it changes.
void placeRightOf(QWidget* window, const QWidget* leftNeighbour);
// Moves the window, and makes it smaller where it is larger than the screen,
// so that it lies wholly inside the free area of the screen that shows it
// (the one under its centre, else its own). The remembered placements and
// every new editor window pass through here.
void keepOnScreen(QWidget* window);
// Shows the window and brings it to the front of the others, restored first
// when the user had minimized it: what a menu item or a click that shows an
// open window does.
void showRestored(QWidget* window);
