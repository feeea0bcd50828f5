#include "cc2/installation/Cc2LoadingFixture.h"

#include "app/StripedListUi.h"
#include "editor/canvas/EditorCanvas.h"
#include "platform/FileIO.h"
#include "prefs/WindowPrefsClass.h"

#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

class TeamListTest : public Cc2LoadingTest {
protected:
    void SetUp() override
    {
        Cc2LoadingTest::SetUp();
        app().gStoreCoordsVehicles = std::make_shared<WindowPrefsClass>();
    }

    // Slot 5 (vehicle type 12, turreted, named files) and slot 9 (vehicle
    // type 0) are valid; slots 3 and 7 are not.
    void giveTeams()
    {
        app().gTeamsCount = 10;
        app().gVehiclesCount = 13;
        team(5).ShortName = "Panzer";
        vehicleSet(5).VehicleIndex = 12;
        vehicleSet(5).HasTurret = true;
        const QStringList names = {"Txtr000", "Txtr001", "Txtr002", "Txtr003", "VehB005", "VehS005"};
        const auto& v = vehicleSet(5);
        int i = 0;
        for (const VehicleGraphicPtr& g : {v.GraphicHullB, v.GraphicTurretB, v.GraphicHullS, v.GraphicTurretS,
                                           v.ShadowB, v.ShadowS})
            g->Name = names[i++];
        vehicle(12).ShortName = "Tiger";
        vehicle(12).GunRotatesOnBase = true;
        team(9).ShortName = "Jeep";
        vehicleSet(9).VehicleIndex = 0;
        vehicleSet(9).TeamIndex = 9;
        vehicleSet(5).TeamIndex = 5;
        team(3).ShortName = "No vehicle";
        team(7).ShortName = "Vehicle past the count";
        vehicleSet(7).VehicleIndex = 13;
    }

    WindowEditing* windowOf(int slot) { return qobject_cast<WindowEditing*>(team(slot).AlreadyInWindow.data()); }
    // One pixel painted with the pen at a canvas point of the window.
    void paintPixel(WindowEditing& w, QPoint spot, uint16_t colour)
    {
        app().gEditMode = App::EditModePaintPixel;
        app().gEditPenSize = 1;
        app().gEditForeColor = App::IntegerToColor(colour);
        w.Canvas1_Paint();
        QTest::mousePress(w.Canvas1, Qt::LeftButton, Qt::NoModifier, spot);
        QTest::mouseRelease(w.Canvas1, Qt::LeftButton, Qt::NoModifier, spot);
    }
    QTableWidget* list() { return WindowVehicles::existing()->ListBoxVehTeams; }
};

