#pragma once

#include <QString>
#include <array>
#include <vector>

class VehicleGraphicClass;

// What one hotpoint group of the editor window shows, worked out from a
// picture set alone: the rows of its "identical for all" list and of its
// per-frame list, its mode and the row selected. The editor window puts the
// result into its list controls; keeping it apart from the widgets lets the
// rules be checked without a window.
namespace HotpointRows {

// Hotpoint groups: the common index of the group's controls.
constexpr int HotGroupShadow = 0;
constexpr int HotGroupHull = 1;
constexpr int HotGroupTurret = 2;
constexpr int HotGroupCount = 3;

// List columns.
constexpr int HotColumnIdx = 0;
constexpr int HotColumnX = 1;
constexpr int HotColumnY = 2;
constexpr int HotColumnA = 3;
constexpr int HotColumnB = 4;
constexpr int HotColumnCount = 5;

// One list row: the label in column 0 and the value texts in columns 1..4
// (the shadow group leaves 3 and 4 empty).
using Row = std::array<QString, HotColumnCount>;

struct GroupFill {
    // False: the group had nothing to show. Its lists stay empty and its
    // radio buttons and enabled states stay as they were.
    bool filled = false;
    // Every per-frame row agrees with row 0: "identical for all" mode, the
    // "all" row shows the values; else individual mode and the "all" row
    // keeps only its label.
    bool identical = true;
    Row allRow;
    std::vector<Row> rows;
    int selectedRow = -1;  // in the per-frame list; -1 = none
};

// What the selection of the shadow group depends on.
struct ShadowView {
    int direction = 0;       // wRichtung
    int rotationCycles = 0;  // RotationCycles of the vehicle set
    bool showHull = false;   // wHull
    bool showTurret = false; // wTurret
    int spriteType = 0;
};

// The shadow group: the directions of the hull part, then those of the
// turret part, each row labelled by the picture it shows ("#0" for row 0).
// Filled only when the hull part has directions. A direction that names no
// picture slot shows its label with empty value cells.
GroupFill shadowGroup(const VehicleGraphicClass& graphic, const ShadowView& view);

// A texture group: one row per frame 0..PicCount-1. Filled only when the set
// has frames; no row is selected.
GroupFill textureGroup(const VehicleGraphicClass& graphic);

// The headings of the group's lists ("Idx", "Hot-X", "Hot-Y" and, for the
// texture groups, "Hot-A", "Hot-B"; empty texts for the rest).
Row headings(int group);

// The group box captions.
QString groupCaption(int group);

} // namespace HotpointRows
