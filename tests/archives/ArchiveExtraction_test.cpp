/*
 * Drives AZP and ZFX extraction end to end through the application's two extract commands and
 * checks the messages, questions, progress log and files that each run leaves. ExtractionTest
 * writes an archive into a temporary folder, queues the archive path and the target folder "out"
 * as the dialogs' answers, and runs the command for the chosen format. Each case then compares
 * what the ui object recorded, and what contents() finds on disk, with expectations built by the
 * small helpers at the top. Parameterised suites cover malformed headers and tables, unsafe names,
 * existing files and the overwrite question, members that alias the archive, links, the order of
 * durable writes, write failures and cancelled dialogs.
 */
#include "archives/ArchiveTestSupport.h"
#include "platform/AtomicFileWriter.h"
#include "support/DescriptorLimit.h"
#include "support/FailingSystemCalls.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUserAccess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

// Picks which archive builder, file name, command and progress title a case uses; the helpers
// below test only for Azp and treat anything else as Zfx.
enum class Format { Azp, Zfx };

// Gives the suffix for the names of the Format-parameterised suites and the text PrintTo shows for
// such a parameter.
const char* formatName(Format format) { return format == Format::Azp ? "Azp" : "Zfx"; }

// Lets GoogleTest print a Format parameter by its name instead of its raw value in failure output.
void PrintTo(Format format, std::ostream* os) { *os << formatName(format); }

using Files = QMap<QString, QByteArray>;

// The archive's file name inside the temporary folder; messages quote it without its folder, as in
// "empty file: archive.azp", and expectNothingOutside expects it there.
QString archiveName(Format format) { return format == Format::Azp ? "archive.azp" : "archive.zfx"; }

// The progress a run over count members shows.
QStringList progressOver(int count, Format format)
{
    // The first entry carries the member count and the format's window title; one "Stage" line per
    // member follows and then a final "Stop", so a run over 3 members logs five lines and one over
    // 0 logs only Init and Stop.
    QStringList log{QStringLiteral("Init %1 %2").arg(count).arg(format == Format::Azp ? "AZP extracting..." : "ZFX extracting...")};
    for (int i = 1; i <= count; ++i)
        log << QStringLiteral("Stage %1").arg(i);
    return log << "Stop";
}

// Builds the summary for members left out: how many, out of how many, then the caller's list; the
// extraction cuts that list after five names with "and N more", as the 6-of-9 case below shows.
QString notExtracted(int count, int of, const QString& list)
{
    return QStringLiteral("%1 of %2 entries were not extracted: ").arg(count).arg(of) + list + ".";
}

// The system's words for an error number, as a message gives them.
QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The warning a ZFX run gives when entries of its size table are zero; the cases count a negative
// size among them, as 2 of 3 when one size is -2 and another 0.
QString zeroSizes(int count, int of)
{
    return QStringLiteral("%1 of %2 entries in the file size table contain a zero value. Files' size will be "
                          "calculated from the offset distances.")
        .arg(count)
        .arg(of);
}

// The message both formats give when the file ends before its tables or data are complete.
const QString endAfterHeader = "unexpected end of file after header";

// Fixture that owns the target folder and the path of the archive under test, and runs one
// extraction command with its dialogs answered.
class ExtractionTest : public ArchiveFixture {
protected:
    // Creates "out" after the base setup has run; expectNothingOutside relies on "out" lying
    // directly in the fixture's temporary folder.
    void SetUp() override
    {
        ArchiveFixture::SetUp();
        out = makeFolder("out");
    }

    // Writes the archive beside the target folder and extracts it with
    // every dialog answered.
    void extract(Format format, const QByteArray& archive)
    {
        // Keeping the path in archivePath lets later checks in a test refer to the archive written
        // here.
        archivePath = tempPath(archiveName(format));
        writeFile(archivePath, archive);
        extractFile(format, archivePath);
    }

    void extractFile(Format format, const QString& path)
    {
        // Queues the dialogs' answers: the path for the open dialog, then the target folder for
        // the folder dialog. A test that pushes to ui->answers beforehand sets the reply to the
        // overwrite question.
        ui->openPaths.push_back(path);
        ui->folderPaths.push_back(out);
        if (format == Format::Azp)
            app().ExtractAZPtoTEX();
        else
            app().ExtractZFX();
    }

    // Nothing beside the archive and the target folder came into being.
    void expectNothingOutside(Format format)
    {
        // The temporary folder must hold exactly the archive and "out", so a member whose name
        // escaped the target folder, or a leftover temporary file, would show up as an extra key.
        EXPECT_EQ(contents(tempDir.path()).keys(), (QStringList{archiveName(format), "out"}));
    }

    // Absolute path of the target folder, made fresh for each test.
    QString out;
    // Set by extract and by tests that write their own archive; empty until then.
    QString archivePath;
};

// One row of the table-driven suite: the archive bytes to extract and everything the run must
// leave behind.
struct ExtractCase {
    const char* label;
    Format format;
    QByteArray archive;
    // Every message shown to the user, in order; empty for a run that reports nothing.
    QStringList messages;
    Files files;         // the target folder afterwards
    // The progress log as progressLog() returns it; empty when the run stopped before the progress
    // window opened.
    QStringList progress;
};

// Names the case by its label in GoogleTest output instead of dumping the whole struct.
void PrintTo(const ExtractCase& c, std::ostream* os) { *os << c.label; }

class ExtractArchives : public ExtractionTest, public ::testing::WithParamInterface<ExtractCase> {};

