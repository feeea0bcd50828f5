/*
 * Checks the picture set's two view resets, its hotpoint copy and its bounded lookups. Reset cases
 * fill every field away from the empty state and require all of it cleared, with only the scale
 * type and texture version telling the views apart; table cases give, for each PicCount, how many
 * slots the hotpoint copy reaches.
 */
#include "model/VehicleGraphicClass.h"

#include <gtest/gtest.h>

namespace {

using VG = VehicleGraphicClass;

// A set with every slot, hotpoint and animation entry filled.
void fillEverything(VG& set)
{
    // Every value here differs from what expectEmpty requires (animation entries start at 0
    // against its -1), so any field a reset leaves behind fails the check.
    set.FullPath = "/x/VehS001";
    set.Name = "VehS001";
    set.ScaleType = 7;
    set.PicCount = 40;
    set.versionIDtex = 9;
    set.fileEntryCount = 17;
    set.AnimCount = {12, 13};
    for (int i = 0; i < VG::SlotCount; ++i) {
        set.Pic[size_t(i)] = makePicture(2, 2);
        set.HotX[size_t(i)] = i + 1;
        set.HotY[size_t(i)] = i + 2;
        set.HotA[size_t(i)] = i + 3;
        set.HotB[size_t(i)] = i + 4;
        set.AnimSeq[0][size_t(i)] = i;
        set.AnimSeq[1][size_t(i)] = i;
    }
}

void expectEmpty(const VG& set, int scaleType, int versionIDtex)
{
    EXPECT_TRUE(set.FullPath.isEmpty());
    EXPECT_TRUE(set.Name.isEmpty());
    EXPECT_EQ(set.ScaleType, scaleType);
    EXPECT_EQ(set.versionIDtex, versionIDtex);
    EXPECT_EQ(set.fileEntryCount, 0);
    EXPECT_EQ(set.PicCount, 0);
    EXPECT_EQ(set.AnimCount[0], 0);
    EXPECT_EQ(set.AnimCount[1], 0);
    for (int i = 0; i < VG::SlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(set.Pic[size_t(i)], nullptr);
        EXPECT_EQ(set.HotX[size_t(i)], 0);
        EXPECT_EQ(set.HotY[size_t(i)], 0);
        EXPECT_EQ(set.HotA[size_t(i)], 0);
        EXPECT_EQ(set.HotB[size_t(i)], 0);
        EXPECT_EQ(set.AnimSeq[VG::AnimPartHull][size_t(i)], -1);
        EXPECT_EQ(set.AnimSeq[VG::AnimPartTurret][size_t(i)], -1);
    }
}

} // namespace

TEST(VehicleGraphicClass, ResetsEmptyEverySlotForTheirView)
{
    // Each reset, called through its member pointer, with the scale type and texture version it
    // must leave.
    const struct {
        void (VG::*reset)();
        int scaleType;
        int versionIDtex;
    } cases[] = {
        {&VG::InitNormalView, VG::ScaleTypeNormal, 0},
        {&VG::InitZoomedView, VG::ScaleTypeZoomed, 4},
    };
    for (const auto& c : cases) {
        VG set;
        fillEverything(set);
        (set.*c.reset)();
        expectEmpty(set, c.scaleType, c.versionIDtex);
    }
    // One view turns into the other.
    VG set;
    set.InitNormalView();
    set.InitZoomedView();
    expectEmpty(set, VG::ScaleTypeZoomed, 4);
}

TEST(VehicleGraphicClass, ResetDropsOnlyItsOwnReferences)
{
    VG a, b;
    a.InitNormalView();
    // One picture held by both sets: a's reset clears only a's slot, leaving b's pointer and the
    // pixel it wrote as they were.
    PicturePtr pic = makePicture(3, 3);
    pic->set(1, 1, 0x1234);
    a.Pic[5] = pic;
    b.Pic[5] = pic;
    a.InitZoomedView();
    ASSERT_EQ(b.Pic[5], pic);
    EXPECT_EQ(b.Pic[5]->at(1, 1), 0x1234);
}

TEST(VehicleGraphicClass, CopyHotXYtoHotABCoversTheCountedSlots)
{
    // PicCount -> number of slots whose second anchor takes the hotpoint.
    const struct {
        int picCount;
        int copied;
    } cases[] = {{0, 0}, {-3, 0}, {5, 5}, {127, 127}, {128, 129}, {400, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picCount);
        VG set;
        fillEverything(set);
        set.PicCount = c.picCount;
        set.CopyHotXYtoHotAB();
        for (int i = 0; i < VG::SlotCount; ++i) {
            const bool copied = i < c.copied;
            // A copied slot takes HotX i+1 and HotY i+2 from fillEverything; the rest keep their
            // own i+3 and i+4.
            EXPECT_EQ(set.HotA[size_t(i)], copied ? i + 1 : i + 3) << i;
            EXPECT_EQ(set.HotB[size_t(i)], copied ? i + 2 : i + 4) << i;
        }
    }
}

TEST(VehicleGraphicClass, LookupsOutsideTheTableGiveNoPicture)
{
    VG set;
    set.InitNormalView();
    set.Pic[3] = makePicture(1, 1);
    set.AnimSeq[0][0] = 3;
    set.AnimSeq[0][1] = -1;
    set.AnimSeq[0][2] = 129;
    EXPECT_EQ(set.animPic(0, 0), set.Pic[3]);
    // Entries -1 and 129, part 2, entry index 129 and slots -1 and 129 all fall outside the tables
    // and give no picture.
    EXPECT_EQ(set.animPic(0, 1), nullptr);
    EXPECT_EQ(set.animPic(0, 2), nullptr);
    EXPECT_EQ(set.animPic(2, 0), nullptr);
    EXPECT_EQ(set.animPic(0, 129), nullptr);
    EXPECT_EQ(set.picAt(-1), nullptr);
    EXPECT_EQ(set.picAt(129), nullptr);
}
