// Shows every window and dialog of the program at once, each built by its
// own class as the program builds it, none of them modal in a run of its
// own, so that a window manager's view of each (the boxes it offers, the
// actions it allows) can be read from outside (scripts/probe-window-manager.sh).
//
//   umbrak_show_windows
//
// Prints one line a window, "NAME WINDOW-ID", once every window is shown,
// and runs until it is killed. Settings are read from and written to a
// temporary folder only.
#include "app/App.h"
#include "app/AppStartupUi.h"
#include "app/WindowPlacementUi.h"
#include "app/WindowProgress.h"
#include "app/WindowYesNoCancel.h"
#include "cc2/hottable/WindowEXEVersion.h"
#include "cc2/hottable/WindowHotTable.h"
#include "cc2/installation/WindowVehicles.h"
#include "editor/files/WindowInformation.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "platform/QtUiServices.h"
#include "prefs/PreferencesFolders.h"
#include "prefs/WindowPreferences.h"
#include "transforms/WindowEqualize.h"
#include "transforms/WindowRescaleShadow.h"
#include "transforms/WindowResizeShadow.h"
#include "transforms/WindowRotateShadow.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Umbrak"));
    QTemporaryDir userFolder;
    QTemporaryDir programFolder;
    PreferencesFolders::redirect(userFolder.path(), programFolder.path());

    watchWindowsComingOnScreen();
    QtUiServices services;
    App app;
    app.setUi(&services);
    _NewAppInstance();
    _ApplicationAddMenuHandlers();
    app.SetStartValues();
    app.CreateTeamAndVehicleRecords();

    WindowYesNoCancel* question = WindowYesNoCancel::instance();
    question->StaticText1->setText(QStringLiteral("Save the changes?"));
    const std::vector<std::pair<const char*, QWidget*>> windows = {
        {"tools", WindowTools::instance(NewWindow::Hidden)},
        {"teams", WindowVehicles::instance(NewWindow::Hidden)},
        {"hottable", WindowHotTable::instance(NewWindow::Hidden)},
        {"editor", WindowEditing::instance(NewWindow::Hidden)},
        {"information", WindowInformation::instance()},
        {"preferences", WindowPreferences::instance()},
        {"question", question},
        {"progress", WindowProgress::instance()},
        {"setsize", WindowEqualize::instance()},
        {"resize", WindowResizeShadow::instance()},
        {"shrink", WindowRescaleShadow::instance()},
        {"rotate", WindowRotateShadow::instance()},
        {"encoding", WindowEXEVersion::instance()},
    };
    for (const auto& [name, window] : windows) {
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->setModal(false);
        window->setWindowModality(Qt::NonModal);
        window->show();
    }
    WindowProgress::instance()->InitProgress(10, QStringLiteral("Umbrak - Progress"));

    QTimer::singleShot(0, [&windows] {
        for (const auto& [name, window] : windows)
            std::printf("%s 0x%llx\n", name, static_cast<unsigned long long>(window->winId()));
        std::fflush(stdout);
    });
    const int result = QApplication::exec();
    finishRun();
    return result;
}
