#pragma once

#include <QApplication>
#include <QEvent>
#include <QRect>
#include <QWidget>
#include <map>

// Logs the Show and Hide events of every window while it lives: each Show
// asks the window system to map the window, each Hide to withdraw it. The
// geometry a window has at its Show is where the window system maps it, and
// only when the program placed it (Qt::WA_Moved): otherwise the window
// system places it.
class WindowShowLog : public QObject {
public:
    WindowShowLog() { qApp->installEventFilter(this); }
    ~WindowShowLog() override { qApp->removeEventFilter(this); }

    std::map<const QObject*, int> shows;
    std::map<const QObject*, int> hides;
    std::map<const QObject*, QRect> geometryWhenShown;
    std::map<const QObject*, bool> placedWhenShown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            if (event->type() == QEvent::Show) {
                ++shows[watched];
                geometryWhenShown[watched] = static_cast<QWidget*>(watched)->geometry();
                placedWhenShown[watched] = static_cast<QWidget*>(watched)->testAttribute(Qt::WA_Moved);
            } else if (event->type() == QEvent::Hide) {
                ++hides[watched];
            }
        }
        return false;
    }
};
