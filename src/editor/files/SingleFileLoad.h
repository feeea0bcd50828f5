#pragma once

#include <QString>

class VehicleTeamClass;

// Reading one vehicle from single game files into a vehicle set: the three
// branches of the editor window's "Load single ..." commands. Each branch
// asks for the files it needs through the readers' dialogs and finds the
// sibling files beside the picked ones by name, without regard to letter
// case. The caller hands in a freshly initialised set and takes it over only
// when the hull texture was read.
namespace SingleFileLoad {

// The game versions of the three commands.
constexpr int CC2 = 2;
constexpr int CC3 = 3;
constexpr int CC4 = 4;

// Reads the game files of that version into the set; true when picture 0 of
// the NORMAL hull texture was read. Other versions read nothing.
bool load(VehicleTeamClass& vehicle, int ccVersion);
bool loadCC2(VehicleTeamClass& vehicle);
bool loadCC3(VehicleTeamClass& vehicle);
bool loadCC4(VehicleTeamClass& vehicle);

// True when picture 0 of the NORMAL hull texture is there.
bool hullLoaded(const VehicleTeamClass& vehicle);

// The set's short name: the first 12 characters of the names of the NORMAL
// shadow, hull texture and turret texture, joined by " / ".
QString shortName(const VehicleTeamClass& vehicle);

// The path with its last three characters replaced by an extension, found
// without regard to letter case when such a file exists; empty for an empty
// path.
QString siblingPath(const QString& path, const QString& extension);

} // namespace SingleFileLoad
