/*
 * Runs every registered benchmark under an offscreen Qt application, with an App and scripted UI
 * services set up first.
 */
#include "app/App.h"
#include "platform/ScriptedUiServices.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    App app;
    ScriptedUiServices ui;
    app.setUi(&ui);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
