/*
 * Tests two copies made by VehicleTeamClass: CopyAllDataFrom, which copies a whole vehicle set,
 * and CopyInternallyShadows, which copies one shadow view into the other. For CC2 textures, the
 * deep copy replaces hull hotpoint 0 with the table row matched by the number in the texture name.
 * It falls back to the picture centre when no usable row or cell is found. Other editions and sets
 * without picture 0 keep their hotpoints and never ask the provider for a table. The shadow copy
 * gives the destination fresh pictures and the source's counts, while the destination's name,
 * path, view and version stay its own.
 */
#include "cc2/hottable/Cc2HotpointTable.h"
#include "model/ModelTestSets.h"
#include "model/VehicleTeamClass.h"

#include <gtest/gtest.h>

using namespace modeltest;

namespace {

// A CC2 vehicle whose NORMAL hull texture is "Txtr002", 19 x 43.
class Cc2DeepCopy : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from a CC2 source whose hull hotpoint 0 is (3, 4), so any other result
        // shows that the table or the centre was used.
        src = newInitSet();
        src->TextureType = VehicleTeamClass::TextureTypeCC2;
        hull().Name = "Txtr002";
        hull().FullPath = "/cc2/Txtr002";
        hull().Pic[0] = makePicture(19, 43);
        hull().PicCount = 1;
        hull().HotX[0] = 3;
        hull().HotY[0] = 4;
        dst = newInitSet();
    }
    // Resets the hotpoint source after each test, so a table installed by one test is not read by
    // the next.
    void TearDown() override { setCc2HotpointSource(nullptr); }

    VG& hull() { return *src->GraphicHullS; }
    // Copies all of src into dst on each call, so loops can change src between calls and check
    // every result.
    std::pair<int, int> copiedHotpoint()
    {
        dst->CopyAllDataFrom(src.get());
        return {dst->GraphicHullS->HotX[0], dst->GraphicHullS->HotY[0]};
    }

    VehicleTeamPtr src;
    VehicleTeamPtr dst;
};

using Hot = std::pair<int, int>;

} // namespace

TEST_F(Cc2DeepCopy, HotpointZeroComesFromTheTableRowOfTheName)
{
    // (10, 22) is the built-in table's row for the number 002 in "Txtr002".
    EXPECT_EQ(copiedHotpoint(), Hot(10, 22));
    // The other slots and sets are copied as they stand.
    EXPECT_EQ(dst->GraphicHullS->HotX[1], 0);
}

TEST_F(Cc2DeepCopy, HotpointZeroIsTheCentreWithoutAUsableRow)
{
    // The names cover a number with no row, non-digit characters, a negative number, a name
    // without the prefix, bare digits and the empty name. Each falls back to the centre of 19 x
    // 43, which by integer halving is (9, 21).
    const char* names[] = {"Txtr999", "Txtr0a2", "Txtr-12", "Hull", "02", ""};
    for (const char* name : names) {
        hull().Name = name;
        EXPECT_EQ(copiedHotpoint(), Hot(9, 21)) << name;
    }
}

TEST_F(Cc2DeepCopy, ATableWithoutItsAnimationRowsIsNotRead)
{
    Cc2HotpointTable table;
    table.clear();
    for (int r = 0; r < Cc2HotpointSource::HotTableVehicleRows; ++r)
        table.addRow(Cc2HotpointTable::defaultRows()[size_t(r)]);
    // With only the vehicle rows the last index is 153, and the copy ignores the table. Adding row
    // 154 makes it readable, and row 2 is the one "Txtr002" selects.
    ASSERT_EQ(table.lastIndex(), 153);
    setCc2HotpointSource(&table);
    EXPECT_EQ(copiedHotpoint(), Hot(9, 21));

    table.addRow(Cc2HotpointTable::defaultRows()[154]);
    table.setCell(2, Cc2HotpointSource::HotTableColumnHotX, "-5");
    EXPECT_EQ(copiedHotpoint(), Hot(-5, 22));

    // Cells are read as whole numbers; one that holds none leaves its
    // coordinate at the centre.
    const struct {
        const char* x;
        const char* y;
        Hot hot;
    } cells[] = {{" 7 ", "8.9", {7, 8}}, {"12abc", "3", {9, 3}}, {"", "x5", {9, 21}}, {"99999999999", "-2", {9, -2}}};
    for (const auto& c : cells) {
        table.setCell(2, Cc2HotpointSource::HotTableColumnHotX, c.x);
        table.setCell(2, Cc2HotpointSource::HotTableColumnHotY, c.y);
        EXPECT_EQ(copiedHotpoint(), c.hot) << c.x << " / " << c.y;
    }

    // A provider that returns no table also yields the centre.
    setCc2HotpointSourceProvider([] { return static_cast<Cc2HotpointSource*>(nullptr); });
    EXPECT_EQ(copiedHotpoint(), Hot(9, 21));
}

