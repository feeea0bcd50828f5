#include "platform/AtomicFileWriter.h"
#include "platform/FileAttributes.h"
#include "platform/FileIO.h"
#include "support/FailingSystemCalls.h"
#include "support/OrdinaryUserAccess.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

using FileIO::AtomicFileWriter;

namespace {

// An access or default ACL as the system.posix_acl_* attributes hold it.
enum Tag : quint16 { UserObj = 0x01, User = 0x02, GroupObj = 0x04, Group = 0x08, Mask = 0x10, Other = 0x20 };
struct AclEntry {
    Tag tag;
    quint16 perm;
    quint32 id = 0xffffffffu;  // for User and Group only
};

QByteArray aclBytes(std::initializer_list<AclEntry> entries, quint32 version = 2)
{
    QByteArray bytes;
    const auto put = [&bytes](quint32 value, int length) {
        for (int i = 0; i < length; ++i)
            bytes += char(value >> (8 * i) & 0xff);
    };
    put(version, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.perm, 2);
        put(e.id, 4);
    }
    return bytes;
}

constexpr quint32 Nobody = 65534;

} // namespace

// The fallback where an ACL cannot follow the file: no class of users gets
// more than the ACL let it have.
TEST(FileAttributes, AModeInPlaceOfAnAclGivesNoOneMore)
{
    const struct {
        const char* label;
        mode_t mode;
        QByteArray acl;
        mode_t expected;
    } cases[] = {
        {"no ACL: the mode as it is", 0664, {}, 0664},
        // "chmod 640; setfacl -m u:nobody:rw": the group bits show the mask.
        {"the group keeps its own entry, not the mask", 0660,
         aclBytes({{UserObj, 6}, {User, 6, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}}), 0640},
        {"the mask narrows the group's own entry", 0644,
         aclBytes({{UserObj, 6}, {GroupObj, 6}, {Group, 4, 100}, {Mask, 4}, {Other, 4}}), 0644},
        {"a user shut out is shut out of the group and others", 0644,
         aclBytes({{UserObj, 6}, {User, 0, Nobody}, {GroupObj, 4}, {Mask, 4}, {Other, 4}}), 0600},
        {"a group shut out is shut out of others only", 0664,
         aclBytes({{UserObj, 6}, {GroupObj, 6}, {Group, 0, 100}, {Mask, 6}, {Other, 4}}), 0660},
        {"special bits stay", 04750, aclBytes({{UserObj, 7}, {User, 7, Nobody}, {GroupObj, 5}, {Mask, 7}, {Other, 0}}),
         04750},
        {"bytes of another version: the owner's bits only", 0664, aclBytes({{UserObj, 6}, {GroupObj, 6}, {Other, 4}}, 1),
         0600},
        {"cut short: the owner's bits only", 0664, aclBytes({{UserObj, 6}, {GroupObj, 6}, {Other, 4}}).chopped(3), 0600},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileIO::modeInPlaceOfAcl(c.mode, c.acl), c.expected) << c.label << std::oct << ": got 0"
                                                                      << FileIO::modeInPlaceOfAcl(c.mode, c.acl);
}

namespace {

std::optional<QByteArray> attribute(const QString& path, const char* name)
{
    const QByteArray native = QFile::encodeName(path);
    QByteArray value(4096, '\0');
    const ssize_t got = ::getxattr(native.constData(), name, value.data(), size_t(value.size()));
    if (got < 0)
        return std::nullopt;
    return value.left(got);
}

bool setAttribute(const QString& path, const char* name, const QByteArray& value)
{
    return ::setxattr(QFile::encodeName(path).constData(), name, value.constData(), size_t(value.size()), 0) == 0;
}

struct stat statOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return info;
}

// A file made the way another program makes one: not through the writer,
// which would carry an old file's access over.
void makeFile(const QString& path, mode_t mode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "old", 3), 3);
    ASSERT_EQ(::fchmod(fd, mode), 0);
    ::close(fd);
}

// Writes "new" alone; the reason in *error when that fails.
bool writeAlone(const QString& path, QString* error)
{
    AtomicFileWriter out(path);
    if (out.open() && out.write("new", 3) && out.commit())
        return true;
    *error = out.errorString();
    return false;
}

// Writes "new" in a batch, as an extraction writes its members.
bool writeInABatch(const QString& path, QString* error)
{
    FileIO::CommitBatch batch([&](size_t, const QString& reason) { *error = reason; });
    AtomicFileWriter out(path);
    if (!out.open() || !out.write("new", 3) || !out.commit(batch, 0)) {
        *error = out.errorString();
        return false;
    }
    batch.settle();
    return error->isEmpty();
}