// Besides the expected messages, files and progress, each row must ask no question, because out
// starts empty, and must create nothing beside the archive and out.
TEST_P(ExtractArchives, WriteWhatTheDirectorySaysAndReportTheRest)
{
    const ExtractCase& c = GetParam();
    extract(c.format, c.archive);
    EXPECT_EQ(ui->messages, c.messages);
    EXPECT_EQ(contents(out), c.files);
    EXPECT_EQ(progressLog(), c.progress);
    EXPECT_TRUE(ui->questions.isEmpty());
    expectNothingOutside(c.format);
}

// Nine members whose names try to leave the folder or name nothing. The expected result refuses
// those with a slash, the empty name, "." and "..", while ..\x and C:x stay as plain file names.
QByteArray azpWithBadNames()
{
    return azpArchive({{"../x", "1"}, {"/home/u/x", "2"}, {"sub/x", "3"}, {"", "4"}, {".", "5"}, {"..", "6"},
                       {"..\\x", "7"}, {"C:x", "8"}, {"ok", "9"}});
}

// Five entries over eight data bytes, given as name, offset and size. "past the end" starts at
// 1333, beyond the last byte at 1331, so even its zero size is refused; "runs over" ends at 1330 +
// 3 = 1333 > 1332; the two negative values are refused outright, leaving only "good".
QByteArray azpWithBadData()
{
    // Eight data bytes start at 4 + 5 * 264 = 1324.
    return azpBytes(5,
                    {{"negative size", 1324, -1},
                     {"past the end", 1333, 0},
                     {"runs over", 1330, 3},
                     {"negative offset", -1, 2},
                     {"good", 1324, 8}},
                    "ABCDEFGH");
}

// ZFX counterpart with four entries; this file places ZFX data at 12604, so "ABCDEF" spans 12604
// to 12609. OFFEND starts at 12610, just past it; RUNSOVER ends at 12608 + 3 = 12611; NEGATIVE
// starts before the file, so only GOOD is written.
QByteArray zfxWithBadData()
{
    return zfxBytes(4,
                    {{"OFFEND", 12610, 1}, {"RUNSOVER", 12608, 3}, {"NEGATIVE", -5, 2}, {"GOOD", 12604, 6}},
                    "ABCDEF");
}

