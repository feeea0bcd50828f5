#include "platform/AtomicFileWriter.h"
#include "platform/FileAttributes.h"
#include "platform/FileIO.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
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

// Every way the program replaces a file.
struct Save {
    const char* label;
    std::function<bool(const QString&)> write;
};

bool writeAlone(const QString& path)
{
    AtomicFileWriter out(path);
    return out.open() && out.write("new", 3) && out.commit();
}

bool writeInABatch(const QString& path)
{
    bool placed = true;
    FileIO::CommitBatch batch([&](size_t, const QString&) { placed = false; });
    AtomicFileWriter out(path);
    const bool held = out.open() && out.write("new", 3) && out.commit(batch, 0);
    batch.settle();
    return held && placed;
}

const Save saves[] = {
    {"a rebuilt archive", writeAlone},
    {"an extracted member", writeInABatch},
    {"a single-file save", [](const QString& p) { return FileIO::writeFileAtomically(p, "new"); }},
};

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

} // namespace

// "chmod 640 old; setfacl -m u:nobody:rw old; setfattr -n user.note -v keep
// old", then a save over old: the new file has the very ACL and note, and
// its group bits are the mask again, not a group entry that grew to it. An
// old file without an ACL under a folder whose default ACL a new file
// inherits keeps exactly its mode. A file of another group stays in it.
TEST(FileAttributes, AReplacedFileKeepsItsAccessAndAttributes)
{
    QTemporaryDir dir;
    const QString refused = refusedAttributes(dir.path());
    if (!refused.isEmpty())
        GTEST_SKIP() << "the temporary folder's file system refuses " << refused.toStdString();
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
        for (const Save& save : saves) {
            for (const bool named : {false, true}) {
                SCOPED_TRACE(std::string(c.label) + ", " + save.label + (named ? ", named" : ""));
                std::optional<AtomicFileWriter::NamedTemporaryFiles> namedOnly;
                if (named)
                    namedOnly.emplace();
                QTemporaryDir folder(dir.filePath("XXXXXX"));
                const QString path = folder.filePath("old.azp");
                makeFile(path, c.mode);
                // Only where this user may give the file that group.
                if (c.anotherGroup && ::chown(QFile::encodeName(path).constData(), uid_t(-1), Nobody) != 0)
                    continue;
                if (!c.acl.isEmpty()) {
                    ASSERT_TRUE(setAttribute(path, FileIO::AccessAclAttribute, c.acl));
                }
                ASSERT_TRUE(setAttribute(path, "user.note", "keep"));
                if (!c.defaultAcl.isEmpty()) {
                    ASSERT_TRUE(setAttribute(folder.path(), "system.posix_acl_default", c.defaultAcl));
                }
                const struct stat before = statOf(path);
                const std::optional<QByteArray> aclBefore = attribute(path, FileIO::AccessAclAttribute);

                ASSERT_TRUE(save.write(path));

                const struct stat after = statOf(path);
                EXPECT_NE(after.st_ino, before.st_ino);  // a new file indeed
                EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("new"));
                EXPECT_EQ(after.st_mode, before.st_mode) << std::oct << after.st_mode << " for " << before.st_mode;
                EXPECT_EQ(after.st_gid, before.st_gid);
                EXPECT_EQ(attribute(path, FileIO::AccessAclAttribute), aclBefore);
                EXPECT_EQ(attribute(path, "user.note"), std::optional<QByteArray>("keep"));
            }
        }
    }
}
