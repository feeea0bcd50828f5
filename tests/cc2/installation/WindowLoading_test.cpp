/*
 * Drives the CC2 loading run against installations the fixture writes to temporary folders, and
 * checks the status texts the loading box shows, in order. The fixture's ui records messages,
 * questions, open and save requests, and plays back scripted answers, so every dialog runs without
 * a user. The tests cover a Teams or Vehicles list that is not read, which aborts the run and
 * leaves earlier records as they were. They also cover a whole installation in both layouts
 * filling textures, shadows and hotpoint table sizes, and the application search mode deciding
 * whether the game's hotpoint table is asked for, searched for or loaded. The last tests check the
 * loading box's drawing and files that are missing or cut short.
 */
#include "cc2/hottable/HotTableTestBytes.h"
#include "cc2/installation/Cc2LoadingFixture.h"
#include "platform/FileIO.h"
#include "platform/PathResolver.h"

#include <QFile>

namespace {

// Expected status line for one file, with two spaces after the colon; for example,
// fileText("Txtr000") gives "Loading:  CC2 file 'Txtr000'...".
QString fileText(const QString& name)
{
    return "Loading:  CC2 file '" + name + "'...";
}

// The Teams line says "files" while the Vehicles line says "file"; the comparisons are exact, so
// both spellings must match the loader's texts.
const QString TeamsText = "Loading:  CC2 files 'Teams'...";
const QString VehiclesText = "Loading:  CC2 file 'Vehicles'...";
const QString ApplicationText = "Loading:  CC2 application 'A Bridge Too Far'...";
// Q1 is asked when the application file is found in the installation. Q2 is asked when it is
// missing, and offers a search for it.
const QString Q1 = "'A Bridge Too Far' application file found. Do you want to load the internal hotpoint table from "
                   "this file?";
const QString Q2 = "Do you want to search for a 'A Bridge Too Far' application file to load the internal hotpoint "
                   "table from this file?";

} // namespace

TEST_F(Cc2LoadingTest, TheRunNamesEveryFileBeforeItIsRead)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    writeTwoTeams(cc2);
    // After the two lists, each team's textures are named first, then its normal and then its
    // zoomed shadow file. Slot 6 reads four textures (Txtr000–003, a turreted set), and slot 10
    // reads two (Txtr008–009).
    EXPECT_EQ(run(), QStringList({TeamsText, VehiclesText, fileText("Txtr000"), fileText("Txtr001"),
                                  fileText("Txtr002"), fileText("Txtr003"), fileText("VehS006"), fileText("VehB006"),
                                  fileText("Txtr008"), fileText("Txtr009"), fileText("VehS010"), fileText("VehB010"),
                                  "Done."}));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->openRequests.empty());
    EXPECT_TRUE(ui->questions.isEmpty());

    // A missing texture gives no picture, silently; a missing shadow file
    // is asked for.
    QFile::remove(cc2.texturesFolder() + "/txtr001");
    QFile::remove(cc2.graphicsFolder() + "/vehs010");
    // The status text still names Txtr001, because each file is announced before it is read.
    const QStringList texts = run();
    EXPECT_TRUE(texts.contains(fileText("Txtr001")));
    // Textures follow the order zoomed hull, zoomed turret, normal hull, normal turret, so Txtr001
    // is slot 6's zoomed turret, which is left with no picture.
    EXPECT_FALSE(vehicleSet(6).GraphicTurretB->Pic[0]);
    ASSERT_EQ(ui->openRequests.size(), 1u);
    EXPECT_EQ(ui->openRequests[0].title, "Select a CC-Sprite-File 'VehS010'");
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(texts.last(), "Done.");
}

TEST_F(Cc2LoadingTest, AListNotReadAbortsTheRunAndTheTeamListShowsTheRecordsAsBefore)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::Mac);
    writeTwoTeams(cc2);
    // A full package load leaves the team list shown and the loading box gone.
    app().LoadCC2EntirePackage();
    ASSERT_TRUE(WindowVehicles::existing());
    EXPECT_TRUE(WindowVehicles::existing()->isVisible());
    EXPECT_FALSE(WindowLoading::existing());
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 2);

    // The Teams dialog cancelled.
    app().gCC2InstallationFolder = tempPath("Elsewhere");
    // The run stops right after the Teams line, and no Vehicles step follows.
    EXPECT_EQ(run(), QStringList({TeamsText, "Aborted."}));
    app().LoadCC2EntirePackage();
    EXPECT_EQ(rows(), before);
    EXPECT_FALSE(WindowLoading::existing());

    // The Vehicles dialog cancelled, after a Teams file was chosen.
    QFile::remove(cc2.baseFolder() + "/vehicles");
    app().gCC2InstallationFolder = cc2.top();
    EXPECT_EQ(run(), QStringList({TeamsText, VehiclesText, "Aborted."}));
    EXPECT_EQ(ui->openRequests.back().title, "Select CC2 file 'Vehicles'");
}

