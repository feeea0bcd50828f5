#include "app/App.h"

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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
