/*
 * Checks the settings file in both directions: the text built from the start values must match
 * DefaultLines byte for byte, and changed values must appear in their own encodings. On disk, a
 * write either replaces the whole old file or leaves it untouched, and it falls back to the
 * program folder. A parameterised table then writes one crafted file per case, reads it through
 * ReadPreferencesFile and inspects the App fields together with the returned WindowKeysRead. A
 * second table and two round-trip tests cover the rule that the four sprite role colours stay
 * distinct after reading, even when the file names clashing colours.
 */
#include "prefs/PreferencesFile.h"

#include "formats/sprites/SpriteTestSupport.h"
#include "model/VehicleTeamClass.h"
#include "platform/FileIO.h"
#include "prefs/PreferencesFolders.h"
#include "prefs/WindowPrefsClass.h"
#include "support/AppFixture.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <array>
#include <functional>
#include <ostream>

namespace {

// The exact 62 lines, comments included, that the writer must produce from the start values, in
// order. The team sequence is split over two literals that the compiler joins, so it is still one
// line.
const char* const DefaultLines[] = {
    "// this is the preferences file of Umbrak.exe",
    "UmbrakVersion = 2.5.1",
    "// last used folders (no leading blanks accepted):",
    "CC2Installation-Folder = Close Combat",
    "CC2Installation-IsMac = 1",
    "CC2EditingPrefered = 1",
    "// search mode for CC2 application when loading a complete CC2 installation (0 = never):",
    "CC2ExeSearchMode = 0",
    "// CC2 application filename to search for (no leading blanks allowed):",
    "CC2ExeFilename = A Bridge Too Far",
    "// CC2 vehicle sequence (turreted = 1; hull-only = 0):",
    "CC2TurretSequence = 1101100111110000011100100000011100110000010000001100001",
    "// CC2 team class sequence using vehicles (three digits per team):",
    "CC2TeamSequence = 006008010012014015016017018019020021022023024026029030031033034035037038055056057058059060062"
    "063064065066067068069070071072073074075076077078079080081090091100111132",
    "// CC2 reserved file name prefixes:",
    "CC2TexturePrefix = Txtr",
    "CC2VehSPrefix = VehS",
    "CC2VehBPrefix = VehB",
    "// CC2 ABTF-EXE patching identifier string inside object code terminating the hotpoint table:",
    "CC2ExePatchId = Txtr",
    "// CC4/5 reserved file name infixes (case sensitive):",
    "CC5HullString = hull",
    "CC5TurretString = turr",
    "// having hotpoint coordinates included into suggested filename when exporting TARGA:",
    "ExportTGAWithHotpointInFilename = 1",
    "// how many undo steps to be stored (not more than100):",
    "UndoCircleSize = 10",
    "// special colors used for interpreting sprite-files (written as 16-bit hex):",
    "ColorTransparency = 7FFF",
    "ColorShadow = 4EE0",
    "ColorFillarea = 7D91",
    "Color2ndShadow = 7FE1",
    "// last colors used for editing (written as 16-bit hex):",
    "ColorForeground = 4EE0",
    "ColorBackground = 7FFF",
    "// last pen and brush sizes used for editing:",
    "PenSize = 1",
    "BrushWidth = 3",
    "BrushOrientation = 0",
    "MaxPenSize = 29",
    "MaxBrushWidth = 55",
    "// max. possible border width for editing windows:",
    "MaxBorderWidth = 500",
    "// last used window coordinates:",
    "WToolsX0 = 0",
    "WToolsY0 = 0",
    "WVehiclesX0 = 0",
    "WVehiclesY0 = 0",
    "WVehiclesWidth = 0",
    "WVehiclesHeight = 0",
    "WVehiclesFontSize = 0",
    "WCC2HotTableX0 = 0",
    "WCC2HotTableY0 = 0",
    "WCC2HotTableWidth = 0",
    "WCC2HotTableHeight = 0",
    "WCC2HotTableFontSize = 0",
    "WEditingX0 = 0",
    "WEditingY0 = 0",
    "WEditingWidth = 0",
    "WEditingHeight = 0",
    "WEditingFontSize = 0",
    "// eof",
};

// Appends CRLF after every line, the last one included, so a one-line list yields one terminated
// line. An empty list yields empty bytes.
QByteArray crlfLines(std::initializer_list<const char*> lines)
{
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// Returns empty bytes when the file cannot be opened, so a missing file simply compares unequal to
// any non-empty text.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the whole buffer was written. WriteOnly truncates any longer file already there.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class PreferencesFileTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The written text carries the version line, so it is pinned to the value in DefaultLines.
        app().gAppVersion = QStringLiteral("2.5.1");
    }
    // Both the reader and the writer use this path inside the fixture's settings folder, so every
    // test addresses the same file.
    QString settingsFile() const { return QDir(settingsFolder.path()).filePath("Umbrak.ini"); }
};

} // namespace

