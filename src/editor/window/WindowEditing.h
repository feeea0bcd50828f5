#pragma once

#include "app/WindowPlacementUi.h"
#include "model/VehicleTeamClass.h"
#include "platform/Picture.h"

#include <QCursor>
#include <QMainWindow>
#include <array>
#include <climits>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPainter;
class QRect;
class QRadioButton;
class QScrollArea;
class QTableWidget;
class QToolButton;
class QButtonGroup;
class EditorCanvas;
class UndoElementClass;

// Writes the width and height of a CC2 texture's frame into the texture's
// row of the CC2 hotpoint table (the row its name gives).
void handOverCc2TextureSize(const VehicleGraphicClass& texture, const Picture& frame);

// The editor window: one vehicle graphics set (wVehicle) shown and edited
// on the canvas Canvas1, with its view state, its floating cut-out and its
// undo ring. Any number of editor windows are open at once.
//
// The window's "Width" and "Height" are those of its client area below the
// menu bar (clientWidth(), clientHeight()); every control sits at an absolute
// position in that area.
//
// Methods are grouped by subsystem. The groups marked as defined elsewhere
// belong to the drawing tools (src/editor/tools/), the hotpoint lists
// (src/editor/hotpoints/) and the editor file operations (src/editor/files/);
// the placeholders in src/editor/window/WindowEditingPending.cpp stand in
// for those not landed yet (delete a placeholder when its real definition
// lands).
class WindowEditing : public QMainWindow {
    Q_OBJECT
public:
    // ---- constants
    static constexpr int SingleControlIndex = INT_MIN;  // Index of a control outside any array
    static constexpr int StaticTextsAll = -1;
    static constexpr int StaticTextsZoom = 0;
    static constexpr int StaticTextsDegree = 1;
    static constexpr int StaticTextsTxtf = 2;
    static constexpr int ZoomStepOut = 0;
    static constexpr int ZoomStepIn = 1;
    static constexpr int MaxScale = 8;
    static constexpr int HotGroupShadow = 0;
    static constexpr int HotGroupHull = 1;
    static constexpr int HotGroupTurret = 2;
    static constexpr int HotColumnIdx = 0;
    static constexpr int HotColumnX = 1;
    static constexpr int HotColumnY = 2;
    static constexpr int HotColumnA = 3;
    static constexpr int HotColumnB = 4;
    static constexpr int HotCorrArrowUp = 0;
    static constexpr int HotCorrArrowLeft = 1;
    static constexpr int HotCorrArrowRight = 2;
    static constexpr int HotCorrArrowDown = 3;
    static constexpr int HotCorrShadow = 0;
    static constexpr int HotCorrHull = 1;
    static constexpr int HotCorrTurret = 2;
    static constexpr int HotCorrHullTurret = 3;
    static constexpr int HotCorrAll = 4;
    // The most rows the border pop-up gets: the preferences offer at most 2550.
    static constexpr int BorderWidthLimit = 2550;
    // Form sizes.
    static constexpr int FormWidth = 450;
    static constexpr int FormHeight = 400;

    // Construction builds the form and the menu binding, runs Open and
    // shows the window unless made says otherwise.
    explicit WindowEditing(NewWindow made = NewWindow::Shown);
    ~WindowEditing() override;

    // The implicit-instance accessor: an existing editor window (shown or
    // hidden), else a new one, shown unless made says otherwise. Never null.
    static WindowEditing* instance(NewWindow made = NewWindow::Shown);
    // Every editor window that has not closed, oldest first.
    static QList<WindowEditing*> openWindows();

    // ---- properties, in declaration order
    int wRichtung = 0;
    int wScale = 1;
    VehicleTeamPtr wVehicle;
    int wZoomed = VehicleGraphicClass::ScaleTypeNormal;
    bool wTurret = false;
    bool wHull = true;
    int wNeigung = 0;
    int wStartX = -1;
    int wStartY = -1;
    PicturePtr wCutout;
    int wCutoutX = 0;
    int wCutoutY = 0;
    int wCutoutDragX = 0;
    int wCutoutDragY = 0;
    bool wLoadedSingleFile = false;
    int wBorder = 0;
    uint16_t wBorderColor = 0;  // 16-bit colour value
    QCursor wSavedCursor;
    QCursor wActualCursor;
    std::shared_ptr<UndoElementClass> wUndoActual;

