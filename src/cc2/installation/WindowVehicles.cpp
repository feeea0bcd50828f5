/*
 * Shows the teams of the loaded CC2 installation as a read-only table, refilled from App's records
 * by FillListBoxFromGlobals. Each valid team slot gets one row, with its vehicle type, texture and
 * shadow file names and turret flags. Only one window exists at a time: instance makes it and
 * theWindow holds it. A click on a row reads the slot back from the row's first cell and opens the
 * editing window on that slot. ClientArea passes resizes of the area under the menu bar to
 * Event_Resized, and closing stores the window's coordinates and text size.
 */
#include "cc2/installation/WindowVehicles.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/StripedListUi.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/VehicleClass.h"
#include "model/VehicleTeamClass.h"
#include "platform/NumberParser.h"
#include "prefs/WindowPrefsClass.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTableWidget>
#include <climits>

namespace {

// The one open window. closeEvent clears it, so the next instance call builds a new window.
QPointer<WindowVehicles> theWindow;

struct Column {
    const char* heading;
    int width;
};

// One heading and width per column. The order must match the cell indexes in
// FillListBoxFromGlobals: 0 slot, 1 team, 2 and 3 vehicle, 4 to 9 graphic names, 10 and 11 flags.
const Column Columns[WindowVehicles::ColumnCount] = {
    {"Class", 60},  {"Team", 100},  {"Class", 60},   {"Vehicle", 100}, {"HullB", 100},    {"TurretB", 100},
    {"HullS", 100}, {"TurretS", 100}, {"VehB", 100}, {"VehS", 100},    {"HasTurret", 50}, {"RotatesOnBase", 100},
};

// Pads to three digits, so 6 gives "006". The click handler reads these three characters back as
// the slot.
QString threeDigits(int number)
{
    return QString::number(number).rightJustified(3, QLatin1Char('0'));
}

// A false flag leaves the cell empty, so only the yes cells show.
QString yesWhen(bool flag)
{
    return flag ? QStringLiteral("yes") : QString();
}

// The area below the menu bar; it tells the window when its size changes.
class ClientArea : public QWidget {
public:
    ClientArea(WindowVehicles* window) : QWidget(window), window_(window) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        // The base handler runs first, so the area already has its new size when the table is
        // fitted to it.
        window_->Event_Resized();
    }

private:
    WindowVehicles* window_;
};

} // namespace

WindowVehicles* WindowVehicles::instance(NewWindow made)
{
    if (!theWindow) {
        theWindow = new WindowVehicles();
        // A window that already exists is returned as it is, shown or not.
        if (made == NewWindow::Shown)
            theWindow->show();
    }
    return theWindow;
}

WindowVehicles* WindowVehicles::existing()
{
    return theWindow;
}

WindowVehicles::WindowVehicles()
    : QMainWindow(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                               | Qt::WindowMinMaxButtonsHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // Layout must come first: it installs the menu bar and makes client_, and the table is created
    // inside client_ and sized against the menu bar's height.
    Layout();
    CreateControls();
    AddMenuHandlers();
    ListBoxVehTeams_Open();
}

void WindowVehicles::Layout()
{
    MenuBar1::instance().installOn(this);
    setWindowTitle(QStringLiteral("CC2 Vehicle Teams"));
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    client_ = new ClientArea(this);
    setCentralWidget(client_);
}

void WindowVehicles::CreateControls()
{
    _CreateControls0();
}

void WindowVehicles::_CreateControls0()
{
    // The table starts with no rows; FillListBoxFromGlobals adds them.
    ListBoxVehTeams = new QTableWidget(0, ColumnCount, client_);
    ListBoxVehTeams->setObjectName(QStringLiteral("ListBoxVehTeams"));
    ListBoxVehTeams->setGeometry(0, 0, FormWidth, FormHeight);
    QStringList headings;
    for (const Column& c : Columns)
        headings << QString::fromLatin1(c.heading);
    ListBoxVehTeams->setHorizontalHeaderLabels(headings);
    QHeaderView* header = ListBoxVehTeams->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionsMovable(false);
    header->setSectionsClickable(false);
    header->setStretchLastSection(false);
    for (int c = 0; c < ColumnCount; ++c)
        ListBoxVehTeams->setColumnWidth(c, Columns[c].width);
    ListBoxVehTeams->verticalHeader()->hide();
    ListBoxVehTeams->setShowGrid(false);
    ListBoxVehTeams->setSortingEnabled(false);
    ListBoxVehTeams->setWordWrap(false);
    ListBoxVehTeams->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListBoxVehTeams->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBoxVehTeams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListBoxVehTeams->setDragDropMode(QAbstractItemView::NoDragDrop);
    ListBoxVehTeams->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBoxVehTeams->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The delegate passes each cell's background to ListBoxVehTeams_CellBackgroundPaint.
    ListBoxVehTeams->setItemDelegate(new StripedListDelegate(
        [this](QPainter& g, const QRect& cell, int row, int column) {
            ListBoxVehTeams_CellBackgroundPaint(g, cell, row, column);
        },
        ListBoxVehTeams));
    setListTextSize(DefaultTextSize);
    // The list reports a click once it has moved its selection to the row.
    connect(ListBoxVehTeams, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ListBoxVehTeams_CellClick(row, column); });
    // The window is made taller by the menu bar's height, so the client area itself ends up
    // FormWidth by FormHeight.
    resizeClient(FormWidth, FormHeight);
}

