// The hotpoint groups of the editor window: rebuilding their lists from the
// vehicle set, their radio buttons, the set-up of the lists, the painting
// of their row backgrounds and the values typed into their cells.

#include "editor/window/WindowEditing.h"

#include "app/CellEditorDelegateUi.h"
#include "editor/hotpoints/HotpointEdits.h"
#include "editor/hotpoints/HotpointRows.h"

#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

class HotListDelegate;
HotListDelegate* listWithOpenEditor(const WindowEditing& w);

// Paints a hotpoint list's cells: the window paints the background, the
// text is drawn over it without the style's own selection colour.
//
// It also knows whether a cell editor of its list is open, and whether that
// editor is handing its text over. The rows an open editor stands on must
// stay until it has closed: the view hands the typed text over (and so runs
// the window's cell edit) before it closes the editor, and an editor whose
// row has gone can no longer be closed. A rebuild the edit asks for is put
// off until the editor has closed. A command closes the editor before it
// changes the set (WindowEditing::closeCellEditor).
class HotListDelegate : public CellEditorDelegate {
public:
    HotListDelegate(WindowEditing* window, int group, bool allList, QObject* parent)
        : CellEditorDelegate(parent), window_(window), group_(group), allList_(allList)
    {
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor)
            editors_.push_back({editor, index});
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        editors_.erase(std::remove_if(editors_.begin(), editors_.end(),
                                      [editor](const OpenEditor& e) { return e.editor == editor; }),
                       editors_.end());
        QStyledItemDelegate::destroyEditor(editor, index);
        if (closing_ || editorOpen() || !std::exchange(rebuildAsked_, false))
            return;
        // The view is still closing the editor, and may open the next one
        // (Tab): the rebuild the edit asked for then waits for that one.
        QMetaObject::invokeMethod(
            window_,
            [w = window_] {
                if (HotListDelegate* next = listWithOpenEditor(*w))
                    next->rebuildWhenClosed();
                else
                    w->AdjustHotpointTables();
            },
            Qt::QueuedConnection);
    }

    bool editorOpen() const
    {
        return std::any_of(editors_.begin(), editors_.end(), [](const OpenEditor& e) { return !e.editor.isNull(); });
    }

    // The cell of the open editor whose text, handed over now, would be an
    // edit, with that text. None while no editor is open or while its text
    // would be no edit (see setModelData).
    struct TypedCell {
        int group;
        bool allList;
        int row;
        int column;
        QString text;
    };
    std::optional<TypedCell> typedCell() const
    {
        for (const OpenEditor& e : editors_) {
            auto* line = qobject_cast<QLineEdit*>(e.editor.data());
            if (line && e.cell.isValid() && isEdit(*line, e.cell))
                return TypedCell{group_, allList_, e.cell.row(), e.cell.column(), line->text()};
        }
        return std::nullopt;
    }
    // The open editor is handing its text over to the window.
    bool committing() const { return committing_; }
    void rebuildWhenClosed() { rebuildAsked_ = true; }

    // Closes the open editor at once, its text handed over first as Return
    // hands it over (commit) or dropped. True when the edit asked for a
    // rebuild, which is then the caller's to run.
    bool closeEditors(bool commit)
    {
        const QScopedValueRollback<bool> closing(closing_, true);
        const std::vector<OpenEditor> open = editors_;
        for (const OpenEditor& e : open) {
            QWidget* editor = e.editor.data();
            if (!editor)
                continue;
            if (commit)
                emit commitData(editor);
            emit closeEditor(editor, commit ? QAbstractItemDelegate::SubmitModelCache : QAbstractItemDelegate::NoHint);
        }
        return std::exchange(rebuildAsked_, false);
    }

    // A typed value equal to the text the cell shows changes no data, so the
    // list reports no change; it is an edit all the same. A row may show a
    // value its picture no longer holds (a turret row of a picture that a
    // hull row has just set), and typing that value sets it back. An editor
    // left without a key typed is no edit.
    static bool isEdit(const QLineEdit& line, const QModelIndex& index)
    {
        return line.isModified() || line.text() != index.data(Qt::EditRole).toString();
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QScopedValueRollback<bool> committing(committing_, true);
        auto* line = qobject_cast<QLineEdit*>(editor);
        auto* list = qobject_cast<QTableWidget*>(parent());
        if (line && list && line->text() == index.data(Qt::EditRole).toString()) {
            if (isEdit(*line, index))
                emit list->cellChanged(index.row(), index.column());
            return;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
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
    struct OpenEditor {
        QPointer<QWidget> editor;
        QPersistentModelIndex cell;
    };

    WindowEditing* window_;
    int group_;
    bool allList_;
    mutable std::vector<OpenEditor> editors_;
    mutable bool rebuildAsked_ = false;
    mutable bool committing_ = false;
    bool closing_ = false;
};

// The delegate of a list whose cell editor is open, if any.
HotListDelegate* listWithOpenEditor(const WindowEditing& w)
{
    for (int g = 0; g < HotpointRows::HotGroupCount; ++g) {
        for (const QTableWidget* list : {w.ListBoxHotAll[size_t(g)], w.ListBoxHotList[size_t(g)]}) {
            auto* delegate = dynamic_cast<HotListDelegate*>(list->itemDelegate());
            if (delegate && delegate->editorOpen())
                return delegate;
        }
    }
    return nullptr;
}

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
    // (the items carry the flags, see cellItem): a click on a cell and then
    // typing edits it.
    list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                          | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
}

