/*
 * Keeps an offscreen picture the size of the widget, which the editor window composes into and
 * then reveals with showSurface; paintEvent only copies that picture to the screen. Left-button
 * press, drag and release go to the callbacks, with pressed_ gating drags and releases.
 */
#include "editor/canvas/EditorCanvas.h"

#include <QMouseEvent>
#include <QPainter>

EditorCanvas::EditorCanvas(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // A 1 x 1 surface from the start means surface() always has a picture, even before the first
    // resize.
    surface_ = makePicture(1, 1);
}

void EditorCanvas::setCanvasSize(int width, int height)
{
    resize(width, height);
    fitSurface();
}

void EditorCanvas::fitSurface()
{
    // Clamped to 1, so a zero-size widget still gets a picture: width 0 gives 1.
    const int w = std::max(1, width()), h = std::max(1, height());
    if (surface_ && surface_->width() == w && surface_->height() == h)
        return;
    auto next = makePicture(w, h);
    if (surface_)
        next->copyFrom(*surface_, 0, 0, surface_->width(), surface_->height(), 0, 0);
    surface_ = next;
}

void EditorCanvas::showSurface()
{
    drawn_ = true;
    update();
}

void EditorCanvas::clearSurface()
{
    surface_->fill(Picture::White);
    drawn_ = false;
    update();
}

void EditorCanvas::paintEvent(QPaintEvent*)
{
    // Until showSurface, or after clearSurface, nothing is painted.
    if (!drawn_)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, surface_->image());
}

void EditorCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitSurface();
}

void EditorCanvas::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    pressed_ = true;
    if (onPress)
        onPress(event->position().toPoint().x(), event->position().toPoint().y());
}

void EditorCanvas::mouseMoveEvent(QMouseEvent* event)
{
    // Drags pass only while pressed_ holds, so after cancelGesture they are dropped.
    if (pressed_ && onDrag)
        onDrag(event->position().toPoint().x(), event->position().toPoint().y());
}

void EditorCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    pressed_ = false;
    if (onRelease)
        onRelease(event->position().toPoint().x(), event->position().toPoint().y());
}

void EditorCanvas::enterEvent(QEnterEvent*)
{
    if (onEnter)
        onEnter();
}

void EditorCanvas::leaveEvent(QEvent*)
{
    if (onExit)
        onExit();
}
