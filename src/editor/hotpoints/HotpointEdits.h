#pragma once

#include "model/VehicleGraphicClass.h"

#include <QStringView>
#include <array>
#include <optional>
#include <vector>

class Cc2HotpointSource;
class VehicleTeamClass;

// How the hotpoints of a vehicle set change: a value typed into a hotpoint
// list, a press of an arrow button, and the hand-over of a CC2 texture's
// frame-0 hotpoint to the CC2 hotpoint table. The rules work on the vehicle
// set alone; the editor window reads its controls, calls them and shows the
// result, so they can be checked without a window.
namespace HotpointEdits {

// Arrow buttons (the index of BevelButtonHotCorr).
constexpr int HotCorrArrowUp = 0;
constexpr int HotCorrArrowLeft = 1;
constexpr int HotCorrArrowRight = 2;
constexpr int HotCorrArrowDown = 3;

// What the arrows move (the items of PopupMenuHotTable).
constexpr int HotCorrShadow = 0;
constexpr int HotCorrHull = 1;
constexpr int HotCorrTurret = 2;
constexpr int HotCorrHullTurret = 3;
constexpr int HotCorrAll = 4;

// Shadow sprite files keep a hotpoint in 16 bits; texture files in 32.
constexpr int ShadowHotMin = -32768;
constexpr int ShadowHotMax = 32767;

using HotArray = std::array<int, VehicleGraphicClass::SlotCount>;

// The value of a text typed into a cell of a group's lists: what the number
// parser reads, within the range the group's files can hold. None for
// anything else (empty, letters, out of range).
std::optional<int> typedValue(QStringView text, int group);

// The picture set a hotpoint group edits in a view: NORMAL (1) or ZOOMED
// (2). None for any other view or a missing set. The vehicle set holds its
// picture sets by reference, so a const set still hands out a set to edit.
VehicleGraphicClass* groupGraphic(const VehicleTeamClass& v, int group, int zoomed);

// The hotpoint array a list column stands for; none for the label column
// and, in the shadow group, for the columns 3 and 4.
HotArray* hotpointField(VehicleGraphicClass& g, int group, int column);

// The "all" row: the column's field of every slot below PicCount gets the
// value, whatever pictures the slots hold and whether any direction shows
// them. False when the column stands for no field.
bool writeToAllPictures(VehicleGraphicClass& g, int group, int column, int value);

// What a per-frame row stands for in the shadow group: the direction of
// the hull part (rows 0..A0-1), then of the turret part. part is -1 for a
// row past the last turret row; slot is the direction's AnimSeq entry,
// which need not be a picture slot.
struct ShadowRow {
    int part = -1;
    int direction = -1;
    int slot = -1;
};
ShadowRow shadowRowOf(const VehicleGraphicClass& s, int row);

// What a value typed into a per-frame row did.
struct RowEdit {
    bool written = false;  // a hotpoint was written
    bool changed = false;  // the set counts as changed and the canvas repaints
    // The rows of the edited part that show the written picture, the edited
    // row among them, in rising order (shadow group only).
    std::vector<int> rowsShowingPicture;
};

// A per-frame row: texture row r writes frame r (below PicCount); a shadow
// row writes the picture its direction shows, once, however many directions
// show it. A shadow edit counts as a change even where it finds nothing to
// write (columns 3 and 4, a row past the last, a direction without picture).
RowEdit writeToRow(VehicleGraphicClass& g, int group, int row, int column, int value);
// Whether a value typed into a per-frame row counts as a change (the
// RowEdit's changed), before it is written.
bool rowEditCountsAsChange(const VehicleGraphicClass& g, int group, int row, int column);

// One press of an arrow button, with what the window shows at the time.
struct NudgeRequest {
    int arrow = HotCorrArrowUp;
    int target = HotCorrShadow;
    int zoomed = VehicleGraphicClass::ScaleTypeNormal;
    int direction = 0;        // wRichtung
    int frame = 0;            // wNeigung
    bool showHull = true;     // wHull
    bool showTurret = false;  // wTurret
    // Per group: "identical for all" is on, so every frame moves, not only
    // the one on view.
    std::array<bool, 3> wholeGroup{};
};

// The targets a press found a picture set for (and so flagged changed).
struct NudgeResult {
    bool hull = false;
    bool turret = false;
    bool shadow = false;
};

// Moves the hotpoints of the chosen targets by one pixel in the view:
// texture frames their hotpoint and second anchor, shadow pictures their
// hotpoint, reached through the direction table (the turret part first when
// only the turret of a CC2 set is shown; a CC2 set with turret moves both
// parts while the shadow group is identical for all). Each picture moves
// once per press, however many directions show it. A direction or frame
// past the 129 slots, a direction without picture, and a hotpoint that would
// leave the range its file can hold, stay as they are. Sets the set's
// changed flags for every target whose picture set exists.
NudgeResult nudge(VehicleTeamClass& v, const NudgeRequest& request);

// The texture whose frame-0 hotpoint goes to the CC2 hotpoint table: the
// hull or (with a turret) the turret texture of the view, only for CC2
// textures while frame 0 is on view. None otherwise.
const VehicleGraphicClass* handOverTexture(const VehicleTeamClass& v, int zoomed, int frameOnView, bool isHull);

// Writes Hot-X (isX) or Hot-Y of frame 0 into the texture's row of the
// table and marks the cell. The row comes from the last three characters of
// the texture's name; a name that gives no row, or a row outside the table,
// writes nothing. True when the cell was written.
bool handOver(const VehicleGraphicClass& texture, bool isX, Cc2HotpointSource& table);

} // namespace HotpointEdits
