#pragma once

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// The preferences dialog: a non-modal window with the tabs "General",
// "Sprite colors" and "About". Its check boxes, pop-ups, colour swatches and
// restore buttons change App at once; its three text fields (the CC4/CC5
// hull and turret name parts and the CC2 application file name) reach App
// when the window closes, whatever closes it.
//
// One instance, built hidden by its accessor; closing it ends it, and the
// next access builds a new one from App's values, 500 x 322 on "General".
//
// Every control's Left and Top are measured from the window's content area
// (below the menu bar), also for the controls on a tab's page: the controls
// lie over the tab panel and are shown while their page is selected.
class WindowPreferences : public QMainWindow {
    Q_OBJECT
public:
    // ---- the tabs (TabPanelPrefs value)
    static constexpr int PrefsTabGeneral = 0;
    static constexpr int PrefsTabSpriteColors = 1;
    static constexpr int PrefsTabAbout = 2;
    // ---- size of the content area when built
    static constexpr int FormWidth = 500;
    static constexpr int FormHeight = 322;

    // The dialog: the open one, else a new, hidden one. Never null.
    static WindowPreferences* instance();
    // The open dialog, or null.
    static WindowPreferences* existing();

    // ---- controls, in the order they are made
    QTabWidget* TabPanelPrefs = nullptr;
    // About
    QLabel* CanvasAboutIcon = nullptr;
    std::array<QLabel*, 3> StaticTextAbout{};
    QLabel* StaticTextVersion = nullptr;
    QLabel* StaticTextPrefsStoring = nullptr;
    QLabel* StaticTextAboutPrefsWhere = nullptr;
    std::array<QLabel*, 3> StaticTextAboutLinks{};
    // General
    QCheckBox* CheckBoxGeneralPreferCC2 = nullptr;
    std::array<QLabel*, 5> StaticTextGeneral{};
    QComboBox* PopupMenuGeneralPenSize = nullptr;
    QComboBox* PopupMenuBrushWidth = nullptr;
    // Sprite colors
    std::array<QWidget*, 4> CanvasSpecialColors{};
    std::array<QLabel*, 4> ValuesSpecialColors{};
    QLabel* StaticText9 = nullptr;
    QPushButton* PushButtonRestore = nullptr;
    std::array<QLabel*, 4> TitleSpecialColors{};
    // General
    QLabel* StaticTextCC5IdentifyString = nullptr;
    std::array<QFrame*, 2> SeparatorGeneral{};
    QLabel* StaticTextCC5Hull = nullptr;
    QLabel* StaticText1 = nullptr;
    QLineEdit* EditFieldGeneralCC5Hull = nullptr;
    QLineEdit* EditFieldGeneralCC5Turret = nullptr;
    QPushButton* PushButtonGeneralCC5Defaults = nullptr;
    QComboBox* PopupMenuBorderWidth = nullptr;
    QComboBox* PopupMenuGeneralCC2SearchMode = nullptr;
    QLineEdit* EditFieldGeneralCC2ExeName = nullptr;
    // Sprite colors
    QLabel* StaticText10 = nullptr;
    // General
    QCheckBox* CheckBoxGeneralExportFilename = nullptr;

    // The selected tab (TabPanelPrefs value).
    int tabValue() const;
    void setTabValue(int value);
    // The content area below the menu bar.
    QWidget* client() const { return client_; }
    int clientWidth() const;
    int clientHeight() const;
    void setClientSize(int width, int height);
    // Shows the dialog, in front when it is open already.
    void showInFront();

    // ---- About
    void StaticTextVersion_Open();
    void StaticTextAboutPrefsWhere_Open();
    // ---- General
    void CheckBoxGeneralPreferCC2_Open();
    void CheckBoxGeneralPreferCC2_Action();
    void PopupMenuGeneralPenSize_Open();
    void PopupMenuGeneralPenSize_Change();
    void PopupMenuBrushWidth_Open();
    void PopupMenuBrushWidth_Change();
    // ---- Sprite colors
    void CanvasSpecialColors_Open(int index);
    bool CanvasSpecialColors_MouseDown(int index);
    void PushButtonRestore_Action();
    // ---- General
    void EditFieldGeneralCC5Hull_Open();
    void EditFieldGeneralCC5Turret_Open();
    void PushButtonGeneralCC5Defaults_Action();
    void PopupMenuBorderWidth_Open();
    void PopupMenuBorderWidth_Change();
    void PopupMenuGeneralCC2SearchMode_Open();
    void PopupMenuGeneralCC2SearchMode_Change();
    void EditFieldGeneralCC2ExeName_Open();
    void CheckBoxGeneralExportFilename_Open();
    void CheckBoxGeneralExportFilename_Action();

    // ---- window
    // Hands the three texts to App.
    void Event_Close();
    // Fits the tab panel, the path text and the two separators to the
    // content area's new size.
    void Event_Resized();
    bool _FileClose_Action();
    // Rebuilds the value text of a colour row and repaints its swatch.
    void ActualizeCanvas(int index);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPreferences();
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void AddMenuHandlers();
    void OpenControls();
    // Puts a control on a page (1 General, 2 Sprite colors, 3 About).
    void onPage(QWidget* control, int page);
    void showPage(int value);
    // The four sprite colours, rows 0 to 3.
    static std::array<int, 4> spriteColours();
    // The shadows in memory follow the sprite colours that changed since.
    // False, with a message and the colours put back, when a changed colour
    // is one that plain pixels of those shadows hold.
    bool carrySpriteColourChanges(const std::array<int, 4>& before, const QString& refusal);

    QWidget* client_ = nullptr;
    std::vector<std::pair<QWidget*, int>> pages_;
    // While the pop-ups are filled from App their Change handlers stay quiet.
    bool filling_ = false;
};
