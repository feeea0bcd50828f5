/*
 * Tests how the editing window builds and shows its three hotpoint groups (shadow, hull, turret).
 * Each group has an "all" list with one shared row and a per-item list, and a radio-button pair
 * that picks which list is active. AdjustHotpointTables rebuilds the rows from the vehicle's sets
 * for the current view and chooses each group's mode, which a button click can override until the
 * next rebuild. Further tests cover the selected row, cell flags, painted row backgrounds, and
 * group placement against the canvas and window height.
 */
#include "editor/window/WindowEditingFixture.h"

#include "editor/canvas/EditorCanvas.h"
#include "editor/hotpoints/HotpointListText.h"

#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

using HotpointListText::column;
using HotpointListText::rowTexts;

namespace {

// Gives the first selected row, or -1 when nothing is selected, so a test can assert that no row
// is chosen.
int selectedRow(const QTableWidget* list)
{
    const auto rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

// Paints one cell background into a 4×4 image filled black and reads the corner pixel, so any
// non-black result shows the colour the paint call filled. The call must also report success.
QColor paintedBackground(WindowEditing& w, bool allList, int group, int row)
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    const bool result = allList ? w.ListBoxHotAll_CellBackgroundPaint(group, p, QRect(0, 0, 4, 4), row, 1)
                                : w.ListBoxHotList_CellBackgroundPaint(group, p, QRect(0, 0, 4, 4), row, 1);
    p.end();
    EXPECT_TRUE(result);
    return image.pixelColor(3, 3);
}

} // namespace

// Adds mode checks to the window fixture. Each requires all four button and list states together,
// so a group with neither button checked is in neither mode.
class HotpointListsTest : public WindowEditingTest {
protected:
    bool identicalMode(int g) const
    {
        // Identical mode: the "all" button is on and only the "all" list accepts input.
        return window->RadioButtonHotAll[size_t(g)]->isChecked() && !window->RadioButtonHotList[size_t(g)]->isChecked()
            && window->ListBoxHotAll[size_t(g)]->isEnabled() && !window->ListBoxHotList[size_t(g)]->isEnabled();
    }
    bool individualMode(int g) const
    {
        return !window->RadioButtonHotAll[size_t(g)]->isChecked() && window->RadioButtonHotList[size_t(g)]->isChecked()
            && !window->ListBoxHotAll[size_t(g)]->isEnabled() && window->ListBoxHotList[size_t(g)]->isEnabled();
    }
};

TEST_F(HotpointListsTest, RebuildFillsEveryGroupOfTheViewOnScreen)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 10, 10, 5, 6);
    // Moves direction 2's Y from 6 to 7, so the four directions stop matching and the rebuild
    // picks individual mode.
    v.ShadowS->HotY[2] = 7;
    giveFrames(*v.GraphicHullS, 17);
    giveFrames(*v.GraphicTurretS, 1);
    v.HasTurret = true;
    w.AdjustHotpointTables();

    // Shadow: one direction differs, so the group is individual.
    EXPECT_EQ(column(w.ListBoxHotList[0], 0), (QStringList{"#0", "#1", "#2", "#3"}));
    EXPECT_EQ(rowTexts(w.ListBoxHotList[0], 2), (QStringList{"#2", "5", "7", "", ""}));
    EXPECT_EQ(rowTexts(w.ListBoxHotAll[0], 0), (QStringList{"all", "", "", "", ""}));
    EXPECT_TRUE(individualMode(0));
    // Hull: 17 frames alike.
    EXPECT_EQ(w.ListBoxHotList[1]->rowCount(), 17);
    EXPECT_EQ(rowTexts(w.ListBoxHotList[1], 16), (QStringList{"#16", "1", "2", "3", "4"}));
    EXPECT_EQ(rowTexts(w.ListBoxHotAll[1], 0), (QStringList{"all", "1", "2", "3", "4"}));
    EXPECT_TRUE(identicalMode(1));
    // No per-item row is selected while the group is in identical mode.
    EXPECT_EQ(selectedRow(w.ListBoxHotList[1]), -1);
    // Turret: one frame.
    EXPECT_EQ(column(w.ListBoxHotList[2], 0), (QStringList{"#0"}));
    EXPECT_TRUE(identicalMode(2));
    // Direction 0 on view with "Show Hull" on.
    EXPECT_EQ(selectedRow(w.ListBoxHotList[0]), 0);

    // The ZOOMED view shows the ZOOMED sets, here empty: the lists empty, the
    // modes left as they were.
    w.wZoomed = VehicleGraphicClass::ScaleTypeZoomed;
    // The zoomed sets are empty, so every list is cleared, but the modes chosen by the previous
    // rebuild stay as they were.
    w.AdjustHotpointTables();
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(w.ListBoxHotAll[size_t(g)]->rowCount(), 0);
        EXPECT_EQ(w.ListBoxHotList[size_t(g)]->rowCount(), 0);
    }
    EXPECT_TRUE(individualMode(0));
    EXPECT_TRUE(identicalMode(1));
}

