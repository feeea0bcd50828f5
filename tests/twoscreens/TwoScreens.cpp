// Window placement on two screens side by side: the main one on the left,
// 1600 x 1000, and a smaller one on the right, 1280 x 800, 200 pixels lower.
// A test program of its own, since the platform's screens are set when it
// starts.
#include "app/App.h"
#include "app/AppStartupUi.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/WindowVehicles.h"
#include "prefs/WindowPrefsClass.h"
#include "support/AppFixture.h"
#include "support/EditorWindowsCleanup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QScreen* rightScreen()
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().topLeft() == QPoint(1600, 200))
            return s;
    return nullptr;
}

using TwoScreens = AppFixture;

} // namespace

TEST_F(TwoScreens, TheTestHasTwoScreens)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ASSERT_TRUE(rightScreen());
    EXPECT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1600, 1000));
}

// A window remembered partly past the right screen's right edge (its centre
// on no screen) comes back on that screen, not on the main one, the first
// time it is shown as well as later.
TEST_F(TwoScreens, ARememberedPlacementStaysOnTheScreenItLiesOn)
{
    QScreen* right = rightScreen();
    ASSERT_TRUE(right);
    const QRect area = right->availableGeometry();
    WindowPrefsClass record;
    record.Left = 2700;
    record.Top = 700;
    record.Width = 400;
    record.Height = 300;
    record.FontSize = 12;
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore ? "shown before" : "never shown");
        QWidget window;
        window.setGeometry(300, 300, 200, 100);
        if (shownBefore) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            window.hide();
        }
        applyRememberedBounds(&window, &record, {});
        EXPECT_TRUE(area.contains(window.geometry()));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        EXPECT_TRUE(area.contains(window.frameGeometry()));
        EXPECT_EQ(window.size(), QSize(400, 300));
        EXPECT_EQ(window.screen(), right);
    }
}

// At start-up a team list stored on the right screen stands there.
TEST_F(TwoScreens, StartUpPutsAWindowStoredOnTheRightScreenThere)
{
    QFile settings(QDir(settingsFolder.path()).filePath("Umbrak.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write("WVehiclesX0 = 2800\r\nWVehiclesY0 = 300\r\nWVehiclesWidth = 210\r\nWVehiclesHeight = 280\r\n");
    settings.close();
    app().Event_Open();
    WindowVehicles* teams = WindowVehicles::existing();
    ASSERT_TRUE(teams);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(teams));
    QCoreApplication::processEvents();
    EXPECT_TRUE(rightScreen()->availableGeometry().contains(teams->frameGeometry()));
    EXPECT_EQ(teams->geometry().y(), 300);
    closeEveryWindow();
    closeEditorWindowsUnsaved();
}
