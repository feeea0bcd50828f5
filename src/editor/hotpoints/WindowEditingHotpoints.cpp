// The hotpoint groups of the editor window: rebuilding their lists from the
// vehicle set, their radio buttons, the set-up of the lists and the painting
// of their row backgrounds.

#include "editor/window/WindowEditing.h"

#include "editor/hotpoints/HotpointRows.h"

#include <QPainter>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace {

// Paints a hotpoint list's cells: the window paints the background, the
// text is drawn over it without the style's own selection colour.
class HotListDelegate : public QStyledItemDelegate {
public:
    HotListDelegate(WindowEditing* window, int group, bool allList, QObject* parent)
        : QStyledItemDelegate(parent), window_(window), group_(group), allList_(allList)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        painter->translate(option.rect.topLeft());
        const QRect area(0, 0, option.rect.width(), option.rect.height());
        if (allList_)
            window_->ListBoxHotAll_CellBackgroundPaint(group_, *painter, area, index.row(), index.column());
        else
            window_->ListBoxHotList_CellBackgroundPaint(group_, *painter, area, index.row(), index.column());
        painter->restore();
        QStyleOptionViewItem plain = option;
        plain.state &= ~QStyle::State_Selected;
        plain.backgroundBrush = Qt::NoBrush;
        QStyledItemDelegate::paint(painter, plain, index);
    }

private:
    WindowEditing* window_;
    int group_;
    bool allList_;
};

void setMode(WindowEditing& w, int group, bool identical)
{
    // The buttons exclude each other; turning one on runs its action, which
    // sets the same enabled states as below.
    (identical ? w.RadioButtonHotAll : w.RadioButtonHotList)[size_t(group)]->setChecked(true);
    w.ListBoxHotList[size_t(group)]->setEnabled(!identical);
    w.ListBoxHotAll[size_t(group)]->setEnabled(identical);
}

QTableWidgetItem* cellItem(const QString& text, bool editable)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

void addRow(QTableWidget* list, const HotpointRows::Row& row)
{
    const int r = list->rowCount();
    list->insertRow(r);
    for (int c = 0; c < HotpointRows::HotColumnCount; ++c)
        list->setItem(r, c, cellItem(row[size_t(c)], c != HotpointRows::HotColumnIdx));
}

void emptyList(QTableWidget* list)
{
    const QSignalBlocker block(list);
    list->clearSelection();
    list->setRowCount(0);
}

void setUpList(WindowEditing* w, QTableWidget* list, int group, bool allList)
{
    list->setItemDelegate(new HotListDelegate(w, group, allList, list));
    // The narrow label column shows what fits of "#100" rather than "#...".
    list->setTextElideMode(Qt::ElideNone);
    // Column 0 holds the row label; the value columns take typed values
    // (the items carry the flags, see cellItem).
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed);
}

bool paintHotListCell(QPainter& g, const QRect& area, const QTableWidget* list, const QRadioButton* sameKind,
                      int row)
{
    QColor colour;
    const bool selected = list->selectionModel() && list->selectionModel()->isRowSelected(row, QModelIndex());
    if (selected)
        colour = sameKind->isChecked() ? QColor(0x4D, 0x66, 0xF0) : QColor(0x86, 0x88, 0xAA);
    else
        colour = row % 2 == 0 ? QColor(0xF0, 0xF0, 0xF0) : QColor(0xFF, 0xFF, 0xFF);
    g.fillRect(area, colour);
    return true;
}

} // namespace

void WindowEditing::AdjustHotpointTables()
{
    if (!wVehicle)
        return;
    const bool zoomed = wZoomed == VehicleGraphicClass::ScaleTypeZoomed;
    const VehicleTeamClass& v = *wVehicle;
    const VehicleGraphicPtr graphics[3] = {
        zoomed ? v.ShadowB : v.ShadowS,
        zoomed ? v.GraphicHullB : v.GraphicHullS,
        v.HasTurret ? (zoomed ? v.GraphicTurretB : v.GraphicTurretS) : nullptr,
    };
    for (int g = 0; g < 3; ++g) {
        emptyList(ListBoxHotAll[size_t(g)]);
        emptyList(ListBoxHotList[size_t(g)]);
        if (graphics[g])
            TransferHotpointsToListboxes(g, graphics[g]);
    }
}

void WindowEditing::TransferHotpointsToListboxes(int group, const VehicleGraphicPtr& graphic)
{
    if (!graphic || group < 0 || group >= HotpointRows::HotGroupCount)
        return;
    QTableWidget* all = ListBoxHotAll[size_t(group)];
    QTableWidget* perFrame = ListBoxHotList[size_t(group)];
    emptyList(all);
    emptyList(perFrame);

    HotpointRows::GroupFill fill;
    if (group == HotGroupShadow) {
        const HotpointRows::ShadowView view{wRichtung, wVehicle ? wVehicle->RotationCycles : 0, wHull, wTurret,
                                            wVehicle ? wVehicle->SpriteType : 0};
        fill = HotpointRows::shadowGroup(*graphic, view);
    } else {
        fill = HotpointRows::textureGroup(*graphic);
    }
    if (!fill.filled)
        return;

    const QSignalBlocker blockAll(all);
    const QSignalBlocker blockPerFrame(perFrame);
    setMode(*this, group, fill.identical);
    addRow(all, fill.allRow);
    for (const HotpointRows::Row& row : fill.rows)
        addRow(perFrame, row);
    if (fill.selectedRow >= 0)
        perFrame->selectRow(fill.selectedRow);
}

void WindowEditing::RadioButtonHotAll_Action(int index)
{
    if (index < 0 || index >= HotpointRows::HotGroupCount)
        return;
    ListBoxHotAll[size_t(index)]->setEnabled(true);
    ListBoxHotList[size_t(index)]->setEnabled(false);
}

void WindowEditing::RadioButtonHotList_Action(int index)
{
    if (index < 0 || index >= HotpointRows::HotGroupCount)
        return;
    ListBoxHotAll[size_t(index)]->setEnabled(false);
    ListBoxHotList[size_t(index)]->setEnabled(true);
}

void WindowEditing::ListBoxHotAll_Open(int index)
{
    if (index >= 0 && index < HotpointRows::HotGroupCount)
        setUpList(this, ListBoxHotAll[size_t(index)], index, true);
}

void WindowEditing::ListBoxHotList_Open(int index)
{
    if (index >= 0 && index < HotpointRows::HotGroupCount)
        setUpList(this, ListBoxHotList[size_t(index)], index, false);
}

bool WindowEditing::ListBoxHotAll_CellBackgroundPaint(int index, QPainter& g, const QRect& area, int row, int)
{
    return paintHotListCell(g, area, ListBoxHotAll[size_t(index)], RadioButtonHotAll[size_t(index)], row);
}

bool WindowEditing::ListBoxHotList_CellBackgroundPaint(int index, QPainter& g, const QRect& area, int row, int)
{
    return paintHotListCell(g, area, ListBoxHotList[size_t(index)], RadioButtonHotList[size_t(index)], row);
}
