/*
 * Exercises the tool palette through its public widgets: the bevel buttons, their drop-down menus,
 * the pen-size and brush-width popups, and the colour swatches. Each test reaches the palette
 * through WindowTools::instance(). It checks a click or a menu row by what that action writes to
 * the shared App state: edit mode, brush orientation, sizes, colours and the stored placement.
 * SetUp resets that state before every test, so each test can assume default values. The last
 * tests close the palette and check that its placement is kept and that it can be built again.
 */
#include "editor/tools/WindowTools.h"

#include "prefs/WindowPrefsClass.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {

class WindowToolsTest : public AppFixture {
protected:
    // Runs the fixture's setup first, then resets the App's editor values, so every test starts
    // from the same mode, sizes and colours rather than from what an earlier test left.
    void SetUp() override
    {
        AppFixture::SetUp();
        app().SetStartValues();
    }
    // instance() still returns a palette after a close, as the closing test shows with exists()
    // false, so the helpers call it without checking.
    static WindowTools* palette() { return WindowTools::instance(); }
    // Fires the row's action directly, as choosing it from the button's drop-down would, without
    // opening the menu; rows count from 0 in the order menuRows lists them.
    static void pickRow(int button, int row)
    {
        palette()->BevelButtonTool[size_t(button)]->menu()->actions().at(row)->trigger();
    }
    static QStringList menuRows(int button)
    {
        QStringList rows;
        for (QAction* a : palette()->BevelButtonTool[size_t(button)]->menu()->actions())
            rows << a->text();
        return rows;
    }
    static QStringList popupRows(QComboBox* popup)
    {
        QStringList rows;
        for (int i = 0; i < popup->count(); ++i)
            rows << popup->itemText(i);
        return rows;
    }
    // Collects the indices of the checked buttons in ascending order, so a test can state the
    // whole pressed set in one vector comparison.
    static std::vector<int> pressedButtons()
    {
        std::vector<int> pressed;
        for (int i = 0; i < WindowTools::ButtonCount; ++i)
            if (palette()->BevelButtonTool[size_t(i)]->isChecked())
                pressed.push_back(i);
        return pressed;
    }
};

TEST_F(WindowToolsTest, EachToolButtonChoosesItsModeAlone)
{
    WindowTools* tools = palette();
    // Buttons 1 to 18 map to edit mode index - 1, so button 7 sets mode 6, which the end of the
    // test names EditModeRectOpen. The brush button is skipped because it picks its mode through
    // its menu. Each click must leave exactly that one button pressed.
    for (int index = 1; index <= 18; ++index) {
        if (index == WindowTools::ButtonBrush)
            continue;
        tools->BevelButtonTool[size_t(index)]->click();
        EXPECT_EQ(app().gEditMode, index - 1) << "button " << index;
        EXPECT_EQ(pressedButtons(), std::vector<int>{index}) << "button " << index;
    }
    // A second click on a pressed tool leaves it pressed.
    tools->BevelButtonTool[7]->click();
    tools->BevelButtonTool[7]->click();
    EXPECT_EQ(app().gEditMode, App::EditModeRectOpen);
    EXPECT_EQ(pressedButtons(), std::vector<int>{7});
}

TEST_F(WindowToolsTest, BrushMenuSetsModeAndOrientation)
{
    EXPECT_EQ(menuRows(WindowTools::ButtonBrush),
              (QStringList{"regular CC shadow direction", "ascending diagonal", "horizontal", "vertical"}));
    palette()->BevelButtonTool[3]->click();
    // Row 3 of the brush menu is the vertical entry. Choosing it switches to brush mode and
    // releases button 3, which was pressed just before.
    pickRow(WindowTools::ButtonBrush, 3);
    EXPECT_EQ(app().gEditMode, App::EditModeBrush);
    EXPECT_EQ(app().gEditBrushOrientation, App::BrushOrientationVertical);
    EXPECT_EQ(pressedButtons(), std::vector<int>{WindowTools::ButtonBrush});
}

