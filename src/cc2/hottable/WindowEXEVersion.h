#pragma once

#include <QDialog>
#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

// The small modal dialog that asks in which encoding a new hotpoint table
// file is written: PC (4 bytes a hotpoint) or Macintosh (3 bytes). Save and
// Cancel leave the answer in WindowHotTable::externalReturnEncoding and
// externalReturnProceed and end the dialog; there is no other way out (no
// close box, no cancel key). Every showing is a new dialog, so it always
// starts with the PC encoding.
class WindowEXEVersion : public QDialog {
    Q_OBJECT
public:
    // The dialog: the one not yet answered, else a new, hidden one.
    static WindowEXEVersion* instance();

    QLabel* StaticText1 = nullptr;
    std::array<QRadioButton*, 2> RadioButtonEncoding{};  // 0 PC, 1 Macintosh
    QPushButton* PushButtonSave = nullptr;
    QPushButton* PushButtonCancel = nullptr;

    void PushButtonSave_Action();
    void PushButtonCancel_Action();

    // Ends the dialog (also a modal run of it) and gives it up; the next
    // request builds a new one.
    void finish(int result);

public slots:
    // The cancel key: no button has the cancel role, so nothing happens.
    void reject() override {}

private:
    WindowEXEVersion();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();

    bool finished_ = false;
};
