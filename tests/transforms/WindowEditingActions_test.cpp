/*
 * Drives the Actions menu commands of an editing window through the menu bar, answering their
 * modal dialogs with scripted functions registered by answer<Dialog> before the item is chosen.
 * Each test prepares a set with giveKind and snapshots the NORMAL and ZOOMED views from shadowS
 * and shadowB. It then compares them with sameView after the command and after EditUndo. The tests
 * cover several areas: the single undo step each command leaves, the guards that refuse without a
 * snapshot, what conversions set and what names them, which view and picture the dialogs receive,
 * how strokes and floating cut-outs are kept as their own steps before a command, and captions
 * that follow the front window.
 */
#include "transforms/ActionsFixture.h"

#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"
#include "transforms/WindowEqualize.h"
#include "transforms/WindowRescaleShadow.h"
#include "transforms/WindowResizeShadow.h"
#include "transforms/WindowRotateShadow.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {

// How a command's dialog is answered.
enum class Answer { None, Confirm, Cancel };

// A menu item, the kind of set giveKind prepares for it, and how its dialog, if it has one, is
// answered.
struct Command {
    const char* item;
    int spriteType;  // the kind of set the command is offered for
    Answer answer;
};

std::ostream& operator<<(std::ostream& os, const Command& c)
{
    return os << c.item;
}

std::string commandName(const ::testing::TestParamInfo<Command>& info)
{
    // "Actions" has 7 characters, so ActionsEqualizeShadows becomes EqualizeShadows. The Cancelled
    // suffix keeps the two rows of one dialog command apart, since test names must be unique.
    std::string name = std::string(info.param.item).substr(7);  // without "Actions"
    if (info.param.answer == Answer::Cancel)
        name += "Cancelled";
    return name;
}

// Each dialog command appears twice, confirmed and cancelled; the other commands run without a
// dialog.
const Command EveryCommand[] = {
    {"ActionsConvertCC4CC2", 4, Answer::None},    {"ActionsConvertCC2CC4", 2, Answer::None},
    {"ActionsConvertCC2CC3", 2, Answer::None},    {"ActionsConvertCC3CC2", 3, Answer::None},
    {"ActionsConvertCC3CC4", 3, Answer::None},    {"ActionsConvertCC4CC3", 4, Answer::None},
    {"ActionsSolidToShadow", 2, Answer::None},    {"ActionsClearShadows", 2, Answer::None},
    {"ActionsMinimizeShadows", 3, Answer::None},  {"ActionsCopyZoomedToNormal", 2, Answer::None},
    {"ActionsCopyNormalToZoomed", 3, Answer::None}, {"ActionsEqualizeShadows", 4, Answer::Confirm},
    {"ActionsEqualizeShadows", 4, Answer::Cancel}, {"ActionsResizeShadow", 2, Answer::Confirm},
    {"ActionsResizeShadow", 2, Answer::Cancel},   {"ActionsShrinkShadow", 3, Answer::Confirm},
    {"ActionsShrinkShadow", 3, Answer::Cancel},   {"ActionsRotateShadow", 2, Answer::Confirm},
    {"ActionsRotateShadow", 2, Answer::Cancel},
};

} // namespace

// ---- every command: one undo step that gives the set back exactly

class EveryActionsCommand : public ActionsTest, public ::testing::WithParamInterface<Command> {
protected:
    // Answers the command's dialog, with a change to the set when confirmed.
    void answerDialog(const Command& c)
    {
        const bool confirm = c.answer == Answer::Confirm;
        const QString item = QString::fromLatin1(c.item);
        // Only the four dialog commands get an answer. Each answer enters a change before
        // clicking, so a confirm must alter the set and a cancel must leave it as it was.
        if (item == "ActionsEqualizeShadows")
            answer<WindowEqualize>([confirm](WindowEqualize& d) {
                d.EditFieldWidth->setText("90");
                (confirm ? d.PushButtonSet : d.PushButtonCancel)->click();
            });
        else if (item == "ActionsResizeShadow")
            answer<WindowResizeShadow>([confirm](WindowResizeShadow& d) {
                d.EditFieldAddDel[WindowResizeShadow::EdgeLeft]->setText("3");
                (confirm ? d.PushButtonSet : d.PushButtonCancel)->click();
            });
        else if (item == "ActionsShrinkShadow")
            answer<WindowRescaleShadow>([confirm](WindowRescaleShadow& d) {
                d.PopupMenuScale->setCurrentIndex(17);
                (confirm ? d.PushButtonSet : d.PushButtonCancel)->click();
            });
        else if (item == "ActionsRotateShadow")
            answer<WindowRotateShadow>([confirm](WindowRotateShadow& d) {
                (confirm ? d.PushButtonSet : d.PushButtonCancel)->click();
            });
    }
};