// The picture set a group's lists show: that of the view (ZOOMED for view
// 2, NORMAL for any other), the turret's only on a vehicle with a turret.
VehicleGraphicPtr listedGraphic(const WindowEditing& w, int group)
{
    if (!w.wVehicle)
        return nullptr;
    const VehicleTeamClass& v = *w.wVehicle;
    const bool zoomed = w.wZoomed == VehicleGraphicClass::ScaleTypeZoomed;
    switch (group) {
    case HotpointRows::HotGroupShadow: return zoomed ? v.ShadowB : v.ShadowS;
    case HotpointRows::HotGroupHull: return zoomed ? v.GraphicHullB : v.GraphicHullS;
    case HotpointRows::HotGroupTurret: return v.HasTurret ? (zoomed ? v.GraphicTurretB : v.GraphicTurretS) : nullptr;
    default: return nullptr;
    }
}

HotpointRows::GroupFill groupFill(const WindowEditing& w, int group, const VehicleGraphicClass& graphic)
{
    if (group != HotpointRows::HotGroupShadow)
        return HotpointRows::textureGroup(graphic);
    const VehicleTeamClass* v = w.wVehicle.get();
    const HotpointRows::ShadowView view{w.wRichtung, v ? v->RotationCycles : 0, w.wHull, w.wTurret,
                                        v ? v->SpriteType : 0};
    return HotpointRows::shadowGroup(graphic, view);
}

QString cellText(const QTableWidget* list, int row, int column)
{
    const QTableWidgetItem* item = list->item(row, column);
    return item ? item->text() : QString();
}

// The handlers' own writes into a list raise no cell edit.
void setCellText(QTableWidget* list, int row, int column, const QString& text)
{
    const QSignalBlocker block(list);
    if (QTableWidgetItem* item = list->item(row, column))
        item->setText(text);
}

// Bold and italic: a value typed since the last rebuild.
void markCell(QTableWidget* list, int row, int column)
{
    const QSignalBlocker block(list);
    if (QTableWidgetItem* item = list->item(row, column)) {
        QFont font = item->font();
        font.setBold(true);
        font.setItalic(true);
        item->setFont(font);
    }
}

// What a cell shows of the stored hotpoints, as the rebuild shows it.
QString storedText(const WindowEditing& w, int group, bool allList, int row, int column)
{
    const VehicleGraphicPtr graphic = listedGraphic(w, group);
    if (!graphic || column < 0 || column >= HotpointRows::HotColumnCount)
        return QString();
    const HotpointRows::GroupFill fill = groupFill(w, group, *graphic);
    if (!fill.filled)
        return QString();
    if (allList)
        return row == 0 ? fill.allRow[size_t(column)] : QString();
    return row >= 0 && size_t(row) < fill.rows.size() ? fill.rows[size_t(row)][size_t(column)] : QString();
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
    if (HotListDelegate* editing = listWithOpenEditor(*this)) {
        // The edit of an "all" row asks for the rebuild while its editor
        // still hands the text over: the rebuild follows once it has closed.
        if (editing->committing()) {
            editing->rebuildWhenClosed();
            return;
        }
        // Every command closes the editor before it changes the set. One
        // still open here may stand on a row that shows another picture
        // now: it is closed without handing its text over.
        editing->closeEditors(false);
    }
    for (int g = 0; g < HotpointRows::HotGroupCount; ++g) {
        emptyList(ListBoxHotAll[size_t(g)]);
        emptyList(ListBoxHotList[size_t(g)]);
        if (const VehicleGraphicPtr graphic = listedGraphic(*this, g))
            TransferHotpointsToListboxes(g, graphic);
    }
}

