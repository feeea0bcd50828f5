#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

class QObject;
class QWidget;

// What a file dialog is asked for. Filters are Qt filter strings such as
// "CC3 NSD file (*.nsd *.NSD)"; FileTypes builds them.
struct FileDialogRequest {
    QString title;
    QString prompt;
    QString buttonCaption;
    QString suggestedName;
    QString initialFolder;
    QStringList filters;
};

// Every modal interaction of the program goes through this interface:
// QtUiServices shows the real dialogs, ScriptedUiServices (tests) hands back
// queued answers and records what it was shown.
class UiServices {
public:
    virtual ~UiServices() = default;

    // A message box with one text and an OK button.
    virtual void showMessage(const QString& text) = 0;
    // The yes/no(/cancel) question: 1 = Yes, 0 = No, -1 = Cancel or closed.
    // A question about a window's own work belongs to that window (about),
    // the window it stands over; any other belongs to the active window.
    virtual int askYesNoCancel(const QString& question, bool offerCancel, QWidget* about) = 0;
    // File and folder dialogs: the chosen absolute path, empty when cancelled.
    virtual QString chooseOpenFile(const FileDialogRequest& request) = 0;
    virtual QString chooseSaveFile(const FileDialogRequest& request) = 0;
    virtual QString chooseFolder(const FileDialogRequest& request) = 0;
    // The colour picker; nothing when cancelled.
    virtual std::optional<QColor> pickColor(const QString& prompt, const QColor& start) = 0;
    virtual void beep() = 0;
    // Runs a dialog (a QDialog) modally and returns its result code.
    virtual int runModal(QObject* dialog) = 0;

    // The progress window of long operations.
    virtual void initProgress(int maximum, const QString& title) = 0;
    virtual void stageProgress(int value) = 0;
    virtual void stopProgress() = 0;

    // Where file dialogs open when their request names no folder: the folder
    // of the file last chosen in a dialog in this run, or the one a command
    // points them at before it asks (the folder of the files it works on);
    // the user's home folder before either, never the working directory.
    QString dialogFolder() const;
    void setDialogFolder(const QString& folder);

protected:
    // For the implementations, around every file and folder dialog: the
    // request with its start folder filled in, and the answer remembered.
    FileDialogRequest withStartFolder(const FileDialogRequest& request) const;
    void rememberChosenFile(const QString& path);
    void rememberChosenFolder(const QString& path);

private:
    QString dialogFolder_;
};
