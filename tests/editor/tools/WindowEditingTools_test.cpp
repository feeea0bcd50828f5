#include "editor/tools/EditingToolsFixture.h"

#include "app/MenuBar1.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"
#include "support/PixelCells.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QComboBox>
#include <functional>
#include <set>

TEST_F(EditingToolsTest, APenStrokeIsOneUndoStep)
{
    tool(App::EditModePaintPixel);
    const PicturePtr before = frame(0)->clone();
    press(1, 1);
    for (int x = 2; x < 12; ++x)
        drag(x, 3);
    release(12, 3);
    EXPECT_EQ(frame(0)->at(1, 1), Ink);
    EXPECT_EQ(frame(0)->at(7, 3), Ink);
    EXPECT_TRUE(window->wVehicle->changedShadows);
    ASSERT_TRUE(window->undoPending());
    EXPECT_TRUE(undo());
    EXPECT_TRUE(frame(0)->samePixels(*before));
    EXPECT_FALSE(window->undoPending());
}

TEST_F(EditingToolsTest, UndoIsBoundToTheMenuItem)
{
    tool(App::EditModeErasePixel);
    click(2, 2);
    EXPECT_EQ(frame(0)->at(2, 2), Back);
    MenuBar1::instance().setFrontWindow(window);
    MenuBar1::instance().EnableMenuItems();
    EXPECT_TRUE(MenuBar1::instance().item("EditUndo")->isEnabled());
    MenuBar1::instance().dispatch("EditUndo");
    EXPECT_EQ(frame(0)->at(2, 2), Paper);
    EXPECT_FALSE(MenuBar1::instance().item("EditUndo")->isEnabled());
}

TEST_F(EditingToolsTest, ToolsWithoutAChangeTakeNoUndoStep)
{
    for (const int mode : {App::EditModeNone, App::EditModeCutoutDrag, App::EditModePipette}) {
        tool(mode);
        press(3, 3);
        drag(4, 4);
        release(5, 5);
        EXPECT_FALSE(window->undoPending()) << "mode " << mode;
    }
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
    // Show SPRI off: no tool acts at all.
    window->CheckBoxSpri->setChecked(false);
    tool(App::EditModePaintPixel);
    click(3, 3);
    EXPECT_FALSE(window->undoPending());
    EXPECT_EQ(frame(0)->at(3, 3), Paper);
}

TEST_F(EditingToolsTest, ElevenStepsComeBackAndTheTwelfthOverwritesTheOldest)
{
    tool(App::EditModePaintPixel);
    for (int i = 0; i < 12; ++i)
        click(i, 0);
    int undone = 0;
    while (undo())
        ++undone;
    EXPECT_EQ(undone, 11);
    EXPECT_EQ(frame(0)->at(0, 0), Ink);
    EXPECT_EQ(frame(0)->at(1, 0), Paper);
}

TEST_F(EditingToolsTest, ColourPickerReducesToFiveBitsAndIgnoresPointsOutside)
{
    tool(App::EditModePipette);
    frame(0)->set(4, 2, 0x7FFF);
    frame(0)->set(0, 0, (17 << 10) | (9 << 5) | 3);
    window->wScale = 4;
    press(17, 9);
    EXPECT_EQ(app().gEditForeColor, QColor(248, 248, 248));
    EXPECT_EQ(WindowTools::instance()->swatchPicture(0)->at(0, 0), 0x7FFF);
    // Three units into the border at zoom 4 still count as column 0.
    drag(-3, -3);
    EXPECT_EQ(app().gEditForeColor, QColor(136, 72, 24));
    // Further out, or past the picture, nothing is picked.
    drag(-4, 0);
    release(80, 3);
    EXPECT_EQ(app().gEditForeColor, QColor(136, 72, 24));
}

