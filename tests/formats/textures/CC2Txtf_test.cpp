/*
 * Exercises App::SaveCC2Txtf and App::LoadCC2Txtf end to end on the big-endian CC2 txtf format.
 * That format has a 16-byte header of tag, two 16-bit words and 32-bit width and height, followed
 * by 16-bit pixels. Each test builds files with the TextureFixture's Bytes writer and its tempPath
 * and writeFile helpers, then runs the app call. It then inspects the file on disk, the returned
 * picture, the path the loader hands back through its reference argument, and the recorded dialogs
 * and messages. A table of malformed files fixes which ones still give a picture and which single
 * message, if any, each produces.
 */
#include "app/FileTypes.h"
#include "formats/textures/TextureFixture.h"

#include <QDir>

namespace {

class CC2Txtf : public TextureFixture {};

// The default tag is "txtf"; other tags build files of a foreign or differently spelt kind.
QByteArray cc2Header(int width, int height, const char* tag = "txtf")
{
    return Bytes(true).raw(tag).i16(1).i16(0).i32(width).i32(height);
}

TEST_F(CC2Txtf, SaveWritesTheExactFileAndReadsItBack)
{
    auto pic = patternPicture(64, 48);
    const QString path = tempPath("HULL017");
    ASSERT_TRUE(app().SaveCC2Txtf(pic, path, "Hull"));
    expectNothingShown();
    const QByteArray file = readFile(path);
    // 6160 = 16 header bytes + 64 * 48 pixels * 2 bytes. The header's width 0x40 and height 0x30
    // are big-endian.
    ASSERT_EQ(file.size(), 6160);
    EXPECT_EQ(file, (Bytes(true).u8({0x74, 0x78, 0x74, 0x66, 0x00, 0x01, 0x00, 0x00,
                                     0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x30}).pixels(*pic).bytes()));

    // The loader takes the path by reference and rewrites it to the absolute path of the file it
    // read.
    QString readPath = path;
    const PicturePtr back = app().LoadCC2Txtf(readPath);
    ASSERT_TRUE(back);
    EXPECT_EQ(readPath, QFileInfo(path).absoluteFilePath());
    // A loaded picture is marked transparent. Pixels match only up to bit 15, which the format
    // does not keep.
    EXPECT_TRUE(back->transparent);
    EXPECT_TRUE(samePixelsIgnoringBit15(*back, *pic));
    expectNothingShown();
}

TEST_F(CC2Txtf, SaveReplacesAnOlderLongerFile)
{
    // 9000 filler bytes make sure the save truncates the file rather than only overwriting its
    // start.
    const QString path = writeFile("TURRET003", QByteArray(9000, 'x'));
    auto pic = patternPicture(2, 2);
    ASSERT_TRUE(app().SaveCC2Txtf(pic, path, "Turret"));
    EXPECT_EQ(readFile(path), (cc2Header(2, 2) + Bytes(true).pixels(*pic).bytes()));
}

TEST_F(CC2Txtf, SaveReplacesTheFileItCameFromWhateverTheLetterCase)
{
    // An installation's names are spelt in any case: the save goes back into
    // the game's own file, not into a second file beside it.
    ASSERT_TRUE(QDir(tempDir.path()).mkpath("Textures"));
    const QString real = writeFile("Textures/TXTR001", QByteArray(40, 'x'));
    auto pic = patternPicture(2, 2);
    // Both the folder and the file name differ in case, and the save must resolve them to the
    // existing TXTR001.
    ASSERT_TRUE(app().SaveCC2Txtf(pic, tempPath("textures/Txtr001"), "Hull"));
    EXPECT_EQ(readFile(real), (cc2Header(2, 2) + Bytes(true).pixels(*pic).bytes()));
    // Only one file exists afterwards, and no lower-case folder was created.
    EXPECT_EQ(QDir(tempPath("Textures")).entryList(QDir::Files), QStringList{"TXTR001"});
    EXPECT_FALSE(QDir(tempPath("textures")).exists());
    expectNothingShown();
}

TEST_F(CC2Txtf, LoadFindsTheFileWithoutRegardToCase)
{
    ASSERT_TRUE(QDir(tempDir.path()).mkpath("Textures"));
    const QString real = writeFile("Textures/TXTR001", cc2Header(1, 1) + Bytes(true).i16(0x7C00).bytes());
    QString path = tempPath("textures/txtr001");
    const PicturePtr pic = app().LoadCC2Txtf(path);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->at(0, 0), 0x7C00);
    // The path is rewritten to the spelling found on disk.
    EXPECT_EQ(path, real);
}

