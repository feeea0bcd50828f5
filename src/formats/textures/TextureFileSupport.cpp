/*
 * Shared steps of the texture load and save commands. A load decodes its bytes, takes the target
 * set from textureGraphic, builds its damage text with txtfDamageMessage or textureDamageMessage,
 * and ends with finishTextureLoad, which updates the vehicle set and then shows that text. A save
 * turns the set into entries with framesFromGraphic, encodes them, and hands the bytes to
 * writeTextureFile. writeTextureFile opens the save dialog that textureSaveRequest and
 * cc3FilterNames describe only when no writable target comes from the path.
 */
#include "formats/textures/TextureFileSupport.h"

#include "app/App.h"
#include "app/FileTypes.h"
#include "platform/FileIO.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace TextureFileSupport {

// A zoomed request gives the B set of the part, any other gives the S set; the result is null when
// the vehicle set holds none.
VehicleGraphicPtr textureGraphic(const VehicleTeamClass& set, bool isHull, bool zoomed)
{
    if (isHull)
        return zoomed ? set.GraphicHullB : set.GraphicHullS;
    return zoomed ? set.GraphicTurretB : set.GraphicTurretS;
}

bool isTexKind(const QString& kind)
{
    return kind.compare(QLatin1String("TEX"), Qt::CaseInsensitive) == 0;
}

QString cc3FilterNames(const QString& kind, bool zoomed)
{
    QStringList names = zoomed ? QStringList{"ZNH", "ZNT", "NNH", "NNT", "ZSH", "ZST", "NSH", "NST"}
                               : QStringList{"NNH", "NNT", "ZNH", "ZNT", "NSH", "NST", "ZSH", "ZST"};
    // For kind "znt" in the normal view the list starts NNH, NNT, ZNH, ZNT; ZNT is found at 3 and
    // moved to the front. An index of 0 needs no move, and an unknown kind or "TEX" gives -1 and
    // leaves the order as it is.
    const qsizetype own = names.indexOf(kind.toUpper());
    if (own > 0)
        names.move(own, 0);
    for (QString& name : names)
        name.prepend(QStringLiteral("special/"));
    names << QStringLiteral("any file");
    return names.join(QLatin1Char(';'));
}

FileDialogRequest textureSaveRequest(const QString& kind, bool isHull, bool zoomed, int entryCount)
{
    const QString part = isHull ? QStringLiteral("hull") : QStringLiteral("turret");
    FileDialogRequest request;
    request.title = QStringLiteral("Save %1 to new %2-File for Output").arg(part, kind);
    // Each chained arg fills the lowest placeholder left, so 17 gives "with 17 entries" and 1
    // gives "with 1 entry".
    request.prompt = QStringLiteral("enter name for the %1 texture to be saved with %2 %3.")
                         .arg(part).arg(entryCount).arg(entryCount == 1 ? QStringLiteral("entry") : QStringLiteral("entries"));
    request.buttonCaption = QStringLiteral("Save");
    if (isTexKind(kind)) {
        request.suggestedName = QStringLiteral("new Outputfile.tex");
        request.filters = FileTypes::dialogFilters(QStringLiteral("special/TEX;any file"));
    } else {
        request.suggestedName = QStringLiteral("newCC3.") + kind;
        request.filters = FileTypes::dialogFilters(cc3FilterNames(kind, zoomed));
    }
    return request;
}

TextureCodec::TextureFrames framesFromGraphic(const VehicleGraphicClass& g)
{
    TextureCodec::TextureFrames frames;
    frames.version = g.versionIDtex;
    // A one-picture set, as a txtf load leaves it, is written as a full texture file with that
    // picture and its hotpoints in every entry. With PicCount 1 but slot 0 empty the loop below
    // runs instead and every entry stays empty.
    if (g.PicCount == 1 && g.Pic[0]) {
        for (auto& entry : frames.entries)
            entry = {g.Pic[0], g.HotX[0], g.HotY[0], g.HotA[0], g.HotB[0]};
        return frames;
    }
    // A PicCount above 17 writes only slots 0..16; zero or a negative count writes every entry
    // empty.
    const int count = std::clamp(g.PicCount, 0, TextureCodec::EntryCount);
    for (int i = 0; i < count; ++i)
        if (g.Pic[size_t(i)])
            frames.entries[size_t(i)] = {g.Pic[size_t(i)], g.HotX[size_t(i)], g.HotY[size_t(i)], g.HotA[size_t(i)], g.HotB[size_t(i)]};
    return frames;
}

