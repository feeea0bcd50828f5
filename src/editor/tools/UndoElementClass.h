#pragma once

#include "model/VehicleTeamClass.h"
#include "platform/Picture.h"

#include <memory>
#include <vector>

// One step of an editor window's undo ring: a copy of one picture (a canvas
// gesture, Edit Clear and Paste), of one texture frame (texture paste) or a
// snapshot of the whole vehicle set (the Actions menu, Trim, paste to all
// frames). The ring's elements are linked in a circle by successor and
// predecessor; the window owns them all (UndoRing) and holds the current one.
class UndoElementClass : public std::enable_shared_from_this<UndoElementClass> {
public:
    // ---- task codes (Task)
    static constexpr int UndoTaskNone = -1;
    static constexpr int UndoTaskPicture = 0;
    static constexpr int UndoTaskVehicle = 1;
    static constexpr int UndoTaskHullNormal = 2;
    static constexpr int UndoTaskHullZoomed = 3;
    static constexpr int UndoTaskTurretNormal = 4;
    static constexpr int UndoTaskTurretZoomed = 5;

    // ---- fields, in declaration order. The links do not own: the ring's
    // owner keeps the elements alive.
    UndoElementClass* successor = nullptr;
    UndoElementClass* predecessor = nullptr;
    PicturePtr pic;
    VehicleTeamPtr veh;
    int Task = UndoTaskNone;
    VehicleTeamPtr SourceVeh;
    PicturePtr SourcePic;
    int TaskIndex = 0;

    // The floating cut-out of the window as it was when a canvas step was
    // taken, so that undoing the step brings back the cut-out too (or drops
    // one made since). Only canvas steps keep it (keepsCutout).
    bool keepsCutout = false;
    PicturePtr cutout;
    int cutoutX = 0;
    int cutoutY = 0;
    PicturePtr cutoutFrame;
    // The picture count of a texture step's graphic when the step was taken.
    int countBefore = 0;

    // Keeps the window's floating cut-out (none: the window had none) with
    // the step, to be floated again when the step is taken back.
    void keepCutout(const PicturePtr& floating, int x, int y, const PicturePtr& frame);
    // Empties the element. SourcePic, TaskIndex and the links stay.
    void FreeMe();
    // Makes the element a picture step holding a copy of the picture, or
    // leaves it empty for no picture or one without width or height.
    void StorePic(const PicturePtr& picture);
    // Makes the element a whole-vehicle step holding a snapshot of the set
    // (its own copy of every count, table entry, hotpoint and second anchor;
    // the pictures shared), or leaves it empty.
    void StoreVeh(const VehicleTeamClass* vehicle);
    // True when the element holds a step.
    bool Pending() const { return Task != UndoTaskNone; }
    // Copies the stored picture back into SourcePic pixel for pixel (white
    // included) and empties the element. Nothing happens when either is
    // missing or their sizes differ. True when the copy went back.
    bool RestorePic();
};

// The elements of one ring, owned together.
using UndoElementPtr = std::shared_ptr<UndoElementClass>;
using UndoRing = std::vector<UndoElementPtr>;

namespace UndoSteps {

// Builds a ring of size + 1 empty elements linked in a circle; the first is
// the current one (a size below 1 counts as 1).
UndoRing buildRing(int size);

// The push protocol. Each push moves the current element on to its
// successor and stores there, after emptying it; a push with nothing to
// store leaves the ring as it was and returns false.

// A picture step: a copy of the picture, restored into the same object.
bool pushPicture(UndoElementPtr& current, const PicturePtr& picture);
// A texture step: a copy of frame `index` of a texture graphic (which may be
// empty: undoing the step empties the frame again). Nothing without the
// graphic or for an index outside its slots.
bool pushTexture(UndoElementPtr& current, const VehicleGraphicClass* graphic, int task, int index);
// A whole-vehicle step.
bool pushVehicle(UndoElementPtr& current, const VehicleTeamClass* vehicle);
// A picture step without a picture, for a change of the floating cut-out
// alone: the pusher keeps the cut-out in it (keepCutout).
bool pushCutoutOnly(UndoElementPtr& current);

// What undoing the current step did, for the window to follow up (repaint,
// start point, hotpoint lists) and, for a canvas step, the floating cut-out
// the window had when the step was taken.
enum class Undone { Nothing, Picture, Vehicle, Texture };
struct UndoResult {
    Undone kind = Undone::Nothing;
    // A picture step drew its copy back.
    bool pictureRestored = false;
    bool keepsCutout = false;
    PicturePtr cutout;
    int cutoutX = 0;
    int cutoutY = 0;
    PicturePtr cutoutFrame;
    // A texture step: the picture set and frame it gave back.
    VehicleGraphicClass* texture = nullptr;
    int textureFrame = -1;
    // What the step gave back differs from what it replaced: in the shadows
    // (a frame, a picture set, or the set's shadow facts) and in the
    // textures. What is given back as it was counts as no change.
    bool shadowsDiffer = false;
    bool texturesDiffer = false;
};

// Takes back the current step on the vehicle set and steps back. A
// whole-vehicle step gives back the set exactly as it was (its changed flags
// and RollingCycles aside). A texture step whose frame no longer exists is
// dropped (emptied and stepped over); one that raised its graphic's picture
// count lowers it again. Every step is emptied once it is undone.
UndoResult undo(UndoElementPtr& current, VehicleTeamClass* vehicle);

} // namespace UndoSteps
