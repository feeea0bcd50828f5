#include "platform/AtomicFileWriter.h"

#include "platform/FileAttributes.h"
#include "platform/FileIO.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

namespace {

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// A hidden name in the folder that no member of an archive and no user file
// is likely to have.
QByteArray temporaryNameIn(const QByteArray& folder)
{
    return folder + (folder.endsWith('/') ? "" : "/") + ".umbrak-"
        + QByteArray::number(QRandomGenerator::global()->generate64(), 36) + ".tmp";
}

// How a file open without a name is reached to link it under one.
QByteArray procPath(int fd) { return "/proc/self/fd/" + QByteArray::number(fd); }

// How many writers are held to named temporary files.
int namedOnly = 0;

// Where the steps to the disk are written down, while a DurableSteps lives.
std::vector<std::string>* recording = nullptr;

void noteStep(const char* step, const QByteArray& path)
{
    if (recording)
        recording->push_back(std::string(step) + ' ' + path.toStdString());
}

// The folders the outermost FolderFlushScope flushes when it ends, each once.
std::unique_ptr<std::vector<QByteArray>> foldersToFlush;

// Puts the folder's entries, a rename into it among them, on the disk. What
// the system refuses is no failure of the write that renamed.
void flushFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    noteStep("flush folder", folder);
}

void renamedInto(const QByteArray& folder)
{
    if (!foldersToFlush)
        flushFolder(folder);
    else if (std::find(foldersToFlush->begin(), foldersToFlush->end(), folder) == foldersToFlush->end())
        foldersToFlush->push_back(folder);
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& target) : AtomicFileWriter(FileIO::nativePath(target)) {}

AtomicFileWriter::AtomicFileWriter(QByteArray nativeTarget) : target_(std::move(nativeTarget)) {}

AtomicFileWriter::AtomicFileWriter(AtomicFileWriter&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::move(other.temporary_)), fd_(other.fd_),
      failed_(other.failed_), error_(std::move(other.error_)), length_(other.length_),
      startedToDisk_(other.startedToDisk_)
{
    other.fd_ = -1;
    other.temporary_.clear();
}

QString AtomicFileWriter::target() const { return FileIO::displayName(target_); }

AtomicFileWriter::~AtomicFileWriter() { cancel(); }

void AtomicFileWriter::fail(const QString& what)
{
    if (!failed_)
        error_ = what;
    failed_ = true;
}

bool AtomicFileWriter::writable()
{
    if (fd_ < 0)
        fail(QStringLiteral("file not open"));
    return !failed_;
}

bool AtomicFileWriter::open()
{
    if (fd_ >= 0)
        return !failed_;
    if (target_.isEmpty()) {
        fail(QStringLiteral("no file name"));
        return false;
    }
    // The entry itself: a link of the target's name is replaced, whatever it
    // points to, and nothing is written through it.
    struct stat existing {};
    const bool replaces = ::lstat(target_.constData(), &existing) == 0;
    if (replaces && S_ISDIR(existing.st_mode)) {
        fail(QStringLiteral("a folder of that name exists"));
        return false;
    }
    const QByteArray folder = FileIO::nativeFolderOf(target_);
    if (!openUnnamed(folder) && !openNamed(folder))
        return false;
    if (replaces && !S_ISLNK(existing.st_mode)) {
        // A file whose access could not be set is given up.
        if (const int refused = carryAccessOver(target_, existing, fd_)) {
            fail(systemError(refused));
            cancel();
            return false;
        }
    }
    return true;
}

bool AtomicFileWriter::openUnnamed(const QByteArray& folder)
{
    if (namedOnly > 0)
        return false;
    // Refused where the file system or the kernel has no unnamed files
    // (EOPNOTSUPP, EISDIR, EINVAL): the named file follows, and says why
    // when the folder takes no file at all.
    const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // Its name comes through /proc at the commit; without /proc it gets one
    // now.
    if (::access(procPath(fd).constData(), F_OK) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool AtomicFileWriter::openNamed(const QByteArray& folder)
{
    return takeHiddenName(folder, [this](const QByteArray& name) {
        fd_ = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        return fd_ >= 0;
    });
}

bool AtomicFileWriter::giveName()
{
    // A link never replaces an existing name: the file is linked under a
    // fresh hidden one, which the rename then puts over the target in one
    // step.
    return takeHiddenName(FileIO::nativeFolderOf(target_), [this](const QByteArray& name) {
        return ::linkat(AT_FDCWD, procPath(fd_).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) == 0;
    });
}

bool AtomicFileWriter::takeHiddenName(const QByteArray& folder, const std::function<bool(const QByteArray&)>& make)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray candidate = temporaryNameIn(folder);
        if (make(candidate)) {
            temporary_ = candidate;
            return true;
        }
        if (errno != EEXIST) {
            fail(systemError(errno));
            return false;
        }
    }
    fail(QStringLiteral("no temporary file can be made"));
    return false;
}