TEST_F(EditingToolsTest, DefiningACutoutLiftsTheBoxAndMarksTheShadowsChanged)
{
    tool(App::EditModeCutoutDefine);
    window->wScale = 2;
    press(4, 6);    // pixel (2, 3)
    drag(9, 11);
    release(50, 1); // pixel (25, 0): clamped to column 19, row 0
    ASSERT_TRUE(window->wCutout);
    EXPECT_EQ(window->wCutoutX, 2);
    EXPECT_EQ(window->wCutoutY, 0);
    EXPECT_EQ(window->wCutout->width(), 18);
    EXPECT_EQ(window->wCutout->height(), 4);
    EXPECT_EQ(pixelsOf(frame(0), Back), block(2, 0, 19, 3));
    EXPECT_TRUE(window->wVehicle->changedShadows);
    EXPECT_EQ(window->wStartX, -1);

    // Undo puts the box back and drops the cut-out.
    EXPECT_TRUE(undo());
    EXPECT_FALSE(window->wCutout);
    EXPECT_TRUE(pixelsOf(frame(0), Back).empty());
}

TEST_F(EditingToolsTest, AClickOrAThinBoxMakesNoCutout)
{
    tool(App::EditModeCutoutDefine);
    click(5, 5);
    EXPECT_FALSE(window->wCutout);
    press(5, 5);
    release(9, 5);
    EXPECT_FALSE(window->wCutout);
}

TEST_F(EditingToolsTest, UndoOfAStepOverAFloatingCutoutBringsTheCutoutBack)
{
    tool(App::EditModeCutoutDefine);
    press(2, 2);
    release(5, 4);
    ASSERT_TRUE(window->wCutout);
    const PicturePtr cutout = window->wCutout;
    const PicturePtr lifted = frame(0)->clone();

    // The cut-out is dragged, then the pen places it and paints.
    tool(App::EditModeCutoutDrag);
    press(3, 3);
    release(10, 8);
    EXPECT_EQ(window->wCutoutX, 9);
    window->wCutout->set(0, 0, Ink);
    tool(App::EditModePaintPixel);
    click(0, 15);
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(frame(0)->at(9, 7), Ink);

    // One Undo: the frame as before the press, the cut-out floating where it was.
    EXPECT_TRUE(undo());
    EXPECT_TRUE(frame(0)->samePixels(*lifted));
    EXPECT_EQ(window->wCutout, cutout);
    EXPECT_EQ(window->wCutoutX, 9);
    EXPECT_EQ(window->wCutoutY, 7);
}

TEST_F(EditingToolsTest, TheCutoutGoesBackIntoItsOwnFrameBeforeTheViewChanges)
{
    struct Case {
        const char* what;
        std::function<void(WindowEditing&)> change;
    };
    const Case cases[] = {
        {"rotation", [](WindowEditing& w) { w.BevelButtonRotate_Action(1); }},
        {"Show Hull", [](WindowEditing& w) { w.CheckBoxHull->click(); }},
        {"ZOOMED view", [](WindowEditing& w) { w.RadioButtonBigOrSmall_Action(1); }},
        {"rotation with Show SPRI off", [](WindowEditing& w) {
             w.CheckBoxSpri->setChecked(false);
             w.BevelButtonRotate_Action(1);
         }},
    };
    for (const Case& c : cases) {
        WindowEditing& w = *window;
        w.wRichtung = 0;
        w.wZoomed = VehicleGraphicClass::ScaleTypeNormal;
        w.CheckBoxSpri->setChecked(true);
        w.CheckBoxHull->setChecked(true);
        w.wHull = true;
        for (int d = 0; d < 2; ++d)
            frame(d)->fill(Paper);
        tool(App::EditModeCutoutDefine);
        press(0, 0);
        release(3, 3);
        ASSERT_TRUE(w.wCutout) << c.what;
        w.wCutout->set(0, 0, Ink);
        c.change(w);
        EXPECT_FALSE(w.wCutout) << c.what;
        EXPECT_EQ(frame(0)->at(0, 0), Ink) << c.what;
        EXPECT_EQ(pixelsOf(frame(1), Paper).size(), 20u * 16u) << c.what;
        ASSERT_TRUE(w.undoPending()) << c.what;
        // Undoing the placement floats the cut-out again over its frame.
        w.wRichtung = 0;
        w.wZoomed = VehicleGraphicClass::ScaleTypeNormal;
        EXPECT_TRUE(undo()) << c.what;
        EXPECT_TRUE(w.wCutout) << c.what;
        EXPECT_EQ(frame(0)->at(0, 0), Back) << c.what;
        w.wCutout = nullptr;
    }
}

