/*
 * Tests Trim (_EditFreistellen_Action), which makes the floating cut-out the picture of the frame
 * on view and moves that frame's hotpoint by the cut-out's place, all as one undo step. The
 * fixture builds ShadowS and ShadowB on 64 x 48 frames with the hotpoint (40, 30), adds a ShadowS
 * slot 2 named by a turret row and one ShadowB frame. Each case sets the view, makes a cut-out,
 * then the shared test snapshots both sets before and after the Trim and walks back two undo
 * steps.
 */
#include "editor/selection/SelectionFixture.h"

#include <functional>

// Declared ahead so TrimCase can hold a function taking Trim& before the fixture is defined.
class Trim;

namespace {

// What a trim case sets up before the trim, on 64 x 48 frames with the
// hotpoint (40, 30): the view, and the cut-out.
struct TrimCase {
    const char* name;
    // view runs before the first snapshot; cutout makes the cut-out after it.
    std::function<void(WindowEditing&)> view;
    std::function<void(Trim&)> cutout;
    bool zoomed;       // the trimmed slot lies in ShadowB
    int slot;          // the trimmed slot
    int hotX, hotY;    // its hotpoint afterwards
};

void PrintTo(const TrimCase& c, std::ostream* os) { *os << c.name; }

} // namespace

class Trim : public SelectionTest, public ::testing::WithParamInterface<TrimCase> {
public:
    void SetUp() override
    {
        SelectionTest::SetUp();
        VehicleTeamClass& v = *window->wVehicle;
        // giveShadows sets up the sets; slot 2 and ShadowB are then filled by hand below.
        giveShadows(v, 2, 64, 48, 40, 30);
        // A turret row naming slot 2, and a ZOOMED set of its own.
        v.ShadowS->Pic[2] = pattern(64, 48, 2);
        v.ShadowS->HotX[2] = 40;
        v.ShadowS->HotY[2] = 30;
        v.ShadowS->PicCount = 3;
        v.ShadowS->AnimSeq[1][0] = 2;
        v.ShadowS->AnimCount[1] = 1;
        v.ShadowB->Pic[0] = pattern(64, 48, 3);
        v.ShadowB->HotX[0] = 40;
        v.ShadowB->HotY[0] = 30;
        v.ShadowB->PicCount = 1;
        v.ShadowB->AnimSeq[0][0] = 0;
        v.ShadowB->AnimCount[0] = 1;
        // Frames 0 and 1 are blanked to paper before the canvas is painted.
        for (int d = 0; d < 2; ++d)
            frame(d)->fill(Paper);
        window->Canvas1_Paint();
    }

    WindowEditing& editor() { return *window; }
    void liftBox(int x0, int y0, int x1, int y1) { lift(x0, y0, x1, y1); }
    void dragBy(int dx, int dy) { dragCutout(dx, dy); }
    // Every picture and hotpoint of both shadow sets.
    struct Shadows {
        std::vector<PicturePtr> pics;
        std::vector<int> hot;
    };
    // Lists slots 0 to 2 of ShadowS, then of ShadowB; hot holds X then Y of each slot, so slot k
    // of ShadowB lies in pics at 3 + k and in hot at 2 * (3 + k) and 2 * (3 + k) + 1.
    Shadows shadows() const
    {
        Shadows s;
        for (const VehicleGraphicPtr& set : {window->wVehicle->ShadowS, window->wVehicle->ShadowB})
            for (int i = 0; i < 3; ++i) {
                s.pics.push_back(set->Pic[size_t(i)]);
                s.hot.push_back(set->HotX[size_t(i)]);
                s.hot.push_back(set->HotY[size_t(i)]);
            }
        return s;
    }
};

