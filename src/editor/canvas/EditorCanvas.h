#pragma once

#include "platform/Picture.h"

#include <QWidget>
#include <functional>

// The editing canvas of an editor window. It keeps its own surface, a
// picture of its size, into which the window composes the view; painting
// only shows that surface. Mouse presses, drags (with the button held) and
// releases, and the pointer entering and leaving, go to the callbacks.
class EditorCanvas : public QWidget {
    Q_OBJECT
public:
    explicit EditorCanvas(QWidget* parent = nullptr);

    // The drawing surface, always the size of the canvas.
    Picture& surface() { return *surface_; }
    const PicturePtr& surfacePtr() const { return surface_; }
    // Gives the canvas a new size; the surface follows, keeping what it
    // holds at its top-left corner.
    void setCanvasSize(int width, int height);
    // Shows the surface (until then the canvas paints nothing).
    void showSurface();
    // Shows nothing again, as before the first picture: the surface is
    // emptied to white.
    void clearSurface();
    // Whether the button went down on the canvas and is not yet released.
    bool gestureActive() const { return pressed_; }
    // Ends the gesture under way: its further drags and its release are not
    // passed on.
    void cancelGesture() { pressed_ = false; }

    std::function<void(int, int)> onPress;
    std::function<void(int, int)> onDrag;
    std::function<void(int, int)> onRelease;
    std::function<void()> onEnter;
    std::function<void()> onExit;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void fitSurface();

    PicturePtr surface_;
    bool pressed_ = false;
    bool drawn_ = false;
};
