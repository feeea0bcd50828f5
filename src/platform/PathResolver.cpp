#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <memory>

namespace PathResolver {

namespace {

// The entries of one folder by their case-folded name; the first entry in
// name order wins where two differ only in case.
using Listing = QHash<QString, QString>;

struct Listings {
    QHash<QString, Listing> byFolder;
};

std::unique_ptr<Listings> scopeListings;
int listingsTaken = 0;

Listing listFolder(const QString& folder)
{
    ++listingsTaken;
    Listing listing;
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        const QString key = entry.toCaseFolded();
        if (!listing.contains(key))
            listing.insert(key, entry);
    }
    return listing;
}

QString entryNamed(const QString& folder, const QString& name)
{
    const QString key = name.toCaseFolded();
    if (!scopeListings)
        return listFolder(folder).value(key);
    const QString at = QDir::cleanPath(folder);
    auto it = scopeListings->byFolder.find(at);
    if (it == scopeListings->byFolder.end())
        it = scopeListings->byFolder.insert(at, listFolder(folder));
    return it->value(key);
}

} // namespace

ListingScope::ListingScope()
    : outermost_(!scopeListings)
{
    if (outermost_)
        scopeListings = std::make_unique<Listings>();
}

ListingScope::~ListingScope()
{
    if (outermost_)
        scopeListings.reset();
}

int folderListingsTaken()
{
    return listingsTaken;
}

QString findInFolder(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty())
        return {};
    QDir dir(folder);
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QString entry = entryNamed(folder, name);
    return entry.isEmpty() ? QString() : dir.filePath(entry);
}

QString resolve(const QString& path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return path;
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith('/');
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QStringLiteral(".");
    for (const QString& part : parts) {
        const QString found = findInFolder(current, part);
        if (found.isEmpty())
            return path;
        current = found;
    }
    if (!absolute && current.startsWith(QLatin1String("./")))
        current = current.mid(2);
    return current;
}

} // namespace PathResolver
