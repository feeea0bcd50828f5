/*
 * Builds the default CC2 hotpoint table and keeps the program-wide choice of which table answers
 * lookups. buildDefaultRows turns the vehicle row data and the turret pattern into 174 rows of
 * text cells. defaultRows caches those rows once, and each Cc2HotpointTable copies them when it is
 * constructed or reset. Cells, change marks and the unsaved flag belong to each table, and the
 * marks are kept as a set of (row, column) pairs. cc2HotpointSource calls a registered provider
 * first and falls back to the single built-in table, so a provider wins until it is replaced by an
 * empty function or nullptr.
 */
#include "cc2/hottable/Cc2HotpointTable.h"

namespace {

// Hot-X, Hot-Y, width and height of the vehicle texture rows 0..153.
struct VehicleRow {
    // The brace initialisers below fill these fields by declaration order, so reordering them
    // would silently swap the values between columns.
    int hotX, hotY, width, height;
};
// The array is sized by HotTableVehicleRows, so more initialisers than vehicle rows fail to
// compile, while fewer would leave the trailing rows zero-filled.
const VehicleRow kVehicleRows[Cc2HotpointSource::HotTableVehicleRows] = {
    {19, 44, 39, 87}, {14, 44, 28, 61}, {10, 22, 19, 43}, {7, 22, 15, 28}, {22, 41, 43, 82},
    {14, 54, 31, 83}, {10, 21, 21, 41}, {7, 27, 15, 42}, {22, 55, 43, 101}, {11, 28, 21, 50},
    {38, 37, 76, 76}, {18, 54, 36, 84}, {19, 19, 38, 37}, {9, 27, 18, 42}, {22, 36, 43, 86},
    {13, 49, 26, 72}, {11, 18, 21, 43}, {7, 25, 13, 36}, {16, 45, 32, 79}, {8, 23, 16, 40},
    {20, 12, 40, 47}, {10, 6, 20, 23}, {20, 41, 38, 83}, {16, 60, 31, 79}, {10, 21, 19, 42},
    {8, 30, 15, 40}, {18, 31, 34, 64}, {11, 28, 23, 42}, {9, 16, 17, 31}, {6, 14, 12, 21},
    {25, 51, 50, 102}, {19, 78, 35, 97}, {12, 26, 25, 50}, {9, 40, 17, 49}, {23, 41, 48, 85},
    {15, 79, 31, 102}, {12, 21, 24, 43}, {8, 40, 15, 51}, {20, 41, 38, 83}, {16, 52, 31, 71},
    {10, 21, 19, 42}, {8, 26, 15, 35}, {29, 49, 54, 95}, {15, 25, 27, 46}, {21, 36, 40, 71},
    {11, 18, 20, 36}, {29, 49, 55, 95}, {15, 25, 27, 48}, {22, 37, 41, 71}, {11, 19, 20, 35},
    {22, 40, 43, 86}, {11, 20, 21, 43}, {23, 44, 45, 92}, {17, 58, 34, 89}, {12, 22, 23, 46},
    {9, 29, 17, 45}, {23, 44, 45, 92}, {17, 72, 34, 103}, {12, 22, 23, 46}, {9, 36, 17, 52},
    {15, 28, 30, 83}, {12, 26, 23, 38}, {8, 14, 15, 42}, {6, 12, 12, 18}, {25, 79, 49, 139},
    {12, 40, 24, 69}, {16, 34, 30, 67}, {8, 17, 15, 33}, {25, 51, 50, 102}, {19, 78, 35, 97},
    {12, 26, 25, 50}, {9, 40, 17, 49}, {16, 39, 30, 82}, {8, 20, 15, 41}, {29, 49, 55, 95},
    {15, 25, 27, 48}, {27, 63, 48, 102}, {14, 32, 24, 51}, {16, 34, 30, 67}, {8, 17, 15, 33},
    {15, 34, 29, 67}, {8, 17, 15, 33}, {16, 34, 30, 67}, {8, 17, 15, 33}, {20, 41, 38, 83},
    {16, 69, 31, 88}, {10, 21, 19, 42}, {8, 35, 15, 44}, {21, 43, 42, 96}, {16, 52, 35, 69},
    {11, 22, 21, 47}, {8, 26, 18, 34}, {16, 27, 31, 56}, {11, 28, 21, 40}, {8, 14, 16, 27},
    {6, 14, 11, 20}, {18, 39, 32, 82}, {9, 20, 16, 41}, {16, 39, 30, 82}, {8, 20, 15, 41},
    {26, 49, 49, 103}, {15, 27, 28, 41}, {13, 25, 24, 51}, {8, 14, 14, 20}, {26, 49, 49, 103},
    {16, 41, 28, 63}, {13, 25, 24, 51}, {8, 21, 14, 31}, {15, 34, 30, 67}, {8, 17, 15, 33},
    {15, 44, 28, 88}, {8, 22, 14, 46}, {16, 44, 29, 88}, {8, 22, 14, 41}, {16, 44, 29, 88},
    {8, 22, 14, 44}, {21, 44, 41, 82}, {11, 22, 20, 41}, {26, 50, 52, 109}, {18, 92, 36, 122},
    {13, 25, 26, 54}, {9, 46, 19, 61}, {29, 94, 54, 154}, {15, 47, 27, 77}, {23, 78, 44, 121},
    {12, 39, 21, 60}, {20, 60, 35, 100}, {9, 30, 18, 50}, {17, 45, 35, 85}, {9, 23, 18, 42},
    {29, 61, 53, 108}, {15, 31, 27, 54}, {15, 44, 28, 92}, {8, 22, 14, 44}, {17, 34, 31, 86},
    {12, 25, 21, 36}, {7, 17, 15, 42}, {6, 12, 11, 17}, {17, 34, 31, 86}, {14, 49, 25, 63},
    {8, 17, 15, 42}, {7, 25, 13, 32}, {22, 37, 41, 71}, {11, 19, 20, 35}, {27, 63, 48, 102},
    {14, 32, 24, 51}, {22, 37, 41, 71}, {11, 19, 20, 35}, {29, 49, 54, 95}, {15, 25, 27, 46},
    {22, 41, 43, 82}, {14, 54, 31, 83}, {10, 21, 21, 41}, {7, 27, 15, 42},
};

// The 55 CC2 vehicle positions in table order: '1' has a turret (four rows),
// '0' has a hull only (two rows).
const char kTurretPattern[] = "1101100111110000011100100000011100110000010000001100001";

// The "FT animation" rows all share one hotpoint and have no size.
constexpr int kAnimationHotX = 15;
constexpr int kAnimationHotY = 131;

// Row r gets "Txtr" plus r in three digits and the Contents label for r. Vehicle rows take four
// numbers from kVehicleRows[r]. Later rows take the shared animation hotpoint and keep empty Width
// and Height cells, since a Row starts with default QStrings.
std::vector<Cc2HotpointTable::Row> buildDefaultRows()
{
    const QStringList contents = cc2HotTableContentsLabels(QString::fromLatin1(kTurretPattern));
    std::vector<Cc2HotpointTable::Row> rows;
    rows.reserve(Cc2HotpointSource::HotTableRowCount);
    for (int r = 0; r < Cc2HotpointSource::HotTableRowCount; ++r) {
        Cc2HotpointTable::Row row;
        row[Cc2HotpointSource::HotTableColumnFile] = cc2HotTableFileName(QStringLiteral("Txtr"), r);
        // QStringList::value gives an empty string instead of reading past the end if the label
        // list were shorter than the row count.
        row[Cc2HotpointSource::HotTableColumnContents] = contents.value(r);
        if (r < Cc2HotpointSource::HotTableVehicleRows) {
            const VehicleRow& v = kVehicleRows[r];
            row[Cc2HotpointSource::HotTableColumnHotX] = QString::number(v.hotX);
            row[Cc2HotpointSource::HotTableColumnHotY] = QString::number(v.hotY);
            row[Cc2HotpointSource::HotTableColumnWidth] = QString::number(v.width);
            row[Cc2HotpointSource::HotTableColumnHeight] = QString::number(v.height);
        } else {
            row[Cc2HotpointSource::HotTableColumnHotX] = QString::number(kAnimationHotX);
            row[Cc2HotpointSource::HotTableColumnHotY] = QString::number(kAnimationHotY);
        }
        rows.push_back(row);
    }
    return rows;
}

// A function-local static exists on first use whatever the static initialisation order between
// files; it stays empty until setCc2HotpointSourceProvider stores a provider.
std::function<Cc2HotpointSource*()>& registeredProvider()
{
    static std::function<Cc2HotpointSource*()> provider;
    return provider;
}

} // namespace