TEST_F(CC2Txtf, MissingFolderOrEmptyFileGivesNothingSilently)
{
    const QString folder = tempPath("folder");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString empty = writeFile("empty", QByteArray());
    // A missing file, a directory and an empty file given by path all give no picture, leave the
    // path untouched and show nothing.
    for (const QString& given : {tempPath("missing"), folder, empty}) {
        QString path = given;
        EXPECT_FALSE(app().LoadCC2Txtf(path));
        EXPECT_EQ(path, given);
    }
    expectNothingShown();
}

TEST_F(CC2Txtf, EmptyPathAsksAndACancelGivesNothing)
{
    QString path;
    // With no queued open path, the dialog is cancelled.
    EXPECT_FALSE(app().LoadCC2Txtf(path));
    ASSERT_EQ(ui->openRequests.size(), 1u);
    const FileDialogRequest& r = ui->openRequests[0];
    EXPECT_EQ(r.title, "Select a CC2-Txtf for Input");
    EXPECT_EQ(r.buttonCaption, "Select");
    EXPECT_EQ(r.prompt, "select a file for loading graphics file");
    EXPECT_EQ(r.filters, FileTypes::dialogFilters("any file"));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());

    // A picked file that gives no bytes says so, once.
    ui->openPaths.push_back(writeFile("picked-empty", QByteArray()));
    // An empty file picked in the dialog is reported, unlike one given by path, and the path stays
    // empty.
    EXPECT_FALSE(app().LoadCC2Txtf(path));
    EXPECT_TRUE(path.isEmpty());
    EXPECT_EQ(ui->messages, QStringList{"empty file: picked-empty or access denied."});
    ui->messages.clear();

    // A well-formed 1 x 2 file: the header followed by exactly two pixels.
    const QString chosen = writeFile("picked", cc2Header(1, 2) + Bytes(true).i16(1).i16(2).bytes());
    ui->openPaths.push_back(chosen);
    const PicturePtr pic = app().LoadCC2Txtf(path);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->height(), 2);
    EXPECT_EQ(path, chosen);
}

// Broken and unusual files: each gives its message (or none), a picture or
// none, and the absolute path handed back.
struct CC2Case {
    const char* name;
    QByteArray bytes;
    // Whether the load should still return a picture.
    bool picture;
    const char* message;  // "" = none; "%1" stands for the file name
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const CC2Case& c, std::ostream* os) { *os << c.name; }

class CC2Broken : public CC2Txtf, public ::testing::WithParamInterface<CC2Case> {};

TEST_P(CC2Broken, GivesItsMessageAndNoCrash)
{
    const CC2Case& c = GetParam();
    const QString file = writeFile("Txtr042", c.bytes);
    QString path = file;
    const PicturePtr pic = app().LoadCC2Txtf(path);
    EXPECT_EQ(bool(pic), c.picture);
    // The absolute path comes back for every row, even when no picture results.
    EXPECT_EQ(path, QFileInfo(file).absoluteFilePath());
    const QString expected = QString::fromLatin1(c.message).replace("%1", "Txtr042");
    if (expected.isEmpty())
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join(" | ").toStdString();
    else
        EXPECT_EQ(ui->messages, QStringList{expected});
}

