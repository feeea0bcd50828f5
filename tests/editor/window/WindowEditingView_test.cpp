#include "editor/window/WindowEditingFixture.h"

#include "app/MenuBar1.h"
#include "editor/canvas/EditorCanvas.h"
#include "prefs/WindowPrefsClass.h"
#include "resources/BuiltInImages.h"
#include "transforms/WindowResizeShadow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTableWidget>
#include <QToolButton>

TEST_F(WindowEditingTest, ZoomStepsBetweenOneAndEightAndBeepsPastEight)
{
    WindowEditing& w = *window;
    w.wScale = 5;
    MenuBar1::instance().setFrontWindow(&w);
    const int expected[] = {6, 7, 8, 8};
    for (int i = 0; i < 4; ++i) {
        MenuBar1::instance().dispatch("ViewZoomIn");
        EXPECT_EQ(w.wScale, expected[i]);
    }
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(w.StaticTextZoomPercentage->text(), "800%");
    w.BevelButtonScale[0]->click();
    EXPECT_EQ(w.wScale, 7);
    EXPECT_EQ(w.StaticTextZoomPercentage->text(), "700%");
    w.wScale = 1;
    w._ViewZoomOut_Action();
    EXPECT_EQ(w.wScale, 1);
    EXPECT_EQ(ui->beeps, 1);
    w.wScale = 6;
    w._ViewAtHundredPercentage_Action();
    EXPECT_EQ(w.wScale, 1);
    EXPECT_EQ(w.StaticTextZoomPercentage->text(), "100%");
}