TEST_F(WindowToolsTest, NewPaletteStartsWithEveryButtonReleased)
{
    // Line mode and orientation 2 are already in the App state, yet no button may show as pressed;
    // MenuValue still reports the stored orientation 2.
    app().gEditMode = App::EditModeLine;
    app().gEditBrushOrientation = 2;
    EXPECT_TRUE(pressedButtons().empty());
    EXPECT_EQ(palette()->MenuValue(WindowTools::ButtonBrush), 2);
    EXPECT_EQ(palette()->BevelButtonTool[0]->text(), "CC2");
    EXPECT_EQ(palette()->width(), 70);
    EXPECT_EQ(palette()->height(), 402);
}

TEST_F(WindowToolsTest, InactivateAllOtherButtonsLeavesTheSwatchesAlone)
{
    WindowTools* tools = palette();
    // Makes every button checkable and pressed, so the call's effect shows on all of them.
    for (int i = 0; i < WindowTools::ButtonCount; ++i) {
        tools->BevelButtonTool[size_t(i)]->setCheckable(true);
        tools->BevelButtonTool[size_t(i)]->setChecked(true);
    }
    tools->InactivateAllOtherButtons(1);
    // Only the button passed in and buttons 19, 20 and 21 stay pressed; button 0 and the other
    // tools are released.
    EXPECT_EQ(pressedButtons(), (std::vector<int>{1, 19, 20, 21}));
}

TEST_F(WindowToolsTest, PenSizeRowsFollowTheMaximum)
{
    struct Case {
        int maximum;
        int rows;
        QString last;
    };
    // Rows are the odd sizes 1, 3, 5 and so on up to the maximum. A maximum of 29 gives 15 rows
    // ending at 29, 30 still ends at 29, and 2 gives a single row. Any maximum past 255 stops at
    // 128 rows, and zero or a negative maximum leaves the list empty.
    const Case cases[] = {{29, 15, "29"}, {30, 15, "29"}, {1, 1, "1"}, {2, 1, "1"}, {0, 0, ""}, {255, 128, "255"},
                          {100000, 128, "255"}, {-5, 0, ""}};
    for (const Case& c : cases) {
        app().gEditMaxValuePenSize = c.maximum;
        palette()->InitPopupMenuPenSize();
        const QStringList rows = popupRows(palette()->PopupMenuPenSize);
        EXPECT_EQ(rows.size(), c.rows) << "maximum " << c.maximum;
        EXPECT_EQ(rows.isEmpty() ? QString() : rows.last(), c.last) << "maximum " << c.maximum;
        if (!rows.isEmpty()) {
            EXPECT_EQ(rows.first(), "1");
        }
    }
}

TEST_F(WindowToolsTest, BrushWidthRowsFollowTheMaximum)
{
    // Brush widths list every integer from 0, so a maximum of 55 gives 56 rows and a maximum of 0
    // still gives the single row 0.
    app().gEditMaxValueBrushWidth = 55;
    palette()->InitPopupMenuBrushWidth();
    QStringList rows = popupRows(palette()->PopupMenuBrushWidth);
    EXPECT_EQ(rows.size(), 56);
    EXPECT_EQ(rows.first(), "0");
    EXPECT_EQ(rows.last(), "55");
    app().gEditMaxValueBrushWidth = 0;
    palette()->InitPopupMenuBrushWidth();
    EXPECT_EQ(popupRows(palette()->PopupMenuBrushWidth), QStringList{"0"});
}

