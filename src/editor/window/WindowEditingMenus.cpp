// Menu binding and enabling of the editor window, and its File handlers.

#include "editor/window/WindowEditing.h"

#include "app/MenuBar1.h"
#include "editor/selection/ClipboardPictures.h"

#include <QAction>

namespace {

// What the enabling rule tests for an item.
enum class Condition {
    // True whenever a vehicle is loaded. Every condition except CutOut and Always also requires a
    // loaded vehicle, because menuItemRule tests each one together with it.
    Vehicle,
    // Met by a loaded vehicle that has at least one of its two hull graphics, GraphicHullS or
    // GraphicHullB.
    HullTextures,
    // Like HullTextures, but the vehicle must also have HasTurret set, so turret graphics on a
    // vehicle without a turret do not count.
    TurretTextures,
    // Tests only wCutout. A cut-out keeps these items on even without a vehicle check.
    CutOut,
    UndoPending,
    // Wider than the two changed flags: a cut-out still waiting to be placed, or a cell editor
    // holding an edit, also counts as a change.
    Changed,
    ClipboardAndHull,
    // The Frames variants also need RollingCycles above 1. For example, a vehicle with 1 rolling
    // cycle keeps EditPasteAllHull off even with a picture on the clipboard.
    ClipboardFramesAndHull,
    ClipboardAndTurret,
    ClipboardFramesAndTurret,
    SpriteType2,
    SpriteType3,
    SpriteType4,
    // Compares SpriteType with SpriteTypeCC4 by order, so any type value below it qualifies.
    BelowCC4,
    // On whether or not a vehicle is loaded, as for the zoom items.
    Always,
};

// Pairs a menu item name with the condition menuItemRule tests for it. The name must equal the
// menu bar's item name exactly, because every lookup compares strings.
struct RuleRow {
    const char* item;
    Condition condition;
};

// The 42 items the editor window sets before a menu opens.
constexpr RuleRow Rules[] = {
    {"FileSave", Condition::Changed},
    {"FileSaveAs", Condition::Vehicle},
    {"ExportShadowTARGA", Condition::Vehicle},
    {"ExportHullTARGA", Condition::HullTextures},
    {"ExportTurretTARGA", Condition::TurretTextures},
    {"ExportScreenshotTARGA", Condition::Vehicle},
    {"EditUndo", Condition::UndoPending},
    {"EditCut", Condition::CutOut},
    {"EditCopy", Condition::CutOut},
    {"EditFreistellen", Condition::CutOut},
    {"EditClear", Condition::CutOut},
    {"EditUnselect", Condition::CutOut},
    {"EditHullTexture", Condition::HullTextures},
    {"EditCopyHull", Condition::HullTextures},
    {"EditPasteHull", Condition::ClipboardAndHull},
    {"EditPasteAllHull", Condition::ClipboardFramesAndHull},
    {"EditTurretTexture", Condition::TurretTextures},
    {"EditCopyTurret", Condition::TurretTextures},
    {"EditPasteTurret", Condition::ClipboardAndTurret},
    {"EditPasteAllTurret", Condition::ClipboardFramesAndTurret},
    {"EditCopyScreenshot", Condition::Vehicle},
    {"ViewInformation", Condition::Vehicle},
    {"ViewAtHundredPercentage", Condition::Always},
    {"ViewZoomIn", Condition::Always},
    {"ViewZoomOut", Condition::Always},
    {"ViewSetrotationandrollingto0", Condition::Vehicle},
    {"ViewTakeAsDefault", Condition::Always},
    {"ActionsConvertCC2CC3", Condition::SpriteType2},
    {"ActionsConvertCC2CC4", Condition::SpriteType2},
    {"ActionsConvertCC3CC2", Condition::SpriteType3},
    {"ActionsConvertCC3CC4", Condition::SpriteType3},
    {"ActionsConvertCC4CC2", Condition::SpriteType4},
    {"ActionsConvertCC4CC3", Condition::SpriteType4},
    {"ActionsSolidToShadow", Condition::Vehicle},
    {"ActionsClearShadows", Condition::Vehicle},
    {"ActionsCopyZoomedToNormal", Condition::BelowCC4},
    {"ActionsCopyNormalToZoomed", Condition::BelowCC4},
    {"ActionsEqualizeShadows", Condition::Vehicle},
    {"ActionsMinimizeShadows", Condition::Vehicle},
    {"ActionsResizeShadow", Condition::Vehicle},
    {"ActionsShrinkShadow", Condition::Vehicle},
    {"ActionsRotateShadow", Condition::Vehicle},
};

// Submenu titles have no handler in the bindings table, so Event_EnableMenuItems counts them as
// bound; without this they would always be disabled.
bool isSubmenuTitle(const QString& name)
{
    return name == QLatin1String("EditHullTexture") || name == QLatin1String("EditTurretTexture");
}

}  // namespace

