/*
 * Checks the editable hotpoint table: its 174 built-in rows of file name, Hot-X, Hot-Y, width,
 * height and contents, cell access that ignores places outside the table, change marks and the
 * unsaved flag, the row number parsed from a file name, and the process-wide hotpoint source with
 * its fallback to the built-in table.
 */
#include "cc2/hottable/Cc2HotpointTable.h"

#include <gtest/gtest.h>

namespace {

// Collects a row's cells by column index so a whole row compares in one check.
QStringList rowCells(const Cc2HotpointSource& table, int row)
{
    QStringList cells;
    for (int c = 0; c < Cc2HotpointSource::HotTableColumnCount; ++c)
        cells << table.cell(row, c);
    return cells;
}

} // namespace

TEST(Cc2HotpointTable, DefaultTableHoldsTheBuiltInRows)
{
    const Cc2HotpointTable table;
    EXPECT_EQ(table.rowCount(), 174);
    EXPECT_EQ(table.lastIndex(), 173);
    EXPECT_EQ(Cc2HotpointTable::headings(),
              QStringList({"File", "Hot-X", "Hot-Y", "Width", "Height", "Contents"}));

    EXPECT_EQ(rowCells(table, 0), QStringList({"Txtr000", "19", "44", "39", "87", "Hull zoomed"}));
    EXPECT_EQ(rowCells(table, 2), QStringList({"Txtr002", "10", "22", "19", "43", "Hull normal"}));
    EXPECT_EQ(rowCells(table, 122).mid(0, 5), QStringList({"Txtr122", "29", "94", "54", "154"}));
    EXPECT_EQ(rowCells(table, 153), QStringList({"Txtr153", "7", "27", "15", "42", "Turret normal"}));
    // The animation rows 154 and 173 leave Width and Height empty.
    EXPECT_EQ(rowCells(table, 154), QStringList({"Txtr154", "15", "131", "", "", "FT animation"}));
    EXPECT_EQ(rowCells(table, 173), QStringList({"Txtr173", "15", "131", "", "", "FT animation"}));
}

TEST(Cc2HotpointTable, ContentsFollowTheTurretPatternOfThePositions)
{
    const Cc2HotpointTable table;
    // Position 0 has a turret (four rows), position 2 is hull only (two rows).
    const QStringList expected = {"Hull zoomed", "Turret zoomed", "Hull normal", "Turret normal",
                                  "Hull zoomed", "Turret zoomed", "Hull normal", "Turret normal",
                                  "Hull zoomed", "Hull normal"};
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(table.cell(r, Cc2HotpointSource::HotTableColumnContents), expected[r]) << "row " << r;
    int turretRows = 0;
    // Each turreted position adds a Turret zoomed and a Turret normal row, so 44 such rows mean 22
    // turreted positions.
    for (int r = 0; r < Cc2HotpointSource::HotTableVehicleRows; ++r)
        turretRows += table.cell(r, Cc2HotpointSource::HotTableColumnContents).startsWith("Turret");
    EXPECT_EQ(turretRows, 22 * 2);
}

TEST(Cc2HotpointTable, CellsOutsideTheTableAreEmptyAndNotWritten)
{
    Cc2HotpointTable table;
    // Rows -1 and 174 and columns -1 and 6 lie just outside the 174 by 6 table: reads give empty
    // text and writes are dropped.
    for (auto [row, column] : {std::pair{-1, 0}, {174, 0}, {0, -1}, {0, 6}}) {
        EXPECT_TRUE(table.cell(row, column).isEmpty());
        table.setCell(row, column, "9");
    }
    table.setCell(5, Cc2HotpointSource::HotTableColumnHotX, "77");
    EXPECT_EQ(table.cell(5, 1), "77");
    // A fresh table still shows 14, so setCell changed only this instance.
    EXPECT_EQ(Cc2HotpointTable().cell(5, 1), "14");  // the defaults are not touched
    table.resetToDefault();
    EXPECT_EQ(table.cell(5, 1), "14");
}

TEST(Cc2HotpointTable, MarksCellsAndFlagsHotpointColumnsAsUnsaved)
{
    Cc2HotpointTable table;
    table.MarkListBoxEntryChanged(7, Cc2HotpointSource::HotTableColumnWidth);
    EXPECT_TRUE(table.isMarked(7, Cc2HotpointSource::HotTableColumnWidth));
    EXPECT_FALSE(table.hasUnsavedChanges());  // a size is not saved into the game
    table.MarkListBoxEntryChanged(7, Cc2HotpointSource::HotTableColumnHotY);
    EXPECT_TRUE(table.hasUnsavedChanges());
    for (auto [row, column] : {std::pair{-1, 1}, {174, 1}, {0, 6}}) {
        table.MarkListBoxEntryChanged(row, column);
        EXPECT_FALSE(table.isMarked(row, column));
    }
    // Resetting clears the marks as well as the unsaved flag.
    table.resetToDefault();
    EXPECT_FALSE(table.isMarked(7, Cc2HotpointSource::HotTableColumnHotY));
    EXPECT_FALSE(table.hasUnsavedChanges());
}

TEST(Cc2HotpointTable, RowOfNameNeedsThreeTrailingDigits)
{
    const struct {
        const char* name;
        int row;
    } cases[] = {
        {"Txtr002", 2}, {"Txtr012", 12}, {"Txtr173", 173}, {"Txtr999", 999}, {"042", 42},
        {"Txtr0a2", -1}, {"Txtr-12", -1}, {"Txtr 12", -1}, {"Txtr1.5", -1}, {"Hull", -1},
        {"12", -1}, {"", -1}, {"Txtr+12", -1},
    };
    // A row is taken from exactly three trailing digits, with or without a prefix; fewer digits or
    // a sign, space, letter or dot among them give -1, and 999 is not checked against the table
    // size.
    for (const auto& c : cases)
        EXPECT_EQ(cc2HotpointRowOfName(QString::fromLatin1(c.name)), c.row) << c.name;
}

TEST(Cc2HotpointTable, GlobalSourceDefaultsToTheBuiltInTable)
{
    EXPECT_EQ(cc2HotpointSource(), &builtInCc2HotpointTable());

    Cc2HotpointTable own;
    setCc2HotpointSource(&own);
    EXPECT_EQ(cc2HotpointSource(), &own);

    // A provider decides over the set source, even when it returns null.
    setCc2HotpointSourceProvider([] { return static_cast<Cc2HotpointSource*>(nullptr); });
    EXPECT_EQ(cc2HotpointSource(), nullptr);

    // Setting null afterwards falls back to the built-in table, which also leaves the global state
    // as later tests expect.
    setCc2HotpointSource(nullptr);
    EXPECT_EQ(cc2HotpointSource(), &builtInCc2HotpointTable());
}