// Each row runs once under its label. AZP stops at 1501 entries and ZFX at 601; a zero or negative
// count with nothing after the header ends early, while one byte more makes a run over no members.
// In AzpOffsetsOutOfOrder b's data comes first, at 4 + 528 for two entries of 264 bytes, so
// members are read by offset, not by position. In ZfxTwoOfFiveZeroSizes b's zero size becomes
// 12624 - 12614 = 10, and e, the last, takes the 10 bytes left to the end.
INSTANTIATE_TEST_SUITE_P(
    Archives, ExtractArchives,
    ::testing::Values(
        ExtractCase{"AzpEmptyFile", Format::Azp, {}, {"empty file: archive.azp"}, {}, {}},
        ExtractCase{"AzpCount1501", Format::Azp, azpBytes(1501, {}, "x"),
                    {"More than 1500 entries defined, maybe that it is no AZP file at all. Operation stopped."}, {}, {}},
        ExtractCase{"AzpCountZeroAlone", Format::Azp, azpBytes(0, {}, {}), {endAfterHeader}, {}, {}},
        ExtractCase{"AzpOnlyEmptyMembers", Format::Azp, azpArchive({{"a", ""}, {"b", ""}}), {endAfterHeader}, {}, {}},
        ExtractCase{"AzpCountZeroAndAByte", Format::Azp, azpBytes(0, {}, "x"), {}, {}, progressOver(0, Format::Azp)},
        ExtractCase{"AzpNegativeCountAndAByte", Format::Azp, azpBytes(-3, {}, "x"), {}, {},
                    progressOver(0, Format::Azp)},
        ExtractCase{"AzpMembers", Format::Azp,
                    azpArchive({{"hull.tex", filler(100, 1)}, {"empty.spr", ""}, {"gun.fx", filler(50, 2)}}), {},
                    Files{{"hull.tex", filler(100, 1)}, {"empty.spr", ""}, {"gun.fx", filler(50, 2)}},
                    progressOver(3, Format::Azp)},
        ExtractCase{"AzpDuplicateNamesLaterWins", Format::Azp, azpArchive({{"a", "first"}, {"a", "second"}}), {},
                    Files{{"a", "second"}}, progressOver(2, Format::Azp)},
        ExtractCase{"AzpOffsetsOutOfOrder", Format::Azp, azpBytes(2, {{"a", 4 + 528 + 3, 3}, {"b", 4 + 528, 3}}, "BBBAAA"),
                    {}, Files{{"a", "AAA"}, {"b", "BBB"}}, progressOver(2, Format::Azp)},
        ExtractCase{"AzpMendedNames", Format::Azp, azpWithBadNames(),
                    {notExtracted(6, 9,
                                  "'../x' (name not allowed), '/home/u/x' (name not allowed), 'sub/x' (name not "
                                  "allowed), '' (name not allowed), '.' (name not allowed) and 1 more")},
                    Files{{"..\\x", "7"}, {"C:x", "8"}, {"ok", "9"}}, progressOver(9, Format::Azp)},
        ExtractCase{"AzpDataOutside", Format::Azp, azpWithBadData(),
                    {notExtracted(4, 5,
                                  "'negative size' (data outside the archive), 'past the end' (data outside the "
                                  "archive), 'runs over' (data outside the archive), 'negative offset' (data "
                                  "outside the archive)")},
                    Files{{"good", "ABCDEFGH"}}, progressOver(5, Format::Azp)},
        ExtractCase{"ZfxEmptyFile", Format::Zfx, {}, {"empty file: archive.zfx"}, {}, {}},
        ExtractCase{"ZfxCount601", Format::Zfx, zfxBytes(601, {}, "x"),
                    {"more than 600 entries, maybe that it is no ZFX file at all"}, {}, {}},
        ExtractCase{"ZfxMembers", Format::Zfx, zfxArchive({{"TANK.NSD", filler(30, 3)}, {"TANK.ZSD", filler(20, 4)}}),
                    {}, Files{{"TANK.NSD", filler(30, 3)}, {"TANK.ZSD", filler(20, 4)}}, progressOver(2, Format::Zfx)},
        ExtractCase{"ZfxTwoOfFiveZeroSizes", Format::Zfx,
                    zfxBytes(5, {{"a", 12604, 10}, {"b", 12614, 0}, {"c", 12624, 10}, {"d", 12634, 10}, {"e", 12644, 0}},
                             QByteArray(10, 'a') + QByteArray(10, 'b') + QByteArray(10, 'c') + QByteArray(10, 'd')
                                 + QByteArray(10, 'e')),
                    {zeroSizes(2, 5)},
                    Files{{"a", QByteArray(10, 'a')},
                          {"b", QByteArray(10, 'b')},
                          {"c", QByteArray(10, 'c')},
                          {"d", QByteArray(10, 'd')},
                          {"e", QByteArray(10, 'e')}},
                    progressOver(5, Format::Zfx)},
        ExtractCase{"ZfxNegativeSizeAndEmptyReplacement", Format::Zfx,
                    zfxBytes(3, {{"a", 12606, -2}, {"b", 12604, 2}, {"c", 12608, 0}}, "bbaa"), {zeroSizes(2, 3)},
                    Files{{"a", ""}, {"b", "bb"}, {"c", ""}}, progressOver(3, Format::Zfx)},
        ExtractCase{"ZfxCutInTheSizeTable", Format::Zfx, zfxBytes(5, {{"a", 12604, 0}}, {}).left(10204 + 8),
                    {zeroSizes(2, 5), endAfterHeader}, {}, {}},
        ExtractCase{"ZfxCutInTheNameTable", Format::Zfx, zfxBytes(5, {}, {}).left(40), {endAfterHeader}, {}, {}},
        ExtractCase{"ZfxCountZeroAndAByte", Format::Zfx, zfxBytes(0, {}, {}).left(10205), {}, {},
                    progressOver(0, Format::Zfx)},
        ExtractCase{"ZfxNegativeCount", Format::Zfx, zfxBytes(-1, {}, {}), {}, {}, progressOver(0, Format::Zfx)},
        ExtractCase{"ZfxMendedNames", Format::Zfx,
                    zfxArchive({{"../x", "1"}, {"a/b", "2"}, {"", "3"}, {"..\\x", "4"}, {"C:x", "5"}}),
                    {notExtracted(3, 5, "'../x' (name not allowed), 'a/b' (name not allowed), '' (name not allowed)")},
                    Files{{"..\\x", "4"}, {"C:x", "5"}}, progressOver(5, Format::Zfx)},
        ExtractCase{"ZfxDataOutside", Format::Zfx, zfxWithBadData(),
                    {notExtracted(3, 4,
                                  "'OFFEND' (data outside the archive), 'RUNSOVER' (data outside the archive), "
                                  "'NEGATIVE' (data outside the archive)")},
                    Files{{"GOOD", "ABCDEF"}}, progressOver(4, Format::Zfx)}),
    [](const auto& info) { return std::string(info.param.label); });

// Checks the AZP ceiling from below: 1500 members, one under the count the AzpCount1501 row
// refuses, all extract without a message.
TEST_F(ExtractionTest, AnArchiveOf1500MembersIsExtracted)
{
    NamedBytes members;
    for (int i = 0; i < 1500; ++i)
        members.push_back({"m" + QByteArray::number(i), QByteArray::number(i)});
    extract(Format::Azp, azpArchive(members));
    EXPECT_TRUE(ui->messages.isEmpty());
    const Files files = contents(out);
    ASSERT_EQ(files.size(), 1500);
    EXPECT_EQ(files.value("m1499"), QByteArray("1499"));
    // Init, one Stage per member and Stop: 1 + 1500 + 1 = 1502 entries, as progressOver builds
    // them.
    EXPECT_EQ(ui->progress.size(), 1502u);
}

// A reply to the overwrite question and the folder it must leave; progress says whether the
// extraction ran at all after the reply.
struct OverwriteCase {
    const char* label;
    // 1, 0 and -1 stand for Yes, No and Cancel, as the case labels name them.
    int answer;
    Files files;
    bool progress;
};

void PrintTo(const OverwriteCase& c, std::ostream* os) { *os << c.label; }

class ExtractOverExistingFiles : public ExtractionTest, public ::testing::WithParamInterface<OverwriteCase> {};

