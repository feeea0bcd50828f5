#pragma once

#include "model/VehicleTeamClass.h"

#include <QString>

// Writing a vehicle set back into the games' own files: changed shadows by
// the set's sprite type, changed textures by its texture type. A changed
// flag is cleared only when everything of its category that was due was
// written; a cancelled dialog or a failed write leaves it set.
namespace VehicleSave {

void SaveToDisk(VehicleTeamClass& vehicle);

// The kind a CC3 texture set is written with: its S-family kind when the
// extension of its FullPath is that kind (any letter case), else the
// N-family kind.
QString cc3Kind(const VehicleGraphicClass& graphic, const QString& sKind, const QString& nKind);

} // namespace VehicleSave
