#include "editor/selection/SelectionFixture.h"

#include "cc2/hottable/Cc2HotpointTable.h"
#include "editor/files/VehicleSave.h"
#include "editor/selection/OfferedClipboard.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTableWidget>

namespace {

// A CC3 set with 17 rolling steps, hull frames of 64 x 64 pixels with the
// hotpoints (1, 2, 3, 4), a turret and an empty turret texture.
class TextureTest : public SelectionTest {
protected:
    void SetUp() override
    {
        SelectionTest::SetUp();
        VehicleTeamClass& v = *window->wVehicle;
        v.TextureType = VehicleTeamClass::TextureTypeCC3;
        v.RollingCycles = 17;
        v.HasTurret = true;
        giveFrames(*v.GraphicHullS, 17);
        for (int i = 0; i < 17; ++i)
            v.GraphicHullS->Pic[size_t(i)] = pattern(64, 64, uint16_t(i));
        v.changedGraphics = false;
    }
    VehicleGraphicClass& hull() { return *window->wVehicle->GraphicHullS; }
    VehicleGraphicClass& turret() { return *window->wVehicle->GraphicTurretS; }
};

} // namespace

TEST_F(TextureTest, APastedFrameTakesTheClipboardPictureAndKeepsItsHotpoints)
{
    window->CheckBoxHull->setChecked(false);
    window->wNeigung = 4;
    const PicturePtr old = hull().Pic[4];
    const PicturePtr clip = pattern(40, 20, 9);
    toClipboard(clip);
    window->_EditPasteHull_Action();
    const PicturePtr pasted = hull().Pic[4];
    ASSERT_NE(pasted, old);
    EXPECT_EQ(pasted->width(), 40);
    EXPECT_EQ(pasted->height(), 20);
    EXPECT_TRUE(pasted->samePixels(*clip));
    EXPECT_TRUE(pasted->transparent);
    EXPECT_EQ(hull().HotX[4], 1);
    EXPECT_EQ(hull().HotY[4], 2);
    EXPECT_EQ(hull().HotA[4], 3);
    EXPECT_EQ(hull().HotB[4], 4);
    EXPECT_EQ(hull().PicCount, 17);
    EXPECT_TRUE(window->wVehicle->changedGraphics);
    EXPECT_TRUE(window->CheckBoxHull->isChecked());
    EXPECT_TRUE(window->wHull);

    // Undo puts the old frame back.
    ASSERT_TRUE(undo());
    EXPECT_TRUE(hull().Pic[4]->samePixels(*old));
}

TEST_F(TextureTest, CopyThenPasteGivesAnotherFrameAPictureOfItsOwn)
{
    window->wNeigung = 2;
    window->_EditCopyHull_Action();
    window->wNeigung = 5;
    window->_EditPasteHull_Action();
    EXPECT_NE(hull().Pic[5], hull().Pic[2]);
    EXPECT_TRUE(hull().Pic[5]->samePixels(*hull().Pic[2]));
    // The copy does not follow later changes of the frame.
    hull().Pic[2]->set(0, 0, 0);
    EXPECT_NE(hull().Pic[5]->at(0, 0), 0);
}

TEST_F(TextureTest, AHullFramePastTheCountIsNotMadeAndTakesNoStep)
{
    hull().PicCount = 3;
    window->wNeigung = 5;
    window->CheckBoxHull->setChecked(false);
    const PicturePtr old = hull().Pic[5];
    toClipboard(pattern(4, 4));
    window->_EditPasteHull_Action();
    EXPECT_EQ(hull().Pic[5], old);
    EXPECT_FALSE(window->wVehicle->changedGraphics);
    EXPECT_FALSE(window->undoPending());
    EXPECT_TRUE(window->CheckBoxHull->isChecked());
}

TEST_F(TextureTest, ATurretFramePastedPastTheCountSurvivesSaveAndReload)
{
    turret().FullPath = tempPath("tank.nnt");
    hull().FullPath = tempPath("tank.nnh");
    window->wNeigung = 3;
    toClipboard(pattern(6, 5, 7));
    window->_EditPasteTurret_Action();
    EXPECT_EQ(turret().PicCount, 4);
    ASSERT_TRUE(turret().Pic[3]);
    EXPECT_TRUE(window->wTurret);

    VehicleSave::SaveToDisk(*window->wVehicle);
    ASSERT_TRUE(QFileInfo::exists(tempPath("tank.nnt")));
    VehicleTeamClass back;
    back.Init();
    ASSERT_TRUE(back.LoadCC3TEX(tempPath("tank.nnt"), "NNT", false, false));
    EXPECT_EQ(back.GraphicTurretS->PicCount, 4);
    ASSERT_TRUE(back.GraphicTurretS->Pic[3]);
    EXPECT_TRUE(back.GraphicTurretS->Pic[3]->samePixels(*pattern(6, 5, 7)));

    // Undo takes the frame and the count back.
    ASSERT_TRUE(undo());
    EXPECT_EQ(turret().PicCount, 0);
    EXPECT_FALSE(turret().Pic[3]);
}

