#pragma once

#include "platform/UiServices.h"

class QDialog;

// Runs the dialog modally as the transient of the window it comes from, its
// parent where it has one, else the window that has the keyboard: Qt puts
// it over that window and the window manager keeps it above it. When it
// has closed, the keyboard is back in that window, whichever window of the
// program the window manager gave it to (openbox and xfwm4 pass over a
// utility window such as the team list).
int runDialogOverItsWindow(QDialog& dialog);

// The real dialogs of the running program.
class QtUiServices : public UiServices {
public:
    void showMessage(const QString& text) override;
    int askYesNoCancel(const QString& question, bool offerCancel, QWidget* about) override;
    QString chooseOpenFile(const FileDialogRequest& request) override;
    QString chooseSaveFile(const FileDialogRequest& request) override;
    QString chooseFolder(const FileDialogRequest& request) override;
    std::optional<QColor> pickColor(const QString& prompt, const QColor& start) override;
    void beep() override;
    int runModal(QObject* dialog) override;
    void initProgress(int maximum, const QString& title) override;
    void stageProgress(int value) override;
    void stopProgress() override;
};