bool AtomicFileWriter::write(const char* data, qint64 size)
{
    if (!writable())
        return false;
    while (size > 0) {
        const ssize_t done = ::write(fd_, data, size_t(std::min<qint64>(size, qint64(1) << 30)));
        if (done < 0) {
            if (errno == EINTR)
                continue;
            fail(systemError(errno));
            return false;
        }
        if (done == 0) {
            fail(QStringLiteral("nothing could be written"));
            return false;
        }
        data += done;
        size -= done;
        wrote(done);
    }
    return true;
}

void AtomicFileWriter::wrote(qint64 bytes)
{
    length_ += bytes;
    // The file starts its way to the disk while more is written, so the
    // commit waits for the last stretch only.
    constexpr qint64 Stretch = qint64(8) << 20;
    if (length_ - startedToDisk_ >= Stretch) {
        ::sync_file_range(fd_, startedToDisk_, length_ - startedToDisk_, SYNC_FILE_RANGE_WRITE);
        startedToDisk_ = length_;
    }
}

AtomicFileWriter::Append AtomicFileWriter::appendFrom(int sourceHandle, qint64 offset, qint64 size)
{
    if (!writable())
        return Append::WriteFailed;
    if (offset < 0 || size < 0)
        return Append::SourceFailed;
    loff_t from = offset;
    while (size > 0) {
        const ssize_t done =
            ::copy_file_range(sourceHandle, &from, fd_, nullptr, size_t(std::min<qint64>(size, qint64(1) << 30)), 0);
        if (done > 0) {
            size -= done;
            wrote(done);
            continue;
        }
        if (done == 0)
            return Append::SourceFailed;  // the file ends before
        if (errno == EINTR)
            continue;
        // Not between these two files (other file systems, old kernels):
        // the same through a buffer.
        if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP || errno == EBADF)
            return appendByReading(sourceHandle, from, size);
        fail(systemError(errno));
        return Append::WriteFailed;
    }
    return Append::Done;
}

AtomicFileWriter::Append AtomicFileWriter::appendByReading(int sourceHandle, qint64 offset, qint64 size)
{
    buffer_.resize(size_t(std::min<qint64>(size, qint64(1) << 20)));
    while (size > 0) {
        const qint64 piece = std::min<qint64>(size, qint64(buffer_.size()));
        if (!FileIO::readAt(sourceHandle, buffer_.data(), piece, offset))
            return Append::SourceFailed;
        if (!write(buffer_.data(), piece))
            return Append::WriteFailed;
        offset += piece;
        size -= piece;
    }
    return Append::Done;
}

AtomicFileWriter::Append AtomicFileWriter::appendFile(const QString& path, qint64 size)
{
    return appendFile(FileIO::nativePath(path), size);
}

AtomicFileWriter::Append AtomicFileWriter::appendFile(const QByteArray& nativePath, qint64 size)
{
    if (!writable())
        return Append::WriteFailed;
    const int source = FileIO::openRegularFileOfSize(nativePath, size);
    if (source < 0)
        return Append::SourceFailed;
    const Append result = appendFrom(source, 0, size);
    ::close(source);
    return result;
}

bool AtomicFileWriter::commit()
{
    if (fd_ < 0 && !failed_)
        fail(QStringLiteral("file not open"));
    if (!failed_) {
        if (::fdatasync(fd_) == 0)
            noteStep("flush file", target_);
        else
            fail(systemError(errno));
    }
    if (!putInPlace())
        return false;
    renamedInto(FileIO::nativeFolderOf(target_));
    return true;
}

bool AtomicFileWriter::commit(CommitBatch& batch, size_t tag)
{
    if (!writable()) {
        cancel();
        return false;
    }
    // Its data sets off for the disk with the files handed over before it;
    // the batch waits for all of them at once.
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    batch.hold(std::unique_ptr<AtomicFileWriter>(new AtomicFileWriter(std::move(*this))), tag);
    return true;
}