TEST_F(TextureTest, UndoOfATurretFramePastedAtTheCountGivesTheCountBack)
{
    // A paste at the count makes the frame and raises the count to cover it;
    // its Undo lowers the count again and leaves the slot empty. A paste
    // into the last frame below the count leaves the count as it was.
    struct Case {
        int count, at;
        int countAfterPaste;
    };
    const Case cases[] = {{3, 3, 4}, {0, 0, 1}, {4, 3, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "count " << c.count << ", pasted at " << c.at);
        turret() = VehicleGraphicClass();
        giveFrames(turret(), c.count);
        const auto before = turret().Pic;
        window->wNeigung = c.at;
        toClipboard(pattern(6, 5, 7));
        window->_EditPasteTurret_Action();
        ASSERT_EQ(turret().PicCount, c.countAfterPaste);
        ASSERT_TRUE(turret().Pic[size_t(c.at)]);
        EXPECT_NE(turret().Pic[size_t(c.at)], before[size_t(c.at)]);

        ASSERT_TRUE(undo());
        EXPECT_EQ(turret().PicCount, c.count);
        // The turret list shows the frames the set holds again.
        EXPECT_EQ(window->ListBoxHotList[WindowEditing::HotGroupTurret]->rowCount(), c.count);
        const PicturePtr& back = turret().Pic[size_t(c.at)];
        if (c.at < c.count) {
            ASSERT_TRUE(back);
            EXPECT_TRUE(back->samePixels(*before[size_t(c.at)]));
        } else {
            EXPECT_FALSE(back);
        }
        for (int i = 0; i < c.count; ++i) {
            if (i != c.at) {
                EXPECT_EQ(turret().Pic[size_t(i)], before[size_t(i)]) << i;
            }
        }
    }
}

TEST_F(TextureTest, PasteToAllIsOneStepThatCannotBeUndonePast)
{
    tool(App::EditModePaintPixel);
    click(1, 1);
    ASSERT_TRUE(window->undoPending());
    toClipboard(pattern(5, 5));
    window->_EditPasteAllTurret_Action();
    EXPECT_EQ(turret().PicCount, 17);
    for (int i = 0; i < 17; ++i) {
        ASSERT_TRUE(turret().Pic[size_t(i)]) << i;
        EXPECT_TRUE(turret().Pic[size_t(i)]->samePixels(*pattern(5, 5))) << i;
        if (i > 0) {
            EXPECT_NE(turret().Pic[size_t(i)], turret().Pic[size_t(i) - 1]) << i;
        }
    }
    ASSERT_TRUE(undo());
    EXPECT_EQ(turret().PicCount, 0);
    EXPECT_FALSE(turret().Pic[0]);
    EXPECT_FALSE(window->undoPending());

    // One rolling step: nothing at all.
    window->wVehicle->RollingCycles = 1;
    window->_EditPasteAllHull_Action();
    EXPECT_FALSE(window->undoPending());
    EXPECT_NE(hull().Pic[0]->width(), 5);
}

// A paste to all frames that finds no frame to replace (a hull texture of the
// view without frames) changes nothing and keeps the step stored before it.
TEST_F(TextureTest, PasteToAllThatReplacesNoFrameKeepsTheStepBefore)
{
    hull() = VehicleGraphicClass();
    const PicturePtr before = frame(0)->clone();
    tool(App::EditModePaintPixel);
    click(1, 1);
    ASSERT_FALSE(frame(0)->samePixels(*before));

    toClipboard(pattern(5, 5));
    window->_EditPasteAllHull_Action();
    EXPECT_EQ(hull().PicCount, 0);
    EXPECT_FALSE(hull().Pic[0]);

    ASSERT_TRUE(undo());
    EXPECT_TRUE(frame(0)->samePixels(*before));
}

// A CC4 or CC5 texture set has no ZOOMED texture files: a paste in the ZOOMED
// view (which a set of CC2 or CC3 shadows offers) takes no frame that Save
// would then drop.
TEST_F(TextureTest, TheZoomedViewOfACC4TextureSetTakesNoPastedFrame)
{
    VehicleTeamClass& v = *window->wVehicle;
    v.TextureType = VehicleTeamClass::TextureTypeCC4;
    window->wZoomed = VehicleGraphicClass::ScaleTypeZoomed;
    toClipboard(pattern(6, 5));
    window->_EditPasteTurret_Action();
    window->_EditPasteHull_Action();
    EXPECT_FALSE(v.GraphicTurretB->Pic[0]);
    EXPECT_EQ(v.GraphicTurretB->PicCount, 0);
    EXPECT_FALSE(v.changedGraphics);
    EXPECT_FALSE(window->undoPending());
}

// ---- what a paste asks of the clipboard's owner

struct PasteCommand {
    const char* name;
    bool (WindowEditing::*handler)();
};

