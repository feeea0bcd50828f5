#include "model/VehicleTeamClass.h"

#include "cc2/hottable/Cc2HotpointTable.h"
#include "platform/NumberParser.h"

#include <limits>

const std::array<VehicleTeamClass::GraphicMember, VehicleTeamClass::GraphicMemberCount>&
VehicleTeamClass::graphicMembers()
{
    static const std::array<GraphicMember, GraphicMemberCount> members = {
        &VehicleTeamClass::GraphicHullS, &VehicleTeamClass::GraphicHullB,
        &VehicleTeamClass::GraphicTurretS, &VehicleTeamClass::GraphicTurretB,
        &VehicleTeamClass::ShadowS, &VehicleTeamClass::ShadowB,
    };
    return members;
}

namespace {

VehicleGraphicPtr newNormalSet()
{
    auto set = std::make_shared<VehicleGraphicClass>();
    set->InitNormalView();
    return set;
}

VehicleGraphicPtr newZoomedSet()
{
    auto set = std::make_shared<VehicleGraphicClass>();
    set->InitZoomedView();
    return set;
}

// A new picture equal to the source pixel for pixel; nullptr when no picture
// can be made of the source's size.
PicturePtr newPictureFrom(const Picture& source)
{
    if (source.isEmpty())
        return nullptr;
    return source.clone();
}

using PictureCopy = VehicleTeamClass::PictureCopy;

// Copies one picture set into another: the scalar fields, both animation
// counts, the pictures with their hotpoints (HotA and HotB stay) and, for a
// shadow set, the animation table. Both walks run up to and including their
// count, as stored game sets expect, but never past the last slot 128.
void copyGraphicSet(VehicleGraphicClass& dst, const VehicleGraphicClass& src, bool isShadow, PictureCopy mode)
{
    dst.ScaleType = src.ScaleType;
    dst.PicCount = src.PicCount;
    dst.Name = src.Name;
    dst.FullPath = src.FullPath;
    dst.versionIDtex = src.versionIDtex;
    dst.fileEntryCount = src.fileEntryCount;
    dst.AnimCount = src.AnimCount;

    const int slotsToCopy = VehicleGraphicClass::slotsThrough(src.PicCount);
    for (int i = 0; i < slotsToCopy; ++i) {
        const PicturePtr& pic = src.Pic[size_t(i)];
        if (mode == PictureCopy::Share)
            dst.Pic[size_t(i)] = pic;
        else if (mode == PictureCopy::Copy)
            dst.Pic[size_t(i)] = pic ? newPictureFrom(*pic) : nullptr;
        else if (pic) {
            // An empty source slot leaves the destination's slot as it is.
            dst.Pic[size_t(i)] = newPictureFrom(*pic);
        }
        dst.HotX[size_t(i)] = src.HotX[size_t(i)];
        dst.HotY[size_t(i)] = src.HotY[size_t(i)];
    }

    if (!isShadow)
        return;
    for (int part = 0; part < VehicleGraphicClass::AnimPartCount; ++part) {
        const int entries = VehicleGraphicClass::slotsThrough(src.AnimCount[size_t(part)]);
        for (int j = 0; j < entries; ++j)
            dst.AnimSeq[size_t(part)][size_t(j)] = src.AnimSeq[size_t(part)][size_t(j)];
    }
}

// CC2 textures carry no hotpoint in their files: hotpoint 0 is the centre of
// picture 0 unless the CC2 hotpoint table has a row for the texture's name.
void takeCc2TextureHotpoint(VehicleGraphicClass& set)
{
    const PicturePtr& pic = set.Pic[0];
    if (!pic)
        return;
    set.HotX[0] = pic->width() / 2;
    set.HotY[0] = pic->height() / 2;

    const Cc2HotpointSource* table = cc2HotpointSource();
    // A table without its animation rows is not a complete CC2 table.
    if (!table || table->lastIndex() < Cc2HotpointSource::HotTableVehicleRows)
        return;
    const int row = cc2HotpointRowOfName(set.Name);
    if (row < 0 || row >= table->rowCount())
        return;
    // A cell that holds no whole number leaves that coordinate at the centre.
    constexpr int Min = std::numeric_limits<int>::min(), Max = std::numeric_limits<int>::max();
    if (const auto x = NumberParser::parseInt(table->cell(row, Cc2HotpointSource::HotTableColumnHotX), Min, Max))
        set.HotX[0] = *x;
    if (const auto y = NumberParser::parseInt(table->cell(row, Cc2HotpointSource::HotTableColumnHotY), Min, Max))
        set.HotY[0] = *y;
}

} // namespace

