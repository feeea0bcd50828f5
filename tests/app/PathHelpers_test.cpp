/*
 * Checks App's path helpers against fixed cases: taking the name and suffix off a path, adding a
 * trailing slash, finding the program's own folder, telling readable files from folders and
 * missing ones, and reading a file's first bytes as a header.
 */
#include "app/App.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

// The suffix comes only from the last path part, so a dot in a folder name gives no type,
// 'tank.tar.gz' gives only 'gz', and a name ending in a dot or a path ending in a slash gives an
// empty type.
TEST(PathHelpers, FileNameAndFileType)
{
    struct Case {
        QString path;
        QString name;
        QString type;
    } const cases[] = {
        {"/Disk/Textures/tank.tex", "tank.tex", "tex"},
        {"/Disk/Release 1.2/tank", "tank", ""},  // a dot in a folder name is no suffix
        {"/Disk/Folder/name", "name", ""},
        {"/Disk/Folder/name.", "name.", ""},
        {"/Disk/Folder/", "", ""},
        {"tank.tar.gz", "tank.tar.gz", "gz"},
        {"plain", "plain", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // The path is streamed into each failure message so the broken case is named, since the
        // whole table is checked in one loop.
        EXPECT_EQ(App::gmGetFileNameFromPath(c.path), c.name) << c.path.toStdString();
        EXPECT_EQ(App::gmGetFiletypeFromPath(c.path), c.type) << c.path.toStdString();
    }
}

TEST(PathHelpers, AddPathDelimiter)
{
    // An empty path stays empty rather than becoming '/', which would name the root folder.
    EXPECT_EQ(App::gmAddPathDelimiter(""), "");
    EXPECT_EQ(App::gmAddPathDelimiter("/Disk/Folder"), "/Disk/Folder/");
    EXPECT_EQ(App::gmAddPathDelimiter("/Disk/Folder/"), "/Disk/Folder/");
}

TEST(PathHelpers, ProgramHomeFolderHoldsTheRunningProgram)
{
    const QString home = App::gmGetProgramHomeFolder();
    ASSERT_TRUE(home.endsWith('/'));
    EXPECT_TRUE(QFileInfo(home).isDir());
    // The returned folder must hold the test binary itself, found by joining the running
    // executable's file name onto it.
    EXPECT_TRUE(QFileInfo::exists(home + QFileInfo(QCoreApplication::applicationFilePath()).fileName()));
}

TEST(PathHelpers, FileExistsOnlyForReadableFiles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("a.bin");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_TRUE(App::gmDoesFileExists(file));
    EXPECT_FALSE(App::gmDoesFileExists(""));
    EXPECT_FALSE(App::gmDoesFileExists(dir.path()));
    EXPECT_FALSE(App::gmDoesFileExists(dir.filePath("missing")));
    // A root process can still read the file after the permission change, so the unreadable case
    // is only checked for other users; the owner is left with write permission only.
    if (geteuid() != 0) {  // root reads everything
        f.setPermissions(QFileDevice::WriteOwner);
        EXPECT_FALSE(App::gmDoesFileExists(file));
    }
}

// The header is the file's first bytes, at most four, each byte becoming one Latin-1 character, so
// a zero byte or 0xff survives; six bytes starting 'IRPS' give 'IRPS'.
TEST(PathHelpers, FileHeaderIsUpToFourBytes)
{
    QTemporaryDir dir;
    struct Case {
        QByteArray bytes;
        QString header;
    } const cases[] = {
        {"IRPS\x01\x02", "IRPS"}, {"ab", "ab"}, {"", ""}, {QByteArray("\x00\xff\x10", 3), QString::fromLatin1("\x00\xff\x10", 3)},
    };
    int i = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::number(i++));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        EXPECT_EQ(App::gmDetermineFileHeaderID(path), c.header);
    }
    // Neither a missing file nor a folder yields a header.
    EXPECT_EQ(App::gmDetermineFileHeaderID(dir.filePath("missing")), "");
    EXPECT_EQ(App::gmDetermineFileHeaderID(dir.path()), "");
}