TEST_F(EditingToolsTest, ACutoutBackOverAnotherFrameGoesHomeAsAStepOfItsOwn)
{
    // The placing before a rotation is undone while the next direction is on
    // view: the cut-out floats again, its box in frame 0 blank.
    tool(App::EditModeCutoutDefine);
    press(0, 0);
    release(3, 3);
    ASSERT_TRUE(window->wCutout);
    window->BevelButtonRotate_Action(1);
    ASSERT_EQ(window->wRichtung, 1);
    EXPECT_TRUE(undo());
    ASSERT_TRUE(window->wCutout);
    EXPECT_EQ(pixelsOf(frame(0), Back), block(0, 0, 3, 3));

    // A pen press on frame 1 takes the cut-out home first; undoing the pen
    // stroke leaves it placed, the next undo floats it over its blank box.
    tool(App::EditModePaintPixel);
    click(10, 10);
    EXPECT_EQ(frame(1)->at(10, 10), Ink);
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
    EXPECT_TRUE(undo());
    EXPECT_EQ(pixelsOf(frame(1), Paper).size(), 20u * 16u);
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(window->wCutout);
    EXPECT_EQ(pixelsOf(frame(0), Back), block(0, 0, 3, 3));
}

TEST_F(EditingToolsTest, ACutoutWhoseFrameIsGoneGoesNowhere)
{
    liftInkedCutout();
    // The frame is replaced and nothing holds the old one any more.
    auto fresh = makePicture(20, 16);
    fresh->fill(Paper);
    window->wVehicle->ShadowS->Pic[0] = fresh;
    window->InitUndoCircle();
    tool(App::EditModePaintPixel);
    click(19, 15);
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(pixelsOf(fresh, Ink), block(19, 15, 19, 15));
}

TEST_F(EditingToolsTest, TheToolsEditTheShadowFrameOnView)
{
    VehicleTeamClass& v = *window->wVehicle;
    const PicturePtr hull = frame(1), turret = makePicture(4, 4), zoomed = makePicture(4, 4);
    v.ShadowS->Pic[2] = turret;
    v.ShadowS->PicCount = 3;
    v.ShadowS->AnimSeq[1][1] = 2;
    v.ShadowS->AnimCount[1] = 2;
    v.ShadowB->Pic[0] = zoomed;
    v.ShadowB->PicCount = 1;
    v.ShadowB->AnimSeq[0][1] = 0;
    v.ShadowB->AnimCount[0] = 2;
    struct Case {
        bool hull, turret;
        int zoomed, spriteType;
        PicturePtr expected;
    };
    const Case cases[] = {
        {true, true, 1, 2, hull},     {true, false, 1, 2, hull},   {false, true, 1, 2, turret},
        {false, false, 1, 2, nullptr}, {true, false, 2, 2, zoomed}, {false, true, 2, 2, nullptr},
        {true, false, 3, 2, nullptr},  {false, true, 1, 4, hull},
    };
    window->wRichtung = 1;
    for (const Case& c : cases) {
        window->wHull = c.hull;
        window->wTurret = c.turret;
        window->wZoomed = c.zoomed;
        v.SpriteType = c.spriteType;
        EXPECT_EQ(window->shadowFrameOnView(), c.expected)
            << c.hull << c.turret << " view " << c.zoomed << " CC" << c.spriteType;
    }
    window->wZoomed = 1;
    window->wHull = true;
    window->wRichtung = 2; // past the set's two directions
    EXPECT_EQ(window->shadowFrameOnView(), nullptr);

    // An entry past its row's count is no frame on view, as the canvas
    // shows none there: a stroke would paint a picture nobody sees.
    window->wRichtung = 1;
    window->wHull = false;
    window->wTurret = true;
    v.SpriteType = 2;
    v.ShadowS->AnimCount[1] = 1;
    EXPECT_EQ(window->shadowFrameOnView(), nullptr);
    EXPECT_EQ(window->shadowSlotOnView(), -1);
    v.ShadowS->AnimCount[1] = 2;
    EXPECT_EQ(window->shadowSlotOnView(), 2);
}