TEST_F(WindowToolsTest, PopupsSelectAndSetTheValues)
{
    WindowTools* tools = palette();
    // Choosing a row writes its value to the App at once. Pen row 2 is size 5 in the odd series;
    // brush row 7 is width 7.
    tools->PopupMenuPenSize->setCurrentIndex(2);
    EXPECT_EQ(app().gEditPenSize, 5);
    tools->PopupMenuBrushWidth->setCurrentIndex(7);
    EXPECT_EQ(app().gEditBrushWidth, 7);

    struct Case {
        int penSize, row;
    };
    // A rebuild only selects a row for the current value. An even 4 lands on row 1, 0 and 1 land
    // on row 0, and 29 lands on the last row, 14.
    for (const Case c : {Case{4, 1}, Case{0, 0}, Case{29, 14}, Case{1, 0}}) {
        app().gEditPenSize = c.penSize;
        tools->InitPopupMenuPenSize();
        EXPECT_EQ(tools->PopupMenuPenSize->currentIndex(), c.row) << "pen size " << c.penSize;
        EXPECT_EQ(app().gEditPenSize, c.penSize) << "a rebuild does not write the value back";
    }
    // Values beyond the lists: no row, no failure, the values stay.
    app().gEditPenSize = 99;
    app().gEditBrushWidth = -3;
    tools->InitPopupMenuPenSize();
    tools->InitPopupMenuBrushWidth();
    EXPECT_EQ(app().gEditPenSize, 99);
    EXPECT_EQ(app().gEditBrushWidth, -3);
}

TEST_F(WindowToolsTest, SwatchMenusSetTheColours)
{
    EXPECT_EQ(menuRows(WindowTools::ButtonForeColor),
              (QStringList{"Shadow representing color", "Transparency representing color", "FillArea representing color",
                           "2nd Shadow representing color", "select an opaque color"}));
    EXPECT_EQ(menuRows(WindowTools::ButtonBackColor), menuRows(WindowTools::ButtonForeColor));

    // The swatch holds the fill-area integer unchanged in every pixel, while gEditForeColor gets
    // the colour the App derives from it.
    app().gColorFillarea = 0x7D91;
    pickRow(WindowTools::ButtonForeColor, WindowTools::ColorMenuFillarea);
    EXPECT_EQ(app().gEditForeColor, QColor(248, 96, 136));
    // Swatch 0 belongs to the foreground and swatch 1 to the background, as the exchange test also
    // assumes; each is a 23 x 18 opaque picture.
    const PicturePtr swatch = palette()->swatchPicture(0);
    ASSERT_TRUE(swatch);
    EXPECT_EQ(swatch->width(), 23);
    EXPECT_EQ(swatch->height(), 18);
    EXPECT_EQ(swatch->at(0, 0), 0x7D91);
    EXPECT_EQ(swatch->at(22, 17), 0x7D91);
    EXPECT_FALSE(swatch->transparent);

    pickRow(WindowTools::ButtonBackColor, WindowTools::ColorMenuTransparency);
    EXPECT_EQ(app().gEditBackColor, QColor(248, 248, 248));
    EXPECT_EQ(palette()->swatchPicture(1)->at(5, 5), 0x7FFF);
}

TEST_F(WindowToolsTest, ColourPickerKeepsAllBitsOrNothingWhenCancelled)
{
    const QColor before = app().gEditForeColor;
    // The fixture's ui answers colour prompts from this queue in order. nullopt acts as a
    // cancelled dialog: the colour must stay as it was, but the prompt text is still recorded.
    ui->colors.push_back(std::nullopt);
    pickRow(WindowTools::ButtonForeColor, WindowTools::ColorMenuPicker);
    EXPECT_EQ(app().gEditForeColor, before);
    EXPECT_EQ(ui->colorPrompts, QStringList{"Select Foreground-Color"});

    ui->colors.push_back(QColor(201, 13, 7));
    pickRow(WindowTools::ButtonBackColor, WindowTools::ColorMenuPicker);
    EXPECT_EQ(app().gEditBackColor, QColor(201, 13, 7));
    EXPECT_EQ(ui->colorPrompts.last(), "Select Background-Color");
}

