/*
 * Tests how LoadCC2FileTeams and LoadCC2FileVehicles read the TAB-separated Teams and Vehicles
 * lists of an installation into the records of gTeams and gVehicles. Lines up to and including the
 * first one starting with '&' are a head, and a line starting with '#' ends the data. Each data
 * line is stored under the number in its key column when that number is in range, and gTeamsCount
 * and gVehiclesCount end one past the highest key stored. A load that finds its file first clears
 * every team slot's vehicle type, so a second, smaller file leaves only its own teams valid. When
 * the file is not in the installation, an open dialog asks for it, and a Teams file picked inside
 * a Base folder sets the installation folder and layout.
 */
#include "cc2/installation/Cc2InstallationFixture.h"

#include "platform/FileIO.h"

#include <QFileInfo>
#include <map>
#include <set>

namespace {

// A Teams line from the builder with only the key, short name and vehicle index chosen; the other
// columns keep the builder's defaults. The bytes carry no line end.
QByteArray teamLine(int slot, const QString& name, int vehicleIndex = 0)
{
    Cc2InstallationBuilder::Team t;
    t.slot = slot;
    t.shortName = name;
    t.vehicleIndex = vehicleIndex;
    return Cc2InstallationBuilder::teamLine(t).toUtf8();
}

QByteArray vehicleLine(int index, const QString& name, bool rotates = false)
{
    // A Vehicles line with the key, short name and gun flag chosen, without a line end.
    return Cc2InstallationBuilder::vehicleLine({index, name, rotates}).toUtf8();
}

// A line of TAB-separated columns.
QByteArray columns(const QStringList& fields)
{
    // Empty strings give empty columns, and no line end is added.
    return fields.join('\t').toUtf8();
}

} // namespace

// ---- the worked examples

TEST_F(Cc2InstallationTest, ATeamsLineFillsItsRecordAndItsVehicleSet)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::Mac);
    // Column 5 is the slot key (12), 7 the value, 9 the style, 10 the request type, and 12 to 18
    // the seven member columns. Here 40 and 41 count but the five -1 do not, so there are two
    // members.
    QStringList fields = {"Scout Car", "Recon", "Light Scout Car Team", "US", "12", "0", "85", "0", "3", "2",
                          "1",         "40",    "41",                   "-1", "-1", "-1", "-1", "-1"};
    for (int i = 0; i < 7; ++i)
        fields << "0";
    // Column 26, after seven zero columns, holds the vehicle type, 7.
    fields << "7";
    // A head line, then the '&' line that ends the head, then the data, all with CR line ends.
    cc2.writeBaseFile("Teams", "head\r&\r" + columns(fields) + "\r");

    ASSERT_TRUE(app().LoadCC2FileTeams());
    const TeamClass& t = team(12);
    EXPECT_EQ(t.ShortName, "Scout Car");
    EXPECT_EQ(t.ShortDescription, "Recon");
    EXPECT_EQ(t.LongName, "Light Scout Car Team");
    EXPECT_EQ(t.Nationality, "US");
    EXPECT_EQ(t.Value, 85);
    EXPECT_EQ(t.Style, 3);
    EXPECT_EQ(t.ReqType, 2);
    EXPECT_EQ(t.MemberCount, 2);
    EXPECT_EQ(t.Vehicle->TeamIndex, 12);
    EXPECT_EQ(t.Vehicle->VehicleIndex, 7);
    // One past the only key: 12 + 1.
    EXPECT_EQ(app().gTeamsCount, 13);
    // Fields the list does not fill keep their start values.
    EXPECT_EQ(t.ClassIndex, -1);
    EXPECT_TRUE(t.LongDescription.isEmpty());
    EXPECT_TRUE(t.Vehicle->ShortName.isEmpty());
    // The file was found through the installation, so no open dialog was shown.
    EXPECT_TRUE(ui->openRequests.empty());
}

