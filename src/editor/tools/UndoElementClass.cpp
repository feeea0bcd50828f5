#include "editor/tools/UndoElementClass.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Makes dst the set src holds: the set's own facts as the shallow copy takes
// them, and each picture set whole, every slot, table entry and second
// anchor with it, the pictures shared. Neither set's picture sets change
// hands: dst keeps its own objects, which other holders may know.
void takeWholeSet(VehicleTeamClass& dst, const VehicleTeamClass& src)
{
    dst.TransferAllDataFrom(&src);
    for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers()) {
        const VehicleGraphicPtr& from = src.*member;
        VehicleGraphicPtr& to = dst.*member;
        if (!from)
            continue;
        if (to)
            *to = *from;
        else
            to = std::make_shared<VehicleGraphicClass>(*from);
    }
}

// The same pictures: the same object, none in both, or the same pixels.
bool samePicture(const PicturePtr& a, const PicturePtr& b)
{
    if (a == b)
        return true;
    return a && b && a->transparent == b->transparent && a->samePixels(*b);
}

// Whether two picture sets hold the same content, as a file written from
// either would hold it: every slot's picture, hotpoint and second anchor,
// the count, the animation tables, the view and the version. Their files'
// names are not content.
bool sameContent(const VehicleGraphicClass& a, const VehicleGraphicClass& b)
{
    if (a.ScaleType != b.ScaleType || a.PicCount != b.PicCount || a.AnimSeq != b.AnimSeq || a.AnimCount != b.AnimCount
        || a.versionIDtex != b.versionIDtex || a.fileEntryCount != b.fileEntryCount || a.HotX != b.HotX
        || a.HotY != b.HotY || a.HotA != b.HotA || a.HotB != b.HotB)
        return false;
    for (size_t i = 0; i < a.Pic.size(); ++i)
        if (!samePicture(a.Pic[i], b.Pic[i]))
            return false;
    return true;
}

// What taking the whole set `from` into `into` (takeWholeSet) would change,
// in the shadows and in the textures. A set's facts of neither kind (its
// name, its team) count for both.
void differencesOfWholeSet(const VehicleTeamClass& into, const VehicleTeamClass& from, UndoSteps::UndoResult& result)
{
    const bool sameFacts =
        into.ShortName == from.ShortName && into.TeamIndex == from.TeamIndex && into.VehicleIndex == from.VehicleIndex;
    result.shadowsDiffer = !sameFacts || into.SpriteType != from.SpriteType
        || into.RotationCycles != from.RotationCycles || into.versionIDspr != from.versionIDspr;
    result.texturesDiffer = !sameFacts || into.TextureType != from.TextureType || into.HasTurret != from.HasTurret;
    for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers()) {
        const VehicleGraphicPtr& given = from.*member;
        const VehicleGraphicPtr& replaced = into.*member;
        // A set the step holds none of is left as it is.
        if (!given || (replaced && sameContent(*replaced, *given)))
            continue;
        (VehicleTeamClass::isShadowMember(member) ? result.shadowsDiffer : result.texturesDiffer) = true;
    }
}

} // namespace

void UndoElementClass::FreeMe()
{
    pic.reset();
    veh.reset();
    Task = UndoTaskNone;
    keepsCutout = false;
    cutout.reset();
    cutoutFrame.reset();
}

void UndoElementClass::keepCutout(const PicturePtr& floating, int x, int y, const PicturePtr& frame)
{
    keepsCutout = true;
    cutout = floating;
    cutoutX = x;
    cutoutY = y;
    cutoutFrame = frame;
}

void UndoElementClass::StorePic(const PicturePtr& picture)
{
    FreeMe();
    if (!picture || picture->width() <= 0 || picture->height() <= 0)
        return;
    pic = picture->clone();
    Task = UndoTaskPicture;
    TaskIndex = 0;
}

void UndoElementClass::StoreVeh(const VehicleTeamClass* vehicle)
{
    FreeMe();
    if (!vehicle)
        return;
    veh = std::make_shared<VehicleTeamClass>();
    veh->Init();
    Task = UndoTaskVehicle;
    TaskIndex = 0;
    takeWholeSet(*veh, *vehicle);
}

bool UndoElementClass::RestorePic()
{
    if (!pic || !SourcePic)
        return false;
    if (pic->width() != SourcePic->width() || pic->height() != SourcePic->height())
        return false;
    // Every pixel goes back, white ones included: the copy is never drawn
    // as a see-through picture.
    SourcePic->copyFrom(*pic, 0, 0, pic->width(), pic->height(), 0, 0);
    FreeMe();
    return true;
}

