#pragma once

#include "archives/ArchiveMembers.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The ZFX archive of CC3's shadows: a little-endian header of fixed length
// with 600 slots (count, 13-byte name fields, offset table, size table),
// then the members' bytes back to back.
namespace ZfxArchive {

constexpr int ZfxMaxEntries = 600;
constexpr int ZfxNameFieldSize = 13;
// A name fills at most 12 bytes of its field: one NUL always follows it.
constexpr int ZfxMaxNameLength = 12;
constexpr qint64 ZfxNameTableStart = 4;
constexpr qint64 ZfxOffsetTableStart = 7804;
constexpr qint64 ZfxSizeTableStart = 10204;
constexpr qint64 ZfxHeaderSize = 12604;

struct Directory {
    DirectoryStatus status = DirectoryStatus::Ok;
    int count = 0;  // as stored; 0 or below describes no member
    // Entries whose stored size was below 1: their size is taken from the
    // distance to the next entry's offset (for the last one, to the end of
    // the archive). Counted also when the tables turn out to be cut short.
    int zeroSizeCount = 0;
    // In table order, when Ok. A size that is still below 1 after that
    // replacement gives an empty member (offset and size 0).
    std::vector<ArchiveMember> members;
};

Directory readDirectory(const QByteArray& archive);
// The same from the first bytes of an archive of that length: the tables lie
// within its first ZfxHeaderSize bytes.
Directory readDirectory(const QByteArray& head, qint64 fileLength);

// ---- packing a folder
// True for a name that takes a slot: not empty, not beginning with "." and
// not "2400BYTE.BIN" in any letter case. Length is tested by the caller.
bool acceptsName(const QByteArray& fileName);
// The 12604-byte header for these members in this order. At most
// ZfxMaxEntries members with names of at most ZfxMaxNameLength bytes; the
// caller keeps the archive within ArchiveMembers::MaxArchiveLength.
QByteArray buildHeader(const std::vector<ArchiveSource>& sources);
qint64 archiveLength(const std::vector<ArchiveSource>& sources);

// The file type an extracted member gets from its name's ending.
QString memberFileType(const QByteArray& name);

} // namespace ZfxArchive
