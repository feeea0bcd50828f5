/*
 * Checks how the editing window stores hotpoints that are typed into its hotpoint lists or moved
 * by its arrow buttons. Each test builds picture sets on the window's vehicle and fills the lists
 * with AdjustHotpointTables. It then edits a cell in one of three ways: setting the text directly,
 * going through Qt's cell editor, or using clicks and keys. Afterwards it compares a snapshot of
 * every hotpoint with the one taken before, and also checks the change flags, the bold-italic
 * marks on cells, canvas repaints and the writes that reach a recording CC2 hotpoint table. SetUp
 * installs that table as the CC2 hotpoint source and TearDown removes it, and a test fails if Qt
 * logged any warning. Parameterised suites cover typed texts, editors interrupted by commands, the
 * hand-over of frame 0 to the CC2 table, and each arrow button.
 */
#include "editor/window/WindowEditingFixture.h"

#include "app/MenuBar1.h"
#include "cc2/hottable/Cc2HotpointTable.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/hotpoints/HotpointListText.h"
#include "support/QtWarningLog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <climits>
#include <functional>
#include <optional>
#include <set>

using HotpointListText::cell;
using HotpointListText::rowTexts;

namespace {

// The CC2 hotpoint table with every cell write kept in order.
class RecordingTable : public Cc2HotpointTable {
public:
    // Records the write first and then forwards it, so a test sees the exact order and number of
    // writes while the table's own contents still change.
    void setCell(int row, int column, const QString& text) override
    {
        // Produces the "row,column=text" form that HandOverCase::written uses and that the
        // hand-over test splits on ',' and '='.
        writes << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(text);
        // Forwarding keeps cell(), isMarked() and hasUnsavedChanges() in step with the recorded
        // writes.
        Cc2HotpointTable::setCell(row, column, text);
    }
    // Starts empty for each test, because the table is a member of the fixture.
    QStringList writes;
};

// A cell counts as marked only when its item exists and its font is both bold and italic, so a row
// past the end of the list reads as unmarked.
bool marked(const QTableWidget* list, int row, int column)
{
    // item() gives null for a cell with no item, and the && on the next line keeps that null from
    // being dereferenced.
    const QTableWidgetItem* item = list->item(row, column);
    return item && item->font().bold() && item->font().italic();
}

// Every hotpoint of the six picture sets, to tell what an edit changed.
using Snapshot = std::vector<int>;
// changesSince names a set by its position in the snapshot, so this order has to match the order
// in which graphicMembers() yields the sets.
const char* const SetNames[] = {"HullS", "HullB", "TurretS", "TurretB", "ShadowS", "ShadowB"};
// Must follow the order of the pointers returned by fieldsOf, which is the order snapshot copies
// the fields in.
const char* const FieldNames[] = {"HotX", "HotY", "HotA", "HotB"};

// Returns pointers into g, so they are only valid while g lives; snapshot uses them at once.
std::array<const std::array<int, VehicleGraphicClass::SlotCount>*, 4> fieldsOf(const VehicleGraphicClass& g)
{
    return {&g.HotX, &g.HotY, &g.HotA, &g.HotB};
}

// Lays the hotpoints out set by set, then field by field, then slot by slot: index = (set * 4 +
// field) * SlotCount + slot. Slots past PicCount are included, so a write to an unused slot also
// shows up as a change.
Snapshot snapshot(const VehicleTeamClass& v)
{
    Snapshot out;
    for (auto member : VehicleTeamClass::graphicMembers())
        for (const auto* field : fieldsOf(*(v.*member)))
            out.insert(out.end(), field->begin(), field->end());
    return out;
}

// What changed since the snapshot, as "ShadowS.HotX[3]=9".
std::vector<std::string> changesSince(const Snapshot& before, const VehicleTeamClass& v)
{
    std::vector<std::string> out;
    const Snapshot now = snapshot(v);
    // Both snapshots are built from the same graphicMembers list and fixed-size arrays, so before
    // and now always have the same length.
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i] == before[i])
            continue;
        // Reverses the layout of snapshot. For "ShadowS.HotX[3]" the index is 16 * SlotCount + 3,
        // which gives slot 3, field (16 % 4) = 0 (HotX) and set 16 / 4 = 4 (ShadowS), provided
        // SlotCount is larger than 3.
        const size_t slot = i % VehicleGraphicClass::SlotCount;
        const size_t field = (i / VehicleGraphicClass::SlotCount) % 4;
        const size_t set = i / (VehicleGraphicClass::SlotCount * 4);
        out.push_back(std::string(SetNames[set]) + "." + FieldNames[field] + "[" + std::to_string(slot)
                      + "]=" + std::to_string(now[i]));
    }
    return out;
}

} // namespace

class HotpointEditsTest : public WindowEditingTest {
protected:
    // The pixel value that paintFrameUnseen puts into the first shadow picture and that
    // repainted() looks for on the canvas.
    static constexpr uint16_t Unseen = 0x7C1F;

    void SetUp() override
    {
        // The base fixture runs first so the window exists before the hand-over target is set.
        WindowEditingTest::SetUp();
        // For the rest of the test, CC2 hotpoint hand-overs from the window land in this recording
        // table.
        setCc2HotpointSource(&table);
    }
    void TearDown() override
    {
        // Unregistered while the member table still exists; members are destroyed only after
        // TearDown returns.
        setCc2HotpointSource(nullptr);
        WindowEditingTest::TearDown();
        // A list's editor used after its row has gone only warns.
        EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
    }

    // What a finished cell edit leaves: the typed text in the cell.
    static void type(QTableWidget* list, int row, int column, const QString& text)
    {
        // ASSERT_TRUE in a void helper returns from the helper alone, so the caller carries on
        // after a failed lookup.
        QTableWidgetItem* item = list->item(row, column);
        ASSERT_TRUE(item) << row << "," << column;
        // Setting the item text emits cellChanged just as a finished edit would, without opening
        // an editor.
        item->setText(text);
    }

    // Opens the list's own editor on a cell and types into it, as the user
    // does; the editor stays open. None when no editor opened.
    static QLineEdit* startTyping(QTableWidget* list, int row, int column, const QString& text)
    {
        // Runs deletions that Qt has deferred, such as the editor of an earlier edit, before a new
        // editor is opened and looked up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        list->setCurrentCell(row, column);
        list->editItem(list->item(row, column));
        QLineEdit* editor = openEditor(list);
        if (editor) {
            // Selecting the whole text makes the typed keys replace the cell's value instead of
            // being added to it.
            editor->selectAll();
            QTest::keyClicks(editor, text);
        }
        return editor;
    }

    // Types through the list's own editor and presses Return.
    static void typeInEditor(QTableWidget* list, int row, int column, const QString& text)
    {
        QLineEdit* editor = startTyping(list, row, column, text);
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // Lets the queued work after the commit, such as the rebuild of the lists, finish before
        // the caller checks anything.
        settle();
    }

    // Gives the first shadow frame a new colour without showing it: the
    // canvas shows the colour only once something repaints it.
    void paintFrameUnseen()
    {
        window->wVehicle->ShadowS->Pic[0]->fill(Unseen);
        // The frame holds Unseen while the canvas holds 0, so repainted() turns true only after
        // something draws the frame again.
        window->Canvas1->surface().fill(0);
    }
    // Looks at the single pixel (0, 0), which the 8 by 8 frames from giveShadows cover.
    bool repainted() const { return window->Canvas1->surface().at(0, 0) == Unseen; }

