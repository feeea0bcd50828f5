/*
 * Tests for four shadow dialogs (common size, resize, rescale, rotate) reached through the
 * editor's menu actions. Each test fills the NORMAL shadows with givePictures and registers with
 * answer<> what to do in the dialog. It then opens the dialog with choose() and checks the
 * pictures and hotpoints left behind. A refused value is seen as one count in ui->beeps, a dialog
 * that is not finished and a picture pointer that is still the same. The parameterized suites run
 * edge values through the same paths, named by their case through PrintTo and a name generator.
 */
#include "transforms/ActionsFixture.h"

#include "transforms/WindowEqualize.h"
#include "transforms/WindowRescaleShadow.h"
#include "transforms/WindowResizeShadow.h"
#include "transforms/WindowRotateShadow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <vector>

namespace {

// An editor window whose NORMAL shadows hold `count` pictures of w x h with
// hotpoint (hx, hy), direction d showing picture d; picture 0 on view.
class ShadowDialogTest : public ActionsTest {
protected:
    // The vehicle's rotation cycles are set to count so that each direction has its own picture.
    // Every slot gets the same hotpoint, and the canvas is repainted once the set is complete.
    void givePictures(int count, int w, int h, int hx, int hy)
    {
        VT& v = *window->wVehicle;
        v.SpriteType = VT::SpriteTypeCC4;
        v.ShortName = QStringLiteral("Tiger");
        v.RotationCycles = count;
        fillView(shadowS(), count, 0, w, h);
        for (int i = 0; i < count; ++i) {
            shadowS().HotX[size_t(i)] = hx;
            shadowS().HotY[size_t(i)] = hy;
        }
        window->Canvas1_Paint();
    }
    // Returns the shared pointer itself, so the tests compare pointers to tell whether an action
    // put a new picture in a slot.
    PicturePtr pic(int slot) { return shadowS().Pic[size_t(slot)]; }
    QPoint hot(int slot) { return {shadowS().HotX[size_t(slot)], shadowS().HotY[size_t(slot)]}; }
};

} // namespace

// ---- common size

