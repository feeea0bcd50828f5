#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "support/DescriptorLimit.h"
#include "support/FailingSystemCalls.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using FileIO::AtomicFileWriter;

namespace {

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Where the temporary file stands while a writer writes: nowhere (the file
// system keeps it unnamed) or under a hidden name, as on file systems that
// cannot.
enum class Temporary { Unnamed, Named };

const char* temporaryName(Temporary kind) { return kind == Temporary::Unnamed ? "Unnamed" : "Named"; }

void PrintTo(Temporary kind, std::ostream* os) { *os << temporaryName(kind); }

// Every behaviour of the writer holds on both paths.
class AtomicWrites : public ::testing::TestWithParam<Temporary> {
protected:
    void SetUp() override
    {
        if (GetParam() == Temporary::Named)
            named_ = std::make_unique<AtomicFileWriter::NamedTemporaryFiles>();
    }

private:
    std::unique_ptr<AtomicFileWriter::NamedTemporaryFiles> named_;
};

// True when the folder's file system can hold a file without a name.
bool keepsFilesUnnamed(const QTemporaryDir& dir)
{
    const int fd = ::open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Temporaries, AtomicWrites, ::testing::Values(Temporary::Unnamed, Temporary::Named),
                         [](const auto& info) { return std::string(temporaryName(info.param)); });

TEST_P(AtomicWrites, TheFileBeingWrittenIsUnnamedWhereTheFileSystemAllowsIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.azp");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
    if (GetParam() == Temporary::Unnamed && !keepsFilesUnnamed(dir))
        GTEST_SKIP() << "the temporary folder's file system keeps no file unnamed";
    AtomicFileWriter out(path);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(out.write("new", 3));
    const QStringList whileWriting = entries(dir);
    if (GetParam() == Temporary::Unnamed) {
        EXPECT_EQ(whileWriting, QStringList{"old.azp"});
    } else {
        ASSERT_EQ(whileWriting.size(), 2);
        EXPECT_TRUE(whileWriting.front().startsWith(".umbrak-")) << whileWriting.front().toStdString();
    }
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("new"));
    EXPECT_EQ(entries(dir), QStringList{"old.azp"});
}

// A program killed while it saves (SIGKILL, no chance to clean up) leaves
// the old file whole and nothing beside it. The child writes 32 MB, says so
// through a pipe and waits there to be killed.
TEST(AtomicFileWriterKilled, LeavesOnlyTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.azp");
    const QByteArray old(1 << 20, 'o');
    ASSERT_TRUE(FileIO::writeFileAtomically(path, old));
    if (!keepsFilesUnnamed(dir))
        GTEST_SKIP() << "the temporary folder's file system keeps no file unnamed";
    const QByteArray target = QFile::encodeName(path);
    const std::vector<char> chunk(1 << 20, 'n');
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        AtomicFileWriter out(target);
        bool written = out.open();
        for (int i = 0; written && i < 32; ++i)
            written = out.write(chunk.data(), qint64(chunk.size()));
        const char said = written ? 'w' : 'f';
        if (::write(ready[1], &said, 1) == 1)
            ::pause();
        ::_exit(1);
    }
    ::close(ready[1]);
    char said = 0;
    const ssize_t heard = ::read(ready[0], &said, 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(heard, 1);
    EXPECT_EQ(said, 'w');
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(entries(dir), QStringList{"old.azp"});
    EXPECT_EQ(FileIO::readWholeFile(path).value(), old);
}

TEST_P(AtomicWrites, TheTargetChangesOnlyAtTheCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.azp");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "in a batch" : "alone");
        AtomicFileWriter out(path);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write("new ", 4));
        ASSERT_TRUE(out.write("bytes", 5));
        EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old"));
        if (batched) {
            FileIO::CommitBatch batch({});
            ASSERT_TRUE(out.commit(batch, 0));
            EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old"));
        } else {
            ASSERT_TRUE(out.commit());
        }
        EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("new bytes"));
        ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
    }
    // The replaced file's permissions stay; no temporary file is left.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(entries(dir), QStringList{"archive.azp"});
}

