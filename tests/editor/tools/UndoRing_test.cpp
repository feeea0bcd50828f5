/*
 * Checks the undo ring made by UndoSteps::buildRing and the functions that push steps onto it and
 * take them back. The ring is a circle of elements, and current moves forward on each push and
 * back on each undo. Each undo reports whether it restored a picture, a texture frame or the
 * vehicle's graphics state, or did nothing. The tests cover how many steps the ring keeps, pushes
 * with nothing to store, and what each kind of step puts back. They also cover frame counts raised
 * by a texture step and steps that carry only a cut-out.
 */
#include "editor/tools/UndoElementClass.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using Task = UndoElementClass;

// A picture of one value, 4 x 3 by default.
PicturePtr pictureOf(uint16_t value, int w = 4, int h = 3)
{
    auto p = makePicture(w, h);
    p->fill(value);
    return p;
}

TEST(UndoRing, HasSizePlusOneEmptyElementsInACircle)
{
    // Following successor size + 1 times must return to the front after meeting size + 1 different
    // elements, each linked back by its successor's predecessor.
    for (const int size : {1, 10, 100}) {
        UndoRing ring = UndoSteps::buildRing(size);
        ASSERT_EQ(ring.size(), size_t(size) + 1);
        std::set<UndoElementClass*> seen;
        UndoElementClass* e = ring.front().get();
        for (size_t i = 0; i < ring.size(); ++i) {
            EXPECT_FALSE(e->Pending());
            EXPECT_EQ(e->successor->predecessor, e);
            seen.insert(e);
            e = e->successor;
        }
        EXPECT_EQ(e, ring.front().get());
        EXPECT_EQ(seen.size(), ring.size());
    }
    // Size 0 builds the same two elements as size 1.
    EXPECT_EQ(UndoSteps::buildRing(0).size(), 2u);
}

TEST(UndoRing, TakesBackEveryStepItHoldsAndNoMore)
{
    // Ring size 10: twelve picture edits, of which the last eleven come back
    // one by one; the first one was overwritten.
    UndoRing ring = UndoSteps::buildRing(10);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    auto frame = pictureOf(0);
    // Each push stores the frame before the next fill, so the twelve pushes store the values 0 to
    // 11.
    for (uint16_t edit = 1; edit <= 12; ++edit) {
        ASSERT_TRUE(UndoSteps::pushPicture(current, frame));
        frame->fill(edit);
    }
    // The undos give back 11 down to 1; the stored 0 was overwritten when the ring came round.
    for (uint16_t expected = 11; expected >= 1; --expected) {
        ASSERT_TRUE(current->Pending());
        EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Picture);
        EXPECT_EQ(frame->at(0, 0), expected);
    }
    EXPECT_FALSE(current->Pending());
    // Once nothing is pending, undo reports Nothing and leaves the frame at 1.
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Nothing);
    EXPECT_EQ(frame->at(0, 0), 1);
}

TEST(UndoRing, SizeOneKeepsTwoSteps)
{
    UndoRing ring = UndoSteps::buildRing(1);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    auto a = pictureOf(1), b = pictureOf(2), c = pictureOf(3);
    // Each picture is pushed and then filled with 0x1234, so only a restored picture gets its old
    // value back.
    for (const auto& p : {a, b, c}) {
        UndoSteps::pushPicture(current, p);
        p->fill(0x1234);
    }
    UndoSteps::undo(current, &vehicle);
    UndoSteps::undo(current, &vehicle);
    EXPECT_FALSE(current->Pending());
    EXPECT_EQ(c->at(0, 0), 3);
    EXPECT_EQ(b->at(0, 0), 2);
    // Only c and b come back; a's step was overwritten, so a keeps 0x1234.
    EXPECT_EQ(a->at(0, 0), 0x1234);
}