TEST_P(EveryActionsCommand, TakesOneUndoStepAndUndoGivesTheSetBack)
{
    const Command& c = GetParam();
    giveKind(c.spriteType);
    VT& v = *window->wVehicle;
    // Both view snapshots, the rotation count and the version are what the Undo must give back.
    const VG normal = shadowS(), zoomed = shadowB();
    const int rotation = v.RotationCycles, version = v.versionIDspr;

    answerDialog(c);
    // Menu items are enabled from the current set, so EnableMenuItems runs before the item's state
    // is read.
    MenuBar1::instance().EnableMenuItems();
    EXPECT_TRUE(MenuBar1::instance().item(c.item)->isEnabled());
    EXPECT_TRUE(choose(c.item));
    // Dialog commands run exactly one modal dialog, whether confirmed or cancelled; the others run
    // none.
    EXPECT_EQ(ui->modalRuns, c.answer == Answer::None ? 0 : 1);
    EXPECT_TRUE(ui->messages.isEmpty());
    // The set is marked changed even after a cancel; only the pictures tell a cancel from a
    // confirm.
    EXPECT_TRUE(v.changedShadows);
    const bool unchanged = sameView(shadowS(), normal) && sameView(shadowB(), zoomed);
    EXPECT_EQ(unchanged, c.answer == Answer::Cancel);

    // Even a cancelled command leaves a step to undo.
    ASSERT_TRUE(window->undoPending());
    // Saved before the Undo: what the Undo gives back differs from what was
    // saved in the shadows alone, and only where the command changed them.
    v.changedShadows = false;
    v.changedGraphics = false;
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_TRUE(sameView(shadowS(), normal));
    EXPECT_TRUE(sameView(shadowB(), zoomed));
    EXPECT_EQ(v.SpriteType, c.spriteType);
    EXPECT_EQ(v.RotationCycles, rotation);
    EXPECT_EQ(v.versionIDspr, version);
    EXPECT_EQ(v.changedShadows, !unchanged);
    EXPECT_FALSE(v.changedGraphics);
    // One step: nothing before it.
    EXPECT_FALSE(window->undoPending());
}

// The Undo of a command on the shadows gives the textures back as they
// were: closing the window asks about the shadows alone, as it would have
// without the Undo, and a Yes would not write the textures again.
TEST_F(ActionsTest, UndoOfACommandOnTheShadowsLeavesTheTexturesUnchanged)
{
    giveKind(VT::SpriteTypeCC4);
    VT& v = *window->wVehicle;
    // The hull and turret textures get pictures, so the test can check that the rotation and its
    // Undo leave them as they were.
    fillView(*v.GraphicHullS, 1, 0, 16, 12);
    fillView(*v.GraphicTurretS, 1, 0, 10, 8);
    v.HasTurret = true;
    v.TextureType = VT::TextureTypeCC4;
    const VG hull = *v.GraphicHullS, turret = *v.GraphicTurretS;
    answer<WindowRotateShadow>([](WindowRotateShadow& d) { d.PushButtonSet->click(); });
    EXPECT_TRUE(choose("ActionsRotateShadow"));
    MenuBar1::instance().EnableMenuItems();
    // EditUndo is triggered through its menu action, which EnableMenuItems has just enabled,
    // rather than through choose.
    MenuBar1::instance().item("EditUndo")->trigger();
    EXPECT_FALSE(window->undoPending());
    EXPECT_TRUE(sameView(*v.GraphicHullS, hull));
    EXPECT_TRUE(sameView(*v.GraphicTurretS, turret));
    EXPECT_TRUE(v.changedShadows);
    EXPECT_FALSE(v.changedGraphics);
    // The queued 0 answers the one question the close raises. The list of questions must then hold
    // only the shadows question, with none about the textures.
    ui->answers.push_back(0);
    window->close();
    EXPECT_EQ(ui->questions, QStringList{"Unsaved shadow graphics present. Do you want to save your changes?"});
}

INSTANTIATE_TEST_SUITE_P(Commands, EveryActionsCommand, ::testing::ValuesIn(EveryCommand), commandName);

// ---- guards

struct GuardCase {
    const char* name;
    int spriteType;  // 0: the window has no set
    const char* item;
};

void PrintTo(const GuardCase& c, std::ostream* os)
{
    *os << c.name;
}

class ActionsGuards : public ActionsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ActionsGuards, AFailedGuardTakesNoSnapshotAndChangesNothing)
{
    const GuardCase& c = GetParam();
    if (c.spriteType) {
        giveKind(c.spriteType);
    } else {
        // With wVehicle null, every handler has no set to act on.
        window->wVehicle = nullptr;
    }
    const VG normal = c.spriteType ? shadowS() : VG();
    window->wCutout = makePicture(2, 2);  // would be placed by a command that ran

