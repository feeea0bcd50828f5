#include "platform/PathResolver.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <memory>

namespace PathResolver {

namespace {

// The entries of one folder: their names, and by case-folded name the first
// entry in name order where two differ only in case.
struct Listing {
    QSet<QString> names;
    QHash<QString, QString> byFoldedName;
};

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
        listing.names.insert(entry);
        const QString key = entry.toCaseFolded();
        if (!listing.byFoldedName.contains(key))
            listing.byFoldedName.insert(key, entry);
    }
    return listing;
}

// The entry of a listing that name matches: itself, else its first entry in
// another case; empty when there is none.
QString entryIn(const Listing& listing, const QString& name)
{
    if (listing.names.contains(name))
        return name;
    return listing.byFoldedName.value(name.toCaseFolded());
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
    if (scopeListings) {
        // A folder listed in this scope answers from its listing (an entry
        // made since then is found by its exact name); any other folder is
        // listed when its exact name is not there.
        const QString at = QDir::cleanPath(folder);
        auto it = scopeListings->byFolder.find(at);
        if (it == scopeListings->byFolder.end()) {
            if (QFileInfo::exists(dir.filePath(name)))
                return dir.filePath(name);
            it = scopeListings->byFolder.insert(at, listFolder(folder));
        }
        const QString entry = entryIn(*it, name);
        if (!entry.isEmpty())
            return dir.filePath(entry);
        return QFileInfo::exists(dir.filePath(name)) ? dir.filePath(name) : QString();
    }
    if (QFileInfo::exists(dir.filePath(name)))
        return dir.filePath(name);
    const QString entry = entryIn(listFolder(folder), name);
    return entry.isEmpty() ? QString() : dir.filePath(entry);
}

QString resolve(const QString& path)
{
    if (path.isEmpty())
        return path;
    if (scopeListings) {
        // A name this scope's listing of its folder holds is there as given:
        // the system need not be asked again.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0) {
            const auto it = scopeListings->byFolder.constFind(QDir::cleanPath(path.left(slash)));
            if (it != scopeListings->byFolder.cend() && it->names.contains(path.mid(slash + 1)))
                return path;
        }
    }
    if (QFileInfo::exists(path))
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
