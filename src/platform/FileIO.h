#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Whole-file reading and atomic whole-file writing.
namespace FileIO {

// Reads the whole file; nothing when it cannot be opened or read. Files
// larger than maxBytes are refused (nothing).
std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = qint64(1) << 31);

// While a ReadBufferScope lives, readWholeFile reads into one buffer kept for
// the scope and hands out a shared copy of it: a run that reads hundreds of
// files one after the other, each let go before the next is read, takes its
// memory once instead of once a file. Bytes a caller still holds are never
// written over (the buffer is shared then, and the next read takes a new
// one). Scopes nest; the outermost one keeps the buffer.
class ReadBufferScope {
public:
    ReadBufferScope();
    ~ReadBufferScope();
    ReadBufferScope(const ReadBufferScope&) = delete;
    ReadBufferScope& operator=(const ReadBufferScope&) = delete;

private:
    bool outermost_;
};

// Reads the first count bytes of the file, or all of it when it is shorter;
// nothing when it cannot be opened or read.
std::optional<QByteArray> readFileStart(const QString& path, qint64 count);

// Writes the bytes to a temporary file beside the target and renames it over
// the target (an AtomicFileWriter that flushes at the commit), so a failed
// write leaves an existing file untouched and a power cut leaves the old file
// or the new one. A link is written through: the file at the end of its chain
// of links is replaced (made, where the chain ends in no file), and the link
// stays; a chain that cannot be followed to its end (a loop, more links than
// the system follows in one path) fails with the system's reason and leaves
// every link as it was. An existing file that may not be written is refused,
// as it would be opened for writing. Returns false (and the reason in
// *error) when anything fails.
bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The file a writer may write for a path the program found itself (a file
// saved back to where it was read, a sibling): an existing writable file
// (found without regard to letter case, so a save replaces the file it came
// from) or a new name in an existing writable folder. Its absolute path;
// empty for an empty path, a folder or a place that cannot be written.
QString writableTarget(const QString& path);

// The same for a name the user typed or picked: the path exactly as given,
// so "ABC.nnh" beside "abc.NNH" is a new file of its own.
QString writableAsNamed(const QString& path);

// A message about a file, naming it: the file name, ": " and the text
// ("tank.NSD: unexpected end of file after header").
QString messageAbout(const QString& path, const QString& text);

// ---- names as the file system's bytes
//
// A file name here is a run of bytes, not text: a folder copied from another
// system may hold "t\xe4nk.tex" (Latin-1), which no QString can name, so
// QFile and QDir neither list nor open it. Work that must reach every entry
// of a folder lists it by bytes and opens its files by native paths: the
// QString folder as QFile::encodeName gives it, "/", the entry's own bytes.

// The native path of a QString path.
QByteArray nativePath(const QString& path);
// The folder of a native path ("." for a bare name).
QByteArray nativeFolderOf(const QByteArray& native);
// The native path of the entry name inside folder.
QByteArray nativeChild(const QByteArray& folder, const QByteArray& name);
// A native path or name as a message shows it: bytes that are not UTF-8
// show as replacement characters. Never a path to open.
QString displayName(const QByteArray& native);

// The names of every entry of the folder but "." and "..", hidden ones
// included, in the order of their bytes; nothing when the folder cannot be
// listed.
std::optional<std::vector<QByteArray>> folderEntryNames(const QString& folder);

// Which file a name reaches: its device and inode. Every name of one file
// has the same identity: a hard link, and a name that a case-insensitive
// mount takes for another ("SHADOWS.ZFX" for "shadows.zfx").
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

// The identity of an open file; nothing when the system does not say.
std::optional<FileIdentity> openFileIdentity(int handle);

// What a native path names.
struct FileStatus {
    enum class Kind { Missing, File, Folder, Other };
    Kind kind = Kind::Missing;  // Other: a pipe, a device, a socket, a link
    qint64 size = 0;
    bool readable = false;
    std::optional<FileIdentity> identity;  // nothing when Missing
};
// Links followed: the file a link points to.
FileStatus fileStatus(const QByteArray& native);
// The entry at the native path itself: a link is Other, whatever it points
// to, a link whose target is gone included.
FileStatus entryStatus(const QByteArray& native);

// How many more files the program may keep open at once: half the
// descriptors it may still open below its limit (RLIMIT_NOFILE), so that the
// rest of the program keeps room for its own, at least one and at most most.
int descriptorsToSpare(int most);

// Which of the files at the native paths (links followed) hold exactly the
// bytes of the open file, in the order of the paths. A path is opened only
// when it names a regular file of the open file's length. The bytes are
// read side by side in pieces of bounded size: each piece of the open file
// once for all the files still alike, and a file is let go at its first
// difference. Files alike in their first piece are kept open together, as
// many as half the descriptors the process may still open below its limit
// (RLIMIT_NOFILE) and no more than MaxFilesComparedAtOnce; only beyond that
// many is the rest of the open file read again. A file that cannot be
// opened (but for naming no such file) or read, the open file included, ends
// the comparison: it is never taken for one that differs. progress, when
// given, hears after each piece how many bytes of the whole comparison (the
// open file's length once for each path) are settled, and of how many.
constexpr int MaxFilesComparedAtOnce = 256;
using ComparisonProgress = std::function<void(qint64 settled, qint64 total)>;
struct SameBytes {
    // Which paths hold the bytes; whole only when nothing is unreadable.
    std::vector<bool> same;
    // Where the comparison ended: the index of the path that could not be
    // opened or read, or OwnFile for the open file. Nothing when it went
    // through.
    static constexpr size_t OwnFile = size_t(-1);
    std::optional<size_t> unreadable;
    QString reason;  // why, as the system says it
};
SameBytes holdSameBytes(int handle, const std::vector<QByteArray>& natives, const ComparisonProgress& progress = {});

// What holdSameBytes has done since the program started, for tests that
// show which files a command compares: the files it opened, and the bytes it
// read of the open files they were compared with.
struct ComparisonCounts {
    qint64 filesOpened = 0;
    qint64 ownBytesRead = 0;
};
ComparisonCounts comparisonCounts();

// Opens for reading the regular file of exactly size bytes at the native path
// (links followed), without waiting for a writer should the path name a
// pipe; -1 when there is no such file.
int openRegularFileOfSize(const QByteArray& native, qint64 size);
// Reads exactly size bytes at offset; false when the file ends before or
// cannot be read.
bool readAt(int handle, char* into, qint64 size, qint64 offset);

} // namespace FileIO
