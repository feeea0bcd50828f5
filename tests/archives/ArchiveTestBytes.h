#pragma once

#include "archives/ArchiveMembers.h"
#include "support/Bytes.h"

#include <QByteArray>
#include <ostream>
#include <utility>
#include <vector>

// Archives spelled out field by field, independent of the writers under
// test, and the tables of directories as the readers are to take them.

// A directory entry as it stands in the archive, whatever it says.
struct RawEntry {
    QByteArray name;
    qint64 offset = 0;
    qint64 size = 0;
};

using NamedBytes = std::vector<std::pair<QByteArray, QByteArray>>;

// An AZP archive: the count, the entries (names NUL-padded to 256 bytes or
// cut there), then the data bytes.
inline QByteArray azpBytes(int count, const std::vector<RawEntry>& entries, const QByteArray& data)
{
    Bytes b(false);
    b.i32(count);
    for (const RawEntry& e : entries) {
        const QByteArray name = e.name.left(256);
        b.raw(name).zeros(256 - int(name.size())).i32(e.offset).i32(e.size);
    }
    return b.bytes() + data;
}

// A sound AZP archive of these members in this order.
inline QByteArray azpArchive(const NamedBytes& members)
{
    std::vector<RawEntry> entries;
    QByteArray data;
    qint64 offset = 4 + 264 * qint64(members.size());
    for (const auto& [name, bytes] : members) {
        entries.push_back({name, offset, bytes.size()});
        offset += bytes.size();
        data += bytes;
    }
    return azpBytes(int(members.size()), entries, data);
}

// A ZFX archive: the count, 600 name fields of 13 bytes, 600 offsets, 600
// sizes (entries beyond those given are zero), then the data bytes.
inline QByteArray zfxBytes(int count, const std::vector<RawEntry>& entries, const QByteArray& data)
{
    Bytes b(false);
    b.i32(count);
    for (size_t i = 0; i < 600; ++i) {
        const QByteArray name = i < entries.size() ? entries[i].name.left(13) : QByteArray();
        b.raw(name).zeros(13 - int(name.size()));
    }
    for (size_t i = 0; i < 600; ++i)
        b.i32(i < entries.size() ? entries[i].offset : 0);
    for (size_t i = 0; i < 600; ++i)
        b.i32(i < entries.size() ? entries[i].size : 0);
    return b.bytes() + data;
}

inline QByteArray zfxArchive(const NamedBytes& members)
{
    std::vector<RawEntry> entries;
    QByteArray data;
    qint64 offset = 12604;
    for (const auto& [name, bytes] : members) {
        entries.push_back({name, offset, bytes.size()});
        offset += bytes.size();
        data += bytes;
    }
    return zfxBytes(int(members.size()), entries, data);
}

// Bytes that differ from member to member.
inline QByteArray filler(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((seed * 31 + i * 7) & 0xFF);
    return bytes;
}

// ---- AZP directories, sound and broken, and what the reader makes of them

struct DirectoryCase {
    const char* label;
    QByteArray archive;
    DirectoryStatus status;
    size_t members;
};

inline void PrintTo(const DirectoryCase& c, std::ostream* os) { *os << c.label; }

inline QByteArray manyMembers(int count, int stored)
{
    std::vector<RawEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({"m" + QByteArray::number(i), 4 + 264 * qint64(count), 1});
    return azpBytes(stored, entries, "x");
}

inline std::vector<DirectoryCase> azpDirectoryCases()
{
    return {
        DirectoryCase{"EmptyFile", {}, DirectoryStatus::EmptyFile, 0},
        DirectoryCase{"Count1500", manyMembers(1500, 1500), DirectoryStatus::Ok, 1500},
        DirectoryCase{"Count1501", manyMembers(1501, 1501), DirectoryStatus::TooManyEntries, 0},
        DirectoryCase{"CountZeroAlone", azpBytes(0, {}, {}), DirectoryStatus::EndAfterHeader, 0},
        DirectoryCase{"OnlyEmptyMembers", azpBytes(2, {{"a", 532, 0}, {"b", 532, 0}}, {}),
                      DirectoryStatus::EndAfterHeader, 0},
        DirectoryCase{"DirectoryCutShort", azpBytes(3, {{"a", 796, 1}, {"b", 797, 1}}, "xy"),
                      DirectoryStatus::EndAfterHeader, 0},
        DirectoryCase{"ShorterThanTheCount", QByteArray("\x01\x00", 2), DirectoryStatus::EndAfterHeader, 0},
        DirectoryCase{"CountZeroAndAByte", azpBytes(0, {}, "x"), DirectoryStatus::Ok, 0},
        DirectoryCase{"NegativeCountAndAByte", azpBytes(-5, {}, "x"), DirectoryStatus::Ok, 0},
        DirectoryCase{"HugeNegativeCount", azpBytes(INT32_MIN, {}, "x"), DirectoryStatus::Ok, 0}
    };
}