    // A CC2 set with a turret: hull directions 0..n-1 showing pictures
    // 0..n-1 and turret directions showing n..2n-1, every hotpoint (10, 20).
    static void giveCC2TurretShadows(VehicleTeamClass& v, int directions)
    {
        giveShadows(v, directions, 8, 8, 10, 20);
        VehicleGraphicClass& s = *v.ShadowS;
        // Index 1 of AnimCount and AnimSeq is the turret part, and index 0 the hull part.
        s.AnimCount[1] = directions;
        for (int d = 0; d < directions; ++d) {
            // Turret direction d shows picture directions + d. With 32 directions, turret
            // direction 8 shows picture 40.
            const size_t p = size_t(directions + d);
            s.Pic[p] = makePicture(8, 8);
            s.HotX[p] = 10;
            s.HotY[p] = 20;
            s.AnimSeq[1][size_t(d)] = int(p);
        }
        // Covers the hull pictures and the turret pictures together, 2n in all.
        s.PicCount = 2 * directions;
        v.HasTurret = true;
        v.SpriteType = VehicleTeamClass::SpriteTypeCC2;
    }

    // True only if every cell still equals its default row, no cell is marked, and the table has
    // no unsaved changes; the first difference returns false.
    bool tableUntouched() const
    {
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 0; c < Cc2HotpointSource::HotTableColumnCount; ++c)
                if (table.cell(r, c) != Cc2HotpointTable::defaultRows()[size_t(r)][size_t(c)] || table.isMarked(r, c))
                    return false;
        return !table.hasUnsavedChanges();
    }

    RecordingTable table;
    QtWarningLog qtWarnings;
};

// ---- the "identical for all" row

TEST_F(HotpointEditsTest, AllRowWritesTheFieldOfEveryPictureOfTheGroupInTheView)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    // Gives 64 shadow pictures whose hotpoints are (5, 6).
    giveShadows(v, 64, 8, 8, 5, 6);
    // Slot 64 lies past the 64 pictures. The expected list below stops at slot 63, so an "all"
    // edit must leave this 77 untouched.
    v.ShadowS->HotX[64] = 77;  // a slot past the pictures
    // The zoomed shadow set gets 2 pictures with Hot-X 3. No ShadowB entry is expected, so an edit
    // in the normal view leaves this set alone.
    v.ShadowB->PicCount = 2;
    v.ShadowB->HotX.fill(3);
    w.AdjustHotpointTables();
    paintFrameUnseen();
    Snapshot before = snapshot(v);

    // Column 1 of the shadow group's "all" row holds Hot-X.
    type(w.ListBoxHotAll[0], 0, 1, "12");
    std::vector<std::string> expected;
    for (int i = 0; i < 64; ++i)
        expected.push_back("ShadowS.HotX[" + std::to_string(i) + "]=12");
    EXPECT_EQ(changesSince(before, v), expected);
    EXPECT_TRUE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);
    // The lists show the set again, and the canvas the view.
    EXPECT_EQ(rowTexts(w.ListBoxHotAll[0], 0), (QStringList{"all", "12", "6", "", ""}));
    // Row 63 is the last of the 64 per-picture rows, and the rebuild has refreshed it as well.
    EXPECT_EQ(cell(w.ListBoxHotList[0], 63, 1), "12");
    EXPECT_TRUE(repainted());

    // Hot-A of the hull group in the ZOOMED view.
    giveFrames(*v.GraphicHullS, 3);
    giveFrames(*v.GraphicHullB, 3);
    w.wZoomed = VehicleGraphicClass::ScaleTypeZoomed;
    w.AdjustHotpointTables();
    // Cleared so that the check at the end shows whether this hull edit set it.
    v.changedShadows = false;
    before = snapshot(v);
    // Column 3 of the hull group's "all" row holds Hot-A.
    type(w.ListBoxHotAll[1], 0, 3, "-9");
    EXPECT_EQ(changesSince(before, v), (std::vector<std::string>{"HullB.HotA[0]=-9", "HullB.HotA[1]=-9",
                                                                  "HullB.HotA[2]=-9"}));
    EXPECT_TRUE(v.changedGraphics);
    EXPECT_FALSE(v.changedShadows);
}

TEST_F(HotpointEditsTest, AllRowEditThatWritesNothingStillRebuildsFlagsAndRepaints)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 8, 8, 5, 6);
    giveFrames(*v.GraphicHullS, 2);
    w.AdjustHotpointTables();
    const Snapshot before = snapshot(v);

    // The hull set lost its frames after the lists were filled.
    v.GraphicHullS->PicCount = 0;
    paintFrameUnseen();
    type(w.ListBoxHotAll[1], 0, 1, "12");
    EXPECT_TRUE(changesSince(before, v).empty());
    EXPECT_EQ(w.ListBoxHotAll[1]->rowCount(), 0);
    EXPECT_TRUE(v.changedGraphics);
    EXPECT_TRUE(repainted());

    // Column 3 of the shadow group stands for no field.
    paintFrameUnseen();
    type(w.ListBoxHotAll[0], 0, 3, "5");
    EXPECT_TRUE(changesSince(before, v).empty());
    // The cell stays empty after the edit because the rebuild writes nothing into the shadow
    // group's column 3.
    EXPECT_EQ(cell(w.ListBoxHotAll[0], 0, 3), "");
    EXPECT_TRUE(v.changedShadows);
    EXPECT_TRUE(repainted());
}

TEST_F(HotpointEditsTest, EditsThroughTheListEditorSurviveTheRebuildAndRaiseNoSecondEdit)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 8, 8, 5, 6);
    w.AdjustHotpointTables();
    QTableWidget* all = w.ListBoxHotAll[0];
    // Counts cellChanged. The rebuild after each edit must not emit it again, so two edits give
    // exactly 2.
    QSignalSpy allEdits(all, &QTableWidget::cellChanged);

    typeInEditor(all, 0, 1, "9");
    typeInEditor(all, 0, 2, "4");
    EXPECT_EQ(allEdits.count(), 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v.ShadowS->HotX[size_t(i)], 9) << i;
        EXPECT_EQ(v.ShadowS->HotY[size_t(i)], 4) << i;
    }
    EXPECT_EQ(rowTexts(all, 0), (QStringList{"all", "9", "4", "", ""}));

    // Switches the shadow group to its per-picture list.
    w.RadioButtonHotList[0]->click();
    QTableWidget* perFrame = w.ListBoxHotList[0];
    QSignalSpy rowEdits(perFrame, &QTableWidget::cellChanged);
    typeInEditor(perFrame, 2, 1, "30");
    // "abc" is refused, yet it still counts as a cellChanged, and the cell falls back to the 9
    // that the "all" edit stored.
    typeInEditor(perFrame, 3, 1, "abc");
    EXPECT_EQ(rowEdits.count(), 2);
    EXPECT_EQ(v.ShadowS->HotX[2], 30);
    EXPECT_TRUE(marked(perFrame, 2, 1));
    // Row 3 returns to the value that the "all" edit stored and is not marked.
    EXPECT_EQ(cell(perFrame, 3, 1), "9");
    EXPECT_FALSE(marked(perFrame, 3, 1));
}

// ---- the real list editor

