// Runs one Archives command with every dialog answered from the command
// line, for trying the commands on real mounts by script
// (scripts/probe-archive-mounts.sh). Prints each question and message the
// command showed, one a line ("question: ..." / "message: ...").
//
//   umbrak_archive_command extract-azp|extract-zfx ARCHIVE FOLDER [yes|no|cancel]
//   umbrak_archive_command rebuild-azp|rebuild-zfx FOLDER TARGET
//   umbrak_archive_command write-azp|write-zfx ARCHIVE FILE...
//       writes an archive holding the files under their own names, in the
//       order given (names the rebuild would not pack included); more files,
//       longer names or more bytes than the format holds are refused
//   umbrak_archive_command list-azp|list-zfx ARCHIVE
//       prints each member's name and size, one a line

#include "app/App.h"
#include "archives/AzpArchive.h"
#include "archives/ZfxArchive.h"
#include "platform/FileIO.h"
#include "platform/ScriptedUiServices.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

namespace {

int usage(const char* program)
{
    std::fprintf(stderr,
                 "usage: %s extract-azp|extract-zfx ARCHIVE FOLDER [yes|no|cancel]\n"
                 "       %s rebuild-azp|rebuild-zfx FOLDER TARGET\n"
                 "       %s write-azp|write-zfx ARCHIVE FILE...\n"
                 "       %s list-azp|list-zfx ARCHIVE\n",
                 program, program, program, program);
    return 2;
}

int refuse(const char* command, const QString& why)
{
    std::fprintf(stderr, "%s: %s, no archive written\n", command, qPrintable(why));
    return 1;
}

int writeArchive(const char* command, bool zfx, const QString& target, const QStringList& files)
{
    // What the format can describe: the tool never writes fewer files or
    // shorter names than it was given.
    const int most = zfx ? ZfxArchive::ZfxMaxEntries : AzpArchive::AzpMaxEntries;
    const int longestName = zfx ? ZfxArchive::ZfxMaxNameLength : AzpArchive::AzpNameSize;
    if (files.size() > most)
        return refuse(command, QStringLiteral("an archive of this kind holds at most %1 files, %2 given")
                                   .arg(most)
                                   .arg(files.size()));
    std::vector<ArchiveSource> sources;
    QByteArray data;
    for (const QString& file : files) {
        const QByteArray name = QFile::encodeName(QFileInfo(file).fileName());
        if (name.size() > longestName)
            return refuse(command, QStringLiteral("the name of %1 is longer than the %2 bytes an archive of this kind "
                                                  "holds")
                                       .arg(file)
                                       .arg(longestName));
        const std::optional<QByteArray> bytes = FileIO::readWholeFile(file);
        if (!bytes) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
            return 1;
        }
        sources.push_back({name, QFile::encodeName(file), bytes->size()});
        data += *bytes;
    }
    if ((zfx ? ZfxArchive::archiveLength(sources) : AzpArchive::archiveLength(sources))
        > ArchiveMembers::MaxArchiveLength)
        return refuse(command, QStringLiteral("the archive would be longer than %1 bytes")
                                   .arg(ArchiveMembers::MaxArchiveLength));
    const QByteArray header = zfx ? ZfxArchive::buildHeader(sources) : AzpArchive::buildDirectory(sources);
    QString error;
    if (!FileIO::writeFileAtomically(target, header + data, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(target), qPrintable(error));
        return 1;
    }
    return 0;
}

int listArchive(bool zfx, const QString& path)
{
    const std::optional<QByteArray> archive = FileIO::readWholeFile(path);
    if (!archive) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
        return 1;
    }
    const std::vector<ArchiveMember> members =
        zfx ? ZfxArchive::readDirectory(*archive).members : AzpArchive::readDirectory(*archive).members;
    for (const ArchiveMember& member : members)
        std::printf("%s %lld\n", member.name.constData(), static_cast<long long>(member.size));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // No options: a name that starts with "-" is given as "./-name".
    for (int i = 1; i < argc; ++i)
        if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::fprintf(stderr, "%s: unknown option %s\n", argv[0], argv[i]);
            return usage(argv[0]);
        }
    if (argc < 3)
        return usage(argv[0]);
    const QByteArray command = argv[1];
    const bool zfx = command.endsWith("-zfx");
    QCoreApplication qt(argc, argv);
    QStringList arguments;
    for (int i = 2; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    if (command.startsWith("write-") && arguments.size() >= 2)
        return writeArchive(argv[1], zfx, arguments.front(), arguments.mid(1));
    if (command.startsWith("list-") && arguments.size() == 1)
        return listArchive(zfx, arguments.front());

    App app;
    app.SetStartValues();
    ScriptedUiServices ui;
    app.setUi(&ui);
    if (command.startsWith("extract-") && (arguments.size() == 2 || arguments.size() == 3)) {
        const QString answer = arguments.value(2, QStringLiteral("cancel"));
        ui.answers.push_back(answer == QLatin1String("yes") ? 1 : answer == QLatin1String("no") ? 0 : -1);
        ui.openPaths.push_back(arguments[0]);
        ui.folderPaths.push_back(arguments[1]);
        zfx ? app.ExtractZFX() : app.ExtractAZPtoTEX();
    } else if (command.startsWith("rebuild-") && arguments.size() == 2) {
        ui.folderPaths.push_back(arguments[0]);
        ui.savePaths.push_back(arguments[1]);
        zfx ? app.RebuildZFX() : app.RebuildAZP(4, QStringLiteral("*.azp"), true);
    } else {
        app.setUi(nullptr);
        return usage(argv[0]);
    }
    app.setUi(nullptr);
    for (const QString& question : ui.questions)
        std::printf("question: %s\n", qPrintable(question));
    for (const QString& message : ui.messages)
        std::printf("message: %s\n", qPrintable(message));
    return 0;
}
