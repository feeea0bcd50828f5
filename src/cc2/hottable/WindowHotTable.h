#pragma once

#include "app/WindowPlacementUi.h"
#include "cc2/hottable/Cc2HotpointTable.h"

#include <QColor>
#include <QFont>
#include <QMainWindow>
#include <QString>
#include <vector>

class QPainter;
class QRect;
class QTableWidget;
class WindowEditing;

// The window that holds the CC2 vehicle hotpoint table for the whole run:
// one row for each of the 174 entries the CC2 game keeps inside its
// executable, in the list ListBoxHotPoints. It starts with the built-in
// default table; its File commands load the table from a CC2 executable or a
// hotpoint table file and write it back; the user edits Hot-X and Hot-Y in
// place, and every edit of a vehicle row reaches the open editor windows.
//
// It is the program's Cc2HotpointSource: editor windows write texture
// hotpoints and sizes into it, and the deep copy of a CC2 team's vehicle
// reads its rows, also while the window is hidden.
//
// One window, built (and hidden) at start-up. Its close box hides it like
// File>Close, so a loaded or edited table is never lost; it closes only when
// the program quits, after asking to save unsaved hotpoints.
class WindowHotTable : public QMainWindow, public Cc2HotpointSource {
    Q_OBJECT
public:
    // ---- answers of the encoding dialog
    static constexpr int HotTableEncodingNone = -1;
    static constexpr int HotTableEncodingPC = 0;
    static constexpr int HotTableEncodingMac = 1;
    static constexpr int HotTableProceedPending = -1;
    static constexpr int HotTableProceedNo = 0;
    static constexpr int HotTableProceedYes = 1;

    // ---- form
    static constexpr int ListWidth = 400;
    static constexpr int ListHeight = 300;
    static constexpr int DefaultTextSize = 12;  // pixels, as every list of the program

    // The window: the existing one, else a new one holding the default
    // table, visible unless made says otherwise.
    static WindowHotTable* instance(NewWindow made = NewWindow::Shown);
    // The existing window, or null; never builds one.
    static WindowHotTable* existing();

    // ---- properties
    bool thisAllSelected = false;
    int externalReturnEncoding = HotTableEncodingNone;
    int externalReturnProceed = HotTableProceedPending;
    // Absolute path of the file last loaded or written; "" for none.
    QString thisABTFloaded;
    // Hot-X or Hot-Y changes that are not saved.
    bool wChangedHotpoints = false;

    QTableWidget* ListBoxHotPoints = nullptr;

    // ---- the table as the rest of the program sees it
    int lastIndex() const override;
    int rowCount() const override;
    QString cell(int row, int column) const override;
    void setCell(int row, int column, const QString& text) override;
    void MarkListBoxEntryChanged(int row, int column) override;
    bool isMarked(int row, int column) const;
    // The font a cell is shown in: the list's, bold and italic when marked.
    QFont cellFont(int row, int column) const;
    // The selected row (the first one under select-all); -1 for none.
    int selectedIndex() const;
    int listTextSize() const;
    // A size below 1 pixel is passed over.
    void setListTextSize(int size);
    // Shows the window in front of the others.
    void showInFront();

    // ---- list and window events
    // The user has finished editing a cell (the cell holds the typed text).
    void ListBoxHotPoints_CellAction(int row, int column);
    void ListBoxHotPoints_Open();
    // A press in a cell; false lets the list go on with its own handling.
    bool ListBoxHotPoints_CellClick(int row, int column);
    // Fills a cell's background into g; true: the list paints none of its own.
    bool ListBoxHotPoints_CellBackgroundPaint(QPainter& g, const QRect& cell, int row, int column);
    // The save question; true keeps the window.
    bool Event_CancelClose(bool appQuitting);
    // Remembers the placement in App::gStoreCoordsHotTable: when the close
    // box or File>Close hides the window, and when it closes at quit.
    void Event_Close();
    void Event_Open();
    void Event_EnableMenuItems();

    // ---- menu commands
    bool _EditCopy_Action();
    bool _EditSelectAll_Action();
    bool _FileLoadCC2hotpoints_Action();
    bool _FileSaveCC2hotpoints_Action();
    bool _FileSaveCC2hotpointsAs_Action();
    bool _FileClose_Action();

    // ---- loading and patching
    // Loads the table from a CC2 executable or a hotpoint table file; an
    // empty path, or one that names no readable file, asks with an open
    // dialog. Unsaved hotpoints are offered for saving first. The rows, the
    // title and thisABTFloaded change only when a whole table was read; true
    // then.
    bool LoadABTF(const QString& path);
    // The kind code of a file (Cc2HotTableFile::ABTFversion...); -1 for a
    // missing, unreadable or unrecognised file or a folder.
    static int IdentifyABTFversion(const QString& path);
    // Writes the table into the loaded file, or (save as, or no usable loaded
    // file) into one chosen in a dialog: a recognised file is patched in
    // place, a new file becomes a table file in the encoding the encoding
    // dialog gives; any other existing file is refused. True when written.
    bool PatchABTF(bool saveAs);

    // Carries a new Hot-X or Hot-Y of a vehicle row into the CC2 textures of
    // the open editor windows.
    void carryIntoEditorWindows(int row, int column, int value, const WindowEditing* except = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    friend class HotTableCellDelegate;

    WindowHotTable();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    // The user's commit of a cell edit, from the list's editor.
    void commitCellEdit(int row, int column, const QString& text);
    void fillRows(const std::vector<Cc2HotpointTable::Row>& rows);
    void clearMarks();
    // The save question of unsaved hotpoints: true when the caller may go on
    // (saved, or the changes are given up).
    bool askToSaveChanges();
    void setFileTitle(const QString& path);
    // Hides the window (close box, File>Close), its placement remembered.
    void hideKeepingPlacement();

    QString textBeforeEdit_;
};
