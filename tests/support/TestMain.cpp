#include "app/App.h"
#include "prefs/PreferencesFolders.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#ifdef UMBRAK_UI_TESTS
#include "support/LeftoverCleanup.h"

#include <QApplication>
using TestQtApplication = QApplication;
#else
#include <QGuiApplication>
using TestQtApplication = QGuiApplication;
#endif

namespace {

// The offscreen platform's one screen, 1600 x 1000 like a common desktop (its
// own default is 800 x 800, smaller than an editor window with all three
// hotpoint groups). The two-screen tests add a smaller one on the right,
// 200 pixels lower.
#ifdef UMBRAK_TEST_TWO_SCREENS
constexpr const char* ScreenConfig = R"({
    "synchronousWindowSystemEvents": false,
    "windowFrameMargins": true,
    "screens": [{"name": "Left", "x": 0, "y": 0, "width": 1600, "height": 1000,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "Right", "x": 1600, "y": 200, "width": 1280, "height": 800,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]
})";
#else
constexpr const char* ScreenConfig = R"({
    "synchronousWindowSystemEvents": false,
    "windowFrameMargins": true,
    "screens": [{"name": "TestScreen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]
})";
#endif

// A warning Qt gives of a call it was handed wrongly ("QString::arg: Argument
// missing", "QAbstractItemView::closeEditor called with an editor that does
// not belong to this view") is a fault of the program or of the test, though
// nothing else fails: it fails the test that gave it. The offscreen
// platform's notes on window functions it lacks ("This plugin does not
// support raise()") say nothing about the program and are not shown.
void handleQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    static const QRegularExpression misuse(QStringLiteral("^Q[A-Za-z]+::[A-Za-z]+"));
    if (type != QtDebugMsg && type != QtInfoMsg && misuse.match(message).hasMatch()
        && ::testing::UnitTest::GetInstance()->current_test_info())
        ADD_FAILURE() << "Qt warning: " << message.toStdString();
}

} // namespace

int main(int argc, char** argv)
{
    // Run as root with no session, Qt would warn of a missing runtime folder;
    // the folder also holds the offscreen screen's description.
    QTemporaryDir runtimeFolder(QDir::tempPath() + QStringLiteral("/umbrak-tests-runtime-XXXXXX"));
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeFolder.path()));
    const QString screenConfig = runtimeFolder.filePath(QStringLiteral("screens.json"));
    QFile config(screenConfig);
    if (config.open(QIODevice::WriteOnly) && config.write(ScreenConfig) > 0) {
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screenConfig));
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(handleQtMessage);
    TestQtApplication qtApp(argc, argv);
    App app;
    // No test reads or writes the user's own settings file: both folders it
    // may lie in are temporary ones for the whole run.
    QTemporaryDir userConfigFolder;
    QTemporaryDir programFolder;
    PreferencesFolders::redirect(userConfigFolder.path(), programFolder.path());
    // Nor Qt's own settings: the file dialog keeps its view and history there.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, userConfigFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
#ifdef UMBRAK_UI_TESTS
    // The tests pass in any order: each finds the windows and menus as the
    // one before found them.
    ::testing::UnitTest::GetInstance()->listeners().Append(new LeftoverCleanup);
#endif
    return RUN_ALL_TESTS();
}