    using Handler = bool (WindowEditing::*)();
    // The handlers are called directly by member pointer, not through the menu, so each handler's
    // own check decides the outcome.
    const std::pair<const char*, Handler> handlers[] = {
        {"ActionsConvertCC4CC2", &WindowEditing::_ActionsConvertCC4CC2_Action},
        {"ActionsConvertCC2CC4", &WindowEditing::_ActionsConvertCC2CC4_Action},
        {"ActionsConvertCC2CC3", &WindowEditing::_ActionsConvertCC2CC3_Action},
        {"ActionsConvertCC3CC2", &WindowEditing::_ActionsConvertCC3CC2_Action},
        {"ActionsConvertCC3CC4", &WindowEditing::_ActionsConvertCC3CC4_Action},
        {"ActionsConvertCC4CC3", &WindowEditing::_ActionsConvertCC4CC3_Action},
        {"ActionsEqualizeShadows", &WindowEditing::_ActionsEqualizeShadows_Action},
        {"ActionsResizeShadow", &WindowEditing::_ActionsResizeShadow_Action},
        {"ActionsShrinkShadow", &WindowEditing::_ActionsShrinkShadow_Action},
        {"ActionsRotateShadow", &WindowEditing::_ActionsRotateShadow_Action},
        {"ActionsSolidToShadow", &WindowEditing::_ActionsSolidToShadow_Action},
        {"ActionsClearShadows", &WindowEditing::_ActionsClearShadows_Action},
        {"ActionsMinimizeShadows", &WindowEditing::_ActionsMinimizeShadows_Action},
        {"ActionsCopyZoomedToNormal", &WindowEditing::_ActionsCopyZoomedToNormal_Action},
        {"ActionsCopyNormalToZoomed", &WindowEditing::_ActionsCopyNormalToZoomed_Action},
    };
    for (const auto& [item, handler] : handlers) {
        // "all" runs every handler; any other name runs only that one.
        if (std::string(c.item) != "all" && std::string(c.item) != item)
            continue;
        // A refused handler returns false.
        EXPECT_FALSE((window->*handler)()) << item;
    }
    EXPECT_EQ(ui->modalRuns, 0);
    EXPECT_FALSE(window->undoPending());
    // The cut-out is still floating, so no handler went as far as placing it.
    EXPECT_NE(window->wCutout, nullptr);
    if (c.spriteType) {
        EXPECT_TRUE(sameView(shadowS(), normal));
        EXPECT_EQ(window->wVehicle->SpriteType, c.spriteType);
        EXPECT_FALSE(window->wVehicle->changedShadows);
    }
}

// The rows cover conversions from a kind other than the set's, plus the two copies on a CC4 set;
// all must be refused.
INSTANTIATE_TEST_SUITE_P(
    Guards, ActionsGuards,
    ::testing::Values(GuardCase{"NoVehicleSet", 0, "all"},
                      GuardCase{"CC2SetFromCC4", 2, "ActionsConvertCC4CC2"},
                      GuardCase{"CC2SetFromCC3", 2, "ActionsConvertCC3CC4"},
                      GuardCase{"CC3SetFromCC2", 3, "ActionsConvertCC2CC3"},
                      GuardCase{"CC4SetFromCC3", 4, "ActionsConvertCC3CC2"},
                      GuardCase{"CC4SetFromCC2", 4, "ActionsConvertCC2CC4"},
                      GuardCase{"CopyZoomedOnCC4", 4, "ActionsCopyZoomedToNormal"},
                      GuardCase{"CopyNormalOnCC4", 4, "ActionsCopyNormalToZoomed"}),
    [](const ::testing::TestParamInfo<GuardCase>& i) { return std::string(i.param.name); });

TEST_F(ActionsTest, ACommandWithoutShadowsOfTheViewStillLeavesItsStep)
{
    giveKind(VT::SpriteTypeCC2);
    // There are no ZOOMED shadows while the ZOOMED view is chosen. Both handlers return false and
    // open no dialog, yet, unlike a refused guard, they leave a step to undo.
    window->wVehicle->ShadowB = nullptr;
    window->wZoomed = VG::ScaleTypeZoomed;
    EXPECT_FALSE(window->_ActionsRotateShadow_Action());
    EXPECT_FALSE(window->_ActionsClearShadows_Action());
    EXPECT_EQ(ui->modalRuns, 0);
    EXPECT_FALSE(window->wVehicle->changedShadows);
    EXPECT_TRUE(window->undoPending());
}

// A conversion of a set without shadow pictures (an empty window) and a copy
// from a view without pictures change nothing: the set keeps its kind and
// counts as unchanged, and no step is left whose Undo would mark it, so
// closing the window asks nothing.
TEST_F(ActionsTest, ConversionsAndCopiesOfNoPicturesChangeNothing)
{
    for (const char* item : {"ActionsConvertCC2CC4", "ActionsConvertCC2CC3"}) {
        SCOPED_TRACE(item);
        // Each conversion starts from a freshly initialized set, which must still be CC2
        // afterwards, unmarked and with no step to undo.
        window->wVehicle->Init();
        EXPECT_TRUE(choose(item));
        EXPECT_EQ(window->wVehicle->SpriteType, VT::SpriteTypeCC2);
        EXPECT_FALSE(window->wVehicle->changedShadows);
        EXPECT_FALSE(window->undoPending());
    }
    for (const bool toNormal : {true, false}) {
        SCOPED_TRACE(toNormal ? "ZOOMED to NORMAL" : "NORMAL to ZOOMED");
        giveKind(VT::SpriteTypeCC2);
        // The source view is replaced by an empty set, and the target view must keep every
        // picture.
        VG& empty = toNormal ? shadowB() : shadowS();
        empty = VG();
        const VG other = toNormal ? shadowS() : shadowB();
        EXPECT_TRUE(choose(toNormal ? "ActionsCopyZoomedToNormal" : "ActionsCopyNormalToZoomed"));
        EXPECT_TRUE(sameView(toNormal ? shadowS() : shadowB(), other));
        EXPECT_FALSE(window->wVehicle->changedShadows);
        EXPECT_FALSE(window->undoPending());
    }
}

// ---- conversions

struct ConversionCase {
    const char* item;
    int source, target;
    // The direction count that both RotationCycles and the NORMAL hull row must have afterwards.
    int rotationCycles;
    // Whether versionIDspr must drop to 0; otherwise it must still be 7.
    bool versionReset;
    // A value of 0 means ShadowB's hull row count must stay as it was.
    int zoomedDirections;  // hull directions of ShadowB afterwards
};

