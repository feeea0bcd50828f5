/*
 * Checks how App finds the folders and files of a CC2 installation and how the installation is
 * chosen. Each test sets gCC2InstallationFolder and gCC2InstallationIsMac, either directly or
 * through install, and builds files with Cc2InstallationBuilder. It then compares the paths that
 * the gmGetCC2 calls return. A name that is found comes back in its on-disk letter case; a missing
 * one either comes back as asked or gives the program home folder. Other tests follow the
 * trailing-slash trimming that these calls store back into gCC2InstallationFolder, and
 * SelectCC2Installation driven by the scripted folder dialog in ui.
 */
#include "cc2/installation/Cc2InstallationFixture.h"

#include <QFile>

// ---- the folder table of both layouts

struct LayoutCase {
    const char* name;
    Cc2InstallationBuilder::Layout layout;
    const char* data;      // below the top folder, as written on disk
    // These three folders are relative to the top folder too, spelled as the builder writes them,
    // so each expectation shows the on-disk spelling.
    const char* base;
    const char* graphics;
    const char* textures;
};

// Lets googletest print a case by its name instead of as a dump of its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class Cc2FolderTable : public Cc2InstallationTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Cc2FolderTable, EveryFolderAndFileIsFoundInItsOwnLetterCase)
{
    const LayoutCase& c = GetParam();
    const Cc2InstallationBuilder cc2 = install("CC2", c.layout);
    cc2.writeTeams({});
    cc2.writeTexture("Txtr000", 4, 4, 0x1234);
    cc2.writeShadows("VehS006", 2, 8, false, 1);
    cc2.writeTopFile("A Bridge Too Far", "exe");
    const QString top = cc2.top() + "/";

    // Asked for as "Teams" and found as the builder's "teams": the lookup matches a name in any
    // letter case and returns it as it is on disk.
    EXPECT_EQ(app().gmGetCC2BaseFolder("Teams"), top + c.base + "/teams");
    // An empty name gives the folder itself, with no trailing slash.
    EXPECT_EQ(app().gmGetCC2BaseFolder(""), top + c.base);
    EXPECT_EQ(app().gmGetCC2DataFolder(), top + c.data);
    EXPECT_EQ(app().gmGetCC2GraphicsFolder("VehS006"), top + c.graphics + "/vehs006");
    EXPECT_EQ(app().gmGetCC2GraphicsFolder(""), top + c.graphics);
    EXPECT_EQ(app().gmGetCC2GraphicsTexturesFolder("Txtr000"), top + c.textures + "/txtr000");
    EXPECT_EQ(app().gmGetCC2GraphicsTexturesFolder(""), top + c.textures);
    EXPECT_EQ(app().gmGetCC2FolderFilename("A Bridge Too Far"), top + "a bridge too far");
    EXPECT_EQ(app().gmGetCC2FolderFilename(""), cc2.top());

    // A name that is not there is joined as it is asked for: the base and
    // textures folders are tested, their files are not.
    EXPECT_EQ(app().gmGetCC2BaseFolder("Vehicles"), top + c.base + "/Vehicles");
    // The missing "Txtr001" keeps its capital T, unlike "Txtr000" above, which was found as
    // "txtr000".
    EXPECT_EQ(app().gmGetCC2GraphicsTexturesFolder("Txtr001"), top + c.textures + "/Txtr001");
    EXPECT_EQ(app().gmGetCC2FolderFilename("CC2.exe"), top + "CC2.exe");
    // A shadow file must be a readable file.
    EXPECT_EQ(app().gmGetCC2GraphicsFolder("VehS008"), App::gmGetProgramHomeFolder());
    // A folder bearing a shadow file's name is refused as well.
    QDir(top + c.graphics).mkdir("VehB008");
    EXPECT_EQ(app().gmGetCC2GraphicsFolder("VehB008"), App::gmGetProgramHomeFolder());

    // The other layout's folders are missing: the program home folder.
    app().gCC2InstallationIsMac = c.layout != Cc2InstallationBuilder::Layout::Mac;
    for (const QString& path : {app().gmGetCC2BaseFolder("Teams"), app().gmGetCC2GraphicsFolder(""),
                                app().gmGetCC2GraphicsTexturesFolder("Txtr000")})
        EXPECT_EQ(path, App::gmGetProgramHomeFolder());
}