TEST_F(HotpointListsTest, ModeChosenByHandLastsUntilTheNextRebuild)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 3, 10, 10, 5, 6);
    w.AdjustHotpointTables();
    ASSERT_TRUE(identicalMode(0));

    // A click changes only the mode; rows and values are left untouched.
    w.RadioButtonHotList[0]->click();
    EXPECT_TRUE(individualMode(0));
    // Rows and values stay; the "all" row keeps its values.
    EXPECT_EQ(rowTexts(w.ListBoxHotAll[0], 0), (QStringList{"all", "5", "6", "", ""}));
    EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 3);
    w.RadioButtonHotAll[0]->click();
    EXPECT_TRUE(identicalMode(0));
    w.RadioButtonHotList[0]->click();

    // The rebuild chooses the mode again from the values. Three alike directions give identical
    // mode, replacing the earlier hand choice.
    w.AdjustHotpointTables();
    EXPECT_TRUE(identicalMode(0));
}

TEST_F(HotpointListsTest, TurretGroupOnlyWithTurretAndShadowOnlyWithHullDirections)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveFrames(*v.GraphicTurretS, 3);
    v.ShadowS->PicCount = 2;
    // No entries in sequence 0 leave the shadow group with no rows, even though the shadow has
    // pictures.
    v.ShadowS->AnimCount = {0, 2};
    v.ShadowS->AnimSeq[1][0] = 0;
    v.ShadowS->AnimSeq[1][1] = 1;
    w.AdjustHotpointTables();
    // The turret has three frames but HasTurret is off, so its group stays empty.
    EXPECT_EQ(w.ListBoxHotList[2]->rowCount(), 0);
    EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 0);
    // Both buttons of a group stay off until a rebuild finds something for it.
    EXPECT_FALSE(w.RadioButtonHotAll[2]->isChecked());
    EXPECT_FALSE(w.RadioButtonHotList[2]->isChecked());
    v.HasTurret = true;
    w.AdjustHotpointTables();
    EXPECT_EQ(w.ListBoxHotList[2]->rowCount(), 3);
}

TEST_F(HotpointListsTest, TurretRowOfTheDirectionIsSelectedInCC2Sets)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 32, 4, 4, 1, 1);
    v.ShadowS->AnimCount[1] = 32;
    for (int d = 0; d < 32; ++d)
        v.ShadowS->AnimSeq[1][size_t(d)] = d;
    w.wRichtung = 3;
    w.wHull = false;
    w.wTurret = true;
    struct Case { int spriteType; int selected; };
    // With sprite type 2 the row selected is 35, which is 32 shadow rows plus direction 3. With
    // type 4 no row is selected.
    for (const Case c : {Case{2, 35}, Case{4, -1}}) {
        v.SpriteType = c.spriteType;
        w.AdjustHotpointTables();
        EXPECT_EQ(selectedRow(w.ListBoxHotList[0]), c.selected) << c.spriteType;
    }
}