QString txtfDamageMessage(const TextureCodec::TxtfDecoded& decoded, const QString& fileName)
{
    // A wrong tag is tested first, so it is the only cause named even when the header or pixels
    // were also cut.
    if (!decoded.tagMatches)
        return FileIO::messageAbout(fileName, QStringLiteral("file format may be wrong, header found: ")
                                                  + QString::fromLatin1(decoded.tag));
    if (decoded.headerCut)
        return QStringLiteral("unexpected end of file in the header: ") + fileName;
    if (decoded.pixelsCut)
        return QStringLiteral("unexpected end of file in the pixel data: ") + fileName;
    return {};
}

QString textureDamageMessage(const TextureCodec::TextureDecoded& decoded, const QString& fileName)
{
    if (decoded.headerCut)
        return QStringLiteral("unexpected end of file in the header: ") + fileName;
    if (decoded.cutEntries.empty())
        return {};
    QStringList entries;
    // Cut entries 3 and 5 give "...pixel data of entries 3, 5: name".
    for (int e : decoded.cutEntries)
        entries << QString::number(e);
    return QStringLiteral("unexpected end of file in the pixel data of entries %1: %2").arg(entries.join(QStringLiteral(", ")), fileName);
}

void finishTextureLoad(VehicleTeamClass& set, int rollingCycles, bool isHull, const QString& name,
                       const QString& kind, const QString& damage)
{
    // A one-picture file beside a texture file of the same vehicle (a txtf
    // gun or turret beside rolling hull textures) keeps the other file's
    // frames in reach.
    bool besideTextureFile = false;
    for (const bool hull : {true, false})
        for (const bool zoomed : {false, true})
            if (const VehicleGraphicPtr g = textureGraphic(set, hull, zoomed))
                besideTextureFile = besideTextureFile || g->fileEntryCount == TextureCodec::EntryCount;
    // A one-frame load keeps the RollingCycles already set when any of the four sets came from a
    // 17-entry file; every other load sets its own count.
    if (rollingCycles != 1 || !besideTextureFile)
        set.RollingCycles = rollingCycles;
    if (!isHull)
        set.HasTurret = true;
    set.ShortName = name;
    set.TextureType = isTexKind(kind) ? VehicleTeamClass::TextureTypeCC4 : VehicleTeamClass::TextureTypeCC3;
    if (!damage.isEmpty())
        App::instance().ui().showMessage(damage);
}

bool writeTextureFile(const VehicleGraphicClass& graphic, const QString& path, const QString& kind, bool isHull,
                      bool zoomed, int entryCount, const QByteArray& bytes)
{
    App& app = App::instance();
    // A path the caller names is the file written, exactly as given; the
    // set's own path finds the file it was read from whatever its case.
    QString target = path.isEmpty() ? FileIO::writableTarget(graphic.FullPath) : FileIO::writableAsNamed(path);
    // No writable target from the path, or from FullPath when the path is empty, falls back to the
    // save dialog; cancelling it writes nothing.
    if (target.isEmpty()) {
        target = app.ui().chooseSaveFile(textureSaveRequest(kind, isHull, zoomed, entryCount));
        if (target.isEmpty())
            return false;
    }
    // Empty bytes, such as encodeTexture gives for data too large for 32-bit offsets, are refused
    // before any write and get the same message as a failed write.
    if (bytes.isEmpty() || !FileIO::writeFileAtomically(target, bytes)) {
        app.ui().showMessage(
            FileIO::messageAbout(target, QStringLiteral("access denied when saving ") + kind + QStringLiteral(" file.")));
        return false;
    }
    // The file type is applied only after the write succeeded.
    FileTypes::applyToNewFile(target, QStringLiteral("special/") + kind.toUpper());
    return true;
}

} // namespace TextureFileSupport
