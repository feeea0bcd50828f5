#pragma once

#include <QByteArray>
#include <sys/types.h>

struct stat;

// Who may reach a file besides its owner, carried from a file to the new
// file that replaces it.
namespace FileIO {

// The name of the extended attribute that holds a file's access ACL.
constexpr const char* AccessAclAttribute = "system.posix_acl_access";

// Gives the new file open as handle the access of the file it replaces, the
// entry at the native path replaced (no link) whose lstat() is given: its
// owning group where the new file may take it, its permission bits, its
// access ACL (an ACL the new file took from its folder's default ACL is taken
// off again when the old file had none) and its user.* extended attributes.
// Where the group or the ACL cannot be carried over, the group and others get
// no more than they had (modeInPlaceOfAcl). Nothing here fails the write: a
// user.* attribute that cannot be copied is left behind.
void carryAccessOver(const QByteArray& replaced, const struct stat& status, int handle);

// The permission bits that give no one more than the mode with its access
// ACL (the bytes of the system.posix_acl_access attribute; empty for none)
// gave, for a file that keeps the mode and loses the ACL. The owner keeps
// its bits. The owning group gets its own entry as the mask lets it through;
// a named user now falls among the group or others, and a named group among
// others, so neither class gets more than such an entry allowed either. Bytes
// that are no ACL leave the owner's bits alone.
mode_t modeInPlaceOfAcl(mode_t mode, const QByteArray& acl);

} // namespace FileIO