// ---- ZFX directories, sound and broken, and what the reader makes of them

struct ZfxCase {
    const char* label;
    QByteArray archive;
    DirectoryStatus status;
    int zeroSizes;
    std::vector<RawEntry> members;  // as extracted: name, offset, size
};

inline void PrintTo(const ZfxCase& c, std::ostream* os) { *os << c.label; }

// Five entries of 10 bytes; entries 2 and 5 have lost their sizes.
inline QByteArray fiveWithTwoZeroSizes()
{
    return zfxBytes(5,
                    {{"a", 12604, 10}, {"b", 12614, 0}, {"c", 12624, 10}, {"d", 12634, 10}, {"e", 12644, 0}},
                    filler(50, 1));
}

inline QByteArray full600()
{
    std::vector<RawEntry> entries;
    for (int i = 0; i < 600; ++i)
        entries.push_back({"f" + QByteArray::number(i), 12604 + i, 1});
    return zfxBytes(600, entries, filler(600, 2));
}

inline std::vector<ZfxCase> zfxDirectoryCases()
{
    return {
        ZfxCase{"EmptyFile", {}, DirectoryStatus::EmptyFile, 0, {}},
        ZfxCase{"Count601", zfxBytes(601, {}, "x"), DirectoryStatus::TooManyEntries, 0, {}},
        ZfxCase{"ZeroSizesFromOffsetDistances", fiveWithTwoZeroSizes(), DirectoryStatus::Ok, 2,
                {{"a", 12604, 10}, {"b", 12614, 10}, {"c", 12624, 10}, {"d", 12634, 10}, {"e", 12644, 10}}},
        ZfxCase{"NegativeSizeIsReplacedToo", zfxBytes(2, {{"a", 12604, -3}, {"b", 12607, 2}}, "abcde"),
                DirectoryStatus::Ok, 1, {{"a", 12604, 3}, {"b", 12607, 2}}},
        // Offsets in descending order: the replacement stays below 1 and
        // the member is empty.
        ZfxCase{"DescendingOffsetsGiveEmptyMembers", zfxBytes(2, {{"a", 12606, 0}, {"b", 12604, 2}}, "xyzw"),
                DirectoryStatus::Ok, 1, {{"a", 0, 0}, {"b", 12604, 2}}},
        ZfxCase{"LastPastTheEndIsEmpty", zfxBytes(1, {{"a", 99999, 0}}, "xy"), DirectoryStatus::Ok, 1, {{"a", 0, 0}}},
        ZfxCase{"NameWithNulInside", zfxBytes(1, {{QByteArray("ab\0cd", 5), 12604, 1}}, "x"), DirectoryStatus::Ok, 0,
                {{"abcd", 12604, 1}}},
        ZfxCase{"ThirteenByteName", zfxBytes(1, {{"ABCDEFGHI.NSD", 12604, 1}}, "x"), DirectoryStatus::Ok, 0,
                {{"ABCDEFGHI.NSD", 12604, 1}}},
        // The archive ends inside the size table: the sizes read are still
        // counted, those beyond its end are not.
        ZfxCase{"CutInTheSizeTable", fiveWithTwoZeroSizes().left(10204 + 4 * 2), DirectoryStatus::EndAfterHeader, 1,
                {}},
        ZfxCase{"CutInTheOffsetTable", fiveWithTwoZeroSizes().left(8000), DirectoryStatus::EndAfterHeader, 0, {}},
        ZfxCase{"EndsRightAfterTheSizes", zfxBytes(5, {}, {}).left(10204 + 20), DirectoryStatus::EndAfterHeader, 5, {}},
        ZfxCase{"CountZeroEndsAtTheSizeTable", zfxBytes(0, {}, {}).left(10204), DirectoryStatus::EndAfterHeader, 0, {}},
        ZfxCase{"CountZeroAndOneMoreByte", zfxBytes(0, {}, {}).left(10205), DirectoryStatus::Ok, 0, {}},
        ZfxCase{"NegativeCount", zfxBytes(-1, {}, {}), DirectoryStatus::Ok, 0, {}},
        ZfxCase{"ShorterThanTheCount", QByteArray("\x05", 1), DirectoryStatus::EndAfterHeader, 0, {}}
    };
}