TEST_F(Cc2InstallationTest, AVehiclesLineFillsItsRecord)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    // Column 143 decides the gun; a line too short for it has none.
    QStringList longLine = {"Scout Car", "x", "7"};
    while (longLine.size() < 142)
        longLine << "text";
    // Copies the long line with its own key and appends column 143.
    const auto with143 = [&](const QString& value, int index) {
        QStringList f = longLine;
        f[2] = QString::number(index);
        f << value;
        return columns(f);
    };
    // Keys 7 and 5 carry "1" and " 1 ", and both are read as a rotating gun, so spaces around the
    // digit are ignored. "0", "2" and an empty column do not rotate, nor does key 4, whose line
    // ends at column 3. Key 254 is the last one stored; 255 is dropped.
    cc2.writeBaseFile("Vehicles", "&\n" + with143("1", 7) + "\n" + with143("0", 1) + "\n" + with143("2", 2) + "\n"
                                      + with143("", 3) + "\n" + columns({"Short", "x", "4"}) + "\n"
                                      + with143(" 1 ", 5) + "\n" + vehicleLine(254, "Last") + "\n"
                                      + vehicleLine(255, "Beyond") + "\n");
    ASSERT_TRUE(app().LoadCC2FileVehicles());
    EXPECT_EQ(vehicle(7).ShortName, "Scout Car");
    EXPECT_EQ(vehicle(7).ClassIndex, 7);
    EXPECT_TRUE(vehicle(7).GunRotatesOnBase);
    for (int index : {1, 2, 3, 4})
        EXPECT_FALSE(vehicle(index).GunRotatesOnBase) << index;
    EXPECT_TRUE(vehicle(5).GunRotatesOnBase);
    EXPECT_EQ(vehicle(254).ShortName, "Last");
    EXPECT_EQ(vehicle(255).ClassIndex, -1);
    // One past key 254, the highest stored; the dropped 255 does not count.
    EXPECT_EQ(app().gVehiclesCount, 255);
    // No line has key 0, so its record keeps the start value.
    EXPECT_EQ(vehicle(0).ClassIndex, -1);
}

// ---- the format's edge cases

struct TeamsCase {
    const char* name;
    QByteArray bytes;
    // The expected gTeamsCount: one past the highest stored slot, or 0 when nothing is stored.
    int count;
    std::map<int, QString> stored;  // slot -> ShortName; every other slot is not stored
};

void PrintTo(const TeamsCase& c, std::ostream* os)
{
    *os << c.name;
}

class TeamsFileCases : public Cc2InstallationTest, public ::testing::WithParamInterface<TeamsCase> {};

TEST_P(TeamsFileCases, StoreExactlyTheDataLinesWithAKeyInRange)
{
    const TeamsCase& c = GetParam();
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    cc2.writeBaseFile("Teams", c.bytes);
    // A team of an earlier load that the file does not list.
    team(1).ShortName = "Earlier";
    vehicleSet(1).VehicleIndex = 3;

    ASSERT_TRUE(app().LoadCC2FileTeams());
    EXPECT_EQ(app().gTeamsCount, c.count);
    for (int slot = 0; slot < App::TeamSlots; ++slot) {
        SCOPED_TRACE(slot);
        const auto it = c.stored.find(slot);
        if (it != c.stored.end()) {
            EXPECT_EQ(team(slot).ShortName, it->second);
            EXPECT_EQ(vehicleSet(slot).TeamIndex, slot);
        } else {
            // Not listed: the record stays, but it names no vehicle type.
            EXPECT_EQ(team(slot).ShortName, slot == 1 ? "Earlier" : "");
            EXPECT_EQ(vehicleSet(slot).VehicleIndex, -1);
        }
    }
}