struct ListEditorCase {
    // Shown as the test's name through PrintTo and the name generator at the end of the suite.
    const char* name;
    int group;
    bool allList;
    bool commitByFocus;  // the focus goes elsewhere; else Return
    const char* text;
    // Absent when the text must be refused. Present, it is the Hot-X value that ends up stored.
    std::optional<int> stored;  // none: refused
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const ListEditorCase& c, std::ostream* os) { *os << c.name; }

class ListEditor : public HotpointEditsTest, public ::testing::WithParamInterface<ListEditorCase> {
protected:
    // Four shadow directions and four hull frames, every hotpoint alike; the
    // group of the case in the mode of the list edited.
    void fill()
    {
        const ListEditorCase& c = GetParam();
        VehicleTeamClass& v = *window->wVehicle;
        // Shadow hotpoints start at (5, 6). expectEdited takes 1 as the old Hot-X of the hull
        // frames.
        giveShadows(v, 4, 8, 8, 5, 6);
        giveFrames(*v.GraphicHullS, 4);
        window->AdjustHotpointTables();
        if (!c.allList)
            window->RadioButtonHotList[size_t(c.group)]->click();
        // A disabled list opens no editor, so the case stops here instead of failing for a
        // different reason later.
        ASSERT_TRUE(list()->isEnabled());
    }
    QTableWidget* list() const
    {
        const ListEditorCase& c = GetParam();
        return (c.allList ? window->ListBoxHotAll : window->ListBoxHotList)[size_t(c.group)];
    }
    // Row 0 is the single "all" row; the per-picture cases edit row 2 so that rows 0, 1 and 3 show
    // that no other picture changed.
    int row() const { return GetParam().allList ? 0 : 2; }
    const VehicleGraphicClass& graphic() const
    {
        const VehicleTeamClass& v = *window->wVehicle;
        return GetParam().group == WindowEditing::HotGroupShadow ? *v.ShadowS : *v.GraphicHullS;
    }
    // What an edit of Hot-X left: the hotpoints of the set, the cell.
    void expectEdited()
    {
        const ListEditorCase& c = GetParam();
        // The value that giveShadows or giveFrames set up in fill, and that every picture keeps
        // when nothing is stored.
        const int old = c.group == WindowEditing::HotGroupShadow ? 5 : 1;
        for (int i = 0; i < 4; ++i) {
            // An "all" edit reaches all four pictures; a per-picture edit reaches only its row's
            // picture.
            const bool edited = c.stored && (c.allList || i == row());
            EXPECT_EQ(graphic().HotX[size_t(i)], edited ? *c.stored : old) << i;
        }
        QString shown = QString::number(old);
        if (c.stored)
            shown = c.allList ? QString::number(*c.stored) : QString(c.text);
        EXPECT_EQ(cell(list(), row(), 1), shown);
        // Only per-picture edits that were stored are marked, and that includes typing the value
        // the cell already showed.
        EXPECT_EQ(marked(list(), row(), 1), c.stored && !c.allList);
        if (c.stored) {
            const VehicleTeamClass& v = *window->wVehicle;
            EXPECT_TRUE(c.group == WindowEditing::HotGroupShadow ? v.changedShadows : v.changedGraphics);
        }
        // After a commit no editor may remain open on the list.
        EXPECT_FALSE(openEditor(list()));
        EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
    }
};

