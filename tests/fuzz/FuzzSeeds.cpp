// Writes the seed corpora of the fuzz targets: small files made by the tests'
// own byte builders, sound ones in both byte orders and the tables of broken
// files. Run it from the repository with the corpus folder:
//
//     build/tests/fuzz/umbrak_fuzz_seeds tests/fuzz/corpus
//
// Each file is written as <folder>/<Target>/seed-<name>; files the fuzzer
// found are kept beside them under their own names.

#include "app/App.h"
#include "archives/ArchiveTestBytes.h"
#include "cc2/hottable/HotTableTestBytes.h"
#include "formats/sprites/SpriteTestSupport.h"
#include "formats/textures/TextureCodec.h"
#include "formats/textures/TextureTestBytes.h"
#include "prefs/PreferencesFile.h"
#include "support/Cc2InstallationBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Seeds stay small: the fuzzer grows its inputs from them.
constexpr qsizetype MaxSeedBytes = 16 * 1024;

// Writes each seed as folder/target/seed-name and counts the seeds. It also remembers whether any
// write failed, so main can print the count and return 1 while still writing every other seed.
class SeedWriter {
public:
    explicit SeedWriter(QString folder) : folder_(std::move(folder)) {}

    void write(const char* target, const std::string& name, const QByteArray& bytes)
    {
        // An oversized seed is only reported. It is neither counted nor treated as a failure.
        if (bytes.size() > MaxSeedBytes) {
            std::printf("left out %s/%s (%lld bytes)\n", target, name.c_str(), qlonglong(bytes.size()));
            return;
        }
        QString file = QString::fromStdString(name);
        // Every character that is not a letter, a digit or a hyphen becomes an underscore. For
        // example, "pc cut.v2" becomes "pc_cut_v2", so each name stays a single file name inside
        // the target's folder.
        for (QChar& c : file)
            if (!c.isLetterOrNumber() && c != QLatin1Char('-'))
                c = QLatin1Char('_');
        const QDir dir(folder_ + QLatin1Char('/') + QLatin1String(target));
        // mkpath creates the target folder and any missing parents. Its result is not checked; a
        // folder that could not be made shows up as the open below failing.
        dir.mkpath(QStringLiteral("."));
        QFile out(dir.filePath(QStringLiteral("seed-") + file));
        // A short write counts as a failure, the same as a failed open.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
            failed_ = true;
        }
        // The count includes seeds whose write failed.
        ++written_;
    }

    int written() const { return written_; }
    bool failed() const { return failed_; }

private:
    QString folder_;
    int written_ = 0;
    bool failed_ = false;
};

// ---- shadow sprite files

void spriteSeeds(SeedWriter& seeds)
{
    for (const ByteOrder order : {Big, Little}) {
        // Each sprite seed is written once for each byte order. The suffix keeps the two orders'
        // files apart under the same target.
        const std::string suffix = order == Big ? "-SPRI" : "-IRPS";
        seeds.write("SpriteFile", "plain" + suffix, plainSpriteFile(order, 3, {1003, 3, 0, 0, 2, 1, 0}));

        // Every code: runs of the four roles, FFh and C0h literals, a byte
        // that is no code, a long row, an empty row; static and direction
        // records in the tail.
        SpriteBytes rows(order);
        rows.raw({0x00, 2, 0xF5, 3, 0xF7, 1, 0xF9, 2, 0xFF, 2}).w16s({0x1234, 0x7FFF}).raw({0xED});
        rows.raw({0xC0, 2}).w16s({0x7FFF, 0x8001}).raw({0x01, 0xF5, 40, 0xED});
        rows.raw({0xFF, 3}).w16s({1, 2, 3}).raw({0xF9, 255, 0xED});
        SpriteBytes file(order);
        file.header(2, 3)
            .entry(10, 4, -3, 7, {0, 0xFFFF, 19, 30}, rows)
            .entry(0, 0, 1, 1, {}, {})
            .w16s({1002, 1, 0x2200, 0, 0, 0, 1003, 2, 0, 0, 1, 0, 3, 0, 0, 2, 1, 0});
        seeds.write("SpriteFile", "every-code" + suffix, file);

        // A picture as the writer codes it, with a turret tail.
        const PicturePtr picture = pictureFromRows({{T, T, S, S, 0x0123, F, S2, T},
                                                    {T, T, T, T, T, T, T, T},
                                                    {0x4000, 0x4001, 0x4002, S, S, S, S, T}});
        // Both direction records point into this same two-element array.
        const int frames[2] = {0, 0};
        SpriteFile::SpriteFileToWrite toWrite;
        toWrite.order = order;
        toWrite.entries = {{picture.get(), 4, 5}, {nullptr, 0, 0}};
        toWrite.tail = SpriteFile::SpriteTail::CC2Turret;
        toWrite.directions = {{{2, frames}, {1, frames}}};
        QByteArray written;
        // The writer fills the written array through its last argument. This seed is therefore
        // exactly what the program's own sprite encoder produces.
        SpriteFile::encodeSpriteFile(toWrite, {}, written);
        seeds.write("SpriteFile", "written" + suffix, written);
    }
    // Each named broken file gets the "broken-" prefix, so it cannot collide with the sound seeds
    // above.
    for (const auto& [name, bytes] : brokenSpriteFiles())
        seeds.write("SpriteFile", "broken-" + name, bytes);
}

