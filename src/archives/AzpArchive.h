#pragma once

#include "archives/ArchiveMembers.h"

#include <QByteArray>
#include <QString>
#include <vector>

// The AZP archive of CC4, CC5 and RtB: a little-endian 32-bit count, a
// directory of fixed-size entries (256-byte name field, data offset, data
// size) and the members' bytes. No magic, no checksum, no compression.
namespace AzpArchive {

constexpr int AzpMaxEntries = 1500;
constexpr int AzpEntrySize = 264;
constexpr int AzpNameSize = 256;
// The fewest items a folder must hold before it is packed.
constexpr int AzpMinFolderItems = 16;
constexpr qint64 DirectoryStart = 4;
constexpr qint64 MaxDirectoryLength = DirectoryStart + qint64(AzpEntrySize) * AzpMaxEntries;

struct Directory {
    DirectoryStatus status = DirectoryStatus::Ok;
    int count = 0;                       // as stored; 0 or below describes no member
    std::vector<ArchiveMember> members;  // in directory order, when Ok
};

// Reads the count and the directory. Members are taken as stored: whether
// their names and data can be extracted is ArchiveMembers::problemOf's call.
Directory readDirectory(const QByteArray& archive);
// The same from the first bytes of an archive of that length: the directory
// lies within its first MaxDirectoryLength bytes.
Directory readDirectory(const QByteArray& head, qint64 fileLength);

// ---- packing a folder
// True for a file that goes into an archive: a name ending in .TEX, .TE, .T,
// .SPR, .SP, .S, .FX or .F (any letter case), or a name without a ".".
bool qualifies(const QByteArray& fileName);
// The name a file is stored under: the short endings written in full
// (.TE and .T as .tex, .SP and .S as .spr, .F as .fx), else unchanged.
QByteArray storedName(const QByteArray& fileName);
// Sorts the members by name as the archives have always been sorted: the
// names padded with NUL to AzpNameSize characters, compared without regard to
// letter case, in the order of a selection sort that takes the first of
// equal smallest names.
void sortByName(std::vector<ArchiveSource>& sources);
// The directory's length and the whole archive's length.
qint64 directoryEnd(int count);
qint64 archiveLength(const std::vector<ArchiveSource>& sources);
// The count and the directory for these members in this order, data offsets
// counted from the end of the directory; the members' bytes follow it.
// Names longer than AzpNameSize bytes are cut. The caller keeps the archive
// within ArchiveMembers::MaxArchiveLength.
QByteArray buildDirectory(const std::vector<ArchiveSource>& sources);

// The file type an extracted member gets from its name's ending.
QString memberFileType(const QByteArray& name);

} // namespace AzpArchive
