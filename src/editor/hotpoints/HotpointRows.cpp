/*
 * Builds the text rows of a hotpoint group's lists from a picture set. The shadow group gets one
 * row per hull direction, then one per turret direction, reaching pictures through AnimSeq; a
 * texture group gets one row per frame. addRow collects the rows and clears identical as soon as a
 * value cell differs from row 0. finishAllRow then copies row 0's values into the "all" row only
 * while identical still holds. shadowSelection picks the per-frame row for the direction on view.
 */
#include "editor/hotpoints/HotpointRows.h"

#include "model/VehicleGraphicClass.h"
#include "model/VehicleTeamClass.h"

namespace HotpointRows {

namespace {

// Appends a row and switches the group to individual mode when one of the
// first valueColumns value cells differs from row 0.
void addRow(GroupFill& fill, const Row& row, int valueColumns)
{
    fill.rows.push_back(row);
    // The first row is the reference and has nothing to compare with.
    if (fill.rows.size() == 1)
        return;
    const Row& first = fill.rows.front();
    // valueColumns is Hot-Y for shadows and Hot-B for textures, so the shadow's empty A and B
    // cells are never compared. Once identical is false it stays false.
    for (int c = HotColumnX; c <= valueColumns; ++c) {
        if (row[size_t(c)] != first[size_t(c)]) {
            fill.identical = false;
            return;
        }
    }
}

Row shadowRow(const VehicleGraphicClass& g, int slot, bool firstRow)
{
    Row row;
    // Row 0 reads "#0" whatever it shows; every other row names its slot, so a direction showing
    // slot 7 reads "#7". A non-slot entry leaves empty values, which differ from numbers and so
    // end identical mode.
    row[HotColumnIdx] = firstRow ? QStringLiteral("#0") : QStringLiteral("#") + QString::number(slot);
    if (VehicleGraphicClass::isSlot(slot)) {
        row[HotColumnX] = QString::number(g.HotX[size_t(slot)]);
        row[HotColumnY] = QString::number(g.HotY[size_t(slot)]);
    }
    return row;
}

void finishAllRow(GroupFill& fill, int valueColumns)
{
    fill.allRow[HotColumnIdx] = QStringLiteral("all");
    if (fill.identical)
        for (int c = HotColumnX; c <= valueColumns; ++c)
            fill.allRow[size_t(c)] = fill.rows.front()[size_t(c)];
}

int shadowSelection(const ShadowView& v, int rowCount)
{
    const int d = v.direction;
    const int n = v.rotationCycles;
    if (d < 0)
        return -1;
    // With the hull shown, direction d selects row d if it lies below both RotationCycles and the
    // row count.
    if (d < n && d < rowCount && v.showHull)
        return d;
    // Only the turret of a CC2 set shown: turret rows follow the hull rows, so with 16 rotation
    // cycles, direction 3 selects row 19. The row count comes from AnimCount, not RotationCycles,
    // hence the check.
    if (n + d < rowCount && !v.showHull && v.showTurret && v.spriteType == VehicleTeamClass::SpriteTypeCC2)
        return n + d;
    return -1;
}

} // namespace

GroupFill shadowGroup(const VehicleGraphicClass& g, const ShadowView& view)
{
    GroupFill fill;
    // The direction table has 129 entries per part, whatever a file claimed.
    const int hullDirections = VehicleGraphicClass::slotsBelow(g.AnimCount[VehicleGraphicClass::AnimPartHull]);
    const int turretDirections = VehicleGraphicClass::slotsBelow(g.AnimCount[VehicleGraphicClass::AnimPartTurret]);
    // Without hull directions the group stays unfilled, even when the turret part has directions.
    if (hullDirections <= 0)
        return fill;
    fill.filled = true;
    for (int d = 0; d < hullDirections; ++d)
        addRow(fill, shadowRow(g, g.AnimSeq[VehicleGraphicClass::AnimPartHull][size_t(d)], d == 0), HotColumnY);
    for (int d = 0; d < turretDirections; ++d)
        addRow(fill, shadowRow(g, g.AnimSeq[VehicleGraphicClass::AnimPartTurret][size_t(d)], false), HotColumnY);
    finishAllRow(fill, HotColumnY);
    fill.selectedRow = shadowSelection(view, int(fill.rows.size()));
    return fill;
}

GroupFill textureGroup(const VehicleGraphicClass& g)
{
    GroupFill fill;
    const int frames = VehicleGraphicClass::slotsBelow(g.PicCount);
    // A set with no frames leaves the group unfilled and its controls untouched.
    if (frames <= 0)
        return fill;
    fill.filled = true;
    for (int i = 0; i < frames; ++i) {
        const size_t s = size_t(i);
        Row row;
        row[HotColumnIdx] = QStringLiteral("#") + QString::number(i);
        row[HotColumnX] = QString::number(g.HotX[s]);
        row[HotColumnY] = QString::number(g.HotY[s]);
        row[HotColumnA] = QString::number(g.HotA[s]);
        row[HotColumnB] = QString::number(g.HotB[s]);
        addRow(fill, row, HotColumnB);
    }
    finishAllRow(fill, HotColumnB);
    return fill;
}

Row headings(int group)
{
    // The shadow group keeps empty headings over its unused columns 3 and 4.
    Row row{QStringLiteral("Idx"), QStringLiteral("Hot-X"), QStringLiteral("Hot-Y"), QString(), QString()};
    if (group == HotGroupHull || group == HotGroupTurret) {
        row[HotColumnA] = QStringLiteral("Hot-A");
        row[HotColumnB] = QStringLiteral("Hot-B");
    }
    return row;
}

QString groupCaption(int group)
{
    switch (group) {
    case HotGroupShadow: return QStringLiteral("Shadow hotpoints");
    case HotGroupHull: return QStringLiteral("Hull texture hotpoints");
    case HotGroupTurret: return QStringLiteral("Turret texture hotpoints");
    default: return QString();
    }
}

} // namespace HotpointRows
