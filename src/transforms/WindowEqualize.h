#pragma once

#include "model/VehicleGraphicClass.h"
#include "transforms/WindowShadowDialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

// "Set Shadow Size": gives every picture of one shadow set one common width
// and height with the hotpoints at the centre (VehicleGraphicClass::
// NormalizeShadows). It opens with the smallest size that holds every
// picture around its hotpoint; a larger size may be typed. A size that is no
// whole number, is below 1, or is one the set refuses beeps, and its field
// takes the focus with its text selected.
class WindowEqualize : public WindowShadowDialog {
    Q_OBJECT
public:
    // The dialog not yet closed, else a new, hidden one.
    static WindowEqualize* instance();

    // The shadow set the dialog acts on (shared with the caller's vehicle set).
    VehicleGraphicPtr thisVehG;

    QLabel* StaticTextTitle = nullptr;
    QLabel* StaticTextWidth = nullptr;
    QLineEdit* EditFieldWidth = nullptr;
    QLabel* StaticTextHeight = nullptr;
    QLineEdit* EditFieldHeight = nullptr;
    QLabel* StaticTextComment = nullptr;
    QPushButton* PushButtonCancel = nullptr;
    QPushButton* PushButtonSet = nullptr;

    void PushButtonCancel_Action();
    void PushButtonSet_Action();
    void InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name);

private:
    WindowEqualize();
    void CreateControls();
    void _CreateControls0();
};
