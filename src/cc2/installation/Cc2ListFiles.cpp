// The "Teams" and "Vehicles" lists of a CC2 installation: TAB-separated text
// lines. Every line up to the first one that begins with "&" is head; the
// data lines follow, up to the end or the first line that begins with "#".
// A data line is stored under the number in its key column (Teams: column 5,
// the team slot; Vehicles: column 3, the vehicle index) when that column
// holds a whole number in range; every other line is passed over.

#include "app/App.h"
#include "app/FileTypes.h"
#include "cc2/installation/TeamClass.h"
#include "cc2/installation/VehicleClass.h"
#include "model/VehicleTeamClass.h"
#include "platform/NumberParser.h"
#include "platform/UiServices.h"

#include <QFile>
#include <QFileInfo>
#include <bitset>
#include <climits>
#include <optional>

namespace {

// The endings of a Teams file's path in the two layouts.
const QString MacTeamsEnding = QStringLiteral("DATA/DATA/BASE/TEAMS");
const QString PcTeamsEnding = QStringLiteral("DATA/BASE/TEAMS");

// The list file: path when it names a readable file, else the file the user
// chooses in an open dialog starting there; empty for a cancel.
QString listFile(App& app, const QString& path, const QString& listName)
{
    if (App::gmDoesFileExists(path))
        return QFileInfo(path).absoluteFilePath();
    FileDialogRequest request;
    request.title = QStringLiteral("Select CC2 file '") + listName + QStringLiteral("'");
    request.initialFolder = path.isEmpty() ? App::gmGetProgramHomeFolder() : path;
    request.filters = FileTypes::dialogFilters(QStringLiteral("any file"));
    return app.ui().chooseOpenFile(request);
}

// Opens the installation's list of that name (see listFile) and tells its
// line ends; false for a cancel or a file that cannot be read.
bool openListFile(App& app, const QString& listName, QFile& file, int& lineEnd)
{
    const QString path = listFile(app, app.gmGetCC2BaseFolder(listName), listName);
    if (path.isEmpty())
        return false;
    lineEnd = App::gmDetermineEOL_Delimiter(path);
    file.setFileName(path);
    return file.open(QIODevice::ReadOnly);
}

// Hands every data line of the stream to store.
template <typename Store>
void forEachDataLine(QIODevice& stream, int lineEnd, Store store)
{
    QString line;
    while (!stream.atEnd() && !line.startsWith(QLatin1Char('&')))
        line = App::gmReadLine(stream, lineEnd);
    line.clear();
    while (!stream.atEnd() && !line.startsWith(QLatin1Char('#'))) {
        line = App::gmReadLine(stream, lineEnd);
        if (!line.startsWith(QLatin1Char('#')))
            store(line);
    }
}

// A number column: an empty column reads as 0; a text that is no whole
// number gives nothing.
std::optional<std::int64_t> columnNumber(const QString& text)
{
    if (text.isEmpty())
        return 0;
    return NumberParser::parseWholeNumber(text, INT64_MIN, INT64_MAX);
}

// A stored integer field; 0 for a column that holds no 32-bit number.
int integerColumn(const QString& text, int fallback = 0)
{
    const std::optional<std::int64_t> value = columnNumber(text);
    return value && *value >= INT_MIN && *value <= INT_MAX ? int(*value) : fallback;
}

// The key of a data line when it is a whole number below count.
std::optional<int> keyOf(const QString& line, int column, int count)
{
    return NumberParser::parseInt(App::gmSpalte(line, column), 0, count - 1);
}

void storeTeamLine(App& app, int slot, const QString& line)
{
    if (app.gTeamsCount <= slot)
        app.gTeamsCount = slot + 1;
    TeamClass* team = app.gTeams[size_t(slot)].get();
    if (!team)
        return;
    team->ShortName = App::gmSpalte(line, 1);
    team->ShortDescription = App::gmSpalte(line, 2);
    team->LongName = App::gmSpalte(line, 3);
    team->Nationality = App::gmSpalte(line, 4);
    team->Value = integerColumn(App::gmSpalte(line, 7));
    team->Style = integerColumn(App::gmSpalte(line, 9));
    team->ReqType = integerColumn(App::gmSpalte(line, 10));
    // Only a negative member entry is no member; an empty or missing one is.
    team->MemberCount = 0;
    for (int column = 12; column <= 18; ++column) {
        const std::optional<std::int64_t> member = columnNumber(App::gmSpalte(line, column));
        if (!(member && *member < 0))
            team->MemberCount += 1;
    }
    if (team->Vehicle) {
        team->Vehicle->TeamIndex = slot;
        // A vehicle column that holds no number names no vehicle type.
        team->Vehicle->VehicleIndex = integerColumn(App::gmSpalte(line, 26), -1);
    }
}

void storeVehicleLine(App& app, int index, const QString& line)
{
    if (app.gVehiclesCount <= index)
        app.gVehiclesCount = index + 1;
    VehicleClass* vehicle = app.gVehicles[size_t(index)].get();
    if (!vehicle)
        return;
    vehicle->ShortName = App::gmSpalte(line, 1);
    vehicle->ClassIndex = index;
    vehicle->GunRotatesOnBase = columnNumber(App::gmSpalte(line, 143)) == std::optional<std::int64_t>(1);
}

} // namespace

bool App::LoadCC2FileTeams()
{
    QFile file;
    int lineEnd = 0;
    if (!openListFile(*this, QStringLiteral("Teams"), file, lineEnd))
        return false;

    // A team of an earlier installation that this file does not list is no
    // team of this one: no vehicle type of it is loaded.
    for (const auto& team : gTeams)
        if (team && team->Vehicle)
            team->Vehicle->VehicleIndex = -1;

    // A Teams file in an installation's base folder makes that the
    // installation (the Macintosh ending first: it also ends like a PC one).
    const QString absolute = QFileInfo(file.fileName()).absoluteFilePath();
    const QString upper = absolute.toUpper();
    if (absolute.size() > MacTeamsEnding.size() && upper.endsWith(MacTeamsEnding)) {
        gCC2InstallationFolder = absolute.chopped(MacTeamsEnding.size());
        gCC2InstallationIsMac = true;
    } else if (absolute.size() > PcTeamsEnding.size() && upper.endsWith(PcTeamsEnding)) {
        gCC2InstallationFolder = absolute.chopped(PcTeamsEnding.size());
        gCC2InstallationIsMac = false;
    }

    gTeamsCount = 0;
    forEachDataLine(file, lineEnd, [this](const QString& line) {
        if (const std::optional<int> slot = keyOf(line, 5, CC2TeamSlotsRead))
            storeTeamLine(*this, *slot, line);
    });
    return true;
}

bool App::LoadCC2FileVehicles()
{
    QFile file;
    int lineEnd = 0;
    if (!openListFile(*this, QStringLiteral("Vehicles"), file, lineEnd))
        return false;

    gVehiclesCount = 0;
    std::bitset<VehicleSlots> listed;
    forEachDataLine(file, lineEnd, [this, &listed](const QString& line) {
        if (const std::optional<int> index = keyOf(line, 3, CC2VehicleIndicesRead)) {
            storeVehicleLine(*this, *index, line);
            listed.set(size_t(*index));
        }
    });
    // A vehicle type of an earlier installation that this file does not list
    // is gone.
    for (int index = 0; index < VehicleSlots; ++index)
        if (!listed.test(size_t(index)) && gVehicles[size_t(index)])
            gVehicles[size_t(index)]->Init();
    return true;
}
