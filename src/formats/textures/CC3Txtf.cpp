// The CC3 txtf file: one texture picture with its hotpoint, little-endian.
// Vehicles whose textures come from these files have one texture frame.

#include "app/App.h"
#include "app/FileTypes.h"
#include "formats/textures/TextureCodec.h"
#include "formats/textures/TextureFileSupport.h"
#include "model/VehicleTeamClass.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"
#include "platform/UiServices.h"

#include <QFileInfo>

using namespace TextureFileSupport;

namespace {

// versionIDtex of a graphic read from a txtf file, by part and view.
int txtfVersion(bool isHull, bool zoomed)
{
    // The normal view gives 0 for the hull and 1 for the turret; the zoomed view adds 4, giving 4
    // and 5.
    return (zoomed ? 4 : 0) + (isHull ? 0 : 1);
}

} // namespace

// The path is resolved regardless of letter case. With no path the user picks the file, and
// cancelling returns false.
bool VehicleTeamClass::LoadCC3txtf(const QString& path, const QString& kind, bool isHull, bool zoomed)
{
    App& app = App::instance();
    QString file = path.isEmpty() ? QString() : PathResolver::resolve(path);
    if (file.isEmpty()) {
        FileDialogRequest request;
        request.title = QStringLiteral("Select a CC3-Txtf '") + kind + QStringLiteral("' for Input");
        request.buttonCaption = QStringLiteral("Select");
        request.prompt = QStringLiteral("select a file for loading a CC3 gun graphics file");
        request.filters = FileTypes::dialogFilters(QStringLiteral("any file"));
        file = app.ui().chooseOpenFile(request);
        if (file.isEmpty())
            return false;
    }
    // A missing file or a failed read returns false before the graphic is touched.
    if (!App::gmDoesFileExists(file))
        return false;
    const auto bytes = FileIO::readWholeFile(file);
    if (!bytes)
        return false;

    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QString name = App::gmGetFileNameFromPath(absolute);
    TextureCodec::TxtfDecoded decoded;
    QString damage;
    // An empty file is still taken: the graphic below is reset with PicCount 0, and no damage
    // message is built.
    if (!bytes->isEmpty()) {
        decoded = TextureCodec::decodeCC3Txtf(*bytes);
        damage = txtfDamageMessage(decoded, name);
    }

    if (const VehicleGraphicPtr target = textureGraphic(*this, isHull, zoomed)) {
        // The view is reset first so that slots from an earlier load do not survive this one.
        if (zoomed)
            target->InitZoomedView();
        else
            target->InitNormalView();
        target->FullPath = absolute;
        target->Name = name;
        target->versionIDtex = txtfVersion(isHull, zoomed);
        target->ScaleType = zoomed ? VehicleGraphicClass::ScaleTypeZoomed : VehicleGraphicClass::ScaleTypeNormal;
        target->fileEntryCount = 1;
        target->PicCount = decoded.picture ? 1 : 0;
        target->Pic[0] = decoded.picture;
        // Both hotpoint pairs take the file's single hotpoint.
        target->HotX[0] = target->HotA[0] = decoded.hotX;
        target->HotY[0] = target->HotB[0] = decoded.hotY;
    }
    // This runs even when the team has no graphic for this part and view, with one entry and any
    // damage message.
    finishTextureLoad(*this, 1, isHull, name, kind, damage);
    return true;
}

bool VehicleTeamClass::SaveCC3txtf(const QString& path, const QString& kind, bool isHull, bool zoomed)
{
    const VehicleGraphicPtr graphic = textureGraphic(*this, isHull, zoomed);
    if (!graphic)
        return false;
    // Only slot 0 is written. An empty slot gives a header with zero sizes and no pixels.
    const QByteArray bytes = TextureCodec::encodeCC3Txtf(graphic->Pic[0].get(), graphic->HotX[0], graphic->HotY[0]);
    return writeTextureFile(*graphic, path, kind, isHull, zoomed, 1, bytes);
}
