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

// While a ListingScope lives, a folder that a lookup has to list is listed
// once, and that listing answers every later lookup in the folder: a load of
// hundreds of files from one folder reads the folder once. Without a scope
// every lookup lists its folder afresh. Scopes nest; the outermost one keeps
// the listings. Entries made while a scope lives are found by their exact
// name only.
class ListingScope {
public:
    ListingScope();
    ~ListingScope();
    ListingScope(const ListingScope&) = delete;
    ListingScope& operator=(const ListingScope&) = delete;

private:
    bool outermost_;
};

// How many folder listings the lookups have taken since the program started.
int folderListingsTaken();

} // namespace PathResolver
