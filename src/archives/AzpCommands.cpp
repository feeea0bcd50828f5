// The Archives menu's AZP commands: packing a folder into an AZP archive
// and splitting one into its files.
#include "app/App.h"

#include "app/FileTypes.h"
#include "archives/ArchiveCommandSupport.h"
#include "archives/AzpArchive.h"
#include "platform/UiServices.h"

#include <QFileInfo>

using namespace AzpArchive;
using namespace ArchiveCommands;

namespace {

// The family a game type stands for in the folder dialog's title.
QString familyLabel(int gameType)
{
    // Game type 4 gives the shared label "CC4/CC5/RtB"; any other number is appended to "CC", so 3
    // gives "CC3".
    return gameType == 4 ? QStringLiteral("CC4/CC5/RtB") : QStringLiteral("CC") + QString::number(gameType);
}

// The items a rebuild packs: files with a name that qualifies, not folders.
bool packs(const FolderItem& item)
{
    // A folder never packs, even one whose name has no "." and so would pass qualifies. The
    // empty-name test runs first, so qualifies never sees an empty name.
    return item.status.kind != FileIO::FileStatus::Kind::Folder && !item.name.isEmpty() && qualifies(item.name);
}

} // namespace

void App::RebuildAZP(int gameType, const QString& archiveName, bool sortFlag)
{
    UiServices& services = ui();

    FileDialogRequest folderRequest;
    folderRequest.title =
        QStringLiteral("Select ") + familyLabel(gameType) + QLatin1Char('-') + archiveName + QStringLiteral("-Folder for Input");
    folderRequest.buttonCaption = QStringLiteral("Select");
    folderRequest.prompt = QStringLiteral("select a folder with the graphical content for re-building new '") + archiveName
        + QStringLiteral("' file.");
    const QString folder = services.chooseFolder(folderRequest);
    if (folder.isEmpty())
        return;
    if (!QFileInfo(folder).isDir()) {
        services.showMessage(QStringLiteral("Please select a directory/folder for input"));
        return;
    }

    std::vector<FolderItem> items = listFolder(folder);
    const int itemCount = int(items.size());
    // itemCount counts every listed item, folders and files that do not qualify among them. The
    // same number is shown in the save dialog's prompt.
    if (itemCount < AzpMinFolderItems) {
        services.showMessage(QStringLiteral("folder must contain ") + QString::number(AzpMinFolderItems)
                             + QStringLiteral(" or more *.TGA files, but found: ") + QString::number(itemCount)
                             + QStringLiteral(". Stopped."));
        return;
    }

    FileDialogRequest saveRequest;
    saveRequest.title = QStringLiteral("Create new File for Output");
    saveRequest.buttonCaption = QStringLiteral("Create");
    saveRequest.prompt = QStringLiteral("enter name for the new file to re-build with ") + QString::number(itemCount)
        + QStringLiteral(" entries.");
    saveRequest.suggestedName = QStringLiteral("new ") + archiveName;
    saveRequest.filters = FileTypes::dialogFilters(QStringLiteral("special/AZP;any file"));
    const QString target = services.chooseSaveFile(saveRequest);
    if (target.isEmpty())
        return;

    // The scan: the list it makes is what gets copied, never a second listing.
    const QString progressTitle = QStringLiteral("AZP repacking...");
    ProgressWindow progress;
    // A false result from leaveOut ends the command before any source is gathered or anything is
    // written.
    if (!leaveOut(items, {target, &packs, progressTitle}, progress))
        return;
    std::vector<ArchiveSource> sources;
    for (const FolderItem& item : items) {
        if (!packs(item))
            continue;
        // The test comes after packs, so skipped items never count toward the limit. The 1501st
        // packing file stops the command before it is added.
        if (int(sources.size()) == AzpMaxEntries) {
            services.showMessage(
                QStringLiteral("Number of entries found exceeds internal limit of this tool. Operation stopped. "
                               "Can handle only up to ")
                + QString::number(AzpMaxEntries) + QStringLiteral(" entries."));
            return;
        }
        // Nothing it would pack is left out unsaid: a file that cannot be
        // read, a link to nothing, a pipe that would never end.
        if (!isReadableFile(item)) {
            refuseItem(item);
            return;
        }
        // The stored name spells out short endings (a file "ROAD.T" is stored as "ROAD.tex"). The
        // size is the one recorded when the folder was listed.
        sources.push_back({storedName(item.name), item.path, item.status.size});
    }
    // An archive without members would be one its own extraction refuses.
    if (sources.empty()) {
        services.showMessage(QStringLiteral("no valid/readable files found in input folder, no AZP archive created!"));
        return;
    }
    // The total covers the directory and every member's size. Member order does not change it, so
    // it can be checked before sorting.
    if (refuseLength(archiveLength(sources)))
        return;
    // Sorting must come before buildDirectory: offsets are assigned in the vector's order, and
    // writeArchive copies from the same vector, so the directory and the data stay in step.
    if (sortFlag)
        sortByName(sources);

    // The directory bytes and the sources they describe are passed together. The members' data
    // follows the directory in the same order.
    writeArchive({target, FileTypes::pSpecialAZP.Name, buildDirectory(sources), &sources, progressTitle,
                  RebuildProgress::WhileCopying},
                 progress);
}

void App::ExtractAZPtoTEX()
{
    FileDialogRequest openRequest;
    openRequest.title = QStringLiteral("Select a CC4/CC5-AZP-File for Input");
    openRequest.buttonCaption = QStringLiteral("Select");
    openRequest.prompt = QStringLiteral("select an AZP-file to be splitted into its containing files.");
    openRequest.filters = FileTypes::dialogFilters(QStringLiteral("special/AZP;any file"));
    ArchiveInput archive;
    if (!chooseArchive(openRequest, MaxDirectoryLength, archive))
        return;
    // The head holds at most the first MaxDirectoryLength bytes. The full length still lets the
    // reader judge where members end.
    const Directory directory = readDirectory(archive.head, archive.length);
    if (!directoryUsable(directory.status, archive.path,
                         QStringLiteral("More than ") + QString::number(AzpMaxEntries)
                             + QStringLiteral(" entries defined, maybe that it is no AZP file at all. Operation stopped.")))
        return;
    // A negative stored count is clamped to 0, because such a count describes no member.
    extractMembers({&archive, directory.members, std::max(0, directory.count),
                    QStringLiteral("AZP extracting..."), &memberFileType});
}