// Every way the program replaces a file; the reason in *error when it fails.
struct Save {
    const char* label;
    std::function<bool(const QString&, QString*)> write;
};

const Save saves[] = {
    {"a rebuilt archive", writeAlone},
    {"an extracted member", writeInABatch},
    {"a single-file save", [](const QString& p, QString* e) { return FileIO::writeFileAtomically(p, "new", e); }},
};

// Runs the check once for every way the program replaces a file, with the
// temporary file unnamed, as the system gives it, and named at once, as
// where the file system keeps no unnamed file.
void forEverySave(const char* label, const std::function<void(const Save&)>& check)
{
    for (const Save& save : saves) {
        for (const bool named : {false, true}) {
            SCOPED_TRACE(std::string(label) + ", " + save.label + (named ? ", named" : ""));
            std::optional<AtomicFileWriter::NamedTemporaryFiles> namedOnly;
            if (named)
                namedOnly.emplace();
            check(save);
        }
    }
}

// What the file system of the temporary folder refuses: ACLs, user.*
// attributes, both or neither.
QString refusedAttributes(const QString& folder)
{
    const QString probe = folder + "/probe";
    makeFile(probe, 0640);
    QString refused;
    if (!setAttribute(probe, FileIO::AccessAclAttribute,
                      aclBytes({{UserObj, 6}, {User, 6, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}})))
        refused = QStringLiteral("ACLs (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    else if (!setAttribute(probe, "user.note", "keep"))
        refused = QStringLiteral("user attributes (%1)").arg(QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(probe);
    return refused;
}

// Saves into a temporary folder whose file system keeps ACLs and user.*
// attributes; skipped where it keeps either not.
class FileAttributesOnDisk : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString refused = refusedAttributes(dir.path());
        if (!refused.isEmpty())
            GTEST_SKIP() << "the temporary folder's file system refuses " << refused.toStdString();
    }

    QTemporaryDir dir;
};

} // namespace

