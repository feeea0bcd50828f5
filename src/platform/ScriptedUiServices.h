#pragma once

#include "platform/UiServices.h"

#include <deque>
#include <functional>
#include <vector>

// The test double of UiServices: answers come from queues filled by the test
// (an empty queue answers Cancel / an empty path / nothing), and every text
// shown is recorded, file dialog requests with the start folder they open in.
// Nothing ever blocks.
class ScriptedUiServices : public UiServices {
public:
    struct ProgressEvent {
        enum Kind { Init, Stage, Stop } kind;
        int value;
        QString title;
    };

    // Queued answers.
    std::deque<int> answers;             // askYesNoCancel: 1, 0 or -1
    std::deque<QString> openPaths;       // chooseOpenFile
    std::deque<QString> savePaths;       // chooseSaveFile
    std::deque<QString> folderPaths;     // chooseFolder
    std::deque<std::optional<QColor>> colors;
    std::deque<std::function<int(QObject*)>> modalHandlers;
    // Runs at each question before its answer is taken: a test looks at the
    // windows there as the user sees them while the question waits.
    std::function<void(const QString& question)> whenAsked;

    // What was shown.
    QStringList messages;
    QStringList questions;
    std::vector<bool> questionsOfferedCancel;
    // The window each question belongs to (null: the active window), for
    // comparing only: a window may be gone since.
    std::vector<const QWidget*> questionWindows;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;
    std::vector<FileDialogRequest> folderRequests;
    QStringList colorPrompts;
    int beeps = 0;
    int modalRuns = 0;
    std::vector<ProgressEvent> progress;

    void showMessage(const QString& text) override { messages << text; }
    int askYesNoCancel(const QString& question, bool offerCancel, QWidget* about) override;
    QString chooseOpenFile(const FileDialogRequest& request) override;
    QString chooseSaveFile(const FileDialogRequest& request) override;
    QString chooseFolder(const FileDialogRequest& request) override;
    std::optional<QColor> pickColor(const QString& prompt, const QColor& start) override;
    void beep() override { ++beeps; }
    int runModal(QObject* dialog) override;
    void initProgress(int maximum, const QString& title) override { progress.push_back({ProgressEvent::Init, maximum, title}); }
    void stageProgress(int value) override { progress.push_back({ProgressEvent::Stage, value, {}}); }
    void stopProgress() override { progress.push_back({ProgressEvent::Stop, 0, {}}); }
};
