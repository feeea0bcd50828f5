#pragma once

#include <QString>

// Where the settings file "Umbrak.ini" lies: directly in the user's
// configuration folder (~/.config or $XDG_CONFIG_HOME), or, when that folder
// is missing or unreadable, in the program's own folder. Both folders come
// from here, so the test programs point them at temporary folders and never
// touch the user's file.
namespace PreferencesFolders {

constexpr const char* FileName = "Umbrak.ini";

// The user's configuration folder; empty when the platform names none.
QString userFolder();
// The program's own folder (App::gmGetProgramHomeFolder).
QString programFolder();

// Puts both folders elsewhere; empty texts bring back the real ones.
void redirect(const QString& user, const QString& program);

// The file's path: in the user's folder when it exists and can be read,
// else in the program's folder (not tested further); empty when neither
// folder is known.
QString filePath();

} // namespace PreferencesFolders