TEST_F(Cc2DeepCopy, OtherEditionsAndEmptyTexturesLeaveTheTableAlone)
{
    int lookups = 0;
    // Counts provider calls, to show the table is never consulted in the cases below.
    setCc2HotpointSourceProvider([&lookups] {
        ++lookups;
        return &builtInCc2HotpointTable();
    });
    for (int type : {VehicleTeamClass::TextureTypeCC3, VehicleTeamClass::TextureTypeCC4}) {
        src->TextureType = type;
        EXPECT_EQ(copiedHotpoint(), Hot(3, 4));
    }
    EXPECT_EQ(lookups, 0);

    // A CC2 vehicle without turret: its turret sets hold no picture 0.
    src->TextureType = VehicleTeamClass::TextureTypeCC2;
    // Without hull picture 0 the source hotpoint 3 is kept, and the turret's 7 passes through
    // unchanged.
    hull().Pic[0] = nullptr;
    src->GraphicTurretS->HotX[0] = 7;
    dst = newInitSet();
    dst->CopyAllDataFrom(src.get());
    EXPECT_EQ(lookups, 0);
    EXPECT_EQ(dst->GraphicHullS->HotX[0], 3);
    EXPECT_EQ(dst->GraphicTurretS->HotX[0], 7);
}

TEST(VehicleTeamClassDeepCopy, CopyIsIndependentOfItsSource)
{
    auto src = newInitSet();
    // fillVehicle sets the counts and sequence values that are read back at the end of this test.
    fillVehicle(*src, 1, 64, 32, 32);
    auto dst = newInitSet();
    dst->CopyAllDataFrom(src.get());

    src->ShadowS->Pic[0]->set(0, 0, 0x0F0F);
    EXPECT_NE(dst->ShadowS->Pic[0]->at(0, 0), 0x0F0F);
    dst->ShadowB->Pic[1]->set(0, 0, 0x0F0F);
    EXPECT_NE(src->ShadowB->Pic[1]->at(0, 0), 0x0F0F);
    dst->ShadowS->AnimCount[0] = 64;
    dst->ShadowS->AnimSeq[1][0] = 5;
    EXPECT_EQ(src->ShadowS->AnimCount[0], 32);
    EXPECT_EQ(src->ShadowS->AnimSeq[1][0], 1300);
}

namespace {

// Member pointers pick the two shadow views. toNormal true copies ShadowB into ShadowS, and false
// copies the other way.
struct InternalCopyCase {
    bool toNormal;
    VehicleGraphicPtr VehicleTeamClass::*source;
    VehicleGraphicPtr VehicleTeamClass::*destination;
};
const InternalCopyCase kDirections[] = {
    {true, &VehicleTeamClass::ShadowB, &VehicleTeamClass::ShadowS},
    {false, &VehicleTeamClass::ShadowS, &VehicleTeamClass::ShadowB},
};

} // namespace