TEST_P(AtomicWrites, AWriterNotCommittedLeavesNoTrace)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("kept");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
    {
        AtomicFileWriter cancelled(path);
        ASSERT_TRUE(cancelled.open());
        ASSERT_TRUE(cancelled.write("x", 1));
        cancelled.cancel();
        EXPECT_FALSE(cancelled.commit());
        AtomicFileWriter dropped(dir.filePath("new"));
        ASSERT_TRUE(dropped.open());
        ASSERT_TRUE(dropped.write("x", 1));
    }
    EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old"));
    EXPECT_EQ(entries(dir), QStringList{"kept"});
}

TEST_P(AtomicWrites, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.bin");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, "old contents"));
    AtomicFileWriter out(path);
    AtomicFileWriter member(dir.filePath("member"));
    bool opened = false, written = true, later = true, committed = true, held = true;
    {
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        opened = out.open();
        const QByteArray big(100000, 'n');
        written = out.write(big.constData(), big.size());
        later = out.write("x", 1);
        committed = out.commit();
        FileIO::CommitBatch batch({});
        opened = opened && member.open();
        held = member.write(big.constData(), big.size()) || member.commit(batch, 0);
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(held);
    EXPECT_FALSE(written);
    EXPECT_FALSE(later);
    EXPECT_FALSE(committed);
    EXPECT_FALSE(out.errorString().isEmpty());
    EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old contents"));
    EXPECT_EQ(entries(dir), QStringList{"keep.bin"});
}

TEST_P(AtomicWrites, RefusesWhatCannotBecomeAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    for (const QString& path : {dir.filePath("folder"), dir.filePath("missing/x"), QString()}) {
        AtomicFileWriter out(path);
        EXPECT_FALSE(out.open()) << path.toStdString();
        EXPECT_FALSE(out.write("x", 1));
        EXPECT_FALSE(out.commit());
        EXPECT_FALSE(out.errorString().isEmpty());
    }
    EXPECT_EQ(entries(dir), QStringList{"folder"});
}

TEST_P(AtomicWrites, AppendsRangesOfOtherFilesAndSaysWhenTheyFallShort)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("source");
    ASSERT_TRUE(FileIO::writeFileAtomically(source, "0123456789"));
    QFile in(source);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    using Append = AtomicFileWriter::Append;
    AtomicFileWriter out(dir.filePath("target"));
    ASSERT_TRUE(out.open());
    EXPECT_EQ(out.appendFrom(in.handle(), 7, 3), Append::Done);
    EXPECT_EQ(out.appendFrom(in.handle(), 0, 0), Append::Done);
    EXPECT_EQ(out.appendFile(source, 10), Append::Done);
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(FileIO::readWholeFile(dir.filePath("target")).value(), QByteArray("789" "0123456789"));

    // Past the end, before the start, or a file of another length than
    // promised: the source fails, not the writer.
    AtomicFileWriter other(dir.filePath("other"));
    ASSERT_TRUE(other.open());
    EXPECT_EQ(other.appendFrom(in.handle(), 8, 3), Append::SourceFailed);
    EXPECT_EQ(other.appendFrom(in.handle(), -1, 2), Append::SourceFailed);
    EXPECT_EQ(other.appendFile(source, 9), Append::SourceFailed);
    EXPECT_EQ(other.appendFile(dir.filePath("missing"), 0), Append::SourceFailed);
    EXPECT_EQ(other.appendFile(dir.path(), 0), Append::SourceFailed);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
    EXPECT_EQ(other.appendFile(dir.filePath("pipe"), 0), Append::SourceFailed);  // without waiting for a writer
    EXPECT_TRUE(other.write("x", 1));
}

TEST_P(AtomicWrites, AppendsFromAnotherFileSystemToo)
{
    // A source in memory (where the system has such a folder): the copy
    // cannot stay inside the kernel and goes through a buffer.
    QTemporaryDir memory(QStringLiteral("/dev/shm/umbrak-test-XXXXXX"));
    if (!memory.isValid())
        GTEST_SKIP() << "no /dev/shm";
    const QString source = memory.filePath("source");
    const QByteArray bytes(3 << 20, 's');
    ASSERT_TRUE(FileIO::writeFileAtomically(source, bytes));
    QTemporaryDir dir;
    AtomicFileWriter out(dir.filePath("target"));
    ASSERT_TRUE(out.open());
    EXPECT_EQ(out.appendFile(source, bytes.size()), AtomicFileWriter::Append::Done);
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(FileIO::readWholeFile(dir.filePath("target")).value(), bytes);
}