// "chmod 640 old; setfacl -m u:nobody:rw old; setfattr -n user.note -v keep
// old", then a save over old: the new file has the very ACL and note, and
// its group bits are the mask again, not a group entry that grew to it. An
// old file without an ACL under a folder whose default ACL a new file
// inherits keeps exactly its mode. A file of another group stays in it.
TEST_F(FileAttributesOnDisk, AReplacedFileKeepsItsAccessAndAttributes)
{
    const QByteArray acl = aclBytes({{UserObj, 6}, {User, 6, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    const QByteArray inherited = aclBytes({{UserObj, 7}, {User, 7, Nobody}, {GroupObj, 7}, {Mask, 7}, {Other, 7}});
    const struct {
        const char* label;
        mode_t mode;
        QByteArray acl;         // the old file's; empty for none
        QByteArray defaultAcl;  // its folder's; empty for none
        bool anotherGroup;      // the old file belongs to nogroup
    } cases[] = {
        {"an ACL and a note", 0640, acl, {}, false},
        {"no ACL under a default ACL", 0640, {}, inherited, false},
        {"an ACL under a default ACL", 0640, acl, inherited, false},
        {"another group", 0660, {}, {}, true},
    };
    for (const auto& c : cases) {
        forEverySave(c.label, [&](const Save& save) {
            QTemporaryDir folder(dir.filePath("XXXXXX"));
            const QString path = folder.filePath("old.azp");
            makeFile(path, c.mode);
            // Only where this user may give the file that group.
            if (c.anotherGroup && ::chown(QFile::encodeName(path).constData(), uid_t(-1), Nobody) != 0)
                return;
            if (!c.acl.isEmpty()) {
                ASSERT_TRUE(setAttribute(path, FileIO::AccessAclAttribute, c.acl));
            }
            ASSERT_TRUE(setAttribute(path, "user.note", "keep"));
            if (!c.defaultAcl.isEmpty()) {
                ASSERT_TRUE(setAttribute(folder.path(), "system.posix_acl_default", c.defaultAcl));
            }
            const struct stat before = statOf(path);
            const std::optional<QByteArray> aclBefore = attribute(path, FileIO::AccessAclAttribute);

            QString error;
            ASSERT_TRUE(save.write(path, &error)) << error.toStdString();

            const struct stat after = statOf(path);
            EXPECT_NE(after.st_ino, before.st_ino);  // a new file indeed
            EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("new"));
            EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << after.st_mode << " for " << before.st_mode;
            EXPECT_EQ(after.st_gid, before.st_gid);
            EXPECT_EQ(attribute(path, FileIO::AccessAclAttribute), aclBefore);
            EXPECT_EQ(attribute(path, "user.note"), std::optional<QByteArray>("keep"));
        });
    }
}

// The access a new file takes in place of the old one, from the old mode,
// its ACL (none, its bytes, or unknown where it could not be read) and
// whether the new file keeps the old owner and group: a set-ID bit goes
// where its owner or group goes, a group that cannot be kept gets nothing
// and no one gains what the ACL withheld, and an ACL that cannot be read
// leaves the group and others nothing.
TEST(FileAttributes, TheAccessInPlaceFollowsWhatTheNewFileKeeps)
{
    const QByteArray namedUser = aclBytes({{UserObj, 6}, {User, 6, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    const QByteArray namedGroup = aclBytes({{UserObj, 6}, {GroupObj, 6}, {Group, 4, 100}, {Mask, 6}, {Other, 4}});
    const std::optional<QByteArray> none = QByteArray(), unknown = std::nullopt;
    const struct {
        const char* label;
        mode_t mode;
        std::optional<QByteArray> acl;
        bool sameOwner, sameGroup;
        mode_t expected;
        bool setsAcl;
    } cases[] = {
        {"all kept", 0644, none, true, true, 0644, false},
        {"all kept, with an ACL", 0640, namedUser, true, true, 0640, true},
        {"set-ID bits stay with their owner and group", 06755, none, true, true, 06755, false},
        {"another owner: no set-user-ID", 06755, none, false, true, 02755, false},
        {"another group: no set-group-ID, nothing for it", 06755, none, true, false, 04705, false},
        {"another owner and group: no set-ID bit", 06777, none, false, false, 0707, false},
        {"another group: no one gains what the ACL withheld", 0664, namedGroup, true, false, 0604, false},
        {"another group: a named user's rights bound the rest", 0660, namedUser, true, false, 0600, false},
        {"the sticky bit stays", 01664, none, false, false, 01604, false},
        {"an ACL that cannot be read: the owner only", 0644, unknown, true, true, 0600, false},
        {"an ACL that cannot be read, another owner", 06755, unknown, false, true, 02700, false},
        {"an ACL that cannot be read, another group", 06775, unknown, true, false, 04700, false},
        {"the file type's bits are no permission", S_IFREG | 0644, none, true, true, 0644, false},
    };
    for (const auto& c : cases) {
        const FileIO::AccessInPlace got = FileIO::accessInPlace(c.mode, c.acl, c.sameOwner, c.sameGroup);
        EXPECT_EQ(got.mode, c.expected) << c.label << std::oct << ": got 0" << got.mode;
        EXPECT_EQ(got.setsAcl, c.setsAcl) << c.label;
    }
}

namespace {

// An old file in a folder of its own, owned as given, with the mode set
// after the owner (a change of owner takes set-ID bits away).
struct OldFile {
    QTemporaryDir folder;
    QString path;

    OldFile(const QTemporaryDir& dir, uid_t owner, gid_t group, mode_t mode)
        : folder(dir.filePath("XXXXXX")), path(folder.filePath("old.azp"))
    {
        makeFile(path, 0600);
        const QByteArray native = QFile::encodeName(path);
        EXPECT_EQ(::chown(native.constData(), owner, group), 0);
        EXPECT_EQ(::chmod(native.constData(), mode), 0);
    }
};

} // namespace

// As root, a file of another owner saved: a set-user-ID bit would make the
// new file run as root; a group that cannot be given (CAP_CHOWN out of
// effect, as for a group the writer is not in) takes its set-group-ID bit
// and group bits with it, and no one gains what the old ACL withheld.
TEST_F(FileAttributesOnDisk, ASetIdBitStaysOnlyWithTheOwnerOrGroupItCameWith)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root makes files of another owner";
    const QByteArray acl = aclBytes({{UserObj, 6}, {User, 6, Nobody}, {GroupObj, 4}, {Mask, 6}, {Other, 0}});
    const struct {
        const char* label;
        uid_t owner;
        gid_t group;
        mode_t mode;
        QByteArray acl;
        bool groupGiven;   // else CAP_CHOWN is out of effect
        gid_t groupAfter;
        mode_t modeAfter;
    } cases[] = {
        {"root's own file keeps both bits", 0, 0, 06755, {}, true, 0, 06755},
        {"another owner's file", Nobody, Nobody, 06755, {}, true, Nobody, 02755},
        {"another owner's file open to all", Nobody, Nobody, 06777, {}, true, Nobody, 02777},
        {"a group that cannot be given", 0, Nobody, 06755, {}, false, 0, 04705},
        {"another owner and a group that cannot be given", Nobody, Nobody, 06777, {}, false, 0, 0707},
        {"a group that cannot be given, with an ACL", 0, Nobody, 0660, acl, false, 0, 0600},
    };
    for (const auto& c : cases) {
        forEverySave(c.label, [&](const Save& save) {
            const OldFile old(dir, c.owner, c.group, c.mode);
            if (!c.acl.isEmpty()) {
                ASSERT_TRUE(setAttribute(old.path, FileIO::AccessAclAttribute, c.acl));
            }
            QString error;
            {
                std::optional<OrdinaryUserAccess> noChown;
                if (!c.groupGiven) {
                    noChown.emplace();
                    ASSERT_TRUE(noChown->active());
                }
                ASSERT_TRUE(save.write(old.path, &error)) << error.toStdString();
            }
            const struct stat after = statOf(old.path);
            EXPECT_EQ(after.st_uid, 0u);
            EXPECT_EQ(after.st_gid, c.groupAfter);
            EXPECT_EQ(after.st_mode & 07777, c.modeAfter) << std::oct << (after.st_mode & 07777);
            EXPECT_EQ(attribute(old.path, FileIO::AccessAclAttribute), std::nullopt);
            EXPECT_EQ(FileIO::readWholeFile(old.path).value(), QByteArray("new"));
        });
    }
}

// "chmod 644 old; setfacl -m u:nobody:--- old" (nobody may not read it),
// under a folder whose default ACL opens new files to all; the ACL's read
// fails. Only "no such attribute" and "not supported" mean the old file has
// no ACL; any other failure leaves the group and others nothing, never the
// mode alone, which would let nobody read the new file.
TEST_F(FileAttributesOnDisk, AnAclThatCannotBeReadWidensNoAccess)
{
    if (!systemCallsCanFail())
        GTEST_SKIP() << "this system cannot make a system call fail in a test (seccomp)";
    const QByteArray shutOut = aclBytes({{UserObj, 6}, {User, 0, Nobody}, {GroupObj, 4}, {Mask, 4}, {Other, 4}});
    const QByteArray openToAll = aclBytes({{UserObj, 7}, {User, 7, Nobody}, {GroupObj, 7}, {Mask, 7}, {Other, 7}});
    const struct {
        const char* label;
        int error;
        mode_t modeAfter;
    } cases[] = {
        {"no such attribute", ENODATA, 0644},
        {"not supported", EOPNOTSUPP, 0644},
        {"a read error", EIO, 0600},
        {"no memory", ENOMEM, 0600},
        {"an ACL that keeps growing", ERANGE, 0600},
    };
    for (const auto& c : cases) {
        forEverySave(c.label, [&](const Save& save) {
            const OldFile old(dir, ::geteuid(), ::getegid(), 0644);
            ASSERT_TRUE(setAttribute(old.path, FileIO::AccessAclAttribute, shutOut));
            ASSERT_TRUE(setAttribute(old.folder.path(), "system.posix_acl_default", openToAll));
            bool written = false;
            QString error;
            ASSERT_TRUE(runWithFailingCalls({SYS_lgetxattr}, c.error, [&] { written = save.write(old.path, &error); }));
            ASSERT_TRUE(written) << error.toStdString();
            EXPECT_EQ(statOf(old.path).st_mode & 07777, c.modeAfter) << std::oct << statOf(old.path).st_mode;
            EXPECT_EQ(attribute(old.path, FileIO::AccessAclAttribute), std::nullopt);
            EXPECT_EQ(FileIO::readWholeFile(old.path).value(), QByteArray("new"));
        });
    }
}

// Permission bits that cannot be set fail the write with the system's
// reason: the old file stays as it was, and no temporary file is left.
TEST(FileAttributes, ModeBitsThatCannotBeSetFailTheWrite)
{
    if (!systemCallsCanFail())
        GTEST_SKIP() << "this system cannot make a system call fail in a test (seccomp)";
    QTemporaryDir dir;
    forEverySave("fchmod fails", [&](const Save& save) {
        const OldFile old(dir, ::geteuid(), ::getegid(), 0640);
        const struct stat before = statOf(old.path);
        bool written = true;
        QString error;
        ASSERT_TRUE(runWithFailingCalls({SYS_fchmod}, EIO, [&] { written = save.write(old.path, &error); }));
        EXPECT_FALSE(written);
        EXPECT_EQ(error.toStdString(), std::strerror(EIO));
        const struct stat after = statOf(old.path);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(FileIO::readWholeFile(old.path).value(), QByteArray("old"));
        EXPECT_EQ(QDir(old.folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"old.azp"});
    });
}
