/*
 * Tests the HotpointRows functions that turn a picture set into table text: shadowGroup and
 * textureGroup return a GroupFill holding a label and four value cells per row, an all row,
 * whether every row shares its values, whether anything was filled, and which row to select.
 * shadowSet builds hull directions showing slots 0 to n-1 and turret directions showing the slots
 * after them, all with hotpoint (10, 20); textureSet gives frames carrying all four hotpoint
 * values. The cases cover identical against individual mode, labels drawn from the direction
 * tables, empty groups, out-of-range tables and the selected row for a view.
 */
#include "editor/hotpoints/HotpointRows.h"
#include "model/VehicleGraphicClass.h"
#include "model/VehicleTeamClass.h"

#include <gtest/gtest.h>

using namespace HotpointRows;

namespace {

// A shadow set of `directions` hull directions, direction d showing slot d,
// every hotpoint (10, 20).
VehicleGraphicClass shadowSet(int directions, int turretDirections = 0)
{
    VehicleGraphicClass g;
    g.InitNormalView();
    g.PicCount = directions + turretDirections;
    for (int i = 0; i < g.PicCount; ++i) {
        g.Pic[size_t(i)] = makePicture(4, 4);
        g.HotX[size_t(i)] = 10;
        g.HotY[size_t(i)] = 20;
    }
    // AnimCount[0] and [1] give the hull and turret row counts; AnimSeq maps each row to the slot
    // it shows.
    g.AnimCount[0] = directions;
    g.AnimCount[1] = turretDirections;
    for (int d = 0; d < directions; ++d)
        g.AnimSeq[0][size_t(d)] = d;
    for (int d = 0; d < turretDirections; ++d)
        g.AnimSeq[1][size_t(d)] = directions + d;
    return g;
}

VehicleGraphicClass textureSet(int frames)
{
    VehicleGraphicClass g;
    g.InitNormalView();
    g.PicCount = frames;
    // No pictures are set: a texture group is expected to fill from PicCount and the hotpoint
    // arrays alone.
    for (int i = 0; i < frames; ++i) {
        g.HotX[size_t(i)] = 1;
        g.HotY[size_t(i)] = 2;
        g.HotA[size_t(i)] = 3;
        g.HotB[size_t(i)] = -4;
    }
    return g;
}

// Fields in the order direction, cycles, hull, turret, sprite type, as the selection cases spell
// them out.
ShadowView hullView(int direction) { return {direction, 32, true, false, 2}; }

QStringList labels(const GroupFill& f)
{
    QStringList out;
    for (const Row& r : f.rows)
        out << r[0];
    return out;
}

} // namespace

TEST(HotpointRows, AllAlikeGivesIdenticalModeWithTheValuesInTheAllRow)
{
    const GroupFill f = shadowGroup(shadowSet(3), hullView(0));
    ASSERT_TRUE(f.filled);
    EXPECT_TRUE(f.identical);
    // Shadow rows leave the last two cells empty; in identical mode the all row repeats the shared
    // values.
    EXPECT_EQ(f.allRow, (Row{"all", "10", "20", "", ""}));
    EXPECT_EQ(labels(f), (QStringList{"#0", "#1", "#2"}));
    EXPECT_EQ(f.rows[2], (Row{"#2", "10", "20", "", ""}));

    const GroupFill t = textureGroup(textureSet(1));
    ASSERT_TRUE(t.filled);
    EXPECT_TRUE(t.identical);
    EXPECT_EQ(t.allRow, (Row{"all", "1", "2", "3", "-4"}));
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0], (Row{"#0", "1", "2", "3", "-4"}));
    // A texture group gets no view, so no row is selected.
    EXPECT_EQ(t.selectedRow, -1);
}

TEST(HotpointRows, OneDifferingValueSwitchesToIndividualMode)
{
    // Shadow: a hull direction, a turret direction. Texture: each of the four columns.
    {
        VehicleGraphicClass g = shadowSet(4);
        // One differing hot Y in the last hull row is enough to blank the all row.
        g.HotY[3] = 21;
        const GroupFill f = shadowGroup(g, hullView(0));
        EXPECT_FALSE(f.identical);
        EXPECT_EQ(f.allRow, (Row{"all", "", "", "", ""}));
    }
    {
        VehicleGraphicClass g = shadowSet(4, 2);
        g.HotX[5] = 11;  // last turret direction
        EXPECT_FALSE(shadowGroup(g, hullView(0)).identical);
    }
    for (int column = 0; column < 4; ++column) {
        VehicleGraphicClass g = textureSet(17);
        std::array<int, VehicleGraphicClass::SlotCount>* arrays[] = {&g.HotX, &g.HotY, &g.HotA, &g.HotB};
        (*arrays[column])[16] += 1;
        const GroupFill f = textureGroup(g);
        EXPECT_FALSE(f.identical) << column;
        EXPECT_EQ(f.allRow, (Row{"all", "", "", "", ""})) << column;
        EXPECT_EQ(f.rows.size(), 17u);
    }
}

