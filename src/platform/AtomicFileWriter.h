#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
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
// A link of the target's name is replaced itself, whatever it points to:
// nothing is written through it. A replaced file keeps its permission bits; a
// new file, and one that replaces a link, gets the usual ones (0666 less the
// umask).
class AtomicFileWriter {
public:
    // Whether commit() waits until the data is on the disk before the rename.
    // One archive is worth the wait; hundreds of extracted files are not.
    enum class Durability { SyncOnCommit, NoSync };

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

private:
    void fail(const QString& what);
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
    int fd_ = -1;
    bool failed_ = false;
    QString error_;
    std::vector<char> buffer_;
    qint64 length_ = 0;
    qint64 startedToDisk_ = 0;
};

} // namespace FileIO
