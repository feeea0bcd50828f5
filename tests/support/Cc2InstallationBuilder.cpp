/*
 * Builds a CC2 installation on disk for tests: folders are made on demand under the top folder in
 * the Mac or PC layout, and every name passes through diskName so the case on disk differs from
 * the case the program builds. Team and vehicle lines are made as tab-separated columns and
 * wrapped by writeList into list files of the base folder. Textures are encoded with TextureCodec;
 * shadow files come from running the program's own VehicleTeamClass sprite writer on generated
 * pictures, cached per kind for the whole process. writeDefaultInstallation drives all of these
 * from the default team table, and defaultInstallationFiles lists the same paths.
 */
#include "support/Cc2InstallationBuilder.h"

#include "formats/textures/TextureCodec.h"
#include "model/VehicleTeamClass.h"
#include "platform/FileIO.h"
#include "platform/Picture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <map>
#include <tuple>

namespace {

// The default team order and turret pattern of the program's settings.
const char* const DefaultOrder = "006008010012014015016017018019020021022023024026029030031033034035037038055056057058"
                                 "059060062063064065066067068069070071072073074075076077078079080081090091100111132";
// One character per team position, '1' for a turret; defaultTeams reads 55 positions of this
// string and three digits per position of DefaultOrder.
const char* const DefaultTurrets = "1101100111110000011100100000011100110000010000001100001";

// Zero-pads to three digits, so 6 becomes "006"; a number above 999 is kept whole, not cut.
QString threeDigits(int n)
{
    return QString::number(n).rightJustified(3, QLatin1Char('0'));
}

// A shadow picture: a transparent margin, a shadow body and a textured
// stripe whose pixels differ (coded as literals), shifted by the direction.
PicturePtr shadowPicture(int side, int direction, int seed)
{
    // With side 64 and direction 5: margin 8, shift 5 % 9 = 5, so the body covers x 13 to 55 and y
    // 8 to 55, and the stripe covers rows 21 to 36, x 10 to 53. The shift repeats every margin + 1
    // directions.
    auto picture = makePicture(side, side);
    const int margin = side / 8;
    const int shift = direction % (margin + 1);
    picture->fillRect(margin + shift, margin, side - 2 * margin - shift, side - 2 * margin, 0x4EE0);
    // The start state depends only on seed and direction, so equal arguments give equal pixels and
    // a cached file matches what a new call would make.
    uint32_t state = uint32_t(seed * 7919 + direction * 31 + 1);
    for (int y = side / 3; y < side / 3 + side / 4; ++y) {
        for (int x = margin + 2; x < side - margin - 2; ++x) {
            // A linear congruential step; as state >> 20 is below 4096, the stripe's values lie
            // between 0x0100 and 0x10FF and neighbouring pixels differ.
            state = state * 1664525u + 1013904223u;
            picture->set(x, y, uint16_t(0x0100 + (state >> 20) % 0x6000));
        }
    }
    return picture;
}

} // namespace

Cc2InstallationBuilder::Cc2InstallationBuilder(const QString& top, Layout layout, Case names)
    : top_(top), layout_(layout), case_(names)
{
    // Only the top folder is made here; each subfolder is made when its accessor is first called.
    QDir().mkpath(top_);
}

QString Cc2InstallationBuilder::diskName(const QString& name, bool isFolder) const
{
    // With Mixed, the folders "Data" and "Base" become "DATA" and "BASE" and the file "Teams"
    // becomes "teams".
    switch (case_) {
    case Case::AsBuilt:
        return name;
    case Case::Mixed:
        return isFolder ? name.toUpper() : name.toLower();
    case Case::Upper:
        return name.toUpper();
    }
    return name;
}

QString Cc2InstallationBuilder::folder(const QStringList& names) const
{
    // The top folder keeps its case; each name below it is cased as a folder, and the whole path
    // is made on every call, which just returns it when it already exists.
    QString path = top_;
    for (const QString& name : names)
        path += QLatin1Char('/') + diskName(name, true);
    QDir().mkpath(path);
    return path;
}

QString Cc2InstallationBuilder::baseFolder() const
{
    // Mac puts the lists one level deeper, in Data/Data/Base, and graphics under Data; PC uses
    // Data/Base and Graphics at the top.
    return layout_ == Layout::Mac ? folder({"Data", "Data", "Base"}) : folder({"Data", "Base"});
}

QString Cc2InstallationBuilder::graphicsFolder() const
{
    return layout_ == Layout::Mac ? folder({"Data", "Graphics"}) : folder({"Graphics"});
}

QString Cc2InstallationBuilder::texturesFolder() const
{
    return layout_ == Layout::Mac ? folder({"Data", "Graphics", "Textures"}) : folder({"Graphics", "Textures"});
}

