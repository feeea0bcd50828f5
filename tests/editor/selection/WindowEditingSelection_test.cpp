/*
 * Tests the editor window's Edit commands (Clear, Cut, Copy, Paste, Copy screenshot, Select all,
 * Unselect and Trim) against the floating cut-out (wCutout with its place wCutoutX/wCutoutY), the
 * pixels of the frame on view, the clipboard, the undo ring and the vehicle's change flags. Each
 * test makes a cut-out with the fixture's mouse gestures or calls the action handlers directly,
 * checks the result, then walks back with undo(). The parameterised suites hand a lambda to one
 * shared test body, which runs it on the fixture and the window before the checks.
 */
#include "editor/selection/SelectionFixture.h"

#include "app/MenuBar1.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <functional>

namespace {

// The value the screenshot must hold at the hotpoint cross, packed from three 5-bit fields at
// shifts 10, 5 and 0.
constexpr uint16_t CrossColour = (30 << 10) | (2 << 5) | 2;

// Reports whether the tool palette's button at index is checked; the tests expect button 1 down
// together with EditModeCutoutDefine.
bool toolButtonDown(int index)
{
    return WindowTools::instance()->BevelButtonTool[size_t(index)]->isChecked();
}

} // namespace

// ---- Clear, Cut, Copy, Paste, Copy screenshot

TEST_F(SelectionTest, ClearFillsTheCutoutWithTheBackgroundAndUndoGivesItsPixelsBack)
{
    // The box includes both corners: 9 - 2 + 1 = 8 columns by 7 - 2 + 1 = 6 rows, the 8 * 6 pixels
    // counted after Clear.
    lift(2, 2, 9, 7);
    const PicturePtr cutout = window->wCutout;
    ASSERT_TRUE(cutout);
    // One Ink pixel makes the cut-out differ from plain paper, so the restore after Undo can be
    // told apart from a fresh fill.
    cutout->set(0, 0, Ink);
    const PicturePtr before = cutout->clone();
    // Cleared here so the check after Clear shows that Clear itself leaves the flag alone.
    window->wVehicle->changedShadows = false;

    // Clear fills with this back colour, and the check below expects every pixel to be 0x7FFF.
    app().gEditBackColor = QColor(255, 255, 255);
    window->_EditClear_Action();
    // Clear keeps the same cut-out object and rewrites its pixels in place.
    EXPECT_EQ(window->wCutout, cutout);
    EXPECT_EQ(pixelsOf(cutout, 0x7FFF).size(), 8u * 6u);
    EXPECT_FALSE(window->wVehicle->changedShadows);

    // Only the cut-out's own pixels come back: no frame is marked changed.
    ASSERT_TRUE(undo());
    EXPECT_EQ(window->wCutout, cutout);
    EXPECT_TRUE(cutout->samePixels(*before));
    EXPECT_FALSE(window->wVehicle->changedShadows);
    EXPECT_FALSE(window->wVehicle->changedGraphics);
    // Then the lift itself.
    ASSERT_TRUE(undo());
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
}

TEST_F(SelectionTest, CutThenPasteFloatsThePictureWhereItWasCut)
{
    lift(2, 3, 9, 7);
    window->wCutout->set(1, 1, Ink);
    const PicturePtr cut = window->wCutout->clone();
    window->_EditCut_Action();
    EXPECT_FALSE(window->wCutout);
    // block(2, 3, 9, 7) lists the pixels of the lifted box, so the hole left by Cut is exactly the
    // box, filled with the background.
    EXPECT_EQ(pixelsOf(frame(0), Back), block(2, 3, 9, 7));
    const PicturePtr onClipboard = fromClipboard();
    ASSERT_TRUE(onClipboard);
    EXPECT_TRUE(onClipboard->samePixels(*cut));

    // The line tool and button 5 are set first so the checks can show that Paste switches both the
    // mode and the palette to the cut-out tool.
    tool(App::EditModeLine);
    WindowTools::instance()->BevelButtonTool[5]->setChecked(true);
    window->_EditPaste_Action();
    ASSERT_TRUE(window->wCutout);
    EXPECT_TRUE(window->wCutout->samePixels(*cut));
    // Paste floats the picture at (2, 3), the place of the last cut-out.
    EXPECT_EQ(window->wCutoutX, 2);
    EXPECT_EQ(window->wCutoutY, 3);
    EXPECT_EQ(app().gEditMode, App::EditModeCutoutDefine);
    EXPECT_TRUE(toolButtonDown(1));
    EXPECT_FALSE(toolButtonDown(5));
    // The box stays empty until the pasted picture is placed.
    EXPECT_EQ(pixelsOf(frame(0), Back), block(2, 3, 9, 7));
}

