/*
 * Checks the codec for a table of 174 hotpoints, each an X and a Y, as kept inside game
 * executables and in separate table files. The PC layout stores each value as a signed 16-bit
 * little-endian number, 4 bytes per entry; the Macintosh layout uses 3 bytes per entry with a
 * different first and last entry; both are followed by a 4-letter identifier that matches without
 * regard to case. identify probes fixed identifier places for a kind code, kindOf gives that
 * kind's layout, decode reads the entries, patch writes them in place, and rowsOf and
 * hotpointsFromCells convert between entries and table rows. Expected bytes come from the
 * hand-built helpers in HotTableTestBytes.
 */
#include "cc2/hottable/Cc2HotTableFile.h"
#include "cc2/hottable/HotTableTestBytes.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace Cc2HotTableFile;
using namespace HotTableTestBytes;

namespace {

const QByteArray Txtr = "Txtr";

QByteArray bytesAt(const QByteArray& bytes, qint64 offset, int count) { return bytes.mid(offset, count); }

// Builds bytes from small numbers, so expected bytes read as numbers rather than escapes.
QByteArray u8s(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(uint8_t(v)));
    return out;
}

} // namespace

TEST(Cc2HotTableFile, DefaultTableAsMacintoshTableFile)
{
    // 174 entries of 3 bytes plus the 4-letter identifier give 174 * 3 + 4 = 526; entry 173 starts
    // at 173 * 3 = 519 and the identifier at 522.
    const QByteArray file = newTableFile(defaultHotpoints(), Encoding::Mac, Txtr);
    EXPECT_EQ(file.size(), 526);
    EXPECT_EQ(bytesAt(file, 0, 3), u8s({45, 44, 0}));       // entry 0: X 19 + 26, Y 44
    EXPECT_EQ(bytesAt(file, 3, 3), u8s({14, 44, 0}));       // entry 1 as it is
    EXPECT_EQ(bytesAt(file, 519, 3), u8s({15, 42, 131}));   // entry 173: X, 42, Y
    EXPECT_EQ(bytesAt(file, 522, 4), Txtr);
    // The codec's output must match the bytes the helper builds by hand, so the layout is checked
    // against an independent spelling of it.
    EXPECT_EQ(file, tableFile(Encoding::Mac, defaultHotpoints()));

    EXPECT_EQ(identify(file, Txtr), ABTFversionTableFileMac);
    // identify's code is turned into a layout by kindOf, and decode reads the entries back with
    // it.
    const Decoded back = decode(file, *kindOf(ABTFversionTableFileMac), Txtr);
    EXPECT_TRUE(back.complete());
    EXPECT_EQ(back.entries, defaultHotpoints());
}

TEST(Cc2HotTableFile, DefaultTableAsPcTableFile)
{
    // 174 * 4 + 4 = 700 bytes; entry 173 sits at 173 * 4 = 692, the identifier at 696, and each
    // value is written low byte first.
    const QByteArray file = newTableFile(defaultHotpoints(), Encoding::PC, Txtr);
    EXPECT_EQ(file.size(), 700);
    EXPECT_EQ(bytesAt(file, 0, 4), u8s({19, 0, 44, 0}));
    EXPECT_EQ(bytesAt(file, 692, 4), u8s({15, 0, 131, 0}));
    EXPECT_EQ(bytesAt(file, 696, 4), Txtr);
    EXPECT_EQ(file, tableFile(Encoding::PC, defaultHotpoints()));

    EXPECT_EQ(identify(file, Txtr), ABTFversionTableFilePC);
    EXPECT_EQ(decode(file, *kindOf(ABTFversionTableFilePC), Txtr).entries, defaultHotpoints());
}

TEST(Cc2HotTableFile, MacintoshFirstAndLastEntriesReadBack)
{
    // Entry 0 keeps X + 26; entry 173 keeps Y in its third byte, whatever the middle one holds.
    QByteArray file = u8s({26, 5, 0});
    // Entries 1 to 172 are written as i, 200, 0.
    for (int i = 1; i < 173; ++i)
        file += u8s({i, 200, 0});
    file += u8s({7, 99, 8}) + Txtr;
    const Decoded d = decode(file, *kindOf(ABTFversionTableFileMac), Txtr);
    ASSERT_TRUE(d.complete());
    // Entry 0's first byte 26 less the stored 26 gives X 0.
    EXPECT_EQ(d.entries.front(), (Hotpoint{0, 5}));
    EXPECT_EQ(d.entries[100], (Hotpoint{100, 200}));
    EXPECT_EQ(d.entries.back(), (Hotpoint{7, 8}));
}

