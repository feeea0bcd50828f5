#include "cc2/installation/Cc2InstallationFixture.h"

#include <set>

namespace {

// The names of a team's six graphics, in the order zoomed hull, zoomed turret,
// normal hull, normal turret, zoomed shadows, normal shadows.
QStringList namesOf(const VehicleTeamClass& v)
{
    return {v.GraphicHullB->Name,   v.GraphicTurretB->Name, v.GraphicHullS->Name,
            v.GraphicTurretS->Name, v.ShadowB->Name,        v.ShadowS->Name};
}

} // namespace

class TeamFileNamesTest : public Cc2InstallationTest {
protected:
    // Every listed team of the default order valid.
    void allListedValid()
    {
        for (const auto& t : Cc2InstallationBuilder::defaultTeams())
            makeValid({t.slot});
    }
    void nameAll()
    {
        app().InitCC2TurretOrNot();
        app().InitCC2TxtfAndShadowPaths();
    }
};

TEST_F(TeamFileNamesTest, TheDefaultSettingsHandOutTheHundredAndFiftyFourTextureNumbers)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::Mac);
    cc2.writeTexture("Txtr000", 2, 2, 1);
    allListedValid();
    nameAll();

    EXPECT_EQ(namesOf(vehicleSet(6)), QStringList({"Txtr000", "Txtr001", "Txtr002", "Txtr003", "VehB006", "VehS006"}));
    EXPECT_EQ(namesOf(vehicleSet(8)), QStringList({"Txtr004", "Txtr005", "Txtr006", "Txtr007", "VehB008", "VehS008"}));
    EXPECT_EQ(namesOf(vehicleSet(10)), QStringList({"Txtr008", "", "Txtr009", "", "VehB010", "VehS010"}));
    EXPECT_EQ(namesOf(vehicleSet(132)), QStringList({"Txtr150", "Txtr151", "Txtr152", "Txtr153", "VehB132", "VehS132"}));
    EXPECT_TRUE(vehicleSet(6).HasTurret);
    EXPECT_FALSE(vehicleSet(10).HasTurret);

    // Each number once: one per vehicle row of the CC2 hotpoint table.
    std::multiset<QString> numbers;
    int turreted = 0;
    for (const auto& t : Cc2InstallationBuilder::defaultTeams()) {
        const VehicleTeamClass& v = vehicleSet(t.slot);
        turreted += v.HasTurret ? 1 : 0;
        for (const VehicleGraphicPtr& g : {v.GraphicHullB, v.GraphicTurretB, v.GraphicHullS, v.GraphicTurretS})
            if (!g->Name.isEmpty())
                numbers.insert(g->Name);
    }
    EXPECT_EQ(turreted, 22);
    ASSERT_EQ(numbers.size(), 154u);
    EXPECT_EQ(std::set<QString>(numbers.begin(), numbers.end()).size(), 154u);
    EXPECT_EQ(*numbers.rbegin(), "Txtr153");

    // The paths: the file as it is on disk where it is there, else the name
    // in the textures folder; a missing shadow file gives the home folder.
    EXPECT_EQ(vehicleSet(6).GraphicHullB->FullPath, cc2.texturesFolder() + "/txtr000");
    EXPECT_EQ(vehicleSet(6).GraphicTurretB->FullPath, cc2.texturesFolder() + "/Txtr001");
    EXPECT_EQ(vehicleSet(6).ShadowS->FullPath, App::gmGetProgramHomeFolder());
}

struct NamingCase {
    const char* name;
    const char* order;    // "" = default
    const char* turrets;  // "" = default
    std::vector<int> valid;
    // slot -> its six names
    std::vector<std::pair<int, QStringList>> expected;
};

void PrintTo(const NamingCase& c, std::ostream* os)
{
    *os << c.name;
}

class TeamFileNameCases : public TeamFileNamesTest, public ::testing::WithParamInterface<NamingCase> {};