// ---- a whole installation

struct InstallationCase {
    // Used both by PrintTo and as the instance's test name suffix.
    const char* name;
    Cc2InstallationBuilder::Layout layout;
    Cc2InstallationBuilder::Case names;
};

// gtest prints a parameter through PrintTo in failure output; without it the struct's bytes would
// be dumped.
void PrintTo(const InstallationCase& c, std::ostream* os)
{
    *os << c.name;
}

class WholeInstallation : public Cc2LoadingTest, public ::testing::WithParamInterface<InstallationCase> {};

TEST_P(WholeInstallation, EveryValidTeamGetsItsTexturesShadowsAndTableSizes)
{
    const InstallationCase& c = GetParam();
    const Cc2InstallationBuilder cc2 = install("CC2", c.layout, c.names);
    // The 999 set below is stale data. The final row-0 check expects "24", the first size given
    // here, so the load must overwrite the row.
    cc2.writeDefaultInstallation(24, 16);
    // Names of an earlier load in the table are replaced.
    table->setCell(0, Cc2HotpointSource::HotTableColumnWidth, "999");

    // The counter is global, so only the difference across the load is compared.
    const int listings = PathResolver::folderListingsTaken();
    app()._FileLoadEntireCC2Files_Action();
    // The folders of the installation (top, data, base, graphics, textures)
    // are each listed once at most.
    EXPECT_LE(PathResolver::folderListingsTaken() - listings, 6);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->openRequests.empty());

    for (const auto& t : Cc2InstallationBuilder::defaultTeams()) {
        SCOPED_TRACE(t.slot);
        const VehicleTeamClass& v = vehicleSet(t.slot);
        EXPECT_EQ(v.TextureType, VehicleTeamClass::TextureTypeCC2);
        EXPECT_EQ(v.RollingCycles, 1);
        EXPECT_EQ(v.HasTurret, t.turret);
        EXPECT_EQ(v.SpriteType, VehicleTeamClass::SpriteTypeCC2);
        // zoomed hull, zoomed turret, normal hull, normal turret
        int number = t.firstTexture;
        const std::vector<VehicleGraphicPtr> textures =
            t.turret ? std::vector<VehicleGraphicPtr>{v.GraphicHullB, v.GraphicTurretB, v.GraphicHullS, v.GraphicTurretS}
                     : std::vector<VehicleGraphicPtr>{v.GraphicHullB, v.GraphicHullS};
        for (const VehicleGraphicPtr& g : textures) {
            ASSERT_TRUE(g->Pic[0]) << g->Name.toStdString();
            EXPECT_EQ(g->PicCount, 1);
            // Pads the number to three digits, so 5 gives "Txtr005".
            EXPECT_EQ(g->Name, QString("Txtr%1").arg(number, 3, 10, QChar('0')));
            // Each texture is expected to carry its number in its first pixel, for example 0x0405
            // for Txtr005. A file read into the wrong graphic therefore fails here.
            EXPECT_EQ(g->Pic[0]->at(0, 0), 0x0400 + number);
            EXPECT_EQ(table->cell(number, Cc2HotpointSource::HotTableColumnWidth), QString::number(g->Pic[0]->width()));
            EXPECT_EQ(table->cell(number, Cc2HotpointSource::HotTableColumnHeight),
                      QString::number(g->Pic[0]->height()));
            ++number;
        }
        for (const VehicleGraphicPtr& g : {v.ShadowB, v.ShadowS}) {
            // A turreted set's shadows hold 64 pictures and a set without a turret holds 32, while
            // the first animation has 32 frames either way.
            EXPECT_EQ(g->PicCount, t.turret ? 64 : 32);
            EXPECT_EQ(g->AnimCount[0], 32);
            EXPECT_TRUE(g->FullPath.startsWith(cc2.graphicsFolder())) << g->FullPath.toStdString();
        }
    }
    EXPECT_EQ(table->cell(0, Cc2HotpointSource::HotTableColumnWidth), "24");
    // Sizes written by the load do not count as user edits: no changed flag or cell mark is set,
    // and the table is not shown.
    EXPECT_FALSE(table->wChangedHotpoints);
    EXPECT_FALSE(table->isMarked(0, Cc2HotpointSource::HotTableColumnWidth));
    EXPECT_FALSE(table->isVisible());
    // The default installation yields 55 valid team slots.
    EXPECT_EQ(rows().size(), 55);
}

