// The 17-entry texture file of CC3 (kinds NNH, NNT, NSH, NST, ZNH, ZNT, ZSH,
// ZST) and CC4/CC5 (kind "TEX"): reading into and writing from one hull or
// turret picture set of a vehicle set. The kind never changes a byte of the
// file; it picks the dialog texts, the file type and TextureType.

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

constexpr int MaxKnownVersion = 7;

// The first four bytes are a version the reader knows: n, 0, 0, 0 with n 0..7.
bool isKnownVersion(const QString& header)
{
    return header.size() == 4 && header.at(0).unicode() <= MaxKnownVersion && header.at(1).unicode() == 0
           && header.at(2).unicode() == 0 && header.at(3).unicode() == 0;
}

FileDialogRequest textureOpenRequest(const QString& kind)
{
    FileDialogRequest request;
    request.buttonCaption = QStringLiteral("Select");
    request.prompt = QStringLiteral("select a *.") + kind + QStringLiteral("-file to be loaded into RAM.");
    if (isTexKind(kind)) {
        request.title = QStringLiteral("Select a CC4/CC5 *.") + kind + QStringLiteral(" file for Input");
        request.filters = FileTypes::dialogFilters(QStringLiteral("special/TEX;any file"));
    } else {
        request.title = QStringLiteral("Select a CC3 *.") + kind + QStringLiteral(" file for Input");
        request.filters = FileTypes::dialogFilters(cc3FilterNames(kind, false));
    }
    return request;
}

} // namespace

bool VehicleTeamClass::LoadCC3TEX(const QString& path, const QString& kind, bool isHull, bool zoomed)
{
    App& app = App::instance();
    // Installations copied between systems spell their names in any case.
    QString file = path.isEmpty() ? QString() : PathResolver::resolve(path);
    if (!App::gmDoesFileExists(file))
        file.clear();
    for (;;) {
        if (file.isEmpty()) {
            file = app.ui().chooseOpenFile(textureOpenRequest(kind));
            if (file.isEmpty())
                return false;
        }
        const QString header = App::gmDetermineFileHeaderID(file);
        if (header.toUpper() == QLatin1String("TXTF"))
            return LoadCC3txtf(QFileInfo(file).absoluteFilePath(), kind, isHull, zoomed);
        if (isKnownVersion(header))
            break;
        const QString question = QStringLiteral("*. ") + kind + QStringLiteral("-file format may be wrong, header found: '")
                                 + header + QStringLiteral("'. Do you want to retry loading a different file?");
        if (app.gmAskUser(question, true)) {
            file.clear();  // Yes: pick another file
            continue;
        }
        if (app.gYesNoCancel != App::YesNoCancelNo)
            return false;  // Cancel
        break;             // No: read this one all the same
    }

    const QString absolute = QFileInfo(file).absoluteFilePath();
    const QString name = App::gmGetFileNameFromPath(absolute);
    const auto bytes = FileIO::readWholeFile(file);
    if (!bytes) {
        app.ui().showMessage(QStringLiteral("access denied: ") + name);
        return false;
    }
    if (bytes->isEmpty()) {
        app.ui().showMessage(QStringLiteral("empty file: ") + name);
        return false;
    }

    const TextureCodec::TextureDecoded decoded = TextureCodec::decodeTexture(*bytes);
    if (const VehicleGraphicPtr target = textureGraphic(*this, isHull, zoomed)) {
        target->InitNormalView();
        target->FullPath = absolute;
        target->Name = name;
        target->versionIDtex = decoded.frames.version;
        target->ScaleType = zoomed ? VehicleGraphicClass::ScaleTypeZoomed : VehicleGraphicClass::ScaleTypeNormal;
        target->fileEntryCount = TextureCodec::EntryCount;
        target->PicCount = 0;
        for (int i = 0; i < TextureCodec::EntryCount; ++i) {
            const TextureCodec::TextureEntry& entry = decoded.frames.entries[size_t(i)];
            if (!entry.picture)
                continue;
            target->Pic[size_t(i)] = entry.picture;
            target->HotX[size_t(i)] = entry.hotX;
            target->HotY[size_t(i)] = entry.hotY;
            target->HotA[size_t(i)] = entry.hotA;
            target->HotB[size_t(i)] = entry.hotB;
            // Every picture stays in the slot of its entry, and PicCount
            // reaches the last of them, so an empty entry before a filled
            // one loses no frame when the set is saved again.
            target->PicCount = i + 1;
        }
    }
    finishTextureLoad(*this, 17, isHull, name, kind, textureDamageMessage(decoded, name));
    return true;
}

bool VehicleTeamClass::LoadCC4TEX(const QString& path, bool isHull)
{
    return LoadCC3TEX(path, QStringLiteral("TEX"), isHull, false);
}

bool VehicleTeamClass::SaveCC3TEX(const QString& path, const QString& kind, bool isHull, bool zoomed)
{
    const VehicleGraphicPtr graphic = textureGraphic(*this, isHull, zoomed);
    if (!graphic)
        return false;
    return writeTextureFile(*graphic, path, kind, isHull, zoomed, TextureCodec::EntryCount,
                            TextureCodec::encodeTexture(framesFromGraphic(*graphic)));
}

bool VehicleTeamClass::SaveCC4TEX(const QString& path, bool isHull)
{
    return SaveCC3TEX(path, QStringLiteral("TEX"), isHull, false);
}