struct FitCase {
    const char* name;
    int canvasW, canvasH;
    bool discloseOpen;
    int width, height;
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

class WindowEditingFit : public WindowEditingTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(WindowEditingFit, WindowFollowsTheCanvasAndTheDisclosureTriangle)
{
    const FitCase c = GetParam();
    WindowEditing& w = *window;
    {
        const QSignalBlocker blocker(w.DiscloseTxtr);
        w.DiscloseTxtr->setChecked(c.discloseOpen);
    }
    w.Canvas1->setCanvasSize(c.canvasW, c.canvasH);
    w.UpdateWindowSize();
    EXPECT_EQ(w.clientWidth(), c.width);
    EXPECT_EQ(w.clientHeight(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowEditingFit,
                         ::testing::Values(FitCase{"SmallOpen", 150, 150, true, 450, 400},
                                           FitCase{"SmallClosed", 150, 150, false, 750, 400},
                                           FitCase{"LargeOpen", 401, 401, true, 667, 409},
                                           FitCase{"LargeClosed", 401, 401, false, 967, 409},
                                           FitCase{"MediumOpen", 301, 301, true, 567, 400}),
                         [](const ::testing::TestParamInfo<FitCase>& i) { return std::string(i.param.name); });

TEST_F(WindowEditingTest, FitReplacesAndStretchesTheHotpointGroupsAndShrinksBack)
{
    WindowEditing& w = *window;
    w.Canvas1->setCanvasSize(401, 401);
    w.UpdateWindowSize();
    EXPECT_EQ(w.GroupBoxHot[0]->x(), 116 + 401 + 5);
    EXPECT_EQ(w.ListBoxHotList[2]->x(), 116 + 401 + 5 + 300 + 7);
    EXPECT_EQ(w.DiscloseTxtr->x(), 116 + 401 + 5 + 130);
    EXPECT_EQ(w.GroupBoxHot[1]->height(), 409 - 14 - 10);
    EXPECT_EQ(w.ListBoxHotList[0]->height(), 409 - 130 - 18);
    w.Canvas1->setCanvasSize(150, 150);
    w.UpdateWindowSize();
    EXPECT_EQ(w.clientWidth(), 450);
    EXPECT_EQ(w.clientHeight(), 400);
    EXPECT_EQ(w.GroupBoxHot[0]->x(), 300);
    // A window made taller by hand gets its fitted height back.
    w.setClientSize(450, 600);
    w.Canvas1->setCanvasSize(150, 450);
    w.UpdateWindowSize();
    EXPECT_EQ(w.clientHeight(), 458);
}

TEST_F(WindowEditingTest, AnEnlargedCanvasScrollsInAWindowThatStaysOnItsScreen)
{
    WindowEditing& w = *window;
    MenuBar1& bar = MenuBar1::instance();
    bar.setFrontWindow(&w);
    giveShadows(*w.wVehicle, 1, 500, 500, 250, 250);
    w.wVehicle->SpriteType = VehicleTeamClass::SpriteTypeCC4;
    w.Canvas1_Paint();
    QScrollArea* area = w.canvasScrollArea();
    // While the window holds the canvas, the area is the canvas, without scroll bars.
    EXPECT_EQ(area->geometry(), QRect(116, 5, 501, 501));
    EXPECT_EQ(area->viewport()->size(), w.Canvas1->size());

    // Shadows enlarged to 2000 x 2000 by the resize dialog, shown at 400 %.
    ui->modalHandlers.push_back([](QObject* object) {
        auto* dialog = qobject_cast<WindowResizeShadow*>(object);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            for (QLineEdit* field : dialog->EditFieldAddDel)
                field->setText("750");
            dialog->PushButtonSet->click();
        }
        return 0;
    });
    ASSERT_TRUE(bar.dispatch("ActionsResizeShadow"));
    ASSERT_EQ(w.wVehicle->ShadowS->Pic[0]->width(), 2000);
    for (int i = 0; i < 3; ++i)
        bar.dispatch("ViewZoomIn");
    ASSERT_EQ(w.Canvas1->size(), QSize(8001, 8001));

    const QRect screenArea = w.screen()->availableGeometry();
    const QRect client(QPoint(0, 0), w.centralWidget()->size());
    for (bool open : {true, false}) {
        if (w.discloseTxtrOpen() != open)
            w.DiscloseTxtr->click();
        EXPECT_TRUE(screenArea.contains(w.frameGeometry())) << open;
        // The canvas shows in part, the groups on show stand right of it.
        EXPECT_TRUE(client.contains(area->geometry())) << open;
        EXPECT_LT(area->viewport()->width(), w.Canvas1->width()) << open;
        for (int g = 0; g < (open ? 1 : 3); ++g) {
            EXPECT_GE(w.GroupBoxHot[size_t(g)]->x(), area->x() + area->width()) << open << g;
            for (QWidget* member : {static_cast<QWidget*>(w.GroupBoxHot[size_t(g)]),
                                    static_cast<QWidget*>(w.ListBoxHotAll[size_t(g)]),
                                    static_cast<QWidget*>(w.ListBoxHotList[size_t(g)])})
                EXPECT_TRUE(client.contains(member->geometry())) << open << g;
        }
    }

    // Scrolled to its far corner, the canvas's last pixels show, and a pen
    // click there paints the picture's last pixel.
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    const QPoint corner = w.Canvas1->mapTo(area->viewport(), QPoint(7998, 7998));
    ASSERT_TRUE(area->viewport()->rect().contains(corner));
    QWidget* hit = area->viewport()->childAt(corner);
    ASSERT_EQ(hit, w.Canvas1);
    app().gEditMode = App::EditModePaintPixel;
    app().gEditPenSize = 1;
    app().gEditForeColor = QColor(248, 0, 0);
    const QPoint spot = hit->mapFrom(area->viewport(), corner);
    QTest::mousePress(hit, Qt::LeftButton, Qt::NoModifier, spot);
    QTest::mouseRelease(hit, Qt::LeftButton, Qt::NoModifier, spot);
    EXPECT_EQ(w.wVehicle->ShadowS->Pic[0]->at(1999, 1999), 31 << 10);
}

TEST_F(WindowEditingTest, CanvasTakesTheComposedSizeAndShowsTheFrame)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 40, 30, 10, 10);
    w.wScale = 2;
    w.PopupMenuBorder->setCurrentIndex(2);  // border 20, repaints
    EXPECT_EQ(w.Canvas1->width(), 101);
    EXPECT_EQ(w.Canvas1->height(), 81);
    const Picture& s = w.Canvas1->surface();
    EXPECT_EQ(s.at(10, 10), 0x0100);
    EXPECT_EQ(s.at(89, 69), 0x0100);
    EXPECT_EQ(s.at(9, 10), 0);
    EXPECT_EQ(s.at(90, 69), 0);
    // Show SPRI off: the canvas keeps the frame's size, the frame is not drawn.
    w.CheckBoxSpri->setChecked(false);
    EXPECT_EQ(w.Canvas1->width(), 101);
    EXPECT_EQ(w.Canvas1->surface().at(10, 10), 0);
}

