#include "editor/files/SingleFileLoad.h"

#include "app/App.h"
#include "model/VehicleTeamClass.h"
#include "platform/PathResolver.h"
#include "platform/UiServices.h"

#include <QFileInfo>
#include <QStringList>

namespace SingleFileLoad {

namespace {

constexpr int NameCut = 12;

QString upperExtension(const QString& path)
{
    return App::gmGetFiletypeFromPath(path).toUpper();
}

// Picks a CC2 txtf for a texture set of one frame, its hotpoint at the middle.
bool readCC2Texture(VehicleGraphicClass& g)
{
    QString path;
    g.Pic[0] = App::instance().LoadCC2Txtf(path);
    if (!g.Pic[0])
        return false;
    g.Name = App::gmGetFileNameFromPath(path);
    g.FullPath = path;
    g.PicCount = 1;
    g.HotX[0] = g.Pic[0]->width() / 2;
    g.HotY[0] = g.Pic[0]->height() / 2;
    return true;
}

// The zoomed hull and the turret textures beside a CC3 hull file. The three
// extensions are those of one family: ZNH, NNT, ZNT or ZSH, NST, ZST.
void readCC3Siblings(VehicleTeamClass& v, const QString& hullPath, const QString& zoomedHull,
                     const QString& normalTurret, const QString& zoomedTurret)
{
    const QString zh = siblingPath(hullPath, zoomedHull);
    if (App::gmDoesFileExists(zh))
        v.LoadCC3TEX(zh, zoomedHull, true, true);

    const QString nt = siblingPath(hullPath, normalTurret);
    if (App::gmDoesFileExists(nt)) {
        v.LoadCC3TEX(nt, normalTurret, false, false);
        const QString zt = siblingPath(hullPath, zoomedTurret);
        if (App::gmDoesFileExists(zt))
            v.LoadCC3TEX(zt, zoomedTurret, false, true);
    } else if (App::instance().gmAskUser(QStringLiteral("Do you want to load a turret CC3-texture, too?"), false)) {
        v.LoadCC3TEX(QString(), normalTurret, false, false);
    }
}

// A file picked for a second part of the vehicle (the shadow file of one view
// again for the other, the hull texture again as the turret) would be written
// twice by a save, the later write undoing what was edited in the earlier
// part. The later part is emptied, with one message.
void dropRepeatedFiles(VehicleTeamClass& v)
{
    QStringList seen;
    for (VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers()) {
        VehicleGraphicClass* g = (v.*member).get();
        if (!g || g->FullPath.isEmpty())
            continue;
        const QString file = QFileInfo(g->FullPath).canonicalFilePath();
        if (file.isEmpty())
            continue;
        if (!seen.contains(file)) {
            seen << file;
            continue;
        }
        App::instance().ui().showMessage(App::gmGetFileNameFromPath(file)
                                         + QStringLiteral(" is loaded for another part of the vehicle already; it "
                                                          "was not taken for a second one."));
        if (g->ScaleType == VehicleGraphicClass::ScaleTypeZoomed)
            g->InitZoomedView();
        else
            g->InitNormalView();
    }
}

// The sibling's path when that file is there; empty otherwise.
QString existingSibling(const QString& path, const QString& extension)
{
    const QString sibling = siblingPath(path, extension);
    return App::gmDoesFileExists(sibling) ? sibling : QString();
}

} // namespace

bool hullLoaded(const VehicleTeamClass& v)
{
    return v.GraphicHullS && v.GraphicHullS->Pic[0];
}

QString siblingPath(const QString& path, const QString& extension)
{
    if (path.isEmpty())
        return QString();
    const QString formed = path.left(qMax(0, path.size() - 3)) + extension;
    return PathResolver::resolve(formed);
}

QString shortName(const VehicleTeamClass& v)
{
    QString name;
    if (v.ShadowS)
        name += v.ShadowS->Name.left(NameCut);
    if (v.GraphicHullS)
        name += QStringLiteral(" / ") + v.GraphicHullS->Name.left(NameCut);
    if (v.GraphicTurretS)
        name += QStringLiteral(" / ") + v.GraphicTurretS->Name.left(NameCut);
    return name;
}

bool loadCC2(VehicleTeamClass& v)
{
    App& app = App::instance();
    if (!v.GraphicHullS || !readCC2Texture(*v.GraphicHullS))
        return false;
    v.TextureType = VehicleTeamClass::TextureTypeCC2;
    v.RollingCycles = 1;

    if (v.GraphicTurretS) {
        v.GraphicTurretS->FullPath.clear();
        if (app.gmAskUser(QStringLiteral("Do you want to load a turret CC2-texture, too?"), false))
            readCC2Texture(*v.GraphicTurretS);
    }

    if (v.ShadowS)
        v.ShadowS->Name = QStringLiteral("CC2 VehS/VehB");
    v.LoadShadowSprites(false, true);

    app.ui().showMessage(QStringLiteral(
        "No Txtf-hotpoint correction set. You must look inside the window containing the CC2 vehicle hotpoint "
        "table, identify the slot you want to use and set the correct values for CC2 manually."));
    return true;
}

bool loadCC3(VehicleTeamClass& v)
{
    v.LoadCC3TEX(QString(), QStringLiteral("NNH"), true, false);
    if (!hullLoaded(v))
        return false;
    v.TextureType = VehicleTeamClass::TextureTypeCC3;

    const QString hullPath = v.GraphicHullS->FullPath;
    const QString hullExtension = upperExtension(hullPath);
    if (hullExtension == QLatin1String("NNH"))
        readCC3Siblings(v, hullPath, QStringLiteral("ZNH"), QStringLiteral("NNT"), QStringLiteral("ZNT"));
    else if (hullExtension == QLatin1String("NSH"))
        readCC3Siblings(v, hullPath, QStringLiteral("ZSH"), QStringLiteral("NST"), QStringLiteral("ZST"));

    VehicleGraphicClass& normal = *v.ShadowS;
    VehicleGraphicClass& zoomed = *v.ShadowB;
    normal.Name = QStringLiteral("CC3 *.NSD");
    v.LoadShadowSprites(false, true);

    // The name, not the path: after a cancelled dialog it still holds the
    // label, whose extension asks for the ZOOMED file next. A sibling's path
    // is kept only when that file is there: a view whose own file was not
    // read holds no path, so a save asks where to write it and never writes
    // it over a file it did not come from.
    const QString shadowExtension = upperExtension(normal.Name);
    if (shadowExtension == QLatin1String("NSD")) {
        zoomed.Name = normal.Name.left(qMax(0, normal.Name.size() - 3)) + QStringLiteral("ZSD");
        zoomed.FullPath = existingSibling(normal.FullPath, QStringLiteral("ZSD"));
        v.LoadShadowSprites(true, true);
    } else if (shadowExtension == QLatin1String("ZSD")) {
        // The ZOOMED file was picked: it serves both views until the NORMAL
        // sibling replaces the NORMAL one.
        v.CopyInternallyShadows(false);
        zoomed.Name = normal.Name;
        zoomed.FullPath = normal.FullPath;
        normal.Name = zoomed.Name.left(qMax(0, zoomed.Name.size() - 3)) + QStringLiteral("NSD");
        normal.FullPath = existingSibling(zoomed.FullPath, QStringLiteral("NSD"));
        v.LoadShadowSprites(false, true);
    }

    // A little-endian sprite file stays a CC4 set, so that saving writes it
    // back in the byte order it was read in.
    if (v.SpriteType != VehicleTeamClass::SpriteTypeCC4)
        v.SpriteType = VehicleTeamClass::SpriteTypeCC3;
    return true;
}

bool loadCC4(VehicleTeamClass& v)
{
    App& app = App::instance();
    v.LoadCC4TEX(QString(), true);
    if (!hullLoaded(v))
        return false;
    v.TextureType = VehicleTeamClass::TextureTypeCC4;

    QString turretPath = app.gmCreateCorrespondingTurretFilename(v.GraphicHullS->FullPath);
    if (!turretPath.isEmpty())
        turretPath = PathResolver::resolve(turretPath);
    if (App::gmDoesFileExists(turretPath))
        v.LoadCC4TEX(turretPath, false);
    else if (app.gmAskUser(QStringLiteral("Do you want to load a turret CC4/5/M/6-texture, too?"), false))
        v.LoadCC4TEX(QString(), false);

    if (v.ShadowS)
        v.ShadowS->Name = QStringLiteral("CC4/5/M *.SPR");
    v.LoadShadowSprites(false, true);
    return true;
}

bool load(VehicleTeamClass& v, int ccVersion)
{
    bool loaded = false;
    switch (ccVersion) {
    case CC2: loaded = loadCC2(v); break;
    case CC3: loaded = loadCC3(v); break;
    case CC4: loaded = loadCC4(v); break;
    default: break;
    }
    if (loaded)
        dropRepeatedFiles(v);
    return loaded;
}

} // namespace SingleFileLoad
