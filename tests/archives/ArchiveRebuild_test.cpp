#include "archives/ArchiveCommandSupport.h"
#include "archives/ArchiveTestSupport.h"
#include "archives/AzpArchive.h"
#include "archives/ZfxArchive.h"
#include "support/DescriptorLimit.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUserAccess.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using Files = QMap<QString, QByteArray>;

// Files named by the pattern and their number, each holding its number.
Files numbered(int count, const char* pattern)
{
    Files files;
    for (int i = 0; i < count; ++i)
        files[QString::asprintf(pattern, i)] = QByteArray::number(i);
    return files;
}

class RebuildTest : public ArchiveFixture {
protected:
    // A folder holding these files (each holding its own name unless given)
    // and these empty subfolders.
    QString folderWith(const QString& name, const Files& files, const QStringList& subfolders = {})
    {
        const QString folder = makeFolder(name);
        for (auto it = files.begin(); it != files.end(); ++it)
            writeFile(folder + "/" + it.key(), it.value());
        for (const QString& sub : subfolders)
            EXPECT_TRUE(QDir(folder).mkdir(sub));
        return folder;
    }

    static Files named(const QStringList& names)
    {
        Files files;
        for (const QString& name : names)
            files[name] = name.toUtf8();
        return files;
    }

    // The files as an archive's members, in name order.
    static NamedBytes asMembers(const Files& files)
    {
        NamedBytes members;
        for (auto it = files.begin(); it != files.end(); ++it)
            members.push_back({it.key().toLatin1(), it.value()});
        return members;
    }

    void rebuildAzp(const QString& folder, const QString& target)
    {
        ui->folderPaths.push_back(folder);
        ui->savePaths.push_back(target);
        app().RebuildAZP(4, "*.azp", true);
    }

    void rebuildZfx(const QString& folder, const QString& target)
    {
        ui->folderPaths.push_back(folder);
        ui->savePaths.push_back(target);
        app().RebuildZFX();
    }

    void extractInto(const QString& archive, const QString& folder, bool zfx)
    {
        ui->openPaths.push_back(archive);
        ui->folderPaths.push_back(folder);
        zfx ? app().ExtractZFX() : app().ExtractAZPtoTEX();
    }

    // The members of an AZP archive file: name and bytes, in directory order.
    static std::vector<std::pair<QByteArray, QByteArray>> azpMembers(const QString& path)
    {
        const QByteArray archive = readFile(path);
        const AzpArchive::Directory directory = AzpArchive::readDirectory(archive);
        std::vector<std::pair<QByteArray, QByteArray>> members;
        for (const ArchiveMember& m : directory.members)
            members.push_back({m.name, archive.mid(m.offset, m.size)});
        return members;
    }
};

// ---- AZP

TEST_F(RebuildTest, AzpFolderOfFifteenItemsIsTooSmall)
{
    const QString folder = folderWith("in", numbered(14, "f%02d.tex"), {"sub"});
    rebuildAzp(folder, tempPath("out.azp"));
    EXPECT_EQ(ui->messages, QStringList{"folder must contain 16 or more *.TGA files, but found: 15. Stopped."});
    EXPECT_TRUE(ui->saveRequests.empty());
    ASSERT_EQ(ui->folderRequests.size(), 1u);
    EXPECT_EQ(ui->folderRequests[0].title, QString("Select CC4/CC5/RtB-*.azp-Folder for Input"));
    EXPECT_EQ(ui->folderRequests[0].prompt,
              QString("select a folder with the graphical content for re-building new '*.azp' file."));
    EXPECT_EQ(ui->folderRequests[0].buttonCaption, QString("Select"));
}

