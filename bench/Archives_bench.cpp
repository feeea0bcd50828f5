#include "app/App.h"
#include "archives/ArchiveTestBytes.h"
#include "platform/ScriptedUiServices.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <unistd.h>

// The four archive commands with scripted dialogs, in a folder on the disk
// (/var/tmp, not a memory file system): extracting and rebuilding an AZP
// archive of 1500 members of mixed sizes (tens of MB) and a ZFX archive of
// 600, each next to plain copies of the same bytes in the same run: the
// archive as one file, and the members as single files (QFile::copy, which
// syncs every file it writes). Goal: within twice the time of those copies.
// The commands create or read one file per member, so against the single
// archive copy the ZFX commands (600 files of a few kilobytes, 3 MB in all)
// are bound by the cost of a file, not of its bytes.
//
//   bash scripts/bench.sh --benchmark_filter=Archive

namespace {

constexpr int AzpMembers = 1500;
constexpr int ZfxMembers = 600;

ScriptedUiServices& scripted() { return static_cast<ScriptedUiServices&>(App::instance().ui()); }

// Sizes as the games' files have them: mostly sprites of a few kilobytes,
// every tenth member a texture of a few hundred.
int memberSize(int i, bool zfx)
{
    const int base = 1000 + int((i * 7919u) % 20000u);
    return zfx ? base / 2 : base + (i % 10 == 0 ? 200000 : 0);
}

struct Workspace {
    QTemporaryDir root{QStringLiteral("/var/tmp/umbrak-bench-archives-XXXXXX")};
    QString azpMembers;
    QString zfxMembers;
    QString azpArchive;
    QString zfxArchive;
    qint64 azpBytes = 0;
    qint64 zfxBytes = 0;

    Workspace()
    {
        QDir dir(root.path());
        dir.mkdir(QStringLiteral("azp"));
        dir.mkdir(QStringLiteral("zfx"));
        azpMembers = root.filePath(QStringLiteral("azp"));
        zfxMembers = root.filePath(QStringLiteral("zfx"));
        azpBytes = fill(azpMembers, AzpMembers, false);
        zfxBytes = fill(zfxMembers, ZfxMembers, true);
        azpArchive = root.filePath(QStringLiteral("set.azp"));
        zfxArchive = root.filePath(QStringLiteral("set.zfx"));
        rebuild(false, azpMembers, azpArchive);
        rebuild(true, zfxMembers, zfxArchive);
    }

    static qint64 fill(const QString& folder, int count, bool zfx)
    {
        qint64 total = 0;
        for (int i = 0; i < count; ++i) {
            QByteArray bytes(memberSize(i, zfx), '\0');
            for (qsizetype k = 0; k < bytes.size(); ++k)
                bytes[k] = char((i * 131 + k * 7) & 0xFF);
            const QString name = zfx ? QString::asprintf("S%04d.NSD", i) : QString::asprintf("vehicle_%04d.tex", i);
            QFile file(folder + QLatin1Char('/') + name);
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            total += bytes.size();
        }
        return total;
    }

    static void rebuild(bool zfx, const QString& folder, const QString& target)
    {
        scripted().folderPaths = {folder};
        scripted().savePaths = {target};
        zfx ? App::instance().RebuildZFX() : App::instance().RebuildAZP(4, QStringLiteral("*.azp"), true);
        scripted().progress.clear();
    }