TEST_P(TeamFileNameCases, NameOnlyValidTeamsAndKeepEveryListedTeamsNumbers)
{
    const NamingCase& c = GetParam();
    install("CC2", Layout::PC);
    if (*c.order)
        app().gOrderCC2VehTeams = QString::fromLatin1(c.order);
    if (*c.turrets)
        app().gTurretCC2YesNo = QString::fromLatin1(c.turrets);
    for (int slot : c.valid)
        makeValid({slot});
    // Names of an earlier installation in every set.
    for (int slot = 0; slot < 20; ++slot)
        for (const VehicleGraphicPtr& g : {vehicleSet(slot).GraphicTurretB, vehicleSet(slot).GraphicTurretS,
                                           vehicleSet(slot).GraphicHullB})
            g->Name = "Earlier";
    app().gTeamsCount = 20;
    nameAll();

    for (const auto& [slot, names] : c.expected)
        EXPECT_EQ(namesOf(vehicleSet(slot)), names) << "slot " << slot << ": "
                                                    << namesOf(vehicleSet(slot)).join(',').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Settings, TeamFileNameCases,
    ::testing::Values(
        // Slot 6 names nothing, yet keeps its four numbers.
        NamingCase{"InvalidListedSlot", "", "", {8, 10},
                   {{6, {"Earlier", "Earlier", "", "Earlier", "", ""}},
                    {8, {"Txtr004", "Txtr005", "Txtr006", "Txtr007", "VehB008", "VehS008"}},
                    {10, {"Txtr008", "", "Txtr009", "", "VehB010", "VehS010"}}}},
        // Slot 7 is not listed: no texture of slot 6's, its own shadows.
        NamingCase{"UnlistedValidSlot", "", "", {6, 7, 8},
                   {{6, {"Txtr000", "Txtr001", "Txtr002", "Txtr003", "VehB006", "VehS006"}},
                    {7, {"", "", "", "", "VehB007", "VehS007"}},
                    {8, {"Txtr004", "Txtr005", "Txtr006", "Txtr007", "VehB008", "VehS008"}}}},
        // Numbers go in slot order; each slot takes its own position's turret character.
        NamingCase{"SwappedOrder", "008006010", "01", {6, 8, 10},
                   {{6, {"Txtr000", "Txtr001", "Txtr002", "Txtr003", "VehB006", "VehS006"}},
                    {8, {"Txtr004", "", "Txtr005", "", "VehB008", "VehS008"}},
                    {10, {"Txtr006", "", "Txtr007", "", "VehB010", "VehS010"}}}},
        // Only the first position of a repeated slot counts.
        NamingCase{"RepeatedSlot", "006006008", "101", {6, 8},
                   {{6, {"Txtr000", "Txtr001", "Txtr002", "Txtr003", "VehB006", "VehS006"}},
                    {8, {"Txtr004", "Txtr005", "Txtr006", "Txtr007", "VehB008", "VehS008"}}}},
        // The missing pieces of a short order list no slot: slot 0 is not
        // listed and moves nobody's numbers.
        NamingCase{"ShortOrder", "006008", "", {0, 6, 8},
                   {{0, {"", "", "", "", "VehB000", "VehS000"}},
                    {6, {"Txtr000", "Txtr001", "Txtr002", "Txtr003", "VehB006", "VehS006"}},
                    {8, {"Txtr004", "Txtr005", "Txtr006", "Txtr007", "VehB008", "VehS008"}}}},
        NamingCase{"PieceThatIsNoNumber", "006 08010", "111", {6, 8, 10},
                   {{8, {"", "", "", "", "VehB008", "VehS008"}},
                    {10, {"Txtr004", "Txtr005", "Txtr006", "Txtr007", "VehB010", "VehS010"}}}},
        // A position past the turret string is hull-only, for the flag and the numbers.
        NamingCase{"ShortTurretString", "006008010", "1", {6, 8, 10},
                   {{8, {"Txtr004", "", "Txtr005", "", "VehB008", "VehS008"}},
                    {10, {"Txtr006", "", "Txtr007", "", "VehB010", "VehS010"}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TeamFileNamesTest, OrderPositionsAndTurretFlags)
{
    const QString defaultOrder = app().gOrderCC2VehTeams;
    EXPECT_EQ(app().gmCheckValidCC2VehicleTeamSlot(6), 0);
    EXPECT_EQ(app().gmCheckValidCC2VehicleTeamSlot(132), 54);
    EXPECT_EQ(app().gmCheckValidCC2VehicleTeamSlot(7), -1);
    EXPECT_EQ(app().gmCheckValidCC2VehicleTeamSlot(0), -1);
    app().gOrderCC2VehTeams = "006";
    EXPECT_EQ(app().gmCheckValidCC2VehicleTeamSlot(0), -1);
    EXPECT_EQ(app().gOrderCC2VehTeams.size(), 3);
    app().gOrderCC2VehTeams = defaultOrder;

    // No team loaded: nothing named, no flag set.
    vehicleSet(6).VehicleIndex = 0;
    app().gVehiclesCount = 1;
    app().gTeamsCount = 0;
    nameAll();
    EXPECT_FALSE(vehicleSet(6).HasTurret);
    EXPECT_TRUE(vehicleSet(6).ShadowS->Name.isEmpty());

    // A valid team that is not listed takes the first position's flag.
    makeValid({7, 10});
    app().gTurretCC2YesNo = "0101";
    vehicleSet(10).HasTurret = true;
    nameAll();
    EXPECT_FALSE(vehicleSet(7).HasTurret);
    EXPECT_FALSE(vehicleSet(10).HasTurret);
    app().gTurretCC2YesNo = "1";
    nameAll();
    EXPECT_TRUE(vehicleSet(7).HasTurret);
}

TEST_F(TeamFileNamesTest, AForgottenTextureLosesItsPictureToo)
{
    install("CC2", Layout::PC);
    makeValid({10});
    VehicleGraphicClass& turret = *vehicleSet(10).GraphicTurretB;
    turret.Name = "Txtr099";
    turret.FullPath = "/elsewhere/Txtr099";
    turret.Pic[0] = makePicture(3, 3);
    turret.PicCount = 1;
    nameAll();
    EXPECT_TRUE(turret.Name.isEmpty());
    EXPECT_TRUE(turret.FullPath.isEmpty());
    EXPECT_FALSE(turret.Pic[0]);
    EXPECT_EQ(turret.PicCount, 0);
    EXPECT_EQ(turret.ScaleType, VehicleGraphicClass::ScaleTypeZoomed);
}