TEST_F(EditingToolsTest, ALineStartIsForgottenWhenToolOrZoomChanges)
{
    tool(App::EditModeLine);
    press(2, 2);
    release(2, 2);
    EXPECT_EQ(frame(0)->at(2, 2), Ink);
    press(2, 2); // on the start point itself: nothing, the start stays
    press(6, 2);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(2, 2, 6, 2));

    press(2, 8);
    window->wScale = 2;
    press(12, 16); // a new start at pixel (6, 8), no line from (2, 8)
    EXPECT_EQ(frame(0)->at(4, 8), Paper);
    EXPECT_EQ(frame(0)->at(6, 8), Ink);

    window->InactivateLineDrawingStartingPoint();
    frame(0)->fill(Paper);
    press(0, 12);
    tool(App::EditModePipette);
    press(0, 0);
    app().gEditForeColor = InkColour;
    tool(App::EditModeLine);
    press(8, 12);
    EXPECT_EQ(frame(0)->at(2, 6), Paper);
}

// Mouse clicks on the canvas of a window at zoom 2 with a border of 20: the
// picture's pixel (px, py) starts at canvas (10 + 2 px, 10 + 2 py), and the
// 20 x 16 picture ends at canvas column 49 and row 41.
class BorderStartTest : public EditingToolsTest {
protected:
    void SetUp() override
    {
        EditingToolsTest::SetUp();
        window->show();
        window->wScale = 2;
        window->PopupMenuBorder->setCurrentIndex(2);
        window->Canvas1_Paint();
        ASSERT_EQ(window->wBorder / 2, 10);
    }
    static QPoint atPixel(int px, int py) { return QPoint(10 + 2 * px, 10 + 2 * py); }
    void clickCanvas(QPoint at) { QTest::mouseClick(window->Canvas1, Qt::LeftButton, {}, at); }
};

TEST_F(BorderStartTest, ALineStartLeftOfOrAbovePictureIsNoStart)
{
    // The first press lands in the border; the second press at pixel (6, 4)
    // and the third at (12, 4). A start left of or above the picture counts
    // as none: the second press starts a new line. Right of or below the
    // picture a start is a start: the second press ends a line that is
    // clipped to the picture.
    struct Case {
        const char* where;
        QPoint firstPress;
        PixelCells::Cells afterSecond;
    };
    const Case cases[] = {
        {"above and left", QPoint(9, 9), block(6, 4, 6, 4)},
        {"left", QPoint(4, 18), block(6, 4, 6, 4)},
        {"above", QPoint(22, 3), block(6, 4, 6, 4)},
        {"right", QPoint(55, 18), block(6, 4, 19, 4)},
        {"below", QPoint(22, 48), block(6, 4, 6, 15)},
    };
    tool(App::EditModeLine);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        frame(0)->fill(Paper);
        window->InactivateLineDrawingStartingPoint();
        clickCanvas(c.firstPress);
        EXPECT_TRUE(pixelsOf(frame(0), Ink).empty());
        clickCanvas(atPixel(6, 4));
        EXPECT_EQ(pixelsOf(frame(0), Ink), c.afterSecond);
        if (c.afterSecond.size() == 1) {
            clickCanvas(atPixel(12, 4));
            EXPECT_EQ(pixelsOf(frame(0), Ink), block(6, 4, 12, 4));
        }
    }
}

TEST_F(BorderStartTest, AShapeDragFromLeftOfOrAboveThePictureShowsNoRubberFigure)
{
    // Whether a drag to pixel (12, 9) left a rubber figure on the canvas:
    // the canvas then differs from a fresh composition of the view.
    struct Start {
        const char* where;
        QPoint press;
        bool rubber;
    };
    const Start starts[] = {
        {"above and left", QPoint(9, 9), false},
        {"left", QPoint(4, 18), false},
        {"above", QPoint(22, 3), false},
        {"inside", atPixel(3, 2), true},
        {"right", QPoint(55, 18), true},
    };
    EditorCanvas* canvas = window->Canvas1;
    for (int mode = App::EditModeRectOpen; mode <= App::EditModeTrapezoFilled; ++mode) {
        tool(mode);
        for (const Start& s : starts) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", start " << s.where);
            QTest::mousePress(canvas, Qt::LeftButton, {}, s.press);
            QTest::mouseMove(canvas, atPixel(12, 9));
            const PicturePtr shown = canvas->surface().clone();
            window->Canvas1_Paint();
            EXPECT_EQ(!shown->samePixels(canvas->surface()), s.rubber);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, atPixel(12, 9));
            EXPECT_EQ(window->wStartX, -1);
        }
    }
}