void PrintTo(const ConversionCase& c, std::ostream* os)
{
    *os << c.item;
}

class Conversions : public ActionsTest, public ::testing::WithParamInterface<ConversionCase> {};

TEST_P(Conversions, SetTheKindTheDirectionsAndWhatNamesThem)
{
    const ConversionCase& c = GetParam();
    giveKind(c.source);
    // Needed for the rows with zoomedDirections 0, which must leave ShadowB's hull row count
    // alone.
    const int zoomedBefore = shadowB().AnimCount[0];
    // Direction 40 must survive every conversion, even one to 32 directions. The label then reads
    // "#40 of 32".
    window->wRichtung = 40;
    window->UpdateStaticTexts(WindowEditing::StaticTextsAll);
    // The editor tool button is set to the source kind first, so the test can see the conversion
    // rewrite it.
    WindowTools::instance()->BevelButtonTool[WindowTools::ButtonEditor]->setText("CC" + QString::number(c.source));

    EXPECT_TRUE(choose(c.item));
    const VT& v = *window->wVehicle;
    EXPECT_EQ(v.SpriteType, c.target);
    EXPECT_EQ(v.RotationCycles, c.rotationCycles);
    EXPECT_EQ(shadowS().AnimCount[0], c.rotationCycles);
    EXPECT_EQ(v.versionIDspr, c.versionReset ? 0 : 7);
    EXPECT_EQ(shadowB().AnimCount[0], c.zoomedDirections ? c.zoomedDirections : zoomedBefore);
    EXPECT_TRUE(v.changedShadows);
    EXPECT_EQ(window->wRichtung, 40);
    EXPECT_EQ(window->StaticTextActualDegree->text(), "#40 of " + QString::number(c.rotationCycles));
    EXPECT_EQ(caption("FileSaveAs"), "Save as (CC" + QString::number(c.target) + ")...");
    EXPECT_EQ(WindowTools::instance()->BevelButtonTool[WindowTools::ButtonEditor]->text(),
              "CC" + QString::number(c.target));

    // Undo: the set, and everything that names it, as before.
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_EQ(v.SpriteType, c.source);
    // After the Undo, the label counts the restored RotationCycles again.
    EXPECT_EQ(window->StaticTextActualDegree->text(), "#40 of " + QString::number(v.RotationCycles));
    EXPECT_EQ(caption("FileSaveAs"), "Save as (CC" + QString::number(c.source) + ")...");
    EXPECT_EQ(WindowTools::instance()->BevelButtonTool[WindowTools::ButtonEditor]->text(),
              "CC" + QString::number(c.source));
}

// "ActionsConvert" has 14 characters, so each suffix reads like CC4CC2.
INSTANTIATE_TEST_SUITE_P(
    Items, Conversions,
    ::testing::Values(ConversionCase{"ActionsConvertCC4CC2", 4, 2, 32, false, 0},
                      ConversionCase{"ActionsConvertCC2CC4", 2, 4, 64, true, 0},
                      ConversionCase{"ActionsConvertCC2CC3", 2, 3, 64, true, 64},
                      ConversionCase{"ActionsConvertCC3CC2", 3, 2, 32, false, 32},
                      ConversionCase{"ActionsConvertCC3CC4", 3, 4, 64, false, 0},
                      ConversionCase{"ActionsConvertCC4CC3", 4, 3, 64, false, 0}),
    [](const ::testing::TestParamInfo<ConversionCase>& i) { return std::string(i.param.item).substr(14); });

TEST_F(ActionsTest, ConvertingCC4ToCC2KeepsEverySecondDirectionAtTheCommonSize)
{
    giveKind(VT::SpriteTypeCC4);
    EXPECT_TRUE(choose("ActionsConvertCC4CC2"));
    // The 64 directions become 32, and new direction d must show old picture 2d, as the tag checks
    // below require.
    EXPECT_EQ(shadowS().PicCount, 32);
    EXPECT_EQ(shadowS().AnimCount, (std::array<int, 2>{32, 0}));
    for (int d : {0, 5, 31}) {
        const PicturePtr& p = shadowS().Pic[size_t(d)];
        ASSERT_TRUE(p);
        EXPECT_EQ(p->width(), 80);
        EXPECT_EQ(p->height(), 80);
        // All kept pictures share one 80 x 80 size with hotpoint x at 40. For d = 5, the check
        // below reads (35, 36) and expects tagOf(10).
        EXPECT_EQ(shadowS().HotX[size_t(d)], 40);
        // The tag of the old picture 2d, drawn with its hotpoint at the centre.
        EXPECT_EQ(p->at(40 - 6 + 1, 40 - 5 + 1), tagOf(2 * d)) << d;
    }
}