    // ---- controls (the form). Arrays are indexed by the member's Index.
    EditorCanvas* Canvas1 = nullptr;
    QCheckBox* CheckBoxTxtf = nullptr;
    QCheckBox* CheckBoxSpri = nullptr;
    QLabel* StaticText1 = nullptr;
    std::array<QToolButton*, 4> BevelButtonHotCorr{};
    QLabel* StaticText2 = nullptr;
    std::array<QToolButton*, 2> BevelButtonRotate{};
    std::array<QToolButton*, 2> BevelButtonScale{};
    QLabel* StaticTextZoomPercentage = nullptr;
    QLabel* StaticTextActualDegree = nullptr;
    QCheckBox* CheckBoxHull = nullptr;
    QCheckBox* CheckBoxTurret = nullptr;
    std::array<QRadioButton*, 2> RadioButtonBigOrSmall{};
    std::array<QGroupBox*, 3> GroupBoxHot{};
    std::array<QRadioButton*, 3> RadioButtonHotAll{};
    std::array<QTableWidget*, 3> ListBoxHotAll{};
    std::array<QRadioButton*, 3> RadioButtonHotList{};
    std::array<QTableWidget*, 3> ListBoxHotList{};
    QToolButton* DiscloseTxtr = nullptr;
    QComboBox* PopupMenuHotTable = nullptr;
    std::array<QToolButton*, 2> BevelButtonRoll{};
    QLabel* StaticTextActualTxtf = nullptr;
    QCheckBox* CheckBoxHotpoint = nullptr;
    QComboBox* PopupMenuBorder = nullptr;
    QLabel* StaticTextBorder = nullptr;

    // A control by name, an array member by name and index; null when none.
    QWidget* control(const QString& name, int index = SingleControlIndex) const;
    // Whether the disclosure triangle is open.
    bool discloseTxtrOpen() const;
    // Text sizes of the form's controls (the sizes of the original layout).
    static int textSizeOf(const QWidget* w);

    // ---- client area (below the menu bar)
    int clientWidth() const;
    int clientHeight() const;
    void setClientSize(int width, int height);
    // The window's bounds as a placement record keeps them; taken only when
    // the window can be reached on a screen (applyPlacement).
    void setPlacement(int top, int left, int width, int height);

    // ---- form (WindowEditing.cpp)
    void Layout();
    void CreateControls();
    void _CreateControls0();

    // ---- lifecycle and labels (WindowEditingLifecycle.cpp)
    void Event_Open();
    void Event_Activate();
    // True keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void UpdateStaticTexts(int which);
    void InitBorderWidthMenu();
    // Set by App::CheckForEditingWindowPosition: only counted windows lower
    // App::gEditWindowCount when they close.
    bool countedInEditWindowCount = false;
    bool isClosed() const { return closed_; }

    // ---- menu binding and enabling (WindowEditingMenus.cpp)
    void AddMenuHandlers();
    void Event_EnableMenuItems();
    // The enabling rule of one item on the window's current state; nothing
    // for an item the rule leaves alone.
    std::optional<bool> menuItemRule(const QString& itemName) const;
    // The captions that name the window's view (the four view-wide Actions
    // items) and its game kind ("Save as (CCn)...") follow this window.
    void updateMenuCaptions();
    bool _FileClose_Action();
    bool _FileLoadSingleCC2File_Action();
    bool _FileLoadSingleCC3File_Action();
    bool _FileLoadSingleCC4File_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();

    // ---- canvas events and view controls (WindowEditingView.cpp)
    void Canvas1_MouseExit();
    void Canvas1_MouseEnter();
    void Canvas1_Open();
    void Canvas1_MouseUp(int x, int y);
    void Canvas1_MouseDrag(int x, int y);
    bool Canvas1_MouseDown(int x, int y);
    // Composes the canvas anew and shows it (the repaint of the view).
    void Canvas1_Paint();
    void CheckBoxTxtf_Action();
    void CheckBoxSpri_Action();
    void BevelButtonRotate_Open(int index);
    void BevelButtonRotate_Action(int index);
    void BevelButtonScale_Open(int index);
    void BevelButtonScale_Action(int index);
    void CheckBoxHull_Action();
    void CheckBoxTurret_Action();
    void RadioButtonBigOrSmall_Action(int index);
    void DiscloseTxtr_Action();
    void BevelButtonRoll_Open(int index);
    void BevelButtonRoll_Action(int index);
    void CheckBoxHotpoint_Action();
    void PopupMenuBorder_Change();
    // The cursor shown over the canvas for a tool (App::gEditMode): the
    // tool's cursor, the standard arrow for no tool.
    static QCursor toolCursor(int editMode);