TEST_F(WindowEditingTest, MissingFrameShowsAnEmptyCanvasOfTheSameSize)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 40, 30, 10, 10);
    w.wBorderColor = 0x0015;
    w.Canvas1_Paint();
    ASSERT_EQ(w.Canvas1->width(), 41);
    // Never the frame shown before: only the background.
    auto empty = makePicture(41, 31);
    empty->fill(0x0015);
    // A picture left in a slot past the set's pictures is no frame either:
    // the tools do not edit it and the files do not keep it.
    w.wVehicle->ShadowS->Pic[5] = makePicture(60, 60);
    // No picture, past the slots, an empty slot, past the set's pictures.
    for (int entry : {-1, 200, 50, 5}) {
        w.wVehicle->ShadowS->AnimSeq[0][1] = entry;
        w.wRichtung = 1;
        w.Canvas1_Paint();
        EXPECT_EQ(w.Canvas1->width(), 41) << entry;
        EXPECT_TRUE(w.Canvas1->surface().samePixels(*empty)) << entry;
    }
}

// A direction the set no longer has (a load or a conversion left fewer than
// the one on view) shows nothing: never a picture of the set before.
TEST_F(WindowEditingTest, ADirectionPastTheSetShowsNoPictureOfTheSetBefore)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 64, 6, 5, 3, 2);
    w.wRichtung = 50;
    w.Canvas1_Paint();
    ASSERT_EQ(w.Canvas1->surface().at(0, 0), 0x0100 + 50);

    giveShadows(*w.wVehicle, 32, 6, 5, 3, 2);
    w.Canvas1_Paint();
    const Picture& s = w.Canvas1->surface();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            ASSERT_EQ(s.at(x, y), Picture::White) << x << "," << y;
}

TEST_F(WindowEditingTest, TexturesTurnWithTheDirection)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 32, 21, 21, 10, 10);
    auto hull = makePicture(3, 1);
    hull->fill(0x0600);
    hull->set(2, 0, 0x0601);  // two pixels right of the texture hotpoint (0, 0)
    hull->transparent = true;
    v.GraphicHullS->Pic[0] = hull;
    v.GraphicHullS->PicCount = 1;
    w.CheckBoxSpri->setChecked(false);  // textures alone on the black border
    w.BevelButtonRotate[1]->setEnabled(true);
    for (auto [direction, x, y] : {std::tuple{0, 12, 10}, {8, 10, 12}, {16, 8, 10}, {24, 10, 8}}) {
        w.wRichtung = direction;
        w.Canvas1_Paint();
        EXPECT_EQ(w.Canvas1->surface().at(10, 10), 0x0600) << direction;
        EXPECT_EQ(w.Canvas1->surface().at(x, y), 0x0601) << direction;
    }
}

TEST_F(WindowEditingTest, HotpointCrossIsFiveByFiveAtTheHotpointBlock)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 2, 30, 30, 10, 20);
    constexpr uint16_t Red = (30 << 10) | (2 << 5) | 2;
    struct Case {
        int scale, border, cx, cy;
    };
    for (const Case c : {Case{1, 0, 10, 20}, Case{4, 20, 50, 90}}) {
        w.wScale = c.scale;
        w.wBorder = c.border;
        auto g = makePicture(200, 200);
        w.ShowHotpoint(g.get());
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool cross = (y == c.cy && std::abs(x - c.cx) <= 2) || (x == c.cx && std::abs(y - c.cy) <= 2);
                ASSERT_EQ(g->at(x, y), cross ? Red : Picture::White) << x << "," << y;
            }
    }
    // A direction outside the set draws nothing.
    w.wRichtung = 2;
    auto g = makePicture(50, 50);
    w.ShowHotpoint(g.get());
    EXPECT_TRUE(g->samePixels(*makePicture(50, 50)));
}

TEST_F(WindowEditingTest, HotpointCrossFollowsTheTurretRowOnlyOnCC2Sets)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 1, 30, 30, 12, 7);
    VehicleGraphicClass& s = *v.ShadowS;
    s.Pic[1] = makePicture(30, 30);
    s.HotX[1] = 15;
    s.HotY[1] = 9;
    s.PicCount = 2;
    s.AnimCount[1] = 1;
    s.AnimSeq[1][0] = 1;
    w.wTurret = true;
    constexpr uint16_t Red = (30 << 10) | (2 << 5) | 2;
    for (auto [spriteType, x, y] : {std::tuple{2, 15, 9}, {3, 12, 7}}) {
        v.SpriteType = spriteType;
        auto g = makePicture(40, 40);
        w.ShowHotpoint(g.get());
        EXPECT_EQ(g->at(x, y), Red) << spriteType;
    }
}