TEST_F(RebuildTest, AzpPacksTheQualifyingFilesUnderTheirStoredNamesInNameOrder)
{
    Files files = named({"HULL.TE", "hull.t", "Turret.Sp", "gun.F", "Hull.TeX", "SMOKE", "A.T", "A.TE", "A.tex"});
    files.insert(numbered(6, "pic%d.tga"));
    files[".hidden.tex"] = "hidden";  // hidden files are packed like any other
    const QString folder = folderWith("in", files, {"sub", "more.tex"});
    writeFile(folder + "/sub/inner.tex", "inside");
    const QString target = tempPath("out.azp");
    rebuildAzp(folder, target);

    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_EQ(ui->saveRequests.size(), 1u);
    const FileDialogRequest& save = ui->saveRequests[0];
    EXPECT_EQ(save.title, QString("Create new File for Output"));
    EXPECT_EQ(save.buttonCaption, QString("Create"));
    // Every item counts: 16 files, a dot file and two subfolders.
    EXPECT_EQ(save.prompt, QString("enter name for the new file to re-build with 18 entries."));
    EXPECT_EQ(save.suggestedName, QString("new *.azp"));

    // A.T, A.TE and A.tex all become A.tex; equal names stand in the order the
    // selection sort leaves them; subfolders and .tga files stay out.
    const std::vector<std::pair<QByteArray, QByteArray>> expected = {
        {".hidden.tex", "hidden"}, {"A.tex", "A.T"},       {"A.tex", "A.TE"},          {"A.tex", "A.tex"},
        {"gun.fx", "gun.F"},     {"Hull.TeX", "Hull.TeX"}, {"HULL.tex", "HULL.TE"}, {"hull.tex", "hull.t"},
        {"SMOKE", "SMOKE"},      {"Turret.spr", "Turret.Sp"}};
    EXPECT_EQ(azpMembers(target), expected);
}

TEST_F(RebuildTest, AzpProgressCountsTheMembers)
{
    const QString folder = folderWith("in", numbered(16, "f%02d.tex"));
    rebuildAzp(folder, tempPath("out.azp"));
    QStringList expected{"Init 16 AZP repacking..."};
    for (int i = 1; i <= 16; ++i)
        expected << QStringLiteral("Stage %1").arg(i);
    EXPECT_EQ(progressLog(), expected << "Stop");
}

TEST_F(RebuildTest, AzpOf1501FilesIsRefusedAnd1500Pass)
{
    const QString folder = folderWith("in", numbered(1501, "f%04d"));
    const QString target = tempPath("out.azp");
    rebuildAzp(folder, target);
    EXPECT_EQ(ui->messages, QStringList{"Number of entries found exceeds internal limit of this tool. Operation "
                                        "stopped. Can handle only up to 1500 entries."});
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(ui->progress.empty());

    ui->messages.clear();
    ASSERT_TRUE(QFile::remove(folder + "/f0000"));
    rebuildAzp(folder, target);
    EXPECT_TRUE(ui->messages.isEmpty());
    const auto members = azpMembers(target);
    ASSERT_EQ(members.size(), 1500u);
    EXPECT_EQ(members.back(), std::make_pair(QByteArray("f1500"), QByteArray("1500")));
}

TEST_F(RebuildTest, AzpWithoutQualifyingFileWritesNoArchive)
{
    const QString target = tempPath("out.azp");
    writeFile(target, "old archive");
    rebuildAzp(folderWith("in", numbered(16, "f%02d.tga"), {"sub.tex"}), target);
    EXPECT_EQ(ui->messages, QStringList{"no valid/readable files found in input folder, no AZP archive created!"});
    EXPECT_EQ(readFile(target), QByteArray("old archive"));
}

TEST_F(RebuildTest, AzpInputThatIsNoFolderIsRefused)
{
    writeFile(tempPath("file"), "x");
    rebuildAzp(tempPath("file"), tempPath("out.azp"));
    EXPECT_EQ(ui->messages, QStringList{"Please select a directory/folder for input"});
}

TEST_F(RebuildTest, AzpRebuiltIntoItsOwnFolderNeverPacksItself)
{
    const QString folder = folderWith("in", numbered(16, "f%02d.tex"));
    const QString target = folder + "/PACKED";  // qualifies: no "." in it
    rebuildAzp(folder, target);
    const QByteArray first = readFile(target);
    rebuildAzp(folder, target);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(readFile(target), first);
    EXPECT_EQ(azpMembers(target).size(), 16u);
}

// A rebuild saved over an archive in its own folder packs it under none of
// its names: not under another name of the same file (a hard link, as a
// case-insensitive mount takes "SHADOWS.ZFX" for "shadows.zfx"), nor through
// a link in the folder that points to it, nor as a file holding its bytes (a
// FUSE exFAT mount gives each spelling of one file's name its own inode
// number, so only the bytes tell that they are one file).
enum class Alias { HardLink, SymLink, Copy };