// ---- texture files

void textureSeeds(SeedWriter& seeds)
{
    TextureCodec::TextureFrames frames;
    frames.version = 3;
    // Only entries 0, 2 and 16 hold pictures. The others stay default, so the seed has empty
    // entries between filled ones.
    frames.entries[0] = {patternPicture(5, 3, 1), 10, 20, 30, 40};
    frames.entries[2] = {patternPicture(2, 6, 2), -5, 6, -7, 8};
    frames.entries[16] = {patternPicture(7, 1, 3), 100, 200, 300, 400};
    seeds.write("Texture", "three-frames", TextureCodec::encodeTexture(frames));

    // Entries in any order, one sharing another's data.
    std::array<ExpectedEntry, 17> shared{};
    shared[0] = {1, 1, 1, 1, 1, 1, 4};
    shared[1] = {2, 2, 2, 2, 2, 1, 0};
    shared[2] = {3, 3, 3, 3, 2, 1, 0};
    // The header is followed by three little-endian 16-bit values as its data.
    seeds.write("Texture", "shared-data", expectedHeader(7, 6, shared) + Bytes(false).i16(0x11).i16(0x22).i16(0x33).bytes());
    seeds.write("Texture", "broken-entries", textureWithBrokenEntries());
    // A header cut short: just four 32-bit values.
    seeds.write("Texture", "broken-short-header", Bytes(false).i32s({5, 0, 1, 2}));
    seeds.write("Texture", "broken-empty", QByteArray());

    const PicturePtr picture = patternPicture(6, 4);
    // The CC2 header here is 4 identifier bytes, two 16-bit and two 32-bit values: 4 + 2 + 2 + 4 +
    // 4 = 16 bytes, the size the CC2 target names. It is big-endian, and its 6 and 4 repeat
    // patternPicture's arguments.
    seeds.write("CC2Txtf", "plain", Bytes(true).raw("txtf").i16(1).i16(0).i32(6).i32(4).pixels(*picture));
    // Little-endian: 4 + 2 + 2 + 4×4 = 24 bytes, the CC3 header size, before the pixels.
    seeds.write("CC3Txtf", "plain",
                Bytes(false).raw("txtf").i16(0).i16(2).i32s({6, 4, 3, -2}).pixels(*picture));
    // A 24-byte header with a differently cased identifier and a zero first value, and no pixel
    // bytes after it.
    seeds.write("CC3Txtf", "hotpoint-without-picture", Bytes(false).raw("TxTf").i16(0).i16(2).i32s({0, 4, 11, 12}));
    // The cc3 flag sends each broken case to the target that reads its kind.
    for (const BrokenTxtf& c : brokenTxtfFiles())
        seeds.write(c.cc3 ? "CC3Txtf" : "CC2Txtf", std::string("broken-") + c.name, c.bytes);
}

// ---- archives

void archiveSeeds(SeedWriter& seeds)
{
    // The members include an empty one and a one-byte one.
    const NamedBytes members = {{"a.tex", filler(40, 1)}, {"B.SPR", filler(7, 2)}, {"empty", {}}, {"c.fx", "z"}};
    seeds.write("AzpArchive", "members", azpArchive(members));
    seeds.write("ZfxArchive", "members", zfxArchive({{"TANK.NSD", filler(30, 3)}, {"TANK.ZSD", filler(9, 4)}}));

    // Names that must not leave the folder, and data outside the archive.
    const std::vector<RawEntry> hostile = {{"../up", 0, 1},    {"sub/dir", 0, 1},       {"..", 0, 1},
                                           {".", 0, 1},        {"/abs", 0, 1},          {"\xE9t\xE9", 0, 1},
                                           {"past", 5000, 10}, {"negative", -4, 2},     {"ok", 0, 1}};
    // Both archive kinds get the same nine entries in front of 32 filler bytes.
    seeds.write("AzpArchive", "hostile-members", azpBytes(int(hostile.size()), hostile, filler(32, 5)));
    seeds.write("ZfxArchive", "hostile-members", zfxBytes(int(hostile.size()), hostile, filler(32, 6)));

    // Each directory case is stored as table-<label>.
    for (const DirectoryCase& c : azpDirectoryCases())
        seeds.write("AzpArchive", std::string("table-") + c.label, c.archive);
    for (const ZfxCase& c : zfxDirectoryCases())
        seeds.write("ZfxArchive", std::string("table-") + c.label, c.archive);
}