TEST_F(ActionsTest, ARefusedConversionChangesNothingAndSaysSoOnce)
{
    // A ZOOMED picture whose hotpoint lies far off makes the common size
    // larger than a shadow file holds; the NORMAL view would be fine.
    giveKind(VT::SpriteTypeCC3);
    // Only ZOOMED slot 2 gets the far hotpoint, yet the refusal must leave both views untouched.
    shadowB().HotX[2] = -20000;  // slot 2 is a kept direction
    const VG normal = shadowS(), zoomed = shadowB();
    window->wCutout = makePicture(2, 2);
    // choose still returns true. The refusal shows as exactly one message, with set, kind, flag
    // and undo list unchanged.
    EXPECT_TRUE(choose("ActionsConvertCC3CC2"));
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(sameView(shadowS(), normal));
    EXPECT_TRUE(sameView(shadowB(), zoomed));
    EXPECT_EQ(window->wVehicle->SpriteType, VT::SpriteTypeCC3);
    EXPECT_FALSE(window->wVehicle->changedShadows);
    EXPECT_FALSE(window->undoPending());
    // The floating cut-out is kept, so the refused conversion did not place it.
    EXPECT_NE(window->wCutout, nullptr);

    giveKind(VT::SpriteTypeCC4);
    // The second refusal comes from a far hotpoint in the NORMAL view of a CC4 set, on the other
    // side of zero.
    shadowS().HotX[0] = 40000;
    EXPECT_TRUE(choose("ActionsConvertCC4CC3"));
    // The message list keeps counting from the first refusal, so 2 means exactly one more message.
    EXPECT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(window->wVehicle->SpriteType, VT::SpriteTypeCC4);
    EXPECT_FALSE(window->undoPending());
}

// ---- the view a command acts on and the picture it hands on

TEST_F(ActionsTest, CommandsActOnTheViewOfTheWindowAndTheCopiesOnTheirOwn)
{
    giveKind(VT::SpriteTypeCC2);
    for (const char* item : {"ActionsClearShadows", "ActionsSolidToShadow", "ActionsMinimizeShadows"}) {
        for (const int zoomedView : {VG::ScaleTypeNormal, VG::ScaleTypeZoomed}) {
            // Radio button index 0 picks NORMAL and index 1 picks ZOOMED, hence zoomedView - 1
            // with the ScaleType values used here.
            window->RadioButtonBigOrSmall_Action(zoomedView - 1);
            VG& onView = zoomedView == VG::ScaleTypeZoomed ? shadowB() : shadowS();
            VG& other = zoomedView == VG::ScaleTypeZoomed ? shadowS() : shadowB();
            const VG before = onView, otherBefore = other;
            EXPECT_TRUE(choose(item));
            // Every one of the 64 slots on view must get a new picture object, while the other
            // view keeps all its pictures.
            for (int i = 0; i < 64; ++i)
                EXPECT_NE(onView.Pic[size_t(i)], before.Pic[size_t(i)]) << item << " view " << zoomedView << " " << i;
            EXPECT_TRUE(sameView(other, otherBefore)) << item << " view " << zoomedView;
        }
    }
    // The copies do not ask the view.
    giveKind(VT::SpriteTypeCC2);
    const PicturePtr zoomedFirst = shadowB().Pic[0];
    // The copy gives NORMAL slot 0 a picture as wide as the ZOOMED one, but as a separate object.
    EXPECT_TRUE(choose("ActionsCopyZoomedToNormal"));
    EXPECT_EQ(shadowS().Pic[0]->width(), zoomedFirst->width());
    EXPECT_NE(shadowS().Pic[0], zoomedFirst);
}

// A set loaded without ZOOMED shadows gets them from the copy: the ZOOMED view
// can then be chosen to see them, and Undo takes that back again.
TEST_F(ActionsTest, CopyingIntoAnEmptyZoomedViewOffersThatView)
{
    giveKind(VT::SpriteTypeCC2);
    *window->wVehicle->ShadowB = VG();
    window->wVehicle->ShadowB->ScaleType = VG::ScaleTypeZoomed;
    window->updateZoomedViewButton();
    ASSERT_FALSE(window->RadioButtonBigOrSmall[1]->isEnabled());

    EXPECT_TRUE(choose("ActionsCopyNormalToZoomed"));
    EXPECT_GT(shadowB().PicCount, 0);
    EXPECT_TRUE(window->RadioButtonBigOrSmall[1]->isEnabled());
    ASSERT_TRUE(undo());
    // Undoing the copy takes the ZOOMED pictures away again, and with them the offer of that view.
    EXPECT_FALSE(window->RadioButtonBigOrSmall[1]->isEnabled());
}

// A CC4 set writes no ZOOMED shadows: a conversion to CC4 made on the ZOOMED
// view goes back to the NORMAL view and no longer offers the ZOOMED one, so
// nothing can be edited where no save would take it. Undo offers it again.
TEST_F(ActionsTest, AConversionToCC4LeavesTheZoomedViewForTheNormalOne)
{
    // Both conversions to CC4 start from kinds whose ZOOMED view can be chosen.
    for (const auto& [kind, item] : {std::pair{VT::SpriteTypeCC2, "ActionsConvertCC2CC4"},
                                     std::pair{VT::SpriteTypeCC3, "ActionsConvertCC3CC4"}}) {
        SCOPED_TRACE(item);
        giveKind(kind);
        // The button is updated first, so the ZOOMED radio button is enabled and the click takes
        // effect.
        window->updateZoomedViewButton();
        window->RadioButtonBigOrSmall[1]->click();
        ASSERT_EQ(window->wZoomed, VG::ScaleTypeZoomed);

        EXPECT_TRUE(choose(item));
        EXPECT_EQ(window->wVehicle->SpriteType, VT::SpriteTypeCC4);
        EXPECT_EQ(window->wZoomed, VG::ScaleTypeNormal);
        EXPECT_TRUE(window->RadioButtonBigOrSmall[0]->isChecked());
        EXPECT_FALSE(window->RadioButtonBigOrSmall[1]->isEnabled());
        // The captions switch back to NORMAL together with the view.
        EXPECT_EQ(caption("ActionsClearShadows"), "Clear all shadows (NORMAL)");

        ASSERT_TRUE(undo());
        EXPECT_EQ(window->wVehicle->SpriteType, kind);
        EXPECT_TRUE(window->RadioButtonBigOrSmall[1]->isEnabled());
        // The Undo offers the ZOOMED view again but does not switch back to it.
        EXPECT_EQ(window->wZoomed, VG::ScaleTypeNormal);
    }
}