// A case names itself for the test's name, prepares the window in before, and gives the place (x,
// y) where the pasted cut-out must float.
struct PastePlaceCase {
    const char* name;
    std::function<void(SelectionTest&, WindowEditing&)> before;
    int x, y;
};

// Lets googletest print a case by its name.
void PrintTo(const PastePlaceCase& c, std::ostream* os) { *os << c.name; }

// Makes the fixture's protected gestures public, so the cases' lambdas can reach them by casting
// their SelectionTest& down to the PastePlace that runs them.
class PastePlace : public SelectionTest, public ::testing::WithParamInterface<PastePlaceCase> {
public:
    // The fixture's gestures, for the cases.
    void liftBox(int x0, int y0, int x1, int y1) { lift(x0, y0, x1, y1); }
    void dragBy(int dx, int dy) { dragCutout(dx, dy); }
};

TEST_P(PastePlace, PastedPictureFloatsInsideTheFrameWhereTheLastCutoutWas)
{
    GetParam().before(*this, *window);
    // A 5 x 4 picture is put on the clipboard only after the case has run, since a case may itself
    // cut to the clipboard.
    toClipboard(pattern(5, 4));
    window->_EditPaste_Action();
    ASSERT_TRUE(window->wCutout);
    EXPECT_EQ(window->wCutoutX, GetParam().x);
    EXPECT_EQ(window->wCutoutY, GetParam().y);
}

// DraggedLeftOfTheFrame: the cut-out at x = 2 dragged by -5 lies at -3, and the paste brings it
// back to 0 while y stays 2. DraggedAbove: y = 2 - 4 = -2 becomes 0 while x stays 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastePlace,
    ::testing::Values(PastePlaceCase{"NewWindow", [](SelectionTest&, WindowEditing&) {}, 0, 0},
                      PastePlaceCase{"DraggedLeftOfTheFrame",
                                     [](SelectionTest& t, WindowEditing& w) {
                                         static_cast<PastePlace&>(t).liftBox(2, 2, 5, 5);
                                         static_cast<PastePlace&>(t).dragBy(-5, 0);
                                         // An ASSERT inside the lambda returns from the lambda
                                         // only, so a failure here still lets the shared test body
                                         // run.
                                         ASSERT_EQ(w.wCutoutX, -3);
                                         w._EditCut_Action();
                                     },
                                     0, 2},
                      PastePlaceCase{"DraggedAbove",
                                     [](SelectionTest& t, WindowEditing& w) {
                                         static_cast<PastePlace&>(t).liftBox(6, 2, 9, 5);
                                         static_cast<PastePlace&>(t).dragBy(0, -4);
                                         w._EditCut_Action();
                                     },
                                     6, 0}),
    [](const ::testing::TestParamInfo<PastePlaceCase>& i) { return std::string(i.param.name); });

TEST_F(SelectionTest, PasteOverALiftedCutoutPutsItBackAndOneUndoFloatsItAgain)
{
    lift(2, 2, 5, 5);
    const PicturePtr old = window->wCutout;
    old->fill(Ink);
    toClipboard(pattern(4, 4));
    // Cleared so the check after Paste shows that putting the old cut-out back marks the shadows
    // changed.
    window->wVehicle->changedShadows = false;

    window->_EditPaste_Action();
    // Paste first stamps the lifted Ink cut-out back into its box, then floats the clipboard
    // picture as a new cut-out.
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(2, 2, 5, 5));
    EXPECT_TRUE(window->wVehicle->changedShadows);
    ASSERT_TRUE(window->wCutout);
    EXPECT_NE(window->wCutout, old);
    EXPECT_TRUE(window->wCutout->samePixels(*pattern(4, 4)));

    // One Undo drops the pasted picture and floats the old cut-out again at (2, 2), leaving its
    // box empty.
    ASSERT_TRUE(undo());
    EXPECT_EQ(window->wCutout, old);
    EXPECT_EQ(window->wCutoutX, 2);
    EXPECT_EQ(window->wCutoutY, 2);
    EXPECT_EQ(pixelsOf(frame(0), Back), block(2, 2, 5, 5));
    // It is a lifted cut-out again: unselected, it goes back where it came from.
    window->_EditUnselect_Action();
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(2, 2, 5, 5));
}

