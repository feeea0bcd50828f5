#include "archives/ArchiveCommandSupport.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/UiServices.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace ArchiveCommands {

namespace {

// How many names of members that were not written the closing message lists.
constexpr int ReportedNames = 5;

QString quoted(const QByteArray& name) { return QLatin1Char('\'') + FileIO::displayName(name) + QLatin1Char('\''); }

QString messageSourceUnreadable(const QByteArray& path)
{
    return QStringLiteral("input file changed or cannot be read: '") + FileIO::displayName(path)
        + QStringLiteral("', no archive written!");
}

// A file that could not be compared with the archive might be the archive
// under another name: the command stops, naming it, or the archive where
// that could not be read.
QString messageNotCompared(const QByteArray& path, const QString& reason, bool archive, bool rebuild)
{
    const QString what = archive ? (rebuild ? QStringLiteral("old archive cannot be read: '")
                                            : QStringLiteral("archive cannot be read: '"))
                                 : (rebuild ? QStringLiteral("file cannot be compared with the old archive: '")
                                            : QStringLiteral("file cannot be compared with the archive: '"));
    return what + FileIO::displayName(path) + QStringLiteral("' (") + reason
        + (rebuild ? QStringLiteral("), no archive written!") : QStringLiteral("), nothing extracted!"));
}

QString messageNotCompared(const FileIO::SameBytes& comparison, const std::vector<QByteArray>& paths,
                           const QString& archive, bool rebuild)
{
    const bool own = *comparison.unreadable == FileIO::SameBytes::OwnFile;
    return messageNotCompared(own ? FileIO::nativePath(archive) : paths[*comparison.unreadable], comparison.reason,
                              own, rebuild);
}

QString messageArchiveTooLong()
{
    return QStringLiteral("the archive would be longer than ") + QString::number(ArchiveMembers::MaxArchiveLength)
        + QStringLiteral(" bytes, no archive written!");
}

QString messageOverwrite(int existing, const QByteArray& example)
{
    return QString::number(existing)
        + QStringLiteral(" of the files to extract already exist in the chosen folder (for example ") + quoted(example)
        + QStringLiteral("). Do you want to replace them? No keeps the existing files and writes the others.");
}

// Why a member was not written, as the closing message names it.
enum class Outcome { Written, Kept, UnusableName, DataOutside, WouldReplaceArchive, NotWritable };

// Why a member was not written: for one that could not be written, the
// system's reason.
QString reasonText(Outcome outcome, const QString& writeError)
{
    switch (outcome) {
    case Outcome::UnusableName:
        return QStringLiteral("name not allowed");
    case Outcome::DataOutside:
        return QStringLiteral("data outside the archive");
    case Outcome::WouldReplaceArchive:
        return QStringLiteral("would replace the archive");
    case Outcome::NotWritable:
        return writeError;
    default:
        return {};
    }
}

bool isProblem(Outcome outcome) { return outcome != Outcome::Written && outcome != Outcome::Kept; }

void reportNotWritten(const std::vector<ArchiveMember>& members, const std::vector<Outcome>& outcomes,
                      const std::vector<QString>& writeErrors)
{
    QStringList listed;
    int notWritten = 0;
    for (size_t i = 0; i < members.size(); ++i) {
        if (!isProblem(outcomes[i]))
            continue;
        if (++notWritten <= ReportedNames)
            listed << quoted(members[i].name) + QStringLiteral(" (") + reasonText(outcomes[i], writeErrors[i])
                    + QLatin1Char(')');
    }
    if (notWritten == 0)
        return;
    QString text = QString::number(notWritten) + QStringLiteral(" of ") + QString::number(members.size())
        + QStringLiteral(" entries were not extracted: ") + listed.join(QStringLiteral(", "));
    if (notWritten > ReportedNames)
        text += QStringLiteral(" and ") + QString::number(notWritten - ReportedNames) + QStringLiteral(" more");
    App::instance().ui().showMessage(text + QLatin1Char('.'));
}

// Where a mount gives one file several numbers (a FUSE exFAT mount under
// another spelling of the name, a bindfs mirror of the folder), device and
// inode cannot tell the archive under another name: a file that holds its
// very bytes is taken for it. Only a file of the archive's length is
// compared; a file of no bytes is no archive.
bool mayHoldArchiveBytes(const FileIO::FileStatus& status, qint64 archiveLength)
{
    return status.kind == FileIO::FileStatus::Kind::File && archiveLength > 0 && status.size == archiveLength;
}

// Which of the files (each of the archive's length) hold the archive's
// bytes. The archive is read once for all of them, under the progress window
// when they are many bytes to read.
FileIO::SameBytes holdArchiveBytes(const std::vector<QByteArray>& paths, const QFile& archive, qint64 archiveLength,
                                   ProgressWindow& progress, const QString& title)
{
    FileIO::ComparisonProgress tell;
    int shownStep = 0;
    if (archiveLength * qint64(paths.size()) >= ComparisonShownFrom) {
        progress.show(ComparisonSteps, title);
        tell = [&](qint64 settled, qint64 total) {
            const int step = int(settled * ComparisonSteps / total);
            if (step != shownStep)
                progress.stage(shownStep = step);
        };
    }
    return FileIO::holdSameBytes(archive.handle(), paths, tell);
}

// Writes the member and hands it to the batch, which puts it in its place
// once it is on the disk. False, with the reason in error, when it could not
// be written.
bool writeMember(const QByteArray& path, const QFile& archive, const ArchiveMember& member,
                 FileIO::CommitBatch& batch, size_t index, QString& error)
{
    FileIO::AtomicFileWriter out(path);
    if (!out.open()) {
        error = out.errorString();
        return false;
    }
    switch (out.appendFrom(archive.handle(), member.offset, member.size)) {
    case FileIO::AtomicFileWriter::Append::Done:
        break;
    case FileIO::AtomicFileWriter::Append::SourceFailed:
        error = QStringLiteral("archive cannot be read");
        return false;
    case FileIO::AtomicFileWriter::Append::WriteFailed:
        error = out.errorString();
        return false;
    }
    if (out.commit(batch, index))
        return true;
    error = out.errorString();
    return false;
}

} // namespace