void WindowVehicles::AddMenuHandlers()
{
    // The team list binds no menu item: the commands of its menu bar are the
    // application's.
}

// ---- size

QSize WindowVehicles::clientSize() const
{
    return client_->size();
}

void WindowVehicles::resizeClient(int width, int height)
{
    // With a menu bar 24 pixels high, a 300-pixel client gives a 324-pixel window.
    const int menuHeight = menuBar() ? menuBar()->sizeHint().height() : 0;
    resize(width, height + menuHeight);
}

void WindowVehicles::Event_Resized()
{
    const QPoint at = ListBoxVehTeams->pos();
    // The table keeps the same margin on the far sides as its offset; at (0,0) it fills the whole
    // client area.
    ListBoxVehTeams->resize(client_->width() - 2 * at.x(), client_->height() - 2 * at.y());
}

int WindowVehicles::listTextSize() const
{
    return StripedList::textSize(ListBoxVehTeams);
}

void WindowVehicles::setListTextSize(int size)
{
    StripedList::setTextSize(ListBoxVehTeams, size);
}

// ---- rows

void WindowVehicles::ListBoxVehTeams_Open()
{
    FillListBoxFromGlobals();
}

void WindowVehicles::FillListBoxFromGlobals()
{
    const App& app = App::instance();
    // The selection is cleared before the rows go, so no selection points at a removed row.
    ListBoxVehTeams->clearSelection();
    ListBoxVehTeams->setRowCount(0);
    // Invalid slots get no row, so a row's index is not its slot; that is why column 0 carries the
    // slot.
    for (int slot = 0; slot < app.gTeamsCount && slot < App::TeamSlots; ++slot) {
        if (!app.isValidCC2TeamSlot(slot))
            continue;
        const TeamClass& team = *app.gTeams[size_t(slot)];
        const VehicleTeamClass& v = *team.Vehicle;
        QStringList cells(ColumnCount);
        cells[0] = threeDigits(slot);
        cells[1] = team.ShortName;
        // Without a vehicle record, only the slot and team name are filled and the other columns
        // stay empty.
        if (const VehicleClass* vehicle = app.gVehicles[size_t(v.VehicleIndex)].get()) {
            cells[2] = threeDigits(v.VehicleIndex);
            cells[3] = vehicle->ShortName;
            int column = 4;
            // Columns 4 to 9 in heading order; a missing graphic leaves its cell empty but still
            // moves to the next column.
            for (const VehicleGraphicPtr& g :
                 {v.GraphicHullB, v.GraphicTurretB, v.GraphicHullS, v.GraphicTurretS, v.ShadowB, v.ShadowS}) {
                if (g)
                    cells[column] = g->Name;
                ++column;
            }
            cells[10] = yesWhen(v.HasTurret);
            cells[11] = yesWhen(vehicle->GunRotatesOnBase);
        }
        const int row = ListBoxVehTeams->rowCount();
        ListBoxVehTeams->insertRow(row);
        for (int c = 0; c < ColumnCount; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            // Rows can be selected but never edited.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            ListBoxVehTeams->setItem(row, c, item);
        }
    }
}

int WindowVehicles::selectedIndex() const
{
    const QModelIndexList rows = ListBoxVehTeams->selectionModel()->selectedRows();
    // Single selection, so there is at most one row here; none gives -1.
    return rows.isEmpty() ? -1 : rows.first().row();
}

// ---- list events

bool WindowVehicles::ListBoxVehTeams_CellClick(int row, int)
{
    int slot = -1;
    const int selected = selectedIndex();
    // A click counts only while some row is selected. The slot is then taken from the clicked
    // row's first cell, and unreadable text gives -1.
    if (selected >= 0 && selected < ListBoxVehTeams->rowCount()) {
        const QTableWidgetItem* first = ListBoxVehTeams->item(row, 0);
        const QString text = first ? first->text().left(3) : QString();
        slot = NumberParser::parseInt(text, INT_MIN, INT_MAX).value_or(-1);
    }
    App& app = App::instance();
    // For example, a first cell "006" gives slot 6, which opens its editing window when 6 is below
    // gTeamsCount.
    if (slot >= 0 && slot < app.gTeamsCount)
        app.OpenWindowEditing(slot);
    return false;
}

bool WindowVehicles::ListBoxVehTeams_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int)
{
    // Either test marks the row as selected, so it is painted highlighted.
    const bool selected =
        row == selectedIndex() || ListBoxVehTeams->selectionModel()->isRowSelected(row, QModelIndex());
    g.fillRect(cell, QColor(StripedList::rowColor(row, selected)));
    return true;
}

// ---- lifecycle

void WindowVehicles::Event_Close()
{
    App& app = App::instance();
    // The stored coordinates include the list's text size; without a store, nothing is saved.
    if (app.gStoreCoordsVehicles)
        app.gStoreCoordsVehicles->GetDatasFrom(this, listTextSize());
}

void WindowVehicles::closeEvent(QCloseEvent* event)
{
    Event_Close();
    // The slot is cleared only if it still names this window, not a newer one.
    if (theWindow == this)
        theWindow = nullptr;
    event->accept();
}
