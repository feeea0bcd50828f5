#include "platform/AtomicFileWriter.h"
#include "platform/FileIO.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using FileIO::AtomicFileWriter;

namespace {

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

TEST(AtomicFileWriter, TheTargetChangesOnlyAtTheCommit)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("archive.azp");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    for (auto durability : {AtomicFileWriter::Durability::SyncOnCommit, AtomicFileWriter::Durability::NoSync}) {
        AtomicFileWriter out(path, durability);
        ASSERT_TRUE(out.open());
        ASSERT_TRUE(out.write("new ", 4));
        ASSERT_TRUE(out.write("bytes", 5));
        EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old"));
        ASSERT_TRUE(out.commit());
        EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("new bytes"));
        ASSERT_TRUE(FileIO::writeFileAtomically(path, "old"));
    }
    // The replaced file's permissions stay; no temporary file is left.
    const QFile::Permissions modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & modeBits, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);
    EXPECT_EQ(entries(dir), QStringList{"archive.azp"});
}

TEST(AtomicFileWriter, AWriterNotCommittedLeavesNoTrace)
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

TEST(AtomicFileWriter, AFailedWriteKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.bin");
    ASSERT_TRUE(FileIO::writeFileAtomically(path, "old contents"));
    AtomicFileWriter out(path, AtomicFileWriter::Durability::NoSync);
    bool opened = false, written = true, later = true, committed = true;
    {
        const FileSizeLimit limit(16);
        ASSERT_TRUE(limit.active());
        opened = out.open();
        const QByteArray big(100000, 'n');
        written = out.write(big.constData(), big.size());
        later = out.write("x", 1);
        committed = out.commit();
    }
    EXPECT_TRUE(opened);
    EXPECT_FALSE(written);
    EXPECT_FALSE(later);
    EXPECT_FALSE(committed);
    EXPECT_FALSE(out.errorString().isEmpty());
    EXPECT_EQ(FileIO::readWholeFile(path).value(), QByteArray("old contents"));
    EXPECT_EQ(entries(dir), QStringList{"keep.bin"});
}

TEST(AtomicFileWriter, RefusesWhatCannotBecomeAFile)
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

TEST(AtomicFileWriter, AppendsRangesOfOtherFilesAndSaysWhenTheyFallShort)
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

TEST(AtomicFileWriter, AppendsFromAnotherFileSystemToo)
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
    AtomicFileWriter out(dir.filePath("target"), AtomicFileWriter::Durability::NoSync);
    ASSERT_TRUE(out.open());
    EXPECT_EQ(out.appendFile(source, bytes.size()), AtomicFileWriter::Append::Done);
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(FileIO::readWholeFile(dir.filePath("target")).value(), bytes);
}
