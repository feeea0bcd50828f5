// Where a CC2 installation keeps its lists, shadows, textures and game
// application, in the Macintosh and the PC layout, and the choice of the
// installation folder.
//
//   folder      Macintosh layout          PC layout
//   base        F/Data/Data/Base          F/Data/Base        "Teams", "Vehicles"
//   data        F/Data/Data               F/Data
//   graphics    F/Data/Graphics           F/Graphics         shadow sprite files
//   textures    F/Data/Graphics/Textures  F/Graphics/Textures
//   top         F                         F                  the game application

#include "cc2/installation/Cc2Folders.h"

#include "app/App.h"
#include "platform/PathResolver.h"
#include "platform/UiServices.h"

#include <QDir>
#include <QFileInfo>
#include <initializer_list>

namespace {

bool isFolder(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isDir();
}

// The folder top/names..., each name found in any letter case; empty when
// top is relative or a folder on the way is missing. An empty top is the
// root of the file system.
QString folderBelow(const QString& top, std::initializer_list<const char*> names)
{
    if (!top.isEmpty() && !QDir::isAbsolutePath(top))
        return {};
    QString current = top.isEmpty() ? QStringLiteral("/") : PathResolver::resolve(top);
    if (!isFolder(current))
        return {};
    for (const char* name : names) {
        current = PathResolver::findInFolder(current, QString::fromLatin1(name));
        if (!isFolder(current))
            return {};
    }
    return current;
}

// folder/name with the name as it is on disk when it is there.
QString entryIn(const QString& folder, const QString& name)
{
    const QString found = PathResolver::findInFolder(folder, name);
    return found.isEmpty() ? QDir(folder).filePath(name) : found;
}

// The stored installation folder, one trailing "/" cut off and stored back.
const QString& trimmedInstallationFolder(App& app)
{
    QString& top = app.gCC2InstallationFolder;
    if (top.endsWith(QLatin1Char('/')))
        top.chop(1);
    return top;
}

enum class Cc2Folder { Base, Data, Graphics, Textures };

// The folder of the layout in force; empty when it is missing.
QString cc2Folder(App& app, Cc2Folder which)
{
    const QString& top = trimmedInstallationFolder(app);
    const bool mac = app.gCC2InstallationIsMac;
    switch (which) {
    case Cc2Folder::Base:
        return mac ? folderBelow(top, {"Data", "Data", "Base"}) : folderBelow(top, {"Data", "Base"});
    case Cc2Folder::Data:
        return mac ? folderBelow(top, {"Data", "Data"}) : folderBelow(top, {"Data"});
    case Cc2Folder::Graphics:
        return mac ? folderBelow(top, {"Data", "Graphics"}) : folderBelow(top, {"Graphics"});
    case Cc2Folder::Textures:
        return mac ? folderBelow(top, {"Data", "Graphics", "Textures"}) : folderBelow(top, {"Graphics", "Textures"});
    }
    return {};
}

} // namespace

QString Cc2Folders::graphicsFolder(App& app)
{
    return cc2Folder(app, Cc2Folder::Graphics);
}

QString Cc2Folders::texturesFolder(App& app)
{
    return cc2Folder(app, Cc2Folder::Textures);
}

QString Cc2Folders::entryOrHome(const QString& folder, const QString& name)
{
    if (folder.isEmpty())
        return App::gmGetProgramHomeFolder();
    return name.isEmpty() ? folder : entryIn(folder, name);
}

QString Cc2Folders::readableFileOrHome(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return Cc2Folders::entryOrHome(folder, QString());
    const QString file = entryIn(folder, name);
    return App::gmDoesFileExists(file) ? file : App::gmGetProgramHomeFolder();
}

QString App::gmGetCC2BaseFolder(const QString& name)
{
    return Cc2Folders::entryOrHome(cc2Folder(*this, Cc2Folder::Base), name);
}

QString App::gmGetCC2DataFolder()
{
    return Cc2Folders::entryOrHome(cc2Folder(*this, Cc2Folder::Data), QString());
}

QString App::gmGetCC2GraphicsTexturesFolder(const QString& name)
{
    return Cc2Folders::entryOrHome(Cc2Folders::texturesFolder(*this), name);
}

QString App::gmGetCC2GraphicsFolder(const QString& name)
{
    return Cc2Folders::readableFileOrHome(Cc2Folders::graphicsFolder(*this), name);
}

QString App::gmGetCC2FolderFilename(const QString& name)
{
    const QString& top = trimmedInstallationFolder(*this);
    if (name.isEmpty())
        return top;
    const QString folder = top.isEmpty() ? QStringLiteral("/") : top;
    if (QDir::isAbsolutePath(folder) && isFolder(folder))
        return entryIn(folder, name);
    return top + QLatin1Char('/') + name;
}

bool App::SelectCC2Installation()
{
    FileDialogRequest request;
    request.buttonCaption = QStringLiteral("Select CC2-Installation");
    request.prompt = QStringLiteral("Select the folder (PC) or CD-image (Mac) where your CC2 installation resides.");
    request.initialFolder = gmGetProgramHomeFolder();
    const QString chosen = ui().chooseFolder(request);
    if (!isFolder(chosen))
        return false;

    const QString data = PathResolver::findInFolder(chosen, QStringLiteral("DATA"));
    if (!isFolder(data)) {
        // Nothing would be found in it; the user is told so.
        ui().showMessage(QStringLiteral("No Data folder in '") + chosen
                         + QStringLiteral("'. The CC2 installation was not changed."));
        return false;
    }
    gCC2InstallationFolder = chosen;
    gCC2InstallationIsMac = isFolder(PathResolver::findInFolder(data, QStringLiteral("DATA")));
    return true;
}

void App::gmCheckValidCC2Folders()
{
    if (gCC2InstallationFolder.isEmpty())
        SelectCC2Installation();
}
