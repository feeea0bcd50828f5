#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>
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
        {"a link to itself is replaced", {{"loop", "loop"}}, "loop", "loop", "loop"},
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
