#pragma once

class QWidget;

// Start-up and quit of the program. main() runs, in this order:
//
//   QApplication, App, QtUiServices     the toolkit and the application object
//   _NewAppInstance()                   the shared menu bar; Quit wired to quitOrShowTheRefusingWindow()
//   _ApplicationAddMenuHandlers()       the 14 application-level commands bound by name
//   App::Event_Open()                   start values, records, permanent windows, preferences
//   _MakeDefaultView()                  the default editor window (hidden, built by Event_Open)
//   the event loop                      until quitApplication() ends it
//   finishRun()                         windows, built-in pictures and menu bar released

// Makes the shared menu bar and lets its Quit item run the quit sequence.
void _NewAppInstance();
// Binds the 14 application-level items to App's handlers by item name.
void _ApplicationAddMenuHandlers();
// Fetches the default editor window, building it when none exists.
void _MakeDefaultView();

// The quit sequence: asks every window with unsaved work (the editor windows
// and the hotpoint table) whether to save it, each over that window shown
// in front (a hidden one too), then closes every window,
// hidden ones included, each with its Close event; stops at the first
// window that refuses, before any window closed when the user cancels a
// question, and returns false. Otherwise raises App::Event_Close and ends the event
// loop, and returns true.
bool quitApplication(QWidget** refusedBy = nullptr);
// The quit of the Quit item and of the last window gone: a hidden window
// that refuses is shown, so the user sees what kept the program running and
// the program never goes on with no window on screen.
void quitOrShowTheRefusingWindow();
// The first part of it alone: asks and closes every window; false when one
// refused (that window is handed back through refusedBy).
bool closeEveryWindow(QWidget** refusedBy = nullptr);
// True while the quit sequence closes the windows: a window's close handler
// tells a quit from a close of the window alone by it.
bool applicationIsQuitting();
// True while the quit sequence closes the windows after every window with
// unsaved work has been asked: a window then closes without asking again.
bool quitQuestionsAnswered();

// There is no menu bar without a window here: once the last visible window
// has gone (closed or hidden by the user), the quit sequence runs. When a
// hidden window refuses to close, it is shown so that the user can answer it.
void quitWhenTheLastWindowHasGone(bool on = true);
bool anyWindowVisible();

// End of the run, after the event loop: deletes the windows that are left,
// then releases the built-in pictures and the menu bar.
void finishRun();