// CR, LF and CRLF line ends read alike. A head line beginning with '&' is still head, and '#'
// stops the data only once the head has ended. A line led by a TAB is read as if the TAB were not
// there. The last line needs no line end, yet a file that is a single '&' line holds no data, and
// a file without an '&' line stores nothing. Keys run from 0 to 149, so -1 and 150 are dropped. A
// repeated slot keeps its last line. Blank lines, and keys that are empty or not wholly a number,
// are skipped.
INSTANTIATE_TEST_SUITE_P(
    Lines, TeamsFileCases,
    ::testing::Values(
        TeamsCase{"CR", "head\r&\r" + teamLine(5, "A") + "\r" + teamLine(2, "B") + "\r", 6, {{5, "A"}, {2, "B"}}},
        TeamsCase{"LF", "head\n&\n" + teamLine(5, "A") + "\n" + teamLine(2, "B") + "\n", 6, {{5, "A"}, {2, "B"}}},
        TeamsCase{"CRLF", "head\r\n&\r\n" + teamLine(5, "A") + "\r\n" + teamLine(2, "B") + "\r\n", 6,
                  {{5, "A"}, {2, "B"}}},
        TeamsCase{"AmpersandLineIsHead", "&\t\t\t\t7\r" + teamLine(3, "C") + "\r", 4, {{3, "C"}}},
        TeamsCase{"HashInTheHeadIsHead", "#x\r&\r" + teamLine(0, "D") + "\r", 1, {{0, "D"}}},
        TeamsCase{"HashEndsTheData", "&\r" + teamLine(0, "D") + "\r#\r" + teamLine(2, "E") + "\r", 1, {{0, "D"}}},
        TeamsCase{"TabLedLine", "&\r\t" + teamLine(4, "F") + "\r", 5, {{4, "F"}}},
        TeamsCase{"NoFinalLineEnd", "&\r" + teamLine(0, "D") + "\r" + teamLine(2, "G"), 3, {{0, "D"}, {2, "G"}}},
        TeamsCase{"OnlyAFinalLineEnd", "&\t" + teamLine(0, "D") + "\r\n", 0, {}},
        TeamsCase{"NoAmpersand", "head\r" + teamLine(0, "D") + "\r", 0, {}},
        TeamsCase{"KeysAtTheBounds",
                  "&\r" + teamLine(-1, "Minus") + "\r" + teamLine(0, "Zero") + "\r" + teamLine(149, "Last") + "\r"
                      + teamLine(150, "Beyond") + "\r",
                  150, {{0, "Zero"}, {149, "Last"}}},
        TeamsCase{"RepeatedSlot", "&\r" + teamLine(3, "First") + "\r" + teamLine(3, "Second") + "\r", 4,
                  {{3, "Second"}}},
        TeamsCase{"BlankAndNonNumericKeys",
                  "&\r\r" + columns({"X", "", "", "", "abc"}) + "\r" + columns({"Y", "", "", "", ""}) + "\r"
                      + columns({"Z", "", "", "", "2x"}) + "\r" + teamLine(2, "H") + "\r",
                  3, {{2, "H"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cc2InstallationTest, ARepeatedSlotIsStoredAnewAndAShortLineCountsItsMissingMembers)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    // Slot 8, first with seven members and value 99.
    Cc2InstallationBuilder::Team first;
    first.slot = 8;
    first.shortName = "First";
    first.vehicleIndex = 4;
    first.members = {"1", "1", "1", "1", "1", "1", "1"};
    first.value = 99;
    const QByteArray twelve = columns({"Short", "Desc", "Long", "GB", "9", "0", "55", "0", "3", "2", "1", "40"});
    // Columns 12 to 16 are -1, empty, x, -0 and -3, and 17 and 18 are missing. Only -1 and -3 are
    // negative, since -0 reads as 0, so five of the seven count.
    const QByteArray members = columns({"Mix", "", "", "", "10", "", "", "", "", "", "", "-1", "", "x", "-0", "-3"});
    // Slot 8 twice, then a twelve-column line for slot 9 and a sixteen-column one for slot 10.
    cc2.writeBaseFile("Teams", "&\r" + Cc2InstallationBuilder::teamLine(first).toUtf8() + "\r" + teamLine(8, "Second", 2)
                                   + "\r" + twelve + "\r" + members + "\r");
    ASSERT_TRUE(app().LoadCC2FileTeams());

    // The second slot-8 line replaces the record entirely: its two members and value 100 win over
    // the first line's seven and 99.
    EXPECT_EQ(team(8).ShortName, "Second");
    EXPECT_EQ(team(8).MemberCount, 2);
    EXPECT_EQ(team(8).Value, 100);
    EXPECT_EQ(vehicleSet(8).VehicleIndex, 2);

    EXPECT_EQ(team(9).ShortName, "Short");
    EXPECT_EQ(team(9).Nationality, "GB");
    EXPECT_EQ(team(9).Value, 55);
    EXPECT_EQ(team(9).ReqType, 2);
    EXPECT_EQ(team(9).MemberCount, 7);  // column 12 and six missing columns
    EXPECT_EQ(vehicleSet(9).VehicleIndex, 0);  // an empty column reads as 0

    // Empty, missing and non-numeric member columns count; negative ones do not.
    EXPECT_EQ(team(10).MemberCount, 5);
}

// ---- where the installation is learnt from

struct TeamsPathCase {
    const char* name;
    const char* path;    // below the temporary folder
    const char* folder;  // the installation learnt, below the temporary folder; "" = unchanged
    // gCC2InstallationIsMac expected after the load; it starts as true.
    bool mac;
};

void PrintTo(const TeamsPathCase& c, std::ostream* os)
{
    *os << c.name;
}

class TeamsFilePath : public Cc2InstallationTest, public ::testing::WithParamInterface<TeamsPathCase> {};

TEST_P(TeamsFilePath, AChosenTeamsFileInABaseFolderMakesThatTheInstallation)
{
    const TeamsPathCase& c = GetParam();
    const QString teams = tempPath(c.path);
    // Creates the folders on the path, then writes the Teams file and a VEHICLES file beside it.
    QDir().mkpath(QFileInfo(teams).path());
    ASSERT_TRUE(FileIO::writeFileAtomically(teams, "&\r" + teamLine(3, "T") + "\r"));
    ASSERT_TRUE(FileIO::writeFileAtomically(QFileInfo(teams).path() + "/VEHICLES", "&\r" + vehicleLine(0, "V") + "\r"));
    // A missing installation, so the Teams lookup falls back to the open dialog.
    app().gCC2InstallationFolder = tempPath("nowhere");
    app().gCC2InstallationIsMac = true;
    // The scripted dialog answers the first request with the Teams file and has no path for a
    // second one.
    ui->openPaths = {teams};

    ASSERT_TRUE(app().LoadCC2FileTeams());
    ASSERT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(ui->openRequests[0].title, "Select CC2 file 'Teams'");
    EXPECT_EQ(ui->openRequests[0].initialFolder, App::gmGetProgramHomeFolder());
    EXPECT_TRUE(ui->openRequests[0].prompt.isEmpty());
    const bool learnt = *c.folder != '\0';
    // A learnt folder is stored with a trailing slash, which the folder calls cut when they are
    // next used.
    EXPECT_EQ(app().gCC2InstallationFolder, learnt ? tempPath(c.folder) + "/" : tempPath("nowhere"));
    EXPECT_EQ(app().gCC2InstallationIsMac, c.mac);
    EXPECT_EQ(team(3).ShortName, "T");

    // The Vehicles file beside it is then found without a dialog.
    EXPECT_EQ(app().LoadCC2FileVehicles(), learnt);
    EXPECT_EQ(ui->openRequests.size(), learnt ? 1u : 2u);
    if (!learnt) {
        EXPECT_EQ(ui->openRequests[1].title, "Select CC2 file 'Vehicles'");
    }
}

// Macintosh: Data/Data/Base puts the top two levels above the first Data. PC: data/base in any
// letter case puts the top one level above it, with the flag false. Unrelated: a Teams file
// outside a Base folder is still read, but the installation and flag stay as they were.
// PcFolderNamedData: Data/Data/Base is read as the Macintosh layout, so the top is Disk.
INSTANTIATE_TEST_SUITE_P(
    Paths, TeamsFilePath,
    ::testing::Values(TeamsPathCase{"Macintosh", "Disk/CC2/Data/Data/Base/Teams", "Disk/CC2", true},
                      TeamsPathCase{"PC", "Disk/CC2/data/base/TEAMS", "Disk/CC2", false},
                      TeamsPathCase{"Unrelated", "Disk/Lists/Teams", "", true},
                      TeamsPathCase{"PcFolderNamedData", "Disk/Data/Data/Base/Teams", "Disk", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- a second load

TEST_F(Cc2InstallationTest, ASmallerSecondInstallationLeavesOnlyItsOwnTeamsValid)
{
    // The first load's highest keys are 10 and 2, so the counts are 11 and 3.
    const Cc2InstallationBuilder first = install("First", Layout::PC);
    first.writeTeams({QString(teamLine(6, "Six", 0)), QString(teamLine(8, "Eight", 1)),
                      QString(teamLine(10, "Ten", 2))});
    first.writeVehicles({QString(vehicleLine(0, "V0")), QString(vehicleLine(1, "V1")), QString(vehicleLine(2, "V2", true))});
    ASSERT_TRUE(app().LoadCC2FileTeams());
    ASSERT_TRUE(app().LoadCC2FileVehicles());
    EXPECT_EQ(app().gTeamsCount, 11);
    EXPECT_EQ(app().gVehiclesCount, 3);

    // The second installation uses the Macintosh layout, upper-case names and LF line ends.
    const Cc2InstallationBuilder second = install("Second", Layout::Mac, Case::Upper);
    second.writeTeams({QString(teamLine(8, "New eight", 0))}, "\n");
    second.writeVehicles({QString(vehicleLine(0, "W0"))}, "\n");
    ASSERT_TRUE(app().LoadCC2FileTeams());
    ASSERT_TRUE(app().LoadCC2FileVehicles());

    // The counts drop to one past the new files' highest keys, 8 and 0.
    EXPECT_EQ(app().gTeamsCount, 9);
    EXPECT_EQ(app().gVehiclesCount, 1);
    std::set<int> valid;
    for (int slot = 0; slot < App::TeamSlots; ++slot)
        if (app().isValidCC2TeamSlot(slot))
            valid.insert(slot);
    // Slots 6 and 10 lost their vehicle types in the second load, which leaves 8 as the only valid
    // slot.
    EXPECT_EQ(valid, std::set<int>{8});
    EXPECT_EQ(team(8).ShortName, "New eight");
    EXPECT_EQ(team(6).ShortName, "Six");  // the record stays, without a vehicle type
    EXPECT_EQ(vehicle(0).ShortName, "W0");
    // Vehicle types 1 and 2 are back at their start values.
    for (int index : {1, 2}) {
        EXPECT_EQ(vehicle(index).ClassIndex, -1) << index;
        EXPECT_TRUE(vehicle(index).ShortName.isEmpty());
        EXPECT_FALSE(vehicle(index).GunRotatesOnBase);
    }
    // Every file was found through the installation, across both layouts and letter cases used.
    EXPECT_TRUE(ui->openRequests.empty());
}

TEST_F(Cc2InstallationTest, ACancelledDialogChangesNothing)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    cc2.writeTeams({QString(teamLine(6, "Six", 0))});
    cc2.writeVehicles({QString(vehicleLine(0, "V0"))});
    ASSERT_TRUE(app().LoadCC2FileTeams());
    ASSERT_TRUE(app().LoadCC2FileVehicles());

    const QString elsewhere = tempPath("Elsewhere");
    // A missing folder makes both loads ask, and the scripted dialog has no path, as if cancelled.
    app().gCC2InstallationFolder = elsewhere;
    app().gCC2InstallationIsMac = true;
    EXPECT_FALSE(app().LoadCC2FileTeams());
    EXPECT_FALSE(app().LoadCC2FileVehicles());
    EXPECT_EQ(ui->openRequests.size(), 2u);
    // The first load's counts, team and vehicle all remain.
    EXPECT_EQ(app().gTeamsCount, 7);
    EXPECT_EQ(app().gVehiclesCount, 1);
    EXPECT_TRUE(app().isValidCC2TeamSlot(6));
    EXPECT_EQ(vehicle(0).ShortName, "V0");
    // A cancelled dialog sets no installation.
    EXPECT_EQ(app().gCC2InstallationFolder, elsewhere);
    EXPECT_TRUE(app().gCC2InstallationIsMac);
}