void VehicleTeamClass::Init()
{
    changedGraphics = false;
    changedShadows = false;
    TeamIndex = -1;
    VehicleIndex = -1;
    ShortName = QString();
    HasTurret = false;
    SpriteType = SpriteTypeCC2;
    TextureType = TextureTypeCC2;
    RotationCycles = 32;
    RollingCycles = 1;
    // New picture sets replace the old ones, which are let go, not emptied:
    // another holder of an old set or of its pictures keeps them as they are.
    GraphicHullB = newZoomedSet();
    GraphicHullS = newNormalSet();
    GraphicTurretB = newZoomedSet();
    GraphicTurretS = newNormalSet();
    ShadowB = newZoomedSet();
    ShadowS = newNormalSet();
    versionIDspr = 1;
}

void VehicleTeamClass::copyFrom(const VehicleTeamClass& source, PictureCopy mode)
{
    const bool deep = mode == PictureCopy::Deep;
    HasTurret = source.HasTurret;
    RotationCycles = source.RotationCycles;
    ShortName = source.ShortName;
    SpriteType = source.SpriteType;
    TextureType = source.TextureType;
    TeamIndex = source.TeamIndex;
    VehicleIndex = source.VehicleIndex;
    versionIDspr = source.versionIDspr;
    for (GraphicMember member : graphicMembers()) {
        VehicleGraphicClass* dst = (this->*member).get();
        const VehicleGraphicClass* src = (source.*member).get();
        if (!dst || !src)
            continue;
        const bool isShadow = isShadowMember(member);
        copyGraphicSet(*dst, *src, isShadow, mode);
        if (deep && !isShadow && TextureType == TextureTypeCC2)
            takeCc2TextureHotpoint(*dst);
    }
}

void VehicleTeamClass::CopyAllDataFrom(const VehicleTeamClass* source)
{
    if (source)
        copyFrom(*source, PictureCopy::Deep);
}

void VehicleTeamClass::TransferAllDataFrom(const VehicleTeamClass* source)
{
    if (source)
        copyFrom(*source, PictureCopy::Share);
}

void VehicleTeamClass::TakeBackFrom(const VehicleTeamClass* source)
{
    if (source)
        copyFrom(*source, PictureCopy::Copy);
}

void VehicleTeamClass::CopyInternallyShadows(bool toNormal)
{
    const VehicleGraphicPtr& src = toNormal ? ShadowB : ShadowS;
    VehicleGraphicPtr& dst = toNormal ? ShadowS : ShadowB;
    if (!src || src->PicCount < 1)
        return;
    if (!dst) {
        dst = std::make_shared<VehicleGraphicClass>();
        if (toNormal)
            dst->InitNormalView();
        else
            dst->InitZoomedView();
    }
    if (src == dst)
        return;

    // Name, path, view and texture version stay the destination's own; the
    // entries beyond the copied ranges keep what they held.
    for (int part = 0; part < VehicleGraphicClass::AnimPartCount; ++part) {
        const int count = src->AnimCount[size_t(part)];
        dst->AnimCount[size_t(part)] = count;
        const int entries = VehicleGraphicClass::slotsBelow(count);
        for (int j = 0; j < entries; ++j)
            dst->AnimSeq[size_t(part)][size_t(j)] = src->AnimSeq[size_t(part)][size_t(j)];
    }

    dst->PicCount = src->PicCount;
    const int slotsToCopy = VehicleGraphicClass::slotsBelow(src->PicCount);
    for (int i = 0; i < slotsToCopy; ++i) {
        const PicturePtr& pic = src->Pic[size_t(i)];
        // The copy is drawn opaque: its transparent mark is not carried over.
        PicturePtr copy = pic ? newPictureFrom(*pic) : nullptr;
        if (copy)
            copy->transparent = false;
        dst->Pic[size_t(i)] = copy;
        dst->HotX[size_t(i)] = src->HotX[size_t(i)];
        dst->HotY[size_t(i)] = src->HotY[size_t(i)];
        dst->HotA[size_t(i)] = src->HotA[size_t(i)];
        dst->HotB[size_t(i)] = src->HotB[size_t(i)];
    }
}