void WindowEditing::installMenuBar()
{
    // Uses the shared menu bar singleton; handlers and enabling below are registered on it per
    // window.
    MenuBar1::instance().installOn(this);
}

// Registers this window's command handlers, its enabling callback and its finish-input hook with
// the shared menu bar.
void WindowEditing::AddMenuHandlers()
{
    using Handler = bool (WindowEditing::*)();
    // Pairs an item name with a pointer to a member function, so one static table can serve every
    // window while the lambda supplies this.
    struct Binding {
        const char* item;
        Handler handler;
    };
    // The window's handlers, bound by item name. Commands whose operations
    // live in other subsystems are added here as those land.
    static const Binding bindings[] = {
        {"FileClose", &WindowEditing::_FileClose_Action},
        {"FileLoadSingleCC2File", &WindowEditing::_FileLoadSingleCC2File_Action},
        {"FileLoadSingleCC3File", &WindowEditing::_FileLoadSingleCC3File_Action},
        {"FileLoadSingleCC4File", &WindowEditing::_FileLoadSingleCC4File_Action},
        {"FileSave", &WindowEditing::_FileSave_Action},
        {"FileSaveAs", &WindowEditing::_FileSaveAs_Action},
        {"ExportShadowTARGA", &WindowEditing::_ExportShadowTARGA_Action},
        {"ExportHullTARGA", &WindowEditing::_ExportHullTARGA_Action},
        {"ExportTurretTARGA", &WindowEditing::_ExportTurretTARGA_Action},
        {"ExportScreenshotTARGA", &WindowEditing::_ExportScreenshotTARGA_Action},
        {"ViewInformation", &WindowEditing::_ViewInformation_Action},
        {"ViewAtHundredPercentage", &WindowEditing::_ViewAtHundredPercentage_Action},
        {"ViewZoomIn", &WindowEditing::_ViewZoomIn_Action},
        {"ViewZoomOut", &WindowEditing::_ViewZoomOut_Action},
        {"ViewSetrotationandrollingto0", &WindowEditing::_ViewSetrotationandrollingto0_Action},
        {"ViewTakeAsDefault", &WindowEditing::_ViewTakeAsDefault_Action},
        {"EditUndo", &WindowEditing::_EditUndo_Action},
        {"EditCut", &WindowEditing::_EditCut_Action},
        {"EditCopy", &WindowEditing::_EditCopy_Action},
        {"EditPaste", &WindowEditing::_EditPaste_Action},
        {"EditClear", &WindowEditing::_EditClear_Action},
        {"EditSelectAll", &WindowEditing::_EditSelectAll_Action},
        {"EditUnselect", &WindowEditing::_EditUnselect_Action},
        {"EditFreistellen", &WindowEditing::_EditFreistellen_Action},
        {"EditCopyScreenshot", &WindowEditing::_EditCopyScreenshot_Action},
        {"EditCopyHull", &WindowEditing::_EditCopyHull_Action},
        {"EditPasteHull", &WindowEditing::_EditPasteHull_Action},
        {"EditPasteAllHull", &WindowEditing::_EditPasteAllHull_Action},
        {"EditCopyTurret", &WindowEditing::_EditCopyTurret_Action},
        {"EditPasteTurret", &WindowEditing::_EditPasteTurret_Action},
        {"EditPasteAllTurret", &WindowEditing::_EditPasteAllTurret_Action},
        {"ActionsConvertCC2CC3", &WindowEditing::_ActionsConvertCC2CC3_Action},
        {"ActionsConvertCC2CC4", &WindowEditing::_ActionsConvertCC2CC4_Action},
        {"ActionsConvertCC3CC2", &WindowEditing::_ActionsConvertCC3CC2_Action},
        {"ActionsConvertCC3CC4", &WindowEditing::_ActionsConvertCC3CC4_Action},
        {"ActionsConvertCC4CC2", &WindowEditing::_ActionsConvertCC4CC2_Action},
        {"ActionsConvertCC4CC3", &WindowEditing::_ActionsConvertCC4CC3_Action},
        {"ActionsSolidToShadow", &WindowEditing::_ActionsSolidToShadow_Action},
        {"ActionsClearShadows", &WindowEditing::_ActionsClearShadows_Action},
        {"ActionsCopyZoomedToNormal", &WindowEditing::_ActionsCopyZoomedToNormal_Action},
        {"ActionsCopyNormalToZoomed", &WindowEditing::_ActionsCopyNormalToZoomed_Action},
        {"ActionsEqualizeShadows", &WindowEditing::_ActionsEqualizeShadows_Action},
        {"ActionsMinimizeShadows", &WindowEditing::_ActionsMinimizeShadows_Action},
        {"ActionsResizeShadow", &WindowEditing::_ActionsResizeShadow_Action},
        {"ActionsShrinkShadow", &WindowEditing::_ActionsShrinkShadow_Action},
        {"ActionsRotateShadow", &WindowEditing::_ActionsRotateShadow_Action},
    };
    // A name with no row here gets no handler, which Event_EnableMenuItems treats as unbound and
    // keeps disabled.
    MenuBar1& bar = MenuBar1::instance();
    for (const Binding& b : bindings) {
        // Copies the member pointer into the capture so each lambda calls its own handler on this
        // window.
        const Handler handler = b.handler;
        bar.AddMenuHandler(this, QString::fromLatin1(b.item), [this, handler] { return (this->*handler)(); });
    }
    // The menu bar calls back into Event_EnableMenuItems for this window; the enabling logic
    // itself stays in this file.
    bar.SetEnableMenuItems(this, [this] { Event_EnableMenuItems(); });
    // Every command, chosen in a menu or by its shortcut, first closes an
    // open cell editor of the hotpoint lists: its value goes to the row it
    // was typed into before the command can change the set.
    bar.SetFinishInput(this, [this] { closeCellEditor(); });
}