struct OverOldArchiveCase {
    const char* label;
    bool zfx;
    QString old;     // the old archive
    QString alias;   // another name for it
    Alias kind;
    QString target;  // the name the new archive is saved as
};

void PrintTo(const OverOldArchiveCase& c, std::ostream* os) { *os << c.label; }

class RebuildOverTheOldArchive : public RebuildTest, public ::testing::WithParamInterface<OverOldArchiveCase> {};

TEST_P(RebuildOverTheOldArchive, PacksItUnderNoneOfItsNames)
{
    const OverOldArchiveCase& c = GetParam();
    const Files files = c.zfx ? Files{{"A.NSD", "AAAA"}, {"B.NSD", "BB"}} : numbered(16, "f%02d.tex");
    const QString folder = folderWith("in", files);
    writeFile(folder + "/" + c.old, "the old archive");
    const QByteArray old = QFile::encodeName(folder + "/" + c.old);
    const QByteArray alias = QFile::encodeName(folder + "/" + c.alias);
    if (c.kind == Alias::Copy)
        writeFile(folder + "/" + c.alias, "the old archive");
    else
        ASSERT_EQ(c.kind == Alias::HardLink ? ::link(old.constData(), alias.constData())
                                            : ::symlink(old.constData(), alias.constData()),
                  0);
    c.zfx ? rebuildZfx(folder, folder + "/" + c.target) : rebuildAzp(folder, folder + "/" + c.target);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    EXPECT_EQ(readFile(folder + "/" + c.target), c.zfx ? zfxArchive(asMembers(files)) : azpArchive(asMembers(files)));
}

INSTANTIATE_TEST_SUITE_P(
    Names, RebuildOverTheOldArchive,
    ::testing::Values(
        OverOldArchiveCase{"AzpAnotherName", false, "packed", "PACKED", Alias::HardLink, "PACKED"},
        OverOldArchiveCase{"ZfxAnotherName", true, "shadows.zfx", "SHADOWS.ZFX", Alias::HardLink, "SHADOWS.ZFX"},
        OverOldArchiveCase{"ZfxALinkToIt", true, "shadows.zfx", "LINK", Alias::SymLink, "shadows.zfx"},
        OverOldArchiveCase{"AzpItsBytes", false, "packed", "PACKED", Alias::Copy, "PACKED"},
        OverOldArchiveCase{"ZfxItsBytes", true, "shadows.zfx", "SHADOWS.ZFX", Alias::Copy, "SHADOWS.ZFX"}),
    [](const auto& info) { return std::string(info.param.label); });

// A file that only looks like the old archive is packed like any other: one
// of its length with other bytes, or an empty one beside an empty target.
struct LookAlikeCase {
    const char* label;
    bool zfx;
    QByteArray old;        // the target's bytes before the rebuild
    QByteArray lookAlike;  // the bytes of "packed" beside it
};

void PrintTo(const LookAlikeCase& c, std::ostream* os) { *os << c.label; }

class RebuildBesideALookAlike : public RebuildTest, public ::testing::WithParamInterface<LookAlikeCase> {};

TEST_P(RebuildBesideALookAlike, PacksIt)
{
    const LookAlikeCase& c = GetParam();
    Files files = c.zfx ? Files{{"A.NSD", "AAAA"}, {"B.NSD", "BB"}} : numbered(16, "f%02d.tex");
    const QString folder = folderWith("in", files);
    writeFile(folder + "/PACKED", c.old);
    writeFile(folder + "/packed", c.lookAlike);
    c.zfx ? rebuildZfx(folder, folder + "/PACKED") : rebuildAzp(folder, folder + "/PACKED");
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    files["packed"] = c.lookAlike;
    EXPECT_EQ(readFile(folder + "/PACKED"), c.zfx ? zfxArchive(asMembers(files)) : azpArchive(asMembers(files)));
}

INSTANTIATE_TEST_SUITE_P(LookAlikes, RebuildBesideALookAlike,
                         ::testing::Values(LookAlikeCase{"AzpSameLength", false, "the old archive", "the old archivE"},
                                           LookAlikeCase{"ZfxSameLength", true, "the old archive", "The old archive"},
                                           LookAlikeCase{"AzpEmpty", false, "", ""},
                                           LookAlikeCase{"ZfxEmpty", true, "", ""}),
                         [](const auto& info) { return std::string(info.param.label); });

