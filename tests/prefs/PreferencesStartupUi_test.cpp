// The settings file at start-up and quit: what it moves, sizes and refreshes.
#include "app/AppStartupUi.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/WindowVehicles.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "prefs/PreferencesFile.h"
#include "prefs/WindowPrefsClass.h"
#include "support/AppFixture.h"
#include "support/EditorWindowsCleanup.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <vector>

namespace {

// writeSettings writes each line with CRLF as UTF-8, replacing any file already there.
// settingsText returns empty bytes when there is no file.
class PreferencesStartup : public AppFixture {
protected:
    void writeSettings(const QStringList& lines)
    {
        QFile f(QDir(settingsFolder.path()).filePath("Umbrak.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (const QString& line : lines)
            f.write((line + "\r\n").toUtf8());
    }
    QByteArray settingsText()
    {
        QFile f(QDir(settingsFolder.path()).filePath("Umbrak.ini"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(PreferencesStartup, OpenPlacesTheWindowsAndThePaletteShowsTheValuesRead)
{
    // Positions are offsets inside the available screen area, so they land on screen whatever the
    // display.
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = area.left() + 50, top = area.top() + 60;
    writeSettings({
        QString("WToolsX0 = %1").arg(left),
        QString("WToolsY0 = %1").arg(top),
        QString("WCC2HotTableX0 = %1").arg(left + 100),
        QString("WCC2HotTableY0 = %1").arg(top + 10),
        "WCC2HotTableWidth = 300",
        "WCC2HotTableHeight = 200",
        "WCC2HotTableFontSize = 15",
        QString("WVehiclesX0 = %1").arg(left + 200),
        QString("WVehiclesY0 = %1").arg(top + 20),
        "WVehiclesWidth = 320",
        "WVehiclesHeight = 240",
        "WVehiclesFontSize = 13",
        "CC2EditingPrefered = 0",
        "MaxPenSize = 31",
        "PenSize = 5",
        "MaxBrushWidth = 10",
        "BrushWidth = 7",
        "BrushOrientation = 2",
        "ColorForeground = 7C00",
    });
    // Event_Open reads the file and then creates and places the windows from what was read.
    app().Event_Open();

    WindowTools* tools = WindowTools::instance();
    EXPECT_TRUE(tools->isVisible());
    EXPECT_EQ(tools->geometry().topLeft(), QPoint(left, top));
    // The menu sizes follow the maxima read from the file rather than the defaults, and the
    // current entries show the values read.
    EXPECT_EQ(tools->PopupMenuPenSize->count(), 16);
    EXPECT_EQ(tools->PopupMenuPenSize->currentText(), "5");
    EXPECT_EQ(tools->PopupMenuBrushWidth->count(), 11);
    EXPECT_EQ(tools->PopupMenuBrushWidth->currentText(), "7");
    EXPECT_EQ(tools->MenuValue(WindowTools::ButtonBrush), 2);
    // The brush button keeps the orientation read.
    tools->BevelButtonTool_Action(WindowTools::ButtonBrush);
    EXPECT_EQ(app().gEditBrushOrientation, 2);
    const PicturePtr swatch = tools->swatchPicture(0);
    ASSERT_TRUE(swatch && !swatch->isEmpty());
    // The first swatch pixel, masked to its colour bits, equals the foreground colour read.
    EXPECT_EQ(swatch->row(0)[0] & 0x7FFF, 0x7C00);

    WindowHotTable* table = WindowHotTable::existing();
    ASSERT_TRUE(table);
    // The hot table and team windows exist with their stored bounds and text sizes while hidden.
    EXPECT_FALSE(table->isVisible());
    EXPECT_EQ(table->geometry(), QRect(left + 100, top + 10, 300, 200));
    EXPECT_EQ(table->listTextSize(), 15);
    WindowVehicles* teams = WindowVehicles::existing();
    ASSERT_TRUE(teams);
    EXPECT_FALSE(teams->isVisible());
    EXPECT_EQ(teams->geometry(), QRect(left + 200, top + 20, 320, 240));
    EXPECT_EQ(teams->listTextSize(), 13);
    EXPECT_FALSE(app().gPreferencesFileAbsolutePath.isEmpty());
}

TEST_F(PreferencesStartup, AnOffScreenPaletteKeepsItsPlaceAndTheRecordKeepsTheFile)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    app().Event_Open();
    const QPoint defaultPlace = WindowTools::instance()->geometry().topLeft();
    WindowTools::instance()->close();

    // A left edge far past the screen's right edge is not applied, so the palette keeps its
    // default place. The record still holds the value, and so does the over-large text size of
    // 300, so both are written back unchanged.
    const int farLeft = area.right() + 3000;
    writeSettings({QString("WToolsX0 = %1").arg(farLeft), "WToolsY0 = 40", "WCC2HotTableFontSize = 300"});
    app().Event_Open();
    EXPECT_EQ(WindowTools::instance()->geometry().topLeft(), defaultPlace);
    EXPECT_EQ(app().gStoreCoordsTools->Left, farLeft);
    EXPECT_NE(WindowHotTable::existing()->listTextSize(), 300);
    EXPECT_EQ(app().gStoreCoordsHotTable->FontSize, 300);
}

// The window keys as a start without a stored placement writes them: the
// windows stand where they stand without a settings file.
TEST_F(PreferencesStartup, WindowKeysOfZeroLeaveTheWindowsAtTheirDefaultPlaceAndSize)
{
    // Closes or deletes the windows so that the next Event_Open creates them anew and places them
    // from scratch.
    const auto freshWindows = [] {
        if (WindowTools::exists())
            WindowTools::instance()->close();
        delete WindowVehicles::existing();
        delete WindowHotTable::existing();
    };
    const auto placements = [] {
        return std::vector<QRect>{WindowTools::instance()->geometry(), WindowVehicles::existing()->geometry(),
                                  WindowHotTable::existing()->geometry()};
    };
    freshWindows();
    app().Event_Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowTools::instance()));
    // The team window appears later than the palette, so the test waits for it instead of reading
    // its geometry at once.
    ASSERT_TRUE(QTest::qWaitFor([] { return WindowVehicles::existing() && WindowVehicles::existing()->isVisible(); }));
    const std::vector<QRect> defaults = placements();
    // Makes sure the default sizes are real, so the comparison with an all-zero file cannot pass
    // by accident.
    ASSERT_GT(defaults[1].width(), 64);
    ASSERT_GT(defaults[1].height(), 64);

    freshWindows();
    // The same zeros that DefaultLines writes. They must give exactly the placements of a start
    // with no file, and the vehicles record must not count as a placement.
    writeSettings({"CC2EditingPrefered = 1", "WToolsX0 = 0", "WToolsY0 = 0", "WVehiclesX0 = 0", "WVehiclesY0 = 0",
                   "WVehiclesWidth = 0", "WVehiclesHeight = 0", "WVehiclesFontSize = 0", "WCC2HotTableX0 = 0",
                   "WCC2HotTableY0 = 0", "WCC2HotTableWidth = 0", "WCC2HotTableHeight = 0",
                   "WCC2HotTableFontSize = 0"});
    app().Event_Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(WindowTools::instance()));
    EXPECT_TRUE(QTest::qWaitFor([] { return WindowVehicles::existing() && WindowVehicles::existing()->isVisible(); }));
    EXPECT_EQ(placements(), defaults);
    EXPECT_FALSE(app().gStoreCoordsVehicles->holdsPlacement());
}

TEST_F(PreferencesStartup, AnEditorRecordWithoutASizeLeavesTheFirstEditorWindowAsItIs)
{
    // A top of 60 counts as a placement even though width and height are zero.
    writeSettings({"WEditingX0 = 50", "WEditingY0 = 60", "WEditingWidth = 0", "WEditingHeight = 0"});
    app().ReadPreferencesFile();
    ASSERT_TRUE(app().gStoreCoordsEditing->holdsPlacement());
    // With the count at zero, the first editor window is checked. It must keep its own geometry
    // while the count still goes up to 1.
    app().gEditWindowCount = 0;
    auto* window = new WindowEditing();
    window->show();
    const QRect before = window->geometry();
    app().CheckForEditingWindowPosition(window);
    EXPECT_EQ(window->geometry(), before);
    EXPECT_EQ(app().gEditWindowCount, 1);
    closeEditorWindowsUnsaved();
}

TEST_F(PreferencesStartup, CloseWritesTheFileAndTheNextStartReadsIt)
{
    app().Event_Open();
    // On a first start nothing is read, so the path stays empty until Event_Close writes the file.
    EXPECT_TRUE(app().gPreferencesFileAbsolutePath.isEmpty());  // first start: no file yet
    app().gEditMaxValueBorderWidth = 130;
    app().gInfixCC5Hull = QStringLiteral("HULL");
    app().Event_Close();
    EXPECT_TRUE(settingsText().contains("\r\nMaxBorderWidth = 130\r\n"));

    app().Event_Open();
    EXPECT_EQ(app().gEditMaxValueBorderWidth, 130);
    EXPECT_EQ(app().gInfixCC5Hull, "HULL");
    EXPECT_EQ(app().gPreferencesFileAbsolutePath, QDir(settingsFolder.path()).filePath("Umbrak.ini"));
}