// What a power cut can leave: a file renamed before its data is on the disk
// can leave the name with an empty file, whether it replaced a file or took
// a new name, and a rename whose folder is not flushed can bring the old
// file back after the save said it was done. A commit flushes the file
// before the rename and the folder after it.
TEST_P(AtomicWrites, FlushesTheFileBeforeTheRenameAndTheFolderAfter)
{
    for (const char* existing : {"", "file", "link"}) {
        SCOPED_TRACE(existing);
        QTemporaryDir dir;
        const QString path = dir.filePath("target");
        if (QByteArray(existing) == "file") {
            ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
        } else if (QByteArray(existing) == "link") {
            ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), path));
        }
        AtomicFileWriter::DurableSteps steps;
        AtomicFileWriter out(path);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write("new", 3));
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(steps.steps(), (std::vector<std::string>{"flush file " + path.toStdString(),
                                                           "rename to " + path.toStdString(),
                                                           "flush folder " + dir.path().toStdString()}));
    }
}

// Many files of one command reach the disk together: the batch waits for
// all their data, flushes each file, and only then renames any of them, in
// the order they were handed over, so a power cut leaves every name as it
// was or with its whole new file; then it flushes the folder, so that they
// are all in place when the command says it is done. Nothing but its own
// files and their folder is flushed.
TEST_P(AtomicWrites, ABatchPutsEveryFileOnTheDiskBeforeAnyRename)
{
    QTemporaryDir dir;
    const QString at = dir.path();
    const std::string folder = at.toStdString();
    ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("old"), "old"));
    const std::vector<std::pair<QString, QByteArray>> files{
        {"old", "new over old"}, {"new", "new"}, {"twice", "first"}, {"twice", "second"}};
    AtomicFileWriter::DurableSteps steps;
    std::vector<std::string> expected;
    {
        FileIO::CommitBatch batch([](size_t tag, const QString& reason) {
            ADD_FAILURE() << "file " << tag << " failed: " << reason.toStdString();
        });
        for (size_t i = 0; i < files.size(); ++i) {
            AtomicFileWriter out(dir.filePath(files[i].first));
            ASSERT_TRUE(out.open());
            ASSERT_TRUE(out.write(files[i].second.constData(), files[i].second.size()));
            ASSERT_TRUE(out.commit(batch, i));
        }
        EXPECT_TRUE(steps.steps().empty());
        EXPECT_EQ(FileIO::readWholeFile(dir.filePath("old")).value(), QByteArray("old"));
        EXPECT_FALSE(QFile::exists(dir.filePath("new")));
        if (GetParam() == Temporary::Unnamed && keepsFilesUnnamed(dir)) {
            EXPECT_EQ(entries(dir), QStringList{"old"});
        }
        batch.settle();
    }
    for (const char* step : {"wait for file ", "flush file ", "rename to "})
        for (const auto& file : files)
            expected.push_back(step + folder + "/" + file.first.toStdString());
    expected.push_back("flush folder " + folder);
    EXPECT_EQ(steps.steps(), expected);
    EXPECT_EQ(entries(dir), (QStringList{"new", "old", "twice"}));
    EXPECT_EQ(FileIO::readWholeFile(dir.filePath("old")).value(), QByteArray("new over old"));
    EXPECT_EQ(FileIO::readWholeFile(dir.filePath("twice")).value(), QByteArray("second"));
}

