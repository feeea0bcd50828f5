/*
 * Checks that team and vehicle records start out empty, both when App creates them all at start-up
 * and when a single record's Init is called again after it was filled in. An empty team has class
 * index -1, nationality "US", empty names and descriptions, zero counters and no large icon, and
 * it owns a vehicle set that has been initialised. Each team's vehicle set is its own object, and
 * Init on a team replaces the set with a newly made one. The team's window link is cleared by
 * itself when the window object it points to is destroyed.
 */
#include "app/App.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/VehicleClass.h"
#include "model/VehicleTeamClass.h"

#include <QObject>
#include <gtest/gtest.h>

#include <memory>
#include <set>

TEST(TeamRecords, StartUpMakesEveryTeamAndVehicleRecordFreshAndDistinct)
{
    App& app = App::instance();
    app.CreateTeamAndVehicleRecords();

    // The set's pointers go into a std::set so that duplicates collapse; if any two teams held the
    // same object, the final count would fall short of TeamSlots.
    std::set<const VehicleTeamClass*> vehicleSets;
    for (int slot = 0; slot < App::TeamSlots; ++slot) {
        SCOPED_TRACE(slot);
        const auto& team = app.gTeams[size_t(slot)];
        ASSERT_TRUE(team);
        EXPECT_EQ(team->ClassIndex, -1);
        EXPECT_EQ(team->Nationality, QString("US"));
        EXPECT_TRUE(team->ShortName.isEmpty() && team->LongName.isEmpty() && team->ShortDescription.isEmpty()
                    && team->LongDescription.isEmpty());
        EXPECT_EQ(team->Style + team->ReqType + team->Value + team->MemberCount, 0);
        EXPECT_FALSE(team->LargeIcon);
        EXPECT_TRUE(team->AlreadyInWindow.isNull());
        ASSERT_TRUE(team->Vehicle);
        EXPECT_EQ(team->Vehicle->TeamIndex, -1);
        EXPECT_TRUE(team->Vehicle->GraphicHullS); // initialised: its picture sets exist
        vehicleSets.insert(team->Vehicle.get());
    }
    EXPECT_EQ(vehicleSets.size(), size_t(App::TeamSlots)); // no two records share a set

    for (int slot = 0; slot < App::VehicleSlots; ++slot) {
        const auto& vehicle = app.gVehicles[size_t(slot)];
        ASSERT_TRUE(vehicle) << slot;
        EXPECT_EQ(vehicle->ClassIndex, -1);
        EXPECT_TRUE(vehicle->ShortName.isEmpty());
        EXPECT_FALSE(vehicle->GunRotatesOnBase);
    }
}

TEST(TeamRecords, InitResetsAFilledRecordWithANewVehicleSet)
{
    TeamClass team;
    team.Init();
    // The set from the first Init is kept so the last check can show that the second Init made a
    // new set and did not clear the old one in place.
    const auto first = team.Vehicle;
    team.ShortName = "Sherman";
    team.Nationality = "GB";
    team.Value = 120;
    team.LargeIcon = makePicture(4, 4);
    team.Init();
    EXPECT_TRUE(team.ShortName.isEmpty());
    EXPECT_EQ(team.Nationality, QString("US"));
    EXPECT_EQ(team.Value, 0);
    EXPECT_FALSE(team.LargeIcon);
    EXPECT_NE(team.Vehicle, first);

    VehicleClass vehicle;
    vehicle.ClassIndex = 7;
    vehicle.ShortName = "Tiger";
    vehicle.GunRotatesOnBase = true;
    vehicle.Init();
    EXPECT_EQ(vehicle.ClassIndex, -1);
    EXPECT_TRUE(vehicle.ShortName.isEmpty());
    EXPECT_FALSE(vehicle.GunRotatesOnBase);
}

TEST(TeamRecords, TheWindowLinkNeverOutlivesTheWindow)
{
    TeamClass team;
    team.Init();
    auto window = std::make_unique<QObject>();
    team.AlreadyInWindow = window.get();
    EXPECT_EQ(team.AlreadyInWindow.data(), window.get());
    // Nothing on the team is touched here; only destroying the QObject must leave the link reading
    // null.
    window.reset();
    EXPECT_TRUE(team.AlreadyInWindow.isNull());
}
