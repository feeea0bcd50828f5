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
    // Entries of the CC3 texture file the set was read from: 1 for a txtf
    // file, 17 for a texture file; 0 when it was read from none. A save
    // writes the set back in the format it came in.
    int fileEntryCount = 0;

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
    //
    // Rules every operation here keeps:
    // - A slot that changes gets a new picture object; no picture already in
    //   a slot is ever written, so undo snapshots and a CC2 team's set that
    //   share the old pictures go on showing them.
    // - New pictures are 16-bit with the transparent flag off.
    // - Only slots 0..128 are visited, whatever PicCount and the tables say;
    //   a slot whose picture has no pixels counts as empty.
    // - Hotpoints and sizes are multiplied in 64 bits; a hotpoint that would
    //   leave the 32-bit range is held at its limit.
    // - Progress goes to App::instance().ui(); no operation shows a message
    //   or gives the event loop a turn.
    // - A picture that cannot be made (out of memory, a side above
    //   SpriteFile::MaxSide, more than NewPicturesBudgetBytes) leaves its slot
    //   and hotpoint as they were.

    // All new pictures one operation may make together, in bytes.
    static constexpr qint64 NewPicturesBudgetBytes = qint64(1) << 30;

    // Keeps 32 directions of a CC3/CC4 shadow set (every one, every second
    // or every fourth, as PicCount is below 64, below 128, or more) as the
    // CC2 hull row in slots 0..31; with withTurretRow adds a row of white
    // pictures (turret direction i in slot 32 + i, the size and hotpoints of
    // hull slot i); then gives every picture one common size of at least
    // 80 x 80 (NormalizeShadows). The kept directions are read from the set
    // as it was before the call, whatever its direction table; a direction
    // without a picture leaves its hull and turret slots empty. Afterwards
    // PicCount is the highest filled slot + 1 (0 for none), every slot from
    // PicCount on is empty and every table entry past its row's count is -1.
    // False, with nothing changed, when the common size is refused (see
    // NormalizeShadows); the check comes before anything is touched.
    bool TransformShadowCC4toCC2style(bool withTurretRow);
    // Whether TransformShadowCC4toCC2style would be allowed; changes nothing.
    // A command that converts two views asks for both before it starts.
    bool canTransformShadowCC4toCC2style(bool withTurretRow) const;
    // Makes the 64 CC3/CC4 directions out of the 32 CC2 hull directions:
    // direction n (slot n) shows the very picture object, with its hotpoints,
    // that hull direction n div 2 showed before the call. The turret row is
    // given up (count 0). No picture is resized or made. PicCount, empty
    // slots and table entries as TransformShadowCC4toCC2style leaves them.
    // Progress "Converting CC2 -> CC4..." with maximum 64.
    void TransformShadowCC2toCC4style();
    // Redraws every picture of slots 0..PicCount - 1 onto a new white picture
    // of one common size W x H (the largest of minWidth/minHeight, each
    // picture's side, and twice the hotpoint's larger distance to the
    // picture's edges) so that its hotpoint falls on (W div 2, H div 2),
    // which becomes the hotpoint. HotA, HotB, PicCount and the tables stay.
    // Progress "Enlarging to same size..." with maximum PicCount.
    // Refused, returning false with nothing changed and no progress shown,
    // when W or H is above SpriteFile::MaxSide (the largest side a sprite
    // file holds) or the new pictures would take more than
    // NewPicturesBudgetBytes; true otherwise.
    bool NormalizeShadows(int minWidth, int minHeight);
    // Whether NormalizeShadows would be allowed with these sizes; changes nothing.
    bool canNormalizeShadows(int minWidth, int minHeight) const;
    // The common width and height NormalizeShadows(0, 0) would choose; 0 for
    // a set without pictures. They change nothing. A value beyond the 32-bit
    // range is held at its limit.
    int GetCommonMinWidth() const;
    int GetCommonMinHeight() const;

    // Scale steps: -n (n >= 2) shrinks a length v to v * (n - 1) div n,
    // n (n >= 2) grows it to v * n div (n - 1); -1, 0 and 1 leave it.
    enum ScaleStepFamily { ScaleStepShrink, ScaleStepNone, ScaleStepGrow };
    static ScaleStepFamily scaleStepFamily(int step);
    // The length a side of `length` pixels takes at the scale step, the
    // quotient truncated toward zero (held within the 32-bit range).
    static int ourScalingRoutine(int length, int step);
    // Replaces the pictures of the range first..last (picture range rule) by
    // nearest-neighbour rescaled copies: new pixel (x, y) is old pixel
    // (x * w div nw, y * h div nh). With correctHotX, HotX becomes
    // HotX * nw div w (likewise correctHotY). A step of -1, 0 or 1 changes no
    // picture, and a picture with a side that would scale to 0 is left as it
    // was with its hotpoints. Progress "Changing size..." (range rule).
    void ChangePicSize(int step, int first, int last, bool correctHotX, bool correctHotY);

    // The picture range rule of the operations that take a first and a last
    // slot: both negative = the whole set; a negative first = 0; a negative
    // last = first; a last at or past PicCount = PicCount - 1; and never past
    // slot 128. The range is empty when last < first. Those operations show
    // progress only when first != last after the rule: maximum last - first,
    // one step i - first at the start of each slot i (empty ones too).
    struct SlotRange {
        int first = 0;
        int last = -1;
        bool isEmpty() const { return last < first; }
    };
    SlotRange pictureRange(int first, int last) const;

    // Replaces each picture of the range (picture range rule) by one of its
    // size in which every pixel whose three 5-bit channels are all 30 or more
    // (8-bit 240 or more) takes App.gColorTransparency and every other pixel
    // App.gColorShadow. Hotpoints stay. Progress "All solid colors to shadow...".
    void SetSolidColorToShadow(int first, int last);
    // Replaces each picture of the range by one of its size filled with
    // App.gColorTransparency. Hotpoints stay. Progress "Clearing...".
    void ClearPic(int first, int last);
    // Crops every picture of slots 0..PicCount - 1 to the rows that hold a
    // pixel other than App.gColorTransparency and to the columns from the
    // smaller of the leftmost such column and w div 2 + 2 to the larger of
    // the rightmost such column and w div 2, moving the hotpoint by the cut.
    // A picture without such a pixel leaves its slot empty and its hotpoint
    // negated. PicCount and the tables stay. Progress "Minimizing..." with
    // maximum PicCount, always.
    void MinimizeShadows();

    // The operations of Rotate: quarter turns, a half turn and mirrors.
    static constexpr int RotateOpCw90 = 0;       // clockwise
    static constexpr int RotateOp180 = 1;
    static constexpr int RotateOpCcw90 = 2;      // counter-clockwise
    static constexpr int RotateOpCw90FlipH = 3;  // clockwise, then left-right mirror (transposition)
    static constexpr int RotateOpCw90FlipV = 4;  // clockwise, then top-bottom mirror
    static constexpr int RotateOpFlipH = 5;      // left-right mirror
    static constexpr int RotateOpFlipV = 6;      // top-bottom mirror
    // Turns or mirrors each picture of the range (picture range rule)
    // without loss; with correctHotpoints the hotpoint moves with the pixel
    // it sits on (also a hotpoint outside the picture). Another operation
    // value changes nothing. Progress "Rotating...".
    void Rotate(int first, int last, bool correctHotpoints, int operation);

    // ---- end of shadow transforms

private:
    void resetAs(int scaleType, int textureVersion);
};

using VehicleGraphicPtr = std::shared_ptr<VehicleGraphicClass>;
