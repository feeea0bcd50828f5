#pragma once

#include "cc2/hottable/Cc2HotTableFile.h"
#include "cc2/hottable/Cc2HotpointTable.h"

#include <QByteArray>
#include <vector>

// Hotpoint table bytes spelled out by hand for the tests, independent of the
// codec under test.
namespace HotTableTestBytes {

using Cc2HotTableFile::Hotpoint;

// Realistic length of a generated game executable: past every table place.
constexpr qint64 ExecutableLength = 1500000;

// The 174 hotpoints of the built-in default table.
inline std::vector<Hotpoint> defaultHotpoints()
{
    std::vector<Hotpoint> out;
    for (const auto& row : Cc2HotpointTable::defaultRows())
        out.push_back({row[Cc2HotpointSource::HotTableColumnHotX].toInt(),
                       row[Cc2HotpointSource::HotTableColumnHotY].toInt()});
    return out;
}

// Entry i gets its own values, so a shifted or swapped entry shows.
inline std::vector<Hotpoint> distinctHotpoints(int seed = 0)
{
    std::vector<Hotpoint> out;
    for (int i = 0; i < 174; ++i)
        out.push_back({(i + seed) % 200, (i * 3 + seed) % 250});
    return out;
}

// PC: X, Y as 16-bit little-endian values.
inline QByteArray pcTable(const std::vector<Hotpoint>& entries)
{
    QByteArray out;
    for (const Hotpoint& h : entries)
        for (int v : {h.x, h.y}) {
            out.append(char(uint8_t(v & 0xFF)));
            out.append(char(uint8_t((v >> 8) & 0xFF)));
        }
    return out;
}

// Macintosh: X + 26, Y, 0 for entry 0; X, 42, Y for entry 173; X, Y, 0 else.
inline QByteArray macTable(const std::vector<Hotpoint>& entries)
{
    QByteArray out;
    for (size_t i = 0; i < entries.size(); ++i) {
        const Hotpoint& h = entries[i];
        if (i == 0)
            out.append(char(uint8_t(h.x + 26))).append(char(uint8_t(h.y))).append('\0');
        else if (i == 173)
            out.append(char(uint8_t(h.x))).append(char(42)).append(char(uint8_t(h.y)));
        else
            out.append(char(uint8_t(h.x))).append(char(uint8_t(h.y))).append('\0');
    }
    return out;
}

// Filler bytes that never spell an identifier.
inline QByteArray filler(qint64 length)
{
    QByteArray out(length, '\0');
    for (qint64 i = 0; i < length; ++i)
        out[i] = char(uint8_t((i * 7) % 251));
    return out;
}

// A generated game executable of a kind: filler with the table and the
// identifier at the kind's place.
inline QByteArray executable(int code, const std::vector<Hotpoint>& entries, const QByteArray& identifier = "Txtr",
                             qint64 length = ExecutableLength)
{
    const Cc2HotTableFile::Kind kind = *Cc2HotTableFile::kindOf(code);
    const QByteArray table = kind.encoding == Cc2HotTableFile::Encoding::PC ? pcTable(entries) : macTable(entries);
    QByteArray out = filler(length);
    out.replace(kind.tableStart, table.size(), table);
    out.replace(kind.tableStart + table.size(), identifier.size(), identifier);
    return out;
}

// A hotpoint table file: the table, then the identifier.
inline QByteArray tableFile(Cc2HotTableFile::Encoding encoding, const std::vector<Hotpoint>& entries,
                            const QByteArray& identifier = "Txtr")
{
    return (encoding == Cc2HotTableFile::Encoding::PC ? pcTable(entries) : macTable(entries)) + identifier;
}

} // namespace HotTableTestBytes
