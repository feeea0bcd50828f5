/*
 * Checks archive members before extraction and offers small byte helpers for archives: names are
 * judged as raw bytes, member data is checked against the archive's length, name fields lose their
 * NUL bytes, endings are compared without regard to case, and an archive's total length is summed.
 */
#include "archives/ArchiveMembers.h"

#include <cstring>

namespace ArchiveMembers {

bool isPlainFileName(const QByteArray& name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\0');
}

MemberProblem problemOf(const ArchiveMember& member, qint64 archiveLength)
{
    // The name is checked first, so a member with both a bad name and bad data reports
    // UnusableName.
    if (!isPlainFileName(member.name))
        return MemberProblem::UnusableName;
    // Offsets and sizes come from 32-bit fields: the sum cannot overflow.
    if (member.size < 0 || member.offset < 0 || member.offset + member.size > archiveLength)
        return MemberProblem::DataOutsideArchive;
    return MemberProblem::None;
}

QByteArray nameFromField(const QByteArray& field)
{
    QByteArray name;
    name.reserve(field.size());
    // Every NUL byte is dropped, not only trailing ones: the field "ab\0c\0\0" gives "abc".
    for (const char c : field)
        if (c != '\0')
            name.append(c);
    return name;
}

bool endsWithIgnoringCase(const QByteArray& name, const char* ending)
{
    const qsizetype length = qsizetype(std::strlen(ending));
    return name.size() >= length && qstrnicmp(name.constData() + name.size() - length, ending, length) == 0;
}

qint64 totalLength(qint64 headerLength, const std::vector<ArchiveSource>& sources)
{
    // A 100-byte header with sources of 10 and 20 bytes gives 130.
    qint64 total = headerLength;
    for (const ArchiveSource& source : sources)
        total += source.size;
    return total;
}

} // namespace ArchiveMembers