// Each table copies the cached default rows, so edits to a table never reach defaultRows() or
// other tables.
Cc2HotpointTable::Cc2HotpointTable()
    : rows_(defaultRows())
{
}

QString Cc2HotpointTable::cell(int row, int column) const
{
    // An out-of-range row or column yields an empty string instead of indexing the vector; after
    // clear() rowCount is 0, so every cell reads empty.
    if (row < 0 || row >= rowCount() || column < 0 || column >= HotTableColumnCount)
        return QString();
    return rows_[size_t(row)][size_t(column)];
}

void Cc2HotpointTable::setCell(int row, int column, const QString& text)
{
    // Writes outside the current rows or columns are dropped and do not grow the table.
    if (row < 0 || row >= rowCount() || column < 0 || column >= HotTableColumnCount)
        return;
    rows_[size_t(row)][size_t(column)] = text;
}

void Cc2HotpointTable::MarkListBoxEntryChanged(int row, int column)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= HotTableColumnCount)
        return;
    // The set keeps one entry per cell, so marking a cell twice changes nothing.
    marked_.insert({row, column});
    // Only Hot-X and Hot-Y marks make the table unsaved; a mark in File, Width, Height or Contents
    // shows as changed but leaves hasUnsavedChanges false.
    if (column == HotTableColumnHotX || column == HotTableColumnHotY)
        unsaved_ = true;
}

