#pragma once

#include <QByteArray>
#include <optional>
#include <sys/types.h>

struct stat;

// Who may reach a file besides its owner, carried from a file to the new
// file that replaces it.
namespace FileIO {

// The name of the extended attribute that holds a file's access ACL.
constexpr const char* AccessAclAttribute = "system.posix_acl_access";

// The access a new file takes in place of the file it replaces: its
// permission bits, set first, and whether the old file's access ACL is then
// set on it.
struct AccessInPlace {
    mode_t mode = 0;
    bool setsAcl = false;
};

// The access for a new file in place of one of the mode and the access ACL
// (the bytes of the system.posix_acl_access attribute; empty for none;
// nothing when it could not be read), given whether the new file has the old
// one's owner and its owning group. A set-user-ID bit stays only with the
// owner, a set-group-ID bit only with the group. Where the group cannot be
// kept, the group and others get no more than they had (modeInPlaceOfAcl),
// and the new group nothing; where the ACL could not be read, the group and
// others get nothing.
AccessInPlace accessInPlace(mode_t mode, const std::optional<QByteArray>& acl, bool sameOwner, bool sameGroup);

// Gives the new file open as handle the access of the file it replaces, the
// entry at the native path replaced (no link) whose lstat() is given: its
// owning group where the new file may take it, its permission bits and its
// access ACL as accessInPlace says (an ACL the new file took from its
// folder's default ACL is taken off again when the old file had none), and
// its user.* extended attributes. Only "no such attribute" and "not
// supported" mean the old file has no ACL. Returns 0, or the system's reason
// (errno) when the permission bits could not be set: the new file must not be
// used then. A user.* attribute that cannot be copied is left behind.
int carryAccessOver(const QByteArray& replaced, const struct stat& status, int handle);

// The permission bits that give no one more than the mode with its access
// ACL (the bytes of the system.posix_acl_access attribute; empty for none)
// gave, for a file that keeps the mode and loses the ACL. The owner keeps
// its bits. The owning group gets its own entry as the mask lets it through;
// a named user now falls among the group or others, and a named group among
// others, so neither class gets more than such an entry allowed either. Bytes
// that are no ACL leave the owner's bits alone.
mode_t modeInPlaceOfAcl(mode_t mode, const QByteArray& acl);

} // namespace FileIO