TEST_P(ExtractOverExistingFiles, AskOnceBeforeAnythingIsWritten)
{
    // Two of the four members already exist. hull.tex appears twice in the archive but counts
    // once, so the question says 2 and is asked a single time, before any file is written.
    writeFile(out + "/hull.tex", "edited hull");
    writeFile(out + "/gun.tex", "edited gun");
    ui->answers.push_back(GetParam().answer);
    extract(Format::Azp, azpArchive({{"hull.tex", "new hull"}, {"gun.tex", "new gun"}, {"turret.tex", "new turret"},
                                     {"hull.tex", "newer hull"}}));
    ASSERT_EQ(ui->questions.size(), 1);
    // The question must offer Cancel, which the -1 row uses to stop the whole run.
    EXPECT_TRUE(ui->questionsOfferedCancel.at(0));
    EXPECT_EQ(ui->questions.at(0), QString("2 of the files to extract already exist in the chosen folder (for example "
                                           "'hull.tex'). Do you want to replace them? No keeps the existing files and "
                                           "writes the others."));
    EXPECT_EQ(contents(out), GetParam().files);
    // Yes and No still run the extraction and show progress; Cancel stops before the progress
    // window opens.
    EXPECT_EQ(!ui->progress.empty(), GetParam().progress);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// With Yes, hull.tex ends as "newer hull" because the later duplicate wins; with No both edited
// files stay and only turret.tex is new; with Cancel the folder is as it was.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExtractOverExistingFiles,
    ::testing::Values(
        OverwriteCase{"YesReplaces", 1, Files{{"hull.tex", "newer hull"}, {"gun.tex", "new gun"}, {"turret.tex", "new turret"}},
                      true},
        OverwriteCase{"NoKeepsThemAndWritesTheRest", 0,
                      Files{{"hull.tex", "edited hull"}, {"gun.tex", "edited gun"}, {"turret.tex", "new turret"}}, true},
        OverwriteCase{"CancelWritesNothing", -1, Files{{"hull.tex", "edited hull"}, {"gun.tex", "edited gun"}}, false}),
    [](const auto& info) { return std::string(info.param.label); });

// The archive extracted into its own folder, reached by a path with a
// detour, with a member of its own name or of another name of the same file:
// a hard link, as a case-insensitive mount takes "HOSTILE.AZP" for
// "hostile.azp", or a file holding its bytes, as a FUSE exFAT mount gives
// each spelling of the name its own inode number (and a bindfs mirror its
// own device).
enum class Alias { HardLink, Copy };

// An archive placed inside the target folder, and a member that points back at it under the same
// name or another one.
struct OwnArchiveCase {
    const char* label;
    Format format;
    QString archive;  // its name in the folder
    QString member;   // another name is a hard link to it or a copy of it
    Alias kind;
};

void PrintTo(const OwnArchiveCase& c, std::ostream* os) { *os << c.label; }

class ExtractIntoTheArchivesFolder : public ExtractionTest, public ::testing::WithParamInterface<OwnArchiveCase> {};

TEST_P(ExtractIntoTheArchivesFolder, AMemberNamedLikeTheArchiveLeavesTheArchiveIntact)
{
    const OwnArchiveCase& c = GetParam();
    // The member named like the alias holds other bytes than the archive, so writing it would
    // change the archive itself; "other" already exists and gives the question something to ask
    // about.
    const NamedBytes members{{c.member.toLatin1(), "member"}, {"other", "x"}};
    const QByteArray archive = c.format == Format::Azp ? azpArchive(members) : zfxArchive(members);
    writeFile(out + "/" + c.archive, archive);
    // A copy is a separate file with the archive's bytes. When member and archive share a name
    // there is nothing to make, since the member's target already is the archive.
    if (c.member != c.archive && c.kind == Alias::Copy) {
        writeFile(out + "/" + c.member, archive);
    } else if (c.member != c.archive) {
        // A hard link gives the member's name the archive's own inode.
        ASSERT_EQ(::link(QFile::encodeName(out + "/" + c.archive).constData(),
                         QFile::encodeName(out + "/" + c.member).constData()),
                  0);
    }
    writeFile(out + "/other", "edited");
    ui->answers.push_back(1);
    // out/../out reaches the same folder by another path, so the archive path as given does not
    // match the member's target path as a string.
    extractFile(c.format, out + "/../out/" + c.archive);
    // Yes to the question replaces the other file, never the archive.
    EXPECT_EQ(ui->questions, QStringList{"1 of the files to extract already exist in the chosen folder (for example "
                                         "'other'). Do you want to replace them? No keeps the existing files and "
                                         "writes the others."});
    // Both names still hold the archive's bytes, whether link or copy; in the same-name rows the
    // two keys coincide and the map has two entries.
    EXPECT_EQ(contents(out), (Files{{c.archive, archive}, {c.member, archive}, {"other", "x"}}));
    // The aliasing member is not asked about; it is reported as one of two members not extracted.
    EXPECT_EQ(ui->messages, QStringList{notExtracted(1, 2, "'" + c.member + "' (would replace the archive)")});
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExtractIntoTheArchivesFolder,
    ::testing::Values(OwnArchiveCase{"AzpSameName", Format::Azp, "pack.azp", "pack.azp", Alias::HardLink},
                      OwnArchiveCase{"ZfxSameName", Format::Zfx, "PACK.ZFX", "PACK.ZFX", Alias::HardLink},
                      OwnArchiveCase{"AzpAnotherName", Format::Azp, "hostile.azp", "HOSTILE.AZP", Alias::HardLink},
                      OwnArchiveCase{"ZfxAnotherName", Format::Zfx, "shadows.zfx", "SHADOWS.ZFX", Alias::HardLink},
                      OwnArchiveCase{"AzpItsBytes", Format::Azp, "hostile.azp", "HOSTILE.AZP", Alias::Copy},
                      OwnArchiveCase{"ZfxItsBytes", Format::Zfx, "shadows.zfx", "SHADOWS.ZFX", Alias::Copy}),
    [](const auto& info) { return std::string(info.param.label); });

