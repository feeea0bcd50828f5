#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace FileIO {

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
// one, whole: the new file's data is flushed to the disk before the rename
// (see Durability), and after the rename the folder, so that a write
// reported as done stays done. A folder that cannot be flushed fails no
// write. Inside a FolderFlushScope the folder is flushed once when the scope
// ends.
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
    // Whether commit() waits until the data is on the disk before the rename.
    // SyncOnCommit always: a save, an archive. SyncWhenReplacing only where
    // an entry of the target's name exists at open(): a file extracted under
    // a new name is not worth the wait, since a power cut before its data is
    // on the disk takes nothing the name held before; but renamed unflushed
    // over an existing file, it can leave the name with an empty file (XFS
    // does, for one).
    enum class Durability { SyncOnCommit, SyncWhenReplacing };

    explicit AtomicFileWriter(const QString& target, Durability durability = Durability::SyncOnCommit);
    // The same for a target named by its native path (FileIO::nativePath),
    // whose name may be bytes that no QString carries.
    explicit AtomicFileWriter(QByteArray nativeTarget, Durability durability = Durability::SyncOnCommit);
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
    // Renames the temporary file over the target; false when any write or
    // the rename failed (the temporary file is then removed).
    bool commit();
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
    // PATH", each PATH the native path's bytes. The innermost one records.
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
    void fail(const QString& what);
    bool syncs() const;
    bool writable();
    Append appendByReading(int sourceHandle, qint64 offset, qint64 size);
    void wrote(qint64 bytes);
    bool openUnnamed(const QByteArray& folder);
    bool openNamed(const QByteArray& folder);
    bool giveName();
    // Tries fresh hidden names in the folder until make() takes one, which
    // becomes the temporary file's name; make() fails with EEXIST for a name
    // that is taken.
    bool takeHiddenName(const QByteArray& folder, const std::function<bool(const QByteArray&)>& make);

    QByteArray target_;     // native paths
    QByteArray temporary_;  // empty while the file has no name
    Durability durability_;
    bool replaces_ = false;  // an entry of the target's name existed at open()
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

} // namespace FileIO
