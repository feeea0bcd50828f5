#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"
#include "support/DescriptorLimit.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUserAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(FileIO, WritesAndReadsBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a.bin");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, QByteArray("hello")));
    EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("hello"));
    EXPECT_FALSE(FileIO::readWholeFile(dir.filePath("missing")).has_value());
    // The start of a file: as many bytes as asked for, or all of a shorter file.
    EXPECT_EQ(FileIO::readFileStart(path, 3).value(), QByteArray("hel"));
    EXPECT_EQ(FileIO::readFileStart(path, 100).value(), QByteArray("hello"));
    EXPECT_FALSE(FileIO::readFileStart(dir.filePath("missing"), 3).has_value());
    EXPECT_FALSE(FileIO::readFileStart(dir.path(), 3).has_value());  // a folder
}

TEST(FileIO, AReadBufferScopeNeverWritesOverBytesACallerHolds)
{
    QTemporaryDir dir;
    const QByteArray big(100000, 'b');
    const QString bigPath = dir.filePath("big"), smallPath = dir.filePath("small"), emptyPath = dir.filePath("empty");
    ASSERT_TRUE(FileIO::writeFileAtomically(bigPath, big));
    ASSERT_TRUE(FileIO::writeFileAtomically(smallPath, QByteArray("small")));
    ASSERT_TRUE(FileIO::writeFileAtomically(emptyPath, QByteArray()));
    FileIO::ReadBufferScope scope;
    FileIO::ReadBufferScope nested;
    const QByteArray held = FileIO::readWholeFile(bigPath).value();
    // Later reads go elsewhere while the first bytes are held, and shorter
    // and empty files read as themselves, not as what the buffer held before.
    EXPECT_EQ(FileIO::readWholeFile(smallPath).value(), QByteArray("small"));
    EXPECT_EQ(FileIO::readWholeFile(emptyPath).value(), QByteArray());
    EXPECT_EQ(FileIO::readWholeFile(bigPath).value(), big);
    EXPECT_EQ(FileIO::readWholeFile(smallPath).value(), QByteArray("small"));
    EXPECT_EQ(held, big);
    // What fails outside a scope fails inside one.
    EXPECT_FALSE(FileIO::readWholeFile(dir.filePath("missing")).has_value());
    EXPECT_FALSE(FileIO::readWholeFile(dir.path()).has_value());  // a folder
    EXPECT_FALSE(FileIO::readWholeFile(bigPath, 99999).has_value());
    EXPECT_EQ(FileIO::readWholeFile(bigPath, 100000).value(), big);
}

TEST(FileIO, FailedWriteLeavesTheOldFileUntouched)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.bin");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, QByteArray("old contents")));
    // Make the write itself fail (even for root): a file-size limit smaller
    // than what is written.
    // A large write fails at once; a small one (under Qt's write buffer)
    // only when the bytes reach the file.
    for (const int size : {100000, 40}) {
        SCOPED_TRACE(size);
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(16);
            ASSERT_TRUE(limit.active());
            written = FileIO::writeFileAtomically(path, QByteArray(size, 'n'), &error);
        }
        EXPECT_FALSE(written);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old contents"));
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary left behind
    }
}

// A save to a name that is a link writes the file at the end of the chain of
// links and leaves every link as it was; a link to nothing brings its file
// into being. The file is on the disk before its rename, and the folder it
// was renamed in after.
TEST(FileIO, ASaveThroughLinksReplacesTheFileTheyLeadTo)
{
    const struct {
        const char* label;
        std::vector<std::pair<const char*, const char*>> links;  // name, where it points
        const char* saved;                                        // the name the save is given
        const char* written;                                      // the file that takes the bytes
        const char* spelled;                                      // that file as the links lead there
    } cases[] = {
        {"a plain file", {}, "files/plain", "files/plain", "files/plain"},
        {"a link", {{"link", "files/plain"}}, "link", "files/plain", "files/plain"},
        {"a chain, relative to each link's folder", {{"a", "links/b"}, {"links/b", "../files/plain"}}, "a",
         "files/plain", "links/../files/plain"},
        {"a link to nothing", {{"dangling", "files/new"}}, "dangling", "files/new", "files/new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkpath("files") && QDir(dir.path()).mkpath("links"));
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("files/plain"), "old"));
        for (const auto& [name, to] : c.links)
            ASSERT_EQ(::symlink(to, QFile::encodeName(dir.filePath(name)).constData()), 0);
        const QString written = dir.filePath(c.written);
        FileIO::AtomicFileWriter::DurableSteps steps;
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath(c.saved), "new"));
        EXPECT_EQ(FileIO::readWholeFile(written).value(), QByteArray("new"));
        EXPECT_FALSE(QFileInfo(written).isSymLink());
        for (const auto& [name, to] : c.links) {
            if (dir.filePath(name) == written)
                continue;
            char target[256] = {};
            EXPECT_GT(::readlink(QFile::encodeName(dir.filePath(name)).constData(), target, sizeof target - 1), 0);
            EXPECT_STREQ(target, to) << name;
        }
        const std::string at = dir.filePath(c.spelled).toStdString();
        EXPECT_EQ(steps.steps(), (std::vector<std::string>{"flush file " + at, "rename to " + at,
                                                            "flush folder " + at.substr(0, at.rfind('/'))}));
    }
}

