#include "platform/FileAttributes.h"

#include "platform/ByteReader.h"

#include <QList>
#include <cerrno>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace FileIO {

namespace {

// What a call gives that says how much room its answer takes when it is
// given none, and fills the room it is given; nothing when it fails. The
// answer may grow between the two.
std::optional<QByteArray> answerOf(const std::function<ssize_t(char*, size_t)>& call)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0)
            return std::nullopt;
        QByteArray answer(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = call(answer.data(), size_t(answer.size()));
        if (got >= 0) {
            answer.truncate(got);
            return answer;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

// The value of an extended attribute of the entry at path; nothing when it
// has none of that name or cannot be read.
std::optional<QByteArray> attributeOf(const QByteArray& path, const char* name)
{
    return answerOf([&](char* into, size_t room) { return ::lgetxattr(path.constData(), name, into, room); });
}

// The names of the entry's extended attributes that the new file takes
// over: the user's own ones. The access ACL is carried apart, and the
// security and trusted ones are the system's to give.
std::vector<QByteArray> userAttributeNames(const QByteArray& path)
{
    const std::optional<QByteArray> list =
        answerOf([&](char* into, size_t room) { return ::llistxattr(path.constData(), into, room); });
    std::vector<QByteArray> names;
    for (const QByteArray& name : list.value_or(QByteArray()).split('\0'))
        if (name.startsWith("user."))
            names.push_back(name);
    return names;
}

// The ACL attribute's bytes: a version, then entries of a tag, permissions
// and an id, all little endian.
constexpr quint32 AclVersion = 2;
constexpr int AclEntry = 8;
enum AclTag : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };

} // namespace

mode_t modeInPlaceOfAcl(mode_t mode, const QByteArray& acl)
{
    if (acl.isEmpty())
        return mode;
    const mode_t ownerOnly = mode & ~mode_t(077);
    ByteReader in(acl, ByteOrder::LittleEndian);
    if (in.readU32() != AclVersion || in.failed() || in.remaining() % AclEntry != 0)
        return ownerOnly;
    mode_t groupObj = 0, other = 0, mask = 07, namedUsers = 07, namedGroups = 07;
    while (!in.atEnd()) {
        const quint16 tag = in.readU16();
        const mode_t perm = in.readU16() & 07;
        in.skip(4);  // the user or group id
        switch (tag) {
        case GroupObj:
            groupObj = perm;
            break;
        case Other:
            other = perm;
            break;
        case Mask:
            mask = perm;
            break;
        case User:
            namedUsers &= perm;
            break;
        case Group:
            namedGroups &= perm;
            break;
        default:
            break;
        }
    }
    namedUsers &= mask;
    namedGroups &= mask;
    const mode_t group = groupObj & mask & namedUsers;
    return ownerOnly | group << 3 | (other & namedUsers & namedGroups);
}

void carryAccessOver(const QByteArray& replaced, const struct stat& status, int handle)
{
    const QByteArray acl = attributeOf(replaced, AccessAclAttribute).value_or(QByteArray());
    struct stat now {};
    // The group bits are the old owning group's: a file of another group
    // gives that group nothing.
    const bool sameGroup = (::fstat(handle, &now) == 0 && now.st_gid == status.st_gid)
        || ::fchown(handle, uid_t(-1), status.st_gid) == 0;
    mode_t mode = status.st_mode & 07777;
    if (!sameGroup)
        mode = modeInPlaceOfAcl(mode, acl) & ~mode_t(070);
    // An ACL the new file took from its folder's default ACL goes, unless the
    // old file's takes its place. The mode comes first: setting the ACL sets
    // the group bits from its mask.
    if (acl.isEmpty() || !sameGroup)
        ::fremovexattr(handle, AccessAclAttribute);
    ::fchmod(handle, mode);
    if (!acl.isEmpty() && sameGroup
        && ::fsetxattr(handle, AccessAclAttribute, acl.constData(), size_t(acl.size()), 0) != 0) {
        ::fremovexattr(handle, AccessAclAttribute);
        ::fchmod(handle, modeInPlaceOfAcl(mode, acl));
    }
    for (const QByteArray& name : userAttributeNames(replaced))
        if (const std::optional<QByteArray> value = attributeOf(replaced, name.constData()))
            ::fsetxattr(handle, name.constData(), value->constData(), size_t(value->size()), 0);
}

} // namespace FileIO