// The lambda names each instance after its case, which gtest needs to be letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Layouts, WholeInstallation,
    ::testing::Values(InstallationCase{"MacintoshMixedCase", Cc2InstallationBuilder::Layout::Mac,
                                       Cc2InstallationBuilder::Case::Mixed},
                      InstallationCase{"PcUpperCase", Cc2InstallationBuilder::Layout::PC,
                                       Cc2InstallationBuilder::Case::Upper}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the hotpoint table of the game application

struct SearchCase {
    const char* name;
    // Stored into gCC2ExeSearchMode before the run.
    int mode;
    // When false, the application file is deleted before the run.
    bool present;
    // Scripted answers to the questions, in order, where 1 means yes and 0 means no.
    std::vector<int> answers;
    QStringList questions;
    // Expects exactly one open dialog for the application file.
    bool asksForFile;
    // Expects the table to come from the application file, so thisABTFloaded holds its path and
    // row 1's hot X is "6".
    bool loads;
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ApplicationSearch : public Cc2LoadingTest, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ApplicationSearch, LoadsTheTableAsTheSearchModeSays)
{
    const SearchCase& c = GetParam();
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    writeTwoTeams(cc2);
    // The application file holds a PC-encoded hotpoint table with five distinct hotpoints.
    const QString exe = cc2.writeTopFile("A Bridge Too Far",
                                         HotTableTestBytes::tableFile(Cc2HotTableFile::Encoding::PC,
                                                                      HotTableTestBytes::distinctHotpoints(5)));
    if (!c.present)
        QFile::remove(exe);
    app().gCC2ExeSearchMode = c.mode;
    ui->answers = std::deque<int>(c.answers.begin(), c.answers.end());

    const QStringList texts = run();
    EXPECT_EQ(ui->questions, c.questions);
    // No question may offer Cancel.
    for (bool offered : ui->questionsOfferedCancel)
        EXPECT_FALSE(offered);
    EXPECT_EQ(ui->openRequests.size(), c.asksForFile ? 1u : 0u);
    if (c.asksForFile) {
        EXPECT_EQ(ui->openRequests[0].title, "Load ABTF executable application file");
    }
    // The application status line also appears when the user is only asked to pick the file.
    EXPECT_EQ(texts.contains(ApplicationText), c.loads || c.asksForFile);
    EXPECT_EQ(table->thisABTFloaded, c.loads ? exe : QString());
    EXPECT_EQ(texts.last(), "Done.");
    // The sizes of the textures read are in the table whatever was loaded.
    EXPECT_EQ(table->cell(8, Cc2HotpointSource::HotTableColumnWidth), "28");
    EXPECT_EQ(table->cell(8, Cc2HotpointSource::HotTableColumnHeight), "18");
    const QString defaultX = Cc2HotpointTable::defaultRows()[1][Cc2HotpointSource::HotTableColumnHotX];
    EXPECT_EQ(table->cell(1, Cc2HotpointSource::HotTableColumnHotX), c.loads ? "6" : defaultX);
}

// Mode 0 never asks. Mode 1 asks Q1 when the file is present, or Q2 and then opens a dialog on yes
// when it is missing; the dialog picks nothing, so nothing loads. Modes 2 and -1 ask only when the
// file is present. Modes 3 and 4 load a present file without asking.
INSTANTIATE_TEST_SUITE_P(
    Modes, ApplicationSearch,
    ::testing::Values(SearchCase{"NeverPresent", 0, true, {}, {}, false, false},
                      SearchCase{"AskOrSearchPresentYes", 1, true, {1}, {Q1}, false, true},
                      SearchCase{"AskOrSearchPresentNo", 1, true, {0}, {Q1}, false, false},
                      SearchCase{"AskOrSearchMissingYes", 1, false, {1}, {Q2}, true, false},
                      SearchCase{"AskOrSearchMissingNo", 1, false, {0}, {Q2}, false, false},
                      SearchCase{"AskIfPresentYes", 2, true, {1}, {Q1}, false, true},
                      SearchCase{"AskIfPresentMissing", 2, false, {}, {}, false, false},
                      SearchCase{"NegativeAsksIfPresent", -1, true, {0}, {Q1}, false, false},
                      SearchCase{"LoadIfPresent", 3, true, {}, {}, false, true},
                      SearchCase{"LoadIfPresentMissing", 3, false, {}, {}, false, false},
                      SearchCase{"FourLoadsIfPresent", 4, true, {}, {}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cc2LoadingTest, TheLoadingBoxShowsItsTextOnItsColours)
{
    // instance() makes the box hidden, at its form size.
    WindowLoading* w = WindowLoading::instance();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Umbrak - loading file");
    EXPECT_EQ(w->size(), QSize(WindowLoading::FormWidth, WindowLoading::FormHeight));
    w->show();
    // Counts bright yellow pixels (red and green over 200, blue under 100), taken to be the text;
    // with no text set the count must be 0.
    const auto yellowPixels = [w] {
        const QImage shot = w->grab().toImage();
        int count = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                count += c.red() > 200 && c.green() > 200 && c.blue() < 100;
            }
        return std::pair{count, shot};
    };
    EXPECT_EQ(yellowPixels().first, 0);
    // A long text goes onto two lines; both are on the box.
    for (const QString& text : {QString("Done."), ApplicationText + " and a little more"}) {
        w->StaticText1->setText(text);
        const auto [count, shot] = yellowPixels();
        EXPECT_GT(count, 10) << text.toStdString();
        // Pixel (2,2) must show the background, and (160,6) the inner box behind the text.
        EXPECT_EQ(shot.pixel(2, 2) & 0xFFFFFF, WindowLoading::BackgroundColor);
        EXPECT_EQ(shot.pixel(160, 6) & 0xFFFFFF, WindowLoading::BoxColor);
    }
    w->close();
    // Closing destroys the box rather than hiding it, so existing() gives null.
    EXPECT_FALSE(WindowLoading::existing());
}

// ---- damaged installations

// A Teams list read, then its Vehicles list not read (the dialog cancelled):
// the load is aborted, and the installation loaded before stays whole, not a
// mix of the new teams with the old vehicle types and graphics.
TEST_F(Cc2LoadingTest, AVehiclesListNotReadLeavesTheLoadedInstallationAsItWas)
{
    const Cc2InstallationBuilder first = install("First", Layout::PC);
    writeTwoTeams(first);
    app().LoadCC2EntirePackage();
    const QStringList before = rows();
    ASSERT_EQ(before.size(), 2);

    // The second installation has a Teams list only, naming slot 6 "Other" and no Vehicles list.
    const Cc2InstallationBuilder second = install("Second", Layout::PC);
    Cc2InstallationBuilder::Team other;
    other.slot = 6;
    other.shortName = "Other";
    second.writeTeams({Cc2InstallationBuilder::teamLine(other)});
    app().LoadCC2EntirePackage();
    EXPECT_EQ(ui->openRequests.back().title, "Select CC2 file 'Vehicles'");
    EXPECT_EQ(rows(), before);
    EXPECT_EQ(team(6).ShortName, "Sherman");
    // Slot 10, which the second list does not hold, is still valid from the first load.
    EXPECT_TRUE(app().isValidCC2TeamSlot(10));
    // The folder setting moves to the second installation even though the records stay as before.
    EXPECT_EQ(app().gCC2InstallationFolder, second.top());
}

// A shadow file cut short between its pictures, loaded over the shadows of an
// earlier load: the set holds no animation of the old file, so a save writes
// no direction that names a picture the file does not hold.
TEST_F(Cc2LoadingTest, AShadowFileCutShortKeepsNoAnimationOfTheFileBefore)
{
    const Cc2InstallationBuilder cc2 = install("CC2", Layout::PC);
    writeTwoTeams(cc2);
    // The first run loads whole shadows, so stale animations could remain for the second run.
    run();
    const QString path = cc2.graphicsFolder() + "/vehs006";
    const QByteArray whole = FileIO::readWholeFile(path).value();
    QFile cut(path);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Keeps only the first half of the bytes, cutting the file partway through its pictures.
    cut.write(whole.left(whole.size() / 2));
    cut.close();
    run();
    // The cut file is reported with one message.
    ASSERT_EQ(ui->messages.size(), 1);
    const VehicleGraphicClass& s = *vehicleSet(6).ShadowS;
    // Every frame index in both animations must lie below PicCount, so none names a picture the
    // shortened file did not give.
    for (int part : {0, 1})
        for (int k = 0; k < s.AnimCount[size_t(part)]; ++k)
            EXPECT_LT(s.AnimSeq[size_t(part)][size_t(k)], s.PicCount) << part << " " << k;
}
