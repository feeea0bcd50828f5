#pragma once

#include "model/VehicleGraphicClass.h"
#include "transforms/WindowShadowDialog.h"

#include <array>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Rotate Shadow Graphics": turns or mirrors the picture on view or every
// picture of one shadow set without loss, the hotpoints along on request
// (VehicleGraphicClass::Rotate). Each opening starts with "90° clockwise".
// The icons beside the operations only illustrate them.
class WindowRotateShadow : public WindowShadowDialog {
    Q_OBJECT
public:
    static constexpr int OperationCount = 7;
    static constexpr int IconCount = 12;

    // The dialog not yet closed, else a new, hidden one.
    static WindowRotateShadow* instance();

    // The operation chosen: RotateOpCw90..RotateOpFlipV, the index of the
    // selected operation button.
    int myRotationDirection = VehicleGraphicClass::RotateOpCw90;
    VehicleGraphicPtr thisVehG;
    // The slot of the picture on view; -1 (or a slot outside the set) for none.
    int thisPic = 0;

    QLabel* StaticTextTitle = nullptr;
    QGroupBox* GroupBoxDirections = nullptr;
    std::array<QRadioButton*, OperationCount> RadioButtonDirection{};
    std::array<QLabel*, IconCount> CanvasDirection{};
    std::array<QLabel*, 4> StaticTextAmpersand{};
    std::array<QRadioButton*, 2> RadioButtonOnlyOne{};  // 0 the picture on view, 1 all
    std::array<QCheckBox*, 1> CheckBoxCorrectHotpoint{};
    QFrame* Separator1 = nullptr;
    std::array<QLabel*, 2> StaticTextHelps{};
    QPushButton* PushButtonCancel = nullptr;
    QPushButton* PushButtonSet = nullptr;

    void PushButtonCancel_Action();
    void PushButtonSet_Action();
    void RadioButtonDirection_Action(int index);
    void InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name, int picture);

private:
    WindowRotateShadow();
    void CreateControls();
    void _CreateControls0();
};