TEST_P(Trim, MakesTheCutoutItsFrameAndUndoGivesBackFrameHotpointAndCutout)
{
    const TrimCase& c = GetParam();
    c.view(*window);
    const Shadows original = shadows();
    std::vector<PicturePtr> originalPixels;
    // The pixels are cloned, since the pictures are shared and the last check compares contents;
    // empty slots stay null.
    for (const PicturePtr& p : original.pics)
        originalPixels.push_back(p ? p->clone() : nullptr);
    c.cutout(*this);
    const PicturePtr cutout = window->wCutout;
    ASSERT_TRUE(cutout);
    const int x = window->wCutoutX, y = window->wCutoutY;
    // Taken after the gesture, since the Trim's Undo brings back this state and not the original
    // one.
    const Shadows lifted = shadows();
    // Cleared so the check below shows that the Trim sets it.
    window->wVehicle->changedShadows = false;

    window->_EditFreistellen_Action();
    VehicleGraphicClass& set = *(c.zoomed ? window->wVehicle->ShadowB : window->wVehicle->ShadowS);
    const size_t k = size_t(c.slot);
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(set.Pic[k], cutout);
    EXPECT_EQ(set.HotX[k], c.hotX);
    EXPECT_EQ(set.HotY[k], c.hotY);
    EXPECT_TRUE(window->wVehicle->changedShadows);
    // Nothing else moved.
    Shadows expected = lifted;
    // The slot's place in the snapshot: a ShadowB slot follows the three ShadowS slots, so ZOOMED
    // slot 0 is entry 3.
    const size_t at = (c.zoomed ? 3 : 0) + k;
    expected.pics[at] = cutout;
    expected.hot[2 * at] = c.hotX;
    expected.hot[2 * at + 1] = c.hotY;
    EXPECT_EQ(shadows().pics, expected.pics);
    EXPECT_EQ(shadows().hot, expected.hot);

    ASSERT_TRUE(undo());
    EXPECT_EQ(shadows().pics, lifted.pics);
    EXPECT_EQ(shadows().hot, lifted.hot);
    EXPECT_EQ(window->wCutout, cutout);
    EXPECT_EQ(window->wCutoutX, x);
    EXPECT_EQ(window->wCutoutY, y);

    // The step before the trim comes next: no cut-out, every frame as it was.
    ASSERT_TRUE(undo());
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(shadows().pics, original.pics);
    for (size_t i = 0; i < original.pics.size(); ++i) {
        if (original.pics[i]) {
            EXPECT_TRUE(original.pics[i]->samePixels(*originalPixels[i])) << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Trim,
    ::testing::Values(
        TrimCase{"CutoutAt10_5", [](WindowEditing&) {}, [](Trim& t) { t.liftBox(10, 5, 29, 24); }, false, 0, 30, 25},
        TrimCase{"DraggedToMinus3_2", [](WindowEditing&) {},
                 [](Trim& t) {
                     t.liftBox(0, 0, 9, 9);
                     t.dragBy(-3, 2);
                 },
                 false, 0, 43, 28},
        TrimCase{"ZoomedViewTouchesOnlyShadowB",
                 [](WindowEditing& w) { w.wZoomed = VehicleGraphicClass::ScaleTypeZoomed; },
                 [](Trim& t) { t.liftBox(10, 5, 29, 24); }, true, 0, 30, 25},
        TrimCase{"CC3WithOnlyTheTurretShownTrimsTheTurretSlot",
                 [](WindowEditing& w) {
                     w.wVehicle->SpriteType = VehicleTeamClass::SpriteTypeCC3;
                     w.wHull = false;
                     w.wTurret = true;
                 },
                 [](Trim& t) { t.liftBox(10, 5, 29, 24); }, false, 2, 30, 25},
        TrimCase{"PastedCutoutTrimsTheFrameOnView", [](WindowEditing&) {},
                 [](Trim& t) {
                     // Paste floats at the place of the last cut-out, so setting it first makes
                     // the pasted picture float at (10, 5), giving the hotpoint (30, 25).
                     t.editor().wCutoutX = 10;
                     t.editor().wCutoutY = 5;
                     ClipboardPictures::put(*makePicture(8, 8));
                     t.editor()._EditPaste_Action();
                 },
                 false, 0, 30, 25},
        TrimCase{"HotpointStaysWithinSixteenBits",
                 [](WindowEditing& w) {
                     w.wVehicle->ShadowS->HotX[0] = -32760;
                     w.wVehicle->ShadowS->HotY[0] = 32767;
                 },
                 [](Trim& t) {
                     t.liftBox(10, 5, 29, 24);
                     t.dragBy(0, -10);
                 },
                 false, 0, -32768, 32767}),
    [](const ::testing::TestParamInfo<TrimCase>& i) { return std::string(i.param.name); });

TEST_F(SelectionTest, TrimFindingNoFrameChangesNothing)
{
    // A pasted cut-out with no frame on view.
    window->wHull = false;
    ClipboardPictures::put(*makePicture(4, 4));
    window->_EditPaste_Action();
    const PicturePtr cutout = window->wCutout;
    // Whatever steps the paste stored, the Trim must add none.
    const bool pending = window->undoPending();
    window->_EditFreistellen_Action();
    EXPECT_EQ(window->wCutout, cutout);
    EXPECT_EQ(window->undoPending(), pending);
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
}