TEST_F(EditingToolsTest, FilledShapeAtZoomFourAndThePenSizeKept)
{
    tool(App::EditModeRectFilled);
    app().gEditPenSize = 5;
    window->wScale = 4;
    press(5, 6);
    drag(11, 8);
    EXPECT_TRUE(pixelsOf(frame(0), Ink).empty());
    release(17, 9);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(1, 1, 4, 2));
    EXPECT_EQ(app().gEditPenSize, 5);
    EXPECT_EQ(window->wStartX, -1);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(pixelsOf(frame(0), Ink).empty());
}

TEST_F(EditingToolsTest, AFigureWhoseStartIsLostInTheMiddleOfTheGestureIsNotDrawn)
{
    // The zoom or the direction changes while the button is down (a menu
    // shortcut): the release makes no figure from a start that no longer
    // holds, on neither frame.
    struct Case {
        int mode;
        bool turn;
    };
    const Case cases[] = {{App::EditModeRectFilled, false}, {App::EditModeRauteOpen, false},
                          {App::EditModeRectOpen, true},    {App::EditModeCutoutDefine, false},
                          {App::EditModeCutoutDefine, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.turn ? " turned" : " zoomed"));
        window->wScale = 1;
        window->wRichtung = 0;
        tool(c.mode);
        press(10, 10);
        drag(12, 12);
        if (c.turn)
            window->wRichtung = 1;
        else
            window->wScale = 2;
        release(14, 14);
        EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
        EXPECT_EQ(pixelsOf(frame(1), Paper).size(), 20u * 16u);
        EXPECT_FALSE(window->wCutout);
        EXPECT_EQ(window->wStartX, -1);
    }

    // A start in the border is a start all the same: the part inside is drawn.
    window->wScale = 1;
    window->wRichtung = 0;
    tool(App::EditModeRectFilled);
    press(-3, 2);
    release(4, 5);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(0, 2, 4, 5));
}

TEST_F(EditingToolsTest, AGestureWhoseStartIsForgottenByUndoOrALoadDrawsNothing)
{
    // Ctrl+Z or a load in the middle of a drag forget the start point
    // without a change of tool, zoom or frame: the release draws no figure
    // from (-1, -1) and lifts no cut-out, and no pixel changes.
    struct Case {
        const char* name;
        int mode;
        std::function<void()> interrupt;
    };
    const std::function<void()> undoStep = [this] { window->_EditUndo_Action(); };
    const std::function<void()> cancelledLoad = [this] {
        // Nothing unsaved (an Undo before counts as a change): the load goes
        // straight to its file dialog.
        window->wVehicle->changedShadows = false;
        window->ReloadFromExternalFiles(3);
    };
    const Case cases[] = {
        {"rectangle, undo", App::EditModeRectFilled, undoStep},
        {"wedge, undo", App::EditModeKeilOpen, undoStep},
        {"cut-out, undo", App::EditModeCutoutDefine, undoStep},
        {"rectangle, cancelled load", App::EditModeRectOpen, cancelledLoad},
        {"cut-out, cancelled load", App::EditModeCutoutDefine, cancelledLoad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tool(c.mode);
        press(4, 4);
        drag(9, 9);
        c.interrupt();
        drag(11, 11);
        release(12, 12);
        EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
        EXPECT_FALSE(window->wCutout);
        EXPECT_EQ(window->wStartX, -1);
    }
    EXPECT_TRUE(ui->openRequests.size() >= 2u);  // the loads were asked for, and cancelled

    // The next gesture draws as ever.
    tool(App::EditModeRectFilled);
    press(2, 2);
    release(3, 3);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(2, 2, 3, 3));
}

TEST_F(EditingToolsTest, AnotherWindowTakingOverMidGestureEndsItWithoutAFigure)
{
    tool(App::EditModeRectFilled);
    window->show();
    EditorCanvas* canvas = window->Canvas1;
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    QTest::mouseMove(canvas, QPoint(8, 8));
    ASSERT_TRUE(canvas->gestureActive());
    QEvent deactivated(QEvent::ActivationChange);  // the window is not the active one now
    QCoreApplication::sendEvent(window, &deactivated);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_FALSE(canvas->gestureActive());
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
    EXPECT_EQ(window->wStartX, -1);
}