ProgressWindow::ProgressWindow() : ui_(App::instance().ui()) {}

ProgressWindow::~ProgressWindow() { close(); }

void ProgressWindow::show(int maximum, const QString& title)
{
    ui_.initProgress(maximum, title);
    shown_ = true;
}

void ProgressWindow::stage(int value) { ui_.stageProgress(value); }

void ProgressWindow::close()
{
    if (shown_)
        ui_.stopProgress();
    shown_ = false;
}

// ---- packing a folder

std::vector<FolderItem> listFolder(const QString& folder)
{
    const std::vector<QByteArray> names = FileIO::folderEntryNames(folder).value_or(std::vector<QByteArray>());
    const QByteArray at = FileIO::nativePath(folder);
    std::vector<FolderItem> items;
    items.reserve(names.size());
    for (const QByteArray& name : names) {
        const QByteArray path = FileIO::nativeChild(at, name);
        items.push_back({name, path, FileIO::fileStatus(path)});
    }
    return items;
}

bool leaveOut(std::vector<FolderItem>& items, const LeaveOut& rule, ProgressWindow& progress)
{
    // The entry the new archive takes. A link of that name is replaced
    // itself: the file it points to stays and is packed.
    const FileIO::FileStatus replaced = FileIO::entryStatus(FileIO::nativePath(rule.target));
    if (!replaced.identity)
        return true;
    // That entry under any of its names, or a link to it.
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&](const FolderItem& item) {
                                   return FileIO::entryStatus(item.path).identity == replaced.identity
                                       || item.status.identity == replaced.identity;
                               }),
                items.end());

    // A file holding its bytes, among what would be packed.
    std::vector<size_t> compared;
    std::vector<QByteArray> paths;
    for (size_t i = 0; i < items.size(); ++i) {
        if (rule.packs(items[i]) && mayHoldArchiveBytes(items[i].status, replaced.size)) {
            compared.push_back(i);
            paths.push_back(items[i].path);
        }
    }
    if (compared.empty() || replaced.kind != FileIO::FileStatus::Kind::File)
        return true;
    UiServices& ui = App::instance().ui();
    QFile old(rule.target);
    if (!old.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        ui.showMessage(messageNotCompared(FileIO::nativePath(rule.target), old.errorString(), true, true));
        return false;
    }
    const FileIO::SameBytes same = holdArchiveBytes(paths, old, replaced.size, progress, rule.progressTitle);
    if (same.unreadable) {
        ui.showMessage(messageNotCompared(same, paths, rule.target, true));
        return false;
    }
    std::vector<bool> leave(items.size(), false);
    for (size_t k = 0; k < compared.size(); ++k)
        leave[compared[k]] = same.same[k];
    size_t kept = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!leave[i])
            items[kept++] = std::move(items[i]);
    items.resize(kept);
    return true;
}

bool isReadableFile(const FolderItem& item)
{
    return item.status.kind == FileIO::FileStatus::Kind::File && item.status.readable;
}

void refuseItem(const FolderItem& item) { App::instance().ui().showMessage(messageSourceUnreadable(item.path)); }

bool refuseLength(qint64 length)
{
    if (length <= ArchiveMembers::MaxArchiveLength)
        return false;
    App::instance().ui().showMessage(messageArchiveTooLong());
    return true;
}