void PrintTo(const PasteCommand& c, std::ostream* os) { *os << c.name; }

class PasteCommands : public TextureTest, public ::testing::WithParamInterface<PasteCommand> {
protected:
    void paste() { (window->*GetParam().handler)(); }
    // Nothing was pasted: the frames, the cut-out and the undo ring are as
    // the fixture made them.
    void expectNothingPasted(const std::vector<PicturePtr>& hullBefore)
    {
        for (size_t i = 0; i < hullBefore.size(); ++i)
            EXPECT_EQ(hull().Pic[i], hullBefore[i]) << i;
        EXPECT_EQ(turret().PicCount, 0);
        EXPECT_FALSE(window->wVehicle->changedGraphics);
        EXPECT_FALSE(window->wCutout);
        EXPECT_FALSE(window->undoPending());
    }
};

// Every paste takes its picture through the one routine: with the formats
// kept from the clipboard's last change offering no picture (an owner that
// did not answer), a paste asks the owner nothing; with an owner that
// offers a picture and then refuses it, the first paste asks once, for one
// format, and the next asks nothing.
TEST_P(PasteCommands, AskTheClipboardOwnerAtMostOncePerChange)
{
    ClipboardPictures::watch();
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::vector<PicturePtr> hullBefore(hull().Pic.begin(), hull().Pic.begin() + 17);

    ClipboardAsks silent;
    clipboard->setMimeData(new OfferedClipboard({}, &silent));
    QCoreApplication::processEvents();
    paste();
    EXPECT_TRUE(silent.data.isEmpty());
    expectNothingPasted(hullBefore);

    ClipboardAsks refusing;
    clipboard->setMimeData(
        new OfferedClipboard({QStringLiteral("image/bmp"), QStringLiteral("image/png")}, &refusing));
    QCoreApplication::processEvents();
    paste();
    paste();
    EXPECT_EQ(refusing.data, QStringList{QStringLiteral("image/png")});
    EXPECT_EQ(refusing.formats, 1);
    expectNothingPasted(hullBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PasteCommands,
    ::testing::Values(PasteCommand{"Paste", &WindowEditing::_EditPaste_Action},
                      PasteCommand{"PasteHull", &WindowEditing::_EditPasteHull_Action},
                      PasteCommand{"PasteTurret", &WindowEditing::_EditPasteTurret_Action},
                      PasteCommand{"PasteAllHull", &WindowEditing::_EditPasteAllHull_Action},
                      PasteCommand{"PasteAllTurret", &WindowEditing::_EditPasteAllTurret_Action}),
    [](const ::testing::TestParamInfo<PasteCommand>& i) { return std::string(i.param.name); });

// ---- the CC2 hotpoint table

struct TableCase {
    const char* name;
    int textureType;
    QString textureName;
    int frame;
    bool written;
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class Cc2TableStep : public TextureTest, public ::testing::WithParamInterface<TableCase> {
protected:
    void SetUp() override
    {
        TextureTest::SetUp();
        setCc2HotpointSource(&table);
    }
    void TearDown() override
    {
        setCc2HotpointSource(nullptr);
        TextureTest::TearDown();
    }
    Cc2HotpointTable table;
};

TEST_P(Cc2TableStep, APastedCC2FrameZeroHandsItsSizeToTheTable)
{
    const TableCase& c = GetParam();
    window->wVehicle->TextureType = c.textureType;
    hull().Name = c.textureName;
    window->wNeigung = c.frame;
    const QString width = table.cell(7, Cc2HotpointSource::HotTableColumnWidth);
    toClipboard(pattern(40, 20));
    window->_EditPasteHull_Action();
    using S = Cc2HotpointSource;
    EXPECT_EQ(table.cell(7, S::HotTableColumnWidth), c.written ? QString("40") : width);
    EXPECT_EQ(table.isMarked(7, S::HotTableColumnWidth), c.written);
    EXPECT_EQ(table.isMarked(7, S::HotTableColumnHeight), c.written);
    if (c.written) {
        EXPECT_EQ(table.cell(7, S::HotTableColumnHeight), "20");
    }
    EXPECT_FALSE(table.hasUnsavedChanges());

    // Undo gives the frame back, and with it its size in the table.
    ASSERT_TRUE(undo());
    EXPECT_EQ(table.cell(7, S::HotTableColumnWidth), c.written ? QString("64") : width);
    if (c.written) {
        EXPECT_EQ(table.cell(7, S::HotTableColumnHeight), "64");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Cc2TableStep,
                         ::testing::Values(TableCase{"CC2FrameZero", 2, "Txtr007", 0, true},
                                           TableCase{"CC2FrameOne", 2, "Txtr007", 1, false},
                                           TableCase{"CC3", 3, "Txtr007", 0, false},
                                           TableCase{"TwoCharacterName", 2, "07", 0, false}),
                         [](const ::testing::TestParamInfo<TableCase>& i) { return std::string(i.param.name); });