bool Cc2HotpointTable::isMarked(int row, int column) const
{
    // There is no range check: a pair outside the table is simply never in the set, so the answer
    // is false.
    return marked_.count({row, column}) > 0;
}

void Cc2HotpointTable::clearMarks()
{
    marked_.clear();
    unsaved_ = false;
}

void Cc2HotpointTable::resetToDefault()
{
    // This replaces every row, including rows added by addRow or dropped by clear. The marks and
    // the unsaved flag are cleared because they referred to the old cells.
    rows_ = defaultRows();
    clearMarks();
}

const QStringList& Cc2HotpointTable::headings()
{
    // The list is built on the first call, and its order follows the column constants 0 to 5.
    static const QStringList list = {
        QStringLiteral("File"), QStringLiteral("Hot-X"), QStringLiteral("Hot-Y"),
        QStringLiteral("Width"), QStringLiteral("Height"), QStringLiteral("Contents"),
    };
    return list;
}

const std::vector<Cc2HotpointTable::Row>& Cc2HotpointTable::defaultRows()
{
    // This is built once on the first call; every table and the hotpoint window's first fill share
    // this vector.
    static const std::vector<Row> rows = buildDefaultRows();
    return rows;
}

QString cc2HotTableFileName(const QString& prefix, int row)
{
    // The row is zero-padded to at least three decimal digits: prefix "Txtr" with row 7 gives
    // "Txtr007", and row 173 gives "Txtr173".
    return prefix + QStringLiteral("%1").arg(row, 3, 10, QLatin1Char('0'));
}

QStringList cc2HotTableContentsLabels(const QString& turretPattern)
{
    static const QString turretLabels[] = {QStringLiteral("Hull zoomed"), QStringLiteral("Turret zoomed"),
                                           QStringLiteral("Hull normal"), QStringLiteral("Turret normal")};
    static const QString hullLabels[] = {QStringLiteral("Hull zoomed"), QStringLiteral("Hull normal")};
    QStringList labels;
    // vehicle indexes the pattern character in use, and step counts the rows already labelled for
    // that vehicle.
    int vehicle = 0;
    int step = 0;
    for (int r = 0; r < Cc2HotpointSource::HotTableRowCount; ++r) {
        // Rows from HotTableVehicleRows on are always "FT animation", however far the vehicle
        // count has got, so the pattern never labels them.
        if (r >= Cc2HotpointSource::HotTableVehicleRows) {
            labels << QStringLiteral("FT animation");
            continue;
        }
        // Characters past the end of the pattern count as hull-only. With the pattern "10", rows 0
        // to 3 get the four turret labels, rows 4 and 5 get "Hull zoomed" and "Hull normal", and
        // every later vehicle row repeats that hull pair.
        const bool turreted = vehicle < turretPattern.size() && turretPattern.at(vehicle) == QLatin1Char('1');
        const int steps = turreted ? 4 : 2;
        labels << (turreted ? turretLabels[step] : hullLabels[step]);
        // The step resets only after the last label of the current vehicle, so a turreted vehicle
        // always takes four consecutive rows.
        if (++step == steps) {
            step = 0;
            ++vehicle;
        }
    }
    return labels;
}

int cc2HotpointRowOfName(const QString& name)
{
    // A name with fewer than three characters cannot carry a three-digit row.
    if (name.size() < 3)
        return -1;
    int row = 0;
    // Only the last three characters count, so the result is 0 to 999: "Txtr012" gives 0, 1, 2 and
    // then 12, while "Txtr1a2" returns -1.
    for (int i = name.size() - 3; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        row = row * 10 + (c.unicode() - '0');
    }
    return row;
}

Cc2HotpointTable& builtInCc2HotpointTable()
{
    // A single built-in table lives for the whole program run and holds any writes made while no
    // provider is registered.
    static Cc2HotpointTable table;
    return table;
}

Cc2HotpointSource* cc2HotpointSource()
{
    const auto& provider = registeredProvider();
    // The provider is called on every lookup, so its answer can change between calls, and a
    // nullptr it returns is passed on unchanged.
    return provider ? provider() : &builtInCc2HotpointTable();
}

void setCc2HotpointSourceProvider(std::function<Cc2HotpointSource*()> provider)
{
    registeredProvider() = std::move(provider);
}

void setCc2HotpointSource(Cc2HotpointSource* source)
{
    // Only the pointer is captured, so the caller keeps ownership and the table must outlive its
    // registration.
    if (source)
        setCc2HotpointSourceProvider([source] { return source; });
    else
        setCc2HotpointSourceProvider({});
}
