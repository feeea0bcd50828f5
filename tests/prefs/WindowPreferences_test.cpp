/*
 * Tests the preferences dialog, of which at most one exists at a time. File Preferences opens it
 * on General and About opens it on About. The hull, turret and executable-name texts reach App
 * only when it closes, while popups, check boxes and buttons write App at once and refill open
 * editor and tool windows. Role colours are picked through the scripted ui, whose queued colours
 * answer the prompt. A pick is refused when another role or plain shadow pixels already use the
 * colour, and an accepted one is carried into the shadow pictures in memory.
 */
#include "prefs/WindowPreferences.h"

#include "app/AppStartupUi.h"
#include "app/MenuBar1.h"
#include "cc2/installation/TeamClass.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "support/AppFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

class WindowPreferencesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // A fixed version so the About text can be compared exactly.
        app().gAppVersion = QStringLiteral("3.1.4");
    }
    void TearDown() override
    {
        app().CreateTeamAndVehicleRecords();  // no shadow left in memory for later tests
        AppFixture::TearDown();
    }

    // Goes through the same App handler the menu item calls, then fetches the one open dialog.
    WindowPreferences* openPreferences()
    {
        app()._FilePreferences_Action();
        return WindowPreferences::existing();
    }
    // Geometry is in the parent's coordinates, so a field inside the tab panel is compared
    // relative to its page.
    static QRect place(const QWidget* w) { return w->geometry(); }
};

} // namespace

// ---- the window

TEST_F(WindowPreferencesTest, OpensAt500x322OnGeneralOrOnAboutAndAnOpenDialogComesToTheFront)
{
    // Set before opening, because About shows this path.
    app().gPreferencesFileAbsolutePath = QStringLiteral("/home/someone/.config/Umbrak.ini");
    WindowPreferences* dialog = openPreferences();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Preferences");
    EXPECT_EQ(dialog->clientWidth(), 500);
    EXPECT_EQ(dialog->clientHeight(), 322);
    EXPECT_EQ(dialog->tabValue(), WindowPreferences::PrefsTabGeneral);
    EXPECT_TRUE(dialog->CheckBoxGeneralPreferCC2->isVisible());
    EXPECT_FALSE(dialog->CanvasSpecialColors[0]->isVisible());
    EXPECT_FALSE(dialog->StaticTextVersion->isVisible());

    // The About item: the same window, on About; typed texts stay in their
    // fields and are not in App yet.
    dialog->EditFieldGeneralCC5Hull->setText("abc");
    // About reuses the open dialog and only switches its tab. The typed hull text therefore stays
    // in its field, and App still holds the default "hull".
    app()._AppleAboutme_Action();
    EXPECT_EQ(WindowPreferences::existing(), dialog);
    EXPECT_EQ(dialog->tabValue(), WindowPreferences::PrefsTabAbout);
    EXPECT_TRUE(dialog->StaticTextVersion->isVisible());
    EXPECT_FALSE(dialog->CheckBoxGeneralPreferCC2->isVisible());
    EXPECT_EQ(dialog->EditFieldGeneralCC5Hull->text(), "abc");
    EXPECT_EQ(app().gInfixCC5Hull, "hull");

    // About shows the version and the settings file's path.
    EXPECT_EQ(dialog->StaticTextVersion->text(), "3.1.4");
    EXPECT_EQ(dialog->StaticTextAboutPrefsWhere->text(), "/home/someone/.config/Umbrak.ini");
    // The path stays on one line; its width comes from the resize rule instead.
    EXPECT_FALSE(dialog->StaticTextAboutPrefsWhere->wordWrap());

    // The About item with the dialog closed builds a new one on About; with
    // no file read the path is empty, not "...".
    delete dialog;
    // With no settings file read, the path is empty.
    app().gPreferencesFileAbsolutePath.clear();
    app()._AppleAboutme_Action();
    dialog = WindowPreferences::existing();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->tabValue(), WindowPreferences::PrefsTabAbout);
    EXPECT_EQ(dialog->StaticTextAboutPrefsWhere->text(), "");
}

