// The CC2 txtf file: one hull or turret texture picture of a CC2 vehicle,
// big-endian, without hotpoint (CC2 keeps those in its executable's table).

#include "app/App.h"
#include "app/FileTypes.h"
#include "formats/textures/TextureCodec.h"
#include "formats/textures/TextureFileSupport.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"
#include "platform/UiServices.h"

#include <QFileInfo>

using namespace TextureFileSupport;

std::shared_ptr<Picture> App::LoadCC2Txtf(QString& path)
{
    QString location;
    if (path.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Select a CC2-Txtf for Input");
        request.buttonCaption = QStringLiteral("Select");
        request.prompt = QStringLiteral("select a file for loading graphics file");
        request.filters = FileTypes::dialogFilters(QStringLiteral("any file"));
        location = ui().chooseOpenFile(request);
        if (location.isEmpty())
            return nullptr;
    } else {
        // Installations copied between systems spell their names in any case.
        location = PathResolver::resolve(path);
    }
    // A missing file simply gives no picture: the installation loader asks
    // for textures a vehicle may not have. The read tells: it takes no
    // missing or unreadable file and no folder.
    const auto bytes = FileIO::readWholeFile(location);
    if (!bytes || bytes->isEmpty()) {
        // A file the user picked says why nothing came of it.
        if (path.isEmpty())
            ui().showMessage(QStringLiteral("empty file: ") + gmGetFileNameFromPath(location)
                             + QStringLiteral(" or access denied."));
        return nullptr;
    }

    const QString absolute = QFileInfo(location).absoluteFilePath();
    path = absolute;
    const TextureCodec::TxtfDecoded decoded = TextureCodec::decodeCC2Txtf(*bytes);
    const QString damage = txtfDamageMessage(decoded, gmGetFileNameFromPath(absolute));
    if (!damage.isEmpty())
        ui().showMessage(damage);
    return decoded.picture;
}

bool App::SaveCC2Txtf(const std::shared_ptr<Picture>& picture, const QString& path, const QString& label)
{
    if (!picture || picture->width() < 1 || picture->height() < 1)
        return false;
    QString target = FileIO::writableTarget(path);
    if (target.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Enter Name for new ") + label + QStringLiteral(" Txtf-File");
        request.buttonCaption = QStringLiteral("Save");
        request.prompt = QStringLiteral("enter name for the new ") + label + QStringLiteral(".");
        request.suggestedName = QStringLiteral("new Txtr");
        request.filters = FileTypes::dialogFilters(QStringLiteral("any file"));
        target = ui().chooseSaveFile(request);
        if (target.isEmpty())
            return false;
    }
    if (!FileIO::writeFileAtomically(target, TextureCodec::encodeCC2Txtf(*picture))) {
        ui().showMessage(FileIO::messageAbout(target, QStringLiteral("Unable to create file or access denied.")));
        return false;
    }
    FileTypes::applyToNewFile(target, QStringLiteral("special/CC2TXTF"));
    return true;
}