// ---- writer

TEST_F(PreferencesFileTest, StartValuesGiveTheSixtyTwoLinesByteForByte)
{
    QByteArray expected;
    for (const char* line : DefaultLines)
        expected += QByteArray(line) + "\r\n";
    // Guards the table itself. The CRLF count below also proves that no written line has a line
    // break embedded in it.
    ASSERT_EQ(std::size(DefaultLines), 62u);

    // text builds the bytes in memory without touching the disk, so it can be compared directly
    // with the file that was written.
    const QByteArray text = PreferencesFile::text(app());
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(text.endsWith("// eof\r\n"));
    EXPECT_EQ(text.count("\r\n"), 62);
}

TEST_F(PreferencesFileTest, ValuesAreWrittenInTheirEncodings)
{
    App& a = app();
    // The expectations fit five bits per channel: 8, 16 and 24 shifted right by three give 1, 2
    // and 3, which pack as 0x443. White gives 7FFF.
    a.gEditForeColor = QColor(8, 16, 24);
    a.gEditBackColor = QColor(255, 255, 255);
    a.gColorFillarea = 0;
    a.gCC2ExeFilename.clear();
    // Leading blanks and non-ASCII characters are written unchanged, with the ä as its UTF-8 bytes
    // C3 A4.
    a.gCC2InstallationFolder = QStringLiteral("  /games/Close Combat ä");
    a.gCC2InstallationIsMac = false;
    // Negative coordinates are written as signed decimals.
    a.gStoreCoordsVehicles->Left = -12;
    const QByteArray text = PreferencesFile::text(a);
    EXPECT_TRUE(text.contains("\r\nColorForeground = 443\r\n"));
    EXPECT_TRUE(text.contains("\r\nColorBackground = 7FFF\r\n"));
    EXPECT_TRUE(text.contains("\r\nColorFillarea = 0\r\n"));
    EXPECT_TRUE(text.contains("\r\nCC2ExeFilename = \r\n"));
    EXPECT_TRUE(text.contains("\r\nCC2Installation-Folder =   /games/Close Combat \xC3\xA4\r\n"));
    EXPECT_TRUE(text.contains("\r\nCC2Installation-IsMac = 0\r\n"));
    EXPECT_TRUE(text.contains("\r\nWVehiclesX0 = -12\r\n"));
    // Comment lines are copied verbatim, including the missing blank in "than100".
    EXPECT_TRUE(text.contains("\r\n// how many undo steps to be stored (not more than100):\r\n"));
}

TEST_F(PreferencesFileTest, ALongerOldFileIsReplacedWhole)
{
    // The old file is far longer than the new text, so equality afterwards proves it was
    // truncated, not overwritten in place.
    ASSERT_TRUE(writeFile(settingsFile(), QByteArray(100000, 'x')));
    ASSERT_TRUE(app().WritePreferencesFile());
    EXPECT_EQ(readFile(settingsFile()), PreferencesFile::text(app()));
}

