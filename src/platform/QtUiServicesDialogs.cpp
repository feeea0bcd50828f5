// Placeholder until the question dialog and the progress window exist.
#include "platform/QtUiServices.h"

#include <QApplication>
#include <QMessageBox>

int QtUiServices::askYesNoCancel(const QString& question, bool offerCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (offerCancel)
        buttons |= QMessageBox::Cancel;
    const auto answer = QMessageBox::question(QApplication::activeWindow(), QStringLiteral("Question"), question, buttons);
    return answer == QMessageBox::Yes ? 1 : answer == QMessageBox::No ? 0 : -1;
}

void QtUiServices::initProgress(int, const QString&) {}
void QtUiServices::stageProgress(int) {}
void QtUiServices::stopProgress() {}
