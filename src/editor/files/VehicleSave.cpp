#include "editor/files/VehicleSave.h"

#include "app/App.h"
#include "formats/textures/TextureCodec.h"
#include "platform/AtomicFileWriter.h"
#include "platform/UiServices.h"

#include <algorithm>

namespace VehicleSave {

namespace {

using Member = VehicleTeamClass::GraphicMember;

// Whether a CC3 texture set goes to a one-picture txtf file. Each set goes
// back in the format of the file it was read from, so a vehicle whose hull
// comes from texture files and whose gun from txtf files keeps both; a set
// read from no CC3 file follows the vehicle's rolling steps. A txtf set that
// was given frames past frame 0 (pasted while the hull's frames roll) goes
// to a texture file, which keeps them.
bool writesCC3Txtf(const VehicleTeamClass& v, const VehicleGraphicClass& g)
{
    if (g.fileEntryCount == 0)
        return v.RollingCycles == 1;
    if (g.fileEntryCount != 1)
        return false;
    const int frames = std::min(VehicleGraphicClass::slotsBelow(g.PicCount), TextureCodec::EntryCount);
    for (int i = 1; i < frames; ++i)
        if (g.Pic[size_t(i)])
            return false;
    return true;
}

// A texture set is written only when it holds a picture its file keeps: the
// first frame of a one-picture file (CC2 txtf, CC3 txtf), any of the 17
// frames of a texture file, so a frame pasted after empty ones is kept.
bool hasPictureToWrite(const VehicleTeamClass& v, const VehicleGraphicPtr& g)
{
    if (!g)
        return false;
    const bool onePicture = v.TextureType == VehicleTeamClass::TextureTypeCC2
                            || (v.TextureType == VehicleTeamClass::TextureTypeCC3 && writesCC3Txtf(v, *g));
    const int frames = std::min(VehicleGraphicClass::slotsBelow(g->PicCount), onePicture ? 1 : TextureCodec::EntryCount);
    for (int i = 0; i < frames; ++i)
        if (g->Pic[size_t(i)])
            return true;
    return false;
}

struct TextureRow {
    Member member;
    bool isHull;
    bool zoomed;
    const char* sKind;  // CC3 kinds of the set
    const char* nKind;
};

const TextureRow TextureRows[] = {
    {&VehicleTeamClass::GraphicHullS, true, false, "NSH", "NNH"},
    {&VehicleTeamClass::GraphicHullB, true, true, "ZSH", "ZNH"},
    {&VehicleTeamClass::GraphicTurretS, false, false, "NST", "NNT"},
    {&VehicleTeamClass::GraphicTurretB, false, true, "ZST", "ZNT"},
};

// Writes the shadows; true when every file due was written.
bool saveShadows(VehicleTeamClass& v)
{
    switch (v.SpriteType) {
    case VehicleTeamClass::SpriteTypeCC2: return v.SaveCC2ShadowSprites();
    case VehicleTeamClass::SpriteTypeCC3: return v.SaveCC3ShadowSprites();
    case VehicleTeamClass::SpriteTypeCC4: return v.SaveCC4ShadowSprites();
    default:
        App::instance().ui().showMessage(QStringLiteral("unknown sprite type when saving shadows, nothing saved!"));
        return false;
    }
}

// Writes one texture set by the set's texture type; true when written.
bool saveTexture(VehicleTeamClass& v, const TextureRow& row)
{
    const VehicleGraphicClass& g = *(v.*(row.member));
    const QString label = row.isHull ? QStringLiteral("Hull") : QStringLiteral("Turret");
    switch (v.TextureType) {
    case VehicleTeamClass::TextureTypeCC2:
        return App::instance().SaveCC2Txtf(g.Pic[0], g.FullPath, label);
    case VehicleTeamClass::TextureTypeCC3: {
        const QString kind = cc3Kind(g, QString::fromLatin1(row.sKind), QString::fromLatin1(row.nKind));
        // Each set goes back to the file it came from (its FullPath).
        return writesCC3Txtf(v, g) ? v.SaveCC3txtf(QString(), kind, row.isHull, row.zoomed)
                                   : v.SaveCC3TEX(QString(), kind, row.isHull, row.zoomed);
    }
    case VehicleTeamClass::TextureTypeCC4:
        return v.SaveCC4TEX(QString(), row.isHull);
    default:
        return false;
    }
}

bool textureRowApplies(const VehicleTeamClass& v, const TextureRow& row)
{
    if (!row.isHull && !v.HasTurret)
        return false;
    // CC4/CC5 sets keep no ZOOMED textures.
    if (v.TextureType == VehicleTeamClass::TextureTypeCC4 && row.zoomed)
        return false;
    return true;
}

} // namespace

QString cc3Kind(const VehicleGraphicClass& g, const QString& sKind, const QString& nKind)
{
    return App::gmGetFiletypeFromPath(g.FullPath).toUpper() == sKind ? sKind : nKind;
}

void SaveToDisk(VehicleTeamClass& v)
{
    // Shadows and textures lie side by side: their folder is flushed once,
    // after the last file is in place.
    const FileIO::FolderFlushScope folderFlush;
    if (v.changedShadows && saveShadows(v))
        v.changedShadows = false;
    if (v.changedGraphics) {
        const int type = v.TextureType;
        if (type != VehicleTeamClass::TextureTypeCC2 && type != VehicleTeamClass::TextureTypeCC3
            && type != VehicleTeamClass::TextureTypeCC4) {
            App::instance().ui().showMessage(
                QStringLiteral("unknown texture type found when saving vehicle txtf, nothing saved!"));
            return;
        }
        bool all = true;
        for (const TextureRow& row : TextureRows) {
            if (!textureRowApplies(v, row) || !hasPictureToWrite(v, v.*(row.member)))
                continue;
            if (!saveTexture(v, row))
                all = false;
        }
        if (all)
            v.changedGraphics = false;
    }
}

} // namespace VehicleSave
