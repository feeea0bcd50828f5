// The question dialog and the progress window of the running program.
#include "platform/QtUiServices.h"

#include "app/WindowProgress.h"
#include "app/WindowYesNoCancel.h"

// The question and the window it belongs to go to WindowYesNoCancel::ask, whose answer comes back
// unchanged.
int QtUiServices::askYesNoCancel(const QString& question, bool offerCancel, QWidget* about)
{
    return WindowYesNoCancel::ask(question, offerCancel, about);
}

// All three progress calls act on the one WindowProgress instance, so init, stage and stop reach
// the same window.
void QtUiServices::initProgress(int maximum, const QString& title)
{
    WindowProgress::instance()->InitProgress(maximum, title);
}

void QtUiServices::stageProgress(int value)
{
    WindowProgress::instance()->StageProgress(value);
}

void QtUiServices::stopProgress()
{
    WindowProgress::instance()->StopProgress();
}
