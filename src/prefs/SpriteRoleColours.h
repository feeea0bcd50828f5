#pragma once

#include "platform/Picture.h"

#include <vector>

class App;
class VehicleTeamClass;

// The four sprite roles and their colours: the pixel values that the
// transparency, shadow, fill-area and second-shadow codes of a sprite file
// decode to, and by which the writer codes a pixel back. Each role needs a
// value of its own, and a changed value must reach the shadows already in
// memory, or the next save turns their pixels into plain colours.
namespace SpriteRoleColours {

// The roles in the order of the Sprite colors tab.
constexpr int RoleTransparency = 0;
constexpr int RoleShadow = 1;
constexpr int RoleFillarea = 2;
constexpr int Role2ndShadow = 3;
constexpr int RoleCount = 4;

// App's property of a role (0..3).
int& valueOf(App& app, int role);
int valueOf(const App& app, int role);
// The role other than exceptRole whose colour is this value; -1 for none.
int roleUsing(const App& app, int value, int exceptRole);

// A colour a settings file gives a role.
struct GivenColour {
    int role;
    int value;
};
// Takes the colours a settings file gives, listed in the order of their lines
// (a role given twice counts once, at its last line), so that the four roles
// stay distinct. A value is passed over when a role the file leaves alone
// holds it, or an earlier line gave it to another role; its role keeps the
// colour it had, which may in turn pass over a value given to another role.
// Four distinct colours are taken whole in any order of lines, so a file the
// program wrote reads back.
void takeGivenColours(App& app, const std::vector<GivenColour>& given);

struct Change {
    int from;
    int to;
};
// Every pixel whose value is one change's `from` takes that change's `to`;
// all changes at once, so two roles may trade values. Each picture is
// changed once, however often it is listed; changes outside 0..7FFFh and
// empty pictures are passed over.
void carry(const std::vector<PicturePtr>& pictures, const std::vector<Change>& changes);
// Whether a picture holds a pixel of a value some change gives a role while
// no change takes a role away from it: such a plain pixel would become a
// role pixel.
bool meetsPlainPixels(const std::vector<PicturePtr>& pictures, const std::vector<Change>& changes);

// Adds the shadow pictures of both views of a set.
void addShadowPictures(const VehicleTeamClass* set, std::vector<PicturePtr>& pictures);
// Adds the shadow pictures of every CC2 team's set.
void addTeamShadowPictures(const App& app, std::vector<PicturePtr>& pictures);

} // namespace SpriteRoleColours
