#pragma once

#include "app/CellEditorDelegateUi.h"

#include <QColor>

class QAbstractItemView;
#include <functional>

// The striped lists of the CC2 team list and the hotpoint table window: the
// window fills every cell's background itself, in the colours below, and the
// text is drawn over it without the style's selection, focus or hover look.
namespace StripedList {

constexpr QRgb SelectedRowColor = 0x4D66F0;
constexpr QRgb EvenRowColor = 0xF0F0F0;
constexpr QRgb OddRowColor = 0xFFFFFF;

// The background of a row: the selection colour for a selected row, else
// grey for the even rows (counted from 0) and white for the odd ones.
inline QRgb rowColor(int row, bool selected)
{
    return selected ? SelectedRowColor : row % 2 == 0 ? EvenRowColor : OddRowColor;
}

// The list's text size in pixels, plain (not bold, italic or underlined),
// with rows as high as their text and a little air. A size below 1 pixel is
// passed over.
void setTextSize(QAbstractItemView* list, int pixels);
int textSize(const QAbstractItemView* list);

} // namespace StripedList

// Paints a cell: first the window's background painter, with the painter's
// origin at the cell's top left corner and the cell as (0, 0, width,
// height), then the text.
class StripedListDelegate : public CellEditorDelegate {
public:
    using BackgroundPainter = std::function<void(QPainter& g, const QRect& cell, int row, int column)>;

    StripedListDelegate(BackgroundPainter background, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    BackgroundPainter background_;
};