// Only a file the rebuild would otherwise pack is compared with the old
// archive, and the old archive is read once for all of them: a file beside
// it that is never packed (an .azp file, a hidden file, "2400BYTE.BIN") is
// not even opened, whatever its bytes, while of two files of the archive's
// length that would be packed, the one with other bytes is packed and the
// one holding its bytes is left out.
struct CompareCase {
    const char* label;
    bool zfx;
    Files files;                // packed, beside the old archive
    QString target;             // the old archive, in the folder
    QStringList neverPacked;    // copies of the old archive, one of them changed
    QString near;               // its length, its last byte changed: packed
    QString twin;               // its bytes: left out
};

void PrintTo(const CompareCase& c, std::ostream* os) { *os << c.label; }

class RebuildComparing : public RebuildTest, public ::testing::WithParamInterface<CompareCase> {};

TEST_P(RebuildComparing, OnlyWhatItWouldPackAndTheOldArchiveOnce)
{
    const CompareCase& c = GetParam();
    const QString folder = folderWith("in", c.files);
    const QByteArray old = filler(5000, 7);
    QByteArray near = old;
    near[near.size() - 1] = char(~near[near.size() - 1]);
    writeFile(folder + "/" + c.target, old);
    for (const QString& name : c.neverPacked)
        writeFile(folder + "/" + name, name == c.neverPacked.first() ? old : near);
    writeFile(folder + "/" + c.near, near);
    writeFile(folder + "/" + c.twin, old);

    const FileIO::ComparisonCounts before = FileIO::comparisonCounts();
    c.zfx ? rebuildZfx(folder, folder + "/" + c.target) : rebuildAzp(folder, folder + "/" + c.target);
    const FileIO::ComparisonCounts after = FileIO::comparisonCounts();

    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    EXPECT_EQ(after.filesOpened - before.filesOpened, 2);  // near and twin
    EXPECT_EQ(after.ownBytesRead - before.ownBytesRead, old.size());
    Files packed = c.files;
    packed[c.near] = near;
    EXPECT_EQ(readFile(folder + "/" + c.target), c.zfx ? zfxArchive(asMembers(packed)) : azpArchive(asMembers(packed)));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RebuildComparing,
    ::testing::Values(CompareCase{"Azp", false, numbered(16, "f%02d.tex"), "PACKED", {"copy.azp", "other.azp"}, "near", "twin"},
                      CompareCase{"Zfx", true, Files{{"A.NSD", "AAAA"}, {"B.NSD", "BB"}}, "SHADOWS.ZFX",
                                  {".copy", "2400BYTE.BIN", ".other"}, "NEAR", "TWIN"}),
    [](const auto& info) { return std::string(info.param.label); });

// A comparison that reads many bytes runs under the rebuild's progress
// window, which the copy then takes over; when nothing is left to pack the
// window closes after all. The old archive is kept outside the folder here.
struct LongComparisonCase {
    const char* label;
    bool zfx;
    Files files;           // beside the file of the old archive's length
    char last;             // that file's last byte: 'a' as the old archive's
    QStringList messages;
    QStringList progress;  // after the comparison
};

void PrintTo(const LongComparisonCase& c, std::ostream* os) { *os << c.label; }

class RebuildAfterALongComparison : public RebuildTest, public ::testing::WithParamInterface<LongComparisonCase> {};

TEST_P(RebuildAfterALongComparison, ShowsItsProgress)
{
    const LongComparisonCase& c = GetParam();
    const QString folder = folderWith("in", c.files);
    const QString target = tempPath("old");
    writeSparse(target, ArchiveCommands::ComparisonShownFrom, 'a');
    writeSparse(folder + "/BIG", ArchiveCommands::ComparisonShownFrom, c.last);
    c.zfx ? rebuildZfx(folder, target) : rebuildAzp(folder, target);
    EXPECT_EQ(ui->messages, c.messages);
    EXPECT_EQ(progressAfterAComparison(c.zfx ? "ZFX repacking..." : "AZP repacking..."), c.progress);
}