// A save to a link that cannot be followed to its end fails with the
// system's reason and leaves every link as it was: it never replaces the
// first link by a file. As many links as the system follows in one path are
// followed.
TEST(FileIO, ASaveThroughLinksThatCannotBeFollowedFailsAndKeepsThem)
{
    // A target of the longest length a link may hold: the folder before it
    // makes the path too long to reach.
    const QByteArray tooLong = QByteArray("x/").repeated(PATH_MAX / 2 - 1) + "f";
    const struct {
        const char* label;
        int chain;  // links "link0", "link1"... in a chain to "file"
        std::vector<std::pair<const char*, QByteArray>> links;  // more: name, where it points
        const char* saved;
        int reason;  // errno; 0: the save writes "file"
    } cases[] = {
        {"a link to itself", 0, {{"loop", "loop"}}, "loop", ELOOP},
        {"two links to each other", 0, {{"a", "b"}, {"b", "a"}}, "a", ELOOP},
        {"a loop further down a chain", 0, {{"a", "b"}, {"b", "c"}, {"c", "b"}}, "a", ELOOP},
        {"a target too long to reach", 0, {{"long", tooLong}}, "long", ENAMETOOLONG},
        {"a link into a file as if it were a folder", 0, {{"into", "file/x"}}, "into", ENOTDIR},
        {"as many links as the system follows", 40, {}, "link0", 0},
        {"one link more than the system follows", 41, {}, "link0", ELOOP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("file"), "old"));
        std::vector<std::pair<QString, QByteArray>> links(c.links.begin(), c.links.end());
        for (int k = 0; k < c.chain; ++k)
            links.push_back(
                {QStringLiteral("link%1").arg(k), k + 1 < c.chain ? "link" + QByteArray::number(k + 1) : "file"});
        for (const auto& [name, to] : links)
            ASSERT_EQ(::symlink(to.constData(), QFile::encodeName(dir.filePath(name)).constData()), 0);
        QString error;
        const bool written = FileIO::writeFileAtomically(dir.filePath(c.saved), "new", &error);
        if (c.reason == 0) {
            EXPECT_TRUE(written) << error.toStdString();
            EXPECT_EQ(FileIO::readWholeFile(dir.filePath("file")).value(), QByteArray("new"));
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ(error.toStdString(), std::strerror(c.reason));
            EXPECT_EQ(FileIO::readWholeFile(dir.filePath("file")).value(), QByteArray("old"));
        }
        // Every link is still the link it was, and nothing else came.
        QStringList names{"file"};
        for (const auto& [name, to] : links) {
            names << name;
            QByteArray target(PATH_MAX, '\0');
            const ssize_t length =
                ::readlink(QFile::encodeName(dir.filePath(name)).constData(), target.data(), size_t(target.size()));
            EXPECT_EQ(target.left(length), to) << name.toStdString();
        }
        QStringList found =
            QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        found.sort();
        EXPECT_EQ(found, names);
    }
}

TEST(FileIO, WriteIntoAMissingFolderFails)
{
    QTemporaryDir dir;
    EXPECT_FALSE(FileIO::writeFileAtomically(dir.filePath("no/such/folder/x.bin"), QByteArray("x")));
    EXPECT_FALSE(FileIO::writeFileAtomically(QString(), QByteArray("x")));
}