    // ---- view commands and window fit (WindowEditingView.cpp)
    void BevelButtonScaleAction(int step);
    // Fits the window to the canvas and the hotpoint groups. The window never
    // grows past the free area of its screen: what of the canvas does not
    // fit there is scrolled (canvasScrollArea), and the groups stand right
    // of the part that shows.
    void UpdateWindowSize();
    // The area through which Canvas1 shows, at the canvas's place in the
    // client area: as large as the canvas while the window holds it.
    QScrollArea* canvasScrollArea() const { return canvasScroll_; }
    bool _ViewInformation_Action();
    bool _ViewAtHundredPercentage_Action();
    bool _ViewZoomIn_Action();
    bool _ViewZoomOut_Action();
    bool _ViewSetrotationandrollingto0_Action();
    bool _ViewTakeAsDefault_Action();

    // ---- placement of the hotpoint groups (WindowEditingView.cpp)
    void UpdateListBoxesHeight();
    void UpdateListboxesPosition();
    void MoveListboxesPosition(int x);

    // ---- canvas rendering (src/editor/canvas/WindowEditingCanvas.cpp)
    // Composes the view into g (null: the canvas's own surface), fitting
    // Canvas1 and the window to the composed picture.
    void UpdateCanvasDrawing(Picture* g);
    // A new picture of the view as the canvas shows it, cut-out frame and
    // hotpoint cross included; none without a vehicle set.
    PicturePtr screenshotPicture();
    void ShowHotpoint(Picture* g);
    // The animation row of the shadow frame on view: the hull's, unless only
    // the turret is shown on a set with a turret row (below CC4); -1 when
    // neither is shown. The canvas shows and the tools edit this row.
    int shadowRowOnView() const;
    // The view's shadow set: ShadowS (NORMAL) or ShadowB (ZOOMED); none for
    // any other view.
    const VehicleGraphicClass* shadowSetOfView() const;
    // The slot of the shadow picture the canvas shows: the entry of the
    // direction on view in shadowRowOnView() of the view's set, when the
    // direction lies within RotationCycles and the row's AnimCount, and the
    // slot lies below PicCount and holds a picture; -1 when the canvas shows
    // none. The canvas, the tools and the Edit menu take the frame on view
    // from here.
    int shadowSlotOnView() const;
    // The table entry of the direction on view (-1 when none), also when its
    // slot holds no picture: the one picture the resize, shrink / blow-up and
    // rotate dialogs act on when "only the visible shadow graphic" is chosen.
    int shadowEntryOnView() const;

    // ==== drawing tools and undo: defined in src/editor/tools/ ====
    // x, y: canvas pixels from the top-left corner of the scaled shadow
    // picture; (pressed, released) = (true, false) press, (false, false)
    // drag, (false, true) release.
    void MouseDownAction(int x, int y, bool pressed, bool released);
    // Draws the frame of the floating cut-out into g (canvas coordinates).
    void UpdateCutoutBorder(Picture& g, int period);
    void InitUndoCircle();
    // The current undo element holds a step to take back.
    bool undoPending() const;
    // Shows the set's game kind ("CC2", "CC3", "CC4") on the tool palette's
    // first button, bringing the palette up when it is not open.
    void showKindOnToolPalette(const QString& caption);
    // The tool dispatcher: one mouse event of the active tool on the shadow
    // frame g, x and y in canvas units as MouseDownAction takes them.
    void EditingAction(const PicturePtr& g, int x, int y, bool pressed, bool released);
    // Whether a press of the active tool takes an undo step.
    bool IsUndoAbleEditingMode() const;
    // Draws a floating cut-out back into the frame it was lifted from (g
    // when it has none) and drops it.
    void PlaceCutoutBeforeUsingNewTool(const PicturePtr& g);
    // The same as one undo step, for a command that changes the frame on view.
    void PlaceCutoutBeforeViewChange();
    void InactivateLineDrawingStartingPoint();
    // A pen dot and a line of pen dots at canvas points (the line in the
    // foreground colour); mirror repeats them on the canvas at once.
    void SetPixelToColor(Picture* g, int x, int y, const QColor& c, bool mirror);
    void SetPixelLine(Picture* g, int x1, int y1, int x2, int y2, bool mirror);
    // Fills the area of one colour around picture pixel (x, y).
    void FloodFill_linear(Picture* g, int x, int y, const QColor& c);
    // The shadow frame the tools edit; none when the view offers none.
    PicturePtr shadowFrameOnView() const;
    // True when the view shows one of the vehicle's directions and its
    // shadows are the ones being edited (the "Sprite" box is checked).
    bool editsShadowsOnView() const;
    bool _EditUndo_Action();