TEST_F(EditingToolsTest, FillStartsFromThePixelUnderThePress)
{
    frame(0)->fillRect(0, 5, 20, 1, 0);
    tool(App::EditModeFloodFill);
    window->wScale = 4;
    press(7, 7);
    release(7, 7);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(0, 0, 19, 4));
}

TEST_F(EditingToolsTest, BrushStrokeRunsAlongItsOrientation)
{
    tool(App::EditModeBrush);
    window->wScale = 3;
    app().gEditBrushWidth = 5;
    app().gEditBrushOrientation = App::BrushOrientationAscending;
    press(45, 30);
    // From canvas (45, 30) to (30, 45): picture pixel (15, 10) down and to
    // the left, each canvas step landing on the pixel it falls into.
    const PixelCells::Cells stroke = {{15, 10}, {14, 10}, {14, 11}, {13, 11}, {13, 12}, {12, 12},
                                                  {12, 13}, {11, 13}, {11, 14}, {10, 14}, {10, 15}};
    EXPECT_EQ(pixelsOf(frame(0), Ink), stroke);
    // Another orientation paints nothing but still marks the set changed.
    window->wVehicle->changedShadows = false;
    app().gEditBrushOrientation = 7;
    release(3, 3);
    EXPECT_EQ(pixelsOf(frame(0), Ink), stroke);
    EXPECT_TRUE(window->wVehicle->changedShadows);
}

TEST_F(EditingToolsTest, PenSizeAndBrushWidthStayWithinTheirRanges)
{
    tool(App::EditModePaintPixel);
    app().gEditMaxValuePenSize = 5;
    app().gEditPenSize = 1000;
    click(10, 8);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(8, 6, 12, 10));
    app().gEditPenSize = -7;
    click(0, 0);
    EXPECT_EQ(frame(0)->at(0, 0), Ink);

    tool(App::EditModeBrush);
    app().gEditPenSize = 1;
    app().gEditMaxValueBrushWidth = 2;
    app().gEditBrushWidth = 500;
    app().gEditBrushOrientation = App::BrushOrientationHorizontal;
    frame(0)->fill(Paper);
    click(0, 15);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(0, 15, 2, 15));
}

TEST_F(EditingToolsTest, UndoRingFollowsTheApplicationSize)
{
    app().gUndoCircleSize = 0;
    window->InitUndoCircle();
    EXPECT_EQ(app().gUndoCircleSize, 10);
    EXPECT_EQ(window->wUndoRing.size(), 11u);
    app().gUndoCircleSize = 1;
    window->InitUndoCircle();
    EXPECT_EQ(window->wUndoRing.size(), 2u);
    EXPECT_FALSE(window->undoPending());
}

TEST_F(EditingToolsTest, TheCutoutFrameIsDrawnOnTheCanvas)
{
    tool(App::EditModeCutoutDefine);
    window->wScale = 2;
    press(2, 2);
    release(7, 5); // pixels (1, 1) to (3, 2)
    Picture& canvas = window->Canvas1->surface();
    const int b = window->wBorder / 2;
    // Left edge at canvas column 2 + b, rows 2..6 + b: black on rows of phase 0..3.
    EXPECT_EQ(canvas.at(2 + b, 2 + b), 0);
    EXPECT_EQ(canvas.at(2 + b, 3 + b), 0);
}

