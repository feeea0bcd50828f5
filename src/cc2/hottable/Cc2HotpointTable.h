#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <set>
#include <utility>
#include <vector>

// The CC2 vehicle hotpoint table as the rest of the program sees it: one row
// per entry of the table that the CC2 game keeps inside its executable, six
// text cells a row. The hotpoint table window implements it; until that
// window registers itself, the built-in default table answers.
//
// Editor windows write into it (a texture's frame-0 hotpoint and size); such
// a write is not a user edit of the table and is carried nowhere else.
class Cc2HotpointSource {
public:
    // ---- columns
    static constexpr int HotTableColumnFile = 0;
    static constexpr int HotTableColumnHotX = 1;
    static constexpr int HotTableColumnHotY = 2;
    static constexpr int HotTableColumnWidth = 3;
    static constexpr int HotTableColumnHeight = 4;
    static constexpr int HotTableColumnContents = 5;
    static constexpr int HotTableColumnCount = 6;

    // ---- rows: 154 vehicle texture rows, then 20 "FT animation" rows
    static constexpr int HotTableVehicleRows = 154;
    static constexpr int HotTableAnimationRows = 20;
    static constexpr int HotTableRowCount = HotTableVehicleRows + HotTableAnimationRows;

    virtual ~Cc2HotpointSource() = default;

    // Index of the last row added; -1 for an empty table.
    virtual int lastIndex() const = 0;
    virtual int rowCount() const = 0;
    // The text of a cell; empty outside the rows and columns.
    virtual QString cell(int row, int column) const = 0;

    // Writes a cell; a row or column outside the table is ignored.
    virtual void setCell(int row, int column, const QString& text) = 0;
    // Marks a cell as changed since the table was loaded or saved. A mark in
    // the Hot-X or Hot-Y column also flags the table as unsaved. A cell
    // outside the table is ignored.
    virtual void MarkListBoxEntryChanged(int row, int column) = 0;
};

// The CC2 hotpoint table as data: 174 rows of six text cells, starting with
// the default table built into the program.
class Cc2HotpointTable : public Cc2HotpointSource {
public:
    using Row = std::array<QString, HotTableColumnCount>;

    // A table holding the built-in default rows.
    Cc2HotpointTable();

    int lastIndex() const override { return rowCount() - 1; }
    int rowCount() const override { return int(rows_.size()); }
    QString cell(int row, int column) const override;

    void setCell(int row, int column, const QString& text) override;
    void MarkListBoxEntryChanged(int row, int column) override;
    bool isMarked(int row, int column) const;
    bool hasUnsavedChanges() const { return unsaved_; }
    // Forgets every mark and the unsaved flag.
    void clearMarks();

    void clear() { rows_.clear(); }
    void addRow(const Row& row) { rows_.push_back(row); }
    // Puts the built-in default rows back.
    void resetToDefault();

    // "File", "Hot-X", "Hot-Y", "Width", "Height", "Contents".
    static const QStringList& headings();
    // The 174 rows of the built-in default table.
    static const std::vector<Row>& defaultRows();

private:
    std::vector<Row> rows_;
    std::set<std::pair<int, int>> marked_;
    bool unsaved_ = false;
};

// The File cell of a row: the texture prefix and the row number in three
// digits ("Txtr012").
QString cc2HotTableFileName(const QString& prefix, int row);

// The Contents cells of the 174 rows for a sequence of CC2 vehicles, one
// character a vehicle: a turreted vehicle ('1') has four rows, "Hull zoomed",
// "Turret zoomed", "Hull normal", "Turret normal"; any other character two,
// "Hull zoomed", "Hull normal". Rows past the sequence go on as hull-only
// vehicles; rows 154..173 are "FT animation".
QStringList cc2HotTableContentsLabels(const QString& turretPattern);

// The row of the hotpoint table that a CC2 texture belongs to: the number
// formed by the last three characters of its file name ("Txtr012" is row 12).
// A name whose last three characters are not all digits has no row: -1.
// This is a rule of the texture's file name, not a number read from text:
// the hotpoint table's cells are read with NumberParser by every reader.
int cc2HotpointRowOfName(const QString& name);

// ---- the table the rest of the program reads

// The current hotpoint table: the registered provider's answer, or the
// built-in default table when no provider is registered. May be nullptr when
// the provider has no table to offer.
Cc2HotpointSource* cc2HotpointSource();
// Registers a provider (the hotpoint table window's accessor); an empty
// function goes back to the built-in table.
void setCc2HotpointSourceProvider(std::function<Cc2HotpointSource*()> provider);
// Registers one fixed table; nullptr goes back to the built-in table.
void setCc2HotpointSource(Cc2HotpointSource* source);
// The built-in table that serves while nothing else is registered.
Cc2HotpointTable& builtInCc2HotpointTable();