// ---- the CC2 hotpoint table: a placement byte, then the bytes (see the target)

void hotTableSeeds(SeedWriter& seeds)
{
    using namespace HotTableTestBytes;
    using Cc2HotTableFile::Encoding;
    // Placement byte 0 makes the Cc2HotTable target read the rest as a whole file rather than
    // placing it in an executable.
    const auto asFile = [](const QByteArray& bytes) { return QByteArray(1, '\0') + bytes; };
    seeds.write("Cc2HotTable", "pc-table-file", asFile(tableFile(Encoding::PC, defaultHotpoints())));
    seeds.write("Cc2HotTable", "mac-table-file", asFile(tableFile(Encoding::Mac, defaultHotpoints())));
    std::vector<Hotpoint> outOfRange = distinctHotpoints(3);
    outOfRange[0].x = -20;  // below what a Macintosh table can say
    seeds.write("Cc2HotTable", "mac-entry-0-below-26", asFile(tableFile(Encoding::Mac, outOfRange)));
    // The PC table file cut to its first 401 bytes.
    seeds.write("Cc2HotTable", "pc-cut", asFile(tableFile(Encoding::PC, defaultHotpoints()).left(401)));
    // 700 filler bytes, with no "Txtr" identifier placed in them.
    seeds.write("Cc2HotTable", "no-identifier", asFile(filler(700)));
    // Placement bytes 1 to 6 each make the target put the rest at that kind's tableStart, after
    // zeros. The identifier follows the table directly, inside the tableLength + 4 bytes that the
    // target patches.
    for (int code = 1; code <= 6; ++code) {
        const Cc2HotTableFile::Kind kind = *Cc2HotTableFile::kindOf(code);
        const std::vector<Hotpoint> entries = distinctHotpoints(code);
        const QByteArray table = kind.encoding == Encoding::PC ? pcTable(entries) : macTable(entries);
        seeds.write("Cc2HotTable", "executable-" + std::to_string(code),
                    QByteArray(1, char(code)) + table + "Txtr" + filler(64));
    }
}

// ---- the settings file

void preferencesSeeds(SeedWriter& seeds)
{
    App app;
    app.SetStartValues();
    const QByteArray written = PreferencesFile::text(app);
    // The settings as the program writes them from its start values, with CR LF line ends.
    seeds.write("PreferencesFile", "written-crlf", written);
    // Each variant replaces every CR LF in its own copy, leaving written unchanged for the next
    // line.
    seeds.write("PreferencesFile", "written-lf", QByteArray(written).replace("\r\n", "\n"));
    seeds.write("PreferencesFile", "written-cr", QByteArray(written).replace("\r\n", "\r"));
    // One line per edge case: a comment, padded or empty keys, negative, huge, hexadecimal,
    // fractional and trailing-junk numbers, a repeated key, and a value holding '='.
    seeds.write("PreferencesFile", "odd-lines",
                "// comment\r\npensize=13\r\n  BrushWidth =300\r\n=5\r\nMaxBorderWidth = -4\r\n"
                "CC2ExeSearchMode = 7\r\nColorShadow = 1CEE0\r\nColorFillarea = 7d91\r\nUndoCircleSize = 0\r\n"
                "WToolsX0 = -20\r\nWToolsY0 = 0\r\nWEditingX0 = -50\r\nWVehiclesWidth = 99999999999\r\n"
                "BrushOrientation = 4\r\nPenSize = 12abc\r\nPenSize = 7.9\r\nCC2Installation-Folder =   /x=y \r\n");
    // Colour keys are repeated and two roles share 4EE0. The target requires the four role colours
    // to end up distinct and within 0 to 0x7FFF.
    seeds.write("PreferencesFile", "role-colours",
                "ColorTransparency = 4EE0\r\nColorShadow = 7D91\r\nColorFillarea = 4EE0\r\nColor2ndShadow = 0\r\n"
                "ColorShadow = 7FFF\r\nColorTransparency = 7fe1\r\n");
}

// ---- the Teams and Vehicles lists (each input is read as both)

