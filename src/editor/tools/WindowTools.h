#pragma once

#include "app/WindowPlacementUi.h"
#include "platform/Picture.h"

#include <QWidget>
#include <array>

class QComboBox;
class QLabel;
class QToolButton;

// The floating tool palette: a column of 22 buttons and two pop-ups through
// which the user chooses the drawing tool, the brush orientation, the pen
// size, the brush width and the two drawing colours. The palette keeps none
// of that itself: every choice goes into App at once, where the editor
// windows read it when they use it.
//
// One palette at a time, made by its accessor on first use; closing it ends
// it, and the next access makes a new one.
class WindowTools : public QWidget {
    Q_OBJECT
public:
    // ---- rows of the colour menus of the two swatches
    static constexpr int ColorMenuShadow = 0;
    static constexpr int ColorMenuTransparency = 1;
    static constexpr int ColorMenuFillarea = 2;
    static constexpr int ColorMenu2ndShadow = 3;
    static constexpr int ColorMenuPicker = 4;

    // ---- the buttons by index
    static constexpr int ButtonCount = 22;
    static constexpr int ButtonEditor = 0;          // shows the default editor window
    static constexpr int ButtonFirstTool = 1;       // 1..18: the tools
    static constexpr int ButtonBrush = 17;
    static constexpr int ButtonLastTool = 18;
    static constexpr int ButtonForeColor = 19;
    static constexpr int ButtonBackColor = 20;
    static constexpr int ButtonExchange = 21;

    // The palette: the open one, else a new one, shown at once unless made
    // says otherwise.
    static WindowTools* instance(NewWindow made = NewWindow::Shown);
    // Whether a palette is open (without making one).
    static bool exists();

    // ---- controls
    std::array<QToolButton*, ButtonCount> BevelButtonTool{};
    QLabel* StaticTextPenSize = nullptr;
    QComboBox* PopupMenuPenSize = nullptr;
    QLabel* StaticTextFeatherSize = nullptr;
    QComboBox* PopupMenuBrushWidth = nullptr;

    // The row last picked in a button's menu.
    int MenuValue(int index) const;

    // ---- operations other windows call
    // Releases every tool button (0..18) but the one given.
    void InactivateAllOtherButtons(int index);
    // Repaints a colour swatch from App: 0 the foreground, else the background.
    void UpdateColorBevelbutton(int which);
    // Rebuild the two pop-ups from App's maxima and select App's values.
    void InitPopupMenuPenSize();
    void InitPopupMenuBrushWidth();
    // Runs the Open events of the buttons and the two pop-ups again: the
    // swatches, the brush orientation and the pop-ups take App's values (the
    // palette is built before start-up reads the settings file).
    void OpenControls();

    // ---- event handlers
    void BevelButtonTool_Open(int index);
    void BevelButtonTool_Action(int index);
    void PopupMenuPenSize_Open();
    void PopupMenuPenSize_Change();
    void PopupMenuBrushWidth_Open();
    void PopupMenuBrushWidth_Change();
    void Event_Close();

    // The picture a swatch shows (0 foreground, 1 background); none when the
    // swatch could not be made.
    PicturePtr swatchPicture(int which) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    WindowTools();
    void _CreateControls0();
    void setButtonIcon(int index, const PicturePtr& picture);
    void pickColorRow(int index);

    std::array<int, ButtonCount> menuValue_{};
    std::array<PicturePtr, ButtonCount> icon_{};
    // While the pop-ups are rebuilt from App their Change handlers stay quiet.
    bool rebuilding_ = false;
};
