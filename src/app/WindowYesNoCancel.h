#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The question dialog: a question with Yes, No and (when offered) Cancel.
// Each answer, and the close box, closes and releases the dialog; the next
// question gets a new one. The answer goes to App::gYesNoCancel.
class WindowYesNoCancel : public QDialog {
    Q_OBJECT
public:
    // The dialog that exists, or a new hidden one.
    static WindowYesNoCancel* instance();
    // Whether a dialog exists at the moment.
    static bool exists();

    // Fills the dialog with the question, shows or hides Cancel and shows
    // it modally; returns App::gYesNoCancel once the dialog has closed. The
    // dialog belongs to the window the question is about (its transient
    // parent, over which it stands), else to the active window.
    static int ask(const QString& question, bool offerCancel, QWidget* about = nullptr);

    QLabel* CanvasIcon = nullptr;
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButtonYes = nullptr;
    QPushButton* PushButtonNo = nullptr;
    QPushButton* PushButtonCancel = nullptr;

    void PushButtonYes_Action();
    void PushButtonNo_Action();
    void PushButtonCancel_Action();

    void done(int result) override;

private:
    WindowYesNoCancel();
    void Event_Open();
    void answerAndClose(int answer);
};