TEST_F(WindowEditingTest, DirectionStepsWrapAndSelectTheShadowRow)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 10, 10, 0, 0);
    w.ListBoxHotList[0]->setRowCount(8);
    w.BevelButtonRotate[0]->setEnabled(true);
    w.BevelButtonRotate[1]->setEnabled(true);
    w.BevelButtonRotate[0]->click();
    EXPECT_EQ(w.wRichtung, 3);
    EXPECT_EQ(w.StaticTextActualDegree->text(), "#3 of 4");
    EXPECT_EQ(w.ListBoxHotList[0]->currentRow(), 3);
    w.BevelButtonRotate[1]->click();
    EXPECT_EQ(w.wRichtung, 0);
    // Only the turret shown on a CC2 set: the turret rows follow the hull rows.
    w.CheckBoxHull->setChecked(false);
    w.CheckBoxTurret->setChecked(true);
    w.BevelButtonRotate[1]->click();
    EXPECT_EQ(w.ListBoxHotList[0]->currentRow(), 4 + 1);
}

TEST_F(WindowEditingTest, StepsDoNothingWithoutDirectionsOrFrames)
{
    WindowEditing& w = *window;
    w.wVehicle->RotationCycles = 0;
    w.wVehicle->RollingCycles = 0;
    w.BevelButtonRotate_Action(1);
    w.BevelButtonRotate_Action(0);
    w.BevelButtonRoll_Action(1);
    w.BevelButtonRoll_Action(0);
    EXPECT_EQ(w.wRichtung, 0);
    EXPECT_EQ(w.wNeigung, 0);
}

TEST_F(WindowEditingTest, RollingStepsWrapOverTheTextureFrames)
{
    WindowEditing& w = *window;
    w.wVehicle->RollingCycles = 17;
    w.ListBoxHotList[1]->setRowCount(17);
    w.BevelButtonRoll_Action(0);
    EXPECT_EQ(w.wNeigung, 16);
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "#16 of 17");
    EXPECT_EQ(w.ListBoxHotList[1]->currentRow(), 16);
    EXPECT_EQ(w.ListBoxHotList[2]->currentRow(), -1);  // the empty turret list
    w.BevelButtonRoll_Action(1);
    EXPECT_EQ(w.wNeigung, 0);
}

TEST_F(WindowEditingTest, ResetToDirectionZeroSelectsTheTurretRowWhenOnlyTheTurretShows)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 32, 10, 10, 0, 0);
    w.ListBoxHotList[0]->setRowCount(64);
    w.wRichtung = 7;
    w.wNeigung = 3;
    w.CheckBoxHull->setChecked(false);
    w.CheckBoxTurret->setChecked(true);
    w._ViewSetrotationandrollingto0_Action();
    EXPECT_EQ(w.wRichtung, 0);
    EXPECT_EQ(w.wNeigung, 0);
    EXPECT_EQ(w.StaticTextActualDegree->text(), "#0 of 32");
    EXPECT_EQ(w.ListBoxHotList[0]->currentRow(), 32);
}

TEST_F(WindowEditingTest, ViewSwitchRewritesTheActionsCaptions)
{
    WindowEditing& w = *window;
    w.RadioButtonBigOrSmall[1]->setEnabled(true);
    w.wRichtung = 3;
    w.RadioButtonBigOrSmall[1]->click();
    EXPECT_EQ(w.wZoomed, VehicleGraphicClass::ScaleTypeZoomed);
    EXPECT_EQ(w.wRichtung, 3);
    MenuBar1& bar = MenuBar1::instance();
    EXPECT_EQ(bar.item("ActionsMinimizeShadows")->text(), "Minimize all ZOOMED shadows");
    EXPECT_EQ(bar.item("ActionsSolidToShadow")->text(), "Set all solid colors to shadow (ZOOMED)");
    w.RadioButtonBigOrSmall[0]->click();
    EXPECT_EQ(w.wZoomed, VehicleGraphicClass::ScaleTypeNormal);
    EXPECT_EQ(bar.item("ActionsEqualizeShadows")->text(), "Enlarge all NORMAL shadows to same size");
    EXPECT_EQ(bar.item("ActionsClearShadows")->text(), "Clear all shadows (NORMAL)");
}

TEST_F(WindowEditingTest, MouseDownClaimsThePressAndTheCursorFollowsTheTool)
{
    WindowEditing& w = *window;
    w.wBorder = 30;
    EXPECT_TRUE(w.Canvas1_MouseDown(15, 15));
    app().gEditMode = -1;
    w.Canvas1_MouseEnter();
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    w.Canvas1_MouseExit();
    EXPECT_EQ(w.cursor().shape(), w.wSavedCursor.shape());
}

