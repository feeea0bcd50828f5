#include "app/App.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/VehicleClass.h"

void App::CreateTeamAndVehicleRecords()
{
    for (auto& slot : gTeams) {
        slot = std::make_shared<TeamClass>();
        slot->Init();
    }
    for (auto& slot : gVehicles) {
        slot = std::make_shared<VehicleClass>();
        slot->Init();
    }
}