// "Only the visible shadow graphic" on a direction whose slot holds no
// picture acts on that slot alone, which leaves nothing to change: the other
// pictures of the set stay as they are.
TEST_F(ActionsTest, OnlyTheVisibleGraphicOfAnEmptySlotChangesNoOtherPicture)
{
    // Each entry answers one dialog with "only the visible shadow graphic" chosen. The Shrink
    // answer also checks that the dialog names slot 5 and shows no source text for the empty slot.
    const std::pair<const char*, std::function<void()>> dialogs[] = {
        {"ActionsShrinkShadow",
         [this] {
             answer<WindowRescaleShadow>([](WindowRescaleShadow& d) {
                 EXPECT_EQ(d.thisPic, 5);
                 EXPECT_TRUE(d.StaticTextSource->text().isEmpty());
                 d.PopupMenuScale->setCurrentIndex(17);
                 d.RadioButtonOnlyOne[0]->setChecked(true);
                 d.PushButtonSet->click();
             });
         }},
        {"ActionsResizeShadow",
         [this] {
             answer<WindowResizeShadow>([](WindowResizeShadow& d) {
                 d.EditFieldAddDel[WindowResizeShadow::EdgeLeft]->setText("3");
                 d.RadioButtonOnlyOne[0]->setChecked(true);
                 d.PushButtonSet->click();
             });
         }},
        {"ActionsRotateShadow",
         [this] {
             answer<WindowRotateShadow>([](WindowRotateShadow& d) {
                 d.RadioButtonOnlyOne[0]->setChecked(true);
                 d.PushButtonSet->click();
             });
         }},
    };
    for (const auto& [item, answerDialog] : dialogs) {
        SCOPED_TRACE(item);
        giveKind(VT::SpriteTypeCC3);
        window->wRichtung = 5;
        // Direction 5 on view now shows an empty slot, so the one picture the dialogs act on is
        // nothing.
        shadowS().Pic[5] = nullptr;
        const VG before = shadowS();
        answerDialog();
        EXPECT_TRUE(choose(item));
        // Every slot of the NORMAL view must be the same as before, not only slot 5.
        EXPECT_TRUE(sameView(shadowS(), before));
    }
}

// One view, the hull and turret boxes, a direction, an optional change to the set on view, and the
// picture index the dialogs must receive (-1 for none).
struct ViewCase {
    const char* name;
    int spriteType;
    int zoomed;
    bool hull, turret;
    int direction;
    std::function<void(VehicleGraphicClass&)> change;  // to the set of the view
    int picture;  // handed to the dialogs
};

void PrintTo(const ViewCase& c, std::ostream* os)
{
    *os << c.name;
}

class PictureOnView : public ActionsTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PictureOnView, TheDialogsGetTheViewsSetAndTheFrameTheCanvasShows)
{
    const ViewCase& c = GetParam();
    giveKind(c.spriteType);
    window->wZoomed = c.zoomed;
    window->wHull = c.hull;
    window->wTurret = c.turret;
    window->wRichtung = c.direction;
    VG& set = c.zoomed == VG::ScaleTypeZoomed ? shadowB() : shadowS();
    if (c.change)
        c.change(set);
    const bool zoomed = c.zoomed == VG::ScaleTypeZoomed;
    const QString view = zoomed ? "ZOOMED" : "NORMAL";

    // What each dialog was opened with: its set, its picture index, its window title and its
    // headline. The index is -2 for Equalize, which has no picture field.
    struct Seen {
        const VehicleGraphicClass* set = nullptr;
        int picture = -2;
        QString title, headline;
    };
    std::vector<Seen> seen;
    // The answers only record what they saw and click no button.
    answer<WindowEqualize>([&](WindowEqualize& d) {
        seen.push_back({d.thisVehG.get(), -2, d.windowTitle(), d.StaticTextTitle->text()});
    });
    answer<WindowResizeShadow>([&](WindowResizeShadow& d) {
        seen.push_back({d.thisVehG.get(), d.thisPic, d.windowTitle(), d.StaticTextTitle->text()});
    });
    answer<WindowRescaleShadow>([&](WindowRescaleShadow& d) {
        seen.push_back({d.thisVehG.get(), d.thisPic, d.windowTitle(), d.StaticTextTitle->text()});
    });
    answer<WindowRotateShadow>([&](WindowRotateShadow& d) {
        seen.push_back({d.thisVehG.get(), d.thisPic, d.windowTitle(), d.StaticTextTitle->text()});
    });
    // The commands run in the order that the title and headline arrays below assume.
    for (const char* item : {"ActionsEqualizeShadows", "ActionsResizeShadow", "ActionsShrinkShadow", "ActionsRotateShadow"})
        EXPECT_TRUE(choose(item)) << item;
    ASSERT_EQ(seen.size(), 4u);