bool AtomicFileWriter::putInPlace()
{
    if (!failed_ && temporary_.isEmpty())
        giveName();
    if (fd_ >= 0) {
        if (::close(fd_) != 0)
            fail(systemError(errno));
        fd_ = -1;
    }
    if (!failed_ && std::rename(temporary_.constData(), target_.constData()) != 0)
        fail(systemError(errno));
    if (failed_) {
        if (!temporary_.isEmpty())
            ::unlink(temporary_.constData());
        temporary_.clear();
        return false;
    }
    temporary_.clear();
    noteStep("rename to", target_);
    return true;
}

AtomicFileWriter::NamedTemporaryFiles::NamedTemporaryFiles() { ++namedOnly; }

AtomicFileWriter::NamedTemporaryFiles::~NamedTemporaryFiles() { --namedOnly; }

AtomicFileWriter::DurableSteps::DurableSteps()
    : outer_(recording)
{
    recording = &steps_;
}

AtomicFileWriter::DurableSteps::~DurableSteps() { recording = outer_; }

FolderFlushScope::FolderFlushScope()
    : outermost_(!foldersToFlush)
{
    if (outermost_)
        foldersToFlush = std::make_unique<std::vector<QByteArray>>();
}

FolderFlushScope::~FolderFlushScope()
{
    if (!outermost_)
        return;
    // Taken first: nothing renamed from here on waits for a scope that is gone.
    const std::unique_ptr<std::vector<QByteArray>> folders = std::move(foldersToFlush);
    for (const QByteArray& folder : *folders)
        flushFolder(folder);
}

// Each file held keeps a descriptor: the batch takes what the limit of open
// files leaves room for, however many that is.
CommitBatch::CommitBatch(Failed failed)
    : failed_(std::move(failed)), capacity_(FileIO::descriptorsToSpare(std::numeric_limits<int>::max()))
{
}

CommitBatch::~CommitBatch() { settle(); }

void CommitBatch::hold(std::unique_ptr<AtomicFileWriter> file, size_t tag)
{
    held_.push_back({std::move(file), tag});
    if (int(held_.size()) >= capacity_)
        putHeldInPlace();
}

void CommitBatch::failHeld(Held& held, const QString& reason)
{
    held.failed = true;
    held.file->cancel();
    if (failed_)
        failed_(held.tag, reason);
}

void CommitBatch::putHeldInPlace()
{
    // Every file's data, on its way since it was handed over: all of it
    // written before any file is flushed, so that the flushes find little
    // left to do and a journal commits the files' sizes together. A file
    // whose data could not be written goes no further.
    for (Held& held : held_) {
        if (::sync_file_range(held.file->fd_, 0, 0,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER)
                != 0
            && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP && errno != ESPIPE) {
            failHeld(held, systemError(errno));
            continue;
        }
        noteStep("wait for file", held.file->target_);
    }
    // Each file on the disk with what it takes to find its data, and nothing
    // else of the file system: other programs' unwritten data stays theirs
    // to flush.
    for (Held& held : held_) {
        if (held.failed)
            continue;
        if (::fdatasync(held.file->fd_) != 0)
            failHeld(held, systemError(errno));
        else
            noteStep("flush file", held.file->target_);
    }
    // In their places, in the order handed over.
    for (Held& held : held_) {
        if (held.failed)
            continue;
        if (!held.file->putInPlace()) {
            if (failed_)
                failed_(held.tag, held.file->errorString());
            continue;
        }
        const QByteArray folder = FileIO::nativeFolderOf(held.file->target_);
        if (std::find(renamedInto_.begin(), renamedInto_.end(), folder) == renamedInto_.end())
            renamedInto_.push_back(folder);
    }
    held_.clear();
}

void CommitBatch::settle()
{
    putHeldInPlace();
    // The renames on the disk, each folder once however often the batch
    // filled up. What the system refuses here is no failure of the files
    // renamed, as for a single file's folder.
    for (const QByteArray& folder : renamedInto_)
        flushFolder(folder);
    renamedInto_.clear();
}

void AtomicFileWriter::cancel()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporary_.isEmpty()) {
        ::unlink(temporary_.constData());
        temporary_.clear();
    }
}

} // namespace FileIO
