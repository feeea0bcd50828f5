#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace FileIO {

class CommitBatch;

// Writes a file in pieces the way writeFileAtomically writes it whole: the
// bytes go to a new temporary file in the target's folder, and commit()
// renames it over the target. Until then an existing file of that name is
// untouched; cancel() or a writer that is destroyed uncommitted removes the
// temporary file, so a failed write leaves no partial file behind.
//
// Where the file system allows it the temporary file has no name until the
// commit links it under a hidden one to be renamed over the target: a
// program killed while it writes leaves nothing in the folder. Where it
// does not (a FUSE mount, say), the hidden name is given at open().
//
// A power cut leaves a name that held a file with the old file or the new
// one, whole, and a name that held none with no file or the new one: the new
// file's data is flushed to the disk before the rename, and after the rename
// the folder, so that a write reported as done stays done. A folder that
// cannot be flushed fails no write. Inside a FolderFlushScope the folder is
// flushed once when the scope ends. Many files written by one command go
// through a CommitBatch, which puts them on the disk together.
//
// A link of the target's name is replaced itself, whatever it points to:
// nothing is written through it. A replaced file's access goes over to the
// new file (carryAccessOver): its owning group, permission bits, access ACL
// and user.* extended attributes; where the group or the ACL cannot follow,
// the group and others get no more than they had, and nothing where the ACL
// cannot be read. A set-ID bit stays only with its owner or group. The owner
// is the writer, as for any new file. Where the permission bits cannot be
// set, open() fails. A new file, and one that replaces a link, gets the
// usual access (0666 less the umask, or the folder's default ACL).
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const QString& target);
    // The same for a target named by its native path (FileIO::nativePath),
    // whose name may be bytes that no QString carries.
    explicit AtomicFileWriter(QByteArray nativeTarget);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Creates the temporary file. False (see errorString) when the folder
    // cannot take it.
    bool open();
    // Appends the bytes; false when they could not all be written. After a
    // failure every further write and commit() fails too.
    bool write(const char* data, qint64 size);

    // What appending from another file ran into: SourceFailed when that
    // file could not be read as far as asked, WriteFailed as for write().
    enum class Append { Done, SourceFailed, WriteFailed };
    // Appends size bytes of an open file, from offset on. The bytes are
    // copied inside the kernel where the system allows it.
    Append appendFrom(int sourceHandle, qint64 offset, qint64 size);
    // Appends the whole file at path, which must still be exactly size bytes
    // long.
    Append appendFile(const QString& path, qint64 size);
    Append appendFile(const QByteArray& nativePath, qint64 size);
    // Flushes the file's data to the disk and renames it over the target;
    // false when any write, the flush or the rename failed (the temporary
    // file is then removed).
    bool commit();
    // Hands the file over to the batch, which renames it over the target
    // once it is on the disk together with the others (see CommitBatch);
    // tag is what the batch names it by should that fail. False, with the
    // file removed, when a write failed already.
    bool commit(CommitBatch& batch, size_t tag);
    // Drops what was written.
    void cancel();

    bool isOpen() const { return fd_ >= 0; }
    // The target as a message names it.
    QString target() const;
    const QString& errorString() const { return error_; }

    // While one lives, writers opened in this process give their temporary
    // file a name at once, as they do where the file system cannot keep one
    // unnamed: the way the tests reach that path.
    class NamedTemporaryFiles {
    public:
        NamedTemporaryFiles();
        ~NamedTemporaryFiles();
        NamedTemporaryFiles(const NamedTemporaryFiles&) = delete;
        NamedTemporaryFiles& operator=(const NamedTemporaryFiles&) = delete;
    };

    // While one lives, the steps that put commits on the disk are written
    // down in their order, for the tests to read: "flush file PATH" (the new
    // file's data, before its rename), "rename to PATH" and "flush folder
    // PATH"; in a batch also "wait for file PATH" (its data written, before
    // any file of the batch is flushed). Each PATH is the native path's
    // bytes. The innermost one records.
    class DurableSteps {
    public:
        DurableSteps();
        ~DurableSteps();
        DurableSteps(const DurableSteps&) = delete;
        DurableSteps& operator=(const DurableSteps&) = delete;
        const std::vector<std::string>& steps() const { return steps_; }

    private:
        std::vector<std::string> steps_;
        std::vector<std::string>* outer_;
    };

