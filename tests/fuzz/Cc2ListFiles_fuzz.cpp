// The Teams and Vehicles lists of a CC2 installation: the input read as the
// Teams file and as the Vehicles file, each twice, as loads of the same
// installation do. Every record stays within its slots, and a second load
// of the same file gives the same records.

#include "app/App.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/VehicleClass.h"
#include "fuzz/FuzzSupport.h"
#include "model/VehicleTeamClass.h"
#include "platform/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <vector>

namespace {

struct Setup {
    Setup() { FUZZ_CHECK(folder.isValid()); }
    App app;
    QTemporaryDir folder;
};

Setup& setup()
{
    static int argc = 1;
    static char name[] = "fuzz_Cc2ListFiles";
    static char* argv[] = {name, nullptr};
    static QCoreApplication qt(argc, argv);
    static Setup s;
    return s;
}

// What the loads fill in, as text.
QStringList teamRecords(const App& app)
{
    QStringList records{QString::number(app.gTeamsCount)};
    for (const auto& team : app.gTeams) {
        const VehicleTeamClass& set = *team->Vehicle;
        records << QStringList{team->ShortName, team->ShortDescription, team->LongName, team->Nationality,
                               QString::number(team->Value), QString::number(team->Style),
                               QString::number(team->ReqType), QString::number(team->MemberCount),
                               QString::number(set.TeamIndex), QString::number(set.VehicleIndex)}
                       .join(QLatin1Char('|'));
    }
    return records;
}

QStringList vehicleRecords(const App& app)
{
    QStringList records{QString::number(app.gVehiclesCount)};
    for (const auto& vehicle : app.gVehicles)
        records << vehicle->ShortName + QLatin1Char('|') + QString::number(vehicle->ClassIndex)
                + QLatin1Char('|') + QString::number(vehicle->GunRotatesOnBase);
    return records;
}

// The file is the one the dialog hands over.
bool load(App& app, const QString& path, bool (App::*loader)())
{
    ScriptedUiServices ui;
    ui.openPaths.push_back(path);
    app.setUi(&ui);
    const bool loaded = (app.*loader)();
    app.setUi(nullptr);
    return loaded;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    App& app = s.app;
    app.SetStartValues();
    app.CreateTeamAndVehicleRecords();
    const QString path = s.folder.filePath(QStringLiteral("list"));
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    file.close();

    FUZZ_CHECK(load(app, path, &App::LoadCC2FileTeams));
    FUZZ_CHECK(app.gTeamsCount >= 0 && app.gTeamsCount <= App::CC2TeamSlotsRead);
    for (int slot = 0; slot < App::TeamSlots; ++slot) {
        const VehicleTeamClass& set = *app.gTeams[size_t(slot)]->Vehicle;
        // A team that names a vehicle type is one the file listed in its slot.
        FUZZ_CHECK(set.VehicleIndex == -1 || (set.TeamIndex == slot && slot < app.gTeamsCount));
    }
    const QStringList teams = teamRecords(app);
    FUZZ_CHECK(load(app, path, &App::LoadCC2FileTeams));
    FUZZ_CHECK(teamRecords(app) == teams);

    FUZZ_CHECK(load(app, path, &App::LoadCC2FileVehicles));
    FUZZ_CHECK(app.gVehiclesCount >= 0 && app.gVehiclesCount <= App::CC2VehicleIndicesRead);
    for (int index = 0; index < App::VehicleSlots; ++index) {
        const VehicleClass& vehicle = *app.gVehicles[size_t(index)];
        FUZZ_CHECK(vehicle.ClassIndex == -1 || (vehicle.ClassIndex == index && index < app.gVehiclesCount));
    }
    const QStringList vehicles = vehicleRecords(app);
    FUZZ_CHECK(load(app, path, &App::LoadCC2FileVehicles));
    FUZZ_CHECK(vehicleRecords(app) == vehicles);
    return 0;
}
