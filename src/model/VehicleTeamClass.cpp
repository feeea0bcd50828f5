#include "model/VehicleTeamClass.h"

const std::array<VehicleTeamClass::GraphicMember, VehicleTeamClass::GraphicMemberCount>&
VehicleTeamClass::graphicMembers()
{
    static const std::array<GraphicMember, GraphicMemberCount> members = {
        &VehicleTeamClass::GraphicHullS, &VehicleTeamClass::GraphicHullB,
        &VehicleTeamClass::GraphicTurretS, &VehicleTeamClass::GraphicTurretB,
        &VehicleTeamClass::ShadowS, &VehicleTeamClass::ShadowB,
    };
    return members;
}

namespace {

VehicleGraphicPtr newNormalSet()
{
    auto set = std::make_shared<VehicleGraphicClass>();
    set->InitNormalView();
    return set;
}

VehicleGraphicPtr newZoomedSet()
{
    auto set = std::make_shared<VehicleGraphicClass>();
    set->InitZoomedView();
    return set;
}

} // namespace

void VehicleTeamClass::Init()
{
    changedGraphics = false;
    changedShadows = false;
    TeamIndex = -1;
    VehicleIndex = -1;
    ShortName = QString();
    HasTurret = false;
    SpriteType = SpriteTypeCC2;
    TextureType = TextureTypeCC2;
    RotationCycles = 32;
    RollingCycles = 1;
    // New picture sets replace the old ones, which are let go, not emptied:
    // another holder of an old set or of its pictures keeps them as they are.
    GraphicHullB = newZoomedSet();
    GraphicHullS = newNormalSet();
    GraphicTurretB = newZoomedSet();
    GraphicTurretS = newNormalSet();
    ShadowB = newZoomedSet();
    ShadowS = newNormalSet();
    versionIDspr = 1;
}
