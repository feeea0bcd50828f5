#pragma once

#include "platform/Picture.h"

#include <QString>
#include <algorithm>
#include <array>
#include <memory>

// One picture set of one view of a vehicle: its shadow sprites, its hull
// textures or its turret textures, NORMAL or ZOOMED. A set has 129 picture
// slots (0..128), each with a hotpoint (HotX, HotY) and a second anchor
// (HotA, HotB), and the direction table of the shadow animations.
//
// The arrays have fixed bounds for the set's whole life. Pictures are held by
// reference: one picture object may sit in several slots and in several sets,
// and a change drawn into it shows everywhere it is held.
class VehicleGraphicClass {
public:
    // ---- bounds of the arrays
    static constexpr int SlotCount = 129;  // picture slots 0..128
    static constexpr int LastSlot = SlotCount - 1;
    static constexpr int AnimPartCount = 2;

    // ---- views (ScaleType)
    static constexpr int ScaleTypeNormal = 1;
    static constexpr int ScaleTypeZoomed = 2;

    // ---- animation parts (first index of AnimSeq, index of AnimCount)
    static constexpr int AnimPartHull = 0;
    static constexpr int AnimPartTurret = 1;

    // ---- fields, in declaration order
    QString FullPath;   // absolute path of the file the set came from; empty = none
    QString Name;       // file name of that file
    int ScaleType = 0;  // ScaleTypeNormal or ScaleTypeZoomed
    std::array<int, SlotCount> HotX{};
    std::array<int, SlotCount> HotY{};
    std::array<PicturePtr, SlotCount> Pic{};  // nullptr = empty slot
    int PicCount = 0;                         // slots in use, counted from 0
    // AnimSeq[part][direction] = the Pic slot that shows that direction; -1 = none.
    std::array<std::array<int, SlotCount>, AnimPartCount> AnimSeq{};
    std::array<int, AnimPartCount> AnimCount{};
    std::array<int, SlotCount> HotA{};
    std::array<int, SlotCount> HotB{};
    int versionIDtex = 0;

    // A new set: every array entry 0, every slot empty, strings empty,
    // ScaleType, PicCount and versionIDtex 0. Callers reset it at once with
    // InitNormalView or InitZoomedView.
    VehicleGraphicClass() = default;

    // Empties the set as a NORMAL-view set (ScaleType 1, versionIDtex 0).
    void InitNormalView();
    // Empties the set as a ZOOMED-view set (ScaleType 2, versionIDtex 4).
    void InitZoomedView();
    // Copies each hotpoint into the second anchor of its slot.
    void CopyHotXYtoHotAB();

    // ---- range helpers for walking the arrays

    static bool isSlot(int index) { return index >= 0 && index < SlotCount; }
    // The picture in a slot; nullptr for an empty slot or an index outside 0..128.
    PicturePtr picAt(int slot) const { return isSlot(slot) ? Pic[size_t(slot)] : nullptr; }
    // The picture shown for a direction of an animation part; nullptr when
    // the part, the direction or the slot it names lies outside the table.
    PicturePtr animPic(int part, int direction) const
    {
        if (part < 0 || part >= AnimPartCount || !isSlot(direction))
            return nullptr;
        return picAt(AnimSeq[size_t(part)][size_t(direction)]);
    }
    // Number of slots a walk "from 0 below count" visits: count limited to 0..129.
    static int slotsBelow(int count) { return std::clamp(count, 0, SlotCount); }
    // Number of slots a walk "from 0 up to and including count" visits,
    // limited to the slots 0..128 (a negative count visits none).
    static int slotsThrough(int count) { return count < 0 ? 0 : std::min(count, LastSlot) + 1; }

    // ---- shadow transforms (whole-set shadow operations of the Actions
    // menu), defined in src/transforms/

    // ---- end of shadow transforms

private:
    void resetAs(int scaleType, int textureVersion);
};

using VehicleGraphicPtr = std::shared_ptr<VehicleGraphicClass>;
