#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// What the AZP and ZFX archives have in common: members stored under a bare
// file name, each with its data offset and size, and the checks that keep
// an extracted member a file directly inside the chosen folder.

// One member as an archive's directory describes it.
struct ArchiveMember {
    QByteArray name;  // the file name's bytes, NUL bytes dropped
    qint64 offset = 0;
    qint64 size = 0;  // 0 gives an empty file
};

// A file to be packed: the name it is stored under, where it is read from
// (its native path, FileIO::nativePath) and the length it had when the
// folder was scanned.
struct ArchiveSource {
    QByteArray name;
    QByteArray path;
    qint64 size = 0;
};

// How far reading an archive's directory got.
enum class DirectoryStatus {
    Ok,
    EmptyFile,       // the archive holds no byte
    TooManyEntries,  // the count is above the format's limit
    EndAfterHeader,  // nothing follows the tables (or they are cut short)
};

// Why a member is not extracted.
enum class MemberProblem {
    None,
    UnusableName,        // empty, ".", ".." or holds "/"
    DataOutsideArchive,  // negative size, or data not wholly inside the archive
};

namespace ArchiveMembers {

// Offsets and sizes are signed 32-bit values: no archive may be longer.
constexpr qint64 MaxArchiveLength = 2147483647;

// True when the name, as the file system's bytes, names a file directly
// inside a folder. "\" and ":" are ordinary characters here, and so is every
// byte that is not "/" or NUL: a name need not be UTF-8.
bool isPlainFileName(const QByteArray& name);

// What keeps a member from being extracted out of an archive of that length.
MemberProblem problemOf(const ArchiveMember& member, qint64 archiveLength);

// The bytes of a member name taken from a fixed-size field: every byte that
// is not NUL, in order.
QByteArray nameFromField(const QByteArray& field);

// True when the name ends in the (ASCII) ending, letters compared without
// regard to case.
bool endsWithIgnoringCase(const QByteArray& name, const char* ending);

// The sum of the sizes, and the file length of an archive whose header is
// headerLength bytes long.
qint64 totalLength(qint64 headerLength, const std::vector<ArchiveSource>& sources);

} // namespace ArchiveMembers
