#include "editor/files/GameFilesFixture.h"

#include "app/MenuBar1.h"
#include "cc2/installation/TeamClass.h"
#include "editor/files/VehicleSave.h"
#include "editor/selection/ClipboardPictures.h"
#include "platform/AtomicFileWriter.h"

#include <algorithm>
#include <functional>

#include <QAction>
#include <QDir>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QToolButton>

namespace {

const char* const CC3Files[] = {"tank.nnh", "tank.znh", "tank.nnt", "tank.znt", "tank.NSD", "tank.ZSD"};

} // namespace

class SavingTest : public GameFilesTest {
protected:
    std::map<QString, QByteArray> snapshot()
    {
        std::map<QString, QByteArray> out;
        for (const char* name : CC3Files)
            out[name] = bytesOf(tempPath(name));
        return out;
    }
    bool saveEnabled() const { return window->menuItemRule("FileSave").value_or(false); }
};

TEST_F(SavingTest, SaveWritesEveryFileBackByteExactWithoutADialog)
{
    loadCC3Vehicle();
    const auto before = snapshot();
    for (const char* name : CC3Files)
        QFile::remove(tempPath(name));  // every file must be written anew

    VehicleTeamClass& v = *window->wVehicle;
    ASSERT_TRUE(v.HasTurret);
    v.changedShadows = true;
    v.changedGraphics = true;
    EXPECT_TRUE(saveEnabled());
    EXPECT_TRUE(window->Saving(false));

    EXPECT_TRUE(ui->saveRequests.empty());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    for (const auto& [name, bytes] : before)
        EXPECT_EQ(bytesOf(tempPath(name)), bytes) << name.toStdString();
    EXPECT_FALSE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);
    EXPECT_FALSE(saveEnabled());
}

// A vehicle's files lie in one folder: each is on the disk before its
// rename, and the folder is flushed once, after the last of them.
TEST_F(SavingTest, ASaveFlushesEveryFileBeforeItsRenameAndTheFolderOnceAtTheEnd)
{
    loadCC3Vehicle();
    VehicleTeamClass& v = *window->wVehicle;
    v.changedShadows = true;
    v.changedGraphics = true;
    FileIO::AtomicFileWriter::DurableSteps steps;
    EXPECT_TRUE(window->Saving(false));
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    // Each file flushed and renamed, in the order the save writes them.
    std::vector<std::string> expected;
    std::vector<std::string> renamed;
    for (const std::string& step : steps.steps()) {
        if (step.rfind("rename to ", 0) != 0)
            continue;
        const std::string path = step.substr(10);
        expected.insert(expected.end(), {"flush file " + path, step});
        renamed.push_back(QFileInfo(QString::fromStdString(path)).fileName().toStdString());
    }
    expected.push_back("flush folder " + QFileInfo(tempPath("tank.nnh")).absolutePath().toStdString());
    EXPECT_EQ(steps.steps(), expected);
    std::sort(renamed.begin(), renamed.end());
    std::vector<std::string> files(std::begin(CC3Files), std::end(CC3Files));
    std::sort(files.begin(), files.end());
    EXPECT_EQ(renamed, files);
}

TEST_F(SavingTest, PaintSaveAndLoadAgain)
{
    loadCC3Vehicle();
    VehicleTeamClass& v = *window->wVehicle;
    v.ShadowS->Pic[0]->set(4, 2, Shadow);
    v.changedShadows = true;
    const QByteArray hullBefore = bytesOf(tempPath("tank.nnh"));
    ASSERT_TRUE(QFile::remove(tempPath("tank.nnh")));
    ASSERT_TRUE(window->Saving(false));
    // Only the shadows changed: no texture file is written.
    EXPECT_FALSE(QFileInfo::exists(tempPath("tank.nnh")));
    ASSERT_TRUE(FileIO::writeFileAtomically(tempPath("tank.nnh"), hullBefore));

    ui->openPaths = {tempPath("tank.nnh"), tempPath("tank.NSD")};
    window->ReloadFromExternalFiles(3);
    ASSERT_NE(window->wVehicle.get(), &v);
    EXPECT_EQ(window->wVehicle->ShadowS->Pic[0]->at(4, 2), Shadow);
    EXPECT_EQ(window->wVehicle->ShadowS->Pic[1]->at(4, 2), Transparent);
}

