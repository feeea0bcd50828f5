/*
 * Tests loading and patching of CC2 hotpoint tables through the hotpoint table window. Each test
 * first queues on ui the paths and answers its dialogs will return, then runs a menu command or a
 * window method. Afterwards it checks what ui recorded (requests, questions, messages), the file
 * bytes on disk and the window's state. Fixture helpers write files of each kind into tempDir and
 * decode them again. Parameterised suites repeat loading and patching for every kind code, and
 * check that a refused or failing write leaves both the files and the unsaved table exactly as
 * they were.
 */
#include "cc2/hottable/HotTableWindowFixture.h"

#include "support/FileSizeLimit.h"

#include <QDir>
#include <functional>
#include <optional>
#include <ostream>

using namespace Cc2HotTableFile;
using namespace HotTableTestBytes;

namespace {

// Column indexes of the two hotpoint columns, the only ones a user can type into.
constexpr int HotX = Cc2HotpointSource::HotTableColumnHotX;
constexpr int HotY = Cc2HotpointSource::HotTableColumnHotY;

using HotTableFiles = HotTableWindowTest;

// The title the window is expected to take once a file is loaded or written; for example "CC2.EXE"
// gives "CC2 vehicle hotpoint table of 'CC2.EXE'".
QString titleOf(const QString& name)
{
    return QStringLiteral("CC2 vehicle hotpoint table of '") + name + QStringLiteral("'");
}

// ---- loading every kind

struct LoadCase {
    // Used both as the name of the file written and as the name of the test case.
    const char* name;
    // The kind code that IdentifyABTFversion must report for the written file.
    int code;
    // Texture prefix setting; the first column of each row is expected to begin with it.
    const char* prefix;
    // A string of 0 and 1 characters, given to cc2HotTableContentsLabels to build the expected
    // Contents column.
    const char* turrets;
};

// Makes gtest print a failing case by its name and not as raw bytes.
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class HotTableLoad : public HotTableWindowTest, public ::testing::WithParamInterface<LoadCase> {};

} // namespace

