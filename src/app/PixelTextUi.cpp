/*
 * Sets a widget's own font to a pixel size, bold or not.
 */
#include "app/PixelTextUi.h"

#include <QFont>
#include <QWidget>

void setPixelTextSize(QWidget* w, int pixels, bool bold)
{
    QFont font = w->font();
    font.setPixelSize(pixels);
    font.setBold(bold);
    w->setFont(font);
}
