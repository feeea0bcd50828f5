// The Archives menu's ZFX commands: packing a folder into a CC3 ZFX shadow
// archive and splitting one into its files.
#include "app/App.h"

#include "app/FileTypes.h"
#include "archives/ArchiveCommandSupport.h"
#include "archives/ZfxArchive.h"
#include "platform/UiServices.h"

#include <QFileInfo>

using namespace ZfxArchive;
using namespace ArchiveCommands;

namespace {

// The items that take a slot: files with an acceptable name. Folders and
// hidden items (a name beginning with ".") take none.
bool packs(const FolderItem& item)
{
    return item.status.kind != FileIO::FileStatus::Kind::Folder && acceptsName(item.name);
}

} // namespace

void App::RebuildZFX()
{
    UiServices& services = ui();

    FileDialogRequest folderRequest;
    folderRequest.title = QStringLiteral("Select a Folder for Input");
    folderRequest.buttonCaption = QStringLiteral("Select");
    folderRequest.prompt = QStringLiteral("select a folder with the files for re-building new CC3 '*.zfx'-file");
    const QString folder = services.chooseFolder(folderRequest);
    if (folder.isEmpty())
        return;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir() || !folderInfo.isReadable())
        return;

    std::vector<FolderItem> items = listFolder(folder);
    FileDialogRequest saveRequest;
    saveRequest.title = QStringLiteral("Create new File for Output");
    saveRequest.buttonCaption = QStringLiteral("Create");
    saveRequest.prompt = QStringLiteral("enter name for the new '*.zfx'-file to re-build with ")
        + QString::number(items.size()) + QStringLiteral(" entries");
    saveRequest.suggestedName = QStringLiteral("new Shadows.zfx");
    saveRequest.filters = FileTypes::dialogFilters(QStringLiteral("special/ZFX;any file"));
    const QString target = services.chooseSaveFile(saveRequest);
    if (target.isEmpty())
        return;

    // The one pass over the folder: what it accepts is what gets copied.
    const QString progressTitle = QStringLiteral("ZFX repacking...");
    ProgressWindow progress;
    if (!leaveOut(items, {target, &packs, progressTitle}, progress))
        return;
    std::vector<ArchiveSource> sources;
    for (const FolderItem& item : items) {
        if (int(sources.size()) == ZfxMaxEntries) {
            services.showMessage(QStringLiteral("more than ") + QString::number(ZfxMaxEntries)
                                 + QStringLiteral(" files found. ZFX archive cannot be created!"));
            return;
        }
        if (!packs(item))
            continue;
        // Nothing else is left out unsaid: a file that cannot be read, a
        // link to nothing, a pipe that would never end.
        if (!isReadableFile(item)) {
            refuseItem(item);
            return;
        }
        // The name field counts bytes, whatever characters they make.
        if (item.name.size() > ZfxMaxNameLength) {
            services.showMessage(QStringLiteral("filename longer than 12 chars: '") + FileIO::displayName(item.name)
                                 + QStringLiteral("', ZFX archive cannot be created!"));
            return;
        }
        sources.push_back({item.name, item.path, item.status.size});
    }
    if (sources.empty()) {
        services.showMessage(QStringLiteral("no valid/readable files found in input folder, no ZFX archive created!"));
        return;
    }
    if (refuseLength(archiveLength(sources)))
        return;

    writeArchive({target, FileTypes::pSpecialZFX.Name, buildHeader(sources), &sources, progressTitle,
                  RebuildProgress::FromCreation},
                 progress);
}

void App::ExtractZFX()
{
    FileDialogRequest openRequest;
    openRequest.title = QStringLiteral("Select a CC3-ZFX-File for Input");
    openRequest.buttonCaption = QStringLiteral("Select");
    openRequest.prompt = QStringLiteral("select a ZFX-file to be splitted into its containing files.");
    openRequest.filters = FileTypes::dialogFilters(QStringLiteral("special/ZFX;any file"));
    ArchiveInput archive;
    if (!chooseArchive(openRequest, ZfxHeaderSize, archive))
        return;
    const Directory directory = readDirectory(archive.head, archive.length);
    if (directory.zeroSizeCount > 0)
        ui().showMessage(QString::number(directory.zeroSizeCount) + QStringLiteral(" of ")
                         + QString::number(directory.count)
                         + QStringLiteral(" entries in the file size table contain a zero value. Files' size will "
                                          "be calculated from the offset distances."));
    // Above the limit nothing is written: the tables hold no more entries.
    if (!directoryUsable(directory.status, archive.path,
                         QStringLiteral("more than ") + QString::number(ZfxMaxEntries)
                             + QStringLiteral(" entries, maybe that it is no ZFX file at all")))
        return;
    extractMembers({&archive, directory.members, std::max(0, directory.count),
                    QStringLiteral("ZFX extracting..."), &memberFileType});
}