ArchiveOutput::ArchiveOutput(const QString& target) : writer_(target) {}

bool ArchiveOutput::create() { return writer_.open(); }

bool ArchiveOutput::write(const QByteArray& bytes) { return writer_.write(bytes.constData(), bytes.size()); }

bool ArchiveOutput::copy(const ArchiveSource& source)
{
    switch (writer_.appendFile(source.path, source.size)) {
    case FileIO::AtomicFileWriter::Append::Done:
        return true;
    case FileIO::AtomicFileWriter::Append::SourceFailed:
        if (failedSource_.isEmpty())
            failedSource_ = source.path;
        writer_.cancel();
        return false;
    case FileIO::AtomicFileWriter::Append::WriteFailed:
        break;
    }
    return false;
}

bool ArchiveOutput::commit() { return failedSource_.isEmpty() && writer_.commit(); }

QString ArchiveOutput::failureMessage() const
{
    if (!failedSource_.isEmpty())
        return messageSourceUnreadable(failedSource_);
    return QStringLiteral("output file cannot be written: '") + writer_.target() + QStringLiteral("' (")
        + writer_.errorString() + QStringLiteral("), no archive written!");
}

void writeArchive(const Rebuild& rebuild, ProgressWindow& progress)
{
    UiServices& ui = App::instance().ui();
    const std::vector<ArchiveSource>& sources = *rebuild.sources;
    const bool fromCreation = rebuild.progress == RebuildProgress::FromCreation;
    if (fromCreation)
        progress.show(int(sources.size()), rebuild.progressTitle);
    ArchiveOutput output(rebuild.target);
    if (!output.create()) {
        ui.showMessage(QStringLiteral("output file cannot be created."));
        progress.close();
        return;
    }
    FileTypes::applyToNewFile(rebuild.target, rebuild.fileType);
    bool written = output.write(rebuild.header);
    if (!fromCreation)
        progress.show(int(sources.size()), rebuild.progressTitle);
    for (size_t k = 0; k < sources.size() && written; ++k) {
        progress.stage(int(k) + 1);
        written = output.copy(sources[k]);
    }
    progress.close();
    if (!written || !output.commit())
        ui.showMessage(output.failureMessage());
}

// ---- extracting an archive


bool directoryUsable(DirectoryStatus status, const QString& archivePath, const QString& tooMany)
{
    UiServices& ui = App::instance().ui();
    switch (status) {
    case DirectoryStatus::Ok:
        return true;
    case DirectoryStatus::EmptyFile:
        ui.showMessage(QStringLiteral("empty file: ") + App::gmGetFileNameFromPath(archivePath));
        return false;
    case DirectoryStatus::TooManyEntries:
        ui.showMessage(tooMany);
        return false;
    case DirectoryStatus::EndAfterHeader:
        ui.showMessage(QStringLiteral("unexpected end of file after header"));
        return false;
    }
    return false;
}

bool chooseArchive(const FileDialogRequest& archiveRequest, qint64 headLength, ArchiveInput& input)
{
    UiServices& ui = App::instance().ui();
    input.path = ui.chooseOpenFile(archiveRequest);
    if (input.path.isEmpty())
        return false;
    FileDialogRequest folderRequest;
    folderRequest.title = QStringLiteral("Select Folder for new Files");
    folderRequest.buttonCaption = QStringLiteral("Select");
    folderRequest.prompt = QStringLiteral("select folder to store the new files.");
    folderRequest.filters = FileTypes::dialogFilters(FileTypes::pSpecialFolder.Name);
    input.folder = ui.chooseFolder(folderRequest);
    if (input.folder.isEmpty())
        return false;

    const QString name = App::gmGetFileNameFromPath(input.path);
    input.file.setFileName(input.path);
    if (input.file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        input.length = input.file.size();
        if (input.length > ArchiveMembers::MaxArchiveLength) {
            ui.showMessage(QStringLiteral("file too large for an archive: ") + name);
            return false;
        }
        input.head = input.file.read(std::min(headLength, input.length));
        if (input.head.size() == std::min(headLength, input.length))
            return true;
    }
    ui.showMessage(QStringLiteral("file cannot be read: ") + name);
    return false;
}