TEST_P(ListEditor, TypedIntoTheCellEditorStoresTheValueWithoutAWarning)
{
    const ListEditorCase& c = GetParam();
    fill();
    activate();
    QTableWidget* l = list();
    l->setCurrentCell(row(), 1);
    l->editItem(l->item(row(), 1));
    QLineEdit* editor = openEditor(l);
    ASSERT_TRUE(editor);
    // The editor opens with the cell's text selected: typing replaces it.
    EXPECT_EQ(editor->selectedText(), cell(l, row(), 1));
    QTest::keyClicks(editor, c.text);
    if (c.commitByFocus) {
        ASSERT_TRUE(editor->hasFocus());
        // Moving the focus to another widget commits the editor without a key press.
        window->PopupMenuHotTable->setFocus(Qt::MouseFocusReason);
    } else {
        QTest::keyClick(editor, Qt::Key_Return);
    }
    settle();
    expectEdited();

    // The list takes the next edit as well.
    typeInEditor(l, row(), 2, "3");
    EXPECT_EQ(graphic().HotY[size_t(row())], 3);
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

TEST_P(ListEditor, AClickOnACellAndTypingEditIt)
{
    const ListEditorCase& c = GetParam();
    fill();
    activate();
    QTableWidget* l = list();
    // A single click selects the cell and focuses the list but opens no editor, as the next two
    // lines check.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row(), 1)).center());
    ASSERT_EQ(QApplication::focusWidget(), l);
    EXPECT_FALSE(openEditor(l));
    // The keys go where the user's keys go: to the widget with the focus.
    for (const QChar ch : QString::fromLatin1(c.text)) {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
    }
    // The editor that the typing opened must now hold the focus.
    ASSERT_EQ(QApplication::focusWidget(), openEditor(l));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    expectEdited();
}

TEST_F(HotpointEditsTest, TabTakesTheEditorOnAlongTheAllRowAndTheRebuildWaitsForIt)
{
    WindowEditing& w = *window;
    giveShadows(*w.wVehicle, 4, 8, 8, 5, 6);
    w.AdjustHotpointTables();
    activate();
    QTableWidget* all = w.ListBoxHotAll[0];
    all->setCurrentCell(0, 1);
    all->editItem(all->item(0, 1));
    // Typed without selectAll, so the keys go into the editor exactly as they arrive.
    QTest::keyClicks(openEditor(all), "12");
    // Tab commits "12" and moves on to column 2 while the row is being rebuilt.
    QTest::keyClick(openEditor(all), Qt::Key_Tab);
    settle();
    // Slot 3 is the last of the four pictures, so the whole set has taken the value.
    EXPECT_EQ(w.wVehicle->ShadowS->HotX[3], 12);
    QLineEdit* next = openEditor(all);
    ASSERT_TRUE(next);
    // The editor that opens after Tab sits on the Hot-Y column of the rebuilt row.
    EXPECT_EQ(all->currentColumn(), 2);
    QTest::keyClicks(next, "4");
    QTest::keyClick(next, Qt::Key_Return);
    settle();
    EXPECT_EQ(w.wVehicle->ShadowS->HotY[3], 4);
    EXPECT_EQ(rowTexts(all, 0), (QStringList{"all", "12", "4", "", ""}));
    EXPECT_FALSE(openEditor(all));
}

// Each case runs under its name. Cases with std::nullopt expect the text to be refused and every
// picture to keep its value.
INSTANTIATE_TEST_SUITE_P(
    Lists, ListEditor,
    ::testing::Values(ListEditorCase{"ShadowAllByReturn", 0, true, false, "12", 12},
                      ListEditorCase{"ShadowAllByFocus", 0, true, true, "12", 12},
                      ListEditorCase{"ShadowRowByReturn", 0, false, false, "-7", -7},
                      ListEditorCase{"ShadowRowByFocus", 0, false, true, "-7", -7},
                      ListEditorCase{"HullAllByReturn", 1, true, false, "40", 40},
                      ListEditorCase{"HullAllByFocus", 1, true, true, "40", 40},
                      ListEditorCase{"HullRowByReturn", 1, false, false, "33", 33},
                      ListEditorCase{"HullRowByFocus", 1, false, true, "33", 33},
                      // The value the cell already shows is an edit too.
                      ListEditorCase{"ShadowAllSameValue", 0, true, false, "5", 5},
                      ListEditorCase{"ShadowRowSameValue", 0, false, false, "5", 5},
                      ListEditorCase{"HullAllSameValue", 1, true, false, "1", 1},
                      ListEditorCase{"HullRowSameValueByFocus", 1, false, true, "1", 1},
                      ListEditorCase{"ShadowAllRefused", 0, true, false, "abc", std::nullopt},
                      ListEditorCase{"ShadowRowRefusedByFocus", 0, false, true, "abc", std::nullopt},
                      ListEditorCase{"HullAllRefusedByFocus", 1, true, true, "abc", std::nullopt},
                      ListEditorCase{"HullRowRefused", 1, false, false, "abc", std::nullopt}),
    [](const ::testing::TestParamInfo<ListEditorCase>& info) { return std::string(info.param.name); });

// ---- a cell editor left open while a command changes the set

// A menu item chosen in the front window.
void choose(const char* item)
{
    // Finds the menu item by its name and triggers it. SetUp has made this window the menu bar's
    // front window, so the action works on it.
    MenuBar1::instance().item(QString::fromLatin1(item))->trigger();
}

// A CC2 set with a turret: 32 hull directions showing pictures 0..31 and
// 32 turret directions showing 32..63.
class EditorOpenBeforeACommand : public HotpointEditsTest {
protected:
    void SetUp() override
    {
        HotpointEditsTest::SetUp();
        // Gives 32 hull directions plus 32 turret directions, so the per-picture shadow list has
        // 64 rows.
        giveCC2TurretShadows(*window->wVehicle, 32);
        window->AdjustHotpointTables();
        activate();
        // Makes choose() reach this window.
        MenuBar1::instance().setFrontWindow(window);
    }

    // What the user does after the command: Return where the keys go. An
    // editor still open would hand its text over now.
    void pressReturn()
    {
        // A key needs a target; without a focused widget the test stops here.
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }

    bool editorOpen() const
    {
        // Looks through all three groups and through both the "all" list and the per-picture list
        // of each.
        for (int g = 0; g < 3; ++g)
            if (openEditor(window->ListBoxHotAll[size_t(g)]) || openEditor(window->ListBoxHotList[size_t(g)]))
                return true;
        return false;
    }
};

// Row 40 is turret direction 8 (picture 40); after CC2 -> CC4, slot 40
// holds hull direction 20's picture.
TEST_F(EditorOpenBeforeACommand, AValueTypedBeforeAConversionGoesToThePictureItsRowShowed)
{
    WindowEditing& w = *window;
    w.RadioButtonHotList[0]->click();
    const Snapshot before = snapshot(*w.wVehicle);
    // Row 40 is turret direction 8, which shows picture 40 in the CC2 layout.
    ASSERT_TRUE(startTyping(w.ListBoxHotList[0], 40, 1, "99"));

    choose("ActionsConvertCC2CC4");
    // The conversion itself closes the editor and so takes its text first.
    EXPECT_FALSE(editorOpen());
    EXPECT_EQ(w.wVehicle->SpriteType, VehicleTeamClass::SpriteTypeCC4);
    EXPECT_EQ(w.ListBoxHotList[0]->rowCount(), 64);
    // The row count and the label "#40" stay the same, even though the row now belongs to a
    // different picture.
    EXPECT_EQ(cell(w.ListBoxHotList[0], 40, 0), "#40");
    // Return after the command must not hand any text to the rebuilt row.
    pressReturn();
    // The CC4 set took over none of the typed value.
    EXPECT_TRUE(changesSince(before, *w.wVehicle).empty());

    // The set the conversion started from held it, in turret picture 40.
    choose("EditUndo");
    EXPECT_EQ(changesSince(before, *w.wVehicle), std::vector<std::string>{"ShadowS.HotX[40]=99"});
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

std::vector<std::string> everyShadowPicture(const char* field, int value)
{
    std::vector<std::string> out;
    // One entry for each of the 64 shadow pictures of the EditorOpenBeforeACommand set, in the
    // form that changesSince produces.
    for (int p = 0; p < 64; ++p)
        out.push_back("ShadowS." + std::string(field) + "[" + std::to_string(p) + "]=" + std::to_string(value));
    return out;
}

// A value still in its editor is part of the window's changes: closing the
// window enters it first, so the close question knows of it.
TEST_F(EditorOpenBeforeACommand, AValueStillInItsEditorCountsForTheCloseQuestion)
{
    WindowEditing& w = *window;
    const Snapshot before = snapshot(*w.wVehicle);
    ASSERT_TRUE(startTyping(w.ListBoxHotAll[0], 0, 1, "30"));
    // One scripted answer for the close question.
    ui->answers = {-1};  // Cancel: the window stays
    w.close();
    EXPECT_FALSE(w.isClosed());
    // The question names the shadow graphics, because entering the value set changedShadows before
    // the question was asked.
    EXPECT_EQ(ui->questions, QStringList{"Unsaved shadow graphics present. Do you want to save your changes?"});
    EXPECT_FALSE(editorOpen());
    // Every picture holds 30, so the value was entered before the window asked about unsaved
    // changes.
    EXPECT_EQ(changesSince(before, *w.wVehicle), everyShadowPicture("HotX", 30));
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

// The editor keeps the keys a text field has for itself: Ctrl+Z takes back
// the typing, not the last step of the window, and enters nothing.
TEST_F(EditorOpenBeforeACommand, CtrlZInTheEditorTakesBackTheTyping)
{
    WindowEditing& w = *window;
    w.BevelButtonHotCorr[WindowEditing::HotCorrArrowRight]->click();  // a step Undo could take back
    const Snapshot before = snapshot(*w.wVehicle);
    QLineEdit* editor = startTyping(w.ListBoxHotAll[0], 0, 1, "30");
    ASSERT_TRUE(editor);
    // Read while the editor is still open; after Escape the cell must show this text again.
    const QString shown = w.ListBoxHotAll[0]->item(0, 1)->text();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(editorOpen());
    // Ctrl+Z went to the text field and not to the window's Undo, so the typed "30" is gone from
    // the editor.
    EXPECT_NE(editor->text(), "30");
    EXPECT_TRUE(changesSince(before, *w.wVehicle).empty());
    // Escape closes the editor without storing anything.
    QTest::keyClick(editor, Qt::Key_Escape);
    settle();
    EXPECT_EQ(w.ListBoxHotAll[0]->item(0, 1)->text(), shown);
    EXPECT_TRUE(changesSince(before, *w.wVehicle).empty());
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

// The shortcut of a disabled item does nothing: the value stays in its
// editor and no picture gets it. The key goes to the window, not to the
// editor: the offscreen platform's text fields keep Ctrl+Y (Trim) as Redo.
TEST_F(EditorOpenBeforeACommand, ADisabledItemsShortcutLeavesTheTypedValueInItsEditor)
{
    WindowEditing& w = *window;
    ASSERT_FALSE(w.wCutout);  // Trim is disabled
    const Snapshot before = snapshot(*w.wVehicle);
    // A QPointer turns null if the editor is deleted, so the checks below can tell whether it
    // survived the shortcut.
    const QPointer<QLineEdit> editor = startTyping(w.ListBoxHotAll[0], 0, 1, "25");
    ASSERT_TRUE(editor);
    // The key goes to the window, not to the editor.
    QTest::keyClick(window.data(), Qt::Key_Y, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(MenuBar1::instance().item("EditFreistellen")->isEnabled());
    ASSERT_TRUE(editor);
    // The same editor is still open on the "all" list.
    EXPECT_EQ(openEditor(w.ListBoxHotAll[0]), editor.data());
    EXPECT_EQ(editor->text(), "25");
    EXPECT_TRUE(changesSince(before, *w.wVehicle).empty());
    // Nothing was entered, so the shadow flag is still clear.
    EXPECT_FALSE(w.wVehicle->changedShadows);

    // Return now commits the waiting value to all 64 pictures.
    pressReturn();
    EXPECT_EQ(changesSince(before, *w.wVehicle), everyShadowPicture("HotX", 25));
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

struct OpenEditorCase {
    const char* name;
    // May be null; when set, it runs before the snapshot is taken.
    std::function<void(WindowEditing&)> prepare;
    bool allList;
    int row;
    const char* typed;
    // Runs while the editor is still open with the typed text.
    std::function<void(WindowEditing&)> command;
    // What the typed value and the command changed, from before the typing.
    std::function<std::vector<std::string>()> changes;
};

void PrintTo(const OpenEditorCase& c, std::ostream* os) { *os << c.name; }

class EditorOpenBeforeCommands : public EditorOpenBeforeACommand,
                                 public ::testing::WithParamInterface<OpenEditorCase> {};

TEST_P(EditorOpenBeforeCommands, TheTypedValueIsSetBeforeTheCommandRuns)
{
    // The snapshot is taken after prepare, so changes made by prepare itself do not count.
    const OpenEditorCase& c = GetParam();
    WindowEditing& w = *window;
    if (c.prepare)
        c.prepare(w);
    if (!c.allList)
        w.RadioButtonHotList[0]->click();
    const Snapshot before = snapshot(*w.wVehicle);
    QTableWidget* list = (c.allList ? w.ListBoxHotAll : w.ListBoxHotList)[0];
    // Column 1 is Hot-X.
    ASSERT_TRUE(startTyping(list, c.row, 1, c.typed));

    c.command(w);
    // Every command must close the editor, whether it enters the text or drops it.
    EXPECT_FALSE(editorOpen());
    pressReturn();
    EXPECT_EQ(changesSince(before, *w.wVehicle), c.changes());
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Commands, EditorOpenBeforeCommands,
    ::testing::Values(
        // Typed into the CC4 set, which Undo then replaces by the CC2 set
        // as it was (every hotpoint of both alike): none of its pictures
        // gets the value.
        OpenEditorCase{"Undo", [](WindowEditing&) { choose("ActionsConvertCC2CC4"); },
                       false, 40, "99", [](WindowEditing&) { choose("EditUndo"); },
                       [] { return std::vector<std::string>{}; }},
        // The arrow moves the value typed into the "all" row on by one.
        OpenEditorCase{"ArrowButton", nullptr, true, 0, "30",
                       [](WindowEditing& w) { w.BevelButtonHotCorr[WindowEditing::HotCorrArrowRight]->click(); },
                       [] { return everyShadowPicture("HotX", 31); }},
        // The NORMAL picture of the row gets the value, not the ZOOMED one.
        OpenEditorCase{"ViewSwitch",
                       [](WindowEditing& w) {
                           *w.wVehicle->ShadowB = *w.wVehicle->ShadowS;
                           w.updateZoomedViewButton();
                       },
                       false, 3, "7", [](WindowEditing& w) { w.RadioButtonBigOrSmall[1]->click(); },
                       [] { return std::vector<std::string>{"ShadowS.HotX[3]=7"}; }},
        // A change that did not close the editor first: the rebuild after it
        // drops the text rather than let it reach another picture.
        OpenEditorCase{"ChangeThatLeftTheEditorOpen", nullptr, false, 40, "99",
                       [](WindowEditing& w) { w._ActionsConvertCC2CC4_Action(); },
                       [] { return std::vector<std::string>{}; }}),
    [](const ::testing::TestParamInfo<OpenEditorCase>& info) { return std::string(info.param.name); });

// ---- per-frame rows

TEST_F(HotpointEditsTest, TextureRowWritesOneFieldOfOneFrameAndEmptiesTheAllRow)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    // Four shadow pictures and four frames for each hull texture set.
    giveShadows(v, 4, 8, 8, 5, 6);
    giveFrames(*v.GraphicHullS, 4);
    giveFrames(*v.GraphicHullB, 4);
    w.AdjustHotpointTables();
    paintFrameUnseen();
    const Snapshot before = snapshot(v);
    QTableWidget* list = w.ListBoxHotList[1];

    // Row 2, column 2 is Hot-Y of hull frame 2.
    type(list, 2, 2, "40");
    EXPECT_EQ(changesSince(before, v), std::vector<std::string>{"HullS.HotY[2]=40"});
    EXPECT_EQ(cell(list, 2, 2), "40");
    EXPECT_TRUE(marked(list, 2, 2));
    // Only the edited cell is marked; its neighbours in the same row and column are not.
    EXPECT_FALSE(marked(list, 2, 1));
    EXPECT_FALSE(marked(list, 1, 2));
    // The frames now differ, so the hull's "all" row shows no values and is disabled.
    EXPECT_EQ(rowTexts(w.ListBoxHotAll[1], 0), (QStringList{"all", "", "", "", ""}));
    EXPECT_FALSE(w.ListBoxHotAll[1]->isEnabled());
    EXPECT_TRUE(v.changedGraphics);
    EXPECT_FALSE(v.changedShadows);
    EXPECT_TRUE(repainted());
}

TEST_F(HotpointEditsTest, ShadowRowWritesItsPictureOnceAndMarksTheRowsOfItsPartShowingIt)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    // Eight hull directions whose hotpoints are (5, 6).
    giveShadows(v, 8, 8, 8, 5, 6);
    VehicleGraphicClass& s = *v.ShadowS;
    // Directions 1, 4 and 6 now show picture 3, as direction 3 does, so four hull rows show it.
    for (int d : {1, 4, 6})
        s.AnimSeq[0][size_t(d)] = 3;  // four hull directions show picture 3
    // Adds turret rows 8 and 9. Row 8 shows picture 3 too, but it belongs to the turret part, so
    // it keeps "5" and stays unmarked.
    s.AnimCount[1] = 2;
    s.AnimSeq[1][0] = 3;  // and so does a turret direction
    s.AnimSeq[1][1] = 5;
    w.AdjustHotpointTables();
    const Snapshot before = snapshot(v);
    QTableWidget* list = w.ListBoxHotList[0];

    // Row 4 is hull direction 4, which shows picture 3, so HotX[3] is written exactly once.
    type(list, 4, 1, "21");
    EXPECT_EQ(changesSince(before, v), std::vector<std::string>{"ShadowS.HotX[3]=21"});
    const std::set<int> showing{1, 3, 4, 6};
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(marked(list, r, 1), showing.count(r) > 0) << r;
        // The hull rows showing picture 3 take the new text; every other row still shows 5.
        EXPECT_EQ(cell(list, r, 1), showing.count(r) ? "21" : "5") << r;
        EXPECT_FALSE(marked(list, r, 2)) << r;
    }
    EXPECT_TRUE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);
}

// A turret row of a picture that a hull row has just set still shows the old
// value; typing that value into it sets the picture back.
TEST_F(HotpointEditsTest, ARowShowingAnOldValueTakesItBackWhenItIsTyped)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 8, 8, 5, 6);
    VehicleGraphicClass& s = *v.ShadowS;
    // The turret directions 0..3 show pictures 0..3, so rows 4..7 show the same pictures as rows
    // 0..3.
    s.AnimCount[1] = 4;
    for (int d = 0; d < 4; ++d)
        s.AnimSeq[1][size_t(d)] = d;  // the turret directions show the hull's pictures
    v.HasTurret = true;
    w.AdjustHotpointTables();
    w.RadioButtonHotList[0]->click();
    QTableWidget* list = w.ListBoxHotList[0];
    // 4 hull rows plus 4 turret rows.
    ASSERT_EQ(list->rowCount(), 8);

    typeInEditor(list, 1, 1, "9");  // hull direction 1: picture 1
    ASSERT_EQ(s.HotX[1], 9);
    ASSERT_EQ(cell(list, 5, 1), "5");  // turret direction 1, the same picture
    // Typing the old value is still an edit: picture 1 goes back to 5 and row 5 is marked.
    typeInEditor(list, 5, 1, "5");
    EXPECT_EQ(s.HotX[1], 5);
    EXPECT_TRUE(marked(list, 5, 1));
}

