// The Actions menu of the editor window: the six shadow layout conversions
// and the nine commands on the shadow set of the view, each run as one
// whole-vehicle undo step.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"
#include "platform/UiServices.h"
#include "transforms/WindowEqualize.h"
#include "transforms/WindowRescaleShadow.h"
#include "transforms/WindowResizeShadow.h"
#include "transforms/WindowRotateShadow.h"

#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <optional>

namespace {

using VG = VehicleGraphicClass;
using VT = VehicleTeamClass;

// The start of every command that passed its guard: a floating cut-out goes
// back into its frame as a step of its own (the command replaces frame
// objects, and a cut-out left floating would later be drawn into a picture
// no longer in the set), then the whole set goes onto the undo ring. The
// steps before stay within reach of Undo.
void takeSnapshot(WindowEditing& w)
{
    w.PlaceCutoutBeforeViewChange();
    UndoSteps::pushVehicle(w.wUndoActual, w.wVehicle.get());
}

// The end of every command that reached its work.
enum class Lists { Rebuild, Keep };
void finishCommand(WindowEditing& w, Lists lists)
{
    w.wVehicle->changedShadows = true;
    w.Canvas1_Paint();
    if (lists == Lists::Rebuild)
        w.AdjustHotpointTables();
    MenuBar1::instance().EnableMenuItems();
}

// The shadow set of the view and whether it is the ZOOMED one; nothing when
// the view has none.
struct ViewShadows {
    VehicleGraphicPtr graphic;
    bool zoomed = false;
};
std::optional<ViewShadows> viewShadows(const WindowEditing& w)
{
    const VT& v = *w.wVehicle;
    if (w.wZoomed == VG::ScaleTypeNormal && v.ShadowS)
        return ViewShadows{v.ShadowS, false};
    if (w.wZoomed == VG::ScaleTypeZoomed && v.ShadowB)
        return ViewShadows{v.ShadowB, true};
    return std::nullopt;
}

// A command on the shadow set of the view: guard, snapshot, work, end.
template <typename Work>
bool onViewShadows(WindowEditing& w, Lists lists, Work work)
{
    if (!w.wVehicle)
        return false;
    takeSnapshot(w);
    const std::optional<ViewShadows> view = viewShadows(w);
    if (!view)
        return false;
    work(*view);
    finishCommand(w, lists);
    return false;
}

// ---- conversions

enum class Work { ToCC2, FromCC2, Minimize, Normalize };

struct Conversion {
    int source;
    int target;
    Work work;
    bool bothViews;     // ShadowB too, when the set has one
    bool resetVersion;  // versionIDspr becomes 0
};

// Whether the conversion would be allowed on every view it converts; the
// ones that give the pictures a common size may refuse it.
bool conversionAllowed(const VT& v, const Conversion& c)
{
    const VG* views[2] = {v.ShadowS.get(), c.bothViews ? v.ShadowB.get() : nullptr};
    for (const VG* g : views) {
        if (!g)
            continue;
        if (c.work == Work::ToCC2 && !g->canTransformShadowCC4toCC2style(v.HasTurret))
            return false;
        if (c.work == Work::Normalize && !g->canNormalizeShadows(80, 80))
            return false;
    }
    return true;
}

void convertView(VG& g, const VT& v, Work work)
{
    switch (work) {
    case Work::ToCC2: g.TransformShadowCC4toCC2style(v.HasTurret); break;
    case Work::FromCC2: g.TransformShadowCC2toCC4style(); break;
    case Work::Minimize: g.MinimizeShadows(); break;
    case Work::Normalize: g.NormalizeShadows(80, 80); break;
    }
}

bool convert(WindowEditing& w, const Conversion& c)
{
    if (!w.wVehicle || w.wVehicle->SpriteType != c.source)
        return false;
    VT& v = *w.wVehicle;
    // Both views are asked before either is touched: a refused conversion
    // changes nothing at all.
    if (v.ShadowS && !conversionAllowed(v, c)) {
        App::instance().ui().showMessage(
            QStringLiteral("The shadows were not converted: their common size would be larger than a shadow file "
                           "can hold."));
        return false;
    }
    // A set without shadow pictures has nothing to convert: it keeps its
    // kind, is not marked as changed and takes no step.
    const auto holdsPictures = [](const VehicleGraphicPtr& g) { return g && g->PicCount > 0; };
    if (!v.ShadowS || (!holdsPictures(v.ShadowS) && !(c.bothViews && holdsPictures(v.ShadowB))))
        return false;
    takeSnapshot(w);
    convertView(*v.ShadowS, v, c.work);
    if (c.bothViews && v.ShadowB)
        convertView(*v.ShadowB, v, c.work);
    v.RotationCycles = v.ShadowS->AnimCount[VG::AnimPartHull];
    v.SpriteType = c.target;
    if (c.resetVersion)
        v.versionIDspr = 0;
    v.changedShadows = true;
    w.AdjustHotpointTables();
    w.Canvas1_Paint();
    w.showGameKindOfSet();
    MenuBar1::instance().EnableMenuItems();
    return false;
}

// ---- copies between the views

bool copyShadows(WindowEditing& w, bool toNormal)
{
    // Only sets below CC4 have a ZOOMED view to copy; the guard comes before
    // the snapshot.
    if (!w.wVehicle || w.wVehicle->SpriteType >= VT::SpriteTypeCC4)
        return false;
    // From a view without pictures nothing is copied: no change, no step.
    const VehicleGraphicPtr& source = toNormal ? w.wVehicle->ShadowB : w.wVehicle->ShadowS;
    if (!source || source->PicCount < 1)
        return false;
    takeSnapshot(w);
    w.wVehicle->CopyInternallyShadows(toNormal);
    w.updateZoomedViewButton();
    finishCommand(w, Lists::Rebuild);
    return false;
}

} // namespace

