#pragma once

#include "model/VehicleGraphicClass.h"

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the four shadow dialogs of the Actions menu (common size, resize,
// shrink / blow-up, rotate) have in common: a movable modal dialog of a fixed
// size with a close box, run through UiServices::runModal, one instance at a
// time. It stays hidden until its caller has prepared it and shows it, and
// it is given up when it closes: each opening starts afresh.
//
// "Cancel", the close box and the confirming button close it; no key
// presses "Cancel" (Escape does nothing). Return presses the confirming
// button, which each dialog makes the default button.
class WindowShadowDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally and returns when it has closed. When the run
    // ends with the dialog still open (a scripted run that pressed no
    // closing button), it is closed as by its close box.
    void ShowModal();
    // Closes the dialog (also a modal run of it) and gives it up; the
    // accessor builds a new one from then on.
    void finish(int result);
    bool isFinished() const { return finished_; }

public slots:
    void reject() override {}

protected:
    WindowShadowDialog(const QString& title, int width, int height);
    void closeEvent(QCloseEvent* event) override;

    // Controls at their places (window pixels), text sizes in pixels.
    QLabel* addLabel(const char* name, int left, int top, int width, int height, const QString& text, int size);
    QLineEdit* addField(const char* name, int left, int top, int width, int height);
    QPushButton* addButton(const char* name, int left, int top, const QString& caption, bool isDefault);
    QRadioButton* addRadio(const char* name, int left, int top, int width, const QString& caption);
    QCheckBox* addCheckBox(const char* name, int left, int top, int width, const QString& caption, bool checked);
    // The scope choice: "only the visible shadow graphic" at (left, top) and
    // allCaption 20 pixels below it, one group, the second one chosen.
    void addScopeChoice(std::array<QRadioButton*, 2>& buttons, int left, int top, int width, const QString& allCaption);
    // "correct Hot-X accordingly" at (left, top) and "correct Hot-Y
    // accordingly" 20 pixels below it, both checked.
    void addHotpointChoices(std::array<QCheckBox*, 2>& boxes, int left, int top, int width);

    // The slots a dialog with a scope choice acts on: the picture on view
    // when "only the visible shadow graphic" is chosen and that slot lies in
    // 0..PicCount - 1, else every slot 0..PicCount - 1.
    static VehicleGraphicClass::SlotRange scopeRange(const VehicleGraphicClass& g, bool onlyVisible, int picture);

    // A value the dialog does not take: a beep, and the field that holds it
    // takes the focus with its whole text selected, so that the user sees
    // which value to correct (many desktops mute the beep).
    void refuse(QLineEdit* field);

private:
    bool finished_ = false;
};
