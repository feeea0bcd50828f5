#include "app/App.h"

#include "model/VehicleTeamClass.h"

#include <memory>

bool App::ConvertShadowFile(int sourceType, int targetType)
{
    // A set of its own: no window, team or undo ring takes part.
    auto set = std::make_shared<VehicleTeamClass>();
    set->Init();
    VehicleGraphicClass& shadows = *set->ShadowS;
    switch (sourceType) {
    case VehicleTeamClass::SpriteTypeCC2:
        shadows.Name = QStringLiteral("CC2 VehS/VehB");
        break;
    case VehicleTeamClass::SpriteTypeCC3:
        shadows.Name = QStringLiteral("CC3 *.NSD");
        break;
    case VehicleTeamClass::SpriteTypeCC4:
        shadows.Name = QStringLiteral("CC4/5/M *.SPR");
        break;
    default:
        break;
    }

    set->LoadShadowSprites(false, false);
    if (shadows.PicCount <= 0 || shadows.AnimCount[VehicleGraphicClass::AnimPartHull] <= 0)
        return false;

    // Only the normal view is written, always to a new place.
    set->ShadowB.reset();
    shadows.FullPath.clear();
    switch (targetType) {
    case VehicleTeamClass::SpriteTypeCC2:
        return set->SaveCC2ShadowSprites();
    case VehicleTeamClass::SpriteTypeCC3:
        return set->SaveCC3ShadowSprites();
    case VehicleTeamClass::SpriteTypeCC4:
        return set->SaveCC4ShadowSprites();
    default:
        return false;
    }
}
