/*
 * Finds the folder for the settings file: redirect overrides either folder, an empty override
 * brings back the standard location, and filePath picks the user's folder when it is a readable
 * directory.
 */
#include "prefs/PreferencesFolders.h"

#include "app/App.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace PreferencesFolders {

namespace {
QString redirectedUser;
QString redirectedProgram;
} // namespace

QString userFolder()
{
    if (!redirectedUser.isEmpty())
        return redirectedUser;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString programFolder()
{
    if (!redirectedProgram.isEmpty())
        return redirectedProgram;
    return App::gmGetProgramHomeFolder();
}

void redirect(const QString& user, const QString& program)
{
    redirectedUser = user;
    redirectedProgram = program;
}

QString filePath()
{
    QString folder = userFolder();
    const QFileInfo info(folder);
    // An empty, missing or unreadable user folder gives the program folder, which is used without
    // any further check.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable())
        folder = programFolder();
    if (folder.isEmpty())
        return {};
    return App::gmAddPathDelimiter(QFileInfo(folder).absoluteFilePath()) + QLatin1String(FileName);
}

} // namespace PreferencesFolders
