#pragma once

#include "model/VehicleGraphicClass.h"
#include "transforms/WindowShadowDialog.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

// "Shrink / Blow-up Shadow Graphics": rescales the picture on view or every
// picture of one shadow set by one of eighteen scale steps ("50 %" to
// "200 %"), the hotpoints along on request (VehicleGraphicClass::
// ChangePicSize). While the user chooses, it shows the size of the picture
// on view (or of picture 0) and the size it would get.
class WindowRescaleShadow : public WindowShadowDialog {
    Q_OBJECT
public:
    // The row of "100 %", which changes nothing.
    static constexpr int RowUnscaled = 8;

    // The dialog not yet closed, else a new, hidden one.
    static WindowRescaleShadow* instance();

    VehicleGraphicPtr thisVehG;
    // The slot of the picture on view; -1 (or a slot outside the set) for none.
    int thisPic = 0;

    QLabel* StaticTextTitle = nullptr;
    QComboBox* PopupMenuScale = nullptr;
    QLabel* StaticTextSource = nullptr;
    QLabel* StaticTextTarget = nullptr;
    std::array<QRadioButton*, 2> RadioButtonOnlyOne{};  // 0 the picture on view, 1 all
    std::array<QCheckBox*, 2> CheckBoxCorrectHotpoint{};  // 0 Hot-X, 1 Hot-Y
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButtonCancel = nullptr;
    QPushButton* PushButtonSet = nullptr;

    void PushButtonCancel_Action();
    void PushButtonSet_Action();
    void PopupMenuScale_Change();
    void InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name, int picture);
    // The scale step of the selected row: -2..-9 for the rows below
    // "100 %", 10..2 for those above, 0 for "100 %", -1 for no row.
    int GetScalingIndex() const;
    // The source and target size texts of the picture on view (else of
    // picture 0); both empty when that slot holds no picture.
    void AdjustSizetexts();

private:
    WindowRescaleShadow();
    void CreateControls();
    void _CreateControls0();
};
