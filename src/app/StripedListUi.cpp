/*
 * Paints list cells over a background the owning window draws, and gives a list a plain pixel text
 * size with rows fitted to it. The window's background painter gets each cell in cell-local
 * coordinates before the text is drawn.
 */
#include "app/StripedListUi.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

StripedListDelegate::StripedListDelegate(BackgroundPainter background, QObject* parent)
    : CellEditorDelegate(parent), background_(std::move(background))
{
}

void StripedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (background_) {
        // Saved and restored so the translation does not reach the text drawing below.
        painter->save();
        painter->translate(option.rect.topLeft());
        background_(*painter, QRect(QPoint(0, 0), option.rect.size()), index.row(), index.column());
        painter->restore();
    }
    QStyleOptionViewItem plain = option;
    plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    plain.backgroundBrush = Qt::NoBrush;
    QStyledItemDelegate::paint(painter, plain, index);
}

void StripedList::setTextSize(QAbstractItemView* list, int pixels)
{
    if (!list || pixels < 1)
        return;
    QFont font = list->font();
    font.setPixelSize(pixels);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    list->setFont(font);
    if (auto* table = qobject_cast<QTableView*>(list)) {
        // Lowered to 1 so the default row height below, font height plus 4, is not held up by a
        // larger minimum.
        table->verticalHeader()->setMinimumSectionSize(1);
        table->verticalHeader()->setDefaultSectionSize(QFontMetrics(font).height() + 4);
    }
}

int StripedList::textSize(const QAbstractItemView* list)
{
    return list ? list->font().pixelSize() : 0;
}