    const QString titles[4] = {"Set Shadow Size: Tiger", "Resize Shadow Graphics: Tiger",
                               "Shrink / Blow-up Shadow Graphics: Tiger", "Rotate Shadow Graphics: Tiger"};
    const QString headlines[4] = {"Enlarge all " + view + " shadow graphics to common size:",
                                  "relatively for all " + view + " shadow graphics",
                                  "resize all " + view + " shadow graphics",
                                  "relatively for all " + view + " shadow graphics"};
    // Equalize, at k = 0, takes no picture, so only the other three are checked against c.picture.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(seen[size_t(k)].set, &set) << k;
        EXPECT_EQ(seen[size_t(k)].title, titles[k]);
        EXPECT_EQ(seen[size_t(k)].headline, headlines[k]);
        if (k > 0) {
            EXPECT_EQ(seen[size_t(k)].picture, c.picture) << k;
        }
    }
    // The window's own shadowEntryOnView must agree with what the dialogs received.
    EXPECT_EQ(window->shadowEntryOnView(), c.picture);
}

// CC2TurretOnly expects picture 37 for direction 5, from the turret row rather than the hull.
// EntryPastTheRowsCount shortens the turret row to 5 entries, so direction 5 lies past it.
// DirectionPastTheSet asks for direction 40 of a CC2 set. Both give -1.
INSTANTIATE_TEST_SUITE_P(
    Views, PictureOnView,
    ::testing::Values(
        ViewCase{"NormalHull", 2, 1, true, false, 5, nullptr, 5},
        ViewCase{"ZoomedHull", 2, 2, true, false, 7, nullptr, 7},
        // With both boxes on, the canvas shows the hull frame of a CC2 set.
        ViewCase{"CC2HullAndTurret", 2, 1, true, true, 5, nullptr, 5},
        ViewCase{"CC2TurretOnly", 2, 1, false, true, 5, nullptr, 37},
        ViewCase{"CC4TurretOnly", 4, 1, false, true, 5, nullptr, 5},
        ViewCase{"NothingShown", 2, 1, false, false, 5, nullptr, -1},
        ViewCase{"NoPictureForTheDirection", 3, 1, true, false, 5,
                 [](VehicleGraphicClass& g) { g.AnimSeq[0][5] = -1; }, -1},
        // An empty slot on view is still the one picture "only the visible shadow graphic" names.
        ViewCase{"EmptySlot", 3, 2, true, false, 5, [](VehicleGraphicClass& g) { g.Pic[5] = nullptr; }, 5},
        ViewCase{"EntryPastTheRowsCount", 2, 1, false, true, 5,
                 [](VehicleGraphicClass& g) { g.AnimCount[1] = 5; }, -1},
        ViewCase{"DirectionPastTheSet", 2, 1, true, false, 40, nullptr, -1}),
    [](const ::testing::TestParamInfo<ViewCase>& i) { return std::string(i.param.name); });

// ---- the mends

TEST_F(ActionsTest, AStrokeBeforeACommandStaysWithinReachOfUndo)
{
    giveKind(VT::SpriteTypeCC2);
    // frame is slot 0's picture object, and the stroke paints into it in place, as the differing
    // clone shows.
    const PicturePtr frame = shadowS().Pic[0];
    const PicturePtr before = frame->clone();
    app().gEditMode = App::EditModePaintPixel;
    app().gEditForeColor = QColor(248, 0, 0);
    // The two calls at (4, 4) make one stroke with the pixel pen and the colour set above.
    window->MouseDownAction(4, 4, true, false);
    window->MouseDownAction(4, 4, false, true);
    const PicturePtr stroked = frame->clone();
    ASSERT_FALSE(stroked->samePixels(*before));

    EXPECT_TRUE(choose("ActionsClearShadows"));
    // Clear puts a new picture into slot 0 and leaves frame holding the stroke.
    EXPECT_NE(shadowS().Pic[0], frame);
    EXPECT_TRUE(choose("EditUndo"));
    // The first Undo puts the very same frame object back, stroke included. The stroke's own step
    // is still pending below it.
    EXPECT_EQ(shadowS().Pic[0], frame);
    EXPECT_TRUE(frame->samePixels(*stroked));
    ASSERT_TRUE(window->undoPending());
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_TRUE(frame->samePixels(*before));
}

