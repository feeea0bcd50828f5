#include "app/App.h"
#include "platform/ScriptedUiServices.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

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

void BM_ArchiveAzpExtract(benchmark::State& state) { extract(state, false); }
void BM_ArchiveAzpRebuild(benchmark::State& state) { rebuild(state, false); }
void BM_ArchiveAzpCopyArchive(benchmark::State& state) { copyArchive(state, false); }
void BM_ArchiveAzpCopyMembers(benchmark::State& state) { copyMembers(state, false); }
void BM_ArchiveZfxExtract(benchmark::State& state) { extract(state, true); }
void BM_ArchiveZfxRebuild(benchmark::State& state) { rebuild(state, true); }
void BM_ArchiveZfxCopyArchive(benchmark::State& state) { copyArchive(state, true); }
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
