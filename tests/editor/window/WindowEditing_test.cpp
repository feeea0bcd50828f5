/*
 * Tests of the shadow editing window as the fixture opens it: its starting fields and controls,
 * where each control sits and how `control` finds it by name and index, how the labels and the
 * border-width menu follow the window's fields and the application settings, and what closing does
 * with unsaved changes and with the count of editing windows. Every test works on the fixture's
 * `window`. `ui` records the questions asked and replays the answers queued in it, and `app()`
 * holds the settings the window reads.
 */
#include "editor/window/WindowEditingFixture.h"

#include "editor/canvas/EditorCanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

TEST_F(WindowEditingTest, OpensOnAnEmptySetInTheNormalView)
{
    WindowEditing& w = *window;
    ASSERT_TRUE(w.wVehicle);
    EXPECT_EQ(w.wVehicle->TeamIndex, -1);
    EXPECT_EQ(w.wVehicle->RotationCycles, 32);
    EXPECT_EQ(w.wZoomed, VehicleGraphicClass::ScaleTypeNormal);
    EXPECT_EQ(w.wScale, 1);
    EXPECT_EQ(w.wBorder, 0);
    EXPECT_EQ(w.wBorderColor, 0);
    EXPECT_EQ(w.wRichtung, 0);
    EXPECT_EQ(w.wNeigung, 0);
    EXPECT_EQ(w.wCutout, nullptr);
    EXPECT_EQ(w.wStartX, -1);
    EXPECT_EQ(w.wStartY, -1);
    EXPECT_TRUE(w.wHull);
    EXPECT_FALSE(w.wTurret);
    EXPECT_FALSE(w.wLoadedSingleFile);
    // With no directions or texture frames to step through, both step pairs start disabled, and of
    // the two views only the NORMAL one can be chosen.
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(w.BevelButtonRotate[i]->isEnabled());
        EXPECT_FALSE(w.BevelButtonRoll[i]->isEnabled());
    }
    EXPECT_TRUE(w.RadioButtonBigOrSmall[0]->isEnabled());
    EXPECT_FALSE(w.RadioButtonBigOrSmall[1]->isEnabled());
    EXPECT_EQ(w.windowTitle(), "Editing Vehicle Shadow");
    EXPECT_TRUE(w.isVisible());
    // 450 x 400 is the client size fitted around the 150 x 150 canvas listed in the placement test
    // below.
    EXPECT_EQ(w.clientWidth(), 450);
    EXPECT_EQ(w.clientHeight(), 400);
    // Labels rewritten by Open; border rows filled, none chosen.
    EXPECT_EQ(w.StaticTextZoomPercentage->text(), "100%");
    EXPECT_EQ(w.StaticTextActualDegree->text(), "#0 of 32");
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "#0 of 1");
    // 51 rows is what a maximum of 500 gives in the border-row test: rows 0, 10, ... 500. No row
    // is chosen, so wBorder keeps its 0.
    EXPECT_EQ(w.PopupMenuBorder->count(), 51);
    EXPECT_EQ(w.PopupMenuBorder->currentIndex(), -1);
}