TEST_F(WindowEditingTest, TakeAsDefaultStoresTheBoundsAndTheListTextSize)
{
    auto record = std::make_shared<WindowPrefsClass>();
    app().gStoreCoordsEditing = record;
    window->_ViewTakeAsDefault_Action();
    EXPECT_EQ(record->Width, window->width());
    EXPECT_EQ(record->FontSize, 10);
    app().gStoreCoordsEditing = nullptr;
    EXPECT_FALSE(window->_ViewTakeAsDefault_Action());
}

TEST_F(WindowEditingTest, FloatingCutoutIsPlacedWithTheCutoutToolBeforeAStep)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 10, 10, 0, 0);
    w.wVehicle->RollingCycles = 2;
    app().gEditMode = 2;  // the pen
    w.wCutout = makePicture(3, 3);
    w.BevelButtonRotate_Action(1);
    EXPECT_EQ(app().gEditMode, 0);  // the cut-out tool stays active afterwards
    EXPECT_EQ(w.wRichtung, 1);
    app().gEditMode = 2;
    w.wCutout = makePicture(3, 3);
    w.BevelButtonRoll_Action(1);
    EXPECT_EQ(app().gEditMode, 0);
    EXPECT_EQ(w.wNeigung, 1);
    // Without a cut-out the tool is left alone.
    w.wCutout = nullptr;
    app().gEditMode = 2;
    w.BevelButtonRotate_Action(0);
    EXPECT_EQ(app().gEditMode, 2);
    app().gEditMode = -1;
}

TEST_F(WindowEditingTest, CanvasCursorFollowsTheToolChosenOnEntry)
{
    WindowEditing& w = *window;
    auto imageOf = [](const QCursor& c) { return c.pixmap().toImage(); };
    const QImage defineCutout = imageOf(*cursor171());
    ASSERT_FALSE(defineCutout.isNull());
    for (int mode : {0, 6, 9, 15}) {
        app().gEditMode = mode;
        w.Canvas1_MouseEnter();
        EXPECT_EQ(imageOf(w.cursor()), defineCutout) << mode;
        EXPECT_EQ(imageOf(w.wActualCursor), defineCutout) << mode;
        w.Canvas1_MouseExit();
    }
    app().gEditMode = 2;
    w.Canvas1_MouseEnter();
    EXPECT_EQ(imageOf(w.cursor()), imageOf(*cursor135()));
    // A tool chosen while the pointer rests on the canvas shows only after
    // leaving and entering again; a press re-applies the cursor of the entry.
    app().gEditMode = -1;
    w.Canvas1_MouseDown(1, 1);
    EXPECT_EQ(imageOf(w.cursor()), imageOf(*cursor135()));
    w.Canvas1_MouseExit();
    w.Canvas1_MouseEnter();
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(WindowEditingTest, EmptyTextureSlotIsLeftOut)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 1, 10, 10, 5, 5);
    v.GraphicHullS->PicCount = 2;  // slot 1 holds no picture
    w.wNeigung = 1;
    w.Canvas1_Paint();
    EXPECT_EQ(w.Canvas1->width(), 11);
    EXPECT_EQ(w.Canvas1->surface().at(5, 5), 0x0100);
}

TEST_F(WindowEditingTest, ExtremeTextureHotpointsPlaceTexturesFarAwayInsteadOfWrappingAround)
{
    // Texture files hold 32-bit hotpoints: a turret mount INT_MAX - INT_MIN
    // pixels from the hull's hotpoint lies far outside the canvas.
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 1, 20, 20, 10, 10);
    v.TextureType = VehicleTeamClass::TextureTypeCC4;
    v.HasTurret = true;
    VehicleGraphicClass& hull = *v.GraphicHullS;
    hull.Pic[0] = makePicture(1, 1);
    hull.Pic[0]->fill(0x0601);
    hull.HotX[0] = INT_MIN;
    hull.HotY[0] = 0;
    hull.HotA[0] = INT_MAX;
    hull.HotB[0] = 0;
    hull.PicCount = 1;
    VehicleGraphicClass& turret = *v.GraphicTurretS;
    turret.Pic[0] = makePicture(1, 1);
    turret.Pic[0]->fill(0x0602);
    turret.PicCount = 1;
    w.CheckBoxSpri->setChecked(false);
    w.CheckBoxTurret->setChecked(true);
    for (int turretHotX : {0, 1, -1, INT_MAX, INT_MIN}) {
        turret.HotX[0] = turretHotX;
        w.Canvas1_Paint();
        const Picture& s = w.Canvas1->surface();
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x)
                ASSERT_EQ(s.at(x, y), 0) << x << "," << y << " turret hotpoint " << turretHotX;
    }
}