// Each file a batch holds keeps a file open: it holds half the descriptors
// the process has left, as few as a low limit of open files leaves and as
// many as a high one does. Under a low limit it puts its files in place more
// often, and every file still reaches its place, flushed once, with the
// folder flushed once at the end.
TEST_P(AtomicWrites, ABatchHoldsWhatTheLimitOfOpenFilesLeavesRoomFor)
{
    QTemporaryDir dir;
    // No count of its own caps it: under the usual limits it takes hundreds.
    struct rlimit now {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &now), 0);
    const int open = DescriptorLimit::open();
    for (const int room : {40, int(std::min<rlim_t>(now.rlim_cur - rlim_t(open), 4000))}) {
        SCOPED_TRACE(room);
        const DescriptorLimit limit(rlim_t(open + room));
        ASSERT_TRUE(limit.active());
        EXPECT_EQ(FileIO::CommitBatch({}).capacity(), room / 2);
    }
    constexpr int Files = 60;
    AtomicFileWriter::DurableSteps steps;
    std::vector<size_t> failed;
    int capacity = 0;
    {
        const DescriptorLimit limit(rlim_t(DescriptorLimit::open() + 16));
        ASSERT_TRUE(limit.active());
        FileIO::CommitBatch batch([&](size_t tag, const QString&) { failed.push_back(tag); });
        capacity = batch.capacity();
        for (int i = 0; i < Files; ++i) {
            AtomicFileWriter out(dir.filePath(QString::number(i)));
            if (!out.open() || !out.write("x", 1) || !out.commit(batch, size_t(i)))
                failed.push_back(size_t(i));
            // The files held so far wait unnamed; those of a full batch are
            // in place.
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), (i + 1) / capacity * capacity) << i;
        }
    }
    EXPECT_TRUE(failed.empty()) << failed.size() << " files failed";
    EXPECT_EQ(entries(dir).size(), Files);
    EXPECT_EQ(capacity, 8);
    const auto count = [&](const std::string& kind) {
        return std::count_if(steps.steps().begin(), steps.steps().end(),
                             [&](const std::string& step) { return step.rfind(kind, 0) == 0; });
    };
    EXPECT_EQ(count("flush file "), Files);
    EXPECT_EQ(count("rename to "), Files);
    EXPECT_EQ(count("flush folder "), 1);
    EXPECT_EQ(steps.steps().back(), "flush folder " + dir.path().toStdString());
}

// What the batch meets on its way to the disk fails the files it meets it
// for, each named with the system's reason: their targets stay as they were
// and nothing is left of them. A folder that cannot be flushed after the
// renames fails none: the files are in place.
struct BatchFailure {
    const char* label;
    std::vector<long> calls;
    bool failsTheFiles;
    bool unnamedOnly;  // the call is made only for a file kept unnamed
};

void PrintTo(const BatchFailure& c, std::ostream* os) { *os << c.label; }

TEST_P(AtomicWrites, ABatchFailsTheFilesWhoseWayToTheDiskFails)
{
    if (!systemCallsCanFail())
        GTEST_SKIP() << "system calls cannot be made to fail here";
    const BatchFailure cases[] = {
        {"the wait for the data", {SYS_sync_file_range}, true, false},
        {"the flush of a file", {SYS_fdatasync}, true, false},
        {"the name given to an unnamed file", {SYS_linkat}, true, true},
        {"the rename", {SYS_rename, SYS_renameat, SYS_renameat2}, true, false},
        {"the flush of the folder", {SYS_fsync}, false, false},
    };
    for (const BatchFailure& c : cases) {
        SCOPED_TRACE(c.label);
        QTemporaryDir dir;
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("a"), "old a"));
        ASSERT_TRUE(FileIO::writeFileAtomically(dir.filePath("b"), "old b"));
        const bool fails = c.failsTheFiles
            && (!c.unnamedOnly || (GetParam() == Temporary::Unnamed && keepsFilesUnnamed(dir)));
        std::vector<std::pair<size_t, QString>> failed;
        AtomicFileWriter::DurableSteps steps;
        ASSERT_TRUE(runWithFailingCalls(c.calls, EIO, [&] {
            FileIO::CommitBatch batch([&](size_t tag, const QString& reason) { failed.push_back({tag, reason}); });
            for (const char* name : {"a", "b", "c"}) {
                AtomicFileWriter out(dir.filePath(name));
                ASSERT_TRUE(out.open());
                ASSERT_TRUE(out.write("new", 3));
                ASSERT_TRUE(out.commit(batch, size_t(name[0] - 'a')));
            }
        }));
        const QString eio = QString::fromLocal8Bit(std::strerror(EIO));
        if (fails) {
            EXPECT_EQ(failed, (std::vector<std::pair<size_t, QString>>{{0, eio}, {1, eio}, {2, eio}}));
            EXPECT_EQ(entries(dir), (QStringList{"a", "b"}));
            EXPECT_EQ(FileIO::readWholeFile(dir.filePath("a")).value(), QByteArray("old a"));
            EXPECT_EQ(FileIO::readWholeFile(dir.filePath("b")).value(), QByteArray("old b"));
            // No folder to flush: nothing was renamed into it.
            EXPECT_EQ(std::count(steps.steps().begin(), steps.steps().end(), "flush folder " + dir.path().toStdString()),
                      0);
        } else {
            EXPECT_TRUE(failed.empty());
            EXPECT_EQ(entries(dir), (QStringList{"a", "b", "c"}));
            for (const char* name : {"a", "b", "c"})
                EXPECT_EQ(FileIO::readWholeFile(dir.filePath(name)).value(), QByteArray("new")) << name;
        }
    }
}

