#pragma once

class QWidget;

// The text sizes of the program's forms are pixel sizes, whatever the
// screen's resolution: the widget's own font at that many pixels, bold or
// not.
void setPixelTextSize(QWidget* w, int pixels, bool bold = false);
