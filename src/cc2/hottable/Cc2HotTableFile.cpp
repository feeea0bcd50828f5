/*
 * Finds, decodes and encodes the 174-entry hotpoint table. kKinds gives each kind code its
 * encoding and table start. identify tries the kinds in probeOrder, matching the 4 bytes right
 * after each kind's table against the identifier. decode reads entries in that kind's byte order
 * and layout, and encodeTable reverses it for newTableFile and patch. rowsOf and
 * hotpointsFromCells turn entries into table rows and table cells back into entries.
 */
#include "cc2/hottable/Cc2HotTableFile.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"
#include "platform/NumberParser.h"

#include <algorithm>

namespace Cc2HotTableFile {

namespace {

// Table start offsets per kind. Both table-file kinds start at 0, so their identifier lies at 696
// (PC) or 522 (Macintosh).
const Kind kKinds[] = {
    {ABTFversionMac1, Encoding::Mac, 1380026}, {ABTFversionMac2, Encoding::Mac, 1399419},
    {ABTFversionMac3, Encoding::Mac, 1402427}, {ABTFversionPC1, Encoding::PC, 1342096},
    {ABTFversionPC2, Encoding::PC, 1343296},   {ABTFversionPC3, Encoding::PC, 1345872},
    {ABTFversionTableFilePC, Encoding::PC, 0}, {ABTFversionTableFileMac, Encoding::Mac, 0},
};

constexpr int LastEntry = EntryCount - 1;

bool matchesAt(const QByteArray& bytes, qint64 offset, const QByteArray& identifier)
{
    // An identifier of the wrong length, or a probe reaching past the bytes, never matches. So a
    // truncated file cannot be taken for a kind whose identifier it does not fully hold.
    if (identifier.size() != IdentifierLength || offset < 0 || offset + IdentifierLength > bytes.size())
        return false;
    return bytes.mid(offset, IdentifierLength).compare(identifier, Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<Kind> kindOf(int code)
{
    for (const Kind& k : kKinds)
        if (k.code == code)
            return k;
    return std::nullopt;
}

const std::vector<int>& probeOrder()
{
    static const std::vector<int> order = {ABTFversionPC3,  ABTFversionPC2,  ABTFversionPC1,
                                           ABTFversionMac3, ABTFversionMac2, ABTFversionMac1,
                                           ABTFversionTableFilePC, ABTFversionTableFileMac};
    return order;
}

qint64 bytesNeededToIdentify()
{
    qint64 end = 0;
    // The largest end comes from Mac3: 1402427 + 522 + 4 = 1402953 bytes.
    for (const Kind& k : kKinds)
        end = std::max(end, k.identifierOffset() + IdentifierLength);
    return end;
}

std::optional<QByteArray> identifierBytes(const QString& setting)
{
    // The length is counted in characters. Rejecting any above 0xFF makes toLatin1 give exactly
    // one byte for each.
    if (setting.size() != IdentifierLength)
        return std::nullopt;
    for (QChar c : setting)
        if (c.unicode() > 0xFF)
            return std::nullopt;
    return setting.toLatin1();
}

int identify(const QByteArray& bytes, const QByteArray& identifier)
{
    // Every code in probeOrder is in kKinds, so the dereference always has a kind. The first match
    // wins, and the two table-file probes at small offsets come last.
    for (int code : probeOrder())
        if (matchesAt(bytes, kindOf(code)->identifierOffset(), identifier))
            return code;
    return ABTFversionNone;
}

Decoded decode(const QByteArray& bytes, const Kind& kind, const QByteArray& identifier)
{
    Decoded out;
    ByteReader in(bytes, kind.encoding == Encoding::PC ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
    // A table start past the bytes gives no entries and no identifier.
    if (!in.seek(kind.tableStart))
        return out;
    const int entrySize = kind.encoding == Encoding::PC ? PcEntryBytes : MacEntryBytes;
    out.entries.reserve(EntryCount);
    // Reading stops early when a whole entry no longer fits.
    for (int i = 0; i < EntryCount && in.canRead(entrySize); ++i) {
        Hotpoint h;
        if (kind.encoding == Encoding::PC) {
            h.x = in.readS16();
            h.y = in.readS16();
        } else {
            const int b0 = in.readU8();
            const int b1 = in.readU8();
            const int b2 = in.readU8();
            // Entry 0's stored X carries +26 (byte 30 gives X 4). In the last entry the middle
            // byte holds the constant and Y comes from the third byte; in other entries the third
            // byte is ignored.
            h.x = i == 0 ? b0 - MacFirstEntryXOffset : b0;
            h.y = i == LastEntry ? b2 : b1;
        }
        out.entries.push_back(h);
    }
    // The identifier is looked for directly after the 174th entry, and only when all entries were
    // read.
    out.identifierFound = int(out.entries.size()) == EntryCount && matchesAt(bytes, in.pos(), identifier);
    return out;
}

Range rangeOf(Encoding encoding, int entry, bool isY)
{
    // PC fields are signed 16-bit, so any int16 value fits.
    if (encoding == Encoding::PC)
        return {-32768, 32767};
    // Every value the entry's byte can hold, so that whatever a load reads
    // writes back.
    if (entry == 0 && !isY)
        return {-MacFirstEntryXOffset, 255 - MacFirstEntryXOffset};
    return {0, 255};
}

QByteArray encodeTable(const std::vector<Hotpoint>& entries, Encoding encoding)
{
    ByteWriter out(encoding == Encoding::PC ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
    out.reserve(tableLength(encoding));
    for (int i = 0; i < EntryCount; ++i) {
        // Missing entries are written as (0, 0), so the result is always 696 or 522 bytes.
        const Hotpoint h = i < int(entries.size()) ? entries[size_t(i)] : Hotpoint{};
        if (encoding == Encoding::PC) {
            out.writeS16(int16_t(h.x));
            out.writeS16(int16_t(h.y));
        } else if (i == 0) {
            // The offset is added back, so X -26 is stored as byte 0.
            out.writeU8(uint8_t(h.x + MacFirstEntryXOffset));
            out.writeU8(uint8_t(h.y));
            out.writeU8(0);
        } else if (i == LastEntry) {
            out.writeU8(uint8_t(h.x));
            // The last Macintosh entry always gets 42 as its middle byte, whatever was loaded.
            out.writeU8(MacLastEntryMiddleByte);
            out.writeU8(uint8_t(h.y));
        } else {
            out.writeU8(uint8_t(h.x));
            out.writeU8(uint8_t(h.y));
            out.writeU8(0);
        }
    }
    return out.take();
}

QByteArray newTableFile(const std::vector<Hotpoint>& entries, Encoding encoding, const QByteArray& identifier)
{
    // The identifier follows the table directly, matching identifierOffset for a kind that starts
    // at 0.
    return encodeTable(entries, encoding) + identifier;
}

bool patch(QByteArray& file, const Kind& kind, const std::vector<Hotpoint>& entries)
{
    const QByteArray table = encodeTable(entries, kind.encoding);
    // The bounds are checked before anything is replaced. Because the replacement has the table's
    // own length, the file size never changes.
    if (kind.tableStart < 0 || kind.tableStart + table.size() > file.size())
        return false;
    file.replace(kind.tableStart, table.size(), table);
    return true;
}

std::vector<Cc2HotpointTable::Row> rowsOf(const std::vector<Hotpoint>& entries, const QString& texturePrefix,
                                          const QString& turretPattern)
{
    // value(i) gives an empty label when there are fewer labels than entries.
    const QStringList contents = cc2HotTableContentsLabels(turretPattern);
    std::vector<Cc2HotpointTable::Row> rows;
    rows.reserve(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        Cc2HotpointTable::Row row;
        row[Cc2HotpointSource::HotTableColumnFile] = cc2HotTableFileName(texturePrefix, int(i));
        row[Cc2HotpointSource::HotTableColumnHotX] = QString::number(entries[i].x);
        row[Cc2HotpointSource::HotTableColumnHotY] = QString::number(entries[i].y);
        row[Cc2HotpointSource::HotTableColumnContents] = contents.value(int(i));
        rows.push_back(row);
    }
    return rows;
}

std::optional<std::vector<Hotpoint>> hotpointsFromCells(const Cc2HotpointSource& table, Encoding encoding,
                                                       QString* message)
{
    // A table with more rows is accepted; only the first 174 are read.
    if (table.rowCount() < EntryCount) {
        if (message)
            *message = QStringLiteral("The hotpoint table holds %1 rows instead of %2. Nothing was written.")
                           .arg(table.rowCount())
                           .arg(EntryCount);
        return std::nullopt;
    }
    std::vector<Hotpoint> entries;
    entries.reserve(EntryCount);
    for (int row = 0; row < EntryCount; ++row) {
        Hotpoint h;
        for (bool isY : {false, true}) {
            const int column = isY ? Cc2HotpointSource::HotTableColumnHotY : Cc2HotpointSource::HotTableColumnHotX;
            const QString text = table.cell(row, column);
            const Range range = rangeOf(encoding, row, isY);
            // Each cell is parsed within its own field's range. For example, "-27" in Macintosh
            // row 0's Hot-X is refused.
            const std::optional<int> value = NumberParser::parseInt(text, range.min, range.max);
            if (!value) {
                if (message)
                    *message = QStringLiteral("%1 of row %2 ('%3') is no whole number from %4 to %5, as the %6 "
                                              "table needs. Nothing was written.")
                                   .arg(isY ? QStringLiteral("Hot-Y") : QStringLiteral("Hot-X"))
                                   .arg(row)
                                   .arg(text)
                                   .arg(range.min)
                                   .arg(range.max)
                                   .arg(encoding == Encoding::PC ? QStringLiteral("PC")
                                                                 : QStringLiteral("Macintosh"));
                return std::nullopt;
            }
            (isY ? h.y : h.x) = *value;
        }
        entries.push_back(h);
    }
    return entries;
}

} // namespace Cc2HotTableFile
