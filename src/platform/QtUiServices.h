#pragma once

#include "platform/UiServices.h"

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
