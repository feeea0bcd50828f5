#pragma once

#include <QString>

// Finds files and folders without regard to letter case: game installations
// copied from other systems name the same file "VEHICLES", "Vehicles" or
// "vehicles".
namespace PathResolver {

// Resolves an absolute path component by component: each component is taken
// as it is when it exists, else the first entry of its folder whose name
// matches it without regard to case. Returns the path found, or the path
// unchanged when some component matches nothing.
QString resolve(const QString& path);

// The entry of folder whose name matches name without regard to case
// (an exact match first); empty when there is none.
QString findInFolder(const QString& folder, const QString& name);

} // namespace PathResolver
