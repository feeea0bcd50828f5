#pragma once

#include "app/WindowPlacementUi.h"

#include <QMainWindow>

class QPainter;
class QRect;
class QTableWidget;

// The CC2 team list: a floating window titled "CC2 Vehicle Teams" with one
// row per valid team slot of the loaded CC2 installation, in the list
// ListBoxVehTeams. A click on a row opens the editor window of that team,
// or brings it to the front. The rows are rebuilt from the team and vehicle
// records by FillListBoxFromGlobals; a row's slot travels in the first three
// characters of its first cell alone.
//
// One window at a time. Its close box closes it and stores its placement in
// App::gStoreCoordsVehicles; the next access builds a fresh one, filled from
// the records as they are then.
class WindowVehicles : public QMainWindow {
    Q_OBJECT
public:
    // ---- form: the list fills the window below the menu bar
    static constexpr int FormWidth = 210;
    static constexpr int FormHeight = 280;
    static constexpr int DefaultTextSize = 12;  // pixels, as every list of the program
    static constexpr int ColumnCount = 12;

    // The window: the existing one, else a new one with its rows, visible
    // unless made says otherwise.
    static WindowVehicles* instance(NewWindow made = NewWindow::Shown);
    // The existing window, or null; never builds one.
    static WindowVehicles* existing();

    QTableWidget* ListBoxVehTeams = nullptr;

    // Removes every row and adds one for each valid team slot, in slot order.
    void FillListBoxFromGlobals();

    // ---- list text size and size, as the preferences and the Windows menu
    // set them (the placement itself is the window's geometry).
    int listTextSize() const;
    // A size below 1 pixel is passed over.
    void setListTextSize(int size);
    // The width and height of the area the list fills.
    QSize clientSize() const;
    void resizeClient(int width, int height);

    // ---- list and window events
    void ListBoxVehTeams_Open();
    // A click on a cell: opens the team that the row's first cell names when
    // a row is selected. Returns false: the list goes on with the click.
    bool ListBoxVehTeams_CellClick(int row, int column);
    // Fills a cell's background into g; true: the list paints none of its own.
    bool ListBoxVehTeams_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    // The list keeps equal margins in the window.
    void Event_Resized();
    // Remembers the placement in App::gStoreCoordsVehicles.
    void Event_Close();

    // The selected row; -1 for none.
    int selectedIndex() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowVehicles();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    QWidget* client_ = nullptr;
};