TEST_F(TeamListTest, ARowForEachValidTeamSlot)
{
    WindowVehicles* w = WindowVehicles::instance();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "CC2 Vehicle Teams");
    EXPECT_TRUE(rows().isEmpty());  // no installation loaded
    QStringList headings;
    for (int c = 0; c < list()->columnCount(); ++c)
        headings << list()->horizontalHeaderItem(c)->text() + ":" + QString::number(list()->columnWidth(c));
    EXPECT_EQ(headings, QStringList({"Class:60", "Team:100", "Class:60", "Vehicle:100", "HullB:100", "TurretB:100",
                                     "HullS:100", "TurretS:100", "VehB:100", "VehS:100", "HasTurret:50",
                                     "RotatesOnBase:100"}));

    giveTeams();
    w->FillListBoxFromGlobals();
    w->FillListBoxFromGlobals();
    EXPECT_EQ(rows(), QStringList({"005|Panzer|012|Tiger|Txtr000|Txtr001|Txtr002|Txtr003|VehB005|VehS005|yes|yes",
                                   "009|Jeep|000|||||||||"}));
    EXPECT_EQ(w->selectedIndex(), -1);

    // No vehicle type loaded: no team is valid.
    app().gVehiclesCount = 0;
    w->FillListBoxFromGlobals();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(TeamListTest, RowsAreStripedAndTheSelectedRowIsBlue)
{
    giveTeams();
    team(8).ShortName = "Third";
    vehicleSet(8).VehicleIndex = 1;
    WindowVehicles* w = WindowVehicles::instance();
    ASSERT_EQ(list()->rowCount(), 3);
    const auto colourOf = [w](int row, int column) {
        QImage image(30, 10, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        EXPECT_TRUE(w->ListBoxVehTeams_CellBackgroundPaint(g, QRect(0, 0, 30, 10), row, column));
        g.end();
        return image.pixel(29, 9) & 0xFFFFFF;
    };
    EXPECT_EQ(colourOf(0, 0), StripedList::EvenRowColor);
    EXPECT_EQ(colourOf(1, 3), StripedList::OddRowColor);
    EXPECT_EQ(colourOf(2, 11), StripedList::EvenRowColor);
    list()->selectRow(1);
    for (int column : {0, 5, 11})
        EXPECT_EQ(colourOf(1, column), StripedList::SelectedRowColor);
    EXPECT_EQ(colourOf(0, 0), StripedList::EvenRowColor);

    // The list paints its cells so.
    w->resizeClient(400, 300);
    const QImage shot = list()->viewport()->grab().toImage();
    const QRect second = list()->visualItemRect(list()->item(1, 1));
    const QRect first = list()->visualItemRect(list()->item(0, 1));
    EXPECT_EQ(shot.pixel(second.right() - 1, second.bottom()) & 0xFFFFFF, StripedList::SelectedRowColor);
    EXPECT_EQ(shot.pixel(first.right() - 1, first.bottom()) & 0xFFFFFF, StripedList::EvenRowColor);
}

TEST_F(TeamListTest, AClickOnAnyCellOfTheSelectedRowOpensItsTeam)
{
    giveTeams();
    WindowVehicles* w = WindowVehicles::instance();

    // No row selected: nothing opens.
    EXPECT_FALSE(w->ListBoxVehTeams_CellClick(1, 0));
    EXPECT_FALSE(windowOf(9));

    list()->selectRow(0);
    EXPECT_FALSE(w->ListBoxVehTeams_CellClick(1, 5));
    WindowEditing* jeep = windowOf(9);
    ASSERT_TRUE(jeep);
    EXPECT_EQ(jeep->windowTitle(), "Editing Vehicle Shadow:  Jeep");
    EXPECT_FALSE(windowOf(5));

    // A slot at the count is not a team.
    jeep->close();
    app().gTeamsCount = 9;
    w->ListBoxVehTeams_CellClick(1, 0);
    EXPECT_FALSE(windowOf(9));
    app().gTeamsCount = 10;

    // The user's click: the list selects the row and the team opens.
    list()->clearSelection();
    w->resizeClient(400, 300);
    const QRect cell = list()->visualItemRect(list()->item(0, 2));
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    WindowEditing* panzer = windowOf(5);
    ASSERT_TRUE(panzer);
    EXPECT_EQ(panzer->windowTitle(), "Editing Vehicle Shadow:  Panzer");

    // A second click brings that window back; no second window opens.
    const int windows = int(WindowEditing::openWindows().size());
    panzer->wScale = 3;
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(int(WindowEditing::openWindows().size()), windows);
    EXPECT_EQ(windowOf(5), panzer);
    EXPECT_EQ(panzer->wScale, 3);
}

TEST_F(TeamListTest, TheListFillsTheWindowAtAnySize)
{
    WindowVehicles* w = WindowVehicles::instance();
    EXPECT_EQ(w->clientSize(), QSize(WindowVehicles::FormWidth, WindowVehicles::FormHeight));
    EXPECT_EQ(list()->size(), w->clientSize());
    for (const QSize size : {QSize(400, 300), QSize(120, 90)}) {
        w->resizeClient(size.width(), size.height());
        EXPECT_EQ(w->clientSize(), size);
        EXPECT_EQ(list()->geometry(), QRect(QPoint(0, 0), size));
    }
}

TEST_F(TeamListTest, ThePlacementIsStoredOnCloseAndRestoredByTheWindowsMenu)
{
    giveTeams();
    WindowVehicles* w = WindowVehicles::instance();
    // While nothing is stored the Windows item leaves the window where it is.
    w->setGeometry(300, 200, 260, 240);
    app()._MenuShowVehicleTeamlist_Action();
    EXPECT_EQ(w->geometry(), QRect(300, 200, 260, 240));

    w->setListTextSize(10);
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowVehicles::existing());
    const WindowPrefsClass& stored = *app().gStoreCoordsVehicles;
    EXPECT_EQ(QRect(stored.Left, stored.Top, stored.Width, stored.Height), QRect(300, 200, 260, 240));
    EXPECT_EQ(stored.FontSize, 10);

    app()._MenuShowVehicleTeamlist_Action();
    WindowVehicles* again = WindowVehicles::existing();
    ASSERT_TRUE(again);
    EXPECT_NE(again, w);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->geometry(), QRect(300, 200, 260, 240));
    EXPECT_EQ(again->listTextSize(), 10);
    EXPECT_EQ(rows().size(), 2);  // filled from the records when it was made
}