TEST(PathResolver, FindsComponentsWithoutRegardToCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Data/Graphics"));
    QFile f(dir.filePath("Data/Graphics/VehS001"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(PathResolver::resolve(dir.filePath("DATA/graphics/vehs001")), dir.filePath("Data/Graphics/VehS001"));
    EXPECT_EQ(PathResolver::resolve(dir.filePath("Data/Graphics/VehS001")), dir.filePath("Data/Graphics/VehS001"));
    EXPECT_EQ(PathResolver::resolve(dir.filePath("data/nothing")), dir.filePath("data/nothing"));
    EXPECT_EQ(PathResolver::findInFolder(dir.filePath("Data"), "GRAPHICS"), dir.filePath("Data/Graphics"));
    EXPECT_TRUE(PathResolver::findInFolder(dir.filePath("Data"), "none").isEmpty());
}

TEST(PathResolver, AListingScopeListsEachFolderOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Graphics"));
    for (const char* name : {"VehS001", "VehS002", "VehB001"})
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath(QString("Graphics/") + name), QByteArray("x")));
    const auto listingsFor = [&] {
        const int before = PathResolver::folderListingsTaken();
        for (const char* name : {"VEHS001", "vehs002", "VEHB001", "vehb002"})
            PathResolver::resolve(dir.filePath(QString("graphics/") + name));
        return PathResolver::folderListingsTaken() - before;
    };
    // Without a scope every lookup in another case lists the folders anew.
    EXPECT_GE(listingsFor(), 8);
    {
        PathResolver::ListingScope scope;
        PathResolver::ListingScope nested;
        EXPECT_EQ(listingsFor(), 2);  // the top folder and Graphics, once each
        EXPECT_EQ(listingsFor(), 0);
        // A name as the listing holds it comes back as given, also after the
        // file went (as it would without the scope: nothing else matches).
        EXPECT_EQ(PathResolver::resolve(dir.filePath("Graphics/VehS002")), dir.filePath("Graphics/VehS002"));
        ASSERT_TRUE(QFile::remove(dir.filePath("Graphics/VehS002")));
        EXPECT_EQ(PathResolver::resolve(dir.filePath("Graphics/VehS002")), dir.filePath("Graphics/VehS002"));
        EXPECT_EQ(PathResolver::resolve(dir.filePath("GRAPHICS/vehs001")), dir.filePath("Graphics/VehS001"));
        // A file made meanwhile is found by its exact name.
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("Graphics/VehB002"), QByteArray("x")));
        EXPECT_EQ(PathResolver::findInFolder(dir.filePath("Graphics"), "VehB002"), dir.filePath("Graphics/VehB002"));
    }
    EXPECT_EQ(PathResolver::resolve(dir.filePath("graphics/vehb002")), dir.filePath("Graphics/VehB002"));
}

// Of entries that differ only in letter case the exact name is taken, else
// the first of them in the order of their names: the same one whatever order
// the folder lists them in, scope or no scope, lookup after lookup.
TEST(PathResolver, OfEntriesDifferingOnlyInCaseTakesTheExactOneElseTheFirstByName)
{
    const struct {
        std::vector<const char*> entries;  // made in this order
        const char* lookup;
        const char* found;
    } cases[] = {
        {{"data", "DATA"}, "data", "data"},
        {{"data", "DATA"}, "DATA", "DATA"},
        {{"data", "DATA"}, "Data", "DATA"},
        {{"DATA", "data"}, "Data", "DATA"},
        {{"data", "Data"}, "DATA", "Data"},
        {{"daTA", "data", "dATA", "Data", "DATA"}, "DAta", "DATA"},
        {{"daTA", "data", "dATA", "Data", "DATA"}, "dATA", "dATA"},
        {{"daTA", "data", "dATA", "Data"}, "DATa", "Data"},
        {{"daTA", "data", "dATA"}, "DATA", "dATA"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const char* entry : c.entries)
            ASSERT_TRUE(QDir(dir.path()).mkpath(QString(entry) + "/Graphics"));
        // A name that is no UTF-8 beside them is no match and no hindrance.
        const QByteArray latin1 = QFile::encodeName(dir.filePath("d")) + "\xe1ta";
        ASSERT_EQ(::mkdir(latin1.constData(), 0700), 0);
        const QString found = dir.filePath(c.found);
        for (const bool scoped : {false, true}) {
            std::optional<PathResolver::ListingScope> scope;
            if (scoped)
                scope.emplace();
            for (int again = 0; again < 2; ++again) {
                EXPECT_EQ(PathResolver::findInFolder(dir.path(), c.lookup), found) << c.lookup << " " << scoped;
                EXPECT_EQ(PathResolver::resolve(dir.filePath(QString(c.lookup) + "/graphics")), found + "/Graphics")
                    << c.lookup << " " << scoped;
            }
        }
        ::rmdir(latin1.constData());
    }
}