QStringList copying(int count, const QString& title)
{
    QStringList log{QStringLiteral("Init %1 %2").arg(count).arg(title)};
    for (int i = 1; i <= count; ++i)
        log << QStringLiteral("Stage %1").arg(i);
    return log << "Stop";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, RebuildAfterALongComparison,
    ::testing::Values(
        LongComparisonCase{"AzpPacksIt", false, numbered(16, "f%02d.tex"), 'b', {},
                           copying(17, "AZP repacking...")},
        LongComparisonCase{"AzpLeavesItOut", false, numbered(15, "f%02d.tga"), 'a',
                           {"no valid/readable files found in input folder, no AZP archive created!"}, {"Stop"}},
        LongComparisonCase{"ZfxPacksIt", true, Files{{"A.NSD", "AAAA"}}, 'b', {}, copying(2, "ZFX repacking...")},
        LongComparisonCase{"ZfxLeavesItOut", true, Files{{".hidden", "x"}}, 'a',
                           {"no valid/readable files found in input folder, no ZFX archive created!"}, {"Stop"}}),
    [](const auto& info) { return std::string(info.param.label); });

// An archive saved over a link in its own folder replaces the link, not the
// file it points to, and that file is packed like every other.
TEST_F(RebuildTest, AnArchiveSavedOverALinkToAFileOfItsFolderPacksThatFile)
{
    {
        const QString folder = folderWith("azp", numbered(16, "f%02d.tex"));
        ASSERT_TRUE(QFile::link("f00.tex", folder + "/PACKED"));
        rebuildAzp(folder, folder + "/PACKED");
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
        EXPECT_FALSE(QFileInfo(folder + "/PACKED").isSymLink());
        EXPECT_EQ(readFile(folder + "/f00.tex"), QByteArray("0"));
        const auto members = azpMembers(folder + "/PACKED");
        ASSERT_EQ(members.size(), 16u);
        EXPECT_EQ(members.front(), (std::pair<QByteArray, QByteArray>{"f00.tex", "0"}));
    }
    {
        const QString folder = folderWith("zfx", {{"a.nsd", "AAAA"}, {"b.nsd", "BB"}});
        ASSERT_TRUE(QFile::link("a.nsd", folder + "/out.zfx"));
        rebuildZfx(folder, folder + "/out.zfx");
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
        EXPECT_EQ(readFile(folder + "/a.nsd"), QByteArray("AAAA"));
        std::vector<QByteArray> names;
        for (const ArchiveMember& m : ZfxArchive::readDirectory(readFile(folder + "/out.zfx")).members)
            names.push_back(m.name);
        EXPECT_EQ(names, (std::vector<QByteArray>{"a.nsd", "b.nsd"}));
    }
}

TEST_F(RebuildTest, ArchivesTooLongForTheirOffsetsAreRefused)
{
    // Sparse files: long, but taking no room on the disk.
    const QString folder = folderWith("in", numbered(14, "f%02d.tga"));
    for (const char* name : {"a.tex", "b.tex"}) {
        QFile big(folder + "/" + name);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(qint64(1) << 30));
    }
    const QString target = tempPath("out.azp");
    rebuildAzp(folder, target);
    EXPECT_EQ(ui->messages, QStringList{"the archive would be longer than 2147483647 bytes, no archive written!"});
    EXPECT_FALSE(QFileInfo::exists(target));

    // Nor is a file of that length read as an archive.
    ui->messages.clear();
    QFile big(tempPath("big.azp"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(qint64(1) << 31));
    big.close();
    extractInto(tempPath("big.azp"), makeFolder("out"), false);
    EXPECT_EQ(ui->messages, QStringList{"file too large for an archive: big.azp"});
}

// ---- ZFX

TEST_F(RebuildTest, ZfxOfOneFileIsTheHeaderAndItsBytes)
{
    const QString target = tempPath("out.zfx");
    rebuildZfx(folderWith("in", Files{{"ABCDE", "0123456789"}}), target);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(readFile(target), zfxArchive({{"ABCDE", "0123456789"}}));
    EXPECT_EQ(QFileInfo(target).size(), 12614);
    ASSERT_EQ(ui->folderRequests.size(), 1u);
    EXPECT_EQ(ui->folderRequests[0].title, QString("Select a Folder for Input"));
    EXPECT_EQ(ui->folderRequests[0].prompt, QString("select a folder with the files for re-building new CC3 '*.zfx'-file"));
    ASSERT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_EQ(ui->saveRequests[0].prompt, QString("enter name for the new '*.zfx'-file to re-build with 1 entries"));
    EXPECT_EQ(ui->saveRequests[0].suggestedName, QString("new Shadows.zfx"));
    EXPECT_EQ(progressLog(), (QStringList{"Init 1 ZFX repacking...", "Stage 1", "Stop"}));
}