// The last argument turns each case's name into the test's suffix. On the Macintosh the data lies
// one level deeper, in DATA/DATA, and the graphics sit under DATA; on the PC both are at the top.
INSTANTIATE_TEST_SUITE_P(Layouts, Cc2FolderTable,
                         ::testing::Values(LayoutCase{"Macintosh", Cc2InstallationBuilder::Layout::Mac, "DATA/DATA",
                                                      "DATA/DATA/BASE", "DATA/GRAPHICS", "DATA/GRAPHICS/TEXTURES"},
                                           LayoutCase{"PC", Cc2InstallationBuilder::Layout::PC, "DATA", "DATA/BASE",
                                                      "GRAPHICS", "GRAPHICS/TEXTURES"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- trimming and fallbacks

TEST_F(Cc2InstallationTest, EachFolderCallCutsOneTrailingSlashAndStoresIt)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    cc2.writeTeams({});
    cc2.texturesFolder();
    // Two trailing slashes, so the cut of one slash per call can be followed over three calls.
    app().gCC2InstallationFolder = cc2.top() + "//";
    EXPECT_EQ(app().gmGetCC2BaseFolder("Teams"), cc2.top() + "/DATA/BASE/teams");
    // The first call left one slash in the stored value, yet its result above has no doubled
    // slash.
    EXPECT_EQ(app().gCC2InstallationFolder, cc2.top() + "/");
    EXPECT_EQ(app().gmGetCC2GraphicsTexturesFolder(""), cc2.top() + "/GRAPHICS/TEXTURES");
    // The second call cut the last slash, so the third call below has none left to cut.
    EXPECT_EQ(app().gCC2InstallationFolder, cc2.top());
    EXPECT_EQ(app().gmGetCC2DataFolder(), cc2.top() + "/DATA");
    EXPECT_EQ(app().gCC2InstallationFolder, cc2.top());
    // The stored value changes also when the call falls back.
    app().gCC2InstallationFolder = tempPath("nowhere/");
    // VehS006 was never written here, and the folder is missing anyway.
    EXPECT_EQ(app().gmGetCC2GraphicsFolder("VehS006"), App::gmGetProgramHomeFolder());
    EXPECT_EQ(app().gCC2InstallationFolder, tempPath("nowhere"));

    // "/" becomes the empty folder, which is the root of the file system.
    app().gCC2InstallationFolder = "/";
    // "/" loses its slash, so the folder is empty and an empty name returns that empty string.
    EXPECT_EQ(app().gmGetCC2FolderFilename(""), "");
    EXPECT_EQ(app().gCC2InstallationFolder, "");
    // A name is still joined with a slash, which gives an absolute path at the root.
    EXPECT_EQ(app().gmGetCC2FolderFilename("A Bridge Too Far"), "/A Bridge Too Far");
}

TEST_F(Cc2InstallationTest, ARelativeOrMissingFolderGivesTheProgramHomeFolder)
{
    const QString home = App::gmGetProgramHomeFolder();
    // Both layouts, each with a relative name and with an absolute folder that does not exist.
    for (const bool mac : {true, false}) {
        for (const QString& folder : {QString("Close Combat"), tempPath("nowhere")}) {
            app().gCC2InstallationFolder = folder;
            app().gCC2InstallationIsMac = mac;
            EXPECT_EQ(app().gmGetCC2BaseFolder("Teams"), home) << folder.toStdString();
            EXPECT_EQ(app().gmGetCC2DataFolder(), home);
            EXPECT_EQ(app().gmGetCC2GraphicsFolder("VehS006"), home);
            EXPECT_EQ(app().gmGetCC2GraphicsFolder(""), home);
            EXPECT_EQ(app().gmGetCC2GraphicsTexturesFolder("Txtr000"), home);
            // The application's path is tested by its reader, not here.
            EXPECT_EQ(app().gmGetCC2FolderFilename("A Bridge Too Far"), folder + "/A Bridge Too Far");
        }
    }
}

// ---- choosing the installation

struct SelectCase {
    const char* name;
    const char* makeFolders;  // below the chosen folder, ';'-separated; "-" = cancel the dialog
    // What SelectCC2Installation returns.
    bool result;
    // Whether the chosen folder replaces the earlier value.
    bool stored;
    // gCC2InstallationIsMac after the call.
    bool mac;
    // Whether the single no-Data message is shown.
    bool message;
};

void PrintTo(const SelectCase& c, std::ostream* os)
{
    *os << c.name;
}

class SelectCc2Installation : public Cc2InstallationTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectCc2Installation, StoresAFolderWithDataAndItsLayout)
{
    const SelectCase& c = GetParam();
    const QString chosen = tempPath("Chosen");
    QDir().mkpath(chosen);
    const QString folders = QString::fromLatin1(c.makeFolders);
    if (folders == "-") {
        // With no path scripted, the folder dialog answers as if cancelled.
        ui->folderPaths = {};
    } else {
        for (const QString& f : folders.split(';', Qt::SkipEmptyParts))
            QDir().mkpath(chosen + "/" + f);
        ui->folderPaths = {chosen};
    }
    // Earlier values that each case must either keep or overwrite.
    app().gCC2InstallationFolder = "Earlier";
    app().gCC2InstallationIsMac = true;

    EXPECT_EQ(app().SelectCC2Installation(), c.result);
    ASSERT_EQ(ui->folderRequests.size(), 1u);
    EXPECT_EQ(ui->folderRequests[0].buttonCaption, "Select CC2-Installation");
    EXPECT_EQ(ui->folderRequests[0].prompt,
              "Select the folder (PC) or CD-image (Mac) where your CC2 installation resides.");
    // The dialog starts in the program home folder, not in the earlier installation.
    EXPECT_EQ(ui->folderRequests[0].initialFolder, App::gmGetProgramHomeFolder());
    EXPECT_EQ(app().gCC2InstallationFolder, c.stored ? chosen : QString("Earlier"));
    EXPECT_EQ(app().gCC2InstallationIsMac, c.mac);
    if (c.message)
        EXPECT_EQ(ui->messages,
                  QStringList{"No Data folder in '" + chosen + "'. The CC2 installation was not changed."});
    else
        EXPECT_TRUE(ui->messages.isEmpty());
}

// Cancelled and WithoutData keep both earlier values, and WithoutData also shows the message. DATA
// at the chosen folder's top is the PC layout, so the flag drops to false. data/Data is the
// Macintosh layout, found in any letter case, so the flag stays true.
INSTANTIATE_TEST_SUITE_P(
    Folders, SelectCc2Installation,
    ::testing::Values(SelectCase{"Cancelled", "-", false, false, true, false},
                      SelectCase{"WithoutData", "Graphics", false, false, true, true},
                      SelectCase{"DataAlone", "DATA;Graphics", true, true, false, false},
                      SelectCase{"DataInData", "data/Data", true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cc2InstallationTest, TheFolderIsAskedForOnlyWhenNoneIsSet)
{
    app().gCC2InstallationFolder = "Close Combat";
    // "Close Combat" is relative and holds no data, yet as a set folder it raises no dialog; only
    // the cleared value does.
    app().gmCheckValidCC2Folders();
    EXPECT_TRUE(ui->folderRequests.empty());
    app().gCC2InstallationFolder.clear();
    app().gmCheckValidCC2Folders();
    EXPECT_EQ(ui->folderRequests.size(), 1u);
}