TEST_F(ActionsTest, AFloatingCutoutGoesHomeAsItsOwnStepBeforeACommand)
{
    giveKind(VT::SpriteTypeCC2);
    const PicturePtr frame = shadowS().Pic[0];
    const PicturePtr before = frame->clone();
    // A cut-out lifted from frame 0, moved to (6, 0).
    auto cutout = makePicture(2, 2);
    cutout->fill(0x1234);
    window->wCutout = cutout;
    window->wCutoutFrame = frame;
    window->wCutoutX = 6;
    window->wCutoutY = 0;

    answer<WindowRotateShadow>([](WindowRotateShadow& d) { d.PushButtonSet->click(); });
    EXPECT_TRUE(choose("ActionsRotateShadow"));
    // Choosing the command first drops the floating cut-out into its frame, as its own step.
    EXPECT_EQ(window->wCutout, nullptr);
    // The cut-out was drawn into frame 0 before the turn: its block lies in
    // the turned picture (12 x 10 turned clockwise: old (x, y) at (9 - y, x)).
    const PicturePtr turned = shadowS().Pic[0];
    EXPECT_EQ(turned->width(), 10);
    // Old (6, 0) goes to (9, 6), and old (7, 1), the block's other corner, goes to (8, 7).
    EXPECT_EQ(turned->at(9 - 0, 6), 0x1234);
    EXPECT_EQ(turned->at(9 - 1, 7), 0x1234);

    // Undo gives back the set with the cut-out placed, then the frame
    // without it and the cut-out floating again.
    EXPECT_TRUE(choose("EditUndo"));
    // The first Undo restores frame as the same object, still holding the placed cut-out at (6,
    // 0).
    EXPECT_EQ(shadowS().Pic[0], frame);
    EXPECT_EQ(frame->at(6, 0), 0x1234);
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_TRUE(frame->samePixels(*before));
    // The second Undo floats the same cut-out object again.
    EXPECT_EQ(window->wCutout, cutout);
}

TEST_F(ActionsTest, CaptionsFollowTheFrontWindow)
{
    giveKind(VT::SpriteTypeCC2);
    // The second window holds a CC4 set shown in its ZOOMED view. While it is in front, the
    // captions read ZOOMED.
    auto* second = new WindowEditing();
    second->wVehicle->SpriteType = VT::SpriteTypeCC4;
    fillView(*second->wVehicle->ShadowB, 4, 0, 6, 6);
    second->wVehicle->ShadowB->Pic[0]->fill(0x0000);
    second->wVehicle->RotationCycles = 4;
    MenuBar1& bar = MenuBar1::instance();
    // The captions come from whichever window setFrontWindow last named.
    bar.setFrontWindow(second);
    second->RadioButtonBigOrSmall_Action(1);
    EXPECT_EQ(caption("ActionsClearShadows"), "Clear all shadows (ZOOMED)");

    // The first window shows its NORMAL view: so do the captions once it is
    // in front, and its command clears what its caption names.
    bar.setFrontWindow(window);
    EXPECT_EQ(caption("ActionsClearShadows"), "Clear all shadows (NORMAL)");
    EXPECT_EQ(caption("ActionsEqualizeShadows"), "Enlarge all NORMAL shadows to same size");
    EXPECT_EQ(caption("ActionsMinimizeShadows"), "Minimize all NORMAL shadows");
    EXPECT_EQ(caption("ActionsSolidToShadow"), "Set all solid colors to shadow (NORMAL)");
    EXPECT_EQ(caption("FileSaveAs"), "Save as (CC2)...");
    const VG zoomed = shadowB();
    // Clearing with the first window in front must clear only that window's NORMAL view.
    EXPECT_TRUE(choose("ActionsClearShadows"));
    EXPECT_EQ(shadowS().Pic[0]->at(1, 1), Transparent);
    EXPECT_TRUE(sameView(shadowB(), zoomed));

    bar.setFrontWindow(second);
    EXPECT_EQ(caption("ActionsSolidToShadow"), "Set all solid colors to shadow (ZOOMED)");
    EXPECT_EQ(caption("FileSaveAs"), "Save as (CC4)...");
    // With the second window back in front, the same command clears its ZOOMED pictures.
    EXPECT_TRUE(choose("ActionsClearShadows"));
    EXPECT_EQ(second->wVehicle->ShadowB->Pic[0]->at(1, 1), Transparent);
}

TEST_F(ActionsTest, AfterAnUndoneConversionAStrokeFindsNoFrameWhereTheCanvasShowsNone)
{
    // A CC3 set with a turret: CC3 -> CC2 adds a turret row, which Undo
    // takes back whole. With only "Show Turret" on, the CC3 set shows no
    // frame, and a stroke paints none.
    giveKind(VT::SpriteTypeCC3);
    const VG normal = shadowS();
    EXPECT_TRUE(choose("ActionsConvertCC3CC2"));
    // The conversion gives the set a turret row of 32 entries, which the Undo must take away
    // whole.
    EXPECT_EQ(shadowS().AnimCount[1], 32);
    EXPECT_TRUE(choose("EditUndo"));
    EXPECT_TRUE(sameView(shadowS(), normal));
    EXPECT_FALSE(window->undoPending());

    window->CheckBoxHull->setChecked(false);
    window->CheckBoxTurret->setChecked(true);
    window->wRichtung = 1;
    // With only the turret box on and direction 1, the restored CC3 set has no frame to show.
    EXPECT_EQ(window->shadowFrameOnView(), nullptr);
    std::vector<PicturePtr> copies;
    // Clones of all 64 pictures let the test see whether the stroke painted into any of them.
    for (int i = 0; i < 64; ++i)
        copies.push_back(shadowS().Pic[size_t(i)]->clone());
    app().gEditMode = App::EditModePaintPixel;
    window->MouseDownAction(2, 2, true, false);
    window->MouseDownAction(2, 2, false, true);
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE(shadowS().Pic[size_t(i)]->samePixels(*copies[size_t(i)])) << i;
    // The stroke that painted nothing must also leave no step to undo.
    EXPECT_FALSE(window->undoPending());
}
