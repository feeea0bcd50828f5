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
// given none, and fills the room it is given; nothing, and the system's
// reason in error, when it fails. The answer may grow between the two.
std::optional<QByteArray> answerOf(const std::function<ssize_t(char*, size_t)>& call, int& error)
{
    error = ERANGE;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            error = errno;
            return std::nullopt;
        }
        QByteArray answer(qsizetype(size), Qt::Uninitialized);
        const ssize_t got = call(answer.data(), size_t(answer.size()));
        if (got >= 0) {
            answer.truncate(got);
            return answer;
        }
        if (errno != ERANGE) {
            error = errno;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The value of an extended attribute of the entry at path; nothing (and the
// reason in error) when it has none of that name or cannot be read.
std::optional<QByteArray> attributeOf(const QByteArray& path, const char* name, int& error)
{
    return answerOf([&](char* into, size_t room) { return ::lgetxattr(path.constData(), name, into, room); }, error);
}

bool isNotSupported(int error) { return error == ENOTSUP || error == EOPNOTSUPP; }

// The access ACL of the entry at path: empty where it has none, or its file
// system keeps none; nothing where the system cannot say (EIO, ENOMEM, an
// ACL that keeps growing while it is read).
std::optional<QByteArray> accessAclOf(const QByteArray& path)
{
    int error = 0;
    const std::optional<QByteArray> acl = attributeOf(path, AccessAclAttribute, error);
    if (!acl && (error == ENODATA || isNotSupported(error)))
        return QByteArray();
    return acl;
}

// Takes an access ACL off the open file; true when it has none now.
bool removeAccessAcl(int handle)
{
    return ::fremovexattr(handle, AccessAclAttribute) == 0 || errno == ENODATA || isNotSupported(errno);
}

// The names of the entry's extended attributes that the new file takes
// over: the user's own ones. The access ACL is carried apart, and the
// security and trusted ones are the system's to give.
std::vector<QByteArray> userAttributeNames(const QByteArray& path)
{
    int error = 0;
    const std::optional<QByteArray> list =
        answerOf([&](char* into, size_t room) { return ::llistxattr(path.constData(), into, room); }, error);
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

AccessInPlace accessInPlace(mode_t mode, const std::optional<QByteArray>& acl, bool sameOwner, bool sameGroup)
{
    mode &= 07777;
    // A set-ID bit lends its file's owner or group to whoever runs it: it
    // never passes to an owner or a group that did not set it.
    if (!sameOwner)
        mode &= ~mode_t(S_ISUID);
    if (!sameGroup)
        mode &= ~mode_t(S_ISGID);
    if (!acl)
        return {mode & ~mode_t(077), false};
    // The group bits are the old owning group's: a file of another group
    // gives that group nothing.
    if (!sameGroup)
        return {modeInPlaceOfAcl(mode, *acl) & ~mode_t(070), false};
    return {mode, !acl->isEmpty()};
}

int carryAccessOver(const QByteArray& replaced, const struct stat& status, int handle)
{
    const std::optional<QByteArray> acl = accessAclOf(replaced);
    struct stat now {};
    const bool known = ::fstat(handle, &now) == 0;
    const bool sameGroup =
        (known && now.st_gid == status.st_gid) || ::fchown(handle, uid_t(-1), status.st_gid) == 0;
    const AccessInPlace access = accessInPlace(status.st_mode, acl, known && now.st_uid == status.st_uid, sameGroup);
    // An ACL the new file took from its folder's default ACL goes, unless the
    // old file's takes its place; one that will not go is narrowed by the
    // mode to the owner. The mode comes first: setting the ACL sets the group
    // bits from its mask.
    mode_t mode = access.mode;
    if (!access.setsAcl && !removeAccessAcl(handle))
        mode &= ~mode_t(077);
    if (::fchmod(handle, mode) != 0)
        return errno;
    if (access.setsAcl
        && ::fsetxattr(handle, AccessAclAttribute, acl->constData(), size_t(acl->size()), 0) != 0) {
        mode = modeInPlaceOfAcl(mode, *acl);
        if (!removeAccessAcl(handle))
            mode &= ~mode_t(077);
        if (::fchmod(handle, mode) != 0)
            return errno;
    }
    for (const QByteArray& name : userAttributeNames(replaced)) {
        int error = 0;
        if (const std::optional<QByteArray> value = attributeOf(replaced, name.constData(), error))
            ::fsetxattr(handle, name.constData(), value->constData(), size_t(value->size()), 0);
    }
    return 0;
}

} // namespace FileIO
