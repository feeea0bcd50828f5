#include "app/App.h"
#include "cc2/hottable/WindowHotTable.h"
#include "platform/FileIO.h"
#include "support/Cc2InstallationBuilder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

// File "Load all CC2 vehicle related files..." on a generated installation
// the size of a real one: 55 vehicle teams, 154 textures and 110 shadow
// files, tens of MB, every name in another letter case than the program
// builds it. Measured next to reading the same files' bytes with
// FileIO::readWholeFile in the same run. Goal: the load within 3 times the
// plain reads ("x_plain").

namespace {

struct Installation {
    QTemporaryDir dir;
    QString top;
    QStringList files;
    qint64 bytes = 0;
};

const Installation& installation()
{
    static const std::unique_ptr<Installation> made = [] {
        auto inst = std::make_unique<Installation>();
        inst->top = inst->dir.filePath("CC2");
        const Cc2InstallationBuilder cc2(inst->top, Cc2InstallationBuilder::Layout::Mac,
                                         Cc2InstallationBuilder::Case::Upper);
        cc2.writeDefaultInstallation(192, 128);
        inst->files = cc2.defaultInstallationFiles();
        for (const QString& f : inst->files)
            inst->bytes += FileIO::readWholeFile(f).value_or(QByteArray()).size();
        return inst;
    }();
    return *made;
}

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void BM_LoadCC2EntirePackage(benchmark::State& state)
{
    // The start values first: the generated shadow files use its colours.
    App& app = App::instance();
    app.SetStartValues();
    const Installation& inst = installation();
    app.CreateTeamAndVehicleRecords();
    app.gCC2InstallationFolder = inst.top;
    app.gCC2InstallationIsMac = true;
    WindowHotTable::instance()->hide();

    double load = 0;
    double plain = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        app.LoadCC2EntirePackage();
        const double loaded = seconds(t0);
        state.SetIterationTime(loaded);
        load += loaded;

        const auto t1 = std::chrono::steady_clock::now();
        qint64 read = 0;
        for (const QString& f : inst.files)
            read += FileIO::readWholeFile(f).value_or(QByteArray()).size();
        benchmark::DoNotOptimize(read);
        plain += seconds(t1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const double n = double(state.iterations());
    state.counters["files"] = double(inst.files.size());
    state.counters["MB"] = double(inst.bytes) / 1e6;
    state.counters["load_ms"] = load / n * 1e3;
    state.counters["plain_ms"] = plain / n * 1e3;
    state.counters["x_plain"] = plain > 0 ? load / plain : 0;
    state.SetBytesProcessed(int64_t(state.iterations()) * inst.bytes);
}
BENCHMARK(BM_LoadCC2EntirePackage)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