TEST_F(PreferencesFileTest, AFailedWriteLeavesTheOldFile)
{
    const QByteArray old = crlfLines({"PenSize = 7"});
    ASSERT_TRUE(writeFile(settingsFile(), old));
    {
        // Caps the size of files written inside this scope to 100 bytes, which the full text
        // exceeds, so the write must fail. The limit ends with the block.
        FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(app().WritePreferencesFile());
    }
    // A failed write leaves the old bytes untouched, shows no message to the user, and leaves no
    // second file behind, hidden ones included.
    EXPECT_EQ(readFile(settingsFile()), old);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(QDir(settingsFolder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Umbrak.ini"});
}

TEST_F(PreferencesFileTest, WithoutTheUsersFolderTheProgramFolderIsUsed)
{
    // Points the user folder at a path that does not exist. The writer must then use the program
    // folder and must not create the missing one.
    PreferencesFolders::redirect(settingsFolder.filePath("missing"), programFolder.path());
    ASSERT_TRUE(app().WritePreferencesFile());
    EXPECT_TRUE(QFile::exists(programFolder.filePath("Umbrak.ini")));
    EXPECT_FALSE(QFile::exists(settingsFolder.filePath("missing")));

    // Resetting the pen size first means a 9 afterwards can only have come from reading the
    // program-folder file.
    app().gEditPenSize = 1;
    ASSERT_TRUE(writeFile(programFolder.filePath("Umbrak.ini"), crlfLines({"PenSize = 9"})));
    app().ReadPreferencesFile();
    EXPECT_EQ(app().gEditPenSize, 9);
    // The reader records the absolute path of the file it actually read.
    EXPECT_EQ(app().gPreferencesFileAbsolutePath, QDir(programFolder.path()).filePath("Umbrak.ini"));
}

// ---- reader

namespace {

using Check = std::function<void(const App&, const PreferencesFile::WindowKeysRead&)>;

// One reader case. name becomes the test's name, file holds the raw bytes to write, and check runs
// after the read against the App and the returned window keys.
struct ReadCase {
    const char* name;
    QByteArray file;
    Check check;
};

// Lets GoogleTest print a case by its name instead of dumping its bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

// Builds a check that compares one App field, given as a pointer to member, with value. Both are
// captured by value.
template <typename T>
Check expectApp(T App::*property, T value)
{
    return [=](const App& a, const PreferencesFile::WindowKeysRead&) { EXPECT_EQ(a.*property, value); };
}

// Like expectApp, but for an int field inside one of the window records that App holds through a
// shared pointer.
Check expectRecord(std::shared_ptr<WindowPrefsClass> App::*record, int WindowPrefsClass::*field, int value)
{
    return [=](const App& a, const PreferencesFile::WindowKeysRead&) { EXPECT_EQ((*(a.*record)).*field, value); };
}

// Runs two checks in turn on the same App and window keys.
Check both(Check first, Check second)
{
    return [=](const App& a, const PreferencesFile::WindowKeysRead& w) {
        first(a, w);
        second(a, w);
    };
}

// Contains embedded NULs, so its length is taken with sizeof minus the terminator rather than
// strlen. The line reading "PenSize", NUL, " = 3" must not count as the PenSize key.
const char Garbage[] = "\x00\xFF=\x01\r\n==\r\n\xFE\xFF\xFE" "PenSize\x00 = 3\r\n=\r\nx\r\n";

// The expected values fall back on the defaults in DefaultLines (pen 1, undo 10, search mode 0,
// orientation 0, shadow 4EE0). Some out-of-range values are clamped: pen 999 gives 255, brush −1
// gives 0, search mode 7 gives 3, border 5000 gives 2550. Others are dropped and the default kept:
// undo 0 or 101, orientation 4 or −1, pen 0, a number beyond int, and words where a number is
// expected.
const ReadCase ReadCases[] = {
    {"BlankEachSide", crlfLines({"PenSize = 7"}), expectApp(&App::gEditPenSize, 7)},
    {"TwoBlanksAfter", crlfLines({"PenSize =  7"}), expectApp(&App::gEditPenSize, 7)},
    {"NoBlanksKeepsEveryDigit", crlfLines({"PenSize=13"}), expectApp(&App::gEditPenSize, 13)},
    {"NoBlanksOneDigit", crlfLines({"PenSize=3"}), expectApp(&App::gEditPenSize, 3)},
    {"BlankOnlyBefore", crlfLines({"PenSize =7"}), expectApp(&App::gEditPenSize, 7)},
    {"KeyInLowerCase", crlfLines({"pensize = 9"}), expectApp(&App::gEditPenSize, 9)},
    {"KeyInMixedCase", crlfLines({"mAxBoRdErWiDtH = 300"}), expectApp(&App::gEditMaxValueBorderWidth, 300)},
    {"LeadingBlanksAndTab", crlfLines({"  \tPenSize = 11"}), expectApp(&App::gEditPenSize, 11)},
    {"SlashComment", crlfLines({"//PenSize = 9"}), expectApp(&App::gEditPenSize, 1)},
    {"StarComment", crlfLines({"/*PenSize = 9"}), expectApp(&App::gEditPenSize, 1)},
    {"EqualsFirst", crlfLines({"=PenSize 9"}), expectApp(&App::gEditPenSize, 1)},
    {"NoEquals", crlfLines({"PenSize 9"}), expectApp(&App::gEditPenSize, 1)},
    {"LastOfDuplicates", crlfLines({"PenSize = 3", "BrushWidth = 4", "PenSize = 5"}), expectApp(&App::gEditPenSize, 5)},
    {"VersionLineIgnored", crlfLines({"UmbrakVersion = 9.9"}), expectApp(&App::gAppVersion, QString("2.5.1"))},
    {"UndoZero", crlfLines({"UndoCircleSize = 0"}), expectApp(&App::gUndoCircleSize, 10)},
    {"UndoAboveHundred", crlfLines({"UndoCircleSize = 101"}), expectApp(&App::gUndoCircleSize, 10)},
    {"UndoHundred", crlfLines({"UndoCircleSize = 100"}), expectApp(&App::gUndoCircleSize, 100)},
    {"UndoOne", crlfLines({"UndoCircleSize = 1"}), expectApp(&App::gUndoCircleSize, 1)},
    {"SearchModeNegative", crlfLines({"CC2ExeSearchMode = -3"}), expectApp(&App::gCC2ExeSearchMode, 0)},
    {"SearchModeSevenIsThree", crlfLines({"CC2ExeSearchMode = 7"}), expectApp(&App::gCC2ExeSearchMode, 3)},
    {"SearchModeTwo", crlfLines({"CC2ExeSearchMode = 2"}), expectApp(&App::gCC2ExeSearchMode, 2)},
    {"FlagOne", crlfLines({"CC2EditingPrefered = 0", "CC2Installation-IsMac = 1"}),
     both(expectApp(&App::gCC2InstallationIsMac, true), expectApp(&App::gPreferCC2Editing, false))},
    {"FlagTwoIsFalse", crlfLines({"CC2Installation-IsMac = 2"}), expectApp(&App::gCC2InstallationIsMac, false)},
    {"FlagWordIgnored", crlfLines({"CC2Installation-IsMac = yes"}), expectApp(&App::gCC2InstallationIsMac, true)},
    {"SpriteColour", crlfLines({"ColorShadow = 1234"}), expectApp(&App::gColorShadow, 0x1234)},
    {"SpriteColourLowerCaseDigits", crlfLines({"ColorFillarea = 7d91"}), expectApp(&App::gColorFillarea, 0x7D91)},
    {"SpriteColourBeyond7FFF", crlfLines({"ColorShadow = 1CEE0"}), expectApp(&App::gColorShadow, 0x4EE0)},
    {"SpriteColourNoNumber", crlfLines({"ColorShadow = black"}), expectApp(&App::gColorShadow, 0x4EE0)},
    {"DrawingColour", crlfLines({"ColorForeground = 7C00"}), expectApp(&App::gEditForeColor, QColor(248, 0, 0))},
    {"DrawingColourBeyond7FFF", crlfLines({"ColorBackground = 8000"}),
     expectApp(&App::gEditBackColor, App::IntegerToColor(0x7FFF))},
    {"EmptyText", crlfLines({"CC2ExeFilename = "}), expectApp(&App::gCC2ExeFilename, QString())},
    {"TextLosesLeadingBlanks", crlfLines({"CC2Installation-Folder =    /games/CC2 folder "}),
     expectApp(&App::gCC2InstallationFolder, QString("/games/CC2 folder "))},
    {"TextKeepsItsUtf8", crlfLines({"CC5HullString = h\xC3\xBCll"}), expectApp(&App::gInfixCC5Hull, QString("hüll"))},
    {"PenSizeNoNumber", crlfLines({"PenSize = abc"}), expectApp(&App::gEditPenSize, 1)},
    {"PenSizeEmpty", crlfLines({"PenSize = "}), expectApp(&App::gEditPenSize, 1)},
    {"PenSizeHuge", crlfLines({"PenSize = 999"}), expectApp(&App::gEditPenSize, 255)},
    {"PenSizeZero", crlfLines({"PenSize = 0"}), expectApp(&App::gEditPenSize, 1)},
    {"PenSizeBeyondInt", crlfLines({"PenSize = 99999999999"}), expectApp(&App::gEditPenSize, 1)},
    {"BrushWidthHuge", crlfLines({"BrushWidth = 300"}), expectApp(&App::gEditBrushWidth, 255)},
    {"BrushWidthNegative", crlfLines({"BrushWidth = -1"}), expectApp(&App::gEditBrushWidth, 0)},
    {"BrushOrientation", crlfLines({"BrushOrientation = 2"}), expectApp(&App::gEditBrushOrientation, 2)},
    {"BrushOrientationFourIgnored", crlfLines({"BrushOrientation = 4"}), expectApp(&App::gEditBrushOrientation, 0)},
    {"BrushOrientationNegativeIgnored", crlfLines({"BrushOrientation = -1"}),
     expectApp(&App::gEditBrushOrientation, 0)},
    {"MaxPenSizeHuge", crlfLines({"MaxPenSize = 1000"}), expectApp(&App::gEditMaxValuePenSize, 255)},
    {"MaxBrushWidthNegative", crlfLines({"MaxBrushWidth = -4"}), expectApp(&App::gEditMaxValueBrushWidth, 0)},
    {"MaxBorderWidthHuge", crlfLines({"MaxBorderWidth = 5000"}), expectApp(&App::gEditMaxValueBorderWidth, 2550)},
    {"MaxBorderWidthKeepsOddValues", crlfLines({"MaxBorderWidth = 505"}),
     expectApp(&App::gEditMaxValueBorderWidth, 505)},
    {"ToolsLeftNegativeIgnored", crlfLines({"WToolsX0 = -20"}),
     [](const App& a, const PreferencesFile::WindowKeysRead& w) {
         // A negative tools left edge is rejected, so the record keeps 0 and the key is not
         // reported as read.
         EXPECT_EQ(a.gStoreCoordsTools->Left, 0);
         EXPECT_FALSE(w.tools.left);
     }},
    {"ToolsLeftZero", crlfLines({"WToolsX0 = 0", "WToolsY0 = 35"}),
     [](const App& a, const PreferencesFile::WindowKeysRead& w) {
         EXPECT_EQ(a.gStoreCoordsTools->Top, 35);
         // An explicit zero is accepted and reported, unlike a missing key. The width key was
         // never given, so it stays unset.
         EXPECT_EQ(w.tools.left, 0);
         EXPECT_EQ(w.tools.top, 35);
         EXPECT_FALSE(w.tools.width);
     }},
    {"EditorLeftNegativeKept", crlfLines({"WEditingX0 = -50", "WEditingFontSize = 11"}),
     both(expectRecord(&App::gStoreCoordsEditing, &WindowPrefsClass::Left, -50),
          expectRecord(&App::gStoreCoordsEditing, &WindowPrefsClass::FontSize, 11))},
    {"TeamListTextSize", crlfLines({"WVehiclesFontSize = 14"}),
     [](const App& a, const PreferencesFile::WindowKeysRead& w) {
         EXPECT_EQ(a.gStoreCoordsVehicles->FontSize, 14);
         EXPECT_EQ(w.vehicles.textSize, 14);
     }},
    {"HotTableBounds", crlfLines({"WCC2HotTableX0 = 30", "WCC2HotTableY0 = 40", "WCC2HotTableWidth = 500",
                                  "WCC2HotTableHeight = 300", "WCC2HotTableFontSize = 200"}),
     [](const App& a, const PreferencesFile::WindowKeysRead& w) {
         const WindowPrefsClass& r = *a.gStoreCoordsHotTable;
         EXPECT_EQ(QRect(r.Left, r.Top, r.Width, r.Height), QRect(30, 40, 500, 300));
         // This mirror of the record is what the window is driven from.
         EXPECT_EQ(r.FontSize, 200);  // kept for the file; the window decides what to show
         EXPECT_EQ(w.hotTable.width, 500);
         EXPECT_EQ(w.hotTable.textSize, 200);
         // Keys for one window never mark another window as moved or sized.
         EXPECT_FALSE(w.vehicles.movesOrSizes());
     }},
    {"WindowSizesHugeAndNegative", crlfLines({"WVehiclesWidth = 99999999999", "WVehiclesHeight = -5",
                                              "WCC2HotTableWidth = 50000", "WCC2HotTableY0 = x"}),
     [](const App& a, const PreferencesFile::WindowKeysRead& w) {
         // Both a width too large for int and a negative height are rejected. The hot table width
         // of 50000 is accepted with no upper bound, and a non-numeric Y0 leaves top unreported.
         EXPECT_EQ(a.gStoreCoordsVehicles->Width, 0);
         EXPECT_EQ(a.gStoreCoordsVehicles->Height, 0);
         EXPECT_FALSE(w.vehicles.movesOrSizes());
         EXPECT_EQ(a.gStoreCoordsHotTable->Width, 50000);
         EXPECT_EQ(w.hotTable.width, 50000);
         EXPECT_FALSE(w.hotTable.top);
     }},
    {"Garbage", QByteArray(Garbage, sizeof Garbage - 1), expectApp(&App::gEditPenSize, 1)},
    {"LfLineEnds", QByteArray("PenSize = 5\nBrushWidth = 6\n"),
     both(expectApp(&App::gEditPenSize, 5), expectApp(&App::gEditBrushWidth, 6))},
    {"CrLineEnds", QByteArray("PenSize = 5\rBrushWidth = 6\r"),
     both(expectApp(&App::gEditPenSize, 5), expectApp(&App::gEditBrushWidth, 6))},
    {"KeysInAnotherOrderWithOtherLines", crlfLines({"MaxPenSize = 31", "hello world", "", "PenSize = 7"}),
     both(expectApp(&App::gEditPenSize, 7), expectApp(&App::gEditMaxValuePenSize, 31))},
};

// Combines the file fixture with the ReadCase parameter.
class PreferencesReadCases : public PreferencesFileTest, public ::testing::WithParamInterface<ReadCase> {};

} // namespace

TEST_P(PreferencesReadCases, AppliesWhatItCanUse)
{
    const ReadCase& c = GetParam();
    // Writes the case's bytes, reads them back, checks that the path was recorded, runs the case's
    // check, and then requires that no user message appeared, so bad input is handled silently.
    ASSERT_TRUE(writeFile(settingsFile(), c.file));
    const PreferencesFile::WindowKeysRead windows = app().ReadPreferencesFile();
    EXPECT_EQ(app().gPreferencesFileAbsolutePath, QDir(settingsFolder.path()).filePath("Umbrak.ini"));
    c.check(app(), windows);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Case names become the test names, so each must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(Table, PreferencesReadCases, ::testing::ValuesIn(ReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

TEST_F(PreferencesFileTest, NoFileKeepsTheDefaultsAndAnEmptyPath)
{
    // With no file the path stays empty, no window is marked as moved or sized, and the text
    // written afterwards is still exactly the defaults.
    const PreferencesFile::WindowKeysRead windows = app().ReadPreferencesFile();
    EXPECT_TRUE(app().gPreferencesFileAbsolutePath.isEmpty());
    EXPECT_FALSE(windows.tools.movesOrSizes() || windows.vehicles.movesOrSizes() || windows.hotTable.movesOrSizes());
    QByteArray expected;
    for (const char* line : DefaultLines)
        expected += QByteArray(line) + "\r\n";
    EXPECT_EQ(PreferencesFile::text(app()), expected);

    // A folder bearing the file's name is no file either.
    ASSERT_TRUE(QDir(settingsFolder.path()).mkdir("Umbrak.ini"));
    // A directory with the file's name is not read, and the path stays empty.
    app().ReadPreferencesFile();
    EXPECT_TRUE(app().gPreferencesFileAbsolutePath.isEmpty());
}

TEST_F(PreferencesFileTest, AFileOverOneMebibyteIsNotRead)
{
    QByteArray big = crlfLines({"PenSize = 9"});
    // The file is the PenSize line plus MaxFileBytes blanks, so it exceeds the limit by that
    // line's 13 bytes and is ignored.
    big += QByteArray(PreferencesFile::MaxFileBytes, ' ');
    ASSERT_TRUE(writeFile(settingsFile(), big));
    app().ReadPreferencesFile();
    EXPECT_EQ(app().gEditPenSize, 1);

    // Truncating to exactly MaxFileBytes keeps the PenSize line, and the file is read, so a file
    // of exactly the limit is still accepted.
    big.resize(PreferencesFile::MaxFileBytes);
    ASSERT_TRUE(writeFile(settingsFile(), big));
    app().ReadPreferencesFile();
    EXPECT_EQ(app().gEditPenSize, 9);
}

TEST_F(PreferencesFileTest, WriteReadWriteGivesTheSameBytes)
{
    App& a = app();
    // Values at the edges of their accepted ranges (255, 0, 2550, orientation 3, a negative editor
    // left edge), an empty name and non-ASCII infixes must all survive a write and a read.
    a.gCC2InstallationFolder = QStringLiteral("/games/Close Combat 2/");
    a.gCC2InstallationIsMac = false;
    a.gPreferCC2Editing = false;
    a.gCC2ExeSearchMode = 2;
    a.gCC2ExeFilename = QString();
    a.gTurretCC2YesNo = QStringLiteral("10");
    a.gOrderCC2VehTeams = QStringLiteral("006008");
    a.gPrefixCC2Texture = QStringLiteral("T");
    a.gPrefixCC2VehS = QStringLiteral("S");
    a.gPrefixCC2VehB = QStringLiteral("B");
    a.gPrefixCC2TextureInsideEXE = QStringLiteral("X");
    a.gInfixCC5Hull = QStringLiteral("Hü");
    a.gInfixCC5Turret = QStringLiteral("Tü");
    a.gExportWithHotpointInFilename = false;
    a.gUndoCircleSize = 37;
    a.gColorTransparency = 0;
    a.gColorShadow = 0x443;
    a.gColorFillarea = 0x7C00;
    a.gColor2ndShadow = 0x1F;
    a.gEditForeColor = QColor(8, 16, 24);
    a.gEditBackColor = QColor(255, 0, 7);
    a.gEditPenSize = 17;
    a.gEditBrushWidth = 0;
    a.gEditBrushOrientation = 3;
    a.gEditMaxValuePenSize = 255;
    a.gEditMaxValueBrushWidth = 0;
    a.gEditMaxValueBorderWidth = 2550;
    *a.gStoreCoordsTools = WindowPrefsClass();
    a.gStoreCoordsTools->Left = 12;
    a.gStoreCoordsTools->Top = 34;
    for (auto* r : {a.gStoreCoordsVehicles.get(), a.gStoreCoordsHotTable.get(), a.gStoreCoordsEditing.get()})
        r->GetDatasFrom(QRect(101, 102, 303, 204), 13);
    a.gStoreCoordsEditing->Left = -50;
    ASSERT_TRUE(a.WritePreferencesFile());
    const QByteArray first = readFile(settingsFile());

    // Resets everything to the defaults and pins the version again as at set-up, so that only the
    // file can restore the values before the text is compared with the first write.
    a.SetStartValues();
    a.gAppVersion = QStringLiteral("2.5.1");
    a.ReadPreferencesFile();
    EXPECT_EQ(PreferencesFile::text(a), first);
    EXPECT_EQ(a.gEditForeColor, QColor(8, 16, 24));
    EXPECT_EQ(a.gStoreCoordsEditing->Left, -50);
}

// ---- sprite role colours

namespace {

struct RoleColourCase {
    const char* name;
    QByteArray file;
    // The order used below to compare the roles.
    std::array<int, 4> expected;  // transparency, shadow, fill area, second shadow
};

void PrintTo(const RoleColourCase& c, std::ostream* os)
{
    *os << c.name;
}

// The expectations show that the last value given for each key is taken, and the four roles are
// then settled so their colours differ. A role whose requested colour would still clash keeps its
// current colour, and that can block others in turn. In the AllFourOfOneColour case only the
// transparency takes 0, and every other role stays at its default.
const RoleColourCase RoleColourCases[] = {
    {"TransparencyNamesTheShadowColour", crlfLines({"ColorTransparency = 4EE0"}), {0x7FFF, 0x4EE0, 0x7D91, 0x7FE1}},
    {"ShadowNamesTheTransparencyColour", crlfLines({"ColorShadow = 7FFF"}), {0x7FFF, 0x4EE0, 0x7D91, 0x7FE1}},
    {"ALaterLineNamesTheColourAnEarlierOneTook", crlfLines({"ColorFillarea = 1234", "Color2ndShadow = 1234"}),
     {0x7FFF, 0x4EE0, 0x1234, 0x7FE1}},
    {"AColourAnEarlierLineGivesUp", crlfLines({"ColorShadow = 1234", "ColorTransparency = 4EE0"}),
     {0x4EE0, 0x1234, 0x7D91, 0x7FE1}},
    {"AColourALaterLineGivesUp", crlfLines({"ColorTransparency = 4EE0", "ColorShadow = 1234"}),
     {0x4EE0, 0x1234, 0x7D91, 0x7FE1}},
    {"TwoRolesTradeColours", crlfLines({"ColorTransparency = 4EE0", "ColorShadow = 7FFF"}),
     {0x4EE0, 0x7FFF, 0x7D91, 0x7FE1}},
    {"AllFourPassedOn", crlfLines({"ColorTransparency = 4EE0", "ColorShadow = 7D91", "ColorFillarea = 7FE1",
                                   "Color2ndShadow = 7FFF"}),
     {0x4EE0, 0x7D91, 0x7FE1, 0x7FFF}},
    {"AllFourOfOneColour",
     crlfLines({"ColorTransparency = 0", "ColorShadow = 0", "ColorFillarea = 0", "Color2ndShadow = 0"}),
     {0, 0x4EE0, 0x7D91, 0x7FE1}},
    // The fill area keeps 7D91, so the shadow keeps 4EE0, so the transparency keeps 7FFF.
    {"AColourKeptPassesOverTheValuesThatNeedIt",
     crlfLines({"ColorTransparency = 4EE0", "ColorShadow = 7D91", "ColorFillarea = 4EE0"}),
     {0x7FFF, 0x4EE0, 0x7D91, 0x7FE1}},
    {"ColoursPassedOnInTurn", crlfLines({"ColorShadow = 1111", "Color2ndShadow = 4EE0", "ColorShadow = 7FE1"}),
     {0x7FFF, 0x7FE1, 0x7D91, 0x4EE0}},
    {"ARoleNamingItsOwnColour", crlfLines({"ColorShadow = 4EE0", "ColorFillarea = 7D91"}),
     {0x7FFF, 0x4EE0, 0x7D91, 0x7FE1}},
};

// Combines the file fixture with the role colour parameter.
class SpriteRoleColoursRead : public PreferencesFileTest, public ::testing::WithParamInterface<RoleColourCase> {};

} // namespace

TEST_P(SpriteRoleColoursRead, LeaveFourDistinctColours)
{
    const RoleColourCase& c = GetParam();
    ASSERT_TRUE(writeFile(settingsFile(), c.file));
    app().ReadPreferencesFile();
    const std::array<int, 4> read = {app().gColorTransparency, app().gColorShadow, app().gColorFillarea,
                                     app().gColor2ndShadow};
    EXPECT_EQ(read, c.expected);
    // Checks all six pairs of roles.
    for (size_t i = 0; i < read.size(); ++i)
        for (size_t j = i + 1; j < read.size(); ++j)
            EXPECT_NE(read[i], read[j]) << "roles " << i << " and " << j;
    EXPECT_TRUE(ui->messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, SpriteRoleColoursRead, ::testing::ValuesIn(RoleColourCases),
                         [](const ::testing::TestParamInfo<RoleColourCase>& info) {
                             return std::string(info.param.name);
                         });

// Whatever four distinct colours the roles hold, the file written reads back
// with them, although its lines give them one after the other.
TEST_F(PreferencesFileTest, AnyFourDistinctRoleColoursReadBack)
{
    // These include swaps and colours 0 and 1. The writer always lists the roles in a fixed order,
    // so in the first arrangement the transparency asks for 4EE0 while the shadow still holds it
    // at its default. Reading must therefore not settle the roles line by line.
    const std::array<int, 4> arrangements[] = {
        {0x4EE0, 0x7FFF, 0x7D91, 0x7FE1},
        {0x4EE0, 0x7D91, 0x7FE1, 0x7FFF},
        {0x7FE1, 0x7D91, 0x4EE0, 0x7FFF},
        {0, 0x4EE0, 0x7FFF, 1},
    };
    for (const std::array<int, 4>& colours : arrangements) {
        app().gColorTransparency = colours[0];
        app().gColorShadow = colours[1];
        app().gColorFillarea = colours[2];
        app().gColor2ndShadow = colours[3];
        const QByteArray written = PreferencesFile::text(app());
        app().SetStartValues();
        // apply parses the bytes directly, with no file, path or size limit involved.
        PreferencesFile::apply(app(), written);
        const std::array<int, 4> read = {app().gColorTransparency, app().gColorShadow, app().gColorFillarea,
                                         app().gColor2ndShadow};
        EXPECT_EQ(read, colours);
    }
}

// A settings file that gives the transparency the shadow's colour must not
// turn the shadow pixels of the next save into other codes.
TEST_F(PreferencesFileTest, AShadowSavedAfterADuplicateRoleColourKeepsItsShadowPixels)
{
    auto set = std::make_shared<VehicleTeamClass>();
    set->Init();
    set->SpriteType = VehicleTeamClass::SpriteTypeCC3;
    VehicleGraphicClass& shadows = *set->ShadowS;
    // A one-picture shadow sprite made of transparent and shadow pixels, saved with the default
    // role colours as the reference.
    shadows.Pic[0] = pictureFromRows({{T, S, S, T}, {S, S, S, S}, {T, T, S, T}});
    shadows.PicCount = 1;
    const auto save = [&](const QString& name) {
        shadows.FullPath = tempPath(name);
        EXPECT_TRUE(set->SaveShadowSprites(QStringLiteral("CC3NSD"), false));
        return readFile(shadows.FullPath);
    };
    const QByteArray withDefaults = save(QStringLiteral("defaults.nsd"));
    // Confirms that the reference really encodes a run of shadow pixels, so the equality below is
    // meaningful.
    ASSERT_TRUE(withDefaults.contains(QByteArray::fromHex("f504ed")));  // a row of four shadow pixels

    // This file asks to give the transparency the shadow's colour. The reader refuses, so the next
    // save must produce the same bytes.
    ASSERT_TRUE(writeFile(settingsFile(), crlfLines({"ColorTransparency = 4EE0"})));
    app().ReadPreferencesFile();
    EXPECT_EQ(save(QStringLiteral("after-read.nsd")), withDefaults);

    auto back = std::make_shared<VehicleTeamClass>();
    back->Init();
    back->ShadowS->FullPath = shadows.FullPath;
    // Loads the saved sprite into a fresh set and compares pixels, proving the shadow pixels still
    // decode as shadow.
    ASSERT_TRUE(back->LoadShadowSprites(false, true));
    ASSERT_TRUE(back->ShadowS->Pic[0]);
    EXPECT_TRUE(back->ShadowS->Pic[0]->samePixels(*shadows.Pic[0]));
    EXPECT_TRUE(ui->messages.isEmpty());
}