TEST(VehicleTeamClassInternalCopy, CopiesShadowsIntoTheOtherViewWithNewPictures)
{
    for (const auto& d : kDirections) {
        SCOPED_TRACE(d.toNormal);
        auto v = newInitSet();
        v->SpriteType = VehicleTeamClass::SpriteTypeCC2;
        v->HasTurret = true;
        v->changedShadows = false;
        // fillSet's last three arguments become PicCount and AnimCount, as the checks below
        // confirm: 64 pictures and {32, 0} for the source.
        fillSet(*(v.get()->*d.source), 1, 64, 32, 0);
        fillSet(*(v.get()->*d.destination), 2, 80, 40, 32);
        const VG& src = *(v.get()->*d.source);
        const VG& dst = *(v.get()->*d.destination);
        const VG before = dst;
        const VG srcBefore = src;
        const VehicleGraphicPtr hullS = v->GraphicHullS;

        v->CopyInternallyShadows(d.toNormal);

        expectSameSet(src, srcBefore);
        // Name, path, view and version stay the destination's.
        EXPECT_EQ(dst.Name, before.Name);
        EXPECT_EQ(dst.FullPath, before.FullPath);
        EXPECT_EQ(dst.ScaleType, before.ScaleType);
        EXPECT_EQ(dst.versionIDtex, before.versionIDtex);
        EXPECT_EQ(dst.PicCount, 64);
        EXPECT_EQ(dst.AnimCount, (std::array<int, 2>{32, 0}));
        // Slots below the source's 64 pictures take its hotpoints and new pixel copies. Only the
        // first 32 entries of sequence 0 are replaced. Sequence 1 is untouched because the
        // source's count for it is 0.
        for (int i = 0; i < VG::SlotCount; ++i) {
            SCOPED_TRACE(i);
            const size_t s = size_t(i);
            const VG& from = i < 64 ? src : before;
            EXPECT_EQ(dst.HotX[s], from.HotX[s]);
            EXPECT_EQ(dst.HotY[s], from.HotY[s]);
            EXPECT_EQ(dst.HotA[s], from.HotA[s]);
            EXPECT_EQ(dst.HotB[s], from.HotB[s]);
            if (i >= 64) {
                EXPECT_EQ(dst.Pic[s], before.Pic[s]);
            } else if (!src.Pic[s]) {
                EXPECT_EQ(dst.Pic[s], nullptr);
            } else {
                ASSERT_NE(dst.Pic[s], nullptr);
                EXPECT_NE(dst.Pic[s], src.Pic[s]);
                EXPECT_TRUE(dst.Pic[s]->samePixels(*src.Pic[s]));
                // Copied pictures come out opaque, whatever flag the source picture had.
                EXPECT_FALSE(dst.Pic[s]->transparent);
            }
            EXPECT_EQ(dst.AnimSeq[0][s], (i < 32 ? src : before).AnimSeq[0][s]);
            EXPECT_EQ(dst.AnimSeq[1][s], before.AnimSeq[1][s]);
        }
        // Painting one view leaves the other alone.
        dst.Pic[0]->set(0, 0, 0x0001);
        EXPECT_NE(src.Pic[0]->at(0, 0), 0x0001);
        // The rest of the vehicle set is untouched.
        EXPECT_TRUE(v->HasTurret);
        EXPECT_FALSE(v->changedShadows);
        EXPECT_EQ(v->GraphicHullS, hullS);
    }
}

TEST(VehicleTeamClassInternalCopy, ASourceWithoutPicturesChangesNothing)
{
    // A zero or negative PicCount stops the copy even though AnimCount is 5.
    for (int picCount : {0, -4}) {
        auto v = newInitSet();
        fillSet(*v->ShadowS, 2, 10, 8, 0);
        v->ShadowB->PicCount = picCount;
        v->ShadowB->AnimCount = {5, 5};
        const VG before = *v->ShadowS;
        v->CopyInternallyShadows(true);
        expectSameSet(*v->ShadowS, before);
    }
    auto v = newInitSet();
    // A null source leaves the destination with no pictures.
    v->ShadowB = nullptr;
    v->CopyInternallyShadows(true);
    EXPECT_EQ(v->ShadowS->PicCount, 0);
}

TEST(VehicleTeamClassInternalCopy, CountsAboveTheSlotsStopAtTheLastSlot)
{
    auto v = newInitSet();
    // The counts are stored as given, but the copy stops at the last slot, checked here at index
    // 128.
    fillSet(*v->ShadowB, 1, 300, 500, 129);
    v->CopyInternallyShadows(true);
    const VG& dst = *v->ShadowS;
    EXPECT_EQ(dst.PicCount, 300);
    EXPECT_EQ(dst.AnimCount, (std::array<int, 2>{500, 129}));
    EXPECT_EQ(dst.HotB[128], v->ShadowB->HotB[128]);
    EXPECT_EQ(dst.AnimSeq[1][128], v->ShadowB->AnimSeq[1][128]);
    EXPECT_TRUE(dst.Pic[128]->samePixels(*v->ShadowB->Pic[128]));
}

TEST(VehicleTeamClassInternalCopy, AMissingDestinationIsMadeForItsView)
{
    auto v = newInitSet();
    fillSet(*v->ShadowS, 1, 4, 4, 0);
    // The created ShadowB is zoomed, and its sequence entries past the four copied ones read -1.
    v->ShadowB = nullptr;
    v->CopyInternallyShadows(false);
    ASSERT_NE(v->ShadowB, nullptr);
    EXPECT_EQ(v->ShadowB->ScaleType, VG::ScaleTypeZoomed);
    EXPECT_EQ(v->ShadowB->PicCount, 4);
    EXPECT_EQ(v->ShadowB->AnimSeq[0][4], -1);
}