TEST(Cc2HotTableFile, PcValuesAreSigned)
{
    std::vector<Hotpoint> entries = defaultHotpoints();
    // -1 is stored as two 0xFF bytes and -32768 as 0x00, 0x80; an unsigned read would give 65535
    // and 32768.
    entries[3] = {-1, -32768};
    entries[4] = {32767, 0};
    const Decoded d = decode(tableFile(Encoding::PC, entries), *kindOf(ABTFversionTableFilePC), Txtr);
    EXPECT_EQ(d.entries[3], (Hotpoint{-1, -32768}));
    EXPECT_EQ(d.entries[4], (Hotpoint{32767, 0}));
}

TEST(Cc2HotTableFile, EveryExecutableKindReadsBackItsTable)
{
    for (int code : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(code);
        // Seeding the entries with the code gives each kind a different table.
        const std::vector<Hotpoint> entries = distinctHotpoints(code);
        const QByteArray exe = executable(code, entries);
        EXPECT_EQ(identify(exe, Txtr), code);
        const Decoded d = decode(exe, *kindOf(code), Txtr);
        EXPECT_TRUE(d.complete());
        EXPECT_EQ(d.entries, entries);
    }
}

TEST(Cc2HotTableFile, ACutTableOrAMissingIdentifierIsIncomplete)
{
    const QByteArray file = tableFile(Encoding::PC, defaultHotpoints());
    const Kind pcFile = *kindOf(ABTFversionTableFilePC);
    // 401 bytes hold 100 whole 4-byte entries; the stray 401st byte yields no entry and the result
    // is incomplete.
    const Decoded cut = decode(file.left(401), pcFile, Txtr);
    EXPECT_EQ(cut.entries.size(), 100u);
    EXPECT_FALSE(cut.complete());
    // 698 bytes keep the whole 696-byte table but only half of the identifier.
    EXPECT_FALSE(decode(file.left(698), pcFile, Txtr).complete());
    EXPECT_FALSE(decode(file.left(696) + "Junk", pcFile, Txtr).complete());
    EXPECT_TRUE(decode(file.left(696) + "tXTR", pcFile, Txtr).complete());  // letter case aside
    // An empty input gives no entries rather than failing.
    EXPECT_TRUE(decode(QByteArray(), *kindOf(ABTFversionPC3), Txtr).entries.empty());
}

// ---- recognition

namespace {

// One identify input: the bytes, the identifier setting to look for, and the expected kind code,
// -1 where nothing matches.
struct ProbeCase {
    const char* name;
    QByteArray bytes;
    QByteArray identifier;
    int code;
};

// Lets gtest name a case by its label instead of printing its bytes.
void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.name; }

// Writes id at offset, first padding a too-short array with 'z' bytes so the identifier ends up
// exactly at that place.
QByteArray withIdentifierAt(QByteArray bytes, qint64 offset, const QByteArray& id)
{
    if (bytes.size() < offset + id.size())
        bytes.resize(offset + id.size(), 'z');
    bytes.replace(offset, id.size(), id);
    return bytes;
}

std::vector<ProbeCase> probeCases()
{
    const QByteArray none = filler(ExecutableLength);
    // Executable places lie past 1.34 MB, so the base is the full-length filler; table files are
    // recognised at 696 in a 700-byte file and at 522 in a 526-byte one. Identifiers of any length
    // but 4 never match, letter case is ignored, and with identifiers at both 696 and 1346568 the
    // PC edition 3 code 6 is given.
    return {
        {"PcEdition3At1346568", withIdentifierAt(none, 1346568, Txtr), Txtr, 6},
        {"PcEdition2At1343992", withIdentifierAt(none, 1343992, Txtr), Txtr, 5},
        {"PcEdition1At1342792", withIdentifierAt(none, 1342792, Txtr), Txtr, 4},
        {"MacEdition3At1402949", withIdentifierAt(none, 1402949, Txtr), Txtr, 3},
        {"MacEdition2At1399941", withIdentifierAt(none, 1399941, Txtr), Txtr, 2},
        {"CapitalsAt1380548", withIdentifierAt(none, 1380548, "TXTR"), Txtr, 1},
        {"PcTableFileOf700Bytes", withIdentifierAt(filler(696), 696, Txtr), Txtr, 20},
        {"MacTableFileOf526Bytes", withIdentifierAt(filler(522), 522, Txtr), Txtr, 30},
        {"FirstMatchingProbeWins", withIdentifierAt(withIdentifierAt(none, 696, Txtr), 1346568, Txtr), Txtr, 6},
        {"NoIdentifierAnywhere", none, Txtr, -1},
        {"ShortFile", withIdentifierAt(filler(400), 400, Txtr), Txtr, -1},
        {"EmptyFile", QByteArray(), Txtr, -1},
        {"IdentifierCutByTheEnd", withIdentifierAt(filler(1346568), 1346568, "Tx"), "Tx", -1},
        {"ThreeLetterIdentifierNeverMatches", withIdentifierAt(filler(700), 696, "Txt"), "Txt", -1},
        {"EmptyIdentifierNeverMatches", filler(100), QByteArray(), -1},
        {"OtherIdentifierSetting", withIdentifierAt(none, 1343992, "Abcd"), "abcd", 5},
    };
}