    // An empty folder to write into, made while the clock is stopped.
    QString freshFolder(benchmark::State& state)
    {
        state.PauseTiming();
        const QString path = root.filePath(QStringLiteral("out"));
        QDir(path).removeRecursively();
        QDir(root.path()).mkdir(QStringLiteral("out"));
        QFile::remove(root.filePath(QStringLiteral("copy")));
        scripted().progress.clear();
        scripted().messages.clear();
        state.ResumeTiming();
        return path;
    }
};

Workspace& workspace()
{
    static auto space = std::make_unique<Workspace>();
    return *space;
}

void extract(benchmark::State& state, bool zfx)
{
    Workspace& w = workspace();
    for (auto _ : state) {
        const QString out = w.freshFolder(state);
        scripted().openPaths = {zfx ? w.zfxArchive : w.azpArchive};
        scripted().folderPaths = {out};
        zfx ? App::instance().ExtractZFX() : App::instance().ExtractAZPtoTEX();
    }
    if (!scripted().messages.isEmpty())
        state.SkipWithError(scripted().messages.first().toUtf8().constData());
    state.SetBytesProcessed(int64_t(state.iterations()) * (zfx ? w.zfxBytes : w.azpBytes));
}

void rebuild(benchmark::State& state, bool zfx)
{
    Workspace& w = workspace();
    for (auto _ : state) {
        w.freshFolder(state);
        scripted().folderPaths = {zfx ? w.zfxMembers : w.azpMembers};
        scripted().savePaths = {w.root.filePath(QStringLiteral("copy"))};
        zfx ? App::instance().RebuildZFX() : App::instance().RebuildAZP(4, QStringLiteral("*.azp"), true);
    }
    if (!scripted().messages.isEmpty())
        state.SkipWithError(scripted().messages.first().toUtf8().constData());
    state.SetBytesProcessed(int64_t(state.iterations()) * (zfx ? w.zfxBytes : w.azpBytes));
}

// The plain copies: the archive as one file, the members one by one.
void copyArchive(benchmark::State& state, bool zfx)
{
    Workspace& w = workspace();
    for (auto _ : state) {
        w.freshFolder(state);
        QFile::copy(zfx ? w.zfxArchive : w.azpArchive, w.root.filePath(QStringLiteral("copy")));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (zfx ? w.zfxBytes : w.azpBytes));
}

void copyMembers(benchmark::State& state, bool zfx)
{
    Workspace& w = workspace();
    const QString from = zfx ? w.zfxMembers : w.azpMembers;
    const QStringList names = QDir(from).entryList(QDir::Files);
    for (auto _ : state) {
        const QString out = w.freshFolder(state);
        for (const QString& name : names)
            QFile::copy(from + QLatin1Char('/') + name, out + QLatin1Char('/') + name);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * (zfx ? w.zfxBytes : w.azpBytes));
}

// Where a mount gives one file several numbers, a file holding the old
// archive's bytes counts as the archive; only a file the rebuild would pack
// is compared. Beside the old archive (a file of 32 MB saved over) lie N
// older versions of it of the same length, each one byte off at its end,
// under names neither rebuild packs (hidden, ending in .azp), and 16 small
// files that both pack. Goal: the rebuild costs the same whatever N is.
constexpr qint64 VersionLength = qint64(32) << 20;

QByteArray patterned(qint64 length, int seed)
{
    QByteArray bytes(length, '\0');
    for (qsizetype k = 0; k < bytes.size(); ++k)
        bytes[k] = char((k * seed) >> 5);
    return bytes;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The folder with N versions, made once for each N; the old archive is kept
// outside it and linked into it as the rebuild's target before each run.
struct Versions {
    QString folder;
    QString old;
};

const Versions& versions(int count)
{
    static std::map<int, Versions> made;
    const auto found = made.find(count);
    if (found != made.end())
        return found->second;
    Workspace& w = workspace();
    const QString name = QStringLiteral("versions%1").arg(count);
    QDir(w.root.path()).mkdir(name);
    const Versions v{w.root.filePath(name), w.root.filePath(QStringLiteral("old.azp"))};
    QByteArray bytes = patterned(VersionLength, 7);
    if (!QFileInfo::exists(v.old))
        writeBytes(v.old, bytes);
    for (int i = 0; i < 16; ++i)
        writeBytes(v.folder + QStringLiteral("/f%1.tex").arg(i, 2, 10, QLatin1Char('0')), QByteArray(1000 + i, 'm'));
    bytes[bytes.size() - 1] = char(~bytes[bytes.size() - 1]);
    for (int i = 0; i < count; ++i)
        writeBytes(v.folder + QStringLiteral("/.hostile-%1.azp").arg(i), bytes);
    return made.emplace(count, v).first->second;
}

void rebuildBesideVersions(benchmark::State& state, bool zfx)
{
    const Versions& v = versions(int(state.range(0)));
    const QString target = v.folder + QStringLiteral("/hostile.azp");
    for (auto _ : state) {
        state.PauseTiming();
        // The rebuild replaces the link; the old archive stays.
        QFile::remove(target);
        ::link(QFile::encodeName(v.old).constData(), QFile::encodeName(target).constData());
        scripted().progress.clear();
        scripted().messages.clear();
        scripted().folderPaths = {v.folder};
        scripted().savePaths = {target};
        state.ResumeTiming();
        zfx ? App::instance().RebuildZFX() : App::instance().RebuildAZP(4, QStringLiteral("*.azp"), true);
    }
    if (!scripted().messages.isEmpty())
        state.SkipWithError(scripted().messages.first().toUtf8().constData());
}

// An extraction into a folder where a copy of the archive bears the name of
// N one-byte members (as a bindfs mirror shows the archive itself): the copy
// is compared once, not once a member. The one other member, of 16 MB, is
// written. Goal: the extraction costs the same whatever N is.
struct CopyOfTheArchive {
    QString archive;
    QString folder;
};

const CopyOfTheArchive& copyOfTheArchive(bool zfx, int sameName)
{
    static std::map<std::pair<bool, int>, CopyOfTheArchive> made;
    const auto found = made.find({zfx, sameName});
    if (found != made.end())
        return found->second;
    Workspace& w = workspace();
    const QByteArray name = zfx ? "PACK.ZFX" : "pack.azp";
    const int count = sameName + 1;
    const qint64 start = zfx ? 12604 : 4 + 264 * count;
    const QByteArray data = patterned(qint64(16) << 20, 13);
    std::vector<RawEntry> entries{{"data", start, data.size()}};
    for (int i = 0; i < sameName; ++i)
        entries.push_back({name, start + i, 1});
    const QByteArray archive = zfx ? zfxBytes(count, entries, data) : azpBytes(count, entries, data);
    const QString label = QStringLiteral("%1%2").arg(zfx ? "zfx" : "azp").arg(sameName);
    QDir(w.root.path()).mkdir(label);
    const CopyOfTheArchive c{w.root.filePath(label + QStringLiteral(".archive")), w.root.filePath(label)};
    writeBytes(c.archive, archive);
    writeBytes(c.folder + QLatin1Char('/') + QString::fromLatin1(name), archive);
    return made.emplace(std::make_pair(zfx, sameName), c).first->second;
}

void extractBesideACopy(benchmark::State& state, bool zfx)
{
    const CopyOfTheArchive& c = copyOfTheArchive(zfx, int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(c.folder + QStringLiteral("/data"));
        scripted().progress.clear();
        scripted().messages.clear();
        scripted().openPaths = {c.archive};
        scripted().folderPaths = {c.folder};
        state.ResumeTiming();
        zfx ? App::instance().ExtractZFX() : App::instance().ExtractAZPtoTEX();
    }
    // Only the members of the copy's name are reported, and "data" is written.
    if (scripted().messages.size() != 1 || !QFileInfo::exists(c.folder + QStringLiteral("/data")))
        state.SkipWithError("the extraction did not write what it was to write");
}

void BM_ArchiveAzpExtract(benchmark::State& state) { extract(state, false); }
void BM_ArchiveAzpRebuild(benchmark::State& state) { rebuild(state, false); }
void BM_ArchiveAzpCopyArchive(benchmark::State& state) { copyArchive(state, false); }
void BM_ArchiveAzpCopyMembers(benchmark::State& state) { copyMembers(state, false); }
void BM_ArchiveZfxExtract(benchmark::State& state) { extract(state, true); }
void BM_ArchiveZfxRebuild(benchmark::State& state) { rebuild(state, true); }
void BM_ArchiveZfxCopyArchive(benchmark::State& state) { copyArchive(state, true); }
void BM_ArchiveAzpRebuildBesideVersions(benchmark::State& state) { rebuildBesideVersions(state, false); }
void BM_ArchiveZfxRebuildBesideVersions(benchmark::State& state) { rebuildBesideVersions(state, true); }
void BM_ArchiveAzpExtractBesideACopy(benchmark::State& state) { extractBesideACopy(state, false); }
void BM_ArchiveZfxExtractBesideACopy(benchmark::State& state) { extractBesideACopy(state, true); }
void BM_ArchiveZfxCopyMembers(benchmark::State& state) { copyMembers(state, true); }

} // namespace

BENCHMARK(BM_ArchiveAzpExtract)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveAzpCopyMembers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveAzpRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveAzpCopyArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveZfxExtract)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveZfxCopyMembers)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveZfxRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveZfxCopyArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveAzpRebuildBesideVersions)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveZfxRebuildBesideVersions)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveAzpExtractBesideACopy)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ArchiveZfxExtractBesideACopy)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