void extractMembers(const Extraction& extraction)
{
    App& app = App::instance();
    UiServices& ui = app.ui();
    const std::vector<ArchiveMember>& members = extraction.members;
    // Members are written under their own bytes: a name need not be UTF-8.
    const QByteArray folder = FileIO::nativePath(App::gmAddPathDelimiter(extraction.archive->folder));
    const std::optional<FileIO::FileIdentity> archiveItself =
        FileIO::openFileIdentity(extraction.archive->file.handle());

    // First settle every member's fate, so that the one question comes
    // before anything is written. What a member's name finds in the folder
    // is looked at once, however many members bear it: nothing, a file or a
    // link that would be replaced, or the archive under any of its names
    // (not a link to it: a link of that name is replaced itself, whatever it
    // points to).
    enum class Place { Free, Taken, Archive };
    QHash<QByteArray, Place> places;
    std::vector<QByteArray> comparedNames;
    std::vector<QByteArray> comparedPaths;
    std::vector<Outcome> outcomes(members.size(), Outcome::Written);
    for (size_t i = 0; i < members.size(); ++i) {
        const ArchiveMember& member = members[i];
        switch (ArchiveMembers::problemOf(member, extraction.archive->length)) {
        case MemberProblem::UnusableName:
            outcomes[i] = Outcome::UnusableName;
            continue;
        case MemberProblem::DataOutsideArchive:
            outcomes[i] = Outcome::DataOutside;
            continue;
        case MemberProblem::None:
            break;
        }
        if (places.contains(member.name))
            continue;
        const QByteArray path = FileIO::nativeChild(folder, member.name);
        const FileIO::FileStatus entry = FileIO::entryStatus(path);
        Place place = Place::Free;
        if (archiveItself && entry.identity == archiveItself) {
            place = Place::Archive;
        } else if (entry.kind != FileIO::FileStatus::Kind::Missing && entry.kind != FileIO::FileStatus::Kind::Folder) {
            place = Place::Taken;
            if (mayHoldArchiveBytes(entry, extraction.archive->length)) {
                comparedNames.push_back(member.name);
                comparedPaths.push_back(path);
            }
        }
        places.insert(member.name, place);
    }
    {
        // A file holding the archive's bytes is the archive too. Its
        // progress window, if any, closes before the question.
        ProgressWindow comparison;
        const FileIO::SameBytes same = holdArchiveBytes(comparedPaths, extraction.archive->file,
                                                        extraction.archive->length, comparison,
                                                        extraction.progressTitle);
        if (same.unreadable) {
            ui.showMessage(messageNotCompared(same, comparedPaths, extraction.archive->path, false));
            return;
        }
        for (size_t k = 0; k < same.same.size(); ++k)
            if (same.same[k])
                places[comparedNames[k]] = Place::Archive;
    }
    std::vector<bool> replaces(members.size(), false);
    QSet<QByteArray> existing;
    QByteArray firstExisting;
    for (size_t i = 0; i < members.size(); ++i) {
        if (outcomes[i] != Outcome::Written)
            continue;
        const QByteArray& name = members[i].name;
        switch (places.value(name)) {
        case Place::Archive:
            outcomes[i] = Outcome::WouldReplaceArchive;
            break;
        case Place::Taken:
            replaces[i] = true;
            if (existing.isEmpty())
                firstExisting = name;
            existing.insert(name);
            break;
        case Place::Free:
            break;
        }
    }
    if (!existing.isEmpty()) {
        app.gmAskUser(messageOverwrite(int(existing.size()), firstExisting), true);
        if (app.gYesNoCancel == App::YesNoCancelCancel)
            return;
        if (app.gYesNoCancel == App::YesNoCancelNo)
            for (size_t i = 0; i < members.size(); ++i)
                if (replaces[i] && outcomes[i] == Outcome::Written)
                    outcomes[i] = Outcome::Kept;
    }

    ui.initProgress(extraction.progressMaximum, extraction.progressTitle);
    // The system's reason for each member that could not be written.
    std::vector<QString> writeErrors(members.size());
    {
        // The members reach the disk together, and only then their names:
        // a power cut leaves each name as it was or with its whole member.
        FileIO::CommitBatch batch([&](size_t i, const QString& reason) {
            outcomes[i] = Outcome::NotWritable;
            writeErrors[i] = reason;
        });
        for (size_t i = 0; i < members.size(); ++i) {
            ui.stageProgress(int(i) + 1);
            if (outcomes[i] != Outcome::Written)
                continue;
            const ArchiveMember& member = members[i];
            if (!writeMember(FileIO::nativeChild(folder, member.name), extraction.archive->file, member, batch, i,
                             writeErrors[i]))
                outcomes[i] = Outcome::NotWritable;
        }
        batch.settle();
    }
    if (extraction.fileType)
        for (size_t i = 0; i < members.size(); ++i)
            if (outcomes[i] == Outcome::Written)
                FileTypes::applyToNewFile(FileIO::nativeChild(folder, members[i].name),
                                          extraction.fileType(members[i].name));
    ui.stopProgress();
    reportNotWritten(members, outcomes, writeErrors);
}

} // namespace ArchiveCommands
