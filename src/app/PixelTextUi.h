#pragma once

#include <QRect>
#include <QString>
#include <QWidget>
#include <utility>

// The text sizes of the program's forms are pixel sizes, whatever the
// screen's resolution: the widget's own font at that many pixels, bold or
// not.
void setPixelTextSize(QWidget* w, int pixels, bool bold = false);

// A control of a form: made on parent from the constructor arguments that
// come before the parent (a caption, a text), with its object name, its
// place in the parent's coordinates and its text size in pixels.
template <class Control, class... Args>
Control* placeControl(QWidget* parent, const QString& name, const QRect& place, int textPixels, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    control->setGeometry(place);
    setPixelTextSize(control, textPixels);
    return control;
}