TEST(UndoRing, APushWithNothingToStoreKeepsTheHistory)
{
    UndoRing ring = UndoSteps::buildRing(10);
    UndoElementPtr current = ring.front();
    auto frame = pictureOf(5);
    UndoSteps::pushPicture(current, frame);
    const UndoElementPtr before = current;
    // A null picture, a zero-width picture, a null vehicle and a null texture are each refused
    // with false and do not move current.
    EXPECT_FALSE(UndoSteps::pushPicture(current, nullptr));
    EXPECT_FALSE(UndoSteps::pushPicture(current, makePicture(0, 4)));
    EXPECT_FALSE(UndoSteps::pushVehicle(current, nullptr));
    EXPECT_FALSE(UndoSteps::pushTexture(current, nullptr, Task::UndoTaskHullNormal, 0));
    EXPECT_EQ(current, before);
    EXPECT_TRUE(current->Pending());

    UndoElementPtr none;
    // With no current element, nothing can be pushed.
    EXPECT_FALSE(UndoSteps::pushPicture(none, frame));
}

TEST(UndoRing, RestoreCopiesEveryPixelWhiteIncluded)
{
    UndoRing ring = UndoSteps::buildRing(3);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    auto frame = pictureOf(Picture::White);
    frame->set(1, 1, 0x001F);
    frame->transparent = true;
    UndoSteps::pushPicture(current, frame);
    // The stored copy keeps the transparent flag and every pixel but is a different object from
    // the frame.
    EXPECT_TRUE(current->pic->transparent);
    EXPECT_TRUE(current->pic->samePixels(*frame));
    EXPECT_NE(current->pic, frame);
    const PicturePtr original = frame->clone();
    frame->fill(0x03E0);
    UndoSteps::undo(current, &vehicle);
    // The restore also copies the white pixels of a transparent picture, so the frame matches its
    // original exactly.
    EXPECT_TRUE(frame->samePixels(*original));
}

TEST(UndoRing, StorePicLeavesSourcePicToThePusher)
{
    UndoElementClass e;
    auto old = pictureOf(1);
    e.SourcePic = old;
    e.StorePic(pictureOf(2));
    // StorePic sets the task but leaves SourcePic as it was.
    EXPECT_EQ(e.Task, Task::UndoTaskPicture);
    EXPECT_EQ(e.SourcePic, old);
    // An empty picture stores nothing: the task goes back to none and pic is cleared.
    e.StorePic(makePicture(0, 0));
    EXPECT_EQ(e.Task, Task::UndoTaskNone);
    EXPECT_FALSE(e.pic);
}

TEST(UndoRing, AdvancingEmptiesWhatTheElementHeldBefore)
{
    // Round the ring: the element that held a picture step is reused for a
    // texture step of an empty frame, and keeps nothing of the old step.
    UndoRing ring = UndoSteps::buildRing(1);
    UndoElementPtr current = ring.front();
    auto frame = pictureOf(7);
    // With two elements, the two picture pushes leave current on the element the first push
    // filled, so the texture push reuses it.
    UndoSteps::pushPicture(current, frame);
    UndoSteps::pushPicture(current, frame);
    VehicleTeamClass vehicle;
    vehicle.Init();
    vehicle.GraphicHullB->PicCount = 4;
    ASSERT_TRUE(UndoSteps::pushTexture(current, vehicle.GraphicHullB.get(), Task::UndoTaskHullZoomed, 3));
    EXPECT_EQ(current->Task, Task::UndoTaskHullZoomed);
    EXPECT_EQ(current->TaskIndex, 3);
    // The texture step clears the picture and source that the element held from its earlier
    // picture step.
    EXPECT_FALSE(current->pic);
    EXPECT_FALSE(current->SourcePic);

    // Undoing it empties the frame again.
    vehicle.GraphicHullB->Pic[3] = pictureOf(9);
    // The frame at index 3 was empty when the step was pushed, so undo empties it again.
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Texture);
    EXPECT_FALSE(vehicle.GraphicHullB->Pic[3]);
}

