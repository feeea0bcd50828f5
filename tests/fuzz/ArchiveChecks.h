#pragma once

#include "archives/ArchiveMembers.h"
#include "fuzz/FuzzSupport.h"

#include <QDir>
#include <QFile>

// The extraction plan of an archive's members, as the extraction builds it:
// every member without a problem is written as a file of its name into the
// chosen folder, from its bytes in the archive. The plan never names a path
// outside that folder nor data outside the archive.
namespace Fuzz {

inline void checkExtractionPlan(const std::vector<ArchiveMember>& members, const QByteArray& archive)
{
    static const QString folder = QStringLiteral("/extraction/folder");
    for (const ArchiveMember& member : members) {
        FUZZ_CHECK(!member.name.contains('\0'));
        if (ArchiveMembers::problemOf(member, archive.size()) != MemberProblem::None)
            continue;
        const QString target = QDir::cleanPath(folder + QLatin1Char('/') + QFile::decodeName(member.name));
        FUZZ_CHECK(target.startsWith(folder + QLatin1Char('/')));
        FUZZ_CHECK(target.indexOf(QLatin1Char('/'), folder.size() + 1) < 0);
        FUZZ_CHECK(QFile::encodeName(target.mid(folder.size() + 1)) == member.name);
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