TEST_F(SavingTest, LittleEndianSpritesAreWrittenBackAsTheyWereRead)
{
    writeTexture("t.NNH", "NNH", 0x0100);
    const QString spr = writeSprites("t.spr", "SPRfile", 8, 2);
    const QByteArray before = bytesOf(spr);
    ui->openPaths = {tempPath("t.NNH"), spr};
    ui->answers = {0};
    window->ReloadFromExternalFiles(3);
    window->wVehicle->changedShadows = true;
    ASSERT_TRUE(window->Saving(false));
    EXPECT_EQ(bytesOf(spr), before);
}

TEST_F(SavingTest, CancelledOrFailedWriteKeepsTheFlagAndTheWindowOpen)
{
    loadCC3Vehicle();
    VehicleTeamClass& v = *window->wVehicle;
    v.ShadowS->FullPath = tempPath("gone/tank.NSD");  // its folder is missing: the writer asks
    v.changedShadows = true;
    v.changedGraphics = true;

    EXPECT_FALSE(window->Saving(false));  // the save dialog is cancelled
    EXPECT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_TRUE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);  // the textures were written
    EXPECT_TRUE(saveEnabled());

    // Yes to the close question: the save fails again, the window stays.
    ui->answers = {1};
    window->close();
    EXPECT_FALSE(window->isClosed());
    ASSERT_EQ(ui->questions.size(), 1);
    EXPECT_EQ(ui->questions[0], "Unsaved shadow graphics present. Do you want to save your changes?");

    // A save that succeeds lets it close.
    ui->answers = {1};
    ui->savePaths = {tempPath("elsewhere.NSD")};
    window->close();
    EXPECT_TRUE(window->isClosed());
    EXPECT_FALSE(bytesOf(tempPath("elsewhere.NSD")).isEmpty());
}

TEST_F(SavingTest, AShadowHotpointNoSpriteFileHoldsKeepsTheFileAndTheFlag)
{
    loadCC3Vehicle();
    VehicleTeamClass& v = *window->wVehicle;
    const auto before = snapshot();
    v.ShadowS->HotX[7] = 20000;
    v.ShadowS->ChangePicSize(2, 7, 7, true, true);  // 200 %: the hotpoint becomes 40000
    v.changedShadows = true;

    EXPECT_FALSE(window->Saving(false));
    EXPECT_EQ(ui->messages, QStringList{"the hotpoint of shadow picture #7 lies beyond what the sprite file "
                                        "tank.NSD can hold, nothing saved!"});
    EXPECT_TRUE(v.changedShadows);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SavingTest, SaveAsWritesEverythingWhereTheUserSaysAndLeavesEveryPathEmpty)
{
    loadCC3Vehicle();
    VehicleTeamClass& v = *window->wVehicle;
    const auto before = snapshot();

    // Everything cancelled: the flags as they were, and no set names a file.
    window->Saving(true);
    EXPECT_EQ(ui->saveRequests.size(), 6u);
    EXPECT_FALSE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);
    for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers())
        EXPECT_TRUE((v.*member)->FullPath.isEmpty());

    // Shadows written elsewhere, textures cancelled while changed.
    loadCC3Vehicle();
    VehicleTeamClass& w = *window->wVehicle;
    ui->saveRequests.clear();
    w.changedGraphics = true;
    ui->savePaths = {tempPath("copy.NSD"), tempPath("copy.ZSD")};
    EXPECT_FALSE(window->Saving(true));
    EXPECT_EQ(bytesOf(tempPath("copy.NSD")), before.at("tank.NSD"));
    EXPECT_EQ(bytesOf(tempPath("copy.ZSD")), before.at("tank.ZSD"));
    EXPECT_FALSE(w.changedShadows);
    EXPECT_TRUE(w.changedGraphics);
    for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers())
        EXPECT_TRUE((w.*member)->FullPath.isEmpty());
    EXPECT_EQ(snapshot(), before);
}

