#pragma once

#include "cc2/installation/TeamClass.h"
#include "cc2/installation/VehicleClass.h"
#include "model/VehicleTeamClass.h"
#include "support/AppFixture.h"
#include "support/Cc2InstallationBuilder.h"

#include <QDir>
#include <algorithm>
#include <memory>

// App at its start values with fresh team and vehicle records, scripted
// dialogs and a temporary folder in which the test generates installations.
class Cc2InstallationTest : public AppFixture {
protected:
    using Layout = Cc2InstallationBuilder::Layout;
    using Case = Cc2InstallationBuilder::Case;

    void SetUp() override
    {
        AppFixture::SetUp();
        app().CreateTeamAndVehicleRecords();
    }
    void TearDown() override
    {
        app().CreateTeamAndVehicleRecords();
        AppFixture::TearDown();
    }

    // An installation in a folder of its own below the temporary folder,
    // made the installation of App.
    Cc2InstallationBuilder install(const QString& name, Layout layout, Case names = Case::Mixed)
    {
        Cc2InstallationBuilder builder(tempPath(name), layout, names);
        app().gCC2InstallationFolder = builder.top();
        app().gCC2InstallationIsMac = layout == Layout::Mac;
        return builder;
    }

    TeamClass& team(int slot) { return *app().gTeams[size_t(slot)]; }
    VehicleTeamClass& vehicleSet(int slot) { return *team(slot).Vehicle; }
    VehicleClass& vehicle(int index) { return *app().gVehicles[size_t(index)]; }

    // Makes team slots valid without any file: each gets vehicle type 0.
    void makeValid(std::initializer_list<int> teamSlots)
    {
        app().gVehiclesCount = std::max(app().gVehiclesCount, 1);
        for (int slot : teamSlots) {
            vehicleSet(slot).VehicleIndex = 0;
            vehicleSet(slot).TeamIndex = slot;
            app().gTeamsCount = std::max(app().gTeamsCount, slot + 1);
        }
    }
};
