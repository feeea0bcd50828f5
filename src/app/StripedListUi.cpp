#include "app/StripedListUi.h"

#include <QPainter>

StripedListDelegate::StripedListDelegate(BackgroundPainter background, QObject* parent)
    : QStyledItemDelegate(parent), background_(std::move(background))
{
}

void StripedListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (background_) {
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