// An editor opened and left again without a key typed is no edit.
TEST_F(HotpointEditsTest, AnEditorLeftWithoutTypingIsNoEdit)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 8, 8, 5, 6);
    w.AdjustHotpointTables();
    w.RadioButtonHotList[0]->click();
    QTableWidget* list = w.ListBoxHotList[0];
    // Counts cellChanged, which must stay at 0 after an editor is closed unchanged.
    QSignalSpy edits(list, &QTableWidget::cellChanged);

    list->setCurrentCell(2, 1);
    list->editItem(list->item(2, 1));
    QLineEdit* editor = openEditor(list);
    ASSERT_TRUE(editor);
    // Return with nothing typed closes the editor without an edit.
    QTest::keyClick(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(edits.count(), 0);
    EXPECT_FALSE(marked(list, 2, 1));
    EXPECT_FALSE(v.changedShadows);
    // The "all" row still shows the common value 5 and was not emptied.
    EXPECT_EQ(cell(w.ListBoxHotAll[0], 0, 1), "5");
}

TEST_F(HotpointEditsTest, ZoomedShadowRowsFollowTheZoomedCounts)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 32, 8, 8, 5, 6);  // NORMAL: 32 hull directions
    VehicleGraphicClass& b = *v.ShadowB;
    // The zoomed set gets 20 pictures: 16 hull directions showing 0..15, and 16 turret directions
    // showing 16 + d % 4.
    b.PicCount = 20;
    b.AnimCount = {16, 16};
    for (int d = 0; d < 16; ++d) {
        b.AnimSeq[0][size_t(d)] = d;
        b.AnimSeq[1][size_t(d)] = 16 + d % 4;
    }
    for (int i = 0; i < 20; ++i)
        b.Pic[size_t(i)] = makePicture(8, 8);
    w.wZoomed = VehicleGraphicClass::ScaleTypeZoomed;
    // The zoomed list shows 16 hull rows plus 16 turret rows, 32 in all, no matter that the normal
    // set has 32 hull directions.
    w.AdjustHotpointTables();
    const Snapshot before = snapshot(v);
    QTableWidget* list = w.ListBoxHotList[0];
    ASSERT_EQ(list->rowCount(), 32);

    // Row 16 is turret direction 0, which shows picture 16, so ShadowB.HotY[16] becomes -3.
    type(list, 16, 2, "-3");
    EXPECT_EQ(changesSince(before, v), std::vector<std::string>{"ShadowB.HotY[16]=-3"});
    for (int r = 0; r < 32; ++r)
        EXPECT_EQ(marked(list, r, 2), r == 16 || r == 20 || r == 24 || r == 28) << r;
}