// A cut-out that came from a paste has no box to go back to: a second Paste drops it without
// stamping, so the frame stays all paper.
TEST_F(SelectionTest, APastedCutoutUnderANewPasteIsDroppedAndUndoFloatsItAgain)
{
    toClipboard(pattern(4, 4, 1));
    window->_EditPaste_Action();
    const PicturePtr first = window->wCutout;
    toClipboard(pattern(3, 3, 2));
    window->_EditPaste_Action();
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);

    ASSERT_TRUE(undo());
    EXPECT_EQ(window->wCutout, first);
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
    // Each paste was one step: after two Undos nothing floats and the ring is empty.
    ASSERT_TRUE(undo());
    EXPECT_FALSE(window->wCutout);
    EXPECT_FALSE(window->undoPending());

    // Without a frame on view the dropped cut-out still comes back.
    window->wHull = false;
    window->_EditPaste_Action();
    const PicturePtr again = window->wCutout;
    window->_EditPaste_Action();
    ASSERT_TRUE(undo());
    EXPECT_EQ(window->wCutout, again);
}

TEST_F(SelectionTest, CopyKeepsTheCutoutAndTheClipboardPicturesEqualThePixels)
{
    // Zoom 2 and a 10-pixel border make the screenshot differ from the picture's own pixels; lift
    // still takes picture coordinates, since it scales by wScale itself.
    window->wScale = 2;
    window->wBorder = 10;
    window->CheckBoxHotpoint->setChecked(true);
    lift(2, 2, 9, 7);
    const PicturePtr cutout = window->wCutout;
    cutout->set(0, 0, Ink);

    window->_EditCopy_Action();
    EXPECT_EQ(window->wCutout, cutout);
    PicturePtr copied = fromClipboard();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->samePixels(*cutout));

    window->_EditCopyScreenshot_Action();
    const PicturePtr shot = fromClipboard();
    ASSERT_TRUE(shot);
    // Copy screenshot sends the canvas surface as it is, border and overlays included.
    const Picture& canvas = window->Canvas1->surface();
    EXPECT_EQ(shot->width(), canvas.width());
    EXPECT_TRUE(shot->samePixels(canvas));
    // The hotpoint cross at (0, 0) and the black corner of the cut-out's frame.
    const int b = window->wBorder / 2;
    EXPECT_EQ(shot->at(b, b), CrossColour);
    EXPECT_EQ(shot->at(b + 2 * 2, b + 2 * 2), 0);

    // A cut-out without pixels sends the frame on view instead.
    window->wCutout = std::make_shared<Picture>(0, 0);
    window->_EditCopy_Action();
    copied = fromClipboard();
    ASSERT_TRUE(copied);
    EXPECT_TRUE(copied->samePixels(*frame(0)));
}

// ---- Select all and Unselect

class SelectAllZoom : public SelectionTest, public ::testing::WithParamInterface<int> {};

// Runs at zoom 1 and zoom 8, so the whole frame is lifted whatever the zoom.
TEST_P(SelectAllZoom, LiftsTheWholeFrameAtTheTopLeftCorner)
{
    window->wScale = GetParam();
    // The canvas is painted once at the new zoom before the command runs.
    window->Canvas1_Paint();
    // Marks the last pixel of the 20 x 16 frame, so a lift that misses the bottom row or right
    // column fails the pixel check.
    frame(0)->set(19, 15, Ink);
    const PicturePtr before = frame(0)->clone();
    // Button 3 is pressed first so the check can show that Select all releases it.
    WindowTools::instance()->BevelButtonTool[3]->setChecked(true);
    window->_EditSelectAll_Action();
    ASSERT_TRUE(window->wCutout);
    EXPECT_TRUE(window->wCutout->samePixels(*before));
    EXPECT_EQ(window->wCutoutX, 0);
    EXPECT_EQ(window->wCutoutY, 0);
    EXPECT_EQ(pixelsOf(frame(0), Back).size(), 20u * 16u);
    EXPECT_EQ(app().gEditMode, App::EditModeCutoutDefine);
    EXPECT_TRUE(toolButtonDown(1));
    EXPECT_FALSE(toolButtonDown(3));
    // Select all leaves wStartX at -1.
    EXPECT_EQ(window->wStartX, -1);
}