TEST(FileIO, WritableTargetIsTheFileToReplaceOrANewNameInAWritableFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("Data"));
    ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("Data/VehS001"), QByteArray("old")));
    const struct {
        const char* given;
        const char* expected;  // relative to the folder; nullptr = no target
    } cases[] = {
        {"Data/VehS001", "Data/VehS001"},
        {"DATA/vehs001", "Data/VehS001"},  // the existing file, whatever the case
        {"Data/VehS002", "Data/VehS002"},  // a new file in an existing folder
        {"Data", nullptr},                 // a folder
        {"Missing/VehS001", nullptr},      // no such folder
    };
    for (const auto& c : cases) {
        const QString expected = c.expected ? dir.filePath(c.expected) : QString();
        EXPECT_EQ(FileIO::writableTarget(dir.filePath(c.given)), expected) << c.given;
    }
    EXPECT_TRUE(FileIO::writableTarget(QString()).isEmpty());

    // A name the user typed is taken exactly: beside "VehS001" the name
    // "vehs001" is a new file of its own.
    EXPECT_EQ(FileIO::writableAsNamed(dir.filePath("Data/vehs001")), dir.filePath("Data/vehs001"));
    EXPECT_EQ(FileIO::writableAsNamed(dir.filePath("Data/VehS001")), dir.filePath("Data/VehS001"));
    EXPECT_TRUE(FileIO::writableAsNamed(dir.filePath("DATA/VehS001")).isEmpty());  // no folder of that name
    EXPECT_TRUE(FileIO::writableAsNamed(dir.filePath("Data")).isEmpty());
}

TEST(FileIO, MessagesAboutAFileNameIt)
{
    EXPECT_EQ(FileIO::messageAbout("/games/cc3/tank.NSD", "unexpected end of file after header"),
              "tank.NSD: unexpected end of file after header");
    EXPECT_EQ(FileIO::messageAbout(QString(), "no file"), "no file");
}

namespace {

// A file of these bytes, or of that length with every byte zero but the
// last one given (a sparse file: long, taking little room).
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

void writeSparse(const QString& path, qint64 length, char last)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(length - 1));
    ASSERT_TRUE(f.seek(length - 1));
    ASSERT_EQ(f.write(&last, 1), 1);
}

} // namespace

TEST(FileIO, HoldSameBytesReadsTheOpenFileOnceForAllTheFilesOfItsLength)
{
    QTemporaryDir dir;
    // Several pieces long.
    QByteArray own(600 << 10, '\0');
    for (qsizetype k = 0; k < own.size(); ++k)
        own[k] = char((k * 131) >> 3);
    writeBytes(dir.filePath("own"), own);
    QByteArray lastDiffers = own;
    lastDiffers[own.size() - 1] = char(~own[own.size() - 1]);
    QByteArray firstDiffers = own;
    firstDiffers[0] = char(~own[0]);
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);

    const struct {
        const char* name;
        std::optional<QByteArray> bytes;  // nothing: made otherwise
        bool same;
    } files[] = {
        {"same", own, true},
        {"last differs", lastDiffers, false},
        {"first differs", firstDiffers, false},
        {"shorter", own.left(own.size() - 1), false},
        {"longer", own + 'x', false},
        {"missing", std::nullopt, false},
        {"folder", std::nullopt, false},
        {"pipe", std::nullopt, false},  // opened, it would wait for a writer
        {"link to same", std::nullopt, true},
        {"same again", own, true},
    };
    std::vector<QByteArray> paths;
    for (const auto& f : files) {
        if (f.bytes)
            writeBytes(dir.filePath(f.name), *f.bytes);
        paths.push_back(QFile::encodeName(dir.filePath(f.name)));
    }
    ASSERT_TRUE(QFile::link(dir.filePath("same"), dir.filePath("link to same")));

    QFile handle(dir.filePath("own"));
    ASSERT_TRUE(handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const FileIO::ComparisonCounts before = FileIO::comparisonCounts();
    std::vector<std::pair<qint64, qint64>> heard;
    const FileIO::SameBytes result = FileIO::holdSameBytes(
        handle.handle(), paths, [&](qint64 settled, qint64 total) { heard.push_back({settled, total}); });
    const std::vector<bool>& same = result.same;
    EXPECT_FALSE(result.unreadable);
    const FileIO::ComparisonCounts after = FileIO::comparisonCounts();

    ASSERT_EQ(same.size(), std::size(files));
    for (size_t i = 0; i < same.size(); ++i)
        EXPECT_EQ(same[i], files[i].same) << files[i].name;
    // Only the regular files of its length are opened, and the open file is
    // read once for all of them.
    EXPECT_EQ(after.filesOpened - before.filesOpened, 5);
    EXPECT_EQ(after.ownBytesRead - before.ownBytesRead, own.size());
    // What is settled climbs to the whole: the length once a path.
    const qint64 whole = qint64(own.size()) * qint64(paths.size());
    ASSERT_FALSE(heard.empty());
    for (size_t k = 1; k < heard.size(); ++k)
        EXPECT_LE(heard[k - 1].first, heard[k].first);
    EXPECT_EQ(heard.back(), std::make_pair(whole, whole));
}

