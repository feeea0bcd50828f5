// File > Export of the editor window: the shadow picture, the hull or turret
// frame on view, or the composed canvas, as a 16-bit TARGA file.

#include "editor/window/WindowEditing.h"

#include "app/App.h"

namespace {

// The set of the view on screen; none for a view other than NORMAL or ZOOMED.
VehicleGraphicPtr setOfView(int zoomed, const VehicleGraphicPtr& normal, const VehicleGraphicPtr& zoomedSet)
{
    if (zoomed == VehicleGraphicClass::ScaleTypeNormal)
        return normal;
    if (zoomed == VehicleGraphicClass::ScaleTypeZoomed)
        return zoomedSet;
    return nullptr;
}

// Exports texture frame `frame` of a hull or turret set when it holds one.
void exportFrame(const VehicleGraphicPtr& g, int frame, const QString& kind)
{
    if (!g || frame < 0 || frame >= VehicleGraphicClass::slotsBelow(g->PicCount) || !g->Pic[size_t(frame)])
        return;
    App& app = App::instance();
    app.ExportPictAsTARGA(QString(), frame, g->Pic[size_t(frame)], g->HotX[size_t(frame)], g->HotY[size_t(frame)],
                          kind, app.gExportWithHotpointInFilename);
}

} // namespace

bool WindowEditing::_ExportShadowTARGA_Action()
{
    if (!wVehicle)
        return false;
    const VehicleGraphicPtr g = setOfView(wZoomed, wVehicle->ShadowS, wVehicle->ShadowB);
    if (!g)
        return false;
    int part;
    if (wHull || wVehicle->SpriteType > VehicleTeamClass::SpriteTypeCC2)
        part = VehicleGraphicClass::AnimPartHull;
    else if (wTurret && wVehicle->SpriteType < VehicleTeamClass::SpriteTypeCC3)
        part = VehicleGraphicClass::AnimPartTurret;
    else
        return false;
    // A direction outside the table, or one that shows no picture of the
    // set, has nothing to export.
    if (!VehicleGraphicClass::isSlot(wRichtung))
        return false;
    const int p = g->AnimSeq[size_t(part)][size_t(wRichtung)];
    if (!VehicleGraphicClass::isSlot(p) || p >= g->PicCount)
        return false;
    App& app = App::instance();
    pointFileDialogsAtVehicle();
    app.ExportPictAsTARGA(QString(), p, g->Pic[size_t(p)], g->HotX[size_t(p)], g->HotY[size_t(p)],
                          QStringLiteral("Shadow"), app.gExportWithHotpointInFilename);
    return false;
}

bool WindowEditing::_ExportHullTARGA_Action()
{
    pointFileDialogsAtVehicle();
    if (wVehicle)
        exportFrame(setOfView(wZoomed, wVehicle->GraphicHullS, wVehicle->GraphicHullB), wNeigung,
                    QStringLiteral("Hull"));
    return false;
}

bool WindowEditing::_ExportTurretTARGA_Action()
{
    pointFileDialogsAtVehicle();
    if (wVehicle && wVehicle->HasTurret)
        exportFrame(setOfView(wZoomed, wVehicle->GraphicTurretS, wVehicle->GraphicTurretB), wNeigung,
                    QStringLiteral("Turret"));
    return false;
}

bool WindowEditing::_ExportScreenshotTARGA_Action()
{
    const PicturePtr shot = screenshotPicture();
    if (!shot)
        return false;
    pointFileDialogsAtVehicle();
    App::instance().ExportPictAsTARGA(QString(), 0, shot, 0, 0, QStringLiteral("Screenshot"), false);
    return false;
}
