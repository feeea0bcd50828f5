/*
 * Checks the 16-bit TARGA writer at two levels: TargaFile's encoding, size check and file-name
 * suggestion, and App::ExportPictAsTARGA driven through the AppFixture's scripted UI services. The
 * export tests queue answers in ui->savePaths, then read back the recorded dialog requests,
 * messages and progress events. They compare the written file with TargaFile::encode of the same
 * picture. samplePicture feeds both levels, so its six colours tie the byte-exact expectations to
 * the ImageMagick check at the end, which is skipped when no convert executable is found.
 */
#include "app/App.h"
#include "formats/targa/TargaFile.h"
#include "support/AppFixture.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

// Turns a hex literal into raw bytes, so expected file contents can be written as readable hex.
QByteArray hexBytes(const char* text) { return QByteArray::fromHex(QByteArray(text)); }

// Keeps the low 16 bits of App::ColorToInteger, the value form Picture::set takes in these tests.
uint16_t word(const QColor& color) { return uint16_t(App::ColorToInteger(color)); }

// A 3 x 2 picture: white, red, (8,16,24) / (7,7,7), green, blue.
PicturePtr samplePicture()
{
    PicturePtr p = makePicture(3, 2);
    p->set(0, 0, word(QColor(255, 255, 255)));
    p->set(1, 0, word(QColor(255, 0, 0)));
    p->set(2, 0, word(QColor(8, 16, 24)));
    p->set(0, 1, word(QColor(7, 7, 7)));
    p->set(1, 1, word(QColor(0, 255, 0)));
    p->set(2, 1, word(QColor(0, 0, 255)));
    return p;
}

// Gives an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expectation.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(TargaFile, HeaderAndPixelsAreByteExact)
{
    // Expect 30 bytes: the 18-byte header, where offsets 12 and 14 hold width 3 and height 2 as
    // little-endian words and 10h gives 16 bits per pixel, then six two-byte pixels.
    const QByteArray bytes = TargaFile::encode(*samplePicture());
    ASSERT_EQ(bytes.size(), 30);
    // Descriptor 20h: top row first, no attribute bits.
    EXPECT_EQ(bytes.left(18), hexBytes("000002000000000000000000030002001020"));
    // Pixels are little-endian 5-5-5 words built from the top five bits of each channel. (8,16,24)
    // gives 1<<10 | 2<<5 | 3 = 0x0443, stored 43 04. (7,7,7) drops to zero and white becomes
    // 0x7FFF.
    EXPECT_EQ(bytes.mid(18), hexBytes("ff7f" "007c" "4304" "0000" "e003" "1f00"));
}

TEST(TargaFile, BitFifteenIsNeverSetAndSidesAreLittleEndian)
{
    Picture p(300, 1);
    p.set(0, 0, 0xFFFF);
    const QByteArray bytes = TargaFile::encode(p);
    // Width 300 = 0x012C is stored low byte first as 2c 01, and height 1 as 01 00.
    EXPECT_EQ(bytes.mid(12, 4), hexBytes("2c010100"));
    // The input 0xFFFF comes out as 0x7FFF because bit 15 is cleared.
    EXPECT_EQ(bytes.mid(18, 2), hexBytes("ff7f"));
    EXPECT_EQ(bytes.size(), 18 + 2 * 300);
    // fitsSize accepts sides up to MaxSide and rejects zero.
    EXPECT_FALSE(TargaFile::fitsSize(TargaFile::MaxSide + 1, 1));
    EXPECT_TRUE(TargaFile::fitsSize(TargaFile::MaxSide, 1));
    EXPECT_FALSE(TargaFile::fitsSize(0, 1));
}

TEST(TargaFile, SuggestedFileNames)
{
    // Kind, index and hotspot enter the name only when with is true. The index is padded to three
    // digits after its sign, and longer numbers are kept whole.
    struct Case { const char* kind; int index, hx, hy; bool with; const char* name; };
    const Case cases[] = {
        {"Shadow", 5, 40, 37, true, "Shadow005.40.37.tga"},
        {"Hull", 0, 12, -4, true, "Hull000.12.-4.tga"},
        {"Hull", 1234, 0, 0, true, "Hull1234.0.0.tga"},
        {"Turret", -5, -1, 2, true, "Turret-005.-1.2.tga"},
        {"Hull", 7, 1, 1, false, "exported Hull.tga"},
        {"Screenshot", 0, 0, 0, false, "exported Screenshot.tga"},
    };
    // The expected name goes into the failure output so a broken row can be told apart.
    for (const Case& c : cases)
        EXPECT_EQ(TargaFile::suggestedFileName(c.kind, c.index, c.hx, c.hy, c.with), QString(c.name)) << c.name;
}

class TargaExport : public AppFixture {};