// ---- what a typed text stores

struct TypedCase {
    const char* name;
    int group;
    bool allRow;
    const char* text;
    // Absent when the text must be refused and the old value restored.
    std::optional<int> stored;
};

void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }

class TypedHotpoints : public HotpointEditsTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedHotpoints, StoreTheParsedValueOrRestoreTheCell)
{
    const TypedCase& c = GetParam();
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 8, 8, 5, 6);
    giveFrames(*v.GraphicHullS, 2);
    w.AdjustHotpointTables();
    const VehicleGraphicClass& g = c.group == WindowEditing::HotGroupShadow ? *v.ShadowS : *v.GraphicHullS;
    // Read before the edit so that a refused text can be checked against it.
    const int old = g.HotX[0];
    QTableWidget* list = (c.allRow ? w.ListBoxHotAll : w.ListBoxHotList)[size_t(c.group)];

    // Row 0, column 1 is Hot-X of the first picture, or of every picture in the "all" row.
    type(list, 0, 1, c.text);
    const bool flagged = c.group == WindowEditing::HotGroupShadow ? v.changedShadows : v.changedGraphics;
    if (c.stored) {
        EXPECT_EQ(g.HotX[0], *c.stored);
        EXPECT_TRUE(flagged);
        // A row keeps the text as typed until the next rebuild; the "all"
        // row is rebuilt at once.
        EXPECT_EQ(cell(list, 0, 1), c.allRow ? QString::number(*c.stored) : QString(c.text));
    } else {
        EXPECT_EQ(g.HotX[0], old);
        EXPECT_FALSE(flagged);
        // A refused text puts the old number back into the cell, unmarked.
        EXPECT_EQ(cell(list, 0, 1), QString::number(old));
        EXPECT_FALSE(marked(list, 0, 1));
        EXPECT_EQ(cell(w.ListBoxHotAll[size_t(c.group)], 0, 1), QString::number(old));
        // The group's "all" row still shows the common value and stays enabled after a refused
        // text.
        EXPECT_TRUE(w.ListBoxHotAll[size_t(c.group)]->isEnabled());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TypedHotpoints,
    ::testing::Values(TypedCase{"FractionDropped", 0, false, "7.0", 7},
                      TypedCase{"Negative", 0, false, "-5", -5},
                      TypedCase{"Blanks", 1, false, " 12 ", 12},
                      TypedCase{"Empty", 0, false, "", std::nullopt},
                      TypedCase{"Letters", 1, false, "abc", std::nullopt},
                      TypedCase{"TrailingLetters", 0, false, "12abc", std::nullopt},
                      TypedCase{"ShadowPast16Bits", 0, false, "40000", std::nullopt},
                      TypedCase{"ShadowLowest", 0, false, "-32768", -32768},
                      TypedCase{"TexturePast16Bits", 1, false, "40000", 40000},
                      TypedCase{"TexturePast32Bits", 1, false, "2147483648", std::nullopt},
                      TypedCase{"TextureLowest", 1, false, "-2147483648", INT_MIN},
                      TypedCase{"AllRowFraction", 0, true, "7.0", 7},
                      TypedCase{"AllRowLetters", 0, true, "abc", std::nullopt},
                      TypedCase{"AllRowShadowPast16Bits", 0, true, "40000", std::nullopt}),
    [](const ::testing::TestParamInfo<TypedCase>& info) { return std::string(info.param.name); });

// ---- hand-over to the CC2 hotpoint table

struct HandOverCase {
    const char* name;
    // May be null; otherwise it runs after the vehicle is built and before the hand-over.
    std::function<void(WindowEditing&)> change;
    bool isX;
    bool isHull;
    // The table row is taken from the texture's name; column 1 is X and column 2 is Y.
    const char* written;  // "row,column=text"; null: the table is not touched
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.name; }

