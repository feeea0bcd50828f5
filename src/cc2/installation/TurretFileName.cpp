#include "app/App.h"

QString App::gmCreateCorrespondingTurretFilename(const QString& path) const
{
    if (path.isEmpty() || gInfixCC5Hull.isEmpty())
        return QString();
    // Only the file name is searched, not the folders above it.
    const int nameStart = path.lastIndexOf(QLatin1Char('/')) + 1;
    const int at = path.indexOf(gInfixCC5Hull, nameStart, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    return path.left(at) + gInfixCC5Turret + path.mid(at + gInfixCC5Hull.size());
}