TEST_F(ShadowDialogTest, CommonSizeOpensWithTheTightestSizeAndSetGivesIt)
{
    // 30 x 20 with hotpoint (10, 5): the tightest size centres the hotpoint, so width = 2 *
    // max(10, 30 - 10) = 40 and height = 2 * max(5, 20 - 5) = 30.
    givePictures(1, 30, 20, 10, 5);
    answer<WindowEqualize>([](WindowEqualize& d) {
        // The callback first runs before the dialog is shown, with the fields already filled in.
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.EditFieldWidth->text(), "40");
        EXPECT_EQ(d.EditFieldHeight->text(), "30");
        d.PushButtonSet->click();
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsEqualizeShadows"));
    EXPECT_EQ(pic(0)->width(), 40);
    EXPECT_EQ(pic(0)->height(), 30);
    // The hotpoint moves from (10, 5) to (20, 15), so every pixel shifts by (10, 10).
    EXPECT_EQ(hot(0), QPoint(20, 15));
    // The old picture's tag at (1, 1), moved with the hotpoint.
    EXPECT_EQ(pic(0)->at(1 + 10, 1 + 10), tagOf(0));
}

// Typed sizes below the tightest one are raised to it, and spaces around a number are accepted.
TEST_F(ShadowDialogTest, CommonSizeTakesTypedSizesAsMinimaAndReturnPressesSet)
{
    givePictures(1, 30, 20, 10, 5);
    answer<WindowEqualize>([](WindowEqualize& d) {
        d.EditFieldWidth->setText("1");
        d.EditFieldHeight->setText(" 1 ");
        d.show();
        // Return in a field accepts the dialog as "Set" does.
        QTest::keyClick(d.EditFieldHeight, Qt::Key_Return);
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsEqualizeShadows"));
    EXPECT_EQ(pic(0)->width(), 40);
    EXPECT_EQ(pic(0)->height(), 30);

    answer<WindowEqualize>([](WindowEqualize& d) {
        d.EditFieldWidth->setText("100");
        d.EditFieldHeight->setText("90");
        d.PushButtonSet->click();
    });
    EXPECT_TRUE(choose("ActionsEqualizeShadows"));
    EXPECT_EQ(pic(0)->width(), 100);
    EXPECT_EQ(pic(0)->height(), 90);
    // The larger size keeps the hotpoint centred: (100 / 2, 90 / 2).
    EXPECT_EQ(hot(0), QPoint(50, 45));
}

// One refused size pair, named after its case in the test output.
struct SizeCase {
    const char* name;
    const char* width;
    const char* height;
};

void PrintTo(const SizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class CommonSizeRefusal : public ShadowDialogTest, public ::testing::WithParamInterface<SizeCase> {};

// A refused size beeps once and leaves the dialog open with the typed text and the picture
// untouched. A valid size typed afterwards is accepted without another beep.
TEST_P(CommonSizeRefusal, BeepsAndStaysOpenUntilTheSizeIsFixed)
{
    const SizeCase& c = GetParam();
    givePictures(1, 30, 20, 10, 5);
    const PicturePtr before = pic(0);
    int beeps = -1;
    answer<WindowEqualize>([&](WindowEqualize& d) {
        d.EditFieldWidth->setText(c.width);
        d.EditFieldHeight->setText(c.height);
        d.PushButtonSet->click();
        // Read inside the dialog, so the later check that the total is still 1 shows that the
        // accepted "Set" did not beep.
        beeps = ui->beeps;
        EXPECT_FALSE(d.isFinished());
        EXPECT_EQ(d.EditFieldWidth->text(), c.width);
        EXPECT_EQ(pic(0), before);
        d.EditFieldWidth->setText("50");
        d.EditFieldHeight->setText("30");
        d.PushButtonSet->click();
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsEqualizeShadows"));
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(pic(0)->width(), 50);
}

INSTANTIATE_TEST_SUITE_P(Sizes, CommonSizeRefusal,
                         ::testing::Values(SizeCase{"EmptyWidth", "", "30"}, SizeCase{"ZeroHeight", "40", "0"},
                                           SizeCase{"Negative", "-3", "30"}, SizeCase{"NoNumber", "4o", "30"},
                                           // A size the shadow set refuses: larger than a shadow file holds.
                                           SizeCase{"TooLarge", "40", "60000"}),
                         [](const ::testing::TestParamInfo<SizeCase>& i) { return std::string(i.param.name); });

// With no pictures the tightest size is 0 x 0, which "Set" refuses like any zero size.
TEST_F(ShadowDialogTest, CommonSizeOfAnEmptySetIsZeroAndTheCloseBoxChangesNothing)
{
    VT& v = *window->wVehicle;
    v.ShortName = QStringLiteral("Tiger");
    answer<WindowEqualize>([](WindowEqualize& d) {
        EXPECT_EQ(d.EditFieldWidth->text(), "0");
        EXPECT_EQ(d.EditFieldHeight->text(), "0");
        d.PushButtonSet->click();
        EXPECT_FALSE(d.isFinished());
        d.close();
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsEqualizeShadows"));
    EXPECT_EQ(ui->beeps, 1);
    // Closed: the next opening is a new dialog.
    WindowEqualize* next = WindowEqualize::instance();
    // The closed dialog is not reused, so this call gets a new one that must be finished by hand.
    EXPECT_FALSE(next->isFinished());
    next->finish(QDialog::Rejected);
}

// ---- resize

struct ResizeCase {
    // The tuple fields give the case name, the starting picture size, the texts for the four edges
    // and the expected result.
    const char* name;
    int width, height;  // of the picture, hotpoint (20, 10)
    std::array<const char*, 4> fields;  // top, bottom, left, right
    // A zero newWidth means the picture is expected to stay unchanged.
    int newWidth, newHeight;  // 0: the picture stays as it was
    QPoint newHot;
    std::function<void(const Picture&)> check;
};

void PrintTo(const ResizeCase& c, std::ostream* os)
{
    *os << c.name;
}

class ResizeDialog : public ShadowDialogTest, public ::testing::WithParamInterface<ResizeCase> {};

// Each case types the four edge texts, presses "Set" and checks the picture's new size, hotpoint
// and pixels. When nothing is to change, the slot must still hold the very same picture.
TEST_P(ResizeDialog, AddsAndRemovesRowsAndColumns)
{
    const ResizeCase& c = GetParam();
    givePictures(1, c.width, c.height, 20, 10);
    const PicturePtr before = pic(0);
    answer<WindowResizeShadow>([&c](WindowResizeShadow& d) {
        for (int i = 0; i < 4; ++i)
            d.EditFieldAddDel[size_t(i)]->setText(c.fields[size_t(i)]);
        d.PushButtonSet->click();
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsResizeShadow"));
    // Even a change that leaves nothing, or cuts everything, is accepted without a beep.
    EXPECT_EQ(ui->beeps, 0);
    if (c.newWidth == 0) {
        EXPECT_EQ(pic(0), before);
        EXPECT_EQ(hot(0), QPoint(20, 10));
        return;
    }
    ASSERT_NE(pic(0), before);
    EXPECT_EQ(pic(0)->width(), c.newWidth);
    EXPECT_EQ(pic(0)->height(), c.newHeight);
    // The grown picture is no longer transparent, so added rows and columns show the background
    // value.
    EXPECT_FALSE(pic(0)->transparent);
    EXPECT_EQ(hot(0), c.newHot);
    if (c.check)
        c.check(*pic(0));
}

// Worked cases with hotpoint (20, 10): Top3 gives 40 x (30 + 3) with hot y 13. LeftMinus2 gives 38
// wide with hot x 18. LeftMinus15Right20 gives 10 - 15 + 20 = 15 wide with hot x 20 - 15 = 5. An
// edge of 5000 counts as 1000 (30 + 1000 rows, hot y 1010). -5000 counts as -1000, which leaves no
// columns, and -20 - 10 removes all 30 rows. In both of those the picture stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Edges, ResizeDialog,
    ::testing::Values(
        ResizeCase{"Top3", 40, 30, {"3", "", "", ""}, 40, 33, {20, 13},
                   [](const Picture& p) {
                       for (int x = 0; x < 40; ++x)
                           for (int y = 0; y < 3; ++y)
                               ASSERT_EQ(p.at(x, y), ActionsTest::BackValue) << x << "," << y;
                       // The tag of old row 1 is now at row 4, below the three added rows.
                       EXPECT_EQ(p.at(1, 4), ActionsTest::tagOf(0));
                   }},
        ResizeCase{"LeftMinus2", 40, 30, {"", "", "-2", ""}, 38, 30, {18, 10},
                   [](const Picture& p) { EXPECT_EQ(p.at(0, 1), 0x0000); }},
        ResizeCase{"RightMinus2", 40, 30, {"0", "0", "0", "-2"}, 38, 30, {20, 10},
                   [](const Picture& p) { EXPECT_EQ(p.at(1, 1), ActionsTest::tagOf(0)); }},
        ResizeCase{"TopMinus2Bottom2", 40, 30, {"-2", "2", "", ""}, 40, 30, {20, 8},
                   [](const Picture& p) {
                       // Old row 2 is now row 0, and the two rows added at the bottom are 28 and
                       // 29.
                       EXPECT_EQ(p.at(1, 0), 0x0000);
                       EXPECT_EQ(p.at(5, 28), ActionsTest::BackValue);
                       EXPECT_EQ(p.at(5, 29), ActionsTest::BackValue);
                   }},
        ResizeCase{"LeftMinus15Right20", 10, 8, {"", "", "-15", "20"}, 15, 8, {5, 10},
                   [](const Picture& p) {
                       // All ten old columns are cut away on the left, so only added background
                       // remains.
                       for (int y = 0; y < 8; ++y)
                           for (int x = 0; x < 15; ++x)
                               ASSERT_EQ(p.at(x, y), ActionsTest::BackValue);
                   }},
        ResizeCase{"FiveThousandActsAsAThousand", 40, 30, {"5000", "", "", ""}, 40, 1030, {20, 1010}, nullptr},
        ResizeCase{"MinusFiveThousandActsAsMinusAThousand", 40, 30, {"", "", "", "-5000"}, 0, 0, {}, nullptr},
        ResizeCase{"RemovingEveryRow", 40, 30, {"-20", "-10", "", ""}, 0, 0, {}, nullptr}),
    [](const ::testing::TestParamInfo<ResizeCase>& i) { return std::string(i.param.name); });

// Two pictures, with direction 1 on view showing picture 1.
TEST_F(ShadowDialogTest, ResizeShowsTheSizeToComeAndRefusesAFieldThatIsNoNumber)
{
    givePictures(2, 40, 30, 20, 10);
    window->wRichtung = 1;
    const PicturePtr first = pic(0);
    answer<WindowResizeShadow>([](WindowResizeShadow& d) {
        EXPECT_EQ(d.StaticTextWidth->text(), "40");
        EXPECT_EQ(d.StaticTextHeight->text(), "30");
        d.EditFieldAddDel[WindowResizeShadow::EdgeLeft]->setText("10");
        // The size to come follows each edit: 40 + 10 columns.
        EXPECT_EQ(d.StaticTextWidth->text(), "50");
        EXPECT_EQ(d.StaticTextHeight->text(), "30");
        d.EditFieldAddDel[WindowResizeShadow::EdgeBottom]->setText("5000");
        // The label is not clamped like the value that is applied, so 30 + 5000 is shown.
        EXPECT_EQ(d.StaticTextHeight->text(), "5030");  // the sum as typed

        d.EditFieldAddDel[WindowResizeShadow::EdgeTop]->setText("2x");
        d.PushButtonSet->click();
        EXPECT_FALSE(d.isFinished());
        d.EditFieldAddDel[WindowResizeShadow::EdgeTop]->setText("");
        d.EditFieldAddDel[WindowResizeShadow::EdgeBottom]->setText("");
        // Limits the change to the picture on view, so picture 0 must keep its pointer.
        d.RadioButtonOnlyOne[0]->click();
        d.PushButtonSet->click();
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsResizeShadow"));
    EXPECT_EQ(ui->beeps, 1);
    // Only the picture on view.
    EXPECT_EQ(pic(0), first);
    EXPECT_EQ(pic(1)->width(), 50);
    // Ten columns added on the left move hot x from 20 to 30.
    EXPECT_EQ(hot(1), QPoint(30, 10));
}

// ---- a refused value shows which one

// Shows a dialog as its modal run does, in front with the keyboard focus.
void showInFront(QWidget& dialog)
{
    dialog.show();
    // The offscreen platform may hand the activation to another window first
    // (the editor's tool palette).
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Lets a pending activation land before checking it.
        QCoreApplication::processEvents();
        if (dialog.isActiveWindow())
            break;
        dialog.activateWindow();
        (void)QTest::qWaitForWindowActive(&dialog, 1000);
    }
    // The focus checks in refuse only mean something if the dialog holds the keyboard.
    ASSERT_TRUE(dialog.isActiveWindow());
}

struct RefusalCase {
    const char* name;
    bool resize;  // else common size
    std::vector<const char*> texts;  // width and height; or top, bottom, left, right
    // Index into texts of the field that must end up focused with all its text selected.
    size_t refused;  // the field that must show the refusal
    bool byReturn;  // Return in the last field; else a click on "Set"
    bool largePictures = false;  // 129 slots showing one picture of 900 x 900
};

void PrintTo(const RefusalCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedValue : public ShadowDialogTest, public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Types the texts, presses "Set" and checks what the user sees.
    void refuse(WindowShadowDialog& d, const std::vector<QLineEdit*>& fields, QPushButton* set, QPushButton* cancel)
    {
        const RefusalCase& c = GetParam();
        showInFront(d);
        // The texts are typed into the fields in order, so their counts must match.
        ASSERT_EQ(fields.size(), c.texts.size());
        for (size_t i = 0; i < fields.size(); ++i)
            fields[i]->setText(QString::fromLatin1(c.texts[i]));
        if (c.byReturn) {
            fields.back()->setFocus();
            QTest::keyClick(fields.back(), Qt::Key_Return);
        } else {
            // The button takes the focus as it is clicked.
            QTest::mouseClick(set, Qt::LeftButton);
        }
        // The dialog stays open and beeps exactly once for the first refused field.
        EXPECT_FALSE(d.isFinished());
        EXPECT_EQ(ui->beeps, 1);
        QLineEdit* field = fields[c.refused];
        EXPECT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        EXPECT_TRUE(field->hasFocus());
        // The whole text of the refused field is selected, so typing replaces it.
        EXPECT_EQ(field->selectedText(), QString::fromLatin1(c.texts[c.refused]));
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i]->text(), QString::fromLatin1(c.texts[i])) << i;
        // Cancel ends the dialog so that choose() returns.
        cancel->click();
    }
};

TEST_P(RefusedValue, BeepsAndSelectsTheTextOfItsField)
{
    const RefusalCase& c = GetParam();
    // All 129 slots share one 900 x 900 picture, so the resize edges multiply across all of them.
    if (c.largePictures) {
        givePictures(1, 900, 900, 450, 450);
        for (int i = 1; i < VG::SlotCount; ++i)
            shadowS().Pic[size_t(i)] = pic(0);
        shadowS().PicCount = VG::SlotCount;
    } else {
        givePictures(2, 30, 20, 10, 5);
    }
    const PicturePtr before = pic(0);
    if (c.resize) {
        answer<WindowResizeShadow>([this](WindowResizeShadow& d) {
            refuse(d, {d.EditFieldAddDel.begin(), d.EditFieldAddDel.end()}, d.PushButtonSet, d.PushButtonCancel);
        });
        EXPECT_TRUE(choose("ActionsResizeShadow"));
    } else {
        answer<WindowEqualize>(
            [this](WindowEqualize& d) {
                refuse(d, {d.EditFieldWidth, d.EditFieldHeight}, d.PushButtonSet, d.PushButtonCancel);
            });
        EXPECT_TRUE(choose("ActionsEqualizeShadows"));
    }
    // Neither a refusal nor the cancel that follows replaces the picture.
    EXPECT_EQ(pic(0), before);
}

// In EdgesTooLargeTogether the bottom field adds 1000 rows, more than any other edge, so index 1
// is the one that must show the refusal.
INSTANTIATE_TEST_SUITE_P(
    Fields, RefusedValue,
    ::testing::Values(RefusalCase{"SizeNoNumber", false, {"abc", "30"}, 0, false},
                      RefusalCase{"SizeNegativeHeight", false, {"40", "-3"}, 1, false},
                      RefusalCase{"SizeEmptyWidthByReturn", false, {"", "30"}, 0, true},
                      // Larger than a shadow file holds.
                      RefusalCase{"SizeHugeHeightByReturn", false, {"40", "60000"}, 1, true},
                      RefusalCase{"SizeHugeWidth", false, {"60000", "30"}, 0, false},
                      RefusalCase{"EdgeNoNumber", true, {"abc", "", "", ""}, 0, false},
                      RefusalCase{"EdgeFirstOfTwo", true, {"1", "2x", "", "-"}, 1, false},
                      RefusalCase{"EdgeLastByReturn", true, {"", "", "", "abc"}, 3, true},
                      RefusalCase{"EdgeHuge", true, {"99999999999999999999", "", "", ""}, 0, false},
                      // Too many pixels for all pictures together: the field
                      // that adds the most.
                      RefusalCase{"EdgesTooLargeTogether", true, {"500", "1000", "999", "800"}, 1, false, true}),
    [](const ::testing::TestParamInfo<RefusalCase>& i) { return std::string(i.param.name); });

// ---- shrink / blow-up

TEST_F(ShadowDialogTest, RescaleShowsTheSizesAndScalesTheHotpointsAlong)
{
    // 80 x 60 with hotpoint (41, 30).
    givePictures(1, 80, 60, 41, 30);
    answer<WindowRescaleShadow>([](WindowRescaleShadow& d) {
        EXPECT_EQ(d.PopupMenuScale->currentText(), "100 %");
        EXPECT_EQ(d.StaticTextSource->text(), "Source size: 80x60");
        EXPECT_EQ(d.StaticTextTarget->text(), "Target size: 80x60");
        // Row 17 is step 2, which doubles the size to 160 x 120.
        d.PopupMenuScale->setCurrentIndex(17);
        EXPECT_EQ(d.StaticTextTarget->text(), "Target size: 160x120");
        d.PopupMenuScale->setCurrentIndex(0);
        // Row 0 is step -2, which halves 80 x 60 to 40 x 30.
        EXPECT_EQ(d.GetScalingIndex(), -2);
        EXPECT_EQ(d.StaticTextSource->text(), "Source size: 80x60");
        EXPECT_EQ(d.StaticTextTarget->text(), "Target size: 40x30");
        d.PushButtonSet->click();
    });
    EXPECT_TRUE(choose("ActionsShrinkShadow"));
    EXPECT_EQ(pic(0)->width(), 40);
    EXPECT_EQ(pic(0)->height(), 30);
    // The hotpoint is scaled too: 41 / 2 drops to 20, and 30 / 2 is 15.
    EXPECT_EQ(hot(0), QPoint(20, 15));

    // "89 %" is 7/8.
    givePictures(1, 80, 60, 41, 30);
    answer<WindowRescaleShadow>([](WindowRescaleShadow& d) {
        d.PopupMenuScale->setCurrentIndex(6);
        EXPECT_EQ(d.PopupMenuScale->currentText(), "89 %");
        EXPECT_EQ(d.GetScalingIndex(), -8);
        // 80 * 7 / 8 = 70 and 60 * 7 / 8 = 52.5, which drops to 52.
        EXPECT_EQ(d.StaticTextTarget->text(), "Target size: 70x52");
        d.CheckBoxCorrectHotpoint[0]->setChecked(false);
        d.CheckBoxCorrectHotpoint[1]->setChecked(false);
        d.PushButtonSet->click();
    });
    EXPECT_TRUE(choose("ActionsShrinkShadow"));
    EXPECT_EQ(pic(0)->width(), 70);
    EXPECT_EQ(pic(0)->height(), 52);
    // With both corrections unchecked the hotpoint keeps its old numbers.
    EXPECT_EQ(hot(0), QPoint(41, 30));
}

TEST_F(ShadowDialogTest, RescaleStepsFollowThePopUpRows)
{
    givePictures(1, 80, 60, 41, 30);
    answer<WindowRescaleShadow>([](WindowRescaleShadow& d) {
        // The step for each of the 18 rows, from row 0 at the top.
        const int steps[18] = {-2, -3, -4, -5, -6, -7, -8, -9, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        for (int row = 0; row < 18; ++row) {
            d.PopupMenuScale->setCurrentIndex(row);
            EXPECT_EQ(d.GetScalingIndex(), steps[row]) << row;
        }
        // With no row chosen the index is -1.
        d.PopupMenuScale->setCurrentIndex(-1);
        EXPECT_EQ(d.GetScalingIndex(), -1);
        d.PushButtonCancel->click();
    });
    EXPECT_TRUE(choose("ActionsShrinkShadow"));
}

// ---- rotate and flip

TEST_F(ShadowDialogTest, RotateAtOnceTurnsEveryPictureClockwiseWithItsHotpoint)
{
    // Two pictures of 12 x 10 with hotpoint (3, 2).
    givePictures(2, 12, 10, 3, 2);
    answer<WindowRotateShadow>([](WindowRotateShadow& d) {
        EXPECT_TRUE(d.RadioButtonDirection[0]->isChecked());
        // The doubled && is how Qt shows a literal ampersand in a button's text rather than a
        // shortcut marker.
        EXPECT_EQ(d.RadioButtonDirection[3]->text(), QString::fromUtf8("90\u00B0 clockwise && flip horizontally"));
        d.PushButtonSet->click();
    });
    EXPECT_TRUE(choose("ActionsRotateShadow"));
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(pic(i)->width(), 10);
        EXPECT_EQ(pic(i)->height(), 12);
        // Old (x, y) lands on (h - 1 - y, x).
        EXPECT_EQ(pic(i)->at(9 - 1, 1), tagOf(i));
        EXPECT_EQ(hot(i), QPoint(9 - 2, 3));
    }
}

TEST_F(ShadowDialogTest, TheLastOperationChosenWinsAndTheIconsChooseNothing)
{
    givePictures(1, 12, 10, 3, 2);
    answer<WindowRotateShadow>([](WindowRotateShadow& d) {
        d.show();
        // The direction icons hold images but are not buttons, so clicking them leaves the default
        // choice.
        for (QLabel* icon : d.CanvasDirection) {
            ASSERT_FALSE(icon->pixmap().isNull());
            QTest::mouseClick(icon, Qt::LeftButton);
        }
        EXPECT_EQ(d.myRotationDirection, VehicleGraphicClass::RotateOpCw90);
        EXPECT_TRUE(d.RadioButtonDirection[0]->isChecked());
        d.RadioButtonDirection[6]->click();
        d.RadioButtonDirection[1]->click();
        // The last radio button clicked decides the operation.
        EXPECT_EQ(d.myRotationDirection, VehicleGraphicClass::RotateOp180);
        // Return on the dialog itself accepts it.
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isFinished());
    });
    EXPECT_TRUE(choose("ActionsRotateShadow"));
    EXPECT_EQ(pic(0)->width(), 12);
    // A half turn maps (x, y) to (w - 1 - x, h - 1 - y): the tag at (1, 1) goes to (10, 8), and
    // the hotpoint (3, 2) goes to (8, 7).
    EXPECT_EQ(pic(0)->at(12 - 1 - 1, 10 - 1 - 1), tagOf(0));
    EXPECT_EQ(hot(0), QPoint(12 - 1 - 3, 10 - 1 - 2));
}
