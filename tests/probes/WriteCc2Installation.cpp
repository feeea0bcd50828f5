// Writes the generated CC2 installation of the tests (55 teams, their
// textures and shadow files, folders and files in mixed letter case) into a
// folder, for trying the program on it by hand or by script
// (scripts/probe-cc2-installation.sh):
//
//   umbrak_write_cc2_installation FOLDER [pc|mac]

#include "app/App.h"
#include "platform/ScriptedUiServices.h"
#include "support/Cc2InstallationBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // No options: a folder whose name starts with "-" is given as "./-name".
    const bool option = argc >= 2 && argv[1][0] == '-';
    if (option)
        std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[1]);
    if (option || argc < 2 || argc > 3
        || (argc == 3 && std::strcmp(argv[2], "pc") != 0 && std::strcmp(argv[2], "mac") != 0)) {
        std::fprintf(stderr, "usage: %s FOLDER [pc|mac]\n", argv[0]);
        return 2;
    }
    QCoreApplication qt(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make the folder %s\n", argv[1]);
        return 1;
    }
    App app;
    app.SetStartValues();
    ScriptedUiServices ui;
    app.setUi(&ui);
    const bool mac = argc == 3 && std::strcmp(argv[2], "mac") == 0;
    const Cc2InstallationBuilder cc2(folder, mac ? Cc2InstallationBuilder::Layout::Mac : Cc2InstallationBuilder::Layout::PC,
                                     Cc2InstallationBuilder::Case::Mixed);
    cc2.writeDefaultInstallation(96, 64);
    app.setUi(nullptr);
    std::printf("CC2 installation written to %s\n", argv[1]);
    return 0;
}
