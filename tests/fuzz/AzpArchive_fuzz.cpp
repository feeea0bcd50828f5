// AZP archives: the directory and the extraction plan over it.

#include "archives/AzpArchive.h"
#include "fuzz/ArchiveChecks.h"

using namespace AzpArchive;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray archive = Fuzz::inputBytes(data, size);
    // A status other than Ok must leave no members. An Ok directory stays within AzpMaxEntries,
    // has one member per count (a negative count meaning none) and ends inside the archive.
    const Directory directory = readDirectory(archive);
    if (directory.status == DirectoryStatus::Ok) {
        FUZZ_CHECK(directory.count <= AzpMaxEntries);
        FUZZ_CHECK(directory.members.size() == size_t(std::max(0, directory.count)));
        FUZZ_CHECK(directoryEnd(directory.count) < archive.size());
        for (const ArchiveMember& member : directory.members)
            FUZZ_CHECK(member.name.size() <= AzpNameSize);
    } else {
        FUZZ_CHECK(directory.members.empty());
    }
    // The extraction reads only the archive's first bytes: the same directory.
    const Directory fromHead = readDirectory(archive.left(MaxDirectoryLength), archive.size());
    FUZZ_CHECK(fromHead.status == directory.status && fromHead.count == directory.count);
    Fuzz::checkSameMembers(directory.members, fromHead.members);
    Fuzz::checkExtractionPlan(directory.members, archive);
    return 0;
}