QString Cc2InstallationBuilder::writeFileIn(const QString& folder, const QString& name, const QByteArray& bytes) const
{
    // Plainly written: a generated installation has hundreds of files.
    const QString path = folder + QLatin1Char('/') + diskName(name);
    QFile file(path);
    // A failed open or a short write ends the process with qFatal; the returned path carries the
    // on-disk case.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString Cc2InstallationBuilder::teamLine(const Team& t)
{
    // Eleven fixed columns, then the members, then "0" padding up to 25 columns, then the vehicle
    // index: with the seven default members that is 11 + 7 + 7 + 1 = 26 columns. An empty longName
    // becomes the short name plus " Team".
    QStringList columns = {t.shortName,
                           t.shortDescription,
                           t.longName.isEmpty() ? t.shortName + QStringLiteral(" Team") : t.longName,
                           t.nationality,
                           QString::number(t.slot),
                           QStringLiteral("0"),
                           QString::number(t.value),
                           QStringLiteral("0"),
                           QString::number(t.style),
                           QString::number(t.reqType),
                           QStringLiteral("1")};
    columns += t.members;
    while (columns.size() < 25)
        columns << QStringLiteral("0");
    columns << QString::number(t.vehicleIndex);
    return columns.join(QLatin1Char('\t'));
}

QString Cc2InstallationBuilder::vehicleLine(const Vehicle& v)
{
    // Three named columns, then fillers 3, 4, 5, 6, 0, 1 and so on (the column count mod 7) up to
    // 142 columns, and the gun flag as column 143.
    QStringList columns = {v.shortName, QStringLiteral("Armor"), QString::number(v.index)};
    while (columns.size() < 142)
        columns << QString::number(columns.size() % 7);
    columns << (v.gunRotatesOnBase ? QStringLiteral("1") : QStringLiteral("0"));
    return columns.join(QLatin1Char('\t'));
}

QString Cc2InstallationBuilder::writeList(const QString& name, const QStringList& lines, const QByteArray& lineEnd) const
{
    // With the default "\r" a Teams file begins "Name\tDescription\tgenerated list\r&\tend of
    // head\r" and ends "#\tend of list\r"; lines are written as UTF-8.
    QByteArray bytes = "Name\tDescription\tgenerated list" + lineEnd + "&\tend of head" + lineEnd;
    for (const QString& line : lines)
        bytes += line.toUtf8() + lineEnd;
    bytes += "#\tend of list" + lineEnd;
    return writeBaseFile(name, bytes);
}

QString Cc2InstallationBuilder::writeBaseFile(const QString& name, const QByteArray& bytes) const
{
    return writeFileIn(baseFolder(), name, bytes);
}

QString Cc2InstallationBuilder::writeTeams(const QStringList& lines, const QByteArray& lineEnd) const
{
    return writeList(QStringLiteral("Teams"), lines, lineEnd);
}

QString Cc2InstallationBuilder::writeVehicles(const QStringList& lines, const QByteArray& lineEnd) const
{
    return writeList(QStringLiteral("Vehicles"), lines, lineEnd);
}

QString Cc2InstallationBuilder::writeTexture(const QString& name, int width, int height, uint16_t colour) const
{
    auto picture = makePicture(width, height);
    picture->fill(colour);
    return writeFileIn(texturesFolder(), name, TextureCodec::encodeCC2Txtf(*picture));
}

QString Cc2InstallationBuilder::writeShadows(const QString& name, int directions, int side, bool turret, int seed) const
{
    // The program's own writer makes the bytes once for each kind of file;
    // the installation gets copies.
    static std::map<std::tuple<bool, int, int, bool, int>, QByteArray> made;
    // A name starting with VehB in any case is saved under the VehB prefix, any other under VehS;
    // as the prefix passed to the writer follows it, it is part of the cache key.
    const bool zoomed = name.startsWith(QLatin1String("VehB"), Qt::CaseInsensitive);
    // Keyed by zoom, directions, side, turret and seed, not by name; an empty entry means the
    // bytes are not made yet.
    QByteArray& bytes = made[{zoomed, directions, side, turret, seed}];
    if (bytes.isEmpty()) {
        VehicleTeamClass set;
        set.Init();
        set.HasTurret = turret;
        set.SpriteType = VehicleTeamClass::SpriteTypeCC2;
        VehicleGraphicClass& g = *set.ShadowS;
        // Hull pictures fill slots 0 to directions - 1 and turret pictures the next directions
        // slots; with 32 directions a turret set has 64 pictures, the turret ones at half side but
        // with the full side's hot spot.
        const int parts = turret ? 2 : 1;
        for (int part = 0; part < parts; ++part) {
            for (int d = 0; d < directions; ++d) {
                const int slot = part * directions + d;
                g.Pic[size_t(slot)] = shadowPicture(part == 0 ? side : side / 2, d, seed + part);
                g.HotX[size_t(slot)] = side / 2;
                g.HotY[size_t(slot)] = side / 2;
                g.AnimSeq[size_t(part)][size_t(d)] = slot;
            }
            g.AnimCount[size_t(part)] = directions;
        }
        g.PicCount = parts * directions;
        // The writer saves to FullPath, so it writes into a scratch folder that is removed when
        // this block ends, after the bytes are read back.
        QTemporaryDir scratch;
        g.FullPath = scratch.filePath(QStringLiteral("sprites"));
        if (!set.SaveShadowSprites(zoomed ? QStringLiteral("VehB") : QStringLiteral("VehS"), false))
            qFatal("cannot write %s", qPrintable(g.FullPath));
        bytes = FileIO::readWholeFile(g.FullPath).value_or(QByteArray());
    }
    return writeFileIn(graphicsFolder(), name, bytes);
}

QString Cc2InstallationBuilder::writeTopFile(const QString& name, const QByteArray& bytes) const
{
    return writeFileIn(top_, name, bytes);
}

std::vector<Cc2InstallationBuilder::DefaultTeam> Cc2InstallationBuilder::defaultTeams()
{
    std::vector<DefaultTeam> teams;
    const QString order = QString::fromLatin1(DefaultOrder);
    const QString turrets = QString::fromLatin1(DefaultTurrets);
    int number = 0;
    // Position p takes digits 3p to 3p + 2 of DefaultOrder as its slot; texture numbers advance by
    // 4 for a turret team and 2 otherwise, so the first four teams (slots 6, 8, 10, 12) start at
    // textures 0, 4, 8 and 10.
    for (int position = 0; position < 55; ++position) {
        const bool turret = turrets.at(position) == QLatin1Char('1');
        teams.push_back({order.mid(3 * position, 3).toInt(), turret, number});
        number += turret ? 4 : 2;
    }
    return teams;
}

void Cc2InstallationBuilder::writeDefaultInstallation(int textureSide, int shadowSide) const
{
    QStringList teamLines;
    QStringList vehicleLines;
    const std::vector<DefaultTeam> teams = defaultTeams();
    for (size_t i = 0; i < teams.size(); ++i) {
        const DefaultTeam& t = teams[i];
        Team team;
        team.slot = t.slot;
        team.shortName = QStringLiteral("Team ") + threeDigits(t.slot);
        // Team i names vehicle i, so each team has a vehicle type of its own at the same position
        // in both lists.
        team.vehicleIndex = int(i);
        teamLines << teamLine(team);
        vehicleLines << vehicleLine({int(i), QStringLiteral("Vehicle ") + QString::number(i), t.turret});

        // zoomed hull, zoomed turret, normal hull, normal turret
        int number = t.firstTexture;
        const int parts = t.turret ? 2 : 1;
        // Zoomed first: a turret team with firstTexture 0 and textureSide 96 gets Txtr000 at
        // 96x104, Txtr001 96x112, Txtr002 48x56 and Txtr003 48x64, each in the colour 0x0400 plus
        // its number.
        for (int zoomed = 1; zoomed >= 0; --zoomed) {
            for (int part = 0; part < parts; ++part) {
                const int side = zoomed ? textureSide : textureSide / 2;
                writeTexture(QStringLiteral("Txtr") + threeDigits(number), side, side + 8 * (part + 1),
                             uint16_t(0x0400 + number));
                ++number;
            }
        }
        // Both files take slot % 3 as seed, so with the cache at most twelve sprite sets (two
        // zooms, two turret kinds, three seeds) are built for all 55 teams.
        writeShadows(QStringLiteral("VehB") + threeDigits(t.slot), 32, shadowSide, t.turret, t.slot % 3);
        writeShadows(QStringLiteral("VehS") + threeDigits(t.slot), 32, shadowSide / 2, t.turret, t.slot % 3);
    }
    // The lists are written only after the loop, once every team's line has been collected.
    writeTeams(teamLines);
    writeVehicles(vehicleLines);
}

QStringList Cc2InstallationBuilder::defaultInstallationFiles() const
{
    // Builds the same names as writeDefaultInstallation without writing any file, though asking
    // for the folders still makes them; paths carry the on-disk case.
    QStringList files = {baseFolder() + QLatin1Char('/') + diskName(QStringLiteral("Teams")),
                         baseFolder() + QLatin1Char('/') + diskName(QStringLiteral("Vehicles"))};
    for (const DefaultTeam& t : defaultTeams()) {
        for (int n = t.firstTexture; n < t.firstTexture + (t.turret ? 4 : 2); ++n)
            files << texturesFolder() + QLatin1Char('/') + diskName(QStringLiteral("Txtr") + threeDigits(n));
        for (const char* prefix : {"VehB", "VehS"})
            files << graphicsFolder() + QLatin1Char('/') + diskName(QString::fromLatin1(prefix) + threeDigits(t.slot));
    }
    return files;
}
