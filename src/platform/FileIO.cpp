#include "platform/FileIO.h"

#include "platform/AtomicFileWriter.h"
#include "platform/PathResolver.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

namespace {

std::unique_ptr<QByteArray> scopeBuffer;

// Reads an open file of the given size into the scope's buffer: its size
// first, then whatever it holds past it (a file that grew since it was
// opened, a file whose size the system does not know). The buffer is written
// only when no one else holds it; resize() and data() take a new one else.
bool readIntoBuffer(QFile& file, qint64 size, QByteArray& buffer)
{
    buffer.resize(size);
    const qint64 got = size > 0 ? file.read(buffer.data(), size) : 0;
    if (got < 0)
        return false;
    if (got < size) {
        buffer.resize(got);
        return true;
    }
    char more = 0;
    if (file.read(&more, 1) == 1) {
        buffer += more;
        buffer += file.readAll();
    }
    return true;
}

} // namespace

ReadBufferScope::ReadBufferScope()
    : outermost_(!scopeBuffer)
{
    if (outermost_)
        scopeBuffer = std::make_unique<QByteArray>();
}

ReadBufferScope::~ReadBufferScope()
{
    if (outermost_)
        scopeBuffer.reset();
}

std::optional<QByteArray> readWholeFile(const QString& path, qint64 maxBytes)
{
    QFile file(path);
    // The scope's buffer takes the bytes straight from the system.
    const QIODevice::OpenMode mode = scopeBuffer ? QIODevice::ReadOnly | QIODevice::Unbuffered : QIODevice::ReadOnly;
    if (path.isEmpty() || !file.open(mode))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > maxBytes)
        return std::nullopt;
    if (scopeBuffer) {
        if (!readIntoBuffer(file, size, *scopeBuffer) || file.error() != QFileDevice::NoError)
            return std::nullopt;
        return *scopeBuffer;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

std::optional<QByteArray> readFileStart(const QString& path, qint64 count)
{
    QFile file(path);
    if (path.isEmpty() || count < 0 || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.read(count);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

namespace {

// As many links as the system itself follows in one path.
constexpr int MaxLinksFollowed = 40;

// The entry a save to path writes: path itself, or where its chain of links
// ends (a name to be made, where the chain ends in nothing). Nothing, and the
// system's reason in error, where the chain cannot be followed to its end: a
// loop or a chain longer than the system follows (ELOOP), a path too long
// (ENAMETOOLONG), a link or a folder that cannot be read. The link is then
// left as it is: a save never replaces a link by a file.
std::optional<QByteArray> endOfLinks(const QByteArray& path, int& error)
{
    QByteArray at = path;
    for (int followed = 0;; ++followed) {
        struct stat info {};
        if (::lstat(at.constData(), &info) != 0) {
            if (errno == ENOENT)
                return at;
            error = errno;
            return std::nullopt;
        }
        if (!S_ISLNK(info.st_mode))
            return at;
        if (followed == MaxLinksFollowed) {
            error = ELOOP;
            return std::nullopt;
        }
        QByteArray to(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(at.constData(), to.data(), size_t(to.size()));
        if (length < 0) {
            error = errno;
            return std::nullopt;
        }
        if (length == 0 || length >= to.size()) {
            error = length == 0 ? ENOENT : ENAMETOOLONG;
            return std::nullopt;
        }
        to.truncate(length);
        at = to.startsWith('/') ? to : nativeChild(nativeFolderOf(at), to);
    }
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, QString* error)
{
    int unfollowed = 0;
    const std::optional<QByteArray> end = path.isEmpty() ? QByteArray() : endOfLinks(nativePath(path), unfollowed);
    if (!end) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(unfollowed));
        return false;
    }
    const QByteArray& target = *end;
    if (!target.isEmpty() && ::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    AtomicFileWriter file(target);
    if (file.open() && file.write(bytes.constData(), bytes.size()) && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

QString writableAsNamed(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo info(path);
    if (info.isDir())
        return {};
    if (info.exists())
        return info.isWritable() ? info.absoluteFilePath() : QString();
    const QFileInfo folder(info.absolutePath());
    return folder.isDir() && folder.isWritable() ? info.absoluteFilePath() : QString();
}

QString writableTarget(const QString& path)
{
    return path.isEmpty() ? QString() : writableAsNamed(PathResolver::resolve(path));
}

QString messageAbout(const QString& path, const QString& text)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? text : name + QStringLiteral(": ") + text;
}

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

QByteArray nativeFolderOf(const QByteArray& native)
{
    const qsizetype slash = native.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : native.left(slash);
}

QByteArray nativeChild(const QByteArray& folder, const QByteArray& name)
{
    if (folder.isEmpty() || folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

QString displayName(const QByteArray& native) { return QString::fromUtf8(native); }

std::optional<std::vector<QByteArray>> folderEntryNames(const QString& folder)
{
    DIR* dir = folder.isEmpty() ? nullptr : ::opendir(nativePath(folder).constData());
    if (!dir)
        return std::nullopt;
    std::vector<QByteArray> names;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

FileIdentity identityOf(const struct stat& info) { return FileIdentity{quint64(info.st_dev), quint64(info.st_ino)}; }

FileStatus statusOf(const QByteArray& native, int (*statCall)(const char*, struct stat*))
{
    FileStatus status;
    struct stat info {};
    if (native.isEmpty() || statCall(native.constData(), &info) != 0)
        return status;
    if (S_ISREG(info.st_mode)) {
        status.kind = FileStatus::Kind::File;
        status.size = qint64(info.st_size);
    } else {
        status.kind = S_ISDIR(info.st_mode) ? FileStatus::Kind::Folder : FileStatus::Kind::Other;
    }
    status.readable = ::access(native.constData(), R_OK) == 0;
    status.identity = identityOf(info);
    return status;
}

} // namespace

std::optional<FileIdentity> openFileIdentity(int handle)
{
    struct stat info {};
    if (handle < 0 || ::fstat(handle, &info) != 0)
        return std::nullopt;
    return identityOf(info);
}

FileStatus fileStatus(const QByteArray& native) { return statusOf(native, ::stat); }

FileStatus entryStatus(const QByteArray& native) { return statusOf(native, ::lstat); }

namespace {

// Opens for reading the regular file of exactly size bytes at the native
// path (links followed), without waiting for a writer should the path name a
// pipe. -1 when there is none, and then in error the system's reason when it
// could not be opened (0 when it names no such file: nothing, a folder, a
// file of another length).
int openFileOfSize(const QByteArray& native, qint64 size, int& error)
{
    error = 0;
    const int handle = native.isEmpty() ? -1 : ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0) {
        if (!native.isEmpty() && errno != ENOENT && errno != ENOTDIR)
            error = errno;
        return -1;
    }
    struct stat info {};
    if (::fstat(handle, &info) != 0)
        error = errno;
    else if (S_ISREG(info.st_mode) && qint64(info.st_size) == size)
        return handle;
    ::close(handle);
    return -1;
}

// What reading a stretch of a file ran into: the system's reason, or
// EndedEarly where the file ends before it.
constexpr int EndedEarly = -1;

// Reads exactly size bytes at offset; 0, else why not.
int readExactly(int handle, char* into, qint64 size, qint64 offset)
{
    while (size > 0) {
        const ssize_t got = ::pread(handle, into, size_t(size), off_t(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return errno;
        if (got == 0)
            return EndedEarly;
        into += got;
        size -= got;
        offset += got;
    }
    return 0;
}

QString reasonText(int error)
{
    return error == EndedEarly ? QStringLiteral("it got shorter while it was read")
                               : QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

int openRegularFileOfSize(const QByteArray& native, qint64 size)
{
    int error = 0;
    return openFileOfSize(native, size, error);
}

bool readAt(int handle, char* into, qint64 size, qint64 offset) { return readExactly(handle, into, size, offset) == 0; }

int descriptorsToSpare(int most)
{
    rlimit limit {};
    DIR* descriptors = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 ? ::opendir("/proc/self/fd") : nullptr;
    if (!descriptors)
        return most;  // a file that then finds no descriptor says so itself
    const rlim_t below = limit.rlim_cur;
    rlim_t used = 0;
    while (const dirent* entry = ::readdir(descriptors)) {
        char* end = nullptr;
        const unsigned long number = std::strtoul(entry->d_name, &end, 10);
        if (end != entry->d_name && *end == '\0' && rlim_t(number) < below)
            ++used;
    }
    ::closedir(descriptors);
    // The listing's own descriptor is counted, and is free again.
    const rlim_t free = below > used ? below - used + 1 : 1;
    return int(std::clamp<rlim_t>(free / 2, 1, rlim_t(std::max(most, 1))));
}

namespace {

ComparisonCounts comparedSoFar;

// The bytes of the open file in pieces, compared with the same pieces of
// several files at once. The first file that cannot be compared ends the
// comparison: what it holds is not known.
class SideBySide {
public:
    SideBySide(int handle, qint64 length, SameBytes& result, const ComparisonProgress& progress, qint64 total)
        : handle_(handle), length_(length), result_(result), progress_(progress), total_(total),
          groupSize_(descriptorsToSpare(MaxFilesComparedAtOnce))
    {
    }

    ~SideBySide() { letGoAll(); }

    // Opens the file and compares its first piece; a file alike in it joins
    // the group that the rest is compared with. False when the comparison
    // ends here.
    bool add(size_t index, const QByteArray& native)
    {
        int error = 0;
        int other = openFileOfSize(native, length_, error);
        if (other < 0 && (error == EMFILE || error == ENFILE) && !open_.empty()) {
            // The group holds every descriptor there is: it is settled first.
            if (!compareTheRest())
                return false;
            other = openFileOfSize(native, length_, error);
        }
        if (other < 0) {
            if (error != 0)
                return cannotCompare(index, error);
            settle(length_);
            return true;
        }
        ++comparedSoFar.filesOpened;
        const qint64 first = std::min(Piece, length_);
        if (!readFirstPiece()) {
            ::close(other);
            return cannotCompare(SameBytes::OwnFile, firstReadError_);
        }
        if (const int readError = readExactly(other, theirs_.data(), first, 0)) {
            ::close(other);
            return cannotCompare(index, readError);
        }
        if (first > 0 && std::memcmp(mine_.data(), theirs_.data(), size_t(first)) != 0) {
            ::close(other);
            settle(length_);
            return true;
        }
        open_.push_back({index, other});
        settle(first);
        return int(open_.size()) < groupSize_ || compareTheRest();
    }

    // Every piece after the first, read once for the whole group; what is
    // still alike at the end holds the same bytes. False when the comparison
    // ends here.
    bool compareTheRest()
    {
        for (qint64 at = Piece; at < length_ && !open_.empty(); at += Piece) {
            const qint64 length = std::min(Piece, length_ - at);
            // The first piece stays as it was read: it serves every group.
            char* mine = rest_.data();
            if (const int ownError = readOwn(mine, length, at))
                return cannotCompare(SameBytes::OwnFile, ownError);
            for (size_t k = open_.size(); k-- > 0;) {
                const int readError = readExactly(open_[k].handle, theirs_.data(), length, at);
                if (readError != 0)
                    return cannotCompare(open_[k].index, readError);
                if (std::memcmp(mine, theirs_.data(), size_t(length)) == 0) {
                    settle(length);
                    continue;
                }
                settle(length_ - at);
                ::close(open_[k].handle);
                open_.erase(open_.begin() + std::ptrdiff_t(k));
            }
        }
        for (const Open& file : open_)
            result_.same[file.index] = true;
        letGoAll();
        return true;
    }

private:
    static constexpr qint64 Piece = qint64(256) << 10;

    struct Open {
        size_t index;
        int handle;
    };

    bool readFirstPiece()
    {
        if (!firstRead_) {
            const size_t first = size_t(std::min(Piece, length_));
            mine_.resize(first);
            theirs_.resize(first);
            rest_.resize(first);
            firstReadError_ = readOwn(mine_.data(), qint64(first), 0);
            firstRead_ = true;
        }
        return firstReadError_ == 0;
    }

    int readOwn(char* into, qint64 length, qint64 at)
    {
        comparedSoFar.ownBytesRead += length;
        return readExactly(handle_, into, length, at);
    }

    bool cannotCompare(size_t index, int error)
    {
        letGoAll();
        result_.unreadable = index;
        result_.reason = reasonText(error);
        return false;
    }

    void settle(qint64 bytes)
    {
        settled_ += bytes;
        if (progress_)
            progress_(settled_, total_);
    }

    void letGoAll()
    {
        for (const Open& file : open_)
            ::close(file.handle);
        open_.clear();
    }

    int handle_;
    qint64 length_;
    SameBytes& result_;
    const ComparisonProgress& progress_;
    qint64 total_;
    int groupSize_;
    qint64 settled_ = 0;
    bool firstRead_ = false;
    int firstReadError_ = 0;
    std::vector<char> mine_;    // the open file's first piece
    std::vector<char> rest_;    // the open file's piece at hand
    std::vector<char> theirs_;  // a compared file's piece
    std::vector<Open> open_;
};

} // namespace

SameBytes holdSameBytes(int handle, const std::vector<QByteArray>& natives, const ComparisonProgress& progress)
{
    SameBytes result;
    result.same.assign(natives.size(), false);
    if (natives.empty())
        return result;
    struct stat own {};
    const int ownError = handle < 0 ? EBADF : ::fstat(handle, &own) != 0 ? errno : S_ISREG(own.st_mode) ? 0 : EINVAL;
    if (ownError != 0) {
        result.unreadable = SameBytes::OwnFile;
        result.reason = reasonText(ownError);
        return result;
    }
    const qint64 length = qint64(own.st_size);
    SideBySide files(handle, length, result, progress, length * qint64(natives.size()));
    for (size_t i = 0; i < natives.size(); ++i)
        if (!files.add(i, natives[i]))
            return result;
    files.compareTheRest();
    return result;
}

ComparisonCounts comparisonCounts() { return comparedSoFar; }

} // namespace FileIO