TEST(UndoRing, TextureStepPutsTheStoredCopyBack)
{
    UndoRing ring = UndoSteps::buildRing(10);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    vehicle.Init();
    vehicle.GraphicTurretS->PicCount = 2;
    vehicle.GraphicTurretS->Pic[1] = pictureOf(0x0101);
    UndoSteps::pushTexture(current, vehicle.GraphicTurretS.get(), Task::UndoTaskTurretNormal, 1);
    vehicle.GraphicTurretS->Pic[1] = pictureOf(0x0202);
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Texture);
    EXPECT_EQ(vehicle.GraphicTurretS->Pic[1]->at(0, 0), 0x0101);
    EXPECT_FALSE(current->Pending());

    // A step whose frame is gone is stepped over rather than kept forever.
    UndoSteps::pushTexture(current, vehicle.GraphicTurretS.get(), Task::UndoTaskTurretNormal, 1);
    // Lowering the count to 1 puts index 1 outside the frames, so undo does nothing and drops the
    // step.
    vehicle.GraphicTurretS->PicCount = 1;
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Nothing);
    EXPECT_FALSE(current->Pending());
}

TEST(UndoRing, VehicleStepRestoresCountsAndTablesOnce)
{
    UndoRing ring = UndoSteps::buildRing(10);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    vehicle.Init();
    vehicle.ShadowS->PicCount = 2;
    vehicle.ShadowS->Pic[0] = pictureOf(1);
    vehicle.ShadowS->AnimCount[0] = 2;
    vehicle.ShadowS->AnimSeq[0][1] = 1;
    vehicle.RollingCycles = 3;

    auto frame = pictureOf(0);
    UndoSteps::pushPicture(current, frame);
    frame->fill(5);
    ASSERT_TRUE(UndoSteps::pushVehicle(current, &vehicle));
    // The stored vehicle holds the same picture object as the live vehicle, not a copy.
    EXPECT_EQ(current->veh->ShadowS->Pic[0], vehicle.ShadowS->Pic[0]);

    vehicle.ShadowS->PicCount = 9;
    vehicle.ShadowS->AnimCount[0] = 9;
    vehicle.ShadowS->AnimSeq[0][1] = 7;
    vehicle.RollingCycles = 5;
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Vehicle);
    EXPECT_EQ(vehicle.ShadowS->PicCount, 2);
    EXPECT_EQ(vehicle.ShadowS->AnimCount[0], 2);
    EXPECT_EQ(vehicle.ShadowS->AnimSeq[0][1], 1);
    // RollingCycles keeps its new value: the vehicle step does not restore it.
    EXPECT_EQ(vehicle.RollingCycles, 5);
    // The element that was undone is no longer pending, so the vehicle step cannot be taken back
    // twice.
    EXPECT_FALSE(current->successor->Pending());

    // The picture step before it is still within reach.
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Picture);
    EXPECT_EQ(frame->at(0, 0), 0);
}

TEST(UndoRing, VehicleStepGivesBackEverySlotTableEntryAndSecondAnchor)
{
    // A command that grows a view (32 to 64 directions) and rewrites second
    // anchors: Undo leaves nothing of it behind, also past the old counts.
    UndoRing ring = UndoSteps::buildRing(10);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    vehicle.Init();
    VehicleGraphicClass& s = *vehicle.ShadowS;
    s.PicCount = 32;
    s.AnimCount = {32, 0};
    for (int i = 0; i < 32; ++i) {
        s.Pic[size_t(i)] = pictureOf(uint16_t(i));
        s.AnimSeq[0][size_t(i)] = i;
        s.HotA[size_t(i)] = 100 + i;
    }
    const VehicleGraphicClass* const shadowObject = vehicle.ShadowS.get();
    ASSERT_TRUE(UndoSteps::pushVehicle(current, &vehicle));

    s.PicCount = 64;
    s.AnimCount = {64, 32};
    for (int i = 32; i < 64; ++i) {
        s.Pic[size_t(i)] = pictureOf(7);
        s.AnimSeq[0][size_t(i)] = i;
        s.AnimSeq[1][size_t(i - 32)] = i;
    }
    s.HotA[3] = -1;
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Vehicle);
    // Undo writes the old state into the same ShadowS object instead of swapping in another.
    EXPECT_EQ(vehicle.ShadowS.get(), shadowObject);
    EXPECT_EQ(s.PicCount, 32);
    EXPECT_EQ(s.HotA[3], 103);
    // Every slot and table entry added past the old count is emptied: the pictures go back to null
    // and both sequence rows to -1.
    for (int i = 32; i < 64; ++i) {
        EXPECT_EQ(s.Pic[size_t(i)], nullptr) << i;
        EXPECT_EQ(s.AnimSeq[0][size_t(i)], -1) << i;
        EXPECT_EQ(s.AnimSeq[1][size_t(i - 32)], -1) << i;
    }
}

} // namespace