TEST_F(WindowEditingTest, ControlsSitAtTheirPlacesAndArraysAnswerByIndex)
{
    WindowEditing& w = *window;
    struct Place {
        const char* name;
        int index;
        QRect rect;
    };
    // Rectangles are in client-area coordinates. SingleControlIndex marks a control that is not a
    // member of an array.
    const Place places[] = {
        {"Canvas1", WindowEditing::SingleControlIndex, {116, 5, 150, 150}},
        {"BevelButtonHotCorr", 2, {63, 59, 24, 24}},
        {"BevelButtonRotate", 1, {37, 160, 26, 26}},
        {"BevelButtonScale", 0, {5, 128, 26, 26}},
        {"RadioButtonBigOrSmall", 1, {5, 374, 80, 16}},
        {"GroupBoxHot", 2, {600, 14, 140, 376}},  // stretched to the window's height by Open
        {"ListBoxHotList", 1, {457, 130, 124, 252}},
        {"DiscloseTxtr", WindowEditing::SingleControlIndex, {430, 5, 12, 12}},
        {"PopupMenuBorder", WindowEditing::SingleControlIndex, {50, 326, 60, 18}},
        {"StaticTextActualTxtf", WindowEditing::SingleControlIndex, {69, 195, 50, 20}},
    };
    for (const Place& p : places) {
        // `control` takes a name and, for array members, an index. Asked for an array name without
        // an index, it returns null, as checked below.
        QWidget* c = w.control(QString::fromLatin1(p.name), p.index);
        ASSERT_TRUE(c) << p.name;
        // Places in the client area (the canvas shows through its scroll area).
        const QRect inClient(c->mapTo(w.centralWidget(), QPoint(0, 0)), c->size());
        EXPECT_EQ(inClient, p.rect) << p.name << "(" << p.index << ")";
    }
    EXPECT_EQ(w.control("Canvas1"), w.Canvas1);
    EXPECT_EQ(w.control("BevelButtonRotate", 1), w.BevelButtonRotate[1]);
    EXPECT_EQ(w.control("BevelButtonRotate"), nullptr);  // an array member needs its index
    // The two hotpoint tables label their columns differently: column 3 of the hot list has a
    // blank header, while the all-hotpoints table names column 4.
    EXPECT_EQ(w.ListBoxHotList[0]->horizontalHeaderItem(2)->text(), "Hot-Y");
    EXPECT_EQ(w.ListBoxHotList[0]->horizontalHeaderItem(3)->text(), "");
    EXPECT_EQ(w.ListBoxHotAll[1]->horizontalHeaderItem(4)->text(), "Hot-B");
    EXPECT_EQ(w.PopupMenuHotTable->count(), 5);
    EXPECT_EQ(w.PopupMenuHotTable->currentText(), "Shadow");
}

TEST_F(WindowEditingTest, LabelsFollowTheStateAndEmptyWithoutVehicle)
{
    WindowEditing& w = *window;
    w.wScale = 8;
    w.wRichtung = 5;
    w.wNeigung = 3;
    w.wVehicle->RollingCycles = 17;
    // Only the labels named by the flag are rewritten. StaticTextsDegree touches just the
    // direction label, so the zoom and texture-frame labels keep the text Open gave them, although
    // wScale and wNeigung have changed.
    w.UpdateStaticTexts(WindowEditing::StaticTextsDegree);
    EXPECT_EQ(w.StaticTextActualDegree->text(), "#5 of 32");
    EXPECT_EQ(w.StaticTextZoomPercentage->text(), "100%");  // untouched
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "#0 of 1");   // untouched
    w.UpdateStaticTexts(WindowEditing::StaticTextsAll);
    EXPECT_EQ(w.StaticTextZoomPercentage->text(), "800%");
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "#3 of 17");
    // Without a vehicle, the direction and frame labels are emptied even when only the zoom flag
    // is passed.
    w.wVehicle = nullptr;
    w.UpdateStaticTexts(WindowEditing::StaticTextsZoom);
    EXPECT_EQ(w.StaticTextActualDegree->text(), "");
    EXPECT_EQ(w.StaticTextActualTxtf->text(), "");
}

TEST_F(WindowEditingTest, BorderRowsFollowTheMaximumWithinThePreferencesRange)
{
    struct Case {
        int maximum;
        int rows;
        const char* last;
    };
    // Rows step by 10 from 0 up to the maximum rounded down to a multiple of 10. For example, 25
    // gives 0, 10, 20, which is 3 rows. The count is capped at 256 rows (0 to 2550) however large
    // the maximum is, and a negative maximum leaves the menu empty.
    const Case cases[] = {{25, 3, "20"}, {0, 1, "0"}, {500, 51, "500"}, {2550, 256, "2550"}, {1000000, 256, "2550"}, {-10, 0, ""}};
    WindowEditing& w = *window;
    w.wBorder = 30;
    for (const Case& c : cases) {
        app().gEditMaxValueBorderWidth = c.maximum;
        // A rebuild chooses no row and leaves wBorder alone, even when 30 has no row, as with a
        // maximum of 25.
        w.InitBorderWidthMenu();
        EXPECT_EQ(w.PopupMenuBorder->count(), c.rows) << c.maximum;
        if (c.rows > 0) {
            EXPECT_EQ(w.PopupMenuBorder->itemText(c.rows - 1), c.last);
        }
        EXPECT_EQ(w.PopupMenuBorder->currentIndex(), -1);
        EXPECT_EQ(w.wBorder, 30);  // not touched
    }
}

