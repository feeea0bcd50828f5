// The hotpoint table window: its form, the list and its cells, the menu
// commands of the list, the cell edits and their way into the editor
// windows, and the window's lifecycle. Loading and patching the table are in
// WindowHotTableFiles.cpp.

#include "cc2/hottable/WindowHotTable.h"

#include "app/App.h"
#include "app/AppStartupUi.h"
#include "app/MenuBar1.h"
#include "app/StripedListUi.h"
#include "app/WindowPlacementUi.h"
#include "editor/window/WindowEditing.h"
#include "platform/NumberParser.h"
#include "prefs/WindowPrefsClass.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>

namespace {

// There is one hotpoint window at a time; the QPointer clears on destruction, so instance,
// existing and the provider lambda see nullptr afterwards.
QPointer<WindowHotTable> theWindow;

// The changed mark of a cell (shown bold and italic).
constexpr int MarkRole = Qt::UserRole + 1;

// The widths are in column order and add up to 380 pixels.
const int ColumnWidths[Cc2HotpointSource::HotTableColumnCount] = {80, 50, 50, 50, 50, 100};

bool isHotColumn(int column)
{
    return column == Cc2HotpointSource::HotTableColumnHotX || column == Cc2HotpointSource::HotTableColumnHotY;
}

// File and Contents are left-aligned and the numbers right-aligned. Only Hot-X and Hot-Y are
// editable, so edits of other columns never reach the delegate.
QTableWidgetItem* cellItem(int column, const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    const bool leftAligned =
        column == Cc2HotpointSource::HotTableColumnFile || column == Cc2HotpointSource::HotTableColumnContents;
    item->setTextAlignment((leftAligned ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isHotColumn(column))
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

int menuBarHeight(const QMainWindow* w)
{
    // The menu bar height is added to the window height so the list keeps its full height below a
    // menu bar.
    return w->menuBar() ? w->menuBar()->sizeHint().height() : 0;
}

// Hands a press in a cell to the window before the list acts on it.
class CellPressFilter : public QObject {
public:
    CellPressFilter(WindowHotTable* window, QObject* parent) : QObject(parent), window_(window) {}

    // The press goes to ListBoxHotPoints_CellClick before the list sees it. That handler returns
    // false, so the press always continues to the list.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // The filter sits on the viewport, so the press position is already in the viewport
            // coordinates that indexAt expects.
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QModelIndex index = window_->ListBoxHotPoints->indexAt(at);
            if (index.isValid() && window_->ListBoxHotPoints_CellClick(index.row(), index.column()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    WindowHotTable* window_;
};

} // namespace

// Paints the list's cells as every striped list (marked cells bold and
// italic) and hands the user's cell edits to the window.
class HotTableCellDelegate : public StripedListDelegate {
public:
    // Each cell's background is painted by the window, which knows about the select-all mode.
    HotTableCellDelegate(WindowHotTable* window, QObject* parent)
        : StripedListDelegate(
              [window](QPainter& g, const QRect& cell, int row, int column) {
                  window->ListBoxHotPoints_CellBackgroundPaint(g, cell, row, column);
              },
              parent),
          window_(window)
    {
    }

    // Only a changed text is committed, so opening and leaving an editor untouched neither marks
    // the cell nor carries a value. The model is written through commitCellEdit, not directly.
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line && line->text() != index.data().toString())
            window_->commitCellEdit(index.row(), index.column(), line->text());
    }

protected:
    // The font comes from cellFont after the base options are set, so marked cells draw bold and
    // italic.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->font = window_->cellFont(index.row(), index.column());
    }

private:
    WindowHotTable* window_;
};

// The window is created on the first request; only NewWindow::Shown shows it. Later calls return
// the existing window without showing it.
WindowHotTable* WindowHotTable::instance(NewWindow made)
{
    if (!theWindow) {
        theWindow = new WindowHotTable();
        if (made == NewWindow::Shown)
            theWindow->show();
    }
    return theWindow;
}

// Unlike instance, this never creates a window and returns nullptr when none exists.
WindowHotTable* WindowHotTable::existing()
{
    return theWindow;
}

WindowHotTable::WindowHotTable()
    : QMainWindow(nullptr, Qt::Window)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
    // These reset the window's change flag, select-all mode, loaded-file name and dialog answers
    // after the controls exist.
    ListBoxHotPoints_Open();
    Event_Open();
    // The rest of the program reads and writes the table through this window
    // while it exists; without it the built-in default table answers.
    setCc2HotpointSourceProvider([]() -> Cc2HotpointSource* {
        // The lambda reads theWindow on each call instead of capturing this, so once the window is
        // destroyed the built-in table answers again.
        if (theWindow)
            return theWindow.data();
        return &builtInCc2HotpointTable();
    });
}