    // The elements of the undo ring; wUndoActual is one of them.
    std::vector<std::shared_ptr<UndoElementClass>> wUndoRing;
    // The frame a floating cut-out was lifted from (none for a pasted one).
    std::weak_ptr<Picture> wCutoutFrame;
    // Whether the floating cut-out was lifted from a frame (which may be gone).
    bool cutoutHasFrame() const;
    // The frame a floating cut-out goes into when it is placed: the one it
    // was lifted from (none once that is gone), else the frame on view.
    PicturePtr frameForCutout() const;
    // A floating cut-out that has a frame to go into is work not yet saved.
    bool cutoutWaitsToBePlaced() const;
    // What a two-point tool's start point was set under: tool, zoom and
    // frame. It is forgotten when any of them changes.
    int wStartMode = -1;
    int wStartScale = 0;
    std::weak_ptr<Picture> wStartFrame;
    // The frame and the undo step of the gesture under way, set by its
    // press: a drag or release that finds another frame on view or another
    // current step (a view change or an Undo while the button was down)
    // changes nothing.
    std::weak_ptr<Picture> wGestureFrame;
    const UndoElementClass* wGestureStep = nullptr;
    // ==== end of drawing tools and undo ====

    // ==== hotpoint lists and nudging: defined in src/editor/hotpoints/ ====
    void AdjustHotpointTables();
    // Closes a hotpoint list's open cell editor, its text going to the
    // picture(s) of the row it stands on as Return would put it. Every
    // command that changes the set or the layout of its lists calls it
    // before it changes anything, so a typed value never reaches a picture
    // its row did not show.
    void closeCellEditor();
    // Whether an open cell editor holds a value that, entered now, would
    // mark the set changed: a text typed into it (the value the cell shows
    // too) that the number parser takes, in a cell whose edit reaches a
    // picture set. An editor nothing was typed into, or a refused text,
    // holds none. The enabling rule counts it as a change, so Save shows as
    // a command (which enters the value first) will find it.
    bool cellEditorHoldsAChange() const;
    void BevelButtonHotCorr_Open(int index);
    void BevelButtonHotCorr_Action(int index);
    void RadioButtonHotAll_Action(int index);
    void RadioButtonHotList_Action(int index);
    void ListBoxHotAll_Open(int index);
    void ListBoxHotList_Open(int index);
    void ListBoxHotAll_CellAction(int index, int row, int column);
    void ListBoxHotList_CellAction(int index, int row, int column);
    // Empties both lists of a group and fills them from the picture set,
    // setting the group's mode and, for the shadow group, the selected row.
    void TransferHotpointsToListboxes(int group, const VehicleGraphicPtr& graphic);
    // Paint a list cell's background into g over area; always true (the list
    // paints no background of its own).
    bool ListBoxHotAll_CellBackgroundPaint(int index, QPainter& g, const QRect& area, int row, int column);
    bool ListBoxHotList_CellBackgroundPaint(int index, QPainter& g, const QRect& area, int row, int column);
    // Hands Hot-X (isX) or Hot-Y of frame 0 of the CC2 hull (isHull) or
    // turret texture on view over to the CC2 hotpoint table.
    void AdjustExternalCC2HotpointTable(bool isX, bool isHull);
    // ==== end of hotpoint lists and nudging ====