class HandOver : public HotpointEditsTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOver, WritesFrameZeroIntoTheTexturesRowOnlyForCC2Textures)
{
    const HandOverCase& c = GetParam();
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    // Textures of CC2 type with a turret. The hull, zoomed hull and turret textures are named so
    // that their rows are 12, 10 and 13.
    v.TextureType = VehicleTeamClass::TextureTypeCC2;
    v.HasTurret = true;
    giveFrames(*v.GraphicHullS, 1);
    v.GraphicHullS->Name = "Txtr012";
    // HullS frame 0 gets Hot-X 40; its Hot-Y keeps the 2 from giveFrames, as case "HullY" expects.
    v.GraphicHullS->HotX[0] = 40;
    giveFrames(*v.GraphicHullB, 1);
    v.GraphicHullB->Name = "Txtr010";
    v.GraphicHullB->HotY[0] = 7;
    giveFrames(*v.GraphicTurretS, 1);
    v.GraphicTurretS->Name = "Txtr013";
    if (c.change)
        c.change(w);

    // Called directly, with the field (X or Y) and the part (hull or turret) to hand over.
    w.AdjustExternalCC2HotpointTable(c.isX, c.isHull);
    if (!c.written) {
        // Any write, mark or unsaved change would make this fail.
        EXPECT_TRUE(tableUntouched());
        return;
    }
    // Exactly one write, and exactly the expected one.
    ASSERT_EQ(table.writes, QStringList{c.written});
    // Splits, for example, "12,1=40" into "12", "1" and "40".
    const QStringList parts = QString(c.written).split(QRegularExpression("[,=]"));
    const int row = parts[0].toInt(), column = parts[1].toInt();
    EXPECT_EQ(table.cell(row, column), parts[2]);
    // The written cell is marked and the table reports unsaved changes.
    EXPECT_TRUE(table.isMarked(row, column));
    EXPECT_TRUE(table.hasUnsavedChanges());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOver,
    ::testing::Values(
        HandOverCase{"HullX", nullptr, true, true, "12,1=40"},
        HandOverCase{"HullY", nullptr, false, true, "12,2=2"},
        HandOverCase{"Turret", nullptr, true, false, "13,1=1"},
        HandOverCase{"ZoomedHull", [](WindowEditing& w) { w.wZoomed = 2; }, false, true, "10,2=7"},
        HandOverCase{"AnimationRow", [](WindowEditing& w) { w.wVehicle->GraphicHullS->Name = "Txtr160"; }, true,
                     true, "160,1=40"},
        HandOverCase{"CC3Textures",
                     [](WindowEditing& w) { w.wVehicle->TextureType = VehicleTeamClass::TextureTypeCC3; }, true,
                     true, nullptr},
        HandOverCase{"SecondFrameOnView", [](WindowEditing& w) { w.wNeigung = 1; }, true, true, nullptr},
        HandOverCase{"TurretWithoutTurret", [](WindowEditing& w) { w.wVehicle->HasTurret = false; }, true, false,
                     nullptr},
        HandOverCase{"TwoCharacterName", [](WindowEditing& w) { w.wVehicle->GraphicHullS->Name = "12"; }, true,
                     true, nullptr},
        HandOverCase{"RowPastTheTable", [](WindowEditing& w) { w.wVehicle->GraphicHullS->Name = "Txtr174"; },
                     true, true, nullptr},
        HandOverCase{"NameWithoutRow", [](WindowEditing& w) { w.wVehicle->GraphicHullS->Name = "Txtr0a2"; }, true,
                     true, nullptr}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return std::string(info.param.name); });

TEST_F(HotpointEditsTest, TypedFrameZeroOfACC2TextureIsHandedOver)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    v.TextureType = VehicleTeamClass::TextureTypeCC2;
    giveFrames(*v.GraphicHullS, 2);
    v.GraphicHullS->Name = "Txtr012";
    w.AdjustHotpointTables();

    // Frame 0's Hot-X goes to row 12, column 1.
    type(w.ListBoxHotList[1], 0, 1, "40");
    // Frame 1 is not handed over, and neither is Hot-A.
    type(w.ListBoxHotList[1], 1, 1, "41");  // not frame 0
    type(w.ListBoxHotList[1], 0, 3, "42");  // Hot-A stays with the editor
    EXPECT_EQ(table.writes, QStringList{"12,1=40"});
    // Switches the hull group to its "all" row, whose Hot-Y edit reaches row 12, column 2.
    w.RadioButtonHotAll[1]->click();
    type(w.ListBoxHotAll[1], 0, 2, "33");
    EXPECT_EQ(table.writes, (QStringList{"12,1=40", "12,2=33"}));
    EXPECT_TRUE(table.isMarked(12, 2));
    EXPECT_TRUE(table.hasUnsavedChanges());
}

// ---- the arrow buttons

struct ArrowCase {
    const char* name;
    int arrow;
    int target;
    // One entry per group, in the order that press walks the radio buttons.
    std::array<bool, 3> identical;  // "identical for all" of each group
    std::function<void(WindowEditing&)> change;
    // The hotpoints expected to change, in the order of the snapshot.
    std::vector<std::string> moved;
    QStringList handedOver;
    bool shadowsChanged;
    bool graphicsChanged;
    // When true, pressing the opposite arrow must bring back the snapshot.
    bool reversible = true;
};

void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

class ArrowPress : public HotpointEditsTest, public ::testing::WithParamInterface<ArrowCase> {
protected:
    // A CC2 set with a turret: four hull directions showing pictures 0..3,
    // four turret directions showing 4..7; hull and turret textures of
    // three frames, every hotpoint (1, 2, 3, 4).
    void SetUp() override
    {
        HotpointEditsTest::SetUp();
        VehicleTeamClass& v = *window->wVehicle;
        // Shadow hotpoints start at (10, 20). The textures come from giveFrames, and the comment
        // above gives (1, 2, 3, 4) for them.
        giveCC2TurretShadows(v, 4);
        v.TextureType = VehicleTeamClass::TextureTypeCC2;
        v.RollingCycles = 3;
        for (auto* g : {v.GraphicHullS.get(), v.GraphicHullB.get(), v.GraphicTurretS.get(), v.GraphicTurretB.get()})
            giveFrames(*g, 3);
        // Gives the hull, turret and zoomed hull textures the table rows 12, 13 and 10 for the
        // hand-over.
        v.GraphicHullS->Name = "Txtr012";
        v.GraphicTurretS->Name = "Txtr013";
        v.GraphicHullB->Name = "Txtr010";
    }

    void press(const ArrowCase& c, int arrow)
    {
        WindowEditing& w = *window;
        // Picks which sets the arrow moves.
        w.PopupMenuHotTable->setCurrentIndex(c.target);
        for (int g = 0; g < 3; ++g)
            (c.identical[size_t(g)] ? w.RadioButtonHotAll : w.RadioButtonHotList)[size_t(g)]->setChecked(true);
        w.BevelButtonHotCorr[size_t(arrow)]->click();
    }
};