TEST_F(RebuildTest, ZfxKeepsTheListingOrderAndSkipsWhatTakesNoSlot)
{
    Files files{{"A", filler(100, 1)}, {"B", filler(50, 2)}, {"2400BYTE.BIN", "x"}, {"2400byte.bin", "x"},
                {".hidden", "x"},     {"ZBCDEFGH.NSD", "twelve"}};
    const QString target = tempPath("out.zfx");
    rebuildZfx(folderWith("in", files, {"SUB"}), target);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(ui->saveRequests.at(0).prompt, QString("enter name for the new '*.zfx'-file to re-build with 7 entries"));
    // Offsets 12604 and 12704 for the files of 100 and 50 bytes; a name of
    // 12 bytes passes.
    EXPECT_EQ(readFile(target), zfxArchive({{"A", filler(100, 1)}, {"B", filler(50, 2)}, {"ZBCDEFGH.NSD", "twelve"}}));
}

TEST_F(RebuildTest, ZfxRefusesAThirteenByteName)
{
    const QString target = tempPath("out.zfx");
    rebuildZfx(folderWith("in", named({"A.NSD", "ABCDEFGHI.NSD"})), target);
    EXPECT_EQ(ui->messages, QStringList{"filename longer than 12 chars: 'ABCDEFGHI.NSD', ZFX archive cannot be created!"});
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_TRUE(ui->progress.empty());
}

TEST_F(RebuildTest, ZfxTakesSixHundredFilesAndNoItemAfterThem)
{
    const QString folder = folderWith("in", numbered(600, "F%03d"), {"0SUB"});
    const QString target = tempPath("out.zfx");
    rebuildZfx(folder, target);  // a subfolder listed before the files changes nothing
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(ZfxArchive::readDirectory(readFile(target)).members.size(), 600u);

    ASSERT_TRUE(QDir(folder).mkdir("ZSUB"));
    ASSERT_TRUE(QFile::remove(target));
    rebuildZfx(folder, target);
    EXPECT_EQ(ui->messages, QStringList{"more than 600 files found. ZFX archive cannot be created!"});
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(RebuildTest, ZfxWithoutAcceptableFileWritesNothing)
{
    for (const Files& files : {Files{}, Files{{".hidden", "x"}, {"2400BYTE.BIN", "x"}}}) {
        ui->messages.clear();
        QDir(tempPath("in")).removeRecursively();
        rebuildZfx(folderWith("in", files, {"SUB"}), tempPath("out.zfx"));
        EXPECT_EQ(ui->messages, QStringList{"no valid/readable files found in input folder, no ZFX archive created!"});
    }
    EXPECT_FALSE(QFileInfo::exists(tempPath("out.zfx")));
    EXPECT_TRUE(ui->progress.empty());
}

TEST_F(RebuildTest, ZfxOutputThatCannotBeCreatedIsReported)
{
    rebuildZfx(folderWith("in", named({"A"})), tempPath("missing/out.zfx"));
    EXPECT_EQ(ui->messages, QStringList{"output file cannot be created."});
    EXPECT_EQ(progressLog(), (QStringList{"Init 1 ZFX repacking...", "Stop"}));
}

// ---- both

struct CancelCase {
    const char* label;
    bool zfx;
    bool chooseFolder;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.label; }

class RebuildCancelled : public RebuildTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(RebuildCancelled, LeavesNoTrace)
{
    const QString folder = folderWith("in", numbered(16, "F%02d"));
    if (GetParam().chooseFolder)
        ui->folderPaths.push_back(folder);
    GetParam().zfx ? app().RebuildZFX() : app().RebuildAZP(4, "*.azp", true);
    EXPECT_EQ(ui->saveRequests.size(), GetParam().chooseFolder ? 1u : 0u);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->progress.empty());
    EXPECT_EQ(contents(tempDir.path()).keys(), QStringList{"in"});
    EXPECT_EQ(contents(folder).size(), 16);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, RebuildCancelled,
                         ::testing::Values(CancelCase{"AzpFolderDialog", false, false},
                                           CancelCase{"AzpSaveDialog", false, true},
                                           CancelCase{"ZfxFolderDialog", true, false},
                                           CancelCase{"ZfxSaveDialog", true, true}),
                         [](const auto& info) { return std::string(info.param.label); });