// Tag case is ignored, and a foreign tag warns while decoding goes on. A cut header is reported
// unless the tag already warned. A zero or negative side gives nothing, silently. Short pixel data
// keeps a picture and warns. 0x7FFFFFFF by 0x7FFFFFFF warns about pixel data but gives no picture.
// Bytes past the pixels are ignored.
INSTANTIATE_TEST_SUITE_P(
    Table, CC2Broken,
    ::testing::Values(
        CC2Case{"upper_case_tag", cc2Header(1, 1, "TXTF") + Bytes(true).i16(1).bytes(), true, ""},
        CC2Case{"sprite_tag", cc2Header(1, 1, "SPRI") + Bytes(true).i16(1).bytes(), true,
                "%1: file format may be wrong, header found: SPRI"},
        CC2Case{"short_file_of_another_kind", QByteArray("abcdef"), false,
                "%1: file format may be wrong, header found: abcd"},  // one message for one cause
        CC2Case{"tag_only", QByteArray("txtf"), false, "unexpected end of file in the header: %1"},
        CC2Case{"ends_before_height", Bytes(true).raw("txtf").i16(1).i16(0).i32(2), false,
                "unexpected end of file in the header: %1"},
        CC2Case{"width_zero", cc2Header(0, 5), false, ""},
        CC2Case{"height_negative", cc2Header(5, -1), false, ""},
        CC2Case{"header_only", cc2Header(2, 3), true, "unexpected end of file in the pixel data: %1"},
        CC2Case{"two_of_six_pixels", cc2Header(3, 2) + Bytes(true).i16(1).i16(2).bytes(), true,
                "unexpected end of file in the pixel data: %1"},
        CC2Case{"gigabytes_in_16_bytes", cc2Header(0x7FFFFFFF, 0x7FFFFFFF), false,
                "unexpected end of file in the pixel data: %1"},
        CC2Case{"extra_bytes", cc2Header(1, 1) + Bytes(true).i16(3).raw("more").bytes(), true, ""}),
    [](const ::testing::TestParamInfo<CC2Case>& info) { return std::string(info.param.name); });

TEST_F(CC2Txtf, SaveWithoutUsablePathAsksAndCancelWritesNothing)
{
    auto pic = patternPicture(2, 2);
    // An empty path and a path in a missing folder both fall back to the save dialog. With nothing
    // queued, both cancel without writing anything or showing a message.
    EXPECT_FALSE(app().SaveCC2Txtf(pic, QString(), "Turret"));
    EXPECT_FALSE(app().SaveCC2Txtf(pic, tempPath("no/such/folder/T001"), "Turret"));
    ASSERT_EQ(ui->saveRequests.size(), 2u);
    const FileDialogRequest& r = ui->saveRequests[0];
    EXPECT_EQ(r.title, "Enter Name for new Turret Txtf-File");
    EXPECT_EQ(r.prompt, "enter name for the new Turret.");
    EXPECT_EQ(r.buttonCaption, "Save");
    // The suggested name is fixed and does not follow the kind.
    EXPECT_EQ(r.suggestedName, "new Txtr");
    EXPECT_EQ(r.filters, FileTypes::dialogFilters("any file"));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(QDir(tempDir.path()).entryList(QDir::Files).isEmpty());

    ui->savePaths.push_back(tempPath("chosen"));
    EXPECT_TRUE(app().SaveCC2Txtf(pic, QString(), "Hull"));
    // 16 header bytes plus four two-byte pixels.
    EXPECT_EQ(readFile(tempPath("chosen")).size(), 16 + 8);
}

TEST_F(CC2Txtf, SaveOfNoPictureDoesNothingAndAFailedWriteIsReported)
{
    // A null picture or one of zero width returns false without a dialog or message.
    EXPECT_FALSE(app().SaveCC2Txtf(nullptr, tempPath("a"), "Hull"));
    EXPECT_FALSE(app().SaveCC2Txtf(makePicture(0, 4), tempPath("a"), "Hull"));
    expectNothingShown();

    ui->savePaths.push_back(tempPath("missing/folder/b"));
    EXPECT_FALSE(app().SaveCC2Txtf(patternPicture(1, 1), QString(), "Hull"));
    // The message names only the file, not its folder.
    EXPECT_EQ(ui->messages, QStringList{"b: Unable to create file or access denied."});
}

} // namespace
