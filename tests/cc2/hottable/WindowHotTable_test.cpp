#include "cc2/hottable/HotTableWindowFixture.h"

#include "app/AppStartupUi.h"
#include "cc2/installation/TeamClass.h"
#include "platform/NumberParser.h"
#include "prefs/WindowPrefsClass.h"
#include "support/FileSizeLimit.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QMenuBar>
#include <QTableWidget>
#include <functional>
#include <optional>

using namespace HotTableTestBytes;

namespace {

using HotTableWindow = HotTableWindowTest;

constexpr int HotX = Cc2HotpointSource::HotTableColumnHotX;
constexpr int HotY = Cc2HotpointSource::HotTableColumnHotY;

} // namespace

TEST_F(HotTableWindow, ANewWindowShowsTheDefaultTable)
{
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), "CC2 default vehicle hotpoint table");
    EXPECT_EQ(table->rowCount(), 174);
    EXPECT_EQ(table->lastIndex(), 173);
    EXPECT_EQ(rowCells(0), QStringList({"Txtr000", "19", "44", "39", "87", "Hull zoomed"}));
    EXPECT_EQ(rowCells(153), QStringList({"Txtr153", "7", "27", "15", "42", "Turret normal"}));
    EXPECT_EQ(rowCells(154), QStringList({"Txtr154", "15", "131", "", "", "FT animation"}));
    QTableWidget* list = table->ListBoxHotPoints;
    EXPECT_EQ(list->horizontalHeaderItem(5)->text(), "Contents");
    EXPECT_EQ(list->columnWidth(0), 80);
    EXPECT_EQ(list->columnWidth(5), 100);
    EXPECT_EQ(list->item(0, 0)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(list->item(0, 3)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Only Hot-X and Hot-Y can be edited.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(bool(list->item(7, c)->flags() & Qt::ItemIsEditable), c == HotX || c == HotY) << c;
    EXPECT_FALSE(table->wChangedHotpoints);
    EXPECT_TRUE(table->thisABTFloaded.isEmpty());
    EXPECT_EQ(table->externalReturnEncoding, -1);
    EXPECT_EQ(table->externalReturnProceed, -1);
    // It is the table the rest of the program reads and writes.
    EXPECT_EQ(cc2HotpointSource(), table.data());
}

TEST_F(HotTableWindow, CopyPutsOneRowOrEveryRowOnTheClipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("before");
    choose("EditCopy");  // nothing selected: nothing copied
    EXPECT_EQ(clipboard->text(), "before");

    table->ListBoxHotPoints->selectRow(0);
    choose("EditCopy");
    EXPECT_EQ(clipboard->text(), "Txtr000\t19\t44\t39\t87\tHull zoomed");

    choose("EditSelectAll");
    choose("EditCopy");
    const QString all = clipboard->text();
    EXPECT_FALSE(all.contains('\n'));
    const QStringList lines = all.split('\r');
    ASSERT_EQ(lines.size(), 175);  // every row ends with CR, the last one too
    EXPECT_TRUE(lines.last().isEmpty());
    EXPECT_EQ(lines[0], "Txtr000\t19\t44\t39\t87\tHull zoomed");
    EXPECT_EQ(lines[154], "Txtr154\t15\t131\t\t\tFT animation");

    // A click ends select-all: Copy copies the clicked row alone.
    QTableWidget* list = table->ListBoxHotPoints;
    const QRect row5 = list->visualRect(list->model()->index(5, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row5.center());
    EXPECT_FALSE(table->thisAllSelected);
    choose("EditCopy");
    EXPECT_EQ(clipboard->text(), "Txtr005\t14\t54\t31\t83\tTurret zoomed");
}

TEST_F(HotTableWindow, SelectAllTwiceLeavesNothingSelected)
{
    choose("EditSelectAll");
    EXPECT_TRUE(table->thisAllSelected);
    EXPECT_EQ(table->ListBoxHotPoints->selectionModel()->selectedRows().size(), 174);
    EXPECT_TRUE(enabled("EditCopy"));
    choose("EditSelectAll");
    EXPECT_FALSE(table->thisAllSelected);
    EXPECT_TRUE(table->ListBoxHotPoints->selectionModel()->selectedRows().isEmpty());
    EXPECT_EQ(table->ListBoxHotPoints->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_FALSE(enabled("EditCopy"));
}

TEST_F(HotTableWindow, MenuItemsFollowTheTableState)
{
    EXPECT_FALSE(enabled("FileSaveCC2hotpoints"));  // no file loaded
    for (const char* item : {"FileLoadCC2hotpoints", "FileSaveCC2hotpointsAs", "EditSelectAll", "FileClose"})
        EXPECT_TRUE(enabled(item)) << item;
    EXPECT_FALSE(enabled("EditCopy"));
    EXPECT_FALSE(enabled("FileSave"));  // an editor window's command
    table->ListBoxHotPoints->selectRow(3);
    EXPECT_TRUE(enabled("EditCopy"));

    ui->openPaths = {writeKind("CC2.EXE", Cc2HotTableFile::ABTFversionPC2, defaultHotpoints())};
    choose("FileLoadCC2hotpoints");
    EXPECT_TRUE(enabled("FileSaveCC2hotpoints"));
    // A cancelled Save as keeps the loaded file as the Save target.
    choose("FileSaveCC2hotpointsAs");
    EXPECT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_TRUE(enabled("FileSaveCC2hotpoints"));
}

TEST_F(HotTableWindow, RowsArePaintedStripedWithTheSelectionInBlue)
{
    QTableWidget* list = table->ListBoxHotPoints;
    list->selectRow(2);
    auto colourAt = [list](int row, int bottomOffset = -1) {
        const QRect r = list->visualRect(list->model()->index(row, 0));
        const QImage shot = list->viewport()->grab().toImage();
        // The right end of the File cell, past its text.
        const int y = bottomOffset < 0 ? r.center().y() : r.bottom() - bottomOffset;
        return QColor(shot.pixel(r.right() - 2, y)).rgb() & 0xFFFFFF;
    };
    EXPECT_EQ(colourAt(0), 0xF0F0F0u);
    EXPECT_EQ(colourAt(1), 0xFFFFFFu);
    EXPECT_EQ(colourAt(2), 0x4D66F0u);
    EXPECT_EQ(colourAt(3), 0xFFFFFFu);

    choose("EditSelectAll");
    for (int row : {0, 1, 5}) {
        EXPECT_EQ(colourAt(row), 0x4D66F0u) << row;
        EXPECT_NE(colourAt(row, 0), 0x4D66F0u) << row;  // a line is left at the bottom
    }
}

TEST_F(HotTableWindow, TheListFillsTheWindowAtAnySize)
{
    const int bar = table->menuBar()->height();
    table->resize(600, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->ListBoxHotPoints->size(), QSize(600, 500 - bar));
    EXPECT_EQ(table->minimumSize(), QSize(64, 64));
}

TEST_F(HotTableWindow, TheCloseBoxHidesTheWindowWithItsTable)
{
    MenuBar1::instance().AddMenuHandler("MenuShowVehicleHotpointtable",
                                        [] { return App::instance()._MenuShowVehicleHotpointtable_Action(); });
    ui->openPaths = {writeKind("ABTF", Cc2HotTableFile::ABTFversionMac2, distinctHotpoints())};
    ASSERT_TRUE(table->LoadABTF(QString()));
    typeIntoCell(20, HotX, "33");
    table->ListBoxHotPoints->selectRow(4);
    const QString title = table->windowTitle();

    EXPECT_FALSE(table->close());  // the close box: no question, nothing lost
    EXPECT_TRUE(ui->questions.isEmpty());
    ASSERT_TRUE(table);
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(WindowHotTable::existing(), table.data());

    // Hidden, it is still the table the rest of the program reads.
    EXPECT_EQ(cc2HotpointSource()->cell(20, HotX), "33");

    // The Windows item shows the same table, title, marks and selection.
    app().gStoreCoordsHotTable->Top = 0;  // no remembered placement: it stays where it is
    table->move(40, 50);
    MenuBar1::instance().item("MenuShowVehicleHotpointtable")->trigger();
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(WindowHotTable::instance(), table.data());
    EXPECT_EQ(table->windowTitle(), title);
    EXPECT_EQ(table->cell(20, HotX), "33");
    EXPECT_TRUE(table->isMarked(20, HotX));
    EXPECT_EQ(table->selectedIndex(), 4);
    EXPECT_EQ(table->pos(), QPoint(40, 50));

    // With a remembered placement the Windows item applies it, list text size too.
    *app().gStoreCoordsHotTable = WindowPrefsClass();
    app().gStoreCoordsHotTable->Top = 70;
    app().gStoreCoordsHotTable->Left = 60;
    app().gStoreCoordsHotTable->Width = 500;
    app().gStoreCoordsHotTable->Height = 320;
    app().gStoreCoordsHotTable->FontSize = 15;
    MenuBar1::instance().item("MenuShowVehicleHotpointtable")->trigger();
    EXPECT_EQ(table->geometry(), QRect(60, 70, 500, 320));
    EXPECT_EQ(table->listTextSize(), 15);

    // File>Close hides it too.
    choose("FileClose");
    EXPECT_FALSE(table->isVisible());
    EXPECT_TRUE(table);
    MenuBar1::instance().RemoveMenuHandler("MenuShowVehicleHotpointtable");
}

// The placement read at start-up is not where the Windows item brings the
// window back after the user moved it and hid it.
TEST_F(HotTableWindow, TheWindowsItemBringsTheWindowBackWhereItWasHidden)
{
    MenuBar1::instance().AddMenuHandler("MenuShowVehicleHotpointtable",
                                        [] { return App::instance()._MenuShowVehicleHotpointtable_Action(); });
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    WindowPrefsClass& record = *app().gStoreCoordsHotTable;
    record = WindowPrefsClass();
    record.GetDatasFrom(QRect(area.left() + 60, area.top() + 70, 500, 320), 15);
    const auto showFromWindowsMenu = [] {
        MenuBar1::instance().EnableMenuItems();
        MenuBar1::instance().item("MenuShowVehicleHotpointtable")->trigger();
    };
    table->hide();
    showFromWindowsMenu();
    ASSERT_EQ(table->geometry(), QRect(area.left() + 60, area.top() + 70, 500, 320));

    struct Case {
        const char* name;
        std::function<void()> hide;
        QRect leftAt;
    };
    const Case cases[] = {
        {"close box", [this] { EXPECT_FALSE(table->close()); }, QRect(area.left() + 150, area.top() + 90, 420, 260)},
        {"File>Close", [this] { choose("FileClose"); }, QRect(area.left() + 30, area.top() + 140, 380, 300)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table->setGeometry(c.leftAt);
        table->setListTextSize(9);
        c.hide();
        ASSERT_FALSE(table->isVisible());
        EXPECT_EQ(QRect(record.Left, record.Top, record.Width, record.Height), c.leftAt);
        EXPECT_EQ(record.FontSize, 9);

        table->setListTextSize(WindowHotTable::DefaultTextSize);
        showFromWindowsMenu();
        EXPECT_TRUE(table->isVisible());
        EXPECT_EQ(table->geometry(), c.leftAt);
        EXPECT_EQ(table->listTextSize(), 9);
    }
    MenuBar1::instance().RemoveMenuHandler("MenuShowVehicleHotpointtable");
}

// ---- quitting with unsaved hotpoints

namespace {

struct QuitCase {
    const char* name;
    int answer;        // to "Unsaved CC2 hotpoints present. ..."
    bool writeFails;
    bool closes;
    bool fileWritten;
};

void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }

class HotTableQuit : public HotTableWindowTest, public ::testing::WithParamInterface<QuitCase> {};

} // namespace

TEST_P(HotTableQuit, AsksToSaveUnsavedHotpoints)
{
    const QuitCase& c = GetParam();
    const QString path = writeKind("CC2.EXE", Cc2HotTableFile::ABTFversionPC1, defaultHotpoints());
    ASSERT_TRUE(table->LoadABTF(path));
    typeIntoCell(12, HotX, "40");
    ASSERT_TRUE(table->wChangedHotpoints);
    const QByteArray before = bytesOf(path);
    table->hide();

    ui->answers = {c.answer};
    bool closed = false;
    {
        std::optional<FileSizeLimit> limit;
        if (c.writeFails)
            limit.emplace(16);
        closed = closeEveryWindow();
    }
    ASSERT_EQ(ui->questions.size(), 1);
    EXPECT_EQ(ui->questions[0], "Unsaved CC2 hotpoints present. Do you want to save your changes?");
    EXPECT_TRUE(ui->questionsOfferedCancel[0]);
    EXPECT_EQ(closed, c.closes);
    ASSERT_TRUE(table);  // destroyed only at the end of the run
    EXPECT_EQ(bytesOf(path) != before, c.fileWritten);
    if (c.writeFails) {
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].startsWith("The hotpoint table could not be written to 'CC2.EXE'"));
    }
    // A refused close keeps the unsaved table as it was.
    if (!c.closes) {
        EXPECT_TRUE(table->wChangedHotpoints);
        EXPECT_EQ(table->cell(12, HotX), "40");
    } else {
        EXPECT_EQ(app().gStoreCoordsHotTable->FontSize, WindowHotTable::DefaultTextSize);  // placement remembered
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, HotTableQuit,
                         ::testing::Values(QuitCase{"Yes", 1, false, true, true},
                                           QuitCase{"No", 0, false, true, false},
                                           QuitCase{"Cancel", -1, false, false, false},
                                           QuitCase{"YesButTheWriteFails", 1, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotTableWindow, QuitWithoutChangesAsksNothing)
{
    EXPECT_TRUE(closeEveryWindow());
    EXPECT_TRUE(ui->questions.isEmpty());
}

// ---- cell edits

namespace {

// Two editor windows showing a CC2 vehicle whose zoomed hull texture is
// "Txtr012", and one showing a CC4 vehicle with a texture of the same name.
class HotTableCellEdits : public HotTableWindowTest {
protected:
    void SetUp() override
    {
        HotTableWindowTest::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* w = new WindowEditing();
            VehicleTeamClass& v = *w->wVehicle;
            v.TextureType = i < 2 ? VehicleTeamClass::TextureTypeCC2 : VehicleTeamClass::TextureTypeCC4;
            v.GraphicHullB->Name = "Txtr012";
            v.GraphicHullB->Pic[0] = makePicture(20, 30);
            v.GraphicHullB->PicCount = 1;
            v.GraphicHullB->HotX[0] = 5;
            v.GraphicHullB->HotX[1] = 6;
            v.GraphicHullS->Name = "Txtr01a";
            v.GraphicHullS->HotX[0] = 7;
            editors.push_back(w);
        }
    }
    std::vector<QPointer<WindowEditing>> editors;
};

} // namespace

TEST_F(HotTableCellEdits, AVehicleRowEditReachesTheCC2TexturesOfEveryEditorWindow)
{
    editors[1]->wZoomed = VehicleGraphicClass::ScaleTypeZoomed;
    typeIntoCell(12, HotX, "40");
    EXPECT_EQ(table->cell(12, HotX), "40");
    EXPECT_TRUE(table->isMarked(12, HotX));
    EXPECT_TRUE(table->cellFont(12, HotX).bold());
    EXPECT_TRUE(table->cellFont(12, HotX).italic());
    EXPECT_FALSE(table->isMarked(12, HotY));
    EXPECT_TRUE(table->wChangedHotpoints);

    for (int i = 0; i < 2; ++i) {
        const VehicleTeamClass& v = *editors[size_t(i)]->wVehicle;
        EXPECT_EQ(v.GraphicHullB->HotX[0], 40) << i;
        EXPECT_EQ(v.GraphicHullB->HotX[1], 6) << i;  // only the first picture's hotpoint
        EXPECT_FALSE(v.changedGraphics) << i;
        EXPECT_FALSE(editors[size_t(i)]->undoPending()) << i;
    }
    // The zoomed window's hull list shows the new hotpoint.
    EXPECT_EQ(editors[1]->ListBoxHotAll[WindowEditing::HotGroupHull]->item(0, WindowEditing::HotColumnX)->text(),
              "40");
    // A CC4 texture and a name that ends in no number keep theirs.
    EXPECT_EQ(editors[2]->wVehicle->GraphicHullB->HotX[0], 5);
    EXPECT_EQ(editors[0]->wVehicle->GraphicHullS->HotX[0], 7);

    typeIntoCell(12, HotY, "-5");
    EXPECT_EQ(editors[0]->wVehicle->GraphicHullB->HotY[0], -5);

    // A number with blanks or a fraction is kept as the whole number it reads as,
    // which is also what a team's deep copy reads from the cell.
    typeIntoCell(12, HotX, " 41.9 ");
    EXPECT_EQ(table->cell(12, HotX), "41");
    EXPECT_EQ(editors[0]->wVehicle->GraphicHullB->HotX[0], 41);
    EXPECT_EQ(NumberParser::parseInt(cc2HotpointSource()->cell(12, HotX), -32768, 32767), 41);
}

// A loaded table, like a typed cell, reaches the CC2 textures of the open
// windows: no window goes on with a hotpoint of the table before.
TEST_F(HotTableCellEdits, ALoadedTableReachesTheCC2TexturesOfEveryEditorWindow)
{
    std::vector<Cc2HotTableFile::Hotpoint> entries = defaultHotpoints();
    entries[12] = {33, 44};
    ASSERT_TRUE(table->LoadABTF(writeKind("CC2.EXE", Cc2HotTableFile::ABTFversionPC1, entries)));
    for (int i = 0; i < 2; ++i) {
        const VehicleTeamClass& v = *editors[size_t(i)]->wVehicle;
        EXPECT_EQ(v.GraphicHullB->HotX[0], 33) << i;
        EXPECT_EQ(v.GraphicHullB->HotY[0], 44) << i;
        EXPECT_FALSE(v.changedGraphics) << i;
    }
    EXPECT_EQ(editors[2]->wVehicle->GraphicHullB->HotX[0], 5);
    EXPECT_FALSE(table->wChangedHotpoints);
}

// A hotpoint one window hands to the table reaches the other windows showing
// that texture, so a nudge there goes on from it instead of undoing it.
TEST_F(HotTableCellEdits, AHotpointOneWindowHandsOverReachesTheOthers)
{
    const auto nudgeRight = [](WindowEditing& w) {
        w.wZoomed = VehicleGraphicClass::ScaleTypeZoomed;
        w.PopupMenuHotTable->setCurrentIndex(WindowEditing::HotCorrHull);
        w.BevelButtonHotCorr_Action(WindowEditing::HotCorrArrowRight);
    };
    nudgeRight(*editors[0]);
    nudgeRight(*editors[0]);
    EXPECT_EQ(table->cell(12, HotX), "7");
    EXPECT_EQ(editors[1]->wVehicle->GraphicHullB->HotX[0], 7);
    nudgeRight(*editors[1]);
    EXPECT_EQ(table->cell(12, HotX), "8");
    EXPECT_EQ(editors[0]->wVehicle->GraphicHullB->HotX[0], 8);
    EXPECT_EQ(editors[2]->wVehicle->GraphicHullB->HotX[0], 5);

    // A value typed into a frame row reaches the others too, while the lists
    // of the window it was typed in stay as typed: the cell marked, the "all"
    // row emptied and disabled.
    WindowEditing& w = *editors[0];
    QTableWidget* list = w.ListBoxHotList[WindowEditing::HotGroupHull];
    ASSERT_GE(list->rowCount(), 1);
    list->item(0, WindowEditing::HotColumnX)->setText("9");
    w.ListBoxHotList_CellAction(WindowEditing::HotGroupHull, 0, WindowEditing::HotColumnX);
    EXPECT_EQ(table->cell(12, HotX), "9");
    EXPECT_EQ(editors[1]->wVehicle->GraphicHullB->HotX[0], 9);
    const QTableWidgetItem* item = list->item(0, WindowEditing::HotColumnX);
    ASSERT_TRUE(item);
    EXPECT_TRUE(item->font().bold() && item->font().italic());
    EXPECT_FALSE(w.ListBoxHotAll[WindowEditing::HotGroupHull]->isEnabled());
}

TEST_F(HotTableCellEdits, AnAnimationRowEditIsMarkedButReachesNoEditor)
{
    typeIntoCell(160, HotY, "120");
    EXPECT_EQ(table->cell(160, HotY), "120");
    EXPECT_TRUE(table->isMarked(160, HotY));
    EXPECT_TRUE(table->wChangedHotpoints);
    for (const auto& w : editors)
        EXPECT_EQ(w->wVehicle->GraphicHullB->HotX[0], 5);
}

TEST_F(HotTableCellEdits, ATextThatIsNoWholeNumberIsRestored)
{
    for (const char* typed : {"abc", "12abc", "", "40000", "1e3"}) {
        typeIntoCell(12, HotX, typed);
        EXPECT_EQ(table->cell(12, HotX), "19") << typed;
        EXPECT_FALSE(table->isMarked(12, HotX)) << typed;
    }
    EXPECT_FALSE(table->wChangedHotpoints);
    EXPECT_EQ(editors[0]->wVehicle->GraphicHullB->HotX[0], 5);
}

TEST_F(HotTableWindow, MarksFromOtherWritersFlagOnlyHotpointColumns)
{
    table->setCell(7, Cc2HotpointSource::HotTableColumnWidth, "99");
    table->MarkListBoxEntryChanged(7, Cc2HotpointSource::HotTableColumnWidth);
    EXPECT_TRUE(table->isMarked(7, Cc2HotpointSource::HotTableColumnWidth));
    EXPECT_FALSE(table->wChangedHotpoints);
    table->MarkListBoxEntryChanged(7, HotY);
    EXPECT_TRUE(table->wChangedHotpoints);
    table->MarkListBoxEntryChanged(7, Cc2HotpointSource::HotTableColumnHeight);
    EXPECT_TRUE(table->wChangedHotpoints);
    // Cells outside the table are passed over.
    for (auto [row, column] : {std::pair{-1, 1}, {174, 1}, {0, 6}, {0, -1}}) {
        table->MarkListBoxEntryChanged(row, column);
        table->setCell(row, column, "1");
    }
    EXPECT_EQ(table->rowCount(), 174);
}

// ---- the table a team's deep copy reads

TEST_F(HotTableWindow, ATeamOpenedAfterALoadGetsTheLoadedHotpoints)
{
    std::vector<Cc2HotTableFile::Hotpoint> entries = defaultHotpoints();
    entries[12] = {33, 44};
    entries[13] = {-3, 9};
    ASSERT_TRUE(table->LoadABTF(writeKind("CC2.EXE", Cc2HotTableFile::ABTFversionPC3, entries)));
    table->hide();

    app().CreateTeamAndVehicleRecords();
    app().gTeamsCount = 1;
    TeamClass& team = *app().gTeams[0];
    VehicleTeamClass& v = *team.Vehicle;
    v.TeamIndex = 0;
    v.HasTurret = true;
    v.GraphicHullB->Name = "Txtr012";
    v.GraphicHullB->Pic[0] = makePicture(40, 80);
    v.GraphicHullB->PicCount = 1;
    v.GraphicTurretB->Name = "Txtr013";
    v.GraphicTurretB->Pic[0] = makePicture(10, 20);
    v.GraphicTurretB->PicCount = 1;
    app().OpenWindowEditing(0);
    auto* w = qobject_cast<WindowEditing*>(team.AlreadyInWindow.data());
    ASSERT_TRUE(w);
    EXPECT_EQ(w->wVehicle->GraphicHullB->HotX[0], 33);
    EXPECT_EQ(w->wVehicle->GraphicHullB->HotY[0], 44);
    EXPECT_EQ(w->wVehicle->GraphicTurretB->HotX[0], -3);
    EXPECT_EQ(w->wVehicle->GraphicTurretB->HotY[0], 9);
    app().gTeamsCount = 0;
}