namespace UndoSteps {

UndoRing buildRing(int size)
{
    const int n = std::max(1, size);
    UndoRing ring;
    ring.reserve(size_t(n) + 1);
    for (int i = 0; i <= n; ++i) {
        ring.push_back(std::make_shared<UndoElementClass>());
        ring.back()->FreeMe();
        if (i > 0) {
            ring[size_t(i) - 1]->successor = ring.back().get();
            ring.back()->predecessor = ring[size_t(i) - 1].get();
        }
    }
    ring.front()->predecessor = ring.back().get();
    ring.back()->successor = ring.front().get();
    return ring;
}

namespace {

// Moves on to the next element and empties it, whatever it held.
UndoElementClass* advance(UndoElementPtr& current)
{
    current = current->successor->shared_from_this();
    current->FreeMe();
    current->SourcePic.reset();
    current->TaskIndex = 0;
    current->countBefore = 0;
    return current.get();
}

VehicleGraphicClass* textureGraphic(VehicleTeamClass* vehicle, int task)
{
    if (!vehicle)
        return nullptr;
    switch (task) {
    case UndoElementClass::UndoTaskHullNormal:
        return vehicle->GraphicHullS.get();
    case UndoElementClass::UndoTaskHullZoomed:
        return vehicle->GraphicHullB.get();
    case UndoElementClass::UndoTaskTurretNormal:
        return vehicle->GraphicTurretS.get();
    case UndoElementClass::UndoTaskTurretZoomed:
        return vehicle->GraphicTurretB.get();
    default:
        return nullptr;
    }
}

} // namespace

bool pushPicture(UndoElementPtr& current, const PicturePtr& picture)
{
    if (!current || !picture || picture->width() <= 0 || picture->height() <= 0)
        return false;
    advance(current)->StorePic(picture);
    current->SourcePic = picture;
    return true;
}

bool pushTexture(UndoElementPtr& current, const VehicleGraphicClass* graphic, int task, int index)
{
    if (!current || !graphic || !VehicleGraphicClass::isSlot(index) || task < UndoElementClass::UndoTaskHullNormal
        || task > UndoElementClass::UndoTaskTurretZoomed)
        return false;
    advance(current)->StorePic(graphic->Pic[size_t(index)]);
    current->Task = task;
    current->TaskIndex = index;
    current->countBefore = graphic->PicCount;
    return true;
}

bool pushVehicle(UndoElementPtr& current, const VehicleTeamClass* vehicle)
{
    if (!current || !vehicle)
        return false;
    advance(current)->StoreVeh(vehicle);
    return true;
}

bool pushCutoutOnly(UndoElementPtr& current)
{
    if (!current)
        return false;
    advance(current)->Task = UndoElementClass::UndoTaskPicture;
    return true;
}

UndoResult undo(UndoElementPtr& current, VehicleTeamClass* vehicle)
{
    UndoResult result;
    if (!current || !vehicle || !current->Pending())
        return result;
    const UndoElementPtr step = current;
    result.keepsCutout = step->keepsCutout;
    result.cutout = step->cutout;
    result.cutoutX = step->cutoutX;
    result.cutoutY = step->cutoutY;
    result.cutoutFrame = step->cutoutFrame;

    switch (step->Task) {
    case UndoElementClass::UndoTaskPicture:
        // Only a canvas step gives back a shadow frame; Clear gives back the
        // cut-out's own pixels.
        result.shadowsDiffer = step->keepsCutout && step->pic && step->SourcePic
            && !step->pic->samePixels(*step->SourcePic);
        result.pictureRestored = step->RestorePic();
        result.shadowsDiffer = result.shadowsDiffer && result.pictureRestored;
        step->FreeMe();
        result.kind = Undone::Picture;
        break;
    case UndoElementClass::UndoTaskVehicle:
        if (step->veh) {
            // The step takes back pictures, not a save: each picture set keeps
            // the file name and path a Save as since gave it (none, after one:
            // the next Save asks), so that Save never writes over a file the
            // user saved away from.
            std::vector<std::optional<std::pair<QString, QString>>> files;
            for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers()) {
                const VehicleGraphicPtr& g = vehicle->*member;
                files.push_back(g ? std::optional(std::pair(g->Name, g->FullPath)) : std::nullopt);
            }
            differencesOfWholeSet(*vehicle, *step->veh, result);
            takeWholeSet(*vehicle, *step->veh);
            size_t i = 0;
            for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers()) {
                const std::optional<std::pair<QString, QString>>& file = files[i++];
                if (const VehicleGraphicPtr& g = vehicle->*member; g && file) {
                    g->Name = file->first;
                    g->FullPath = file->second;
                }
            }
        }
        result.kind = Undone::Vehicle;
        // Taken back once, like every other step: the steps before it stay
        // within reach, and a ring that comes round to this element again
        // must not put back what the Undos after it took away.
        step->FreeMe();
        break;
    default: {
        VehicleGraphicClass* graphic = textureGraphic(vehicle, step->Task);
        const int index = step->TaskIndex;
        if (graphic && VehicleGraphicClass::isSlot(index) && index < graphic->PicCount) {
            const int countBefore = graphic->PicCount;
            result.texturesDiffer = !samePicture(graphic->Pic[size_t(index)], step->pic);
            graphic->Pic[size_t(index)] = step->pic;
            // A frame pasted at or past the count had raised it to cover
            // the frame; the count goes back with the frame.
            if (step->countBefore <= index && graphic->PicCount == index + 1)
                graphic->PicCount = std::max(0, step->countBefore);
            result.texturesDiffer = result.texturesDiffer || graphic->PicCount != countBefore;
            result.kind = Undone::Texture;
            result.texture = graphic;
            result.textureFrame = index;
        }
        step->FreeMe();
        break;
    }
    }
    current = step->predecessor->shared_from_this();
    return result;
}

} // namespace UndoSteps
