#pragma once

#include "model/VehicleGraphicClass.h"
#include "transforms/WindowShadowDialog.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// "Resize Shadow Graphics": adds or removes whole pixel rows and columns at
// the four edges of the picture on view or of every picture of one shadow
// set. New rows and columns take the editor's background colour
// (App::gEditBackColor); the hotpoints can move along with the content
// (Hot-X by the columns at the left, Hot-Y by the rows at the top). Each
// changed slot gets a new picture object, so undo snapshots keep the old.
//
// The four fields take whole numbers (empty reads as 0), each held to
// -1000..1000 when "Set" applies them; a field that holds anything else makes
// "Set" beep and leaves the dialog open, with the focus and the whole text in
// that field (for pictures too large to make together, in the field that adds
// the most). While the user types, the width and height labels show the size
// the picture on view would get.
class WindowResizeShadow : public WindowShadowDialog {
    Q_OBJECT
public:
    // Indices of the edge fields.
    static constexpr int EdgeTop = 0;
    static constexpr int EdgeBottom = 1;
    static constexpr int EdgeLeft = 2;
    static constexpr int EdgeRight = 3;
    // The most rows or columns one field adds or removes.
    static constexpr int EdgeLimit = 1000;

    // The dialog not yet closed, else a new, hidden one.
    static WindowResizeShadow* instance();

    VehicleGraphicPtr thisVehG;
    // The slot of the picture on view; -1 (or a slot outside the set) for none.
    int thisPic = -1;

    QLabel* StaticTextTitle = nullptr;
    std::array<QLineEdit*, 4> EditFieldAddDel{};
    QLabel* StaticTextWidth = nullptr;
    QLabel* StaticTextHeight = nullptr;
    std::array<QRadioButton*, 2> RadioButtonOnlyOne{};  // 0 the picture on view, 1 all
    std::array<QCheckBox*, 2> CheckBoxCorrectHotpoint{};  // 0 Hot-X, 1 Hot-Y
    QLabel* StaticText1 = nullptr;
    QPushButton* PushButtonCancel = nullptr;
    QPushButton* PushButtonSet = nullptr;

    void PushButtonCancel_Action();
    void PushButtonSet_Action();
    void EditFieldAddDel_TextChange(int index);
    void InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name, int picture);

private:
    WindowResizeShadow();
    void CreateControls();
    void _CreateControls0();
    // The picture on view, when there is one.
    const Picture* pictureOnView() const;
};