TEST_F(WindowPreferencesTest, TheMenuItemsOpenTheDialog)
{
    // Registers the App handlers, so dispatch by item name reaches them and returns true when one
    // handled it.
    _ApplicationAddMenuHandlers();
    EXPECT_TRUE(MenuBar1::instance().dispatch("AppleAboutme"));
    ASSERT_TRUE(WindowPreferences::existing());
    EXPECT_EQ(WindowPreferences::existing()->tabValue(), WindowPreferences::PrefsTabAbout);
    EXPECT_TRUE(MenuBar1::instance().dispatch("FilePreferences"));
    EXPECT_EQ(WindowPreferences::existing()->tabValue(), WindowPreferences::PrefsTabGeneral);
}

namespace {
// One way of closing. byMenu chooses File Close with the dialog in front instead of the close box,
// and the texts carry blanks to show that nothing trims them.
struct CloseCase {
    const char* name;
    bool byMenu;
    const char* hull;
    const char* turret;
    const char* exe;
};
// Lets gtest print a case by its name instead of its bytes.
void PrintTo(const CloseCase& c, std::ostream* os)
{
    *os << c.name;
}
class WindowPreferencesClose : public WindowPreferencesTest, public ::testing::WithParamInterface<CloseCase> {};
} // namespace

// After either way of closing, the three texts land in App exactly as typed, blanks and an empty
// hull included, with no message. Size and tab are not kept: the next dialog is 500×322 on
// General.
TEST_P(WindowPreferencesClose, HandsOverTheThreeTextsAsTheyAreAndReopensFresh)
{
    const CloseCase& c = GetParam();
    WindowPreferences* dialog = openPreferences();
    dialog->EditFieldGeneralCC5Hull->setText(c.hull);
    dialog->EditFieldGeneralCC5Turret->setText(c.turret);
    dialog->EditFieldGeneralCC2ExeName->setText(c.exe);
    dialog->setClientSize(640, 480);
    dialog->setTabValue(WindowPreferences::PrefsTabSpriteColors);
    if (c.byMenu) {
        MenuBar1::instance().setFrontWindow(dialog);
        EXPECT_TRUE(MenuBar1::instance().dispatch("FileClose"));
    } else {
        dialog->close();
    }
    // Runs the pending DeferredDelete events, so the closed dialog is really gone before
    // existing() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(WindowPreferences::existing());
    EXPECT_EQ(app().gInfixCC5Hull, c.hull);
    EXPECT_EQ(app().gInfixCC5Turret, c.turret);
    EXPECT_EQ(app().gCC2ExeFilename, c.exe);
    EXPECT_TRUE(ui->messages.isEmpty());

    dialog = openPreferences();
    EXPECT_EQ(dialog->EditFieldGeneralCC5Hull->text(), c.hull);
    EXPECT_EQ(dialog->EditFieldGeneralCC2ExeName->text(), c.exe);
    EXPECT_EQ(dialog->clientWidth(), 500);
    EXPECT_EQ(dialog->clientHeight(), 322);
    EXPECT_EQ(dialog->tabValue(), WindowPreferences::PrefsTabGeneral);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowPreferencesClose,
                         ::testing::Values(CloseCase{"CloseBox", false, "HULL", "TURR", "Game App"},
                                           CloseCase{"FileClose", true, "", "  t", " leading and trailing "}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// At 600×400 the tab panel keeps a 16-pixel margin on each side: 600 − 32 = 568 wide and 400 − 32
// = 368 high. Each separator becomes the width minus twice its own left x: 600 − 50 = 550 for x 25
// and 600 − 46 = 554 for x 23. The path gets 600 − 190 − 48 = 362. Other fields do not move.
TEST_F(WindowPreferencesTest, ResizingFitsTheTabPanelThePathAndTheSeparatorsOnly)
{
    WindowPreferences* dialog = openPreferences();
    const QRect hullField = place(dialog->EditFieldGeneralCC5Hull);
    // As built, the rule has not run.
    EXPECT_EQ(place(dialog->TabPanelPrefs), QRect(16, 16, 468, 290));
    // The built width of 285 differs from the 500 − 190 − 48 = 262 the rule would give, which
    // shows the rule has not run yet.
    EXPECT_EQ(dialog->StaticTextAboutPrefsWhere->width(), 285);
    EXPECT_EQ(place(dialog->SeparatorGeneral[0]), QRect(25, 122, 450, 4));
    EXPECT_EQ(place(dialog->SeparatorGeneral[1]), QRect(23, 206, 450, 4));

    dialog->setClientSize(600, 400);
    EXPECT_EQ(place(dialog->TabPanelPrefs), QRect(16, 16, 568, 368));
    EXPECT_EQ(place(dialog->StaticTextAboutPrefsWhere), QRect(190, 266, 362, 20));
    EXPECT_EQ(dialog->SeparatorGeneral[0]->width(), 550);
    EXPECT_EQ(dialog->SeparatorGeneral[1]->width(), 554);
    EXPECT_EQ(place(dialog->EditFieldGeneralCC5Hull), hullField);

    // Narrower than the path's left edge: no negative widths.
    dialog->setClientSize(100, 100);
    // At 100 wide, 100 − 190 − 48 is negative and is held at 0.
    EXPECT_EQ(dialog->StaticTextAboutPrefsWhere->width(), 0);
}

// ---- General

TEST_F(WindowPreferencesTest, GeneralShowsTheDefaults)
{
    // The border popup lists 256 steps of 10, so row 255 is 2550 and the default 500 is row 50.
    WindowPreferences* d = openPreferences();
    EXPECT_TRUE(d->CheckBoxGeneralPreferCC2->isChecked());
    EXPECT_TRUE(d->CheckBoxGeneralExportFilename->isChecked());
    EXPECT_EQ(d->PopupMenuGeneralPenSize->count(), 256);
    EXPECT_EQ(d->PopupMenuGeneralPenSize->currentText(), "29");
    EXPECT_EQ(d->PopupMenuBrushWidth->currentText(), "55");
    EXPECT_EQ(d->PopupMenuBorderWidth->count(), 256);
    EXPECT_EQ(d->PopupMenuBorderWidth->itemText(255), "2550");
    EXPECT_EQ(d->PopupMenuBorderWidth->currentText(), "500");
    EXPECT_EQ(d->PopupMenuGeneralCC2SearchMode->currentText(),
              "never load application when loading a CC2 installation");
    EXPECT_EQ(d->EditFieldGeneralCC2ExeName->text(), "A Bridge Too Far");
    EXPECT_EQ(d->EditFieldGeneralCC5Hull->text(), "hull");
    EXPECT_EQ(d->EditFieldGeneralCC5Turret->text(), "turr");
    EXPECT_EQ(d->EditFieldGeneralCC2ExeName->toolTip(), "no leading blanks allowed in filename");
}

// A stored border maximum selects its row when one matches: 505 selects row 50 and 2550 selects
// row 255, while 2555 and −10 select none. Just showing it never rewrites the App value.
TEST_F(WindowPreferencesTest, BorderMaximumSelectsItsRowAndRefillsEveryEditorWindow)
{
    auto* first = new WindowEditing();
    auto* second = new WindowEditing();
    second->wBorder = 700;

    struct Stored {
        int value;
        int row;
    };
    for (const Stored& s : {Stored{505, 50}, Stored{2550, 255}, Stored{2555, -1}, Stored{-10, -1}}) {
        SCOPED_TRACE(s.value);
        // Deleting the dialog forces the next open to build a fresh one that reads the newly
        // stored value.
        delete WindowPreferences::existing();
        app().gEditMaxValueBorderWidth = s.value;
        WindowPreferences* d = openPreferences();
        EXPECT_EQ(d->PopupMenuBorderWidth->currentIndex(), s.row);
        EXPECT_EQ(app().gEditMaxValueBorderWidth, s.value);  // showing it is no choice
    }

    WindowPreferences* d = WindowPreferences::existing();
    // Choosing a row stores its value and refills the border popup of every open WindowEditing.
    // Row 255 gives 256 items and row 0 gives one. A window's own wBorder of 700 is kept even when
    // it is above the new maximum.
    d->PopupMenuBorderWidth->setCurrentIndex(255);
    EXPECT_EQ(app().gEditMaxValueBorderWidth, 2550);
    for (WindowEditing* w : {first, second}) {
        EXPECT_EQ(w->PopupMenuBorder->count(), 256);
        EXPECT_EQ(w->PopupMenuBorder->itemText(255), "2550");
    }
    d->PopupMenuBorderWidth->setCurrentIndex(0);
    EXPECT_EQ(app().gEditMaxValueBorderWidth, 0);
    EXPECT_EQ(first->PopupMenuBorder->count(), 1);
    EXPECT_EQ(second->wBorder, 700);  // the window keeps its border
}

// The palette's pen counts fit odd sizes from 1 up to the maximum: 15 items ending at 29 for a
// maximum of 30, 16 items ending at 31 for 31, and 3 for 5. The brush list runs 0 to 10, so it has
// 11 items. The current brush width of 3 is left alone.
TEST_F(WindowPreferencesTest, PenAndBrushMaximaRefillAnOpenPaletteAndOpenNoneThatIsClosed)
{
    WindowTools* palette = WindowTools::instance();
    WindowPreferences* d = openPreferences();
    d->PopupMenuGeneralPenSize->setCurrentIndex(30);
    EXPECT_EQ(app().gEditMaxValuePenSize, 30);
    EXPECT_EQ(palette->PopupMenuPenSize->count(), 15);
    EXPECT_EQ(palette->PopupMenuPenSize->itemText(14), "29");
    d->PopupMenuGeneralPenSize->setCurrentIndex(31);
    EXPECT_EQ(palette->PopupMenuPenSize->count(), 16);
    EXPECT_EQ(palette->PopupMenuPenSize->itemText(15), "31");
    d->PopupMenuBrushWidth->setCurrentIndex(10);
    EXPECT_EQ(palette->PopupMenuBrushWidth->count(), 11);
    EXPECT_EQ(palette->PopupMenuBrushWidth->itemText(10), "10");
    EXPECT_EQ(app().gEditBrushWidth, 3);  // the current width stays

    // With the palette closed, changing a maximum does not create it. A palette built later by
    // instance() starts from the stored maximum.
    palette->close();
    ASSERT_FALSE(WindowTools::exists());
    d->PopupMenuGeneralPenSize->setCurrentIndex(5);
    d->PopupMenuBrushWidth->setCurrentIndex(2);
    EXPECT_FALSE(WindowTools::exists());
    EXPECT_EQ(WindowTools::instance()->PopupMenuPenSize->count(), 3);
}

// A stored mode of 7 has no popup row, so row 0 is shown while App keeps 7 until a row is chosen.
// The Defaults button writes both fragments to the fields and to App at once, unlike typed text,
// and leaves the search mode alone.
TEST_F(WindowPreferencesTest, SearchModeCheckBoxesAndNameFragments)
{
    app().gCC2ExeSearchMode = 7;
    WindowPreferences* d = openPreferences();
    EXPECT_EQ(d->PopupMenuGeneralCC2SearchMode->currentIndex(), 0);
    EXPECT_EQ(app().gCC2ExeSearchMode, 7);
    d->PopupMenuGeneralCC2SearchMode->setCurrentIndex(3);
    EXPECT_EQ(app().gCC2ExeSearchMode, 3);

    d->CheckBoxGeneralPreferCC2->click();
    EXPECT_FALSE(app().gPreferCC2Editing);
    d->CheckBoxGeneralExportFilename->click();
    EXPECT_FALSE(app().gExportWithHotpointInFilename);

    app().gInfixCC5Hull = QStringLiteral("H");
    app().gInfixCC5Turret = QStringLiteral("T");
    d->EditFieldGeneralCC5Hull->setText("abc");
    d->PushButtonGeneralCC5Defaults->click();
    EXPECT_EQ(d->EditFieldGeneralCC5Hull->text(), "hull");
    EXPECT_EQ(d->EditFieldGeneralCC5Turret->text(), "turr");
    EXPECT_EQ(app().gInfixCC5Hull, "hull");
    EXPECT_EQ(app().gInfixCC5Turret, "turr");
    EXPECT_EQ(app().gCC2ExeSearchMode, 3);
}

// ---- Sprite colors

TEST_F(WindowPreferencesTest, SpriteColorsShowTheirValuesAndAPickedColour)
{
    // Each value text shows the description char, the RGB channels and the pixel value in hex
    // without leading zeros.
    WindowPreferences* d = openPreferences();
    const QStringList defaults = {
        "description char: 00h\nRGB value=(F8h, F8h, F8h)\n16-bit pixel-value = 7FFFh",
        "description char: F5h\nRGB value=(98h, B8h, 0h)\n16-bit pixel-value = 4EE0h",
        "description char: F7h\nRGB value=(F8h, 60h, 88h)\n16-bit pixel-value = 7D91h",
        "description char: F9h\nRGB value=(F8h, F8h, 8h)\n16-bit pixel-value = 7FE1h",
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d->ValuesSpecialColors[size_t(i)]->text(), defaults[i]) << i;

    const QColor fore = app().gEditForeColor, back = app().gEditBackColor;
    // Channels below 8 give 0.
    ui->colors.push_back(QColor(7, 3, 1));
    // A click on the canvas outline at (0, 0) still counts as a pick.
    QTest::mouseClick(d->CanvasSpecialColors[0], Qt::LeftButton, {}, QPoint(0, 0));  // on the outline
    ASSERT_EQ(ui->colorPrompts.size(), 1);
    EXPECT_EQ(ui->colorPrompts[0], "Select a new color for Transparency:");
    EXPECT_EQ(app().gColorTransparency, 0);
    EXPECT_EQ(d->ValuesSpecialColors[0]->text(),
              "description char: 00h\nRGB value=(0h, 0h, 0h)\n16-bit pixel-value = 0h");
    // White gives 7FFF again.
    ui->colors.push_back(QColor(255, 255, 255));
    d->CanvasSpecialColors_MouseDown(0);
    EXPECT_EQ(app().gColorTransparency, 0x7FFF);
    EXPECT_EQ(d->ValuesSpecialColors[0]->text(), defaults[0]);

    // Cancel changes nothing.
    d->CanvasSpecialColors_MouseDown(1);
    EXPECT_EQ(ui->colorPrompts.back(), "Select a new color for Shadow:");
    EXPECT_EQ(app().gColorShadow, 0x4EE0);
    EXPECT_EQ(d->ValuesSpecialColors[1]->text(), defaults[1]);

    // The expected 443h fits each channel divided by 8 and packed into five-bit fields: 8, 16, 24
    // give 1, 2, 3, and (1 << 10) | (2 << 5) | 3 = 0x443. A channel of 7 or less gives 0.
    ui->colors.push_back(QColor(8, 16, 24));
    d->CanvasSpecialColors_MouseDown(1);
    EXPECT_EQ(app().gColorShadow, 0x443);
    // Redrawing the canvas several times must not change the text or the editor's fore and back
    // colours.
    for (int again = 0; again < 3; ++again)
        d->ActualizeCanvas(1);
    EXPECT_EQ(d->ValuesSpecialColors[1]->text(),
              "description char: F5h\nRGB value=(8h, 10h, 18h)\n16-bit pixel-value = 443h");
    EXPECT_EQ(app().gEditForeColor, fore);
    EXPECT_EQ(app().gEditBackColor, back);

    // Restore puts all four defaults back in App and in the texts without a message.
    d->PushButtonRestore->click();
    EXPECT_EQ(app().gColorShadow, 0x4EE0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d->ValuesSpecialColors[size_t(i)]->text(), defaults[i]) << i;
    EXPECT_EQ(app().gEditForeColor, fore);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Picking the shadow's value for Fill area is refused: App keeps 7D91, one beep sounds, and a
// one-line message names Shadow.
TEST_F(WindowPreferencesTest, AColourAnotherRoleHasIsRefused)
{
    WindowPreferences* d = openPreferences();
    ui->colors.push_back(App::IntegerToColor(0x4EE0));  // the shadow's
    d->CanvasSpecialColors_MouseDown(2);
    EXPECT_EQ(app().gColorFillarea, 0x7D91);
    EXPECT_EQ(ui->beeps, 1);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].contains("Shadow"));
    EXPECT_FALSE(ui->messages[0].contains('\n'));
    EXPECT_TRUE(d->ValuesSpecialColors[2]->text().endsWith("7D91h"));
}

// A new role colour reaches team shadows, the shadows of an open editor's vehicle, and picture
// entries in its undo ring. Only pixels of the old role value change; transparency, solid colours
// and hull textures stay as they were.
TEST_F(WindowPreferencesTest, AChangedRoleColourReachesTheShadowsInMemory)
{
    app().CreateTeamAndVehicleRecords();
    auto shadowPicture = [] {
        auto p = makePicture(3, 1);
        p->set(0, 0, 0x4EE0);  // shadow
        p->set(1, 0, 0x7FFF);  // transparency
        p->set(2, 0, 0x0123);  // a solid colour
        return p;
    };
    const PicturePtr teamPicture = shadowPicture();
    app().gTeams[5]->Vehicle->ShadowB->Pic[1] = teamPicture;
    auto* editor = new WindowEditing();
    const PicturePtr editorPicture = shadowPicture();
    const PicturePtr hullPicture = shadowPicture();
    editor->wVehicle->ShadowS->Pic[0] = editorPicture;
    editor->wVehicle->GraphicHullS->Pic[0] = hullPicture;
    const PicturePtr undoPicture = shadowPicture();
    ASSERT_FALSE(editor->wUndoRing.empty());
    // Marking the entry as a picture task is what makes its pic count as a shadow in memory.
    editor->wUndoRing[0]->Task = UndoElementClass::UndoTaskPicture;
    editor->wUndoRing[0]->pic = undoPicture;

    WindowPreferences* d = openPreferences();
    ui->colors.push_back(QColor(8, 16, 24));
    d->CanvasSpecialColors_MouseDown(1);
    ASSERT_EQ(app().gColorShadow, 0x443);
    for (const PicturePtr& p : {teamPicture, editorPicture, undoPicture}) {
        EXPECT_EQ(p->at(0, 0), 0x443);
        EXPECT_EQ(p->at(1, 0), 0x7FFF);
        EXPECT_EQ(p->at(2, 0), 0x0123);
    }
    EXPECT_EQ(hullPicture->at(0, 0), 0x4EE0);  // textures have no roles

    // Restoring the defaults carries every changed role back.
    d->PushButtonRestore->click();
    EXPECT_EQ(editorPicture->at(0, 0), 0x4EE0);
    EXPECT_EQ(teamPicture->at(0, 0), 0x4EE0);
}

// A role colour that plain pixels of a shadow in memory hold is refused, by a
// pick and by "Restore defaults": those pixels would turn into role pixels,
// and no later change could tell them apart again.
TEST_F(WindowPreferencesTest, ARoleColourThatPlainPixelsInMemoryHoldIsRefused)
{
    // The picture sits in a team shadow slot, so the plain-pixel check sees it.
    app().CreateTeamAndVehicleRecords();
    const PicturePtr picture = makePicture(2, 1);
    picture->set(0, 0, 0x4EE0);  // shadow
    picture->set(1, 0, 0x0123);  // a plain colour
    app().gTeams[5]->Vehicle->ShadowB->Pic[1] = picture;

    WindowPreferences* d = openPreferences();
    ui->colors.push_back(App::IntegerToColor(0x0123));
    // 0x0123 is already a plain pixel in that shadow. Accepting it would merge those pixels with
    // the role pixels.
    d->CanvasSpecialColors_MouseDown(1);
    EXPECT_EQ(app().gColorShadow, 0x4EE0);
    EXPECT_EQ(picture->at(0, 0), 0x4EE0);
    EXPECT_EQ(picture->at(1, 0), 0x0123);
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(ui->messages, QStringList{"A shadow in memory has plain pixels of this color; pick another one."});
    EXPECT_TRUE(d->ValuesSpecialColors[1]->text().endsWith("4EE0h"));

    // Another colour is taken, and the shadow pixels follow it; the defaults
    // then meet a plain pixel of the default shadow colour.
    ui->colors.push_back(App::IntegerToColor(0x0443));
    d->CanvasSpecialColors_MouseDown(1);
    ASSERT_EQ(app().gColorShadow, 0x0443);
    ASSERT_EQ(picture->at(0, 0), 0x0443);
    // A plain pixel of the default shadow colour makes Restore refuse as a whole: the shadow stays
    // 0x0443, and the second message says so.
    picture->set(1, 0, 0x4EE0);
    d->PushButtonRestore->click();
    EXPECT_EQ(app().gColorShadow, 0x0443);
    EXPECT_EQ(picture->at(0, 0), 0x0443);
    EXPECT_EQ(picture->at(1, 0), 0x4EE0);
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1], "A shadow in memory has plain pixels of a default color; the colors stay as they were.");
}

// ---- quit

TEST_F(WindowPreferencesTest, QuittingWithTheDialogOpenWritesAChangedHullFragment)
{
    // Quitting closes the dialog first, which hands the typed text to App. Event_Close then writes
    // the settings file, with CRLF line endings and "key = value" lines.
    WindowPreferences* d = openPreferences();
    d->EditFieldGeneralCC5Hull->setText("body");
    ASSERT_TRUE(closeEveryWindow());
    app().Event_Close();
    QFile f(QDir(settingsFolder.path()).filePath("Umbrak.ini"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("\r\nCC5HullString = body\r\n"));
}
