#pragma once

#include "archives/ArchiveMembers.h"
#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "platform/UiServices.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

// The file work that the AZP and ZFX commands share: listing a folder to
// pack, reading an archive, writing its members into a folder, and
// streaming a new archive. Questions, messages and progress go through the
// App's UiServices.
//
// Names of files and members are the file system's bytes both ways: a
// folder is listed, and its files read and written, by native paths, so a
// name that is not UTF-8 is packed and extracted under its own bytes.
namespace ArchiveCommands {

// The progress window as a command holds it: shown by the comparison with
// the archive's bytes where that takes long, or by the work that follows
// (whose show() resets it), and closed when the command ends, after its last
// message, whatever showed it. It offers no cancel.
class ProgressWindow {
public:
    ProgressWindow();
    ~ProgressWindow();
    ProgressWindow(const ProgressWindow&) = delete;
    ProgressWindow& operator=(const ProgressWindow&) = delete;

    void show(int maximum, const QString& title);
    void stage(int value);
    // Nothing when it is not shown.
    void close();

private:
    UiServices& ui_;
    bool shown_ = false;
};

// From how many bytes to compare (the archive's length once for each file
// of that length) the comparison runs under the progress window, and in how
// many steps its bar then moves: one a pixel of the bar.
constexpr qint64 ComparisonShownFrom = qint64(16) << 20;
constexpr int ComparisonSteps = 300;

// ---- packing a folder

struct FolderItem {
    QByteArray name;  // the file system's bytes
    QByteArray path;  // native path
    FileIO::FileStatus status;  // a link counts as its target
};

// Every item of the folder, hidden ones included, sorted by the bytes of
// their names (whatever the locale).
std::vector<FolderItem> listFolder(const QString& folder);

// Takes the file that is being written over out of the items, so an archive
// rebuilt into its own folder never packs itself: every item that is that
// file under any of its names, or a link to it (device and inode). Where a
// mount gives one file several numbers a file that holds its bytes counts as
// it too, but only an item the rebuild would otherwise pack (packs) is
// compared, and only when it has the old archive's length; the old archive
// is read once for all of them, under the progress window with the rebuild's
// title where that reads many bytes. The window is left shown for the copy.
// The item count a dialog shows is taken before. A file that cannot be
// compared (opened or read), the old archive included, might be the archive:
// false, after a message naming it, and no archive is to be written.
struct LeaveOut {
    QString target;
    bool (*packs)(const FolderItem& item) = nullptr;
    QString progressTitle;
};
bool leaveOut(std::vector<FolderItem>& items, const LeaveOut& rule, ProgressWindow& progress);

// True when the item is a file whose bytes can be read: what a rebuild
// packs. Anything else it would pack (a file that cannot be read or went
// since the listing, a link to nothing, a pipe) gets refuseItem's message.
bool isReadableFile(const FolderItem& item);
// The message that names an item the rebuild cannot pack; no archive is
// written.
void refuseItem(const FolderItem& item);

// True when no archive of that length can be described; shows the message.
bool refuseLength(qint64 length);

// A new archive streamed to its target: nothing replaces the target before
// commit() has seen every member copied with exactly its recorded size.
class ArchiveOutput {
public:
    explicit ArchiveOutput(const QString& target);

    bool create();
    bool write(const QByteArray& bytes);
    // Appends the source file, which must still be source.size bytes long;
    // false when it cannot be read, has changed its length or the write
    // failed.
    bool copy(const ArchiveSource& source);
    bool commit();
    // The one message for the first failure of write, copy or commit.
    QString failureMessage() const;

private:
    FileIO::AtomicFileWriter writer_;
    QByteArray failedSource_;
};

// When the progress window of a rebuild opens: before the archive is
// created (it then also closes after a failed creation) or only once the
// header is written and the members' bytes are copied.
enum class RebuildProgress { FromCreation, WhileCopying };

struct Rebuild {
    QString target;
    QString fileType;     // the FileTypes name the new archive gets
    QByteArray header;    // the bytes before the first member's data
    const std::vector<ArchiveSource>* sources = nullptr;
    QString progressTitle;
    RebuildProgress progress = RebuildProgress::WhileCopying;
};

// Creates the archive, writes its header and copies every source after it,
// under the progress window; "output file cannot be created." when the
// target cannot be created, else ArchiveOutput's message for the first
// failure. The target is replaced only when everything was written. The
// window is closed at the end, or after the message when the archive cannot
// be created, also when the comparison before showed it.
void writeArchive(const Rebuild& rebuild, ProgressWindow& progress);

// ---- extracting an archive

// An archive opened for extraction: its first bytes, where its directory
// lies, and its length. Members are copied from the file itself.
struct ArchiveInput {
    QString path;
    QString folder;  // where its members go
    QFile file;
    QByteArray head;
    qint64 length = 0;
};

// Asks for the archive (archiveRequest) and then for the folder to store its
// members in, and opens the archive, reading up to headLength bytes of it.
// False when either dialog is cancelled (silently), and after its message
// when the archive cannot be read or is longer than any archive can be.
bool chooseArchive(const FileDialogRequest& archiveRequest, qint64 headLength, ArchiveInput& input);

// Shows the message for a directory that cannot be extracted ("empty file: "
// with the archive's name, tooMany, or the end right after the header);
// true when it can.
bool directoryUsable(DirectoryStatus status, const QString& archivePath, const QString& tooMany);

struct Extraction {
    ArchiveInput* archive = nullptr;
    std::vector<ArchiveMember> members;
    int progressMaximum = 0;
    QString progressTitle;
    QString (*fileType)(const QByteArray& name) = nullptr;
};

// Writes each member as a file of its name directly inside the folder, each
// beside its target and then renamed over it. Members with unusable names,
// data outside the archive or the place of the archive itself are skipped:
// the archive under any of its names, or a file holding its bytes. What a
// name finds in the folder is settled once for each name, and only for a
// member that would otherwise be written; the archive is read once for all
// the files of its length, under the progress window where that reads many
// bytes; a file that cannot be compared (opened or read) might be the
// archive, and stops the extraction with a message naming it before anything
// is asked or written. When files would be replaced the user is asked once
// (Yes replaces, No keeps them and writes the rest, Cancel writes nothing).
// Whatever was not written is reported once at the end.
void extractMembers(const Extraction& extraction);

} // namespace ArchiveCommands