private:
    friend class CommitBatch;
    // The state of a writer whose commit goes into a batch.
    AtomicFileWriter(AtomicFileWriter&& other) noexcept;

    void fail(const QString& what);
    bool writable();
    Append appendByReading(int sourceHandle, qint64 offset, qint64 size);
    void wrote(qint64 bytes);
    bool openUnnamed(const QByteArray& folder);
    bool openNamed(const QByteArray& folder);
    bool giveName();
    // Closes the file and renames it over the target, under a name given
    // now where it has none yet; on a failure the file is removed.
    bool putInPlace();
    // Tries fresh hidden names in the folder until make() takes one, which
    // becomes the temporary file's name; make() fails with EEXIST for a name
    // that is taken.
    bool takeHiddenName(const QByteArray& folder, const std::function<bool(const QByteArray&)>& make);

    QByteArray target_;     // native paths
    QByteArray temporary_;  // empty while the file has no name
    int fd_ = -1;
    bool failed_ = false;
    QString error_;
    std::vector<char> buffer_;
    qint64 length_ = 0;
    qint64 startedToDisk_ = 0;
};

// While a FolderFlushScope lives, a commit leaves its folder to be flushed
// when the outermost scope ends, each folder once: a save that writes several
// files (a vehicle's textures and shadows, the members of an archive) flushes
// their folder once, after the last rename. Scopes nest.
class FolderFlushScope {
public:
    FolderFlushScope();
    ~FolderFlushScope();
    FolderFlushScope(const FolderFlushScope&) = delete;
    FolderFlushScope& operator=(const FolderFlushScope&) = delete;

private:
    bool outermost_;
};

// The commits of many files that one command writes (the members of an
// archive extracted into a folder), put on the disk at the cost of their own
// bytes: each file's data starts on its way to the disk as it is handed over;
// then, for the files held so far, the batch waits for all their data,
// flushes each file (its data and what the file system needs to find it) and
// only then renames each over its target, in the order handed over (a later
// file of the same name wins). The folders it renamed into are flushed once,
// when it is settled (settle() or its end): then every file is in place.
// Nothing else is flushed, so its wait is bounded by its own bytes, whatever
// other programs left unwritten on the same file system.
//
// A power cut leaves each name as it was or with its new file, whole: never
// an empty or partial file. The files wait unnamed where the file system
// allows it, so a killed program leaves nothing beside them. Each one held
// keeps a file open, so the batch holds as many as the limit of open files
// leaves room for, and puts those in place whenever it holds that many.
class CommitBatch {
public:
    // Told of each file that could not be put in place: the tag it was
    // committed with and the system's reason. Its target is left as it was.
    using Failed = std::function<void(size_t tag, const QString& reason)>;

    explicit CommitBatch(Failed failed);
    // Settles what it still holds.
    ~CommitBatch();
    CommitBatch(const CommitBatch&) = delete;
    CommitBatch& operator=(const CommitBatch&) = delete;

    // Puts every file held on the disk and in its place, and the folders it
    // renamed into since it was last settled.
    void settle();
    // How many files it holds at most before it puts them in place.
    int capacity() const { return capacity_; }

private:
    friend class AtomicFileWriter;
    struct Held {
        std::unique_ptr<AtomicFileWriter> file;
        size_t tag;
        bool failed = false;
    };
    void hold(std::unique_ptr<AtomicFileWriter> file, size_t tag);
    // Every file held on the disk and then in its place; the folders are
    // left to settle().
    void putHeldInPlace();
    void failHeld(Held& held, const QString& reason);

    Failed failed_;
    int capacity_;
    std::vector<Held> held_;
    std::vector<QByteArray> renamedInto_;  // native folder paths, each once
};

} // namespace FileIO