TEST_P(ArrowPress, MovesEachPictureOfTheTargetsOnceAndHandsOverCC2Textures)
{
    const ArrowCase& c = GetParam();
    WindowEditing& w = *window;
    if (c.change)
        c.change(w);
    VehicleTeamClass& v = *w.wVehicle;
    const Snapshot before = snapshot(v);

    press(c, c.arrow);
    EXPECT_EQ(changesSince(before, v), c.moved);
    EXPECT_EQ(table.writes, c.handedOver);
    EXPECT_EQ(v.changedShadows, c.shadowsChanged);
    EXPECT_EQ(v.changedGraphics, c.graphicsChanged);

    if (c.reversible) {
        // Uses HotCorrArrowDown minus the arrow as the opposite button. The reversible cases
        // expect that press to restore every hotpoint.
        press(c, WindowEditing::HotCorrArrowDown - c.arrow);
        EXPECT_TRUE(changesSince(before, v).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ArrowPress,
    ::testing::Values(
        ArrowCase{"HullAndTurretOfTheFrameOnView", WindowEditing::HotCorrArrowRight,
                  WindowEditing::HotCorrHullTurret, {true, false, false}, nullptr,
                  {"HullS.HotX[0]=2", "HullS.HotA[0]=4", "TurretS.HotX[0]=2", "TurretS.HotA[0]=4"},
                  {"12,1=2", "13,1=2"}, false, true},
        ArrowCase{"EveryHullFrameWhileIdentical", WindowEditing::HotCorrArrowUp, WindowEditing::HotCorrHull,
                  {false, true, false}, [](WindowEditing& w) { w.wNeigung = 1; },
                  {"HullS.HotY[0]=1", "HullS.HotY[1]=1", "HullS.HotY[2]=1", "HullS.HotB[0]=3", "HullS.HotB[1]=3",
                   "HullS.HotB[2]=3"},
                  {}, false, true},
        ArrowCase{"TurretShownFirstThenHull", WindowEditing::HotCorrArrowDown, WindowEditing::HotCorrShadow,
                  {true, false, false},
                  [](WindowEditing& w) {
                      w.wHull = false;
                      w.wTurret = true;
                  },
                  {"ShadowS.HotY[0]=21", "ShadowS.HotY[1]=21", "ShadowS.HotY[2]=21", "ShadowS.HotY[3]=21",
                   "ShadowS.HotY[4]=21", "ShadowS.HotY[5]=21", "ShadowS.HotY[6]=21", "ShadowS.HotY[7]=21"},
                  {}, true, false},
        ArrowCase{"TurretOfTheDirectionWhileIndividual", WindowEditing::HotCorrArrowDown,
                  WindowEditing::HotCorrShadow, {false, false, false},
                  [](WindowEditing& w) {
                      w.wHull = false;
                      w.wTurret = true;
                      w.wRichtung = 2;
                  },
                  {"ShadowS.HotY[6]=21"}, {}, true, false},
        ArrowCase{"PictureOfSeveralDirectionsMovesOnce", WindowEditing::HotCorrArrowLeft,
                  WindowEditing::HotCorrShadow, {true, false, false},
                  [](WindowEditing& w) {
                      auto& seq = w.wVehicle->ShadowS->AnimSeq;
                      seq[0][1] = seq[0][2] = seq[1][0] = 0;
                  },
                  {"ShadowS.HotX[0]=9", "ShadowS.HotX[3]=9", "ShadowS.HotX[5]=9", "ShadowS.HotX[6]=9",
                   "ShadowS.HotX[7]=9"},
                  {}, true, false},
        ArrowCase{"ZeroBecomesMinusOne", WindowEditing::HotCorrArrowLeft, WindowEditing::HotCorrShadow,
                  {false, false, false}, [](WindowEditing& w) { w.wVehicle->ShadowS->HotX[0] = 0; },
                  {"ShadowS.HotX[0]=-1"}, {}, true, false},
        ArrowCase{"HotpointsKeepToTheRangeOfTheirFiles", WindowEditing::HotCorrArrowRight, WindowEditing::HotCorrAll,
                  {false, false, false},
                  [](WindowEditing& w) {
                      w.wVehicle->ShadowS->HotX[0] = 32767;
                      w.wVehicle->GraphicHullS->HotX[0] = INT_MAX;
                  },
                  {"HullS.HotA[0]=4", "TurretS.HotX[0]=2", "TurretS.HotA[0]=4"},
                  {"12,1=2147483647", "13,1=2"}, true, true, false},
        ArrowCase{"BrokenDirectionTablePassedOver", WindowEditing::HotCorrArrowUp, WindowEditing::HotCorrShadow,
                  {true, false, false},
                  [](WindowEditing& w) {
                      VehicleTeamClass& v = *w.wVehicle;
                      v.RotationCycles = 300;
                      v.SpriteType = VehicleTeamClass::SpriteTypeCC3;
                      v.ShadowS->AnimSeq[0][0] = -1;
                      v.ShadowS->AnimSeq[0][1] = 200;
                  },
                  {"ShadowS.HotY[2]=19", "ShadowS.HotY[3]=19"}, {}, true, false},
        ArrowCase{"NewWindowMovesNothing", WindowEditing::HotCorrArrowRight, WindowEditing::HotCorrShadow,
                  {false, false, false}, [](WindowEditing& w) { w.wVehicle->Init(); }, {}, {}, true, false},
        ArrowCase{"ZoomedViewMovesTheZoomedSets", WindowEditing::HotCorrArrowUp, WindowEditing::HotCorrHull,
                  {false, false, false}, [](WindowEditing& w) { w.wZoomed = VehicleGraphicClass::ScaleTypeZoomed; },
                  {"HullB.HotY[0]=1", "HullB.HotB[0]=3"}, {"10,2=1"}, false, true},
        ArrowCase{"TurretTexturesOfAVehicleWithoutTurret", WindowEditing::HotCorrArrowRight,
                  WindowEditing::HotCorrTurret, {false, false, false},
                  [](WindowEditing& w) { w.wVehicle->HasTurret = false; },
                  {"TurretS.HotX[0]=2", "TurretS.HotA[0]=4"}, {}, false, true}),
    [](const ::testing::TestParamInfo<ArrowCase>& info) { return std::string(info.param.name); });

TEST_F(HotpointEditsTest, ArrowPressRebuildsDrawsTheCrossAndTakesNoUndoStep)
{
    WindowEditing& w = *window;
    VehicleTeamClass& v = *w.wVehicle;
    giveShadows(v, 4, 30, 30, 10, 20);
    w.AdjustHotpointTables();
    ASSERT_FALSE(w.CheckBoxHotpoint->isChecked());
    // Kept so that the check at the end can show no undo step was added.
    const auto undoElement = w.wUndoActual;
    // The pixel value the cross is expected to have.
    constexpr uint16_t Red = (30 << 10) | (2 << 5) | 2;

    w.RadioButtonHotAll[0]->setChecked(true);
    // Right moves the hotpoint from (10, 20) to (11, 20) in all four pictures.
    w.BevelButtonHotCorr[WindowEditing::HotCorrArrowRight]->click();
    const Picture& canvas = w.Canvas1->surface();
    // Checks five pixels in each direction through (11, 20), even though CheckBoxHotpoint was
    // unchecked.
    for (int d = -2; d <= 2; ++d) {
        EXPECT_EQ(canvas.at(11 + d, 20), Red) << d;
        EXPECT_EQ(canvas.at(11, 20 + d), Red) << d;
    }
    EXPECT_EQ(rowTexts(w.ListBoxHotAll[0], 0), (QStringList{"all", "11", "20", "", ""}));
    // The undo position is unchanged and no step is waiting, so the arrow press made no undo step.
    EXPECT_EQ(w.wUndoActual, undoElement);
    EXPECT_FALSE(w.undoPending());
}