TEST_P(HotTableLoad, FillsTheRowsFromTheFile)
{
    const LoadCase& c = GetParam();
    // Both settings are set before the load, because the first and the Contents columns are built
    // from them.
    app().gPrefixCC2Texture = c.prefix;
    app().gTurretCC2YesNo = c.turrets;
    // The entries differ from each other, so a row that matches its entry proves it was read from
    // its own position.
    const std::vector<Hotpoint> entries = distinctHotpoints(c.code);
    const QString path = writeKind(c.name, c.code, entries);
    // A size mark from an editor window goes with the old rows.
    table->MarkListBoxEntryChanged(3, Cc2HotpointSource::HotTableColumnWidth);

    // The file dialog that the load command opens returns this path.
    ui->openPaths = {path};
    EXPECT_TRUE(MenuBar1::instance().dispatch("FileLoadCC2hotpoints"));
    ASSERT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(ui->openRequests[0].title, "Load ABTF executable application file");
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();

    // The table always has 174 rows, whatever kind of file was loaded.
    ASSERT_EQ(table->rowCount(), 174);
    // The sampled rows are the first, row 12, both sides of the boundary at 153/154 and the last.
    for (int r : {0, 12, 153, 154, 173}) {
        // For example, row 12 with prefix "Tex" reads "Tex012".
        EXPECT_EQ(table->cell(r, 0), QString::fromLatin1(c.prefix) + QString::number(r).rightJustified(3, '0'));
        EXPECT_EQ(table->cell(r, HotX), QString::number(entries[size_t(r)].x)) << r;
        EXPECT_EQ(table->cell(r, HotY), QString::number(entries[size_t(r)].y)) << r;
        EXPECT_TRUE(table->cell(r, 3).isEmpty() && table->cell(r, 4).isEmpty()) << r;
    }
    EXPECT_EQ(table->cell(173, 5), "FT animation");
    const QStringList labels = cc2HotTableContentsLabels(c.turrets);
    // ASSERT stops at the first wrong label, so a shifted label list reports one row only.
    for (int r = 0; r < 174; ++r)
        ASSERT_EQ(table->cell(r, 5), labels[r]) << r;
    // A load drops the marks made before it, even marks on columns that are not hotpoint columns.
    EXPECT_FALSE(table->isMarked(3, Cc2HotpointSource::HotTableColumnWidth));
    EXPECT_EQ(table->windowTitle(), titleOf(c.name));
    EXPECT_EQ(table->thisABTFloaded, path);
    EXPECT_FALSE(table->wChangedHotpoints);
    // Confirms that writeKind really produced a file of the kind under test.
    EXPECT_EQ(WindowHotTable::IdentifyABTFversion(path), c.code);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HotTableLoad,
    ::testing::Values(LoadCase{"MacEdition1", 1, "Txtr", "1101100111110000011100100000011100110000010000001100001"},
                      LoadCase{"MacEdition2", 2, "Txtr", "1101100111110000011100100000011100110000010000001100001"},
                      LoadCase{"MacEdition3", 3, "Txtr", "1"},
                      LoadCase{"PcEdition1", 4, "Txtr", "1101100111110000011100100000011100110000010000001100001"},
                      LoadCase{"PcEdition2", 5, "Tex", "1101100111110000011100100000011100110000010000001100001"},
                      LoadCase{"PcEdition3", 6, "Txtr", ""},
                      LoadCase{"PcTableFile", 20, "Txtr", "0000011"},
                      LoadCase{"MacTableFile", 30, "Txtr",
                               "1101100111110000011100100000011100110000010000001100001"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HotTableFiles, AnUnrecognisedFileLeavesTheTableAsItWas)
{
    const QString path = writeFile("readme.txt", filler(5000));
    // setCell changes the cell without marking it, so "77" survives only if the failed load
    // touches no row.
    table->setCell(5, HotX, "77");
    EXPECT_FALSE(table->LoadABTF(path));
    EXPECT_EQ(ui->messages, QStringList({"No valid hotpoint table found inside file readme.txt"}));
    EXPECT_EQ(table->cell(5, HotX), "77");
    EXPECT_EQ(table->windowTitle(), "CC2 default vehicle hotpoint table");
    EXPECT_TRUE(table->thisABTFloaded.isEmpty());
    EXPECT_EQ(WindowHotTable::IdentifyABTFversion(path), ABTFversionNone);
}

TEST_F(HotTableFiles, APathThatNamesNoFileAsksForOne)
{
    QDir(tempDir.path()).mkdir("folder");
    // An empty path, a folder and a path to no file all make LoadABTF open a file dialog.
    for (const QString& path : {QString(), tempPath("folder"), tempPath("missing")}) {
        // Cleared each time so that exactly one dialog is counted per path.
        ui->openRequests.clear();
        EXPECT_FALSE(table->LoadABTF(path));  // the dialog is cancelled
        EXPECT_EQ(ui->openRequests.size(), 1u) << path.toStdString();
        EXPECT_EQ(WindowHotTable::IdentifyABTFversion(path), ABTFversionNone);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(table->windowTitle(), "CC2 default vehicle hotpoint table");
}

TEST_F(HotTableFiles, AnIdentifierSettingOfOtherThanFourCharactersIsRefused)
{
    // The file is written with the three-character identifier, yet it is still not recognised once
    // the setting holds the same value.
    const QString path = writeFile("PC.TBL", tableFile(Encoding::PC, distinctHotpoints(), "Txt"));
    app().gPrefixCC2TextureInsideEXE = "Txt";
    EXPECT_EQ(WindowHotTable::IdentifyABTFversion(path), ABTFversionNone);
    EXPECT_FALSE(table->LoadABTF(path));
    EXPECT_EQ(ui->messages,
              QStringList({"The hotpoint table identifier 'Txt' is not 4 characters long. No hotpoint table was loaded."}));
    // Row 0 still holds its value from the default table.
    EXPECT_EQ(table->cell(0, HotX), "19");

    ui->messages.clear();
    // A save path is queued, so an empty saveRequests shows the refusal came before any dialog.
    ui->savePaths = {tempPath("new.tbl")};
    EXPECT_FALSE(table->PatchABTF(true));
    EXPECT_TRUE(ui->saveRequests.empty());  // refused before any dialog
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(tempPath("new.tbl")));
}

TEST_F(HotTableFiles, ALoadOverUnsavedHotpointsAsksToSaveFirst)
{
    const QString path = writeKind("CC2.EXE", ABTFversionPC1, distinctHotpoints());
    typeIntoCell(12, HotX, "40");

    // -1 answers Cancel. No open path is used, so the queued path is still there for the second
    // try.
    ui->answers = {-1};
    ui->openPaths = {path};
    EXPECT_FALSE(table->LoadABTF(QString()));
    EXPECT_EQ(ui->questions, QStringList({"Unsaved CC2 hotpoints present. Do you want to save your changes?"}));
    EXPECT_TRUE(ui->openRequests.empty());  // Cancel: nothing is loaded
    EXPECT_EQ(table->cell(12, HotX), "40");

    // 0 answers No: the load goes ahead and the typed 40 is replaced by the file's value.
    ui->answers = {0};
    EXPECT_TRUE(table->LoadABTF(QString()));  // No: the changes are given up
    EXPECT_EQ(table->cell(12, HotX), "12");
    EXPECT_FALSE(table->wChangedHotpoints);
}

// ---- writing

namespace {

// The parameter is the kind code of the file that gets patched.
class HotTablePatch : public HotTableWindowTest, public ::testing::WithParamInterface<int> {};

} // namespace

TEST_P(HotTablePatch, SaveChangesOnlyTheTableBytes)
{
    const int code = GetParam();
    const Kind kind = *kindOf(code);
    std::vector<Hotpoint> entries = distinctHotpoints(3);
    const QString path = writeKind(QStringLiteral("target%1").arg(code), code, entries);
    const QByteArray before = bytesOf(path);
    ASSERT_TRUE(table->LoadABTF(path));
    typeIntoCell(12, HotX, "40");
    typeIntoCell(173, HotY, "131");
    // Rows 0, 12 and 173 are edited so that changes at both ends and in the middle are caught.
    typeIntoCell(0, HotX, "0");

    EXPECT_TRUE(MenuBar1::instance().dispatch("FileSaveCC2hotpoints"));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    // A save to an already loaded file patches it in place without opening any dialog.
    EXPECT_TRUE(ui->openRequests.size() == 0 && ui->saveRequests.empty() && ui->modalRuns == 0);

    const QByteArray after = bytesOf(path);
    ASSERT_EQ(after.size(), before.size());
    // Everything before the table and everything from the identifier onward stays the same, so
    // only the table bytes may differ.
    EXPECT_EQ(after.left(kind.tableStart), before.left(kind.tableStart));
    EXPECT_EQ(after.mid(kind.identifierOffset()), before.mid(kind.identifierOffset()));
    entries[12].x = 40;
    entries[173].y = 131;
    entries[0].x = 0;
    // Reading the saved file back must give the three typed values and leave every other entry as
    // it was.
    EXPECT_EQ(decode(after, kind, "Txtr").entries, entries);

    EXPECT_FALSE(table->wChangedHotpoints);
    EXPECT_FALSE(table->isMarked(12, HotX));
    EXPECT_EQ(table->cell(12, HotX), "40");
    EXPECT_EQ(table->thisABTFloaded, path);
}

INSTANTIATE_TEST_SUITE_P(Kinds, HotTablePatch, ::testing::Values(1, 2, 3, 4, 5, 6, 20, 30),
                         [](const auto& info) { return "Code" + std::to_string(info.param); });

// A Macintosh table whose entry 0 keeps a first byte below 26 (a Hot-X below
// 0) saves back unchanged.
TEST_F(HotTableFiles, AnUnchangedMacintoshTableSavesBackByteForByte)
{
    for (const int code : {ABTFversionMac3, ABTFversionTableFileMac}) {
        SCOPED_TRACE(code);
        std::vector<Hotpoint> entries = distinctHotpoints(code);
        // Hot-X -23, which the table shows in its first cell.
        entries[0] = {3 - 26, 250};
        const QString path = writeKind(QStringLiteral("mac%1").arg(code), code, entries);
        const QByteArray before = bytesOf(path);
        ASSERT_TRUE(table->LoadABTF(path));
        EXPECT_EQ(table->cell(0, HotX), "-23");

        EXPECT_TRUE(MenuBar1::instance().dispatch("FileSaveCC2hotpoints"));
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
        // Even with the negative Hot-X, the saved file must equal the loaded one byte for byte.
        EXPECT_TRUE(bytesOf(path) == before);
        EXPECT_EQ(table->thisABTFloaded, path);
    }
}

TEST_F(HotTableFiles, SaveAsANewNameWritesATableFileInTheChosenEncoding)
{
    // Runs once with the Macintosh encoding and once with the PC encoding; each run must create a
    // new table file.
    for (bool mac : {true, false}) {
        const QString name = mac ? "table.mac" : "table.pc";
        ui->savePaths = {tempPath(name)};
        // Queues the answer the encoding dialog gives, which counts as one modal run per save.
        answerEncoding(mac);
        EXPECT_TRUE(MenuBar1::instance().dispatch("FileSaveCC2hotpointsAs"));
        EXPECT_EQ(ui->saveRequests.back().title, "Write table to new file");
        const QByteArray written = bytesOf(tempPath(name));
        // A new table file is 526 bytes in Macintosh encoding and 700 bytes in PC encoding.
        EXPECT_EQ(written.size(), mac ? 526 : 700);
        EXPECT_EQ(written, tableFile(mac ? Encoding::Mac : Encoding::PC, defaultHotpoints()));
        EXPECT_EQ(WindowHotTable::IdentifyABTFversion(tempPath(name)), mac ? 30 : 20);
        EXPECT_EQ(table->windowTitle(), titleOf(name));
        // The stored path is absolute, even when the chosen path was given in another form.
        EXPECT_EQ(table->thisABTFloaded, QFileInfo(tempPath(name)).absoluteFilePath());
        // After each save, the encoding dialog's result is left on the window: 1 for Macintosh, 0
        // for PC, and Proceed 1.
        EXPECT_EQ(table->externalReturnEncoding, mac ? 1 : 0);
        EXPECT_EQ(table->externalReturnProceed, 1);
    }
    EXPECT_EQ(ui->modalRuns, 2);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(HotTableFiles, SaveWithoutALoadedFileAsksWhichFileToPatch)
{
    const QString path = writeKind("CC2.EXE", ABTFversionPC2, distinctHotpoints());
    ui->openPaths = {path};
    typeIntoCell(12, HotY, "-7");
    // false is the plain Save; with no file loaded, it asks through an open dialog which file to
    // patch.
    EXPECT_TRUE(table->PatchABTF(false));
    ASSERT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(ui->openRequests[0].title, "Patch ABTF executable application file");
    EXPECT_EQ(ui->modalRuns, 0);  // a recognised file needs no encoding
    // The table held the default hotpoints, not the file's entries, so those plus the typed edit
    // are what gets written.
    std::vector<Hotpoint> expected = defaultHotpoints();
    expected[12].y = -7;
    EXPECT_EQ(decode(bytesOf(path), *kindOf(ABTFversionPC2), "Txtr").entries, expected);
    EXPECT_EQ(table->windowTitle(), titleOf("CC2.EXE"));
}

// ---- writes that are refused or fail leave every file and the table's state as they were

namespace {

// One write that is refused or fails, checked by WritesNothing.
struct Refusal {
    const char* name;
    // Performs the write, using the fixture, the scripted UI and the temp folder path.
    std::function<void(HotTableWindowTest&, ScriptedUiServices&, const QString& dir)> act;
    const char* message;  // the start of the one message shown; nullptr: none
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class HotTableRefusal : public HotTableWindowTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // Every case starts from a loaded Macintosh file named "ABTF" with an unsaved edit at row 12,
    // so each case can check that the unsaved state survives.
    void SetUp() override
    {
        HotTableWindowTest::SetUp();
        loaded = writeKind("ABTF", ABTFversionMac2, distinctHotpoints());
        // A file of no known kind, which must also stay untouched.
        other = writeFile("notes.txt", filler(3000));
        ASSERT_TRUE(table->LoadABTF(loaded));
        typeIntoCell(12, HotX, "40");
    }
    QString loaded;
    QString other;
};

} // namespace

TEST_P(HotTableRefusal, WritesNothing)
{
    const Refusal& c = GetParam();
    const QByteArray loadedBefore = bytesOf(loaded);
    const QByteArray otherBefore = bytesOf(other);
    // The list of files is compared too, so creating a stray new file also fails the test.
    const QStringList filesBefore = QDir(tempDir.path()).entryList(QDir::Files);

    c.act(*this, *ui, tempDir.path());

    EXPECT_EQ(bytesOf(loaded), loadedBefore);
    EXPECT_EQ(bytesOf(other), otherBefore);
    EXPECT_EQ(QDir(tempDir.path()).entryList(QDir::Files), filesBefore);
    if (c.message) {
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].startsWith(QString::fromLatin1(c.message))) << ui->messages[0].toStdString();
    } else {
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join("|").toStdString();
    }
    EXPECT_EQ(table->thisABTFloaded, loaded);
    EXPECT_EQ(table->windowTitle(), titleOf("ABTF"));
    EXPECT_TRUE(table->wChangedHotpoints);
    EXPECT_TRUE(table->isMarked(12, HotX));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HotTableRefusal,
    ::testing::Values(
        Refusal{"AnExistingFileOfNoKnownKind",
                [](HotTableWindowTest&, ScriptedUiServices& ui, const QString& dir) {
                    // Chooses the existing unknown file in Save as; it is refused before the
                    // encoding dialog is ever shown.
                    ui.savePaths = {dir + "/notes.txt"};
                    EXPECT_FALSE(WindowHotTable::instance()->PatchABTF(true));
                    EXPECT_EQ(ui.modalRuns, 0);  // no encoding is asked for
                },
                "'notes.txt' is neither a CC2 application nor a hotpoint table file. Nothing was written."},
        Refusal{"AValueTheMacintoshTableCannotHold",
                [](HotTableWindowTest&, ScriptedUiServices&, const QString&) {
                    WindowHotTable* t = WindowHotTable::instance();
                    // 300 is outside 0 to 255, the range the Macintosh table can hold, so patching
                    // the loaded Mac file is refused.
                    t->setCell(30, HotX, "300");
                    EXPECT_FALSE(t->PatchABTF(false));
                },
                "Hot-X of row 30 ('300') is no whole number from 0 to 255, as the Macintosh table needs."},
        Refusal{"TheFileDialogCancelled",
                [](HotTableWindowTest&, ScriptedUiServices& ui, const QString&) {
                    // No save path is queued, so the dialog returns nothing.
                    EXPECT_FALSE(WindowHotTable::instance()->PatchABTF(true));
                    EXPECT_EQ(ui.saveRequests.size(), 1u);
                },
                nullptr},
        Refusal{"TheEncodingDialogCancelled",
                [](HotTableWindowTest&, ScriptedUiServices& ui, const QString& dir) {
                    ui.savePaths = {dir + "/new table"};
                    // The encoding dialog is closed with its Cancel button, which leaves Proceed
                    // at 0.
                    ui.modalHandlers.push_back([](QObject* d) {
                        qobject_cast<WindowEXEVersion*>(d)->PushButtonCancel->click();
                        return 0;
                    });
                    EXPECT_FALSE(WindowHotTable::instance()->PatchABTF(true));
                    EXPECT_EQ(WindowHotTable::instance()->externalReturnProceed, 0);
                },
                nullptr},
        Refusal{"TheEncodingDialogEndedWithoutAnAnswer",
                [](HotTableWindowTest&, ScriptedUiServices& ui, const QString& dir) {
                    // No modal handler is queued, so the encoding dialog ends with no answer and
                    // both results stay -1.
                    ui.savePaths = {dir + "/new table"};
                    EXPECT_FALSE(WindowHotTable::instance()->PatchABTF(true));
                    EXPECT_EQ(WindowHotTable::instance()->externalReturnProceed, -1);
                    EXPECT_EQ(WindowHotTable::instance()->externalReturnEncoding, -1);
                },
                nullptr},
        Refusal{"TheWriteFails",
                [](HotTableWindowTest&, ScriptedUiServices&, const QString&) {
                    // The limit holds only until the end of this lambda; active() confirms it took
                    // effect before the save is tried.
                    const FileSizeLimit limit(16);
                    ASSERT_TRUE(limit.active());
                    EXPECT_FALSE(WindowHotTable::instance()->PatchABTF(false));
                },
                "The hotpoint table could not be written to 'ABTF'"}),
    [](const auto& info) { return std::string(info.param.name); });