// A file the batch cannot put in its place is named to the caller; the
// others go on, and nothing is left of it.
TEST_P(AtomicWrites, ABatchNamesTheFileItCouldNotPutInPlace)
{
    QTemporaryDir dir;
    std::vector<size_t> failed;
    std::vector<QString> reasons;
    {
        FileIO::CommitBatch batch([&](size_t tag, const QString& reason) {
            failed.push_back(tag);
            reasons.push_back(reason);
        });
        for (size_t i = 0; i < 3; ++i) {
            AtomicFileWriter out(dir.filePath(QString::number(i)));
            ASSERT_TRUE(out.open());
            ASSERT_TRUE(out.write("x", 1));
            ASSERT_TRUE(out.commit(batch, i));
        }
        // A folder takes the place of the second file's target meanwhile.
        ASSERT_TRUE(QDir(dir.path()).mkpath("1/inside"));
    }
    EXPECT_EQ(failed, std::vector<size_t>{1});
    EXPECT_FALSE(reasons.empty() || reasons.front().isEmpty());
    EXPECT_EQ(entries(dir), (QStringList{"0", "1", "2"}));
    EXPECT_TRUE(QFileInfo(dir.filePath("1")).isDir());
    EXPECT_EQ(FileIO::readWholeFile(dir.filePath("2")).value(), QByteArray("x"));
}

// A save of several files flushes each of their folders once, after the last
// rename; scopes nest, and the outermost one flushes.
TEST_P(AtomicWrites, AFolderFlushScopeFlushesEachFolderOnceWhenItEnds)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QString a = dir.filePath("a"), b = dir.filePath("b"), c = dir.filePath("sub/c");
    const auto written = [](const QString& path) {
        return std::vector<std::string>{"flush file " + path.toStdString(), "rename to " + path.toStdString()};
    };
    const auto then = [](std::vector<std::string> steps, const std::vector<std::string>& more) {
        steps.insert(steps.end(), more.begin(), more.end());
        return steps;
    };
    AtomicFileWriter::DurableSteps steps;
    {
        const FileIO::FolderFlushScope outer;
        ASSERT_TRUE(FileIO::writeFileAtomically(a, "a"));
        {
            const FileIO::FolderFlushScope inner;
            ASSERT_TRUE(FileIO::writeFileAtomically(c, "c"));
            ASSERT_TRUE(FileIO::writeFileAtomically(b, "b"));
        }
        ASSERT_TRUE(FileIO::writeFileAtomically(a, "again"));
        EXPECT_EQ(steps.steps(), then(then(then(written(a), written(c)), written(b)), written(a)));
    }
    const std::vector<std::string> scoped =
        then(then(then(then(written(a), written(c)), written(b)), written(a)),
             {"flush folder " + dir.path().toStdString(), "flush folder " + dir.filePath("sub").toStdString()});
    EXPECT_EQ(steps.steps(), scoped);
    // Outside any scope a commit flushes its folder at once again.
    ASSERT_TRUE(FileIO::writeFileAtomically(b, "b"));
    EXPECT_EQ(steps.steps(), then(then(scoped, written(b)), {"flush folder " + dir.path().toStdString()}));
}
