// ZFX archives: the header tables and the extraction plan over them.

#include "archives/ZfxArchive.h"
#include "fuzz/ArchiveChecks.h"

using namespace ZfxArchive;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray archive = Fuzz::inputBytes(data, size);
    const Directory directory = readDirectory(archive);
    FUZZ_CHECK(directory.zeroSizeCount >= 0 && directory.zeroSizeCount <= std::max(0, directory.count));
    if (directory.status == DirectoryStatus::Ok) {
        FUZZ_CHECK(directory.count <= ZfxMaxEntries);
        FUZZ_CHECK(directory.members.size() == size_t(std::max(0, directory.count)));
        for (const ArchiveMember& member : directory.members) {
            FUZZ_CHECK(member.name.size() <= ZfxNameFieldSize);
            // A size replaced from the offsets is never below 1, else the member is empty.
            FUZZ_CHECK(member.size != 0 || member.offset == 0);
        }
    } else {
        FUZZ_CHECK(directory.members.empty());
    }
    // The extraction reads only the archive's header: the same tables.
    const Directory fromHead = readDirectory(archive.left(ZfxHeaderSize), archive.size());
    FUZZ_CHECK(fromHead.status == directory.status && fromHead.count == directory.count);
    FUZZ_CHECK(fromHead.zeroSizeCount == directory.zeroSizeCount);
    Fuzz::checkSameMembers(directory.members, fromHead.members);
    Fuzz::checkExtractionPlan(directory.members, archive);
    return 0;
}