TEST_F(WindowEditingTest, BorderRowChoosesTheBorderWidth)
{
    WindowEditing& w = *window;
    // Row r sets wBorder to 10 r, and -1 (no row chosen) sets it to 0. The rows come from the menu
    // Open filled.
    for (auto [row, border] : {std::pair{1, 10}, {3, 30}, {0, 0}, {-1, 0}}) {
        w.PopupMenuBorder->setCurrentIndex(row);
        EXPECT_EQ(w.wBorder, border) << row;
    }
}

// One close scenario: which change flags are set, the answers queued for the question (going by
// the cases, 0 is No, -1 Cancel, 1 Yes), the question's leading words, and whether the window must
// survive.
struct CloseCase {
    const char* name;
    bool graphics, shadows;
    std::deque<int> answers;
    const char* question;  // nullptr: no question
    bool staysOpen;
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class WindowEditingClose : public WindowEditingTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WindowEditingClose, AsksAboutUnsavedChangesAndKeepsTheWindowWhenTheSaveDidNotHappen)
{
    const CloseCase c = GetParam();
    window->wVehicle->changedGraphics = c.graphics;
    window->wVehicle->changedShadows = c.shadows;
    ui->answers = c.answers;
    window->close();
    // Every question names the changed kinds (shadow, texture or both) and offers Cancel. With no
    // flag set, nothing is asked.
    if (c.question) {
        ASSERT_EQ(ui->questions.size(), 1);
        EXPECT_EQ(ui->questions[0], QString::fromLatin1(c.question) + " present. Do you want to save your changes?");
        EXPECT_TRUE(ui->questionsOfferedCancel[0]);
    } else {
        EXPECT_TRUE(ui->questions.isEmpty());
    }
    // isClosed and isVisible must agree. A window that stays must still carry a change flag, so a
    // later close asks again.
    EXPECT_EQ(!window->isClosed(), c.staysOpen);
    EXPECT_EQ(window->isVisible(), c.staysOpen);
    if (c.staysOpen) {
        EXPECT_EQ(window->wVehicle->changedGraphics || window->wVehicle->changedShadows, true);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WindowEditingClose,
    ::testing::Values(CloseCase{"Unchanged", false, false, {}, nullptr, false},
                      CloseCase{"TexturesNo", true, false, {0}, "Unsaved texture graphics", false},
                      CloseCase{"ShadowsNo", false, true, {0}, "Unsaved shadow graphics", false},
                      CloseCase{"BothNo", true, true, {0}, "Unsaved shadow and texture graphics", false},
                      CloseCase{"BothCancel", true, true, {-1}, "Unsaved shadow and texture graphics", true},
                      // Yes with a save that does not succeed: the window stays.
                      CloseCase{"ShadowsYesSaveFails", false, true, {1}, "Unsaved shadow graphics", true}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(WindowEditingTest, CountedWindowLowersTheCountOnceAndOthersNot)
{
    app().gEditWindowCount = 0;
    // Passing the window to CheckForEditingWindowPosition counts it, raising gEditWindowCount from
    // 0 to 1.
    app().CheckForEditingWindowPosition(window);
    EXPECT_EQ(app().gEditWindowCount, 1);
    // A window never counted leaves the count alone when it closes. The counted one lowers it
    // exactly once, back to 0.
    auto* uncounted = new WindowEditing();
    uncounted->close();
    EXPECT_EQ(app().gEditWindowCount, 1);
    window->close();
    EXPECT_EQ(app().gEditWindowCount, 0);
}
