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
#include "editor/tools/WindowTools.h"
#include "prefs/WindowPrefsClass.h"
#include "support/AppFixture.h"
#include "support/EditorWindowsCleanup.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qplatformnativeinterface.h>

namespace {

QScreen* rightScreen()
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->geometry().topLeft() == QPoint(1600, 200))
            return s;
    return nullptr;
}

using TwoScreens = AppFixture;

// The screens the test program starts with (TestMain).
const char* const StartScreens = R"([
    {"name": "Left", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
    {"name": "Right", "x": 1600, "y": 200, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96,
     "dpr": 1}])";

// Gives the offscreen platform other screens while the program runs, as a
// monitor that is plugged in, taken away or moved does: the first is the
// main one. The platform's own call for it takes its native interface.
void setScreens(const char* screensJson)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    ASSERT_TRUE(native);
    using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
    auto set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"));
    ASSERT_TRUE(set);
    QJsonObject configuration;
    configuration.insert(QStringLiteral("screens"), QJsonDocument::fromJson(screensJson).array());
    set(configuration, native);
    QCoreApplication::processEvents();
}

// A test whose screens change: the start's come back after it.
class ChangingScreens : public TwoScreens {
protected:
    void TearDown() override
    {
        setScreens(StartScreens);
        TwoScreens::TearDown();
    }
};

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

// With the main screen below a second one, the team list goes beside the
// palette on the main screen, not to the other screen its own top lies on.
TEST_F(ChangingScreens, StartUpPutsTheTeamListBesideThePaletteOnItsScreen)
{
    setScreens(R"([
        {"name": "Main", "x": 0, "y": 800, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96,
         "dpr": 1},
        {"name": "Top", "x": 160, "y": 0, "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96,
         "dpr": 1}])");
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 800, 1600, 1000));
    app().Event_Open();
    QWidget* palette = WindowTools::instance();
    WindowVehicles* teams = WindowVehicles::existing();
    ASSERT_TRUE(teams);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    ASSERT_TRUE(QTest::qWaitFor([teams] { return teams->isVisible(); }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(teams));
    QTest::qWait(300);
    const QRect main = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(main.contains(palette->frameGeometry())) << palette->frameGeometry().y();
    EXPECT_TRUE(main.contains(teams->frameGeometry())) << teams->frameGeometry().y();
    EXPECT_EQ(teams->frameGeometry().left(), palette->frameGeometry().right() + 1 + 6);
    EXPECT_EQ(teams->frameGeometry().top(), palette->frameGeometry().top());
    closeEveryWindow();
    closeEditorWindowsUnsaved();
}

// A screen taken away while windows stand on it: they come onto the screen
// that is left, whole.
TEST_F(ChangingScreens, WindowsOnAScreenThatGoesComeOntoTheOtherWhole)
{
    watchWindowsComingOnScreen();
    QWidget window;
    window.setGeometry(2400, 600, 400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_EQ(window.screen(), rightScreen());
    setScreens(R"([{"name": "Left", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96,
                    "logicalBaseDpi": 96, "dpr": 1}])");
    ASSERT_EQ(QGuiApplication::screens().size(), 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry()))
        << window.frameGeometry().x() << "," << window.frameGeometry().y();
    EXPECT_EQ(window.size(), QSize(400, 300));
}
