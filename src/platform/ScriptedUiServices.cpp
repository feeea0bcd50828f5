/*
 * Each scripted call records what it was given, then takes the next answer from the front of its
 * own queue, so a test queues answers in the order the code asks. File and folder requests are
 * recorded with their start folder already filled in, and the chosen path updates the dialog
 * folder just as the real dialogs do.
 */
#include "platform/ScriptedUiServices.h"

namespace {
// An empty queue gives the fallback and stays empty; otherwise the front is moved out and dropped.
template <typename T>
T takeFront(std::deque<T>& queue, T fallback)
{
    if (queue.empty())
        return fallback;
    T value = std::move(queue.front());
    queue.pop_front();
    return value;
}
} // namespace

int ScriptedUiServices::askYesNoCancel(const QString& question, bool offerCancel, QWidget* about)
{
    questions << question;
    questionsOfferedCancel.push_back(offerCancel);
    questionWindows.push_back(about);
    if (whenAsked)
        whenAsked(question);
    // With no answer queued, the question counts as Cancel.
    return takeFront(answers, -1);
}

QString ScriptedUiServices::chooseOpenFile(const FileDialogRequest& request)
{
    openRequests.push_back(withStartFolder(request));
    const QString chosen = takeFront(openPaths, QString());
    rememberChosenFile(chosen);
    return chosen;
}

QString ScriptedUiServices::chooseSaveFile(const FileDialogRequest& request)
{
    saveRequests.push_back(withStartFolder(request));
    const QString chosen = takeFront(savePaths, QString());
    rememberChosenFile(chosen);
    return chosen;
}

QString ScriptedUiServices::chooseFolder(const FileDialogRequest& request)
{
    folderRequests.push_back(withStartFolder(request));
    const QString chosen = takeFront(folderPaths, QString());
    rememberChosenFolder(chosen);
    return chosen;
}

std::optional<QColor> ScriptedUiServices::pickColor(const QString& prompt, const QColor&)
{
    colorPrompts << prompt;
    return takeFront(colors, std::optional<QColor>());
}

int ScriptedUiServices::runModal(QObject* dialog)
{
    ++modalRuns;
    // Without a queued handler, or with an empty one, the dialog is untouched and the result is 0.
    auto handler = takeFront(modalHandlers, std::function<int(QObject*)>());
    return handler ? handler(dialog) : 0;
}