class Cc2HotTableProbe : public ::testing::TestWithParam<ProbeCase> {};

} // namespace

TEST_P(Cc2HotTableProbe, GivesTheCodeOfTheFirstMatchingProbe)
{
    EXPECT_EQ(identify(GetParam().bytes, GetParam().identifier), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Files, Cc2HotTableProbe, ::testing::ValuesIn(probeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cc2HotTableFile, ProbesStopAtTheLastIdentifierPlace)
{
    // The Macintosh edition 3 place at 1402949 is the last one probed, so its 4 identifier bytes
    // end the prefix identify needs.
    EXPECT_EQ(bytesNeededToIdentify(), 1402949 + 4);
    const QByteArray exe = executable(ABTFversionMac3, defaultHotpoints());
    EXPECT_EQ(identify(exe.left(bytesNeededToIdentify()), Txtr), ABTFversionMac3);
}

TEST(Cc2HotTableFile, TheIdentifierSettingMustBeFourSingleByteCharacters)
{
    // Exactly four characters are turned into Latin-1 bytes, so ä becomes the single byte 0xE4;
    // other lengths give an empty result.
    EXPECT_EQ(identifierBytes("Txtr"), QByteArray("Txtr"));
    EXPECT_EQ(identifierBytes(QString::fromUtf8("T\xC3\xA4xt")), QByteArray("T\xE4xt"));
    for (const char* bad : {"", "Txt", "Txtrs"})
        EXPECT_FALSE(identifierBytes(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(identifierBytes(QString::fromUtf8("T\xE2\x82\xACxt")));  // a Euro sign is no single byte
}

// ---- writing

TEST(Cc2HotTableFile, PatchChangesOnlyTheTableAndKeepsTheIdentifier)
{
    // For all eight kinds, patch may rewrite only the bytes from tableStart up to
    // identifierOffset: size, everything before the table and the upper-case identifier after it
    // stay, and decode still matches it as txtr.
    for (int code : {1, 2, 3, 4, 5, 6, 20, 30}) {
        SCOPED_TRACE(code);
        const Kind kind = *kindOf(code);
        const QByteArray before = code >= 20 ? tableFile(kind.encoding, defaultHotpoints(), "TXTR")
                                             : executable(code, defaultHotpoints(), "TXTR");
        QByteArray after = before;
        const std::vector<Hotpoint> entries = distinctHotpoints(7);
        ASSERT_TRUE(patch(after, kind, entries));
        ASSERT_EQ(after.size(), before.size());
        const qint64 end = kind.identifierOffset();
        EXPECT_EQ(after.left(kind.tableStart), before.left(kind.tableStart));
        EXPECT_EQ(after.mid(end), before.mid(end));  // "TXTR" stays as it was
        EXPECT_EQ(decode(after, kind, "txtr").entries, entries);
    }
    // Edition 1's table starts at 1342096, its identifier place 1342792 less the 696-byte table;
    // cutting at 695 bytes past the start leaves the table one byte short, so patch fails and must
    // leave the bytes as they were.
    QByteArray cut = executable(ABTFversionPC1, defaultHotpoints()).left(1342096 + 695);
    const QByteArray copy = cut;
    EXPECT_FALSE(patch(cut, *kindOf(ABTFversionPC1), defaultHotpoints()));
    EXPECT_EQ(cut, copy);
}

// What a load reads, a save writes back unchanged: the rows shown, read back
// as cells and patched into the same bytes, give every byte as it was.
TEST(Cc2HotTableFile, ATableWritesBackByteForByteWhateverItsBytesHold)
{
    struct Case {
        const char* name;
        int code;
        std::vector<Hotpoint> entries;
    };
    std::vector<Hotpoint> macLowest = distinctHotpoints();
    macLowest.front() = {-26, 0};           // entry 0's bytes 0, 0
    macLowest.back() = {255, 255};
    std::vector<Hotpoint> macLow = distinctHotpoints(3);
    macLow.front() = {25 - 26, 255};        // entry 0's first byte 25
    // Every byte at 255; entry 0's X of 229 is its stored 255 less 26.
    std::vector<Hotpoint> macHighest(174, Hotpoint{255, 255});
    macHighest.front() = {229, 255};
    std::vector<Hotpoint> pcExtremes = distinctHotpoints();
    pcExtremes.front() = {-32768, 32767};
    pcExtremes.back() = {32767, -32768};
    const Case cases[] = {
        {"Macintosh table file, entry 0 at its lowest", ABTFversionTableFileMac, macLowest},
        {"Macintosh executable, entry 0 below 26", ABTFversionMac1, macLow},
        {"Macintosh table file at the highest values", ABTFversionTableFileMac, macHighest},
        {"PC executable at the 16-bit limits", ABTFversionPC2, pcExtremes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Kind kind = *kindOf(c.code);
        // Codes from ABTFversionTableFilePC upwards are table files, lower ones executables.
        const QByteArray file =
            c.code >= ABTFversionTableFilePC ? tableFile(kind.encoding, c.entries) : executable(c.code, c.entries);
        const Decoded read = decode(file, kind, Txtr);
        ASSERT_TRUE(read.complete());
        EXPECT_EQ(read.entries, c.entries);

        // Follows the path of a save: decoded entries become display rows, the rows a table, and
        // the cells are read back for the encoding before patching.
        Cc2HotpointTable rows;
        // A new table starts with the 174 built-in rows; without clearing, adding 174 more would
        // give 348 rows instead of exactly the ones read.
        rows.clear();
        for (const Cc2HotpointTable::Row& row : rowsOf(read.entries, "Txtr", "1"))
            rows.addRow(row);
        QString message;
        const auto cells = hotpointsFromCells(rows, kind.encoding, &message);
        ASSERT_TRUE(cells) << message.toStdString();
        QByteArray written = file;
        ASSERT_TRUE(patch(written, kind, *cells));
        // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing two 1.5 MB arrays.
        EXPECT_TRUE(written == file);
    }
}

TEST(Cc2HotTableFile, FieldRangesOfTheEncodings)
{
    // Ranges depend on encoding, row and field: PC values are signed 16-bit in every row;
    // Macintosh values are one byte, 0 to 255, except row 0's X, which the stored + 26 shifts to
    // -26 through 229.
    EXPECT_EQ(rangeOf(Encoding::PC, 0, false).min, -32768);
    EXPECT_EQ(rangeOf(Encoding::PC, 173, true).max, 32767);
    EXPECT_EQ(rangeOf(Encoding::Mac, 0, false).min, -26);
    EXPECT_EQ(rangeOf(Encoding::Mac, 0, false).max, 229);
    EXPECT_EQ(rangeOf(Encoding::Mac, 0, true).min, 0);
    EXPECT_EQ(rangeOf(Encoding::Mac, 0, true).max, 255);
    EXPECT_EQ(rangeOf(Encoding::Mac, 173, true).max, 255);
    EXPECT_EQ(rangeOf(Encoding::Mac, 50, false).min, 0);
}

namespace {

// One cell edit: the encoding, the row and column written, the text typed and whether
// hotpointsFromCells takes it; column 1 is Hot-X and column 2 Hot-Y.
struct CellCase {
    const char* name;
    Encoding encoding;
    int row;
    int column;
    const char* text;
    int value;        // expected value when accepted
    bool accepted;
};

void PrintTo(const CellCase& c, std::ostream* os) { *os << c.name; }

class Cc2HotTableCells : public ::testing::TestWithParam<CellCase> {};

} // namespace

TEST_P(Cc2HotTableCells, AreReadAsWholeNumbersInTheirFieldsRange)
{
    const CellCase& c = GetParam();
    Cc2HotpointTable table;
    // Every other cell keeps the built-in rows, so any rejection comes from this one cell.
    table.setCell(c.row, c.column, QString::fromLatin1(c.text));
    QString message;
    const auto entries = hotpointsFromCells(table, c.encoding, &message);
    if (c.accepted) {
        ASSERT_TRUE(entries);
        const Hotpoint h = (*entries)[size_t(c.row)];
        EXPECT_EQ(c.column == Cc2HotpointSource::HotTableColumnHotX ? h.x : h.y, c.value);
        EXPECT_TRUE(message.isEmpty());
    } else {
        EXPECT_FALSE(entries);
        const QString field = c.column == Cc2HotpointSource::HotTableColumnHotX ? "Hot-X" : "Hot-Y";
        // A rejection names the field, the row and the text as typed.
        EXPECT_TRUE(message.startsWith(field + QStringLiteral(" of row %1 ('%2')").arg(c.row).arg(c.text)))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith("Nothing was written.")) << message.toStdString();
    }
}

// Macintosh row 0 X takes -26 to 229, other Macintosh fields 0 to 255, PC fields -32768 to 32767;
// surrounding spaces are allowed and a fraction is dropped, so ' 7.9 ' gives 7, while letters and
// empty text are refused.
INSTANTIATE_TEST_SUITE_P(
    Values, Cc2HotTableCells,
    ::testing::Values(CellCase{"MacFirstXAt229", Encoding::Mac, 0, 1, "229", 229, true},
                      CellCase{"MacFirstXAt230", Encoding::Mac, 0, 1, "230", 0, false},
                      CellCase{"MacFirstXAtMinus26", Encoding::Mac, 0, 1, "-26", -26, true},
                      CellCase{"MacFirstXAtMinus27", Encoding::Mac, 0, 1, "-27", 0, false},
                      CellCase{"MacSecondXAtMinus1", Encoding::Mac, 1, 1, "-1", 0, false},
                      CellCase{"MacFirstYAt255", Encoding::Mac, 0, 2, "255", 255, true},
                      CellCase{"MacXAt256", Encoding::Mac, 12, 1, "256", 0, false},
                      CellCase{"MacNegativeY", Encoding::Mac, 173, 2, "-1", 0, false},
                      CellCase{"PcNegative", Encoding::PC, 12, 1, "-32768", -32768, true},
                      CellCase{"PcTooLarge", Encoding::PC, 160, 2, "32768", 0, false},
                      CellCase{"FractionDropped", Encoding::PC, 5, 1, " 7.9 ", 7, true},
                      CellCase{"Letters", Encoding::PC, 5, 2, "abc", 0, false},
                      CellCase{"Empty", Encoding::Mac, 5, 1, "", 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A table one row short is refused as a whole, and the message gives both row counts.
TEST(Cc2HotTableFile, ATableWithoutAllItsRowsGivesNoHotpoints)
{
    Cc2HotpointTable table;
    table.clear();
    for (int r = 0; r < 173; ++r)
        table.addRow(Cc2HotpointTable::defaultRows()[size_t(r)]);
    QString message;
    EXPECT_FALSE(hotpointsFromCells(table, Encoding::PC, &message));
    EXPECT_EQ(message, "The hotpoint table holds 173 rows instead of 174. Nothing was written.");
}

// ---- rows of a load

TEST(Cc2HotTableFile, LoadedRowsAreNamedAndLabelledFromTheSettings)
{
    // rowsOf names row r with the prefix and r in three digits, copies X and Y, leaves Width and
    // Height empty and labels Contents from the turret sequence given.
    const auto rows = rowsOf(distinctHotpoints(), "Tex", "1");
    ASSERT_EQ(rows.size(), 174u);
    EXPECT_EQ(rows[7][0], "Tex007");
    EXPECT_EQ(rows[7][1], "7");
    // distinctHotpoints() gives row 7 an X of 7 and a Y of 7 * 3 = 21.
    EXPECT_EQ(rows[7][2], "21");
    EXPECT_TRUE(rows[7][3].isEmpty() && rows[7][4].isEmpty());
    // A sequence of one turreted vehicle goes on with hull-only pairs.
    const QStringList expected = {"Hull zoomed", "Turret zoomed", "Hull normal", "Turret normal",
                                  "Hull zoomed", "Hull normal",   "Hull zoomed"};
    for (int r = 0; r < expected.size(); ++r)
        EXPECT_EQ(rows[size_t(r)][5], expected[r]) << r;
    // With only the first vehicle turreted, its 4 rows and 75 hull pairs fill rows 0 to 153; row
    // 154 starts the animation rows.
    EXPECT_EQ(rows[153][5], "Hull normal");
    EXPECT_EQ(rows[154][5], "FT animation");
    EXPECT_EQ(rows[173][0], "Tex173");

    // The default sequence gives the built-in labels, its last vehicle turreted.
    const QStringList labels = cc2HotTableContentsLabels("1101100111110000011100100000011100110000010000001100001");
    for (int r = 0; r < 174; ++r)
        EXPECT_EQ(labels[r], Cc2HotpointTable::defaultRows()[size_t(r)][5]) << r;
    EXPECT_EQ(labels[153], "Turret normal");
}