void WindowHotTable::Layout()
{
    // The menu bar is installed before the resize, so menuBarHeight counts it.
    MenuBar1::instance().installOn(this);
    setWindowTitle(QStringLiteral("CC2 default vehicle hotpoint table"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(ListWidth, ListHeight + menuBarHeight(this));
}

void WindowHotTable::CreateControls()
{
    _CreateControls0();
}

void WindowHotTable::_CreateControls0()
{
    // The table starts with no rows; fillRows sets the row count.
    ListBoxHotPoints = new QTableWidget(0, HotTableColumnCount, this);
    ListBoxHotPoints->setObjectName(QStringLiteral("ListBoxHotPoints"));
    ListBoxHotPoints->setHorizontalHeaderLabels(Cc2HotpointTable::headings());
    QHeaderView* header = ListBoxHotPoints->horizontalHeader();
    // Fixed, unmovable and unclickable sections keep each column at the index its constant names.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    for (int c = 0; c < HotTableColumnCount; ++c)
        ListBoxHotPoints->setColumnWidth(c, ColumnWidths[c]);
    ListBoxHotPoints->verticalHeader()->hide();
    ListBoxHotPoints->setShowGrid(false);
    // With sorting off, a list row index is always the table row number that carry and copy rely
    // on.
    ListBoxHotPoints->setSortingEnabled(false);
    ListBoxHotPoints->setWordWrap(false);
    ListBoxHotPoints->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBoxHotPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxHotPoints->setDragDropMode(QAbstractItemView::NoDragDrop);
    // These triggers open an editor only on items flagged editable, which are the Hot-X and Hot-Y
    // cells.
    ListBoxHotPoints->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                                      | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    ListBoxHotPoints->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBoxHotPoints->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ListBoxHotPoints->setItemDelegate(new HotTableCellDelegate(this, ListBoxHotPoints));
    // Mouse presses arrive at the viewport, not at the table widget, so the filter is installed
    // there.
    ListBoxHotPoints->viewport()->installEventFilter(new CellPressFilter(this, ListBoxHotPoints));
    setListTextSize(DefaultTextSize);
    // The window starts from the cached default rows, not from the current cells of the built-in
    // table object.
    fillRows(Cc2HotpointTable::defaultRows());
    // The list fills the window below the menu bar, at any size.
    setCentralWidget(ListBoxHotPoints);
    connect(ListBoxHotPoints, &QTableWidget::itemSelectionChanged, this, [this] {
        // Menu items are refreshed only while this window is the front window, so another window's
        // menus are not changed.
        if (MenuBar1::instance().frontWindow() == this)
            MenuBar1::instance().EnableMenuItems();
    });
}

void WindowHotTable::AddMenuHandlers()
{
    MenuBar1& bar = MenuBar1::instance();
    bar.AddMenuHandler(this, QStringLiteral("EditCopy"), [this] { return _EditCopy_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("EditSelectAll"), [this] { return _EditSelectAll_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileLoadCC2hotpoints"), [this] { return _FileLoadCC2hotpoints_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileSaveCC2hotpoints"), [this] { return _FileSaveCC2hotpoints_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileSaveCC2hotpointsAs"),
                       [this] { return _FileSaveCC2hotpointsAs_Action(); });
    bar.AddMenuHandler(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
    bar.SetEnableMenuItems(this, [this] { Event_EnableMenuItems(); });
}

void WindowHotTable::ListBoxHotPoints_Open()
{
    // The table starts unchanged, so a close asks nothing until a Hot-X or Hot-Y cell is marked.
    wChangedHotpoints = false;
}

void WindowHotTable::Event_Open()
{
    thisAllSelected = false;
    thisABTFloaded.clear();
    externalReturnEncoding = HotTableEncodingNone;
    // Pending means the encoding dialog has not answered yet.
    externalReturnProceed = HotTableProceedPending;
}

// ---- cells

int WindowHotTable::lastIndex() const
{
    // The result is -1 for an empty list.
    return rowCount() - 1;
}

int WindowHotTable::rowCount() const
{
    return ListBoxHotPoints->rowCount();
}

QString WindowHotTable::cell(int row, int column) const
{
    // item() returns nullptr outside the table, so such a cell reads as an empty string.
    const QTableWidgetItem* item = ListBoxHotPoints->item(row, column);
    return item ? item->text() : QString();
}

void WindowHotTable::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= HotTableColumnCount)
        return;
    // A missing item is created by cellItem, so it gets the same alignment and edit flags as a
    // filled cell.
    if (QTableWidgetItem* item = ListBoxHotPoints->item(row, column))
        item->setText(text);
    else
        ListBoxHotPoints->setItem(row, column, cellItem(column, text));
}

void WindowHotTable::MarkListBoxEntryChanged(int row, int column)
{
    QTableWidgetItem* item = ListBoxHotPoints->item(row, column);
    // Cells outside the table have no item, so the mark is ignored.
    if (!item)
        return;
    item->setData(MarkRole, true);
    // Only Hot-X and Hot-Y marks set wChangedHotpoints, which decides whether closing asks to
    // save.
    if (isHotColumn(column))
        wChangedHotpoints = true;
}

bool WindowHotTable::isMarked(int row, int column) const
{
    const QTableWidgetItem* item = ListBoxHotPoints->item(row, column);
    // An unmarked cell holds no MarkRole data, and an invalid QVariant converts to false.
    return item && item->data(MarkRole).toBool();
}

QFont WindowHotTable::cellFont(int row, int column) const
{
    // The font starts from the list font, so a changed list text size also applies to marked
    // cells.
    QFont font = ListBoxHotPoints->font();
    const bool marked = isMarked(row, column);
    font.setBold(marked);
    font.setItalic(marked);
    return font;
}

void WindowHotTable::clearMarks()
{
    // An invalid QVariant removes each mark; wChangedHotpoints is left as it is.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < HotTableColumnCount; ++c)
            if (QTableWidgetItem* item = ListBoxHotPoints->item(r, c))
                item->setData(MarkRole, QVariant());
}

// Setting the row count to 0 first drops every old item, so the new rows carry no marks;
// select-all mode is also ended.
void WindowHotTable::fillRows(const std::vector<Cc2HotpointTable::Row>& rows)
{
    ListBoxHotPoints->clearSelection();
    ListBoxHotPoints->setRowCount(0);
    ListBoxHotPoints->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < HotTableColumnCount; ++c)
            ListBoxHotPoints->setItem(r, c, cellItem(c, rows[size_t(r)][size_t(c)]));
    thisAllSelected = false;
    ListBoxHotPoints->setSelectionMode(QAbstractItemView::SingleSelection);
}

int WindowHotTable::selectedIndex() const
{
    int first = -1;
    // selectedRows lists only fully selected rows. The lowest row wins in select-all mode, and -1
    // is returned when nothing is selected.
    for (const QModelIndex& index : ListBoxHotPoints->selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

int WindowHotTable::listTextSize() const
{
    return StripedList::textSize(ListBoxHotPoints);
}

void WindowHotTable::setListTextSize(int size)
{
    StripedList::setTextSize(ListBoxHotPoints, size);
}

void WindowHotTable::showInFront()
{
    showRestored(this);
    MenuBar1::instance().setFrontWindow(this);
}

// ---- list events

bool WindowHotTable::ListBoxHotPoints_CellClick(int, int)
{
    // A click ends select-all mode and returns to single selection; false lets the list handle the
    // press as usual.
    thisAllSelected = false;
    ListBoxHotPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    return false;
}

bool WindowHotTable::ListBoxHotPoints_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int)
{
    // In select-all mode the fill stops one pixel short, leaving a visible line between the
    // stripes.
    const bool selected = ListBoxHotPoints->selectionModel()->isRowSelected(row, QModelIndex());
    const QRgb colour = StripedList::rowColor(row, selected);
    QRect area = cell;
    if (thisAllSelected)
        area.setHeight(cell.height() - 1);  // a line between the rows
    g.fillRect(area, QColor(colour));
    return true;
}

void WindowHotTable::commitCellEdit(int row, int column, const QString& text)
{
    // The text held before the edit is saved so ListBoxHotPoints_CellAction can restore it if the
    // new text is rejected.
    textBeforeEdit_ = cell(row, column);
    setCell(row, column, text);
    ListBoxHotPoints_CellAction(row, column);
}

void WindowHotTable::ListBoxHotPoints_CellAction(int row, int column)
{
    // Edits outside Hot-X and Hot-Y, or outside the rows, do nothing further.
    if (!isHotColumn(column) || row < 0 || row >= rowCount())
        return;
    // A text that is no whole number a table can hold goes back to what the
    // cell held: nothing is marked and nothing is carried.
    const std::optional<int> value = NumberParser::parseInt(cell(row, column), -32768, 32767);
    // A value outside -32768 to 32767, such as "40000", puts the old text back.
    if (!value) {
        setCell(row, column, textBeforeEdit_);
        return;
    }
    // The cell keeps the number as every reader of the table reads it
    // (" 40 " becomes "40", "7.9" becomes "7").
    setCell(row, column, QString::number(*value));
    MarkListBoxEntryChanged(row, column);
    // Only vehicle rows are carried into editor windows; FT animation rows change only in the
    // table.
    if (row < HotTableVehicleRows)
        carryIntoEditorWindows(row, column, *value);
}

void WindowHotTable::carryIntoEditorWindows(int row, int column, int value, const WindowEditing* except)
{
    // Only CC2 textures take a row: the names of the later games' textures
    // end in a file extension, not in a table row.
    for (WindowEditing* w : WindowEditing::openWindows()) {
        // The skipped windows are the one named in except, windows without a vehicle, and vehicles
        // whose textures are not CC2.
        if (w == except || !w->wVehicle || w->wVehicle->TextureType != VehicleTeamClass::TextureTypeCC2)
            continue;
        const VehicleTeamClass& v = *w->wVehicle;
        bool changed = false;
        // Several graphics can share a row, and each of them that matches gets the value.
        for (const VehicleGraphicPtr& g : {v.GraphicHullB, v.GraphicHullS, v.GraphicTurretB, v.GraphicTurretS}) {
            if (!g || cc2HotpointRowOfName(g->Name) != row)
                continue;
            (column == HotTableColumnHotX ? g->HotX : g->HotY)[0] = value;
            changed = true;
        }
        if (changed) {
            // Only windows where a graphic changed recompute their hotpoint tables and repaint.
            w->AdjustHotpointTables();
            w->Canvas1_Paint();
        }
    }
}

// ---- menu commands

void WindowHotTable::Event_EnableMenuItems()
{
    MenuBar1& bar = MenuBar1::instance();
    const int rows = rowCount();
    bar.item(QStringLiteral("EditSelectAll"))->setEnabled(rows > 0);
    // Copy needs a selected row, or select-all mode with at least one row.
    bar.item(QStringLiteral("EditCopy"))->setEnabled(selectedIndex() >= 0 || (thisAllSelected && rows > 0));
    // Save stays disabled until a file has been loaded and its name kept in thisABTFloaded.
    bar.item(QStringLiteral("FileSaveCC2hotpoints"))->setEnabled(!thisABTFloaded.isEmpty());
}

bool WindowHotTable::_EditCopy_Action()
{
    const int rows = rowCount();
    // Each row becomes its cells joined by tabs, across columnCount columns.
    auto rowText = [this](int r) {
        QStringList cells;
        for (int c = 0; c < ListBoxHotPoints->columnCount(); ++c)
            cells << cell(r, c);
        return cells.join(QLatin1Char('\t'));
    };
    if (thisAllSelected && rows > 0) {
        // Every row ends with CR, the last one too.
        QString text;
        for (int r = 0; r < rows; ++r)
            text += rowText(r) + QLatin1Char('\r');
        QGuiApplication::clipboard()->setText(text);
    } else if (const int r = selectedIndex(); r >= 0 && r < rows) {
        QGuiApplication::clipboard()->setText(rowText(r));
    }
    return false;
}

bool WindowHotTable::_EditSelectAll_Action()
{
    // Select All toggles: a second use clears the selection and returns to single selection.
    if (!thisAllSelected) {
        thisAllSelected = true;
        ListBoxHotPoints->setSelectionMode(QAbstractItemView::MultiSelection);
        ListBoxHotPoints->selectAll();
    } else {
        thisAllSelected = false;
        ListBoxHotPoints->clearSelection();
        ListBoxHotPoints->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    ListBoxHotPoints->viewport()->update();
    MenuBar1::instance().EnableMenuItems();
    return false;
}

bool WindowHotTable::_FileLoadCC2hotpoints_Action()
{
    LoadABTF(QString());
    return false;
}

bool WindowHotTable::_FileSaveCC2hotpoints_Action()
{
    PatchABTF(false);
    return false;
}

bool WindowHotTable::_FileSaveCC2hotpointsAs_Action()
{
    // The loaded file stays the Save target until another file is written.
    PatchABTF(true);
    return false;
}

bool WindowHotTable::_FileClose_Action()
{
    // Close only hides the window, so the table and its marks survive until the window is shown
    // again.
    hideKeepingPlacement();
    return false;
}

// ---- lifecycle

bool WindowHotTable::Event_CancelClose(bool)
{
    // This returns true to cancel the close. An unchanged table never asks, and a refused save
    // question keeps the window open.
    if (!wChangedHotpoints)
        return false;
    return !askToSaveChanges();
}

void WindowHotTable::Event_Close()
{
    App& app = App::instance();
    // Placement and text size are stored only when the store object exists.
    if (app.gStoreCoordsHotTable)
        app.gStoreCoordsHotTable->GetDatasFrom(this, listTextSize());
}

void WindowHotTable::hideKeepingPlacement()
{
    // The Windows menu brings the window back where the user left it.
    if (isVisible())
        Event_Close();
    hide();
}

void WindowHotTable::closeEvent(QCloseEvent* event)
{
    // The close box hides the window with its table; only the quit closes it.
    if (!applicationIsQuitting()) {
        event->ignore();
        hideKeepingPlacement();
        return;
    }
    // While quitting, the save question is asked only if the quit questions were not already
    // answered, and a cancel keeps the window open.
    if (!quitQuestionsAnswered() && Event_CancelClose(true)) {
        event->ignore();
        return;
    }
    Event_Close();
    event->accept();
}