// ---- the main road: load, open a team from the list, paint, save

TEST_F(TeamListTest, ATeamOpenedFromTheListIsPaintedAndSavedBackIntoItsFiles)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::Mac);
    writeTwoTeams(cc2);
    app().LoadCC2EntirePackage();
    ASSERT_EQ(rows().size(), 2);
    const QString vehS = cc2.graphicsFolder() + "/vehs006";
    const QByteArray before = FileIO::readWholeFile(vehS).value_or(QByteArray());

    list()->selectRow(0);
    WindowVehicles::existing()->ListBoxVehTeams_CellClick(0, 0);
    QPointer<WindowEditing> w = windowOf(6);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Editing Vehicle Shadow:  Sherman");
    EXPECT_EQ(w->wVehicle->TeamIndex, 6);

    // Paint one pixel of the shadow on view.
    paintPixel(*w, QPoint(w->Canvas1->width() / 2, w->Canvas1->height() / 2), 0x001F);
    ASSERT_TRUE(w->wVehicle->changedShadows);
    EXPECT_NE(vehicleSet(6).ShadowS->Pic[0], w->wVehicle->ShadowS->Pic[0]);  // the window edits its own copy

    EXPECT_TRUE(w->Saving(false));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->saveRequests.empty());
    EXPECT_FALSE(w->wVehicle->changedShadows);
    // Handed back as copies of the window's pictures.
    EXPECT_NE(vehicleSet(6).ShadowS->Pic[0], w->wVehicle->ShadowS->Pic[0]);
    EXPECT_TRUE(vehicleSet(6).ShadowS->Pic[0]->samePixels(*w->wVehicle->ShadowS->Pic[0]));
    const QByteArray after = FileIO::readWholeFile(vehS).value_or(QByteArray());
    EXPECT_NE(after, before);

    // A reload reads the saved file; the open window keeps its copy and a
    // click brings it back.
    app().LoadCC2EntirePackage();
    EXPECT_EQ(windowOf(6), w.data());
    EXPECT_NE(vehicleSet(6).ShadowS->Pic[0], w->wVehicle->ShadowS->Pic[0]);
    EXPECT_TRUE(vehicleSet(6).ShadowS->Pic[0]->samePixels(*w->wVehicle->ShadowS->Pic[0]));
    list()->selectRow(0);
    WindowVehicles::existing()->ListBoxVehTeams_CellClick(0, 3);
    EXPECT_EQ(windowOf(6), w.data());
}

// What a team's window edits after a Save reaches the team only by the next
// Save: answering "No" at the close leaves the team as it was saved, and the
// team opened again shows that.
TEST_F(TeamListTest, EditsAfterASaveThatAreNotSavedNeverReachTheTeam)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    writeTwoTeams(cc2);
    app().LoadCC2EntirePackage();
    app().OpenWindowEditing(6);
    QPointer<WindowEditing> w = windowOf(6);
    ASSERT_TRUE(w);
    const auto paint = [&](QPoint spot, uint16_t colour) { paintPixel(*w, spot, colour); };
    paint(QPoint(1, 1), 0x001F);
    ASSERT_TRUE(w->Saving(false));
    const PicturePtr saved = vehicleSet(6).ShadowS->Pic[0]->clone();

    // A stroke, two Undos (the second takes back the stroke saved before)
    // and another stroke, all after the Save.
    paint(QPoint(3, 3), 0x03E0);
    w->_EditUndo_Action();
    w->_EditUndo_Action();
    paint(QPoint(5, 5), 0x7C00);
    ASSERT_TRUE(w->wVehicle->changedShadows);
    EXPECT_TRUE(vehicleSet(6).ShadowS->Pic[0]->samePixels(*saved));

    ui->answers = {0};
    ASSERT_TRUE(w->close());
    EXPECT_TRUE(vehicleSet(6).ShadowS->Pic[0]->samePixels(*saved));
    app().OpenWindowEditing(6);
    QPointer<WindowEditing> again = windowOf(6);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->wVehicle->ShadowS->Pic[0]->samePixels(*saved));
    EXPECT_FALSE(again->wVehicle->changedShadows);
}

