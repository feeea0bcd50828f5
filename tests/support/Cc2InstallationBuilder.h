#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// A CC2 installation generated on disk for the tests and the benchmark: the
// Teams and Vehicles lists, CC2 txtf textures and CC2 shadow sprite files, in
// the Macintosh or the PC layout. Folders and files are written in a letter
// case of their own, so that a program that builds "Data/Base/Teams" has to
// find "DATA/BASE/teams".
//
// The shadow files are written by the program's own sprite writer; it reports
// through App's UiServices, which must be set.
class Cc2InstallationBuilder {
public:
    enum class Layout { Mac, PC };
    // How names are written on disk: as the program builds them, folders in
    // upper and files in lower case, or all in upper case.
    enum class Case { AsBuilt, Mixed, Upper };

    // One line of the Teams list; the columns the program does not read hold
    // plausible values.
    struct Team {
        int slot = 0;
        QString shortName;
        int vehicleIndex = 0;
        QString shortDescription = QStringLiteral("Armor");
        QString longName;
        QString nationality = QStringLiteral("US");
        int value = 100;
        int style = 1;
        int reqType = 2;
        QStringList members = {QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("-1"), QStringLiteral("-1"),
                               QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1")};
    };
    // One line of the Vehicles list (143 columns).
    struct Vehicle {
        int index = 0;
        QString shortName;
        bool gunRotatesOnBase = false;
    };

    Cc2InstallationBuilder(const QString& top, Layout layout, Case names = Case::Mixed);

    const QString& top() const { return top_; }
    Layout layout() const { return layout_; }
    // The folders as they are on disk; each is made when first asked for.
    QString baseFolder() const;
    QString graphicsFolder() const;
    QString texturesFolder() const;
    // A name as this installation writes it on disk.
    QString diskName(const QString& name, bool isFolder = false) const;

    static QString teamLine(const Team& team);
    static QString vehicleLine(const Vehicle& vehicle);
    // A list file: a head line, the "&" line, the lines, each ended by
    // lineEnd, and a "#" line at the end. Returns its path.
    QString writeTeams(const QStringList& lines, const QByteArray& lineEnd = "\r") const;
    QString writeVehicles(const QStringList& lines, const QByteArray& lineEnd = "\r") const;
    QString writeList(const QString& name, const QStringList& lines, const QByteArray& lineEnd = "\r") const;
    // A file of the base folder, byte for byte.
    QString writeBaseFile(const QString& name, const QByteArray& bytes) const;

    // A CC2 txtf texture of width x height in one colour. Returns its path.
    QString writeTexture(const QString& name, int width, int height, uint16_t colour) const;
    // A CC2 shadow sprite file: `directions` pictures of side x side pixels
    // (with a turret, as many turret pictures after them), each a shadow
    // with a textured stripe. Returns its path.
    QString writeShadows(const QString& name, int directions, int side, bool turret, int seed) const;
    // A file in the top folder (the game application).
    QString writeTopFile(const QString& name, const QByteArray& bytes) const;

    // The installation of the default settings: the 55 teams of the default
    // team order, each of its own vehicle type (index = position), named
    // "Team <slot>" and "Vehicle <index>"; every texture (zoomed textureSide x
    // textureSide + 8, normal half that) and both shadow files of each team
    // (32 directions; zoomed shadowSide, normal half that).
    struct DefaultTeam {
        int slot;
        bool turret;
        int firstTexture;  // the team's first texture number
    };
    static std::vector<DefaultTeam> defaultTeams();
    void writeDefaultInstallation(int textureSide = 64, int shadowSide = 48) const;
    // Every file the default installation holds (lists, textures, shadows).
    QStringList defaultInstallationFiles() const;

private:
    QString folder(const QStringList& names) const;
    QString writeFileIn(const QString& folder, const QString& name, const QByteArray& bytes) const;

    QString top_;
    Layout layout_;
    Case case_;
};
