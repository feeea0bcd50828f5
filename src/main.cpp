#include "app/App.h"
#include "app/AppStartupUi.h"
#include "platform/QtUiServices.h"

#include <QApplication>
#include <cstdio>
#include <exception>

namespace {

// An error that nothing caught ends the program: it is reported on the
// standard error stream and the event loop stops with exit code 1.
class UmbrakApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& e) {
            reportUnhandled(e.what());
        } catch (...) {
            reportUnhandled("unknown error");
        }
        return false;
    }

    static void reportUnhandled(const char* what)
    {
        std::fprintf(stderr, "Umbrak: unhandled error: %s\n", what);
        QCoreApplication::exit(1);
    }
};

} // namespace

int main(int argc, char** argv)
{
    UmbrakApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Umbrak"));
    QApplication::setApplicationVersion(QStringLiteral(UMBRAK_VERSION));
    // Closing the last visible window quits like the Quit command does
    // (quitWhenTheLastWindowHasGone), so that hidden windows are asked about
    // unsaved work and the preferences are written.
    QApplication::setQuitOnLastWindowClosed(false);

    int exitCode = 0;
    {
        QtUiServices services;
        App app;
        app.setUi(&services);
        try {
            _NewAppInstance();
            _ApplicationAddMenuHandlers();
            app.Event_Open();
            _MakeDefaultView();
            quitWhenTheLastWindowHasGone();
            exitCode = qtApp.exec();
        } catch (const std::exception& e) {
            UmbrakApplication::reportUnhandled(e.what());
            exitCode = 1;
        }
        finishRun();
    }
    return exitCode;
}