TEST_F(WindowToolsTest, ExchangeSwapsTheColoursAndBothSwatches)
{
    app().gEditForeColor = QColor(8, 16, 24);
    app().gEditBackColor = QColor(200, 160, 120);
    // Exchange swaps the two colours and repaints both swatches with the swapped integers; a
    // second click swaps them back.
    palette()->BevelButtonTool[WindowTools::ButtonExchange]->click();
    EXPECT_EQ(app().gEditForeColor, QColor(200, 160, 120));
    EXPECT_EQ(app().gEditBackColor, QColor(8, 16, 24));
    EXPECT_EQ(palette()->swatchPicture(0)->at(0, 0), App::ColorToInteger(QColor(200, 160, 120)));
    EXPECT_EQ(palette()->swatchPicture(1)->at(0, 0), App::ColorToInteger(QColor(8, 16, 24)));
    palette()->BevelButtonTool[WindowTools::ButtonExchange]->click();
    EXPECT_EQ(app().gEditForeColor, QColor(8, 16, 24));
}

TEST_F(WindowToolsTest, ClosingStoresThePlacementAndEndsThePalette)
{
    WindowTools* tools = palette();
    // Closing ends the palette but stores its size and font size in gStoreCoordsTools. instance()
    // then builds a fresh palette, which is why the result is not null.
    tools->move(40, 60);
    tools->close();
    EXPECT_FALSE(WindowTools::exists());
    ASSERT_TRUE(app().gStoreCoordsTools);
    EXPECT_EQ(app().gStoreCoordsTools->Width, 70);
    EXPECT_EQ(app().gStoreCoordsTools->Height, 402);
    EXPECT_EQ(app().gStoreCoordsTools->FontSize, 9);
    EXPECT_NE(WindowTools::instance(), nullptr);
}

TEST_F(WindowToolsTest, ShowToolsMakesANewPaletteAtTheStoredPlace)
{
    // Closes the palette first, so the menu action has to build a new one at the stored Left and
    // Top.
    palette()->close();
    ASSERT_FALSE(WindowTools::exists());
    app().gStoreCoordsTools->Top = 120;
    app().gStoreCoordsTools->Left = 33;
    app()._MenuShowTools_Action();
    ASSERT_TRUE(WindowTools::exists());
    EXPECT_TRUE(palette()->isVisible());
    EXPECT_EQ(palette()->geometry().topLeft(), QPoint(33, 120));
}

} // namespace

namespace {

// The labels and lists keep the palette's own sizes and their texts fit in
// them, whatever the screen's resolution: a text size in points grew with the
// dpi and cut "Brush width:" off at the palette's edge.
TEST_F(WindowToolsTest, LabelsAndListsKeepTheirSizesAndTheirTextsFit)
{
    struct Case {
        QWidget* widget;
        QRect bounds;
        QString text;
    };
    WindowTools* tools = palette();
    // Bounds are in the palette's own pixels: a 4-pixel margin, labels 60 wide and popups 62 wide.
    const Case cases[] = {
        {tools->StaticTextPenSize, {4, 277, 60, 16}, "Pen size:"},
        {tools->PopupMenuPenSize, {4, 292, 62, 16}, QString()},
        {tools->StaticTextFeatherSize, {4, 310, 60, 16}, "Brush width:"},
        {tools->PopupMenuBrushWidth, {4, 325, 62, 16}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bounds.top());
        EXPECT_EQ(c.widget->geometry(), c.bounds);
        // A pixel size, unlike a point size, keeps the text height at 9 whatever the screen's dpi.
        EXPECT_EQ(c.widget->font().pixelSize(), 9);
        if (auto* label = qobject_cast<QLabel*>(c.widget)) {
            EXPECT_EQ(label->text(), c.text);
            // The text's advance must fit in the label, and the label's right edge must stay
            // inside the 70-pixel palette.
            EXPECT_LE(label->fontMetrics().horizontalAdvance(c.text), label->width());
            EXPECT_LE(label->geometry().right(), tools->width() - 1);
        }
    }
}

} // namespace
