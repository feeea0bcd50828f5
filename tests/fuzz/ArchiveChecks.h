#pragma once

#include "archives/ArchiveMembers.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>

// The extraction plan of an archive's members, as the extraction builds it:
// every member without a problem is written as a file of its name into the
// chosen folder, from its bytes in the archive. The plan never names a path
// outside that folder nor data outside the archive.
namespace Fuzz {

inline void checkExtractionPlan(const std::vector<ArchiveMember>& members, const QByteArray& archive)
{
    static const QByteArray folder("/extraction/folder");
    for (const ArchiveMember& member : members) {
        FUZZ_CHECK(!member.name.contains('\0'));
        if (ArchiveMembers::problemOf(member, archive.size()) != MemberProblem::None)
            continue;
        // The file is written under the name's own bytes, UTF-8 or not: no
        // byte of it may step out of the folder or into another one.
        const QByteArray target = folder + '/' + member.name;
        FUZZ_CHECK(target.indexOf('/', folder.size() + 1) < 0);
        FUZZ_CHECK(QDir::cleanPath(QString::fromUtf8(target)) == QString::fromUtf8(target));
        FUZZ_CHECK(member.offset >= 0 && member.size >= 0);
        FUZZ_CHECK(archive.mid(member.offset, member.size).size() == member.size);
    }
}

// The extraction reads only the archive's head: the directory it finds there
// must name the same members as the whole archive's.
inline void checkSameMembers(const std::vector<ArchiveMember>& whole, const std::vector<ArchiveMember>& fromHead)
{
    FUZZ_CHECK(fromHead.size() == whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
        const ArchiveMember& a = whole[i];
        const ArchiveMember& b = fromHead[i];
        FUZZ_CHECK(a.name == b.name && a.offset == b.offset && a.size == b.size);
    }
}

} // namespace Fuzz