void WindowEditing::showGameKindOfSet()
{
    if (!wVehicle)
        return;
    UpdateStaticTexts(StaticTextsDegree);
    updateMenuCaptions();
    updateZoomedViewButton();
    if (WindowTools::exists())
        showKindOnToolPalette(QStringLiteral("CC") + QString::number(wVehicle->SpriteType));
}

void WindowEditing::updateZoomedViewButton()
{
    // A CC4 set has no ZOOMED shadows of its own: none is written, so edits
    // made there would be lost. A set that becomes one while the ZOOMED view
    // shows goes back to the NORMAL view.
    const bool belowCC4 = wVehicle && wVehicle->SpriteType < VT::SpriteTypeCC4;
    if (wVehicle && !belowCC4 && wZoomed == VG::ScaleTypeZoomed) {
        {
            const QSignalBlocker normal(RadioButtonBigOrSmall[0]);
            const QSignalBlocker zoomed(RadioButtonBigOrSmall[1]);
            RadioButtonBigOrSmall[0]->setChecked(true);
        }
        RadioButtonBigOrSmall_Action(0);
    }
    const VehicleGraphicPtr zoomedShadows = wVehicle ? wVehicle->ShadowB : nullptr;
    const bool hasPictures = zoomedShadows && zoomedShadows->PicCount > 0
                             && zoomedShadows->AnimCount[VG::AnimPartHull] > 0;
    RadioButtonBigOrSmall[1]->setEnabled((belowCC4 && hasPictures) || wZoomed == VG::ScaleTypeZoomed);
}

bool WindowEditing::_ActionsConvertCC4CC2_Action()
{
    return convert(*this, {VT::SpriteTypeCC4, VT::SpriteTypeCC2, Work::ToCC2, false, false});
}

bool WindowEditing::_ActionsConvertCC2CC4_Action()
{
    return convert(*this, {VT::SpriteTypeCC2, VT::SpriteTypeCC4, Work::FromCC2, false, true});
}

bool WindowEditing::_ActionsConvertCC2CC3_Action()
{
    return convert(*this, {VT::SpriteTypeCC2, VT::SpriteTypeCC3, Work::FromCC2, true, true});
}

bool WindowEditing::_ActionsConvertCC3CC2_Action()
{
    return convert(*this, {VT::SpriteTypeCC3, VT::SpriteTypeCC2, Work::ToCC2, true, false});
}

bool WindowEditing::_ActionsConvertCC3CC4_Action()
{
    return convert(*this, {VT::SpriteTypeCC3, VT::SpriteTypeCC4, Work::Minimize, false, false});
}

bool WindowEditing::_ActionsConvertCC4CC3_Action()
{
    return convert(*this, {VT::SpriteTypeCC4, VT::SpriteTypeCC3, Work::Normalize, false, false});
}

bool WindowEditing::_ActionsEqualizeShadows_Action()
{
    return onViewShadows(*this, Lists::Rebuild, [this](const ViewShadows& view) {
        WindowEqualize* dialog = WindowEqualize::instance();
        dialog->InitFields(view.graphic, view.zoomed, wVehicle->ShortName);
        dialog->ShowModal();
    });
}

bool WindowEditing::_ActionsResizeShadow_Action()
{
    return onViewShadows(*this, Lists::Rebuild, [this](const ViewShadows& view) {
        WindowResizeShadow* dialog = WindowResizeShadow::instance();
        dialog->InitFields(view.graphic, view.zoomed, wVehicle->ShortName, shadowEntryOnView());
        dialog->ShowModal();
    });
}

bool WindowEditing::_ActionsShrinkShadow_Action()
{
    return onViewShadows(*this, Lists::Rebuild, [this](const ViewShadows& view) {
        WindowRescaleShadow* dialog = WindowRescaleShadow::instance();
        dialog->InitFields(view.graphic, view.zoomed, wVehicle->ShortName, shadowEntryOnView());
        dialog->ShowModal();
    });
}

bool WindowEditing::_ActionsRotateShadow_Action()
{
    return onViewShadows(*this, Lists::Rebuild, [this](const ViewShadows& view) {
        WindowRotateShadow* dialog = WindowRotateShadow::instance();
        dialog->InitFields(view.graphic, view.zoomed, wVehicle->ShortName, shadowEntryOnView());
        dialog->ShowModal();
    });
}

bool WindowEditing::_ActionsSolidToShadow_Action()
{
    // The picture count itself as the last index: the range rule takes it
    // to the last picture.
    return onViewShadows(*this, Lists::Keep,
                         [](const ViewShadows& view) { view.graphic->SetSolidColorToShadow(0, view.graphic->PicCount); });
}

bool WindowEditing::_ActionsClearShadows_Action()
{
    return onViewShadows(*this, Lists::Keep,
                         [](const ViewShadows& view) { view.graphic->ClearPic(0, view.graphic->PicCount); });
}

bool WindowEditing::_ActionsMinimizeShadows_Action()
{
    return onViewShadows(*this, Lists::Rebuild, [](const ViewShadows& view) { view.graphic->MinimizeShadows(); });
}

bool WindowEditing::_ActionsCopyZoomedToNormal_Action()
{
    return copyShadows(*this, true);
}

bool WindowEditing::_ActionsCopyNormalToZoomed_Action()
{
    return copyShadows(*this, false);
}
