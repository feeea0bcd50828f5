#pragma once

#include <QVector>
#include <functional>

class QMargins;
class QRect;
class QSize;
class QWidget;
class WindowPrefsClass;
namespace PreferencesFile {
struct WindowKeys;
}

// Whether an accessor shows the window it builds. The program's windows are
// shown when built, except where the caller shows them itself: start-up,
// which shows each window once, when it has decided that it shows (a window
// mapped, withdrawn and mapped again within moments may be lost by the
// window manager), and the commands that place a window before they show it
// (the Windows items, new editor windows), so that it is mapped in place.
enum class NewWindow { Shown, Hidden };

// Some window managers show a window before they have framed and placed it:
// its frame and its place are known this long after it shows.
constexpr int FrameWaitMilliseconds = 300;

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
// replace those of the window's bounds; the list's text size follows. True
// when they placed the window (gave it a left or top edge that it took).
bool applyWindowKeys(QWidget* window, const PreferencesFile::WindowKeys& keys,
                     const std::function<void(int)>& setListTextSize);
// Start-up, where no placement is stored: the tool palette in the top left
// corner of the free area of the main screen, so the team list can stand
// beside it (placeRightOf) wherever the window manager would have put it.
// Before any window of the program is on screen the frame a window manager
// puts around it is not known: the palette is then placed by its frame
// (QWidget::move on a window not yet shown), and the window system adds the
// frame inside the corner.
void placeInTopLeftCorner(QWidget* window);
// The window's frame 6 pixels right of the other's frame, as the user sees
// the two (without frames, 6 pixels between the windows themselves); its top
// stays, and it is kept on its screen.
void placeRightOf(QWidget* window, const QWidget* leftNeighbour);
// Start-up: places the window right of its neighbour (placeRightOf) once the
// neighbour is on screen, when the frame around it is known, and then shows
// it when show is true; at once when the neighbour is on screen already or
// is gone.
void placeRightOfOnceShown(QWidget* window, QWidget* leftNeighbour, bool show);
// Whether the window still waits for its neighbour to be placed right of it.
bool waitsToBePlacedRightOf(const QWidget* window);
// From here on every window and dialog of the program is kept on its screen
// when it comes on screen (keepOnScreen), right before the window system is
// asked to show it and once more when it shows it. Start-up calls it first.
void watchWindowsComingOnScreen();
// Moves the window, and makes it smaller where it is larger than the screen,
// so that it lies wholly inside the free area of the screen it lies on (the
// one that holds most of its frame, else the nearest), its frame and title
// bar included. The remembered placements, the start-up places and every
// new editor window pass through here, and every window and dialog of the
// program once more when it comes on screen. A window that has no place of
// its own yet (never shown, never placed by the program) is left to the
// window manager, which places it, and is kept on its screen once it shows.
void keepOnScreen(QWidget* window);
// Whether the widget is a window as the user sees one: not a pop-up, a tool
// tip, a splash screen or the desktop.
bool isUserWindow(const QWidget* w);
// The client bounds, made no smaller than minimum and otherwise no larger
// than the area less the frame, moved so that with the frame around them
// they lie wholly inside the area.
QRect keptInside(const QRect& client, const QMargins& frame, const QRect& area, const QSize& minimum);
// Of the screens given by their bounds, the one that holds most of the
// rectangle, else the nearest to it; -1 without screens.
int screenHolding(const QRect& bounds, const QVector<QRect>& screens);
// The margins of the frame around the window's client area: those the window
// system reports (while it shows the window, or before where it knows them),
// else those of the last time it showed it, else, for a window never shown or
// shown before its frame was put around it, those of a window of the program
// on screen now (one of the same kind first), else none.
QMargins frameMarginsOf(const QWidget* window);
// Makes where a window the window system showed stood its own place, so that
// it is shown there again after a hide: a window manager would place a
// window it placed anew.
void keepWhereItStood(QWidget* window);
// Shows the window and brings it to the front of the others, active,
// restored first when the user had minimized it, and mapped anew when the
// window system lost it (Qt takes it for shown, the window system showed it
// once and no longer does, or never did though it was asked long ago); a
// window on its way to the screen is mapped once. A window shown again
// stands where it stood or where it was just placed, under a window manager
// too; a window never shown gets no position from here. What a menu item or
// a click that shows an open window does.
void showRestored(QWidget* window);
// Before a window asks about its own unsaved work: the window is shown in
// front, active (showRestored), hidden or covered as it may have been, so
// that the user sees whose work the question is about. A window shown and
// active already is left as it is.
void showForItsQuestion(QWidget* window);
