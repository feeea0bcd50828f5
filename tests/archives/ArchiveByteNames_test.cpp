// File names that are bytes, not text: folders from other systems hold names
// such as "t\xe4nk.tex" (Latin-1), which are no UTF-8. Rebuilds pack them and
// extractions write them under their own bytes. The files are made, listed
// and read here through POSIX calls alone.
#include "archives/ArchiveTestSupport.h"
#include "archives/AzpArchive.h"
#include "archives/ZfxArchive.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

enum class Format { Azp, Zfx };

class ByteNamesTest : public ArchiveFixture {
protected:
    void TearDown() override
    {
        // QTemporaryDir cannot see names that are no UTF-8, so it could not
        // remove their folders.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(tempDir.path().toStdString()), ignored);
        ArchiveFixture::TearDown();
    }

    static QByteArray native(const QString& path) { return QFile::encodeName(path); }

    static void writeNative(const QByteArray& path, const QByteArray& bytes)
    {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << path.toHex().constData();
        EXPECT_EQ(::write(fd, bytes.constData(), size_t(bytes.size())), ssize_t(bytes.size()));
        ::close(fd);
    }

    static QByteArray readNative(const QByteArray& path)
    {
        const int fd = ::open(path.constData(), O_RDONLY);
        if (fd < 0)
            return "<missing>";
        QByteArray bytes;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, got);
        ::close(fd);
        return bytes;
    }

    // The names in the folder, as readdir gives them, sorted.
    static std::vector<QByteArray> namesIn(const QString& folder)
    {
        std::vector<QByteArray> names;
        DIR* dir = ::opendir(native(folder).constData());
        if (!dir)
            return names;
        while (const dirent* e = ::readdir(dir))
            if (qstrcmp(e->d_name, ".") != 0 && qstrcmp(e->d_name, "..") != 0)
                names.emplace_back(e->d_name);
        ::closedir(dir);
        std::sort(names.begin(), names.end());
        return names;
    }

    // The size of the file of that name in the folder; -1 when there is none.
    static qint64 sizeIn(const QString& folder, const QByteArray& name)
    {
        struct stat info {};
        return ::stat(native(folder + "/").append(name).constData(), &info) == 0 && S_ISREG(info.st_mode)
            ? qint64(info.st_size)
            : -1;
    }

    // A folder holding these files, written under their bytes.
    QString folderOf(const QString& name, const NamedBytes& files)
    {
        const QString folder = makeFolder(name);
        for (const auto& [file, bytes] : files)
            writeNative(native(folder + "/").append(file), bytes);
        return folder;
    }

    void rebuild(Format format, const QString& folder, const QString& target)
    {
        ui->folderPaths.push_back(folder);
        ui->savePaths.push_back(target);
        format == Format::Azp ? app().RebuildAZP(4, "*.azp", true) : app().RebuildZFX();
    }

    void extract(Format format, const QString& archive, const QString& folder)
    {
        ui->openPaths.push_back(archive);
        ui->folderPaths.push_back(folder);
        format == Format::Azp ? app().ExtractAZPtoTEX() : app().ExtractZFX();
    }

    // The files, and for AZP fifteen pictures that the rebuild counts but
    // never packs: with one more item the folder is large enough.
    static NamedBytes forRebuild(Format format, NamedBytes files)
    {
        if (format == Format::Azp)
            for (int i = 0; i < 15; ++i)
                files.push_back({"pic" + QByteArray::number(i) + ".tga", "picture"});
        return files;
    }
};

// ---- a round trip through both archives

struct RoundTripCase {
    const char* label;
    Format format;
    NamedBytes folder;   // beside the pictures for AZP
    QByteArray archive;  // the archive the rebuild writes
};

void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.label; }

class ByteNameRoundTrip : public ByteNamesTest, public ::testing::WithParamInterface<RoundTripCase> {};