INSTANTIATE_TEST_SUITE_P(Zoom, SelectAllZoom, ::testing::Values(1, 8),
                         [](const ::testing::TestParamInfo<int>& i) { return "Zoom" + std::to_string(i.param); });

TEST_F(SelectionTest, SelectAllThenCutIsTakenBackByOneUndo)
{
    frame(0)->set(3, 3, Ink);
    const PicturePtr before = frame(0)->clone();
    window->_EditSelectAll_Action();
    window->_EditCut_Action();
    // The whole frame is background after the Cut, yet the single Undo below restores it, marked
    // pixel included.
    EXPECT_EQ(pixelsOf(frame(0), Back).size(), 20u * 16u);
    ASSERT_TRUE(undo());
    EXPECT_TRUE(frame(0)->samePixels(*before));
    EXPECT_FALSE(window->wCutout);
}

TEST_F(SelectionTest, SelectAllLiftsNothingFromAFrameOnePixelWide)
{
    // A frame one pixel wide, on which Select all lifts nothing and leaves the frame as it was.
    auto thin = makePicture(1, 16);
    thin->fill(Paper);
    window->wVehicle->ShadowS->Pic[0] = thin;
    window->_EditSelectAll_Action();
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(pixelsOf(thin, Paper).size(), 16u);
    // Show SPRI off: nothing at all, not even the tool.
    tool(App::EditModeLine);
    // With the SPRI box off, Select all neither lifts nor switches the tool away from the line
    // tool.
    window->CheckBoxSpri->setChecked(false);
    window->_EditSelectAll_Action();
    EXPECT_EQ(app().gEditMode, App::EditModeLine);
}

TEST_F(SelectionTest, UnselectStampsTheCutoutWhereItFloatsWithoutAStep)
{
    lift(2, 2, 5, 5);
    window->wCutout->fill(Ink);
    // The 4 x 4 cut-out from (2, 2) dragged by (4, 5) floats at (6, 7), so it is stamped over (6,
    // 7) to (9, 10).
    dragCutout(4, 5);
    window->_EditUnselect_Action();
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(6, 7, 9, 10));
    EXPECT_EQ(pixelsOf(frame(0), Back), block(2, 2, 5, 5));
    // The only step is the lift: one Undo gives back the frame as it was.
    ASSERT_TRUE(undo());
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
    // Unselect adds no step: after the one Undo the ring is empty.
    EXPECT_FALSE(window->undoPending());
}

// ---- Undo marks what it gives back where it differs from what it replaces
// (a Trim changes the shadows, never a texture)

struct UndoMarkCase {
    const char* name;
    // step makes one edit; shadows and graphics are the change flags the Undo of that step must
    // set.
    std::function<void(SelectionTest&, WindowEditing&)> step;
    bool shadows, graphics;
    bool cutoutFloats = false;  // a cut-out is left to place: "Save" stays on
};

void PrintTo(const UndoMarkCase& c, std::ostream* os) { *os << c.name; }

class UndoMarks : public SelectionTest, public ::testing::WithParamInterface<UndoMarkCase> {
public:
    // Makes the fixture's protected tool, click and lift public for the cases' lambdas.
    void use(int mode) { tool(mode); }
    void clickAt(int x, int y) { click(x, y); }
    void liftBox(int x0, int y0, int x1, int y1) { lift(x0, y0, x1, y1); }
};