    // ==== selection, clipboard and trim: defined in src/editor/selection/ ====
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditCopyScreenshot_Action();
    bool _EditSelectAll_Action();
    bool _EditUnselect_Action();
    bool _EditFreistellen_Action();
    bool _EditCopyHull_Action();
    bool _EditPasteHull_Action();
    bool _EditPasteAllHull_Action();
    bool _EditCopyTurret_Action();
    bool _EditPasteTurret_Action();
    bool _EditPasteAllTurret_Action();
    // Replaces texture frames first..last of the hull (isHull) or turret
    // texture on view with new pictures made from the clipboard picture
    // source, which the paste has fetched (none: no frame is replaced).
    void ImportTxtrFromClipboard(int first, int last, bool isHull, const PicturePtr& source);
    // ==== end of selection, clipboard and trim ====

    // ==== Actions menu: defined in src/transforms/WindowEditingActions.cpp ====
    bool _ActionsConvertCC4CC2_Action();
    bool _ActionsConvertCC2CC4_Action();
    bool _ActionsConvertCC2CC3_Action();
    bool _ActionsConvertCC3CC2_Action();
    bool _ActionsConvertCC3CC4_Action();
    bool _ActionsConvertCC4CC3_Action();
    bool _ActionsEqualizeShadows_Action();
    bool _ActionsResizeShadow_Action();
    bool _ActionsShrinkShadow_Action();
    bool _ActionsRotateShadow_Action();
    bool _ActionsSolidToShadow_Action();
    bool _ActionsClearShadows_Action();
    bool _ActionsMinimizeShadows_Action();
    bool _ActionsCopyZoomedToNormal_Action();
    bool _ActionsCopyNormalToZoomed_Action();
    // Shows the set's game kind and direction count wherever the window names
    // them: the direction label, the "Save as (CCn)..." caption and, when the
    // palette is open, its first button. After a conversion and its undo.
    void showGameKindOfSet();
    // Enables the ZOOMED view button when the set holds ZOOMED shadows to
    // show (or the ZOOMED view is on show). After a load, a copy between the
    // views, a conversion and their undo.
    void updateZoomedViewButton();
    // ==== end of Actions menu ====

    // ==== editor file operations: defined in src/editor/files/ ====
    // Saves the set; true when it was saved (a failed or cancelled save
    // gives false, and a closing window then stays open).
    bool Saving(bool saveAs);
    void ReloadFromExternalFiles(int kind);
    void FillAndShowInfoWindow();
    // Hands the set back into its CC2 team record (and writes its changes at
    // once when App::gWriteChangesToDiscAtOnce); false when the set belongs
    // to no usable team record.
    bool SaveBackToRAM();
    // Writes the changed shadows and textures to their game files; a changed
    // flag is cleared only when its files were written.
    void SaveToDisk();
    // The window's save question, when its set holds unsaved changes: Yes
    // saves, No drops them, Cancel keeps them. True when the caller may go
    // on: nothing was unsaved, the save succeeded, or No.
    bool settleUnsavedChanges();
    // File dialogs of a command on the window's vehicle open in the folder
    // of the files it came from (when it came from files).
    void pointFileDialogsAtVehicle();
    // File > Export: the picture on view as a 16-bit TARGA file.
    bool _ExportShadowTARGA_Action();
    bool _ExportHullTARGA_Action();
    bool _ExportTurretTARGA_Action();
    bool _ExportScreenshotTARGA_Action();
    // ==== end of editor file operations ====

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void installMenuBar();
    // Clears the link of the CC2 team slot that shows this window.
    void releaseTeamLink();
    void bindControlEvents();
    // Selects a row of a per-frame list when it exists.
    void selectListRow(int group, int row);
    // The shadow list row of the direction on view (rotate buttons, reset).
    void selectShadowRowOfDirection();
    // A floating cut-out is placed before a direction or rolling step.
    void placeCutoutBeforeStep();

    // The client size the free area of the window's screen holds.
    QSize roomOnScreen() const;
    // The area the canvas shows through: the canvas's own size, or what fits
    // in room beside the hotpoint groups on show, with the scroll bars it
    // then needs.
    struct CanvasArea {
        QSize size;
        bool sideways = false;  // a horizontal scroll bar
        bool upDown = false;    // a vertical scroll bar
    };
    CanvasArea canvasAreaFor(const QSize& room) const;

    QWidget* client_ = nullptr;
    QScrollArea* canvasScroll_ = nullptr;
    QButtonGroup* bigOrSmallGroup_ = nullptr;
    std::array<QButtonGroup*, 3> hotGroups_{};
    bool closed_ = false;
};