// Looks the item up by name in Rules with a linear search. Names absent from Rules, such as
// EditPaste and EditSelectAll which are bound above, yield nullopt.
std::optional<bool> WindowEditing::menuItemRule(const QString& itemName) const
{
    const RuleRow* row = nullptr;
    for (const RuleRow& r : Rules) {
        if (itemName == QLatin1String(r.item)) {
            row = &r;
            break;
        }
    }
    if (!row)
        return std::nullopt;

    // The flags below are computed once per call, whichever condition the row names.
    const VehicleTeamClass* v = wVehicle.get();
    const bool vehicle = v != nullptr;
    const bool hull = vehicle && (v->GraphicHullS || v->GraphicHullB);
    const bool turret = vehicle && v->HasTurret && (v->GraphicTurretS || v->GraphicTurretB);
    // Frames means more than one rolling cycle, i.e. more than one frame to paste into.
    const bool frames = vehicle && v->RollingCycles > 1;
    switch (row->condition) {
    case Condition::Vehicle: return vehicle;
    case Condition::HullTextures: return hull;
    case Condition::TurretTextures: return turret;
    case Condition::CutOut: return wCutout != nullptr;
    // Undo needs both a vehicle and a pending undo step.
    case Condition::UndoPending: return vehicle && undoPending();
    case Condition::Changed:
        // Mirrors what settleUnsavedChanges treats as unsaved, plus a value still in a cell
        // editor, which that method first commits by closing the editor.
        return vehicle
               && (v->changedShadows || v->changedGraphics || cutoutWaitsToBePlaced() || cellEditorHoldsAChange());
    case Condition::ClipboardAndHull: return hull && ClipboardPictures::holdsPicture();
    case Condition::ClipboardFramesAndHull: return hull && frames && ClipboardPictures::holdsPicture();
    case Condition::ClipboardAndTurret: return turret && ClipboardPictures::holdsPicture();
    case Condition::ClipboardFramesAndTurret: return turret && frames && ClipboardPictures::holdsPicture();
    case Condition::SpriteType2: return vehicle && v->SpriteType == VehicleTeamClass::SpriteTypeCC2;
    case Condition::SpriteType3: return vehicle && v->SpriteType == VehicleTeamClass::SpriteTypeCC3;
    case Condition::SpriteType4: return vehicle && v->SpriteType == VehicleTeamClass::SpriteTypeCC4;
    case Condition::BelowCC4: return vehicle && v->SpriteType < VehicleTeamClass::SpriteTypeCC4;
    case Condition::Always: return true;
    }
    // Reached only for a condition value outside the enum's cases.
    return std::nullopt;
}