TEST(UndoRing, TextureStepThatRaisedTheCountLowersItAgain)
{
    UndoRing ring = UndoSteps::buildRing(4);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    vehicle.Init();
    VehicleGraphicClass& turret = *vehicle.GraphicTurretS;
    turret.PicCount = 2;
    turret.Pic[0] = pictureOf(1);
    turret.Pic[1] = pictureOf(2);
    // A frame pasted at 5 raises the count to 6; one pasted inside does not.
    ASSERT_TRUE(UndoSteps::pushTexture(current, &turret, Task::UndoTaskTurretNormal, 1));
    turret.Pic[1] = pictureOf(3);
    // The step at index 5 is pushed while the count is still 2, before the frame is pasted and the
    // count raised to 6.
    ASSERT_TRUE(UndoSteps::pushTexture(current, &turret, Task::UndoTaskTurretNormal, 5));
    turret.Pic[5] = pictureOf(4);
    turret.PicCount = 6;

    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Texture);
    // Undoing the paste at 5 lowers the count back to 2 and empties the frame.
    EXPECT_EQ(turret.PicCount, 2);
    EXPECT_FALSE(turret.Pic[5]);
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Texture);
    // The step at index 1 was inside the count, so it leaves the count alone and only restores the
    // frame.
    EXPECT_EQ(turret.PicCount, 2);
    EXPECT_EQ(turret.Pic[1]->at(0, 0), 2);
}

TEST(UndoRing, ACutoutOnlyStepRestoresNoPicture)
{
    UndoRing ring = UndoSteps::buildRing(2);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    const PicturePtr cutout = pictureOf(7);
    ASSERT_TRUE(UndoSteps::pushCutoutOnly(current));
    // The cut-out step has no picture, so nullptr is passed for the frame.
    current->keepCutout(cutout, -2, 3, nullptr);
    EXPECT_TRUE(current->Pending());
    const UndoSteps::UndoResult r = UndoSteps::undo(current, &vehicle);
    // The kind is Picture, but pictureRestored is false; the result carries only the kept cut-out
    // and its position.
    EXPECT_EQ(r.kind, UndoSteps::Undone::Picture);
    EXPECT_FALSE(r.pictureRestored);
    EXPECT_TRUE(r.keepsCutout);
    EXPECT_EQ(r.cutout, cutout);
    EXPECT_EQ(r.cutoutX, -2);
    EXPECT_FALSE(current->Pending());
}

TEST(UndoRing, AVehicleStepGivesItsCutoutBackOnlyOnce)
{
    // Size 1: after the step and the one before are undone, the ring comes
    // round to the vehicle step again, which has nothing left to give.
    UndoRing ring = UndoSteps::buildRing(1);
    UndoElementPtr current = ring.front();
    VehicleTeamClass vehicle;
    vehicle.Init();
    const PicturePtr frame = pictureOf(1);
    ASSERT_TRUE(UndoSteps::pushPicture(current, frame));
    ASSERT_TRUE(UndoSteps::pushVehicle(current, &vehicle));
    current->keepCutout(pictureOf(2), 1, 1, frame);
    // The vehicle step hands back the cut-out kept with it.
    EXPECT_TRUE(UndoSteps::undo(current, &vehicle).keepsCutout);
    EXPECT_EQ(UndoSteps::undo(current, &vehicle).kind, UndoSteps::Undone::Picture);
    EXPECT_FALSE(current->Pending());
    const UndoSteps::UndoResult again = UndoSteps::undo(current, &vehicle);
    EXPECT_EQ(again.kind, UndoSteps::Undone::Nothing);
    EXPECT_FALSE(again.keepsCutout);
}
