/*
 * Applies hotpoint edits to a vehicle set's picture sets: typed values checked against a group's
 * range, a value written to every picture or to one list row, arrow presses that step hotpoints by
 * one, and the hand-over of a CC2 texture's frame-0 hotpoint to the hotpoint table. groupGraphic
 * picks the picture set for a group and view, and hotpointField maps a list column to one of the
 * HotX, HotY, HotA and HotB arrays; the write and nudge functions go through both. Shadow rows
 * reach their pictures through AnimSeq, so shadowRowOf turns a list row into part, direction and
 * slot before anything is written.
 */
#include "editor/hotpoints/HotpointEdits.h"

#include "cc2/hottable/Cc2HotpointTable.h"
#include "editor/hotpoints/HotpointRows.h"
#include "model/VehicleTeamClass.h"
#include "platform/NumberParser.h"

#include <climits>

namespace HotpointEdits {

using HotpointRows::HotColumnA;
using HotpointRows::HotColumnB;
using HotpointRows::HotColumnX;
using HotpointRows::HotColumnY;
using HotpointRows::HotGroupHull;
using HotpointRows::HotGroupShadow;
using HotpointRows::HotGroupTurret;

namespace {

// The hull and turret groups carry all four fields; the shadow group carries Hot-X and Hot-Y only.
bool isTextureGroup(int group) { return group == HotGroupHull || group == HotGroupTurret; }

// Whether a list column stands for a hotpoint field: Hot-X and Hot-Y in
// every group, the second anchor in the texture groups only.
bool columnHasField(int group, int column)
{
    return column == HotColumnX || column == HotColumnY
           || (isTextureGroup(group) && (column == HotColumnA || column == HotColumnB));
}

struct Range {
    int min;
    int max;
};

// Only the shadow group is bounded. Every other group gets the full int range, so typedValue and
// step there reject only what an int cannot hold.
Range rangeOf(int group)
{
    return group == HotGroupShadow ? Range{ShadowHotMin, ShadowHotMax} : Range{INT_MIN, INT_MAX};
}

// One step of a hotpoint. A step that would leave the range is not taken;
// a value already outside may still step back towards it.
void step(int& value, int delta, Range range)
{
    // The sum is taken in long long so the range check sees overflow too: a texture value of
    // INT_MAX with delta +1 gives a next above range.max and stays. A shadow value of 32767 stays
    // on +1, while 40000 on -1 becomes 39999.
    const long long next = static_cast<long long>(value) + delta;
    if ((delta < 0 && next < range.min) || (delta > 0 && next > range.max))
        return;
    value = int(next);
}

// The arrow's step and the fields it moves: first the hotpoint coordinate,
// for texture frames then the matching coordinate of the second anchor.
struct Arrow {
    bool valid = false;
    bool horizontal = false;
    int delta = 0;
};

// Up and Down move the vertical fields, Left and Right the horizontal ones. Any other index gives
// valid false, and nudge then changes nothing.
Arrow arrowOf(int index)
{
    switch (index) {
    case HotCorrArrowUp: return {true, false, -1};
    case HotCorrArrowLeft: return {true, true, -1};
    case HotCorrArrowRight: return {true, true, +1};
    case HotCorrArrowDown: return {true, false, +1};
    default: return {};
    }
}

// The indexes a press works on in one group: every one below the count
// while the group is identical for all, else the one on view; never past
// the slots.
std::vector<int> pressRange(bool wholeGroup, int count, int current)
{
    std::vector<int> out;
    if (wholeGroup) {
        for (int i = 0; i < VehicleGraphicClass::slotsBelow(count); ++i)
            out.push_back(i);
    } else if (VehicleGraphicClass::isSlot(current)) {
        out.push_back(current);
    }
    return out;
}

void nudgeFrames(VehicleGraphicClass& g, const std::vector<int>& frames, const Arrow& a)
{
    // Hull and turret share the unbounded range, so the hull's range serves both texture groups.
    const Range range = rangeOf(HotGroupHull);
    HotArray& first = a.horizontal ? g.HotX : g.HotY;
    HotArray& second = a.horizontal ? g.HotA : g.HotB;
    for (int i : frames) {
        // Each field is checked on its own: one may step while the other, at its limit, stays.
        step(first[size_t(i)], a.delta, range);
        step(second[size_t(i)], a.delta, range);
    }
}

void nudgeShadows(VehicleGraphicClass& s, const std::vector<int>& parts, const std::vector<int>& directions,
                  const Arrow& a)
{
    HotArray& field = a.horizontal ? s.HotX : s.HotY;
    // Marks slots already stepped, so a picture that several directions (or both parts) show moves
    // once. If directions 0 and 1 both hold slot 5, slot 5 steps once.
    std::array<bool, VehicleGraphicClass::SlotCount> moved{};
    for (int part : parts) {
        for (int d : directions) {
            const int p = s.AnimSeq[size_t(part)][size_t(d)];
            if (!VehicleGraphicClass::isSlot(p) || moved[size_t(p)])
                continue;
            moved[size_t(p)] = true;
            step(field[size_t(p)], a.delta, rangeOf(HotGroupShadow));
        }
    }
}

} // namespace

std::optional<int> typedValue(QStringView text, int group)
{
    const Range range = rangeOf(group);
    return NumberParser::parseInt(text, range.min, range.max);
}

VehicleGraphicClass* groupGraphic(const VehicleTeamClass& v, int group, int zoomed)
{
    const bool normal = zoomed == VehicleGraphicClass::ScaleTypeNormal;
    if (!normal && zoomed != VehicleGraphicClass::ScaleTypeZoomed)
        return nullptr;
    switch (group) {
    case HotGroupShadow: return (normal ? v.ShadowS : v.ShadowB).get();
    case HotGroupHull: return (normal ? v.GraphicHullS : v.GraphicHullB).get();
    case HotGroupTurret: return (normal ? v.GraphicTurretS : v.GraphicTurretB).get();
    default: return nullptr;
    }
}

HotArray* hotpointField(VehicleGraphicClass& g, int group, int column)
{
    if (!columnHasField(group, column))
        return nullptr;
    // The order follows the columns HotColumnX to HotColumnB, so column - HotColumnX indexes it.
    // columnHasField has already ruled out column 0 and, for shadows, columns 3 and 4.
    const std::array<HotArray*, 4> fields{&g.HotX, &g.HotY, &g.HotA, &g.HotB};  // columns 1 to 4
    return fields[size_t(column - HotColumnX)];
}

bool writeToAllPictures(VehicleGraphicClass& g, int group, int column, int value)
{
    HotArray* field = hotpointField(g, group, column);
    if (!field)
        return false;
    // In the shadow group this also writes by slot, so pictures that no direction shows get the
    // value too.
    for (int i = 0; i < VehicleGraphicClass::slotsBelow(g.PicCount); ++i)
        (*field)[size_t(i)] = value;
    return true;
}

ShadowRow shadowRowOf(const VehicleGraphicClass& s, int row)
{
    // The counts as the lists lay their rows out: never past the table.
    const int hullDirections = VehicleGraphicClass::slotsBelow(s.AnimCount[VehicleGraphicClass::AnimPartHull]);
    const int turretDirections = VehicleGraphicClass::slotsBelow(s.AnimCount[VehicleGraphicClass::AnimPartTurret]);
    ShadowRow out;
    // With 8 hull and 8 turret directions, row 10 is turret direction 2, and row 16 or a negative
    // row returns part -1, which writeToRow takes as nothing to write.
    if (row < 0)
        return out;
    if (row < hullDirections) {
        out.part = VehicleGraphicClass::AnimPartHull;
        out.direction = row;
    } else if (row < hullDirections + turretDirections) {
        out.part = VehicleGraphicClass::AnimPartTurret;
        out.direction = row - hullDirections;
    } else {
        return out;
    }
    out.slot = s.AnimSeq[size_t(out.part)][size_t(out.direction)];
    return out;
}

bool rowEditCountsAsChange(const VehicleGraphicClass& g, int group, int row, int column)
{
    // A texture row counts only for a field column and a frame below the count. The shadow group
    // always counts, even where writeToRow finds no field or slot.
    if (isTextureGroup(group))
        return columnHasField(group, column) && row >= 0 && row < VehicleGraphicClass::slotsBelow(g.PicCount);
    return group == HotGroupShadow;
}

RowEdit writeToRow(VehicleGraphicClass& g, int group, int row, int column, int value)
{
    RowEdit edit;
    edit.changed = rowEditCountsAsChange(g, group, row, column);
    if (isTextureGroup(group)) {
        if (edit.changed) {
            (*hotpointField(g, group, column))[size_t(row)] = value;
            edit.written = true;
        }
        return edit;
    }
    if (group != HotGroupShadow)
        return edit;

    HotArray* field = hotpointField(g, group, column);
    const ShadowRow target = shadowRowOf(g, row);
    if (!field || target.part < 0 || !VehicleGraphicClass::isSlot(target.slot))
        return edit;
    (*field)[size_t(target.slot)] = value;
    edit.written = true;
    // firstRow is the list row of the part's direction 0. With 8 hull directions, row 10 is turret
    // direction 2, so firstRow is 8, and each turret direction k whose AnimSeq entry equals the
    // slot adds row 8 + k.
    const int firstRow = row - target.direction;
    const int directions = VehicleGraphicClass::slotsBelow(g.AnimCount[size_t(target.part)]);
    for (int k = 0; k < directions; ++k) {
        if (g.AnimSeq[size_t(target.part)][size_t(k)] == target.slot)
            edit.rowsShowingPicture.push_back(firstRow + k);
    }
    return edit;
}

NudgeResult nudge(VehicleTeamClass& v, const NudgeRequest& r)
{
    NudgeResult result;
    const Arrow arrow = arrowOf(r.arrow);
    if (!arrow.valid)
        return result;
    const int t = r.target;

    // The group moves only when the target chooses it and its picture set exists. Whole-group mode
    // moves every frame below RollingCycles, otherwise only the frame on view.
    auto nudgeTexture = [&](int group, bool chosen, bool& worked) {
        VehicleGraphicClass* g = chosen ? groupGraphic(v, group, r.zoomed) : nullptr;
        if (!g)
            return;
        nudgeFrames(*g, pressRange(r.wholeGroup[size_t(group)], v.RollingCycles, r.frame), arrow);
        v.changedGraphics = true;
        worked = true;
    };
    // Targets HullTurret and All move both textures; only All (or Shadow alone) moves the shadow.
    nudgeTexture(HotGroupHull, t == HotCorrHull || t >= HotCorrHullTurret, result.hull);
    nudgeTexture(HotGroupTurret, t == HotCorrTurret || t >= HotCorrHullTurret, result.turret);

    VehicleGraphicClass* s = (t == HotCorrShadow || t >= HotCorrAll) ? groupGraphic(v, HotGroupShadow, r.zoomed)
                                                                     : nullptr;
    if (s) {
        const bool cc2 = v.SpriteType == VehicleTeamClass::SpriteTypeCC2;
        // The turret part leads only for a CC2 sprite set showing its turret without its hull;
        // every other case starts with the hull part.
        const int first = cc2 && r.showTurret && !r.showHull ? VehicleGraphicClass::AnimPartTurret
                                                             : VehicleGraphicClass::AnimPartHull;
        const bool whole = r.wholeGroup[HotGroupShadow];
        std::vector<int> parts{first};
        // A CC2 set keeps its turret shadows in the second part: a group
        // identical for all moves them together.
        if (cc2 && whole && v.HasTurret)
            parts.push_back(1 - first);
        // Shadows work by direction: RotationCycles and the direction on view choose the AnimSeq
        // entries, not the frame.
        nudgeShadows(*s, parts, pressRange(whole, v.RotationCycles, r.direction), arrow);
        v.changedShadows = true;
        result.shadow = true;
    }
    return result;
}

const VehicleGraphicClass* handOverTexture(const VehicleTeamClass& v, int zoomed, int frameOnView, bool isHull)
{
    // Hand-over only for CC2 textures with frame 0 on view; a turret texture only when the set has
    // a turret.
    if (v.TextureType != VehicleTeamClass::TextureTypeCC2 || frameOnView != 0)
        return nullptr;
    if (!isHull && !v.HasTurret)
        return nullptr;
    return groupGraphic(v, isHull ? HotGroupHull : HotGroupTurret, zoomed);
}

bool handOver(const VehicleGraphicClass& texture, bool isX, Cc2HotpointSource& table)
{
    const int row = cc2HotpointRowOfName(texture.Name);
    // A negative row means the name gives none; either that or a row past the table writes nothing
    // and leaves the cell unmarked.
    if (row < 0 || row >= table.rowCount())
        return false;
    const int column = isX ? Cc2HotpointSource::HotTableColumnHotX : Cc2HotpointSource::HotTableColumnHotY;
    table.setCell(row, column, QString::number(isX ? texture.HotX[0] : texture.HotY[0]));
    table.MarkListBoxEntryChanged(row, column);
    return true;
}

} // namespace HotpointEdits