// A team whose VehB file is a CC4 sprite file is read as a CC4 set, and a CC4
// set writes no ZOOMED shadows: its window offers only the NORMAL view.
TEST_F(TeamListTest, ATeamReadAsACC4SetOffersOnlyTheNormalView)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    writeTwoTeams(cc2);
    VehicleTeamClass zoomed;
    zoomed.Init();
    zoomed.SpriteType = VehicleTeamClass::SpriteTypeCC4;
    VehicleGraphicClass& g = *zoomed.ShadowS;
    for (int d = 0; d < 8; ++d) {
        g.Pic[size_t(d)] = makePicture(24, 24);
        g.AnimSeq[0][size_t(d)] = d;
    }
    g.AnimCount[0] = 8;
    g.PicCount = 8;
    g.FullPath = cc2.graphicsFolder() + "/vehb006";
    ASSERT_TRUE(zoomed.SaveCC4ShadowSprites());

    app().LoadCC2EntirePackage();
    ASSERT_EQ(vehicleSet(6).SpriteType, VehicleTeamClass::SpriteTypeCC4);
    ASSERT_GT(vehicleSet(6).ShadowB->PicCount, 0);
    app().OpenWindowEditing(6);
    QPointer<WindowEditing> w = windowOf(6);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->RadioButtonBigOrSmall[1]->isEnabled());
    EXPECT_EQ(w->wZoomed, VehicleGraphicClass::ScaleTypeNormal);
    ui->messages.clear();
}

TEST_F(TeamListTest, AWindowOpenedBeforeAReloadHandsBackOnlyIntoTheTeamOfItsVehicleType)
{
    const Cc2InstallationBuilder first = install("First", Layout::PC);
    writeTwoTeams(first);
    app().LoadCC2EntirePackage();
    app().OpenWindowEditing(6);
    QPointer<WindowEditing> w = windowOf(6);
    ASSERT_TRUE(w);

    // Another installation whose slot 6 holds another vehicle type.
    const Cc2InstallationBuilder second = install("Second", Layout::PC);
    Cc2InstallationBuilder::Team other;
    other.slot = 6;
    other.shortName = "Other";
    other.vehicleIndex = 1;
    second.writeTeams({Cc2InstallationBuilder::teamLine(other)});
    second.writeVehicles({Cc2InstallationBuilder::vehicleLine({0, "A", false}),
                          Cc2InstallationBuilder::vehicleLine({1, "B", false})});
    second.writeShadows("VehB006", 8, 24, false, 9);
    second.writeShadows("VehS006", 8, 12, false, 9);
    app().LoadCC2EntirePackage();
    const QByteArray secondShadows = FileIO::readWholeFile(second.graphicsFolder() + "/vehs006").value_or(QByteArray());
    const PicturePtr teamPicture = vehicleSet(6).ShadowS->Pic[0];

    w->wVehicle->changedShadows = true;
    EXPECT_FALSE(w->Saving(false));
    EXPECT_EQ(ui->messages, QStringList{"Saving failed."});
    EXPECT_TRUE(w->wVehicle->changedShadows);
    EXPECT_EQ(vehicleSet(6).ShadowS->Pic[0], teamPicture);
    EXPECT_EQ(FileIO::readWholeFile(second.graphicsFolder() + "/vehs006").value_or(QByteArray()), secondShadows);
}