TEST_F(HotpointListsTest, ListsOpenWithRightAlignedEditableValueColumns)
{
    WindowEditing& w = *window;
    giveFrames(*w.wVehicle->GraphicHullS, 2);
    w.AdjustHotpointTables();
    for (QTableWidget* list : {w.ListBoxHotAll[1], w.ListBoxHotList[1]}) {
        // Both lists allow editing. Each of the five columns is right-aligned, and only column 0,
        // the name, refuses edits.
        EXPECT_NE(list->editTriggers(), QAbstractItemView::NoEditTriggers);
        for (int c = 0; c < 5; ++c) {
            const QTableWidgetItem* item = list->item(0, c);
            ASSERT_TRUE(item);
            EXPECT_EQ(item->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
            EXPECT_EQ(bool(item->flags() & Qt::ItemIsEditable), c != 0) << c;
        }
    }
}

TEST_F(HotpointListsTest, RowBackgroundsFollowSelectionAndMode)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 10, 10, 5, 6);
    w.AdjustHotpointTables();  // identical mode, row 0 selected
    // Blue marks the selected row in the active list and grey marks it in the inactive one.
    // Unselected rows alternate: odd rows are white, even rows light grey.
    const QColor blue(0x4D, 0x66, 0xF0), grey(0x86, 0x88, 0xAA), even(0xF0, 0xF0, 0xF0), odd(0xFF, 0xFF, 0xFF);
    EXPECT_EQ(paintedBackground(w, false, 0, 0), grey);
    EXPECT_EQ(paintedBackground(w, false, 0, 1), odd);
    EXPECT_EQ(paintedBackground(w, false, 0, 2), even);
    w.ListBoxHotAll[0]->selectRow(0);
    EXPECT_EQ(paintedBackground(w, true, 0, 0), blue);

    w.RadioButtonHotList[0]->click();
    // After switching to individual mode the two colours swap, because the per-item list is now
    // the active one.
    EXPECT_EQ(paintedBackground(w, false, 0, 0), blue);
    EXPECT_EQ(paintedBackground(w, true, 0, 0), grey);
    w.ListBoxHotList[0]->clearSelection();
    // With the selection cleared, row 0 falls back to the even-row colour.
    EXPECT_EQ(paintedBackground(w, false, 0, 0), even);
}

TEST_F(HotpointListsTest, GroupsFollowTheCanvasEdgeAndTheWindowHeight)
{
    WindowEditing& w = *window;
    struct Case { int canvasWidth; int groupLeft; };
    // Canvas at left 116: right edges 266, 305 and 306.
    for (const Case c : {Case{150, 300}, Case{189, 300}, Case{190, 311}}) {
        w.Canvas1->resize(c.canvasWidth, w.Canvas1->height());
        w.UpdateListboxesPosition();
        for (int g = 0; g < 3; ++g) {
            // Groups sit 150 apart, and every button and list inside one is inset 7 from its left
            // edge.
            EXPECT_EQ(w.GroupBoxHot[size_t(g)]->x(), c.groupLeft + 150 * g) << c.canvasWidth;
            EXPECT_EQ(w.RadioButtonHotAll[size_t(g)]->x(), c.groupLeft + 150 * g + 7);
            EXPECT_EQ(w.ListBoxHotAll[size_t(g)]->x(), c.groupLeft + 150 * g + 7);
            EXPECT_EQ(w.RadioButtonHotList[size_t(g)]->x(), c.groupLeft + 150 * g + 7);
            EXPECT_EQ(w.ListBoxHotList[size_t(g)]->x(), c.groupLeft + 150 * g + 7);
        }
        EXPECT_EQ(w.DiscloseTxtr->x(), c.groupLeft + 130);
    }
    // A client height of 400 gives groups 376 tall, per-item lists 252 and "all" lists 50.
    w.setClientSize(w.clientWidth(), 400);
    w.UpdateListBoxesHeight();
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(w.GroupBoxHot[size_t(g)]->height(), 376);
        EXPECT_EQ(w.ListBoxHotList[size_t(g)]->height(), 252);
        EXPECT_EQ(w.ListBoxHotAll[size_t(g)]->height(), 50);
    }
}