namespace {

TEST_F(EditingToolsTest, MouseOnTheCanvasPaintsAndTheMenuTakesItBack)
{
    // The whole road: mouse events on the canvas widget at zoom 3 with a
    // border, the pen, then Edit > Undo through the shared menu item.
    WindowEditing& w = *window;
    w.show();
    w.wScale = 3;
    w.PopupMenuBorder->setCurrentIndex(2); // border 20: the picture starts at canvas (10, 10)
    w.Canvas1_Paint();
    tool(App::EditModePaintPixel);
    const PicturePtr before = frame(0)->clone();

    QTest::mousePress(w.Canvas1, Qt::LeftButton, {}, QPoint(10 + 3 * 4, 10 + 3 * 5));
    // The pen's dot shows on the canvas at once, before any repaint.
    EXPECT_EQ(w.Canvas1->surface().at(10 + 3 * 4, 10 + 3 * 5), Ink);
    QTest::mouseMove(w.Canvas1, QPoint(10 + 3 * 6, 10 + 3 * 5));
    QTest::mouseRelease(w.Canvas1, Qt::LeftButton, {}, QPoint(10 + 3 * 8, 10 + 3 * 5));
    EXPECT_EQ(frame(0)->at(4, 5), Ink);
    EXPECT_EQ(frame(0)->at(8, 5), Ink);
    // The canvas shows the painted pixel as a 3 x 3 block.
    EXPECT_EQ(w.Canvas1->surface().at(10 + 3 * 4 + 2, 10 + 3 * 5 + 2), Ink);

    MenuBar1::instance().setFrontWindow(&w);
    MenuBar1::instance().EnableMenuItems();
    QAction* undoItem = MenuBar1::instance().item("EditUndo");
    ASSERT_TRUE(undoItem->isEnabled());
    undoItem->trigger();
    EXPECT_TRUE(frame(0)->samePixels(*before));
    EXPECT_EQ(w.Canvas1->surface().at(10 + 3 * 4 + 2, 10 + 3 * 5 + 2), Paper);
    EXPECT_FALSE(undoItem->isEnabled());
}

TEST_F(EditingToolsTest, PaletteShowsTheKindOfTheFrontWindowAndItsFirstButtonTheEditor)
{
    window->wVehicle->SpriteType = VehicleTeamClass::SpriteTypeCC3;
    window->Event_Activate();
    WindowTools* tools = WindowTools::instance();
    EXPECT_EQ(tools->BevelButtonTool[WindowTools::ButtonEditor]->text(), "CC3");

    window->hide();
    tools->BevelButtonTool[WindowTools::ButtonEditor]->click();
    EXPECT_TRUE(WindowEditing::instance()->isVisible());
}

} // namespace

// ---- a gesture that outlives its frame or its step

// A stroke during which the direction changes (Ctrl+0 with the button held)
// or its step is undone (Ctrl+Z) paints nothing more: whatever it painted is
// taken back by Undo, and no pixel is left that no Undo reaches.
TEST_F(EditingToolsTest, AStrokeStopsWhenItsFrameOrItsStepIsGone)
{
    for (const int mode : {App::EditModePaintPixel, App::EditModeErasePixel, App::EditModeBrush}) {
        SCOPED_TRACE(mode);
        for (int d = 0; d < 2; ++d)
            frame(d)->fill(Paper);
        window->InitUndoCircle();
        window->wRichtung = 1;
        tool(mode);
        press(2, 2);
        drag(3, 2);
        window->_ViewSetrotationandrollingto0_Action();
        ASSERT_EQ(window->wRichtung, 0);
        drag(8, 8);
        release(9, 9);
        EXPECT_TRUE(undo());
        EXPECT_EQ(pixelsOf(frame(1), Paper).size(), 20u * 16u);
        EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
        EXPECT_FALSE(window->undoPending());
    }

    frame(0)->fill(Paper);
    window->InitUndoCircle();
    tool(App::EditModePaintPixel);
    press(2, 2);
    drag(3, 3);
    EXPECT_TRUE(undo());
    drag(8, 8);
    release(9, 9);
    EXPECT_EQ(pixelsOf(frame(0), Paper).size(), 20u * 16u);
}

// A cut-out whose placing is undone while another frame is on view floats
// for its own frame: it is neither shown nor dragged over the frame on view,
// and Unselect puts it back where it came from.
TEST_F(EditingToolsTest, ACutoutShowsAndMovesOnlyOverItsOwnFrame)
{
    liftInkedCutout();
    window->BevelButtonRotate_Action(1);
    ASSERT_EQ(window->wRichtung, 1);
    EXPECT_TRUE(undo());
    ASSERT_TRUE(window->wCutout);
    tool(App::EditModeCutoutDrag);
    press(0, 0);
    release(8, 8);
    window->Canvas1_Paint();
    EXPECT_NE(window->Canvas1->surface().at(9, 9), Ink);
    window->_EditUnselect_Action();
    EXPECT_EQ(pixelsOf(frame(1), Paper).size(), 20u * 16u);
    EXPECT_EQ(pixelsOf(frame(0), Ink), block(0, 0, 3, 3));
}