// Walks the 42 rows and sets each found item's enabled state. Items not in Rules are never touched
// here.
void WindowEditing::Event_EnableMenuItems()
{
    MenuBar1& bar = MenuBar1::instance();
    for (const RuleRow& r : Rules) {
        const QString name = QString::fromLatin1(r.item);
        QAction* item = bar.item(name);
        // A name the menu bar does not have is skipped rather than created.
        if (!item)
            continue;
        // An item whose command has no handler in this window yet stays off.
        const bool bound = isSubmenuTitle(name) || bar.hasWindowHandler(this, name);
        // An item is on only when it is bound and its rule holds. For example, FileSave with
        // changedShadows set and its handler bound is on; a nullopt rule falls back to false.
        item->setEnabled(bound && menuItemRule(name).value_or(false));
    }
    // Captions are refreshed on each enabling pass, so they follow the current zoom and sprite
    // type.
    updateMenuCaptions();
}

// Sets the wording of four shadow items and of Save As from the window's current state.
void WindowEditing::updateMenuCaptions()
{
    MenuBar1& bar = MenuBar1::instance();
    struct Caption {
        const char* item;
        const char* normal;
        const char* zoomed;
    };
    static const Caption captions[] = {
        {"ActionsEqualizeShadows", "Enlarge all NORMAL shadows to same size", "Enlarge all ZOOMED shadows to same size"},
        {"ActionsMinimizeShadows", "Minimize all NORMAL shadows", "Minimize all ZOOMED shadows"},
        {"ActionsClearShadows", "Clear all shadows (NORMAL)", "Clear all shadows (ZOOMED)"},
        {"ActionsSolidToShadow", "Set all solid colors to shadow (NORMAL)", "Set all solid colors to shadow (ZOOMED)"},
    };
    // Only the normal and zoomed scale types have captions; any other wZoomed value leaves the
    // previous texts in place.
    if (wZoomed == VehicleGraphicClass::ScaleTypeNormal || wZoomed == VehicleGraphicClass::ScaleTypeZoomed) {
        for (const Caption& c : captions) {
            // An item missing from the menu bar is skipped.
            if (QAction* item = bar.item(QString::fromLatin1(c.item)))
                item->setText(QString::fromLatin1(wZoomed == VehicleGraphicClass::ScaleTypeNormal ? c.normal : c.zoomed));
        }
    }
    // With a vehicle of SpriteType 3 the caption reads "Save as (CC3)...". Without a vehicle the
    // previous caption stays.
    if (wVehicle) {
        if (QAction* saveAs = bar.item(QStringLiteral("FileSaveAs")))
            saveAs->setText(QStringLiteral("Save as (CC") + QString::number(wVehicle->SpriteType) + QStringLiteral(")..."));
    }
}

// Goes through closeEvent, which may ask about unsaved changes and can keep the window open.
bool WindowEditing::_FileClose_Action()
{
    close();
    // Each File handler here returns false whatever its outcome.
    return false;
}

// The three single-file loaders differ only in the sprite type passed to ReloadFromExternalFiles.
bool WindowEditing::_FileLoadSingleCC2File_Action()
{
    ReloadFromExternalFiles(VehicleTeamClass::SpriteTypeCC2);
    return false;
}

bool WindowEditing::_FileLoadSingleCC3File_Action()
{
    ReloadFromExternalFiles(VehicleTeamClass::SpriteTypeCC3);
    return false;
}

bool WindowEditing::_FileLoadSingleCC4File_Action()
{
    ReloadFromExternalFiles(VehicleTeamClass::SpriteTypeCC4);
    return false;
}

// The result of Saving is dropped here. It is settleUnsavedChanges that uses it to decide whether
// closing goes on.
bool WindowEditing::_FileSave_Action()
{
    Saving(false);
    return false;
}

// The only call shown that passes true to Saving.
bool WindowEditing::_FileSaveAs_Action()
{
    Saving(true);
    return false;
}