TEST_P(UndoMarks, UndoAfterASaveCountsAsAChange)
{
    const UndoMarkCase& c = GetParam();
    c.step(*this, *window);
    // A save clears the flags.
    window->wVehicle->changedShadows = false;
    window->wVehicle->changedGraphics = false;
    // value_or(true) turns a missing rule into "on", which passes only for a case whose cut-out
    // still floats; otherwise Save must be off before the Undo.
    EXPECT_EQ(window->menuItemRule("FileSave").value_or(true), c.cutoutFloats);
    ASSERT_TRUE(undo());
    EXPECT_EQ(window->wVehicle->changedShadows, c.shadows);
    EXPECT_EQ(window->wVehicle->changedGraphics, c.graphics);
    // After the Undo, Save is on when a flag was set or a cut-out floats; the Clear case sets no
    // flag but leaves its cut-out floating.
    EXPECT_EQ(window->menuItemRule("FileSave").value_or(false), c.shadows || c.graphics || c.cutoutFloats);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, UndoMarks,
    ::testing::Values(
        UndoMarkCase{"Pen",
                     [](SelectionTest& t, WindowEditing&) {
                         static_cast<UndoMarks&>(t).use(App::EditModePaintPixel);
                         static_cast<UndoMarks&>(t).clickAt(3, 3);
                     },
                     true, false},
        UndoMarkCase{"Trim",
                     [](SelectionTest& t, WindowEditing& w) {
                         static_cast<UndoMarks&>(t).liftBox(2, 2, 5, 5);
                         w._EditFreistellen_Action();
                     },
                     true, false},
        UndoMarkCase{"Clear",
                     [](SelectionTest& t, WindowEditing& w) {
                         static_cast<UndoMarks&>(t).liftBox(2, 2, 5, 5);
                         w._EditClear_Action();
                     },
                     false, false, true},
        UndoMarkCase{"PasteHull",
                     [](SelectionTest&, WindowEditing& w) {
                         // PasteHull needs a hull frame 0 and a count of 1, or the paste makes no
                         // frame and takes no step.
                         w.wVehicle->GraphicHullS->Pic[0] = makePicture(4, 4);
                         w.wVehicle->GraphicHullS->PicCount = 1;
                         ClipboardPictures::put(*makePicture(2, 2));
                         w._EditPasteHull_Action();
                     },
                     false, true}),
    [](const ::testing::TestParamInfo<UndoMarkCase>& i) { return std::string(i.param.name); });

TEST_F(SelectionTest, ACutoutWhoseFrameLeavesTheSetByAnUndoIsDropped)
{
    // A whole-set step, then the set's frame is replaced (as the Actions
    // commands do) and a cut-out floats over the new frame.
    const PicturePtr old = frame(0);
    // Stores a whole-set step first, so the Undo below replaces the set's frames.
    ASSERT_TRUE(UndoSteps::pushVehicle(window->wUndoActual, window->wVehicle.get()));
    auto fresh = makePicture(20, 16);
    fresh->fill(Paper);
    window->wVehicle->ShadowS->Pic[0] = fresh;
    window->wCutout = makePicture(4, 4);
    window->wCutout->fill(Ink);
    // The cut-out belongs to the fresh frame that the Undo takes out of the set.
    window->wCutoutFrame = fresh;

    ASSERT_TRUE(undo());
    EXPECT_EQ(frame(0), old);
    EXPECT_FALSE(window->wCutout);
    // The dropped cut-out is stamped on neither frame: no Ink on the fresh one or on the old one.
    EXPECT_TRUE(pixelsOf(fresh, Ink).empty());
    EXPECT_TRUE(pixelsOf(old, Ink).empty());
}

TEST_F(SelectionTest, TheEditCommandsAreBoundToTheirItems)
{
    MenuBar1& bar = MenuBar1::instance();
    bar.setFrontWindow(window);
    toClipboard(pattern(3, 3));
    // dispatch reports whether the item's command ran.
    EXPECT_TRUE(bar.dispatch("EditPaste"));
    ASSERT_TRUE(window->wCutout);
    EXPECT_TRUE(bar.dispatch("EditUnselect"));
    EXPECT_FALSE(window->wCutout);
    EXPECT_TRUE(bar.dispatch("EditSelectAll"));
    EXPECT_TRUE(window->wCutout);
    EXPECT_TRUE(bar.dispatch("EditCut"));
    EXPECT_FALSE(window->wCutout);
    // Without a cut-out the cut-out commands are off and do nothing.
    for (const char* item : {"EditCut", "EditCopy", "EditClear", "EditUnselect", "EditFreistellen"})
        EXPECT_FALSE(bar.dispatch(item)) << item;
}
