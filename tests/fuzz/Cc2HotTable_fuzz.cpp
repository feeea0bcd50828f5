// The CC2 hotpoint table: recognising a game executable or a table file, and
// reading its table, as a load does; then the table's cells read back and
// patched into the same bytes, as a save does.
//
// The first input byte says where the rest stands: 0 (and every multiple of
// 7) as a whole file, 1 to 6 at the table place of that executable kind,
// after zeros. So the corpus stays small although the executables' tables
// lie past their first megabyte.

#include "cc2/hottable/Cc2HotTableFile.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <vector>

using namespace Cc2HotTableFile;

namespace {

const QByteArray Identifier = QByteArrayLiteral("Txtr");

// An executable's bytes: zeros up to its table, then the input. One buffer
// serves every input (a new megabyte for each would take most of the time);
// what lies past the input is out of bounds for the sanitizers.
class Executable {
public:
    Executable() : buffer_(size_t(bytesNeededToIdentify()) + MaxInput, '\0') {}

    QByteArray place(const Kind& kind, const uint8_t* data, size_t size)
    {
        Fuzz::allow(buffer_.data(), buffer_.size());
        std::fill(buffer_.begin() + start_, buffer_.begin() + end_, '\0');
        start_ = size_t(kind.tableStart);
        end_ = start_ + std::min(size, MaxInput);
        std::copy(data, data + (end_ - start_), buffer_.begin() + start_);
        Fuzz::forbid(buffer_.data() + end_, buffer_.size() - end_);
        return QByteArray::fromRawData(buffer_.data(), qsizetype(end_));
    }

private:
    static constexpr size_t MaxInput = 1 << 20;
    std::vector<char> buffer_;
    size_t start_ = 0;  // where the last input was placed
    size_t end_ = 0;
};

QByteArray fileOf(const uint8_t* data, size_t size)
{
    static Executable executable;
    if (size == 0)
        return {};
    const std::optional<Kind> kind = kindOf(data[0] % 7);
    if (!kind)
        return Fuzz::inputBytes(data + 1, size - 1);
    return executable.place(*kind, data + 1, size - 1);
}

bool macConstantsAsWritten(const QByteArray& bytes, qint64 tableStart)
{
    for (int i = 0; i < EntryCount; ++i) {
        const qint64 entry = tableStart + qint64(i) * MacEntryBytes;
        const bool last = i == EntryCount - 1;
        if (uint8_t(bytes[entry + (last ? 1 : 2)]) != (last ? MacLastEntryMiddleByte : 0))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray file = fileOf(data, size);
    const int code = identify(file, Identifier);
    if (code == ABTFversionNone)
        return 0;
    const std::optional<Kind> kind = kindOf(code);
    FUZZ_CHECK(kind.has_value());
    FUZZ_CHECK(kind->identifierOffset() + IdentifierLength <= file.size());
    const Decoded table = decode(file, *kind, Identifier);
    FUZZ_CHECK(table.entries.size() <= size_t(EntryCount));
    // The identifier was found where this kind keeps it: the table before it is whole.
    FUZZ_CHECK(table.complete());

    // The rows a load shows, and the hotpoints a save takes from them.
    Cc2HotpointTable rows;
    rows.clear();
    for (const Cc2HotpointTable::Row& row : rowsOf(table.entries, QStringLiteral("Txtr"), QStringLiteral("1010")))
        rows.addRow(row);
    QString message;
    const auto cells = hotpointsFromCells(rows, kind->encoding, &message);
    bool inRange = true;
    for (int i = 0; i < EntryCount; ++i) {
        const Hotpoint h = table.entries[size_t(i)];
        const Range rx = rangeOf(kind->encoding, i, false), ry = rangeOf(kind->encoding, i, true);
        inRange = inRange && h.x >= rx.min && h.x <= rx.max && h.y >= ry.min && h.y <= ry.max;
    }
    // Whatever a load reads, a save can write back.
    FUZZ_CHECK(inRange);
    FUZZ_CHECK(cells.has_value());
    FUZZ_CHECK(message.isEmpty());
    FUZZ_CHECK(*cells == table.entries);

    // Patched back: the same table, and for PC kinds the very same bytes. A
    // table file is patched whole; of an executable, its table and identifier
    // (no other probe's identifier lies there).
    const qint64 start = code >= ABTFversionTableFilePC ? 0 : kind->tableStart;
    QByteArray patched = file.mid(start, code >= ABTFversionTableFilePC ? -1 : tableLength(kind->encoding) + 4);
    const QByteArray before = patched;
    const Kind inPatched{code, kind->encoding, kind->tableStart - start};
    FUZZ_CHECK(patch(patched, inPatched, *cells));
    FUZZ_CHECK(patched.size() == before.size());
    FUZZ_CHECK(decode(patched, inPatched, Identifier).entries == table.entries);
    if (code >= ABTFversionTableFilePC)
        FUZZ_CHECK(identify(patched, Identifier) == code);
    // A Macintosh table differs only where the writer puts its constant
    // bytes (0 after entries 0 to 172, 42 in the middle of entry 173).
    if (kind->encoding == Encoding::PC || macConstantsAsWritten(before, inPatched.tableStart))
        FUZZ_CHECK(patched == before);
    return 0;
}
