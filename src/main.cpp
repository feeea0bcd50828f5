#include "app/App.h"
#include "platform/QtUiServices.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Umbrak"));
    QApplication::setApplicationVersion(QStringLiteral(UMBRAK_VERSION));
    QtUiServices services;
    App app;
    app.setUi(&services);
    app.SetStartValues();
    return 0;
}
