#pragma once

#include "cc2/hottable/Cc2HotpointTable.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The bytes of the CC2 vehicle hotpoint table: 174 hotpoints that the CC2
// game keeps inside its executable (three PC and three Macintosh editions),
// and the program's own hotpoint table file (the table at offset 0). In
// every kind the table is followed directly by a 4-byte identifier, by
// which the kind is recognised.
//
//   PC:        4 bytes an entry, X and Y as signed 16-bit little-endian
//   Macintosh: 3 bytes an entry, one unsigned byte each:
//              entry 0     X + 26, Y, 0
//              entry 173   X, 42, Y
//              the others  X, Y, 0
//
// Nothing here touches a file, a dialog or the table window: the load and
// save commands of the window do that around these functions.
namespace Cc2HotTableFile {

// ---- kind codes, the result of recognition
constexpr int ABTFversionNone = -1;
constexpr int ABTFversionMac1 = 1;
constexpr int ABTFversionMac2 = 2;
constexpr int ABTFversionMac3 = 3;
constexpr int ABTFversionPC1 = 4;
constexpr int ABTFversionPC2 = 5;
constexpr int ABTFversionPC3 = 6;
constexpr int ABTFversionTableFilePC = 20;
constexpr int ABTFversionTableFileMac = 30;

enum class Encoding { PC, Mac };

constexpr int EntryCount = 174;
constexpr int PcEntryBytes = 4;
constexpr int MacEntryBytes = 3;
constexpr int PcTableLength = EntryCount * PcEntryBytes;    // 696
constexpr int MacTableLength = EntryCount * MacEntryBytes;  // 522
constexpr int IdentifierLength = 4;
// Macintosh entry 0 keeps X + 26; entry 173 keeps this constant between X and Y.
constexpr int MacFirstEntryXOffset = 26;
constexpr int MacLastEntryMiddleByte = 42;

constexpr int tableLength(Encoding encoding) { return encoding == Encoding::PC ? PcTableLength : MacTableLength; }

// Where a kind keeps its table.
struct Kind {
    int code = ABTFversionNone;
    Encoding encoding = Encoding::PC;
    qint64 tableStart = 0;

    qint64 identifierOffset() const { return tableStart + tableLength(encoding); }
};

// The kind of a code; nothing for ABTFversionNone and unknown codes.
std::optional<Kind> kindOf(int code);

// The codes in the order recognition probes them: the executables from the
// farthest identifier place inwards, then the PC and the Macintosh table file.
const std::vector<int>& probeOrder();

// Recognition needs no byte past this many.
qint64 bytesNeededToIdentify();

// The identifier's bytes for a setting: its characters as single bytes.
// Nothing when the setting is not exactly 4 such characters long (a shorter
// or longer one could never be told apart from the table around it).
std::optional<QByteArray> identifierBytes(const QString& setting);

// The kind of a file, from its bytes (a start of at least
// bytesNeededToIdentify() bytes is as good as the whole file): the code of
// the first probe whose 4 bytes equal the identifier without regard to
// letter case; ABTFversionNone when none does. A probe that the bytes end
// in, or lie before, never matches.
int identify(const QByteArray& bytes, const QByteArray& identifier);

struct Hotpoint {
    int x = 0;
    int y = 0;
    bool operator==(const Hotpoint& o) const { return x == o.x && y == o.y; }
};

struct Decoded {
    std::vector<Hotpoint> entries;  // the entries the bytes hold, in table order
    bool identifierFound = false;   // the 4 bytes after the table are the identifier
    // All 174 entries and the identifier after them.
    bool complete() const { return int(entries.size()) == EntryCount && identifierFound; }
};

// Reads the table of a kind. Fewer entries when the bytes end inside it.
Decoded decode(const QByteArray& bytes, const Kind& kind, const QByteArray& identifier);

// The values an entry's field can hold in an encoding: every value its bytes
// can hold (Macintosh entry 0's X from -26 to 229).
struct Range {
    int min;
    int max;
};
Range rangeOf(Encoding encoding, int entry, bool isY);

// The table bytes (696 or 522) of 174 entries whose values fit their ranges.
QByteArray encodeTable(const std::vector<Hotpoint>& entries, Encoding encoding);

// A new hotpoint table file: the table, then the identifier.
QByteArray newTableFile(const std::vector<Hotpoint>& entries, Encoding encoding, const QByteArray& identifier);

// Writes the table into a file's bytes at the kind's place; every other byte,
// the identifier among them, stays. False (and nothing changed) when the
// bytes do not reach the end of the table.
bool patch(QByteArray& file, const Kind& kind, const std::vector<Hotpoint>& entries);

// The rows a load shows: File is the texture prefix and the row number,
// Hot-X and Hot-Y the entry's values, Width and Height empty, Contents
// labelled from the vehicle sequence (cc2HotTableContentsLabels).
std::vector<Cc2HotpointTable::Row> rowsOf(const std::vector<Hotpoint>& entries, const QString& texturePrefix,
                                          const QString& turretPattern);

// The 174 hotpoints of a table's Hot-X and Hot-Y cells, each read as a whole
// number in the range its field has in the encoding. A table with fewer rows,
// or a cell that is no such number, gives nothing and the message to show.
std::optional<std::vector<Hotpoint>> hotpointsFromCells(const Cc2HotpointSource& table, Encoding encoding,
                                                       QString* message);

} // namespace Cc2HotTableFile