// A file of the archive's length with other bytes is no archive: it is
// offered for replacing like any other, and Yes replaces it.
class ExtractBesideALookAlike : public ExtractionTest, public ::testing::WithParamInterface<Format> {};

TEST_P(ExtractBesideALookAlike, ReplacesIt)
{
    const Format format = GetParam();
    // The look-alike is built from the same members and has the archive's length, so the
    // comparison must read to the differing last byte to tell the two apart.
    const NamedBytes members{{"HOSTILE", "member"}, {"other", "x"}};
    QByteArray lookAlike = format == Format::Azp ? azpArchive(members) : zfxArchive(members);
    lookAlike[lookAlike.size() - 1] = '?';  // the last byte differs
    writeFile(out + "/HOSTILE", lookAlike);
    ui->answers.push_back(1);
    // The archive written here is the unmodified one, built from the same members.
    extract(format, format == Format::Azp ? azpArchive(members) : zfxArchive(members));
    EXPECT_EQ(ui->questions, QStringList{"1 of the files to extract already exist in the chosen folder (for example "
                                         "'HOSTILE'). Do you want to replace them? No keeps the existing files and "
                                         "writes the others."});
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    // HOSTILE is replaced by its member's bytes with no "would replace the archive" message.
    EXPECT_EQ(contents(out), (Files{{"HOSTILE", "member"}, {"other", "x"}}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExtractBesideALookAlike, ::testing::Values(Format::Azp, Format::Zfx),
                         [](const auto& info) { return std::string(formatName(info.param)); });

// What a member's name finds in the folder is compared with the archive
// once, however many members bear that name, and only for a member that
// would be written: one of data outside the archive, or of a name that
// leaves the folder, is not compared, though a copy of the archive lies
// where it points. The archive is read once.
class ExtractComparing : public ExtractionTest, public ::testing::WithParamInterface<Format> {};

TEST_P(ExtractComparing, EachNameOnceAndOnlyWhatItWouldWrite)
{
    const Format format = GetParam();
    const QByteArray name = format == Format::Azp ? "pack.azp" : "PACK.ZFX";
    // A hundred members share the name of a copy of the archive in out; three more make the count
    // 103: the real data, one running one byte past the data, and one whose name leaves the
    // folder.
    constexpr int SameName = 100;
    const int count = SameName + 3;
    // Data starts after the header: for AZP at 4 + 264 * 103 = 27196; for ZFX this file always
    // uses 12604.
    const qint64 start = format == Format::Azp ? 4 + 264 * count : 12604;
    const QByteArray data = filler(20000, 3);
    std::vector<RawEntry> entries{{"data", start, data.size()}};
    for (int i = 0; i < SameName; ++i)
        entries.push_back({name, start + i, 1});
    entries.push_back({"outside", start, data.size() + 1});
    entries.push_back({"../copy", start, 1});
    const QByteArray archive =
        format == Format::Azp ? azpBytes(count, entries, data) : zfxBytes(count, entries, data);
    // Copies of the archive lie at the same-name target, at the name of the member whose data is
    // outside, and where ../copy would land; of these only the first may be read by the
    // comparison.
    for (const QString& copy : {out + "/" + name, out + "/outside", tempPath("copy")})
        writeFile(copy, archive);

    const FileIO::ComparisonCounts before = FileIO::comparisonCounts();
    extract(format, archive);
    const FileIO::ComparisonCounts after = FileIO::comparisonCounts();

    // Only the same-name target is opened, once for all 100 members, and ownBytesRead grows by
    // exactly the archive's size.
    EXPECT_EQ(after.filesOpened - before.filesOpened, 1);
    EXPECT_EQ(after.ownBytesRead - before.ownBytesRead, archive.size());
    // No question: the only existing name a member would write is the archive copy, which is
    // refused instead.
    EXPECT_TRUE(ui->questions.isEmpty());
    const QString archiveItself = "'" + name + "' (would replace the archive)";
    // 102 of 103 are left out: the 100 same-name members, outside and ../copy; five are listed and
    // 97 more counted.
    EXPECT_EQ(ui->messages, QStringList{notExtracted(SameName + 2, count,
                                                     QStringList(5, archiveItself).join(", ") + " and 97 more")});
    EXPECT_EQ(contents(out), (Files{{name, archive}, {"outside", archive}, {"data", data}}));
    // The file where ../copy pointed still holds the archive, so nothing was written outside out.
    EXPECT_EQ(readFile(tempPath("copy")), archive);
}

INSTANTIATE_TEST_SUITE_P(Formats, ExtractComparing, ::testing::Values(Format::Azp, Format::Zfx),
                         [](const auto& info) { return std::string(formatName(info.param)); });

// A comparison that reads many bytes runs under the extraction's progress
// window, closed before the question and the extraction's own.
TEST_P(ExtractComparing, ThatReadsManyBytesShowsItsProgress)
{
    const Format format = GetParam();
    const NamedBytes members{{"HOSTILE", "member"}, {"other", "x"}};
    const QByteArray head = format == Format::Azp ? azpArchive(members) : zfxArchive(members);
    // The archive is made ArchiveCommands::ComparisonShownFrom bytes long so that the comparison
    // reads many bytes, with the members' bytes then written over its start.
    archivePath = tempPath(archiveName(format));
    // The members' bytes stand at the start of a long archive of zeros.
    writeSparse(archivePath, ArchiveCommands::ComparisonShownFrom, '\0');
    {
        QFile f(archivePath);
        // ReadWrite opens without truncating, so the file keeps its full length and only its start
        // is overwritten.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_EQ(f.write(head), head.size());
    }
    // HOSTILE is a full copy, so the comparison must read all of it to find it equal.
    ASSERT_TRUE(QFile::copy(archivePath, out + "/HOSTILE"));
    writeFile(out + "/other", "edited");
    ui->answers.push_back(1);
    extractFile(format, archivePath);
    EXPECT_EQ(ui->questions.size(), 1);
    EXPECT_EQ(ui->messages, QStringList{notExtracted(1, 2, "'HOSTILE' (would replace the archive)")});
    const QString title = format == Format::Azp ? "AZP extracting..." : "ZFX extracting...";
    // The comparison's progress closes with "Stop" before the extraction's own Init, Stage and
    // Stop lines.
    EXPECT_EQ(progressAfterAComparison(title), QStringList{"Stop"} + progressOver(2, format));
}

// Far more files holding the archive's bytes than the process may keep open
// at once (as a hundred of them under "ulimit -n 64"): each is still told
// for the archive, and none is replaced, nor asked about.
TEST_P(ExtractComparing, UnderALowDescriptorLimitReplacesNoCopyOfTheArchive)
{
    const Format format = GetParam();
    // Forty copies are more than the eight further descriptors the limit below allows, so they
    // cannot all be open at once.
    constexpr int Copies = 40;
    NamedBytes members;
    for (int i = 1; i <= Copies; ++i)
        members.push_back({QString::asprintf("C%03d", i).toLatin1(), "member"});
    members.push_back({"other", "x"});
    const QByteArray archive = format == Format::Azp ? azpArchive(members) : zfxArchive(members);
    Files expected{{"other", "x"}};
    for (int i = 1; i <= Copies; ++i) {
        writeFile(out + QString::asprintf("/C%03d", i), archive);
        expected[QString::asprintf("C%03d", i)] = archive;
    }
    archivePath = tempPath(archiveName(format));
    writeFile(archivePath, archive);
    ui->answers.push_back(1);
    {
        // Sets the limit eight above the lowest free descriptor number; it holds only for this
        // scope, so the checks after it run under the usual limit.
        const DescriptorLimit limit(DescriptorLimit::lowestFree() + 8);
        ASSERT_TRUE(limit.active());
        extractFile(format, archivePath);
    }
    // Every copy is recognised as the archive and "other" is new, so nothing is left to ask about.
    EXPECT_TRUE(ui->questions.isEmpty()) << ui->questions.join('|').toStdString();
    QStringList listed;
    for (int i = 1; i <= 5; ++i)
        listed << QString::asprintf("'C%03d' (would replace the archive)", i);
    EXPECT_EQ(ui->messages, QStringList{notExtracted(Copies, Copies + 1, listed.join(", ") + " and 35 more")});
    EXPECT_EQ(contents(out), expected);
}

// A file of the archive's length that cannot be read might be the archive
// under another name: the extraction names it and stops before it asks or
// writes anything. Root, who reads every file, reads here as an ordinary
// user would.
TEST_P(ExtractComparing, AFileThatCannotBeComparedStopsItBeforeAnythingIsWritten)
{
    const Format format = GetParam();
    const NamedBytes members{{"HOSTILE", "member"}, {"other", "x"}, {"new", "n"}};
    const QByteArray archive = format == Format::Azp ? azpArchive(members) : zfxArchive(members);
    writeFile(out + "/HOSTILE", archive);
    writeFile(out + "/other", "edited");
    const QByteArray hostile = QFile::encodeName(out + "/HOSTILE");
    // Mode 0200 leaves the owner write permission but not read, so the file's length can be seen
    // but its bytes cannot be read.
    ASSERT_EQ(::chmod(hostile.constData(), 0200), 0);
    ui->answers.push_back(1);
    {
        // Root would read despite the mode; the guard drops that ability for this extraction only.
        const OrdinaryUserAccess ordinary;
        ASSERT_TRUE(ordinary.active());
        extract(format, archive);
    }
    // Read permission comes back before contents() reads the folder.
    ASSERT_EQ(::chmod(hostile.constData(), 0600), 0);
    EXPECT_TRUE(ui->questions.isEmpty()) << ui->questions.join('|').toStdString();
    // The whole run stops: "other" keeps "edited" though a Yes was queued, and no progress window
    // opened.
    EXPECT_EQ(ui->messages, QStringList{"file cannot be compared with the archive: '" + out
                                        + "/HOSTILE' (Permission denied), nothing extracted!"});
    EXPECT_EQ(contents(out), (Files{{"HOSTILE", archive}, {"other", "edited"}}));
    EXPECT_TRUE(ui->progress.empty());
}

// Links in the chosen folder named like members, to a file outside it, to
// nothing and to a folder outside it: each link is replaced by a plain file,
// and nothing is written where it points.
class ExtractOverLinks : public ExtractionTest, public ::testing::WithParamInterface<Format> {};

TEST_P(ExtractOverLinks, ReplaceTheLinksThemselves)
{
    const Format format = GetParam();
    // outside and its folder lie in the temporary folder beside out, as the places the links point
    // to.
    const QString outside = makeFolder("outside");
    writeFile(outside + "/file", "outside file");
    ASSERT_TRUE(QFile::setPermissions(outside + "/file", QFile::ReadOwner | QFile::WriteOwner));
    const QString outsideFolder = makeFolder("outside/folder");
    writeFile(outsideFolder + "/inner", "inner");
    ASSERT_TRUE(QFile::link(outside + "/file", out + "/TOFILE"));
    // A dangling link: outside/nothing is never made, and the extraction must not create it.
    ASSERT_TRUE(QFile::link(outside + "/nothing", out + "/TONOTHING"));
    ASSERT_TRUE(QFile::link(outsideFolder, out + "/TOFOLDER"));
    const NamedBytes members{
        {"TOFILE", "member 1"}, {"TONOTHING", "member 2"}, {"TOFOLDER", "member 3"}, {"NEW", "member 4"}};
    archivePath = tempPath(archiveName(format));
    writeFile(archivePath, format == Format::Azp ? azpArchive(members) : zfxArchive(members));
    ui->answers.push_back(1);
    extractFile(format, archivePath);

    // All three links count as existing files, the dangling one included, so the question names 3.
    EXPECT_EQ(ui->questions, QStringList{"3 of the files to extract already exist in the chosen folder (for example "
                                         "'TOFILE'). Do you want to replace them? No keeps the existing files and "
                                         "writes the others."});
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    EXPECT_EQ(contents(out),
              (Files{{"TOFILE", "member 1"}, {"TONOTHING", "member 2"}, {"TOFOLDER", "member 3"}, {"NEW", "member 4"}}));
    // Each link is now a regular file rather than a link followed to its target.
    for (const char* name : {"TOFILE", "TONOTHING", "TOFOLDER"}) {
        const QFileInfo info(out + "/" + name);
        EXPECT_FALSE(info.isSymLink()) << name;
        EXPECT_TRUE(info.isFile()) << name;
        // A new file's permissions, not those of the link or of what it pointed to.
        EXPECT_EQ(info.permissions(), QFileInfo(out + "/NEW").permissions()) << name;
    }
    // The targets are untouched: nothing new appears under outside and no bytes changed; contents
    // shows a folder as "<folder>".
    EXPECT_EQ(contents(outside), (Files{{"file", "outside file"}, {"folder", "<folder>"}}));
    EXPECT_EQ(contents(outsideFolder), (Files{{"inner", "inner"}}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExtractOverLinks, ::testing::Values(Format::Azp, Format::Zfx),
                         [](const auto& info) { return std::string(formatName(info.param)); });

// Every member, over an old file or under a new name, is on the disk before
// any of them is renamed into its place, and the folder once they all are:
// a power cut leaves no name with an empty file, and the extraction is done
// when it says so. Each member's data is written before any member is
// flushed, and nothing is flushed but the members and their folder.
class ExtractWritingFiles : public ExtractionTest, public ::testing::WithParamInterface<Format> {};

TEST_P(ExtractWritingFiles, PutsThemAllOnTheDiskBeforeAnyRename)
{
    const Format format = GetParam();
    writeFile(out + "/hull.tex", "edited hull");
    writeFile(out + "/turret.tex", "edited turret");
    ui->answers.push_back(1);
    const NamedBytes members{{"hull.tex", "new hull"}, {"gun.tex", "new gun"}, {"turret.tex", "new turret"}};
    // While it lives, DurableSteps records each wait, flush and rename with the path it acts on,
    // as the strings built below show.
    FileIO::AtomicFileWriter::DurableSteps steps;
    extract(format, format == Format::Azp ? azpArchive(members) : zfxArchive(members));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    const std::string at = out.toStdString();
    std::vector<std::string> expected;
    // Expected order: wait for all three files, flush all three, rename all three, then flush out
    // once; gun.tex, a new name, follows the same path as the two replaced files.
    for (const char* step : {"wait for file ", "flush file ", "rename to "})
        for (const char* name : {"/hull.tex", "/gun.tex", "/turret.tex"})
            expected.push_back(step + at + name);
    expected.push_back("flush folder " + at);
    EXPECT_EQ(steps.steps(), expected);
    EXPECT_EQ(contents(out), (Files{{"hull.tex", "new hull"}, {"gun.tex", "new gun"}, {"turret.tex", "new turret"}}));
}

INSTANTIATE_TEST_SUITE_P(Formats, ExtractWritingFiles, ::testing::Values(Format::Azp, Format::Zfx),
                         [](const auto& info) { return std::string(formatName(info.param)); });

TEST_F(ExtractionTest, AMemberThatCannotBeWrittenIsReportedAndTheOthersAreWritten)
{
    // A folder named like a member makes that member unwritable, yet gun.tex must still be
    // written.
    ASSERT_TRUE(QDir(out).mkdir("hull.tex"));
    extract(Format::Azp, azpArchive({{"hull.tex", "hull"}, {"gun.tex", "gun"}}));
    EXPECT_EQ(ui->messages, QStringList{notExtracted(1, 2, "'hull.tex' (a folder of that name exists)")});
    EXPECT_EQ(contents(out), (Files{{"hull.tex", "<folder>"}, {"gun.tex", "gun"}}));
}

TEST_F(ExtractionTest, AFailedWriteNeverDestroysTheFileItWasToReplace)
{
    writeFile(out + "/hull.tex", "edited");
    archivePath = tempPath("archive.azp");
    writeFile(archivePath, azpArchive({{"hull.tex", QByteArray(5000, 'h')}, {"gun", "g"}}));
    ui->answers.push_back(1);
    {
        // While the guard lives, files may grow to only 100 bytes, so the 5000-byte hull.tex fails
        // with EFBIG while the one-byte gun fits.
        const FileSizeLimit limit(100);
        ASSERT_TRUE(limit.active());
        extractFile(Format::Azp, archivePath);
    }
    EXPECT_EQ(contents(out), (Files{{"hull.tex", "edited"}, {"gun", "g"}}));  // no partial file either
    // The reason is the system's text for EFBIG, as strerror gives it, decoded from the local
    // encoding.
    EXPECT_EQ(ui->messages, QStringList{notExtracted(1, 2, "'hull.tex' (" + systemReason(EFBIG) + ")")});
}

// A disk that fails a member's flush: the member is named with the
// system's reason, and the file it was to replace stays.
TEST_F(ExtractionTest, AMemberTheDiskFailsIsNamedWithTheSystemsReason)
{
    // Runs only where system calls can be made to fail; elsewhere the test is reported as skipped.
    if (!systemCallsCanFail())
        GTEST_SKIP() << "system calls cannot be made to fail here";
    writeFile(out + "/hull.tex", "edited");
    archivePath = tempPath("archive.azp");
    writeFile(archivePath, azpArchive({{"hull.tex", "new hull"}, {"gun", "new gun"}}));
    ui->answers.push_back(1);
    // Every fdatasync fails with EIO during the extraction, so both members fail at their flush
    // and neither is renamed into place.
    ASSERT_TRUE(runWithFailingCalls({SYS_fdatasync}, EIO, [&] { extractFile(Format::Azp, archivePath); }));
    const QString eio = systemReason(EIO);
    EXPECT_EQ(ui->messages, QStringList{notExtracted(2, 2, "'hull.tex' (" + eio + "), 'gun' (" + eio + ")")});
    // gun was never created and hull.tex keeps its edit.
    EXPECT_EQ(contents(out), (Files{{"hull.tex", "edited"}}));
}

TEST_F(ExtractionTest, AnArchiveThatCannotBeReadIsReported)
{
    // Both commands report a missing archive the same way, naming the file without its folder;
    // messages are cleared between them so each run is checked on its own.
    for (Format format : {Format::Azp, Format::Zfx}) {
        ui->messages.clear();
        extractFile(format, tempPath("missing"));
        EXPECT_EQ(ui->messages, QStringList{"file cannot be read: missing"});
    }
    EXPECT_TRUE(contents(out).isEmpty());
    EXPECT_TRUE(ui->progress.empty());
}

// Which dialog gets no answer: with chooseArchive false the open dialog has no path queued; with
// true the archive is chosen but the folder dialog has no folder.
struct CancelCase {
    const char* label;
    Format format;
    bool chooseArchive;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.label; }

class ExtractCancelled : public ExtractionTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(ExtractCancelled, LeavesNoTrace)
{
    const Format format = GetParam().format;
    archivePath = tempPath(archiveName(format));
    writeFile(archivePath, format == Format::Azp ? azpArchive({{"a", "1"}}) : zfxArchive({{"a", "1"}}));
    if (GetParam().chooseArchive)
        ui->openPaths.push_back(archivePath);
    if (format == Format::Azp)
        app().ExtractAZPtoTEX();
    else
        app().ExtractZFX();
    // The folder dialog is requested only once an archive has been chosen.
    EXPECT_EQ(ui->folderRequests.size(), GetParam().chooseArchive ? 1u : 0u);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->progress.empty());
    EXPECT_TRUE(contents(out).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, ExtractCancelled,
                         ::testing::Values(CancelCase{"AzpArchiveDialog", Format::Azp, false},
                                           CancelCase{"AzpFolderDialog", Format::Azp, true},
                                           CancelCase{"ZfxArchiveDialog", Format::Zfx, false},
                                           CancelCase{"ZfxFolderDialog", Format::Zfx, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ExtractionTest, DialogsSayWhatTheyAskFor)
{
    // Two runs, one per format, each open one archive dialog and one folder dialog, so both lists
    // hold an AZP request first and a ZFX one second.
    extract(Format::Azp, azpArchive({{"a", "1"}}));
    extract(Format::Zfx, zfxArchive({{"a", "1"}}));
    ASSERT_EQ(ui->openRequests.size(), 2u);
    EXPECT_EQ(ui->openRequests[0].title, QString("Select a CC4/CC5-AZP-File for Input"));
    EXPECT_EQ(ui->openRequests[0].prompt, QString("select an AZP-file to be splitted into its containing files."));
    EXPECT_EQ(ui->openRequests[1].title, QString("Select a CC3-ZFX-File for Input"));
    EXPECT_EQ(ui->openRequests[1].prompt, QString("select a ZFX-file to be splitted into its containing files."));
    for (const FileDialogRequest& r : ui->openRequests)
        EXPECT_EQ(r.buttonCaption, QString("Select"));
    ASSERT_EQ(ui->folderRequests.size(), 2u);
    for (const FileDialogRequest& r : ui->folderRequests) {
        EXPECT_EQ(r.title, QString("Select Folder for new Files"));
        EXPECT_EQ(r.prompt, QString("select folder to store the new files."));
    }
}

} // namespace