namespace {

// Beside "own", count files of its length named by their number; those for
// which differs(i) holds differ in their last byte. All are longer than the
// first piece, so each file alike is kept open after it.
constexpr qint64 LookAlikeLength = 300 << 10;

struct LookAlikes {
    std::vector<QByteArray> paths;
    std::vector<bool> same;  // holds own's bytes
};

LookAlikes writeLookAlikes(const QTemporaryDir& dir, int count, const std::function<bool(int)>& differs)
{
    writeSparse(dir.filePath("own"), LookAlikeLength, 'z');
    LookAlikes files;
    for (int i = 0; i < count; ++i) {
        const QString path = dir.filePath(QString::number(i));
        writeSparse(path, LookAlikeLength, differs(i) ? 'y' : 'z');
        files.paths.push_back(QFile::encodeName(path));
        files.same.push_back(!differs(i));
    }
    return files;
}

} // namespace

// More files alike in their first piece than the process may keep open:
// they are compared group by group, and every one is let go.
TEST(FileIO, HoldSameBytesComparesMoreFilesThanItMayKeepOpen)
{
    QTemporaryDir dir;
    // The first file of each group differs in its last byte.
    const LookAlikes files = writeLookAlikes(dir, FileIO::MaxFilesComparedAtOnce + 40,
                                             [](int i) { return i % FileIO::MaxFilesComparedAtOnce == 0; });
    QFile handle(dir.filePath("own"));
    ASSERT_TRUE(handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const int descriptors = DescriptorLimit::open();
    const FileIO::ComparisonCounts before = FileIO::comparisonCounts();
    {
        // Room for one whole group, as many descriptors again for the rest of
        // the program, and a few more: not for every file at once.
        const DescriptorLimit limit(rlim_t(descriptors + 2 * FileIO::MaxFilesComparedAtOnce + 8));
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(FileIO::holdSameBytes(handle.handle(), files.paths).same, files.same);
    }
    EXPECT_EQ(DescriptorLimit::open(), descriptors);
    // The rest of the open file is read again for the second group only.
    EXPECT_LT(FileIO::comparisonCounts().ownBytesRead - before.ownBytesRead, 2 * LookAlikeLength);
}

// Far fewer descriptors free than a group may hold: the groups shrink to
// what the process may open, and every file is still told apart.
TEST(FileIO, HoldSameBytesComparesInGroupsThatFitTheDescriptorsLeft)
{
    QTemporaryDir dir;
    const LookAlikes files = writeLookAlikes(dir, 60, [](int i) { return i % 7 == 3; });
    QFile handle(dir.filePath("own"));
    ASSERT_TRUE(handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const int descriptors = DescriptorLimit::open();
    for (const int room : {1, 2, 6}) {
        SCOPED_TRACE(room);
        FileIO::SameBytes result;
        {
            const DescriptorLimit limit(DescriptorLimit::lowestFree() + rlim_t(room));
            ASSERT_TRUE(limit.active());
            result = FileIO::holdSameBytes(handle.handle(), files.paths);
        }
        EXPECT_FALSE(result.unreadable) << result.reason.toStdString();
        EXPECT_EQ(result.same, files.same);
        EXPECT_EQ(DescriptorLimit::open(), descriptors);
    }
}

// The groups take half the descriptors the process has left, so that the
// rest of the program (the progress window the comparison reports to, say)
// can still open files while a group is held.
TEST(FileIO, HoldSameBytesLeavesTheRestOfTheProgramDescriptorsToOpen)
{
    QTemporaryDir dir;
    const LookAlikes files = writeLookAlikes(dir, 40, [](int i) { return i % 5 == 2; });
    QFile handle(dir.filePath("own"));
    ASSERT_TRUE(handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    int refused = 0;
    FileIO::SameBytes result;
    {
        const DescriptorLimit limit(DescriptorLimit::lowestFree() + 8);
        ASSERT_TRUE(limit.active());
        result = FileIO::holdSameBytes(handle.handle(), files.paths, [&](qint64, qint64) {
            const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
            if (fd < 0)
                ++refused;
            else
                ::close(fd);
        });
    }
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(result.unreadable) << result.reason.toStdString();
    EXPECT_EQ(result.same, files.same);
}

// Descriptors the rest of the program opens while a group is held can leave
// none for the next file: the group is settled first, which frees its own,
// and the comparison goes on.
TEST(FileIO, HoldSameBytesSettlesTheGroupWhenNoDescriptorIsLeftForTheNextFile)
{
    QTemporaryDir dir;
    const LookAlikes files = writeLookAlikes(dir, 12, [](int i) { return i % 4 == 1; });
    QFile handle(dir.filePath("own"));
    ASSERT_TRUE(handle.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    const int descriptors = DescriptorLimit::open();
    std::vector<int> taken;
    FileIO::SameBytes result;
    {
        const DescriptorLimit limit(DescriptorLimit::lowestFree() + 8);
        ASSERT_TRUE(limit.active());
        result = FileIO::holdSameBytes(handle.handle(), files.paths, [&](qint64, qint64) {
            // Once the first file is held, everything but one descriptor
            // goes elsewhere.
            if (!taken.empty())
                return;
            for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
                taken.push_back(fd);
            ::close(taken.back());
            taken.pop_back();
        });
    }
    for (const int fd : taken)
        ::close(fd);
    ASSERT_FALSE(taken.empty());
    EXPECT_FALSE(result.unreadable) << result.reason.toStdString();
    EXPECT_EQ(result.same, files.same);
    EXPECT_EQ(DescriptorLimit::open(), descriptors);
}

// A file that cannot be opened or read might hold the bytes: it is never
// taken for one that differs. The comparison ends there, names it and
// lets every file go.
TEST(FileIO, HoldSameBytesNamesAFileItCannotCompare)
{
    QTemporaryDir dir;
    enum Kind { NoDescriptorLeft, NoAccess, Shortened, OwnWriteOnly };
    const struct {
        const char* label;
        Kind kind;
        size_t unreadable;
        int reason;  // errno; 0: the file got shorter
    } cases[] = {
        {"no descriptor left to open one", NoDescriptorLeft, 0, EMFILE},
        {"one that may not be read", NoAccess, 1, EACCES},
        {"one that got shorter while it was read", Shortened, 2, 0},
        {"the open file, open for writing only", OwnWriteOnly, FileIO::SameBytes::OwnFile, EBADF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const std::vector<QByteArray> paths = writeLookAlikes(dir, 3, [](int) { return false; }).paths;
        QFile handle(dir.filePath("own"));
        const QIODevice::OpenMode mode = c.kind == OwnWriteOnly ? QIODevice::WriteOnly | QIODevice::Append
                                                                : QIODevice::ReadOnly;
        ASSERT_TRUE(handle.open(mode | QIODevice::Unbuffered));
        const int descriptors = DescriptorLimit::open();
        FileIO::SameBytes result;
        int heard = 0;
        {
            std::optional<DescriptorLimit> limit;
            std::optional<OrdinaryUserAccess> ordinary;
            if (c.kind == NoDescriptorLeft) {
                limit.emplace(DescriptorLimit::lowestFree());
                ASSERT_TRUE(limit->active());
            }
            if (c.kind == NoAccess) {
                ASSERT_EQ(::chmod(paths[1].constData(), 0), 0);
                ordinary.emplace();
                ASSERT_TRUE(ordinary->active());
            }
            result = FileIO::holdSameBytes(handle.handle(), paths, [&](qint64, qint64) {
                // Once the three first pieces are alike, the third file
                // loses its end.
                if (c.kind == Shortened && ++heard == 3) {
                    ASSERT_EQ(::truncate(paths[2].constData(), LookAlikeLength - 1), 0);
                }
            });
        }
        ::chmod(paths[1].constData(), 0644);
        ASSERT_TRUE(result.unreadable.has_value());
        EXPECT_EQ(*result.unreadable, c.unreadable);
        EXPECT_EQ(result.reason.toStdString(), c.reason ? std::strerror(c.reason) : "it got shorter while it was read");
        EXPECT_EQ(DescriptorLimit::open(), descriptors);
    }
}