TEST_P(ByteNameRoundTrip, PacksTheNameAndWritesItBackUnderItsOwnBytes)
{
    const RoundTripCase& c = GetParam();
    const QString target = tempPath("archive");
    rebuild(c.format, folderOf("in", forRebuild(c.format, c.folder)), target);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    EXPECT_EQ(readNative(native(target)).toHex(), c.archive.toHex());

    const QString again = makeFolder("again");
    extract(c.format, target, again);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    std::vector<QByteArray> expected;
    for (const auto& [name, bytes] : c.folder)
        expected.push_back(name);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(namesIn(again), expected);
    for (const auto& [name, bytes] : c.folder) {
        EXPECT_EQ(sizeIn(again, name), bytes.size()) << name.toHex().constData();
        EXPECT_EQ(readNative(native(again + "/").append(name)), bytes) << name.toHex().constData();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ByteNameRoundTrip,
    ::testing::Values(
        // Sorted without regard to case, the replacement character standing
        // for the Latin-1 letter: after "hull.tex".
        RoundTripCase{"Azp", Format::Azp, {{"t\xe4nk.tex", "latin-1"}, {"hull.tex", "ascii"}},
                      azpArchive({{"hull.tex", "ascii"}, {"t\xe4nk.tex", "latin-1"}})},
        // In the order of the names' bytes: 0xC4 after every ASCII letter.
        RoundTripCase{"Zfx", Format::Zfx,
                      {{"T\xc4NK.NSD", "latin-1"}, {"HULL.NSD", "ascii"}, {"\xc4\xd6\xdc", "no letter in UTF-8"}},
                      zfxArchive({{"HULL.NSD", "ascii"}, {"T\xc4NK.NSD", "latin-1"}, {"\xc4\xd6\xdc", "no letter in UTF-8"}})}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- the limits of the name fields count bytes

struct NameLimitCase {
    const char* label;
    Format format;
    QByteArray file;      // the name in the folder
    QByteArray stored;    // the name in the archive; empty when refused
    QString message;      // the refusal
};

void PrintTo(const NameLimitCase& c, std::ostream* os) { *os << c.label; }

class NameLimitsInBytes : public ByteNamesTest, public ::testing::WithParamInterface<NameLimitCase> {};

TEST_P(NameLimitsInBytes, AreKeptByTheRebuild)
{
    const NameLimitCase& c = GetParam();
    const QString target = tempPath("archive");
    rebuild(c.format, folderOf("in", forRebuild(c.format, {{c.file, "bytes"}})), target);
    if (c.stored.isEmpty()) {
        EXPECT_EQ(ui->messages, QStringList{c.message});
        EXPECT_EQ(sizeIn(tempDir.path(), "archive"), -1);
        return;
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    const QByteArray archive = readNative(native(target));
    const NamedBytes members{{c.stored, "bytes"}};
    EXPECT_EQ(archive.toHex(), (c.format == Format::Azp ? azpArchive(members) : zfxArchive(members)).toHex());
}

QByteArray times(int count, const QByteArray& part) { return part.repeated(count); }

const QString tooLong = "', ZFX archive cannot be created!";

INSTANTIATE_TEST_SUITE_P(
    Names, NameLimitsInBytes,
    ::testing::Values(
        NameLimitCase{"ZfxLatin1TwelveBytes", Format::Zfx, "T\xc4NKABCD.NSD", "T\xc4NKABCD.NSD", {}},
        NameLimitCase{"ZfxUtf8ElevenLettersTwelveBytes", Format::Zfx, "T\xc3\x84NKABC.NSD", "T\xc3\x84NKABC.NSD", {}},
        NameLimitCase{"ZfxUtf8TwelveLettersThirteenBytes", Format::Zfx, "T\xc3\x84NKABCD.NSD", {},
                      QString::fromUtf8("filename longer than 12 chars: 'T\xc3\x84NKABCD.NSD") + tooLong},
        NameLimitCase{"ZfxLatin1ThirteenBytes", Format::Zfx, "T\xc4NKABCDE.NSD", {},
                      QString::fromUtf8("filename longer than 12 chars: 'T\xef\xbf\xbdNKABCDE.NSD") + tooLong},
        NameLimitCase{"AzpLatin1ShortEnding", Format::Azp, "t\xe4nk.te", "t\xe4nk.tex", {}},
        NameLimitCase{"AzpLatin1WithoutDot", Format::Azp, "PANZER\xc4", "PANZER\xc4", {}},
        // 254 bytes in the folder, 256 in the archive: the field is full,
        // with no NUL after the name.
        NameLimitCase{"AzpUtf8FillsTheField", Format::Azp, times(126, "\xc3\xa4") + ".t", times(126, "\xc3\xa4") + ".tex",
                      {}},
        NameLimitCase{"AzpLatin1FillsTheField", Format::Azp, times(252, "\xe4") + ".s", times(252, "\xe4") + ".spr", {}},
        // 255 bytes become 257: the field keeps the first 256.
        NameLimitCase{"AzpCutAtTheFieldsLastByte", Format::Azp, times(126, "\xc3\xa4") + "x.t",
                      times(126, "\xc3\xa4") + "x.te", {}}),
    [](const auto& info) { return std::string(info.param.label); });

// ---- extraction over byte names

TEST_F(ByteNamesTest, ExtractionAsksBeforeReplacingAByteNamedFile)
{
    const QString out = makeFolder("out");
    const QByteArray existing = native(out + "/").append("t\xe4nk.tex");
    const QString archive = tempPath("archive.azp");
    writeFile(archive, azpArchive({{"t\xe4nk.tex", "from the archive"}, {"t\xf6nk.tex", "new"}}));
    for (const int answer : {0, 1}) {
        writeNative(existing, "edited");
        ::unlink(native(out + "/").append("t\xf6nk.tex").constData());
        ui->answers.push_back(answer);
        extract(Format::Azp, archive, out);
        ASSERT_EQ(ui->questions.size(), 1) << answer;
        // The name shows with a replacement character; the file keeps its bytes.
        EXPECT_EQ(ui->questions.takeFirst(),
                  QString::fromUtf8("1 of the files to extract already exist in the chosen folder (for example "
                                    "'t\xef\xbf\xbdnk.tex'). Do you want to replace them? No keeps the existing "
                                    "files and writes the others."));
        EXPECT_EQ(readNative(existing), answer == 1 ? QByteArray("from the archive") : QByteArray("edited"));
        EXPECT_EQ(namesIn(out), (std::vector<QByteArray>{"t\xe4nk.tex", "t\xf6nk.tex"}));  // no temporary file left
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

TEST_F(ByteNamesTest, AMemberThatCannotBeWrittenIsNamedWithReplacementCharacters)
{
    // 256 bytes fill the field, but no file name here may be that long.
    const QByteArray longest = times(256, "\xe4");
    const QString out = makeFolder("out");
    const QString archive = tempPath("archive.azp");
    writeFile(archive, azpArchive({{longest, "too long"}, {"t\xe4nk.tex", "written"}}));
    extract(Format::Azp, archive, out);
    EXPECT_EQ(ui->messages, QStringList{"1 of 2 entries were not extracted: '" + QString(256, QChar(0xFFFD)) + "' ("
                                        + QString::fromLocal8Bit(std::strerror(ENAMETOOLONG)) + ")."});
    EXPECT_EQ(namesIn(out), std::vector<QByteArray>{"t\xe4nk.tex"});
}

// ---- what a rebuild would pack but cannot

struct UnpackableCase {
    const char* label;
    Format format;
    QByteArray name;
    enum Kind { Pipe, DanglingLink, Unreadable } kind;
    bool refused;  // else the rebuild leaves it out by its own rules, silently
};

void PrintTo(const UnpackableCase& c, std::ostream* os) { *os << c.label; }

class RebuildOfAnItemItCannotPack : public ByteNamesTest, public ::testing::WithParamInterface<UnpackableCase> {};

TEST_P(RebuildOfAnItemItCannotPack, NamesItAndKeepsTheOldArchive)
{
    const UnpackableCase& c = GetParam();
    if (c.kind == UnpackableCase::Unreadable && ::geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString folder = folderOf("in", forRebuild(c.format, {{"GOOD", "good"}}));
    const QByteArray item = native(folder + "/").append(c.name);
    switch (c.kind) {
    case UnpackableCase::Pipe:
        ASSERT_EQ(::mkfifo(item.constData(), 0600), 0);  // a read would wait forever
        break;
    case UnpackableCase::DanglingLink:
        ASSERT_EQ(::symlink("gone", item.constData()), 0);
        break;
    case UnpackableCase::Unreadable:
        writeNative(item, "secret");
        ASSERT_EQ(::chmod(item.constData(), 0200), 0);
        break;
    }
    const QString target = tempPath("archive");
    writeFile(target, "the old archive");
    rebuild(c.format, folder, target);
    if (!c.refused) {
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
        const NamedBytes members{{"GOOD", "good"}};
        EXPECT_EQ(readFile(target), c.format == Format::Azp ? azpArchive(members) : zfxArchive(members));
        return;
    }
    EXPECT_EQ(ui->messages, QStringList{"input file changed or cannot be read: '" + folder + "/"
                                        + QString::fromUtf8(c.name) + "', no archive written!"});
    EXPECT_EQ(readFile(target), QByteArray("the old archive"));
    EXPECT_TRUE(ui->progress.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Items, RebuildOfAnItemItCannotPack,
    ::testing::Values(UnpackableCase{"AzpDanglingLink", Format::Azp, "L\xc4NK.tex", UnpackableCase::DanglingLink, true},
                      UnpackableCase{"AzpUnreadable", Format::Azp, "SECRET", UnpackableCase::Unreadable, true},
                      UnpackableCase{"AzpPipeOfAnotherKind", Format::Azp, "PIPE.tga", UnpackableCase::Pipe, false},
                      UnpackableCase{"ZfxDanglingLink", Format::Zfx, "L\xc4NK.NSD", UnpackableCase::DanglingLink, true},
                      UnpackableCase{"ZfxUnreadable", Format::Zfx, "SECRET", UnpackableCase::Unreadable, true},
                      UnpackableCase{"ZfxHiddenPipe", Format::Zfx, ".PIPE", UnpackableCase::Pipe, false}),
    [](const auto& info) { return std::string(info.param.label); });

} // namespace