TEST(HotpointRows, ShadowRowsAreLabelledByThePictureTheyShow)
{
    VehicleGraphicClass g = shadowSet(3, 2);
    // Hull rows show slots 5, 5 and 7, turret rows slots 0 and 4; slot 5 carries hot X 99.
    g.AnimSeq[0][0] = 5;
    g.AnimSeq[0][1] = 5;
    g.AnimSeq[0][2] = 7;
    g.AnimSeq[1][0] = 0;
    g.AnimSeq[1][1] = 4;
    g.HotX[5] = 99;
    g.HotY[5] = 20;
    const GroupFill f = shadowGroup(g, hullView(0));
    // Row 0 is always "#0"; the turret rows follow the hull rows.
    EXPECT_EQ(labels(f), (QStringList{"#0", "#5", "#7", "#0", "#4"}));
    // Row 0 keeps the label #0 whatever it shows, yet its values come from slot 5, so the first
    // two rows both read 99.
    EXPECT_EQ(f.rows[0], (Row{"#0", "99", "20", "", ""}));
    EXPECT_EQ(f.rows[1], (Row{"#5", "99", "20", "", ""}));
}

TEST(HotpointRows, GroupsWithoutContentStayUnfilled)
{
    VehicleGraphicClass turretOnly = shadowSet(0, 4);
    // Turret directions alone do not fill a shadow group.
    EXPECT_FALSE(shadowGroup(turretOnly, hullView(0)).filled);
    EXPECT_TRUE(shadowGroup(turretOnly, hullView(0)).rows.empty());
    EXPECT_FALSE(textureGroup(textureSet(0)).filled);
}

TEST(HotpointRows, BrokenDirectionTablesStillGiveTheRowLayout)
{
    VehicleGraphicClass g = shadowSet(3);
    // Slot -1 still gives a labelled row, with empty values, which counts as differing from the
    // rest.
    g.AnimSeq[0][1] = -1;
    g.AnimCount[1] = 100000;  // a count far beyond the table
    const GroupFill f = shadowGroup(g, hullView(0));
    // The turret count is capped at SlotCount, so 3 hull rows plus SlotCount turret rows.
    ASSERT_EQ(f.rows.size(), size_t(3 + VehicleGraphicClass::SlotCount));
    EXPECT_EQ(f.rows[1], (Row{"#-1", "", "", "", ""}));
    EXPECT_FALSE(f.identical);

    VehicleGraphicClass t = textureSet(1);
    // PicCount is likewise capped at SlotCount.
    t.PicCount = 5000;
    EXPECT_EQ(textureGroup(t).rows.size(), size_t(VehicleGraphicClass::SlotCount));
}

TEST(HotpointRows, SelectionFollowsTheDirectionOnView)
{
    struct Case { int direction, cycles; bool hull, turret; int spriteType; int hullDirs, turretDirs; int selected; };
    // Hull view selects the direction itself when it is at least 0, below cycles and below the
    // hull row count; turret view selects only for sprite type 2, at cycles plus direction: 32 + 3
    // = 35, 16 + 3 = 19. With both flags the hull choice wins, and with neither nothing is
    // selected.
    const Case cases[] = {
        {0, 32, true, false, 2, 32, 0, 0},
        {5, 32, true, true, 3, 32, 0, 5},
        {-1, 32, true, false, 2, 32, 0, -1},
        {32, 32, true, false, 2, 32, 0, -1},   // direction equal to RotationCycles
        {40, 64, true, false, 2, 32, 0, -1},   // beyond the last row
        {3, 32, false, true, 4, 32, 32, -1},   // turret rows only count in CC2 sets
        {3, 32, false, true, 2, 32, 32, 35},   // turret row of the direction
        {3, 32, false, false, 2, 32, 32, -1},
        {3, 16, false, true, 2, 32, 32, 19},   // counted from RotationCycles
    };
    for (const Case& c : cases) {
        const GroupFill f = shadowGroup(shadowSet(c.hullDirs, c.turretDirs),
                                        ShadowView{c.direction, c.cycles, c.hull, c.turret, c.spriteType});
        EXPECT_EQ(f.selectedRow, c.selected) << "direction " << c.direction << " sprite type " << c.spriteType;
    }
}

TEST(HotpointRows, HeadingsAndCaptions)
{
    EXPECT_EQ(headings(HotGroupShadow), (Row{"Idx", "Hot-X", "Hot-Y", "", ""}));
    EXPECT_EQ(headings(HotGroupTurret), (Row{"Idx", "Hot-X", "Hot-Y", "Hot-A", "Hot-B"}));
    EXPECT_EQ(groupCaption(HotGroupHull), "Hull texture hotpoints");
}