bool WindowEditing::cellEditorHoldsAChange() const
{
    const HotListDelegate* editing = listWithOpenEditor(*this);
    const auto typed = editing ? editing->typedCell() : std::nullopt;
    if (!typed || !wVehicle || !HotpointEdits::typedValue(typed->text, typed->group))
        return false;
    // As the cell edits below take the value.
    const VehicleGraphicClass* graphic = HotpointEdits::groupGraphic(*wVehicle, typed->group, wZoomed);
    if (!graphic)
        return false;
    if (typed->allList)
        return typed->row == 0;
    return typed->row >= 0 && HotpointEdits::rowEditCountsAsChange(*graphic, typed->group, typed->row, typed->column);
}

void WindowEditing::closeCellEditor()
{
    HotListDelegate* editing = listWithOpenEditor(*this);
    if (!editing || editing->committing())
        return;
    if (editing->closeEditors(true))
        AdjustHotpointTables();
}

void WindowEditing::TransferHotpointsToListboxes(int group, const VehicleGraphicPtr& graphic)
{
    if (!graphic || group < 0 || group >= HotpointRows::HotGroupCount)
        return;
    QTableWidget* all = ListBoxHotAll[size_t(group)];
    QTableWidget* perFrame = ListBoxHotList[size_t(group)];
    emptyList(all);
    emptyList(perFrame);

    const HotpointRows::GroupFill fill = groupFill(*this, group, *graphic);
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

void WindowEditing::ListBoxHotAll_CellAction(int index, int row, int column)
{
    if (index < 0 || index >= HotpointRows::HotGroupCount)
        return;
    QTableWidget* list = ListBoxHotAll[size_t(index)];
    const std::optional<int> value = HotpointEdits::typedValue(cellText(list, row, column), index);
    if (!value) {
        setCellText(list, row, column, storedText(*this, index, true, row, column));
        return;
    }
    if (!wVehicle || row != 0)
        return;
    VehicleGraphicClass* graphic = HotpointEdits::groupGraphic(*wVehicle, index, wZoomed);
    if (!graphic)
        return;
    const bool written = HotpointEdits::writeToAllPictures(*graphic, index, column, *value);
    // Frame 0 of a CC2 texture is kept in the CC2 hotpoint table as well.
    if (written && index != HotGroupShadow && graphic->PicCount > 0 && (column == HotColumnX || column == HotColumnY))
        AdjustExternalCC2HotpointTable(column == HotColumnX, index == HotGroupHull);
    // Typed through the list's editor, the rebuild follows once it has closed.
    AdjustHotpointTables();
    (index == HotGroupShadow ? wVehicle->changedShadows : wVehicle->changedGraphics) = true;
    Canvas1_Paint();
}

void WindowEditing::ListBoxHotList_CellAction(int index, int row, int column)
{
    if (index < 0 || index >= HotpointRows::HotGroupCount)
        return;
    QTableWidget* list = ListBoxHotList[size_t(index)];
    const QString typed = cellText(list, row, column);
    const std::optional<int> value = HotpointEdits::typedValue(typed, index);
    if (!value) {
        setCellText(list, row, column, storedText(*this, index, false, row, column));
        return;
    }

    // The "all" row no longer speaks for every frame.
    QTableWidget* all = ListBoxHotAll[size_t(index)];
    for (int c = HotColumnX; c <= HotColumnB; ++c)
        setCellText(all, 0, c, QString());
    all->setEnabled(false);
    if (!wVehicle || row < 0)
        return;
    markCell(list, row, column);

    VehicleGraphicClass* graphic = HotpointEdits::groupGraphic(*wVehicle, index, wZoomed);
    if (!graphic)
        return;
    const HotpointEdits::RowEdit edit = HotpointEdits::writeToRow(*graphic, index, row, column, *value);
    // Every row of the part that shows the same shadow picture shows the value.
    for (int r : edit.rowsShowingPicture) {
        if (r == row)
            continue;
        setCellText(list, r, column, typed);
        markCell(list, r, column);
    }
    if (!edit.changed)
        return;
    (index == HotGroupShadow ? wVehicle->changedShadows : wVehicle->changedGraphics) = true;
    if (edit.written && index != HotGroupShadow && row == 0 && (column == HotColumnX || column == HotColumnY))
        AdjustExternalCC2HotpointTable(column == HotColumnX, index == HotGroupHull);
    Canvas1_Paint();
}
