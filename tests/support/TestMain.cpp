#include "app/App.h"
#include "prefs/PreferencesFolders.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef UMBRAK_UI_TESTS
#include <QApplication>
using TestQtApplication = QApplication;
#else
#include <QGuiApplication>
using TestQtApplication = QGuiApplication;
#endif

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TestQtApplication qtApp(argc, argv);
    App app;
    // No test reads or writes the user's own settings file: both folders it
    // may lie in are temporary ones for the whole run.
    QTemporaryDir userConfigFolder;
    QTemporaryDir programFolder;
    PreferencesFolders::redirect(userConfigFolder.path(), programFolder.path());
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