class RebuildBoth : public RebuildTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RebuildBoth, AFailedRebuildLeavesTheOldArchiveByteIdentical)
{
    const bool zfx = GetParam();
    const QString folder = folderWith("in", numbered(16, "F%02d"));
    writeFile(folder + "/BIG", QByteArray(20000, 'b'));
    const QString target = makeFolder("out") + "/archive";
    writeFile(target, "the old archive");
    {
        const FileSizeLimit limit(13000);
        ASSERT_TRUE(limit.active());
        zfx ? rebuildZfx(folder, target) : rebuildAzp(folder, target);
    }
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].startsWith("output file cannot be written: '" + target + "' ("))
        << ui->messages[0].toStdString();
    EXPECT_EQ(readFile(target), QByteArray("the old archive"));
    EXPECT_EQ(contents(tempPath("out")).keys(), QStringList{"archive"});  // no temporary file left
}

TEST_P(RebuildBoth, ARebuiltArchiveExtractedAndRebuiltIsByteIdentical)
{
    const bool zfx = GetParam();
    Files files;
    for (int i = 0; i < 20; ++i)
        files[QString::asprintf("M%02d.%s", i, zfx ? "NSD" : "tex")] = filler(i * 37, i);
    files["EMPTY"] = "";
    const QString first = tempPath("first");
    zfx ? rebuildZfx(folderWith("in", files), first) : rebuildAzp(folderWith("in", files), first);
    extractInto(first, makeFolder("again"), zfx);
    EXPECT_EQ(contents(tempPath("again")), files);
    const QString second = tempPath("second");
    zfx ? rebuildZfx(tempPath("again"), second) : rebuildAzp(tempPath("again"), second);
    // The two empty members are stored with size 0, which a ZFX extraction
    // reports as it replaces them.
    const QStringList expected{"2 of 21 entries in the file size table contain a zero value. Files' size will be "
                               "calculated from the offset distances."};
    EXPECT_EQ(ui->messages, zfx ? expected : QStringList());
    EXPECT_EQ(readFile(second), readFile(first));
    EXPECT_EQ(QFileInfo(first).size(), (zfx ? 12604 : 4 + 21 * 264) + 190 * 37);
}

// A rebuild reported as done stays done after a power cut: the new archive
// is on the disk before it is renamed over the old one, and the folder after.
TEST_P(RebuildBoth, FlushesTheArchiveBeforeItsRenameAndTheFolderAfter)
{
    const bool zfx = GetParam();
    const QString folder = folderWith("in", numbered(16, "F%02d.tex"));
    const QString outFolder = makeFolder("out");
    const QString target = outFolder + "/archive";
    writeFile(target, "the old archive");
    FileIO::AtomicFileWriter::DurableSteps steps;
    zfx ? rebuildZfx(folder, target) : rebuildAzp(folder, target);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    EXPECT_EQ(steps.steps(), (std::vector<std::string>{"flush file " + target.toStdString(),
                                                        "rename to " + target.toStdString(),
                                                        "flush folder " + outFolder.toStdString()}));
}

TEST_P(RebuildBoth, APipeInTheFolderRefusesTheRebuild)
{
    const bool zfx = GetParam();
    const QString folder = folderWith("in", numbered(16, "F%02d"));
    ASSERT_EQ(mkfifo(QFile::encodeName(folder + "/PIPE").constData(), 0600), 0);
    const QString target = tempPath("out");
    zfx ? rebuildZfx(folder, target) : rebuildAzp(folder, target);  // a read would wait forever
    // Nor is it left out unsaid.
    EXPECT_EQ(ui->messages, QStringList{"input file changed or cannot be read: '" + folder + "/PIPE', no archive written!"});
    EXPECT_FALSE(QFileInfo::exists(target));
}

