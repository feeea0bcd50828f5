/*
 * Shows a combo box's chosen row cut with a right-hand ellipsis to fit its text field, with the
 * whole row as tool tip only while it is cut. textRoom measures the field, shownText elides into
 * it and paintEvent draws that; the tool tip is redone on each row, size, font or style change,
 * since each can change the fit.
 */
#include "app/PopupMenuUi.h"

#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

PopupMenu::PopupMenu(QWidget* parent)
    : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, &PopupMenu::updateToolTip);
}

int PopupMenu::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the row one pixel inside the text field on each side.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    return std::max(0, field.width() - 2);
}

QString PopupMenu::shownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, textRoom());
}

void PopupMenu::widenForRows(int rightEdge)
{
    // Everything outside the text room; e.g. a 120-pixel box with 96 of room has a 24-pixel frame,
    // so a 150-pixel row asks for 174, capped at rightEdge minus x.
    const int frame = width() - textRoom();
    int needed = width();
    for (int row = 0; row < count(); ++row)
        needed = std::max(needed, frame + fontMetrics().horizontalAdvance(itemText(row)));
    resize(std::max(width(), std::min(needed, rightEdge - x())), height());
}

void PopupMenu::updateToolTip()
{
    const QString row = currentText();
    setToolTip(shownText() == row ? QString() : row);
}

void PopupMenu::paintEvent(QPaintEvent*)
{
    // As QComboBox paints itself, with the row as shownText() gives it.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!isEditable())
        option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void PopupMenu::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    updateToolTip();
}

void PopupMenu::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}