TEST_F(TargaExport, AsksForTheFileAndWritesIt)
{
    const QString path = tempPath("out.tga");
    // This queued path answers the save dialog, which the export opens because its path argument
    // is empty.
    ui->savePaths.push_back(path);
    // The arguments 5, 40, 37 and "Shadow" reappear in the suggested name Shadow005.40.37.tga.
    EXPECT_TRUE(app().ExportPictAsTARGA(QString(), 5, samplePicture(), 40, 37, "Shadow", true));

    ASSERT_EQ(ui->saveRequests.size(), 1u);
    const FileDialogRequest& r = ui->saveRequests[0];
    EXPECT_EQ(r.title, "Save as 16-bit TARGA-File");
    EXPECT_EQ(r.prompt, "enter name for a 16-bit TARGA-file to store the Shadow graphics.");
    EXPECT_EQ(r.buttonCaption, "Save");
    EXPECT_EQ(r.suggestedName, "Shadow005.40.37.tga");
    EXPECT_EQ(r.initialFolder, QDir::homePath());  // nothing chosen yet in this run
    ASSERT_EQ(r.filters.size(), 2);
    EXPECT_TRUE(r.filters[0].contains("*.tga"));
    // The file on disk must match the encoder byte for byte.
    EXPECT_EQ(readFile(path), TargaFile::encode(*samplePicture()));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(TargaExport, NothingHappensWithoutPictureOrWhenCancelled)
{
    // A null picture returns false before any dialog is opened.
    EXPECT_FALSE(app().ExportPictAsTARGA(QString(), 0, nullptr, 0, 0, "Shadow", true));
    EXPECT_TRUE(ui->saveRequests.empty());

    // With nothing queued in savePaths the dialog counts as cancelled: the call returns false and
    // leaves no progress, no message and no file.
    EXPECT_FALSE(app().ExportPictAsTARGA(QString(), 0, samplePicture(), 0, 0, "Hull", false));
    EXPECT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_TRUE(ui->progress.empty());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(QDir(tempDir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(TargaExport, FileThatCannotBeCreatedIsReportedWithoutProgress)
{
    const QString path = tempPath("no/such/folder/x.tga");
    // A path given directly skips the dialog. The failed create yields one message, and the empty
    // progress list shows the file is opened before progress starts.
    EXPECT_FALSE(app().ExportPictAsTARGA(path, 0, samplePicture(), 0, 0, "Hull", true));
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->progress.empty());
}

TEST_F(TargaExport, ProgressStagesEveryThirtyRows)
{
    using E = ScriptedUiServices::ProgressEvent;
    struct Case { int rows; std::vector<int> stages; };
    // A Stage event comes at each row index that is a multiple of 30. For 61 rows, indices 0 to 60
    // give 0, 30 and 60. For 30 rows, the last index is 29, so only 0 occurs.
    const Case cases[] = {{61, {0, 30, 60}}, {30, {0}}, {1, {0}}};
    for (const Case& c : cases) {
        // The fixture is shared across cases, so the previous case's events are dropped first.
        ui->progress.clear();
        ASSERT_TRUE(app().ExportPictAsTARGA(tempPath("p.tga"), 0, makePicture(2, c.rows), 0, 0, "Turret", true));
        ASSERT_GE(ui->progress.size(), 2u);
        EXPECT_EQ(ui->progress.front().kind, E::Init);
        // Init carries the row count as its range.
        EXPECT_EQ(ui->progress.front().value, c.rows);
        EXPECT_EQ(ui->progress.front().title, "Saving Turret TARGA file...");
        EXPECT_EQ(ui->progress.back().kind, E::Stop);
        std::vector<int> stages;
        for (const E& e : ui->progress)
            if (e.kind == E::Stage)
                stages.push_back(e.value);
        EXPECT_EQ(stages, c.stages) << c.rows << " rows";
    }
}

// A real image reader takes the export as the opaque picture it is.
TEST_F(TargaExport, ImageMagickReadsOpaquePixelsOfTheRightColours)
{
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty())
        GTEST_SKIP() << "ImageMagick is not installed";
    const QString path = tempPath("check.tga");
    ASSERT_TRUE(app().ExportPictAsTARGA(path, 0, samplePicture(), 0, 0, "Shadow", true));

    QProcess proc;
    // txt:- prints one header line and then one line per pixel.
    proc.start(convert, {path, "txt:-"});
    ASSERT_TRUE(proc.waitForFinished(30000));
    const QStringList lines = QString::fromUtf8(proc.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains("3,2,")) << lines[0].toStdString();
    // An srgba colour space would mean the reader saw an alpha channel.
    EXPECT_FALSE(lines[0].contains("srgba")) << "picture read with an alpha channel";

    // Expected colours as 5-bit channels, row by row.
    const int expected[6][3] = {{31, 31, 31}, {31, 0, 0}, {1, 2, 3}, {0, 0, 0}, {0, 31, 0}, {0, 0, 31}};
    // Captures x, y, the six-digit RGB hex and an optional two-digit alpha.
    const QRegularExpression pixel(R"(^(\d+),(\d+):.*#([0-9A-Fa-f]{6})([0-9A-Fa-f]{2})?\s)");
    for (int i = 0; i < 6; ++i) {
        const auto m = pixel.match(lines[i + 1]);
        ASSERT_TRUE(m.hasMatch()) << lines[i + 1].toStdString();
        // x + 3 * y equals i only if pixels arrive row by row in picture order.
        EXPECT_EQ(m.captured(1).toInt() + 3 * m.captured(2).toInt(), i);
        EXPECT_TRUE(m.captured(4).isEmpty() || m.captured(4).compare("FF", Qt::CaseInsensitive) == 0)
            << "transparent pixel: " << lines[i + 1].toStdString();
        const uint rgb = m.captured(3).toUInt(nullptr, 16);
        const int channels[3] = {int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF};
        // A 5-bit value c should read back near c * 255 / 31: channel value 3 gives about 24.7,
        // with a tolerance of 1.
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(channels[c], expected[i][c] * 255.0 / 31.0, 1.0) << lines[i + 1].toStdString();
    }
}
