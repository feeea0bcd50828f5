// Which teams of a CC2 installation have a turret, and which files hold each
// team's textures and shadows. The shadow files carry the team slot (VehB006,
// VehS006); the texture files carry texture numbers handed out over the team
// slots listed in gOrderCC2VehTeams, in ascending slot order: four for a
// turreted team (zoomed hull, zoomed turret, normal hull, normal turret),
// two for a hull-only one. A texture number is the team's row in the CC2
// hotpoint table.

#include "app/App.h"
#include "cc2/installation/Cc2Folders.h"
#include "cc2/installation/TeamClass.h"
#include "model/VehicleTeamClass.h"
#include "platform/NumberParser.h"

#include <optional>

namespace {

// gOrderCC2VehTeams holds 55 team slots of three digits each.
constexpr int OrderPositions = 55;

// The team slot at an order position: its three characters when they are
// three digits; none for any other piece, also one past the string's end.
std::optional<int> orderedSlot(const QString& order, int position)
{
    const QString piece = order.mid(3 * position, 3);
    if (piece.size() != 3)
        return std::nullopt;
    for (const QChar c : piece)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    return NumberParser::parseInt(piece, 0, 999);
}

bool turretAt(const QString& pattern, int position)
{
    return position >= 0 && position < pattern.size() && pattern.at(position) == QLatin1Char('1');
}

QString threeDigits(int number)
{
    return QString::number(number).rightJustified(3, QLatin1Char('0'));
}

// A texture graphic with no file of its own: empty, without name or path.
void forgetTexture(const VehicleGraphicPtr& graphic)
{
    if (!graphic)
        return;
    if (graphic->ScaleType == VehicleGraphicClass::ScaleTypeZoomed)
        graphic->InitZoomedView();
    else
        graphic->InitNormalView();
}

} // namespace

bool App::isValidCC2TeamSlot(int slot) const
{
    if (slot < 0 || slot >= TeamSlots)
        return false;
    const TeamClass* team = gTeams[size_t(slot)].get();
    return team && team->Vehicle && team->Vehicle->VehicleIndex >= 0 && team->Vehicle->VehicleIndex < gVehiclesCount;
}

int App::gmCheckValidCC2VehicleTeamSlot(int slot) const
{
    for (int position = 0; position < OrderPositions; ++position)
        if (orderedSlot(gOrderCC2VehTeams, position) == slot)
            return position;
    return -1;
}

void App::InitCC2TurretOrNot()
{
    for (int slot = 0; slot < gTeamsCount && slot < TeamSlots; ++slot) {
        if (!isValidCC2TeamSlot(slot))
            continue;
        // A team that is not listed takes the first position's character.
        const int position = gmCheckValidCC2VehicleTeamSlot(slot);
        gTeams[size_t(slot)]->Vehicle->HasTurret = turretAt(gTurretCC2YesNo, position >= 0 ? position : 0);
    }
}

void App::InitCC2TxtfAndShadowPaths()
{
    // The folders are found once for all the names.
    const QString textures = Cc2Folders::texturesFolder(*this);
    const QString graphics = Cc2Folders::graphicsFolder(*this);
    int nextNumber = 0;
    for (int slot = 0; slot < gTeamsCount && slot < TeamSlots; ++slot) {
        const int position = gmCheckValidCC2VehicleTeamSlot(slot);
        if (isValidCC2TeamSlot(slot)) {
            VehicleTeamClass& v = *gTeams[size_t(slot)]->Vehicle;
            int number = nextNumber;
            const auto nameTexture = [this, &number, &textures](const VehicleGraphicPtr& graphic) {
                if (!graphic)
                    return;
                graphic->Name = gPrefixCC2Texture + threeDigits(number);
                graphic->FullPath = Cc2Folders::entryOrHome(textures, graphic->Name);
                number += 1;
            };
            // A team that is not listed owns no texture numbers: the numbers
            // from 0 belong to the lowest listed team, whose files a save of
            // this team would overwrite. A hull-only team owns no turret
            // texture, whatever an earlier installation named there.
            const bool listed = position >= 0;
            for (const auto& [graphic, isTurret] : {std::pair{v.GraphicHullB, false}, std::pair{v.GraphicTurretB, true},
                                                    std::pair{v.GraphicHullS, false}, std::pair{v.GraphicTurretS, true}}) {
                if (listed && (!isTurret || v.HasTurret))
                    nameTexture(graphic);
                else
                    forgetTexture(graphic);
            }
            for (const auto& [graphic, prefix] : {std::pair{v.ShadowB, gPrefixCC2VehB}, std::pair{v.ShadowS, gPrefixCC2VehS}}) {
                if (!graphic)
                    continue;
                graphic->Name = prefix + threeDigits(slot);
                graphic->FullPath = Cc2Folders::readableFileOrHome(graphics, graphic->Name);
            }
        }
        // Every listed slot below the count reserves its numbers, valid or not.
        if (position >= 0)
            nextNumber += turretAt(gTurretCC2YesNo, position) ? 4 : 2;
    }
}
