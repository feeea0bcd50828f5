#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window of long operations: an icon, the operation's name as
// the title and a bar. It has no close box and cannot be interrupted; the
// operation that shows it runs to its end.
class WindowProgress : public QWidget {
    Q_OBJECT
public:
    // The window that exists, or a new hidden one.
    static WindowProgress* instance();
    static bool exists();

    QProgressBar* ProgressBar1 = nullptr;
    QLabel* CanvasIcon = nullptr;

    // Shows the window with the title and the bar at 0 of maximum.
    void InitProgress(int maximum, const QString& title);
    // Moves the bar and redraws the window at once.
    void StageProgress(int value);
    // Hides and releases the window; the next use gets a new one.
    void StopProgress();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowProgress();
    bool stopping_ = false;
};
