#pragma once

#include <QVector>
#include <QtGlobal>

// The floating windows of the program (the tool palette and the team list,
// Qt::Tool windows) stay above its document windows (the editor windows,
// the hotpoint table) while the user works in the program. They belong to
// no document window: minimising one leaves them on screen, and the window
// manager never gives them the keyboard on its own.
//
// Where the window manager keeps a window above the others on request, the
// floating windows are so kept while one of the program's windows is active
// and no modal dialog is open, and let go when another program becomes
// active or a dialog opens (so that the dialog is not covered). Where it
// does not (twm, or no window manager at all), the X server's stacking is
// watched: when it shows a document window above a floating one, the
// floating windows are put right above the top-most document window, once,
// never while a menu of the program is open, and never over another
// program's window above it. A window manager that keeps putting them back
// below is not fought: the program then waits for the next window the user
// activates.

// From here on. Start-up calls it.
void keepFloatingWindowsAbove();

// Of the floating windows and the document windows at these places in the
// stacking (0 the bottom-most window, -1 a window that is not there), the
// floating windows to put right above the top-most document window, top-most
// first: all that are on screen when one of them stands below that window,
// else none.
QVector<int> floatingWindowsToRestack(const QVector<int>& floatingPlaces, const QVector<int>& documentPlaces);

// Tells a window manager that puts the floating windows back below each time
// they are put above from a user who raises a document window again, or a
// new one where the last stood. Given the program's windows on screen in
// their stacking order, bottom-most first, whenever they would be restacked:
// the same order again within a second of the last restack is the window
// manager's answer, and after three answers in a row the program stops
// trying until the user activates a window.
class FloatingRestackAnswers {
public:
    static constexpr qint64 AnswerMilliseconds = 1000;
    static constexpr int AnswersToGiveUp = 3;

    // Whether to restack the windows now, at this time in milliseconds.
    bool restackNow(const QVector<quintptr>& bottomMostFirst, qint64 now);
    // The user activated a window: the program tries again.
    void userActed();

private:
    QVector<quintptr> before_;
    qint64 restackedAt_ = 0;
    int answers_ = 0;
};