void listSeeds(SeedWriter& seeds)
{
    QTemporaryDir folder;
    // The builder writes its files into the temporary folder. The folder is removed when this
    // function returns, after the bytes have been read into seeds.
    const Cc2InstallationBuilder cc2(folder.path(), Cc2InstallationBuilder::Layout::PC);
    QStringList teams;
    for (const int slot : {0, 12, 149, 150, 254}) {
        Cc2InstallationBuilder::Team team;
        team.slot = slot;
        team.shortName = QStringLiteral("Team %1").arg(slot);
        // For example, slot 149 gives vehicle index 2, 150 gives 3 and 254 gives 2.
        team.vehicleIndex = slot % 7;
        teams << Cc2InstallationBuilder::teamLine(team);
    }
    QStringList vehicles;
    for (const int index : {0, 7, 254, 255})
        vehicles << Cc2InstallationBuilder::vehicleLine({index, QStringLiteral("Vehicle %1").arg(index), index == 7});
    const auto listBytes = [&](const QString& path) {
        QFile file(path);
        // A file that cannot be opened becomes an empty seed.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Three line-end styles, for teams and vehicles each, give six seeds.
    for (const auto& [name, lineEnd] : {std::pair<const char*, QByteArray>{"cr", "\r"}, {"lf", "\n"}, {"crlf", "\r\n"}}) {
        seeds.write("Cc2ListFiles", std::string("teams-") + name, listBytes(cc2.writeTeams(teams, lineEnd)));
        seeds.write("Cc2ListFiles", std::string("vehicles-") + name, listBytes(cc2.writeVehicles(vehicles, lineEnd)));
    }
    // Hand-written CR lines: tabs in odd places, a negative and a fractional number, a long run of
    // tabs, a '#' line and text after it.
    seeds.write("Cc2ListFiles", "odd-lines",
                "head\r&\r\r\tled by a TAB\r\t\t\t\t12\r\t\tx\r7\t\t\r a\tb\tc\td\t-1\r"
                "A\tB\tC\tD\t5.5\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t9\r#\rafter the end\t3\r");
    // LF lines with no head end in them.
    seeds.write("Cc2ListFiles", "no-head-end", "only\thead\nlines\n");
}

// ---- text: a line-end byte (0 LF, 1 CR, 2 CR LF, 3 none), then the text

void textSeeds(SeedWriter& seeds)
{
    // Each case pairs a seed name with its line-end code and text. The code follows the section
    // comment: 0 LF, 1 CR, 2 CR LF, 3 none.
    const struct {
        const char* name;
        char lineEnd;
        QByteArray text;
    } texts[] = {
        {"crlf-lines", 2, "A\r\nB\r\n\r\nlast"},
        {"cr-lines", 1, "one\rtwo\n\rthree"},
        {"lf-lines", 0, "\nfirst\nsecond\n"},
        {"no-line-end", 3, "all\r\none\nline"},
        {"columns", 2, "\tKey\t12\t\t-7.5\r\n3\t+42 \t x\r\n"},
        {"words", 0, "PenSize = 13\nColorShadow=20192\n  ==  \tword\n"},
        {"numbers", 0, " +42 \n-9223372036854775808\n9223372036854775808\n99999999999999999999\n7.\n.5\n1e3\n0x10\n--1\n"},
        {"hex-numbers", 0, "7FFF\n 4ee0 \n1CEE0\nFFFFFFFFFFFFFFFF\n7FFFFFFFFFFFFFFF\n0x10\n-1\n\n"},
        {"utf8-and-latin1", 0, "Gr\xC3\xBC\xC3\x9F" "e\t5\n\xE9t\xE9\t6\n"},
        {"long-line", 0, QByteArray(2600, 'x') + "\n" + QByteArray(2549, 'y') + "\xC3\xBC\n"},
    };
    for (const auto& t : texts)
        seeds.write("TextHelpers", t.name, QByteArray(1, t.lineEnd) + t.text);
}

} // namespace

int main(int argc, char** argv)
{
    // Exactly one argument is required; a usage error exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    // The Qt application object lives for the whole run, before any writer function builds App or
    // other Qt objects.
    QCoreApplication qt(argc, argv);
    SeedWriter seeds(QString::fromLocal8Bit(argv[1]));
    spriteSeeds(seeds);
    textureSeeds(seeds);
    archiveSeeds(seeds);
    hotTableSeeds(seeds);
    preferencesSeeds(seeds);
    listSeeds(seeds);
    textSeeds(seeds);
    std::printf("%d seeds written\n", seeds.written());
    // Exits with 1 if any seed failed to write, otherwise 0.
    return seeds.failed() ? 1 : 0;
}