// Copies of the old archive beside the files to pack, far more than the
// process may keep open at once (as a hundred of them under "ulimit -n
// 64"): each is still told for the old archive, and none is packed.
TEST_P(RebuildBoth, UnderALowDescriptorLimitLeavesOutEveryCopyOfTheOldArchive)
{
    const bool zfx = GetParam();
    const Files files = numbered(16, zfx ? "F%02d.NSD" : "F%02d.tex");
    const QString folder = folderWith("in", files);
    const QString target = tempPath("old");
    const QByteArray old = zfx ? zfxArchive({{"OLD", "old"}}) : azpArchive({{"OLD", "old"}});
    writeFile(target, old);
    for (int i = 1; i <= 40; ++i)
        writeFile(folder + QString::asprintf(zfx ? "/C%03d.NSD" : "/C%03d.tex", i), old);
    {
        const DescriptorLimit limit(DescriptorLimit::lowestFree() + 8);
        ASSERT_TRUE(limit.active());
        zfx ? rebuildZfx(folder, target) : rebuildAzp(folder, target);
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('|').toStdString();
    EXPECT_EQ(readFile(target), zfx ? zfxArchive(asMembers(files)) : azpArchive(asMembers(files)));
}

// A file of the old archive's length that cannot be read might be the old
// archive under another name, and an old archive that cannot be read tells
// no copy of it: the rebuild names the file and writes nothing. Root, who
// reads every file, reads here as an ordinary user would.
TEST_P(RebuildBoth, AFileThatCannotBeComparedWithTheOldArchiveStopsIt)
{
    const bool zfx = GetParam();
    for (const bool oldUnreadable : {false, true}) {
        SCOPED_TRACE(oldUnreadable ? "the old archive" : "a copy of it");
        ui->messages.clear();
        QTemporaryDir dir(tempPath("XXXXXX"));
        const QString folder = dir.filePath("in");
        ASSERT_TRUE(QDir().mkpath(folder));
        for (int i = 0; i < 16; ++i)
            writeFile(folder + QString::asprintf(zfx ? "/F%02d.NSD" : "/F%02d.tex", i), QByteArray::number(i));
        const QString target = dir.filePath("old");
        const QByteArray old = zfx ? zfxArchive({{"OLD", "old"}}) : azpArchive({{"OLD", "old"}});
        writeFile(target, old);
        const QString copy = folder + (zfx ? "/COPY.NSD" : "/COPY.tex");
        writeFile(copy, old);
        const QString unreadable = oldUnreadable ? target : copy;
        ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0200), 0);
        {
            const OrdinaryUserAccess ordinary;
            ASSERT_TRUE(ordinary.active());
            zfx ? rebuildZfx(folder, target) : rebuildAzp(folder, target);
        }
        ASSERT_EQ(::chmod(QFile::encodeName(unreadable).constData(), 0600), 0);
        EXPECT_EQ(ui->messages, QStringList{(oldUnreadable ? "old archive cannot be read: '"
                                                           : "file cannot be compared with the old archive: '")
                                            + unreadable + "' (Permission denied), no archive written!"});
        EXPECT_EQ(readFile(target), old);
        EXPECT_EQ(contents(dir.path()).keys(), (QStringList{"in", "old"}));  // no temporary file either
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RebuildBoth, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "Zfx" : "Azp"); });

TEST_F(RebuildTest, ASourceThatChangedSinceTheScanStopsTheArchive)
{
    const QString target = tempPath("out.azp");
    writeFile(target, "old");
    writeFile(tempPath("grown"), "four");
    const struct {
        const char* label;
        ArchiveSource source;
    } cases[] = {{"grown", {"grown", FileIO::nativePath(tempPath("grown")), 3}},
                 {"shrunk", {"grown", FileIO::nativePath(tempPath("grown")), 5}},
                 {"vanished", {"gone", FileIO::nativePath(tempPath("gone")), 1}}};
    for (const auto& c : cases) {
        ArchiveCommands::ArchiveOutput output(target);
        ASSERT_TRUE(output.create());
        ASSERT_TRUE(output.write("header"));
        EXPECT_FALSE(output.copy(c.source)) << c.label;
        EXPECT_FALSE(output.commit()) << c.label;
        EXPECT_EQ(output.failureMessage(),
                  "input file changed or cannot be read: '" + QString::fromUtf8(c.source.path) + "', no archive written!")
            << c.label;
        EXPECT_EQ(readFile(target), QByteArray("old")) << c.label;
    }
    EXPECT_EQ(contents(tempDir.path()).keys(), (QStringList{"grown", "out.azp"}));
}

} // namespace