// After Save as no picture set names a file, whether its file was written,
// not written for the set's kind (the ZOOMED shadows of a CC4 set) or its
// dialog cancelled: a later Save asks for every file it writes and never
// writes over the files the user saved away from.
TEST_F(SavingTest, ASaveAfterSaveAsAsksForEveryFileAndLeavesTheOriginalsAlone)
{
    struct Case {
        const char* what;
        QStringList savePaths;                         // Save as's dialogs, in order; the rest cancelled
        std::function<void(WindowEditing&)> backToCC3;  // after Save as of a CC4 conversion; none: CC3 throughout
    };
    const Case cases[] = {
        {"CC3 -> CC4, SPR written, back by conversion", {"copy.spr"},
         [](WindowEditing& w) { w._ActionsConvertCC4CC3_Action(); }},
        {"CC3 -> CC4, SPR written, back by Undo", {"copy.spr"}, [](WindowEditing& w) { w._EditUndo_Action(); }},
        {"CC3, NSD written, ZSD cancelled", {"copy.NSD"}, nullptr},
        {"CC3, both written", {"copy.NSD", "copy.ZSD"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        loadCC3Vehicle();
        const auto before = snapshot();
        VehicleTeamClass& v = *window->wVehicle;
        v.ShadowB->Pic[0]->set(1, 1, Shadow);  // painted on the ZOOMED view
        v.changedShadows = true;
        if (c.backToCC3) {
            window->_ActionsConvertCC3CC4_Action();
            ASSERT_EQ(v.SpriteType, VehicleTeamClass::SpriteTypeCC4);
        }
        ui->saveRequests.clear();
        ui->savePaths.clear();
        for (const QString& name : c.savePaths)
            ui->savePaths.push_back(tempPath(name));
        window->Saving(true);
        for (const QString& name : c.savePaths)
            EXPECT_TRUE(QFileInfo::exists(tempPath(name))) << name.toStdString();
        for (const VehicleTeamClass::GraphicMember member : VehicleTeamClass::graphicMembers())
            EXPECT_TRUE((v.*member)->FullPath.isEmpty());

        if (c.backToCC3) {
            c.backToCC3(*window);
            ASSERT_EQ(v.SpriteType, VehicleTeamClass::SpriteTypeCC3);
        }
        v.ShadowB->Pic[0]->set(2, 1, Shadow);
        v.changedShadows = true;
        // The shadows are asked for first, the NSD before the ZSD; an Undo
        // also counts the textures as changed, and their dialogs are cancelled.
        ui->saveRequests.clear();
        ui->savePaths = {tempPath("later.NSD"), tempPath("later.ZSD")};
        window->Saving(false);
        EXPECT_FALSE(v.changedShadows);
        EXPECT_TRUE(QFileInfo::exists(tempPath("later.NSD")));
        EXPECT_TRUE(QFileInfo::exists(tempPath("later.ZSD")));
        EXPECT_EQ(snapshot(), before);
        for (const QString& name : c.savePaths + QStringList{"later.NSD", "later.ZSD"})
            QFile::remove(tempPath(name));
        v.changedGraphics = false;  // the next load asks no question
    }
}

// Undo takes back pictures, not a save: after Save as, an Undo of a command
// taken before it leaves every path empty, and the next Save asks where to
// write, never over the files the user saved away from.
TEST_F(SavingTest, AnUndoPastSaveAsLeavesThePathsEmpty)
{
    loadCC3Vehicle();
    const auto before = snapshot();
    VehicleTeamClass& v = *window->wVehicle;
    window->_ActionsClearShadows_Action();
    ui->savePaths = {tempPath("copy.NSD"), tempPath("copy.ZSD")};
    ASSERT_TRUE(window->Saving(true));
    ASSERT_TRUE(QFileInfo::exists(tempPath("copy.NSD")));
    const QByteArray cleared = bytesOf(tempPath("copy.NSD"));

    const QString nameAfterSaveAs = v.ShadowS->Name;

    ASSERT_TRUE(window->undoPending());
    window->_EditUndo_Action();
    EXPECT_EQ(v.ShadowS->Name, nameAfterSaveAs);
    EXPECT_TRUE(v.ShadowS->FullPath.isEmpty());
    EXPECT_TRUE(v.ShadowB->FullPath.isEmpty());
    ui->saveRequests.clear();
    ui->savePaths = {tempPath("copy.NSD"), tempPath("copy.ZSD")};
    window->Saving(false);
    EXPECT_FALSE(v.changedShadows);
    EXPECT_GE(ui->saveRequests.size(), 2u);
    EXPECT_EQ(snapshot(), before);
    EXPECT_NE(bytesOf(tempPath("copy.NSD")), cleared);
}

TEST_F(SavingTest, UnknownTypesAreReportedAndKeepTheirFlag)
{
    loadCC3Vehicle();
    VehicleTeamClass& v = *window->wVehicle;
    v.SpriteType = 7;
    v.changedShadows = true;
    v.changedGraphics = true;
    EXPECT_FALSE(window->Saving(false));
    EXPECT_EQ(ui->messages, QStringList{"unknown sprite type when saving shadows, nothing saved!"});
    EXPECT_TRUE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);

    v.TextureType = 9;
    v.changedGraphics = true;
    window->Saving(false);
    EXPECT_EQ(ui->messages.last(), "unknown texture type found when saving vehicle txtf, nothing saved!");
    EXPECT_TRUE(v.changedGraphics);
}

TEST_F(SavingTest, TurretTexturesOnlyWithTurretAndCC4OnlyNormalView)
{
    struct Case { int textureType; bool hasTurret; int rolling; QStringList written; };
    const Case cases[] = {
        {3, false, 17, {"hs.NNH", "hb.ZNH"}},
        {3, true, 17, {"hs.NNH", "hb.ZNH", "ts.NNT", "tb.ZNT"}},
        {3, true, 1, {"hs.NNH", "hb.ZNH", "ts.NNT", "tb.ZNT"}},
        {4, true, 17, {"hs.NNH", "ts.NNT"}},
    };
    for (const Case& c : cases) {
        QDir(tempDir.path()).removeRecursively();
        QDir().mkpath(tempDir.path());
        auto v = std::make_shared<VehicleTeamClass>();
        v->Init();
        v->TextureType = c.textureType;
        v->HasTurret = c.hasTurret;
        v->RollingCycles = c.rolling;
        const char* names[] = {"hs.NNH", "hb.ZNH", "ts.NNT", "tb.ZNT"};
        const VehicleGraphicPtr sets[] = {v->GraphicHullS, v->GraphicHullB, v->GraphicTurretS, v->GraphicTurretB};
        for (int i = 0; i < 4; ++i) {
            sets[i]->Pic[0] = makePicture(2, 2);
            sets[i]->PicCount = 1;
            sets[i]->FullPath = tempPath(names[i]);
        }
        v->changedGraphics = true;
        VehicleSave::SaveToDisk(*v);
        QStringList written = QDir(tempDir.path()).entryList(QDir::Files);
        written.sort();
        QStringList expected = c.written;
        expected.sort();
        EXPECT_EQ(written, expected) << c.textureType << " " << c.hasTurret;
        EXPECT_FALSE(v->changedGraphics);
    }
}

TEST_F(SavingTest, TextureSetIsWrittenWhenItsFileKeepsOneOfItsPictures)
{
    struct Case {
        const char* what;
        int textureType;
        int rolling;
        int filledFrame;  // -1: none
        bool written;
    };
    const Case cases[] = {
        {"texture file, only frame 2", 3, 17, 2, true},
        {"texture file, no picture", 3, 17, -1, false},
        {"CC3 txtf, only frame 2", 3, 1, 2, false},
        {"CC2 txtf, only frame 1", 2, 1, 1, false},
    };
    for (const Case& c : cases) {
        const QString path = tempPath("x.NNH");
        QFile::remove(path);
        auto v = std::make_shared<VehicleTeamClass>();
        v->Init();
        v->TextureType = c.textureType;
        v->RollingCycles = c.rolling;
        v->GraphicHullS->PicCount = 3;
        if (c.filledFrame >= 0) {
            v->GraphicHullS->Pic[size_t(c.filledFrame)] = makePicture(2, 2);
            v->GraphicHullS->Pic[size_t(c.filledFrame)]->fill(0x1234);
        }
        v->GraphicHullS->FullPath = path;
        v->changedGraphics = true;
        VehicleSave::SaveToDisk(*v);
        EXPECT_EQ(QFileInfo::exists(path), c.written) << c.what;
        EXPECT_TRUE(ui->saveRequests.empty()) << c.what;
        EXPECT_FALSE(v->changedGraphics) << c.what;
        if (!c.written)
            continue;
        // The frame comes back in its own slot, the empty ones before it stay empty.
        VehicleTeamClass back;
        back.Init();
        ASSERT_TRUE(back.LoadCC3TEX(path, "NNH", true, false)) << c.what;
        EXPECT_EQ(back.GraphicHullS->PicCount, c.filledFrame + 1) << c.what;
        EXPECT_FALSE(back.GraphicHullS->Pic[0]) << c.what;
        ASSERT_TRUE(back.GraphicHullS->Pic[size_t(c.filledFrame)]) << c.what;
        EXPECT_EQ(back.GraphicHullS->Pic[size_t(c.filledFrame)]->at(1, 1), 0x1234) << c.what;
    }
}

// A CC3 vehicle whose hull comes from texture files and whose gun from txtf
// files (or the other way round): every frame stays in reach, and a save
// writes each file back in its own format.
TEST_F(SavingTest, MixedCC3TextureFilesEachGoBackInTheirOwnFormat)
{
    struct Case {
        const char* stem;
        bool hullIsTxtf;
    };
    for (const Case c : {Case{"rolling", false}, Case{"gun", true}}) {
        SCOPED_TRACE(c.stem);
        const QString stem = QString::fromLatin1(c.stem);
        struct File {
            const char* ext;
            bool isHull, zoomed;
            uint16_t colour;
        };
        const File files[] = {{"NNH", true, false, 0x0100}, {"ZNH", true, true, 0x0200},
                              {"NNT", false, false, 0x0300}, {"ZNT", false, true, 0x0400}};
        std::map<QString, QByteArray> before;
        for (const File& f : files) {
            const QString name = stem + "." + QString::fromLatin1(f.ext).toLower();
            if (f.isHull == c.hullIsTxtf)
                writeCC3Txtf(name, f.ext, f.isHull, f.zoomed, f.colour);
            else
                writeTexture(name, f.ext, f.colour);
            before[name] = bytesOf(tempPath(name));
        }
        writeSprites(stem + ".NSD", "CC3NSD", 32, 2);
        writeSprites(stem + ".ZSD", "CC3ZSD", 32, 4);
        ui->openPaths = {tempPath(stem + ".nnh"), tempPath(stem + ".NSD")};
        window->ReloadFromExternalFiles(3);

        VehicleTeamClass& v = *window->wVehicle;
        ASSERT_EQ(v.GraphicHullS->PicCount, c.hullIsTxtf ? 1 : 17);
        ASSERT_EQ(v.GraphicTurretS->PicCount, c.hullIsTxtf ? 17 : 1);
        EXPECT_EQ(v.RollingCycles, 17);
        EXPECT_TRUE(window->BevelButtonRoll[0]->isEnabled());

        for (const auto& [name, bytes] : before)
            QFile::remove(tempPath(name));
        v.changedGraphics = true;
        window->Saving(false);
        EXPECT_TRUE(ui->saveRequests.empty());
        for (const auto& [name, bytes] : before)
            EXPECT_EQ(bytesOf(tempPath(name)), bytes) << name.toStdString();
        if (c.hullIsTxtf)
            continue;

        // Frames pasted into the txtf gun while the hull rolls are kept: its
        // file becomes a texture file.
        auto pasted = makePicture(4, 4);
        pasted->fill(0x0555);
        ClipboardPictures::put(*pasted);
        window->_EditPasteAllTurret_Action();
        QGuiApplication::clipboard()->clear();
        ASSERT_EQ(v.GraphicTurretS->PicCount, 17);
        window->Saving(false);
        VehicleTeamClass back;
        back.Init();
        ASSERT_TRUE(back.LoadCC3TEX(tempPath(stem + ".nnt"), "NNT", false, false));
        EXPECT_EQ(back.GraphicTurretS->PicCount, 17);
        ASSERT_TRUE(back.GraphicTurretS->Pic[16]);
        EXPECT_TRUE(back.GraphicTurretS->Pic[16]->samePixels(*pasted));
    }
}

TEST_F(SavingTest, CC3KindsFollowTheExtensionOfEachFile)
{
    VehicleGraphicClass g;
    struct Case { const char* path; const char* kind; };
    for (const Case c : {Case{"/a/x.NSH", "NSH"}, Case{"/a/x.nsh", "NSH"}, Case{"/a/x.NNH", "NNH"},
                         Case{"", "NNH"}, Case{"/a/x.ZSH", "NNH"}}) {
        g.FullPath = c.path;
        EXPECT_EQ(VehicleSave::cc3Kind(g, "NSH", "NNH"), QString(c.kind)) << c.path;
    }
}

// A cut-out floating over the shadows is part of what the user sees: Save
// puts it into its frame first, and closing the window asks about it.
TEST_F(SavingTest, AFloatingCutOutIsSavedInItsFrame)
{
    loadCC3Vehicle();
    const QByteArray nsd = bytesOf(tempPath("tank.NSD"));

    // Lifted: the box holds the background until the cut-out goes back.
    window->_EditSelectAll_Action();
    ASSERT_TRUE(window->wCutout);
    ASSERT_TRUE(window->Saving(false));
    EXPECT_FALSE(window->wCutout);
    EXPECT_EQ(bytesOf(tempPath("tank.NSD")), nsd);

    // Pasted: nothing is changed yet, but the pasted picture would be lost.
    auto pasted = makePicture(3, 2);
    pasted->fill(0x1234);
    ClipboardPictures::put(*pasted);
    window->_EditPaste_Action();
    ASSERT_TRUE(window->wCutout);
    ASSERT_FALSE(window->wVehicle->changedShadows);
    EXPECT_TRUE(saveEnabled());
    const int slot = window->shadowSlotOnView();
    ASSERT_GE(slot, 0);

    ui->answers = {1};
    window->close();
    ASSERT_EQ(ui->questions.size(), 1);
    EXPECT_TRUE(ui->questions[0].startsWith("Unsaved shadow graphics present."));
    EXPECT_TRUE(window->isClosed());
    VehicleTeamClass saved;
    saved.Init();
    saved.ShadowS->FullPath = tempPath("tank.NSD");
    ASSERT_TRUE(saved.LoadShadowSprites(false, false));
    const Picture& frame = *saved.ShadowS->Pic[size_t(slot)];
    EXPECT_EQ(frame.at(0, 0), 0x1234);
    EXPECT_EQ(frame.at(2, 1), 0x1234);
}

TEST_F(SavingTest, WindowWithoutTeamOrFilesCannotSave)
{
    window->wVehicle->changedShadows = true;
    EXPECT_FALSE(window->Saving(false));
    EXPECT_EQ(ui->messages, QStringList{"Saving failed."});
    EXPECT_TRUE(window->wVehicle->changedShadows);

    window->wVehicle.reset();
    window->wLoadedSingleFile = true;
    EXPECT_FALSE(window->Saving(false));
    EXPECT_EQ(ui->messages.last(), "Saving back to original file failed.");
}

TEST_F(SavingTest, TeamVehicleIsHandedBackAndWrittenAtOnce)
{
    loadCC3Vehicle();
    WindowEditing& w = *window;
    w.wLoadedSingleFile = false;  // as if opened on a CC2 team
    auto team = std::make_shared<TeamClass>();
    team->Vehicle = std::make_shared<VehicleTeamClass>();
    team->Vehicle->Init();
    team->Vehicle->VehicleIndex = 4;
    app().gTeams[2] = team;
    app().gTeamsCount = 3;
    app().gVehiclesCount = 5;
    app().gWriteChangesToDiscAtOnce = true;
    w.wVehicle->TeamIndex = 2;
    w.wVehicle->VehicleIndex = 4;

    // Nothing changed: handed back, nothing written.
    QFile::remove(tempPath("tank.NSD"));
    EXPECT_TRUE(w.Saving(false));
    EXPECT_TRUE(team->Vehicle->ShadowS->Pic[0]->samePixels(*w.wVehicle->ShadowS->Pic[0]));
    EXPECT_FALSE(QFileInfo::exists(tempPath("tank.NSD")));

    w.wVehicle->changedShadows = true;
    EXPECT_TRUE(w.Saving(false));
    EXPECT_TRUE(QFileInfo::exists(tempPath("tank.NSD")));
    EXPECT_FALSE(w.wVehicle->changedShadows);
    EXPECT_TRUE(ui->messages.isEmpty());

    // Through the menu: once handed back, nothing is left to save, so "Save"
    // is disabled at once and its shortcut hands nothing back again.
    MenuBar1& bar = MenuBar1::instance();
    bar.setFrontWindow(&w);
    w.wVehicle->changedGraphics = true;
    bar.EnableMenuItems();
    ASSERT_TRUE(bar.item("FileSave")->isEnabled());
    EXPECT_TRUE(bar.dispatch("FileSave"));
    EXPECT_FALSE(w.wVehicle->changedGraphics);
    EXPECT_FALSE(bar.item("FileSave")->isEnabled());
    app().gTeams[2].reset();  // a hand-back now would fail with a message
    bar.item("FileSave")->trigger();
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();

    app().gTeams[2].reset();
    app().gTeamsCount = 0;
    app().gVehiclesCount = 0;
}

TEST_F(SavingTest, CC2AndCC4FilesAreWrittenBackByteExact)
{
    struct Case { int game; QStringList files; };
    const Case cases[] = {
        {2, {"Txtr012", "Txtr013", "VehS042"}},
        {4, {"Tank_hull.tex", "Tank_turr.tex", "tank.spr"}},
    };
    for (const Case& c : cases) {
        std::map<QString, QByteArray> before;
        if (c.game == 2) {
            writeCC2Txtf(c.files[0], 8, 6, 0x1234);
            writeCC2Txtf(c.files[1], 4, 4, 0x0042);
            writeSprites(c.files[2], "VehS", 32, 3);
            ui->openPaths = {tempPath(c.files[0]), tempPath(c.files[1]), tempPath(c.files[2])};
            ui->answers = {1};
        } else {
            writeTexture(c.files[0], "TEX", 0x0100);
            writeTexture(c.files[1], "TEX", 0x0300);
            writeSprites(c.files[2], "SPRfile", 16, 2);
            ui->openPaths = {tempPath(c.files[0]), tempPath(c.files[2])};
        }
        for (const QString& f : c.files)
            before[f] = bytesOf(tempPath(f));
        window->ReloadFromExternalFiles(c.game);
        VehicleTeamClass& v = *window->wVehicle;
        // A CC2 turret texture counts only with turret shadows, which this
        // sprite file has not: it is not written.
        EXPECT_EQ(v.HasTurret, c.game == 4);
        v.changedShadows = true;
        v.changedGraphics = true;
        for (const QString& f : c.files)
            QFile::remove(tempPath(f));
        EXPECT_TRUE(window->Saving(false)) << c.game;
        EXPECT_TRUE(ui->saveRequests.empty());
        for (const QString& f : c.files)
            EXPECT_EQ(bytesOf(tempPath(f)), v.HasTurret || f != c.files[1] ? before[f] : QByteArray())
                << f.toStdString();
    }
}

TEST_F(SavingTest, ZoomedShadowsPickedFirstAreNeverSavedAsTheNormalFile)
{
    // The ZSD is picked, its NSD sibling is missing and its dialog cancelled:
    // the NORMAL view shows the ZOOMED pictures but holds no path.
    writeTexture("gun.nsh", "NSH", 0x0100);
    writeTexture("gun.NST", "NST", 0x0300);
    const QByteArray zsd = bytesOf(writeSprites("gun.ZSD", "CC3ZSD", 16, 4));
    ui->openPaths = {tempPath("gun.nsh"), tempPath("gun.ZSD")};
    window->ReloadFromExternalFiles(3);
    VehicleTeamClass& v = *window->wVehicle;
    ASSERT_EQ(ui->openRequests.size(), 3u);
    EXPECT_TRUE(ui->openRequests[2].title.contains("gun.NSD"));
    EXPECT_EQ(v.ShadowS->PicCount, 16);
    EXPECT_TRUE(v.ShadowS->FullPath.isEmpty());
    EXPECT_EQ(v.ShadowB->FullPath, tempPath("gun.ZSD"));

    // Save asks where the NORMAL shadows go; cancelled, nothing is written
    // as the NSD, and the shadows stay unsaved.
    v.changedShadows = true;
    EXPECT_FALSE(window->Saving(false));
    ASSERT_EQ(ui->saveRequests.size(), 1u);
    EXPECT_EQ(ui->saveRequests[0].suggestedName, "gun.nsd");
    EXPECT_FALSE(QFileInfo::exists(tempPath("gun.NSD")));
    EXPECT_EQ(bytesOf(tempPath("gun.ZSD")), zsd);
    EXPECT_TRUE(v.changedShadows);
}

TEST_F(SavingTest, ANameTypedInASaveDialogIsTheFileWritten)
{
    // "TANK.nsd" beside "tank.NSD" is a file of its own: both are there
    // afterwards, the old one untouched.
    loadCC3Vehicle();
    const auto before = snapshot();
    VehicleTeamClass& v = *window->wVehicle;
    v.ShadowS->Pic[0]->set(0, 0, 0x0042);
    ui->savePaths = {tempPath("TANK.nsd"), tempPath("TANK.zsd")};
    window->Saving(true);
    EXPECT_EQ(snapshot(), before);
    EXPECT_NE(bytesOf(tempPath("TANK.nsd")), before.at("tank.NSD"));
    EXPECT_EQ(bytesOf(tempPath("TANK.zsd")), before.at("tank.ZSD"));

    // The same for a save of files that have no path of their own yet.
    v.changedShadows = true;
    ui->savePaths = {tempPath("Tank.NSD"), tempPath("Tank.ZSD")};
    EXPECT_TRUE(window->Saving(false));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(QFileInfo::exists(tempPath("Tank.NSD")));
    EXPECT_TRUE(QFileInfo::exists(tempPath("Tank.ZSD")));
}
