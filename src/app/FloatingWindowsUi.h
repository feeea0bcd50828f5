#pragma once

#include <QVector>
#include <QtGlobal>

// The floating windows of the program (the tool palette and the team list,
// Qt::Tool windows: utility windows in the program's group) stay above its
// document windows (the editor windows, the hotpoint table) while the user
// works in the program, by the tie window managers are built around: they
// are transient for the program's group. On X11 the window manager is told
// so as the conventions spell it (Qt names a window of its own that several
// window managers do not take for the group), and it then keeps them above
// the program's windows, hides them with the desktop, and keeps them out of
// the way of the program's dialogs and of other programs. Beside that:
// - they stay out of taskbars, pagers and window lists;
// - they go to the workspace of the document window the user works in
//   when the window manager puts that window on another one, and the
//   keyboard that the window manager gives them when the user goes to
//   another workspace goes to that document window;
// - the keyboard goes back to the document window worked in before when
//   the one worked in goes, not to a floating window;
// - the window manager's own ways that the tie does not cover are mended
//   where they show: a floating window that it minimises with the last
//   document window comes back (xfwm4), one that it leaves on screen with
//   the desktop shown goes and comes back with the desktop (icewm), and
//   where it moves one without telling Qt, Qt is told (icewm);
// - when the user raises or opens a document window and the window
//   manager leaves a floating window below it (twm, fluxbox and no window
//   manager keep no group transients above; icewm forgets them after
//   fullscreen), they are put right above the top-most document window,
//   never while a menu of the program is open, and never over another
//   program's window above it; a window manager that answers by putting
//   them back below is left to it. The X server tells the program
//   of its own document windows' frames only: other programs' windows cost
//   it nothing;
// - a window manager that replaces another (or comes where none ran) finds
//   them as it would have at start.
// With UMBRAK_QT_WINDOW_DEFAULTS set in the environment none of this is
// done: the floating windows are as Qt makes them (for comparing the two
// under window managers).

// From here on. Start-up calls it.
void keepFloatingWindowsAbove();

// Of the floating windows and the document windows at these places in the
// stacking (0 the bottom-most window, -1 a window that is not there), the
// floating windows to put right above the top-most document window, top-most
// first: all that are on screen when one of them stands below that window,
// else none.
QVector<int> floatingWindowsToRestack(const QVector<int>& floatingPlaces, const QVector<int>& documentPlaces);

// How often the floating windows are restacked: at most Most times in any
// Milliseconds. A user raises windows at a human pace (and fluxbox raises
// each a second time a moment later); a window manager that answered every
// restack by raising the document window again would restack against the
// program for ever, and is left to it after a few rounds.
class RestackRounds {
public:
    static constexpr int Most = 8;
    static constexpr qint64 Milliseconds = 2000;
    // Whether a round may start now (milliseconds on a steady clock); one
    // that may is counted.
    bool mayRestack(qint64 now);

private:
    QVector<qint64> rounds_;
};
