#include "editor/files/GameFilesFixture.h"

#include "app/MenuBar1.h"
#include "support/QtWarningLog.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <vector>

// A CC3 vehicle loaded from its files into the window in front, and keys
// pressed where the user's keys go, on the widget with the focus, so that
// they take the route of a real key.
class ShortcutKeysTest : public GameFilesTest {
public:
    // What the cases do, as the user does it.
    static void keys(const QString& text)
    {
        for (const QChar ch : text) {
            ASSERT_TRUE(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
        }
    }
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        ASSERT_TRUE(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        settle();
    }
    // A click on a Hot-X cell of a list and two digits typed.
    static void typeIntoCell(QTableWidget* list, int row, const QString& digits)
    {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
        keys(digits);
        ASSERT_TRUE(openEditor(list));
    }
    // The same in the shadow group's "all" row.
    static void typeIntoAllRow(WindowEditing& w, const QString& digits)
    {
        typeIntoCell(w.ListBoxHotAll[WindowEditing::HotGroupShadow], 0, digits);
    }
    static void nudgeRight(WindowEditing& w)
    {
        QToolButton* right = w.BevelButtonHotCorr[WindowEditing::HotCorrArrowRight];
        QTest::mouseClick(right, Qt::LeftButton, {}, right->rect().center());
    }
    // The Hot-X of every NORMAL shadow picture of the written file; none
    // when it does not read.
    static std::vector<int> savedHotX(const QString& nsd)
    {
        VehicleTeamClass saved;
        saved.Init();
        saved.ShadowS->FullPath = nsd;
        if (!saved.LoadShadowSprites(false, false))
            return {};
        const auto& hotX = saved.ShadowS->HotX;
        return std::vector<int>(hotX.begin(), hotX.begin() + saved.ShadowS->PicCount);
    }

protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        loadCC3Vehicle();
        activate();
        ASSERT_EQ(MenuBar1::instance().frontWindow(), window.data());
    }

    QtWarningLog qtWarnings;
};

// Right after a change that did not come through a menu, Ctrl+S saves;
// right after the save, it does nothing.
struct SaveShortcutCase {
    const char* name;
    std::function<void(WindowEditing&)> change;
    int savedHotX;  // of every NORMAL shadow picture in the written file
};

void PrintTo(const SaveShortcutCase& c, std::ostream* os) { *os << c.name; }

class SaveShortcut : public ShortcutKeysTest, public ::testing::WithParamInterface<SaveShortcutCase> {};

TEST_P(SaveShortcut, WritesTheFileRightAfterTheChangeAndNothingAfterTheSave)
{
    const SaveShortcutCase& c = GetParam();
    WindowEditing& w = *window;
    const QString nsd = tempPath("tank.NSD");
    const QByteArray before = bytesOf(nsd);

    c.change(w);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(bytesOf(nsd), before);
    EXPECT_FALSE(w.wVehicle->changedShadows);
    EXPECT_EQ(savedHotX(nsd), std::vector<int>(32, c.savedHotX));

    // Saved: "Save" is disabled, and its shortcut writes nothing again.
    ASSERT_TRUE(QFile::remove(nsd));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(QFileInfo::exists(nsd));
    EXPECT_FALSE(MenuBar1::instance().item("FileSave")->isEnabled());
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

// The loaded NORMAL shadows have Hot-X 2.
INSTANTIATE_TEST_SUITE_P(
    Changes, SaveShortcut,
    ::testing::Values(SaveShortcutCase{"TypedIntoACell",
                                       [](WindowEditing& w) {
                                           SaveShortcut::typeIntoAllRow(w, "20");
                                           SaveShortcut::press(Qt::Key_Return);
                                       },
                                       20},
                      SaveShortcutCase{"ArrowButton", [](WindowEditing& w) { SaveShortcut::nudgeRight(w); }, 3},
                      // The typed value, still in its editor, counts as a
                      // change: Ctrl+S enters it and saves it.
                      SaveShortcutCase{"EditorOpen",
                                       [](WindowEditing& w) { SaveShortcut::typeIntoAllRow(w, "20"); }, 20},
                      // The typed value, still in its editor, is saved with
                      // the nudge before it.
                      SaveShortcutCase{"EditorStillOpen",
                                       [](WindowEditing& w) {
                                           SaveShortcut::nudgeRight(w);
                                           SaveShortcut::typeIntoAllRow(w, "20");
                                       },
                                       20}),
    [](const ::testing::TestParamInfo<SaveShortcutCase>& info) { return std::string(info.param.name); });

// A value still in its cell editor: the File menu shows Save enabled
// exactly when Ctrl+S then saves. A value that entering would set counts,
// the value the cell shows too (entering it marks the set changed all the
// same); an editor nothing was typed into and a text the number parser
// refuses do not, and Ctrl+S then leaves the editor open with its text.
struct PendingValueCase {
    const char* name;
    int row;            // of the per-frame list; -1: the "all" row
    const char* typed;  // none: the editor opened by F2, nothing typed
    bool counts;        // and so saved as the Hot-X of the row's pictures
};

void PrintTo(const PendingValueCase& c, std::ostream* os) { *os << c.name; }

class PendingValue : public ShortcutKeysTest, public ::testing::WithParamInterface<PendingValueCase> {};

TEST_P(PendingValue, TheMenuShowsSaveEnabledExactlyWhenItsShortcutSaves)
{
    const PendingValueCase& c = GetParam();
    WindowEditing& w = *window;
    MenuBar1& bar = MenuBar1::instance();
    // A save writes the same bytes again when the value is the one the
    // file holds: the file holds other bytes until a save.
    const QString nsd = tempPath("tank.NSD");
    const QByteArray stale("not saved");
    QFile file(nsd);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(stale);
    file.close();
    const int group = WindowEditing::HotGroupShadow;
    if (c.row >= 0)
        w.RadioButtonHotList[group]->click();
    QTableWidget* list = (c.row >= 0 ? w.ListBoxHotList : w.ListBoxHotAll)[group];
    const int row = std::max(c.row, 0);
    if (c.typed) {
        typeIntoCell(list, row, c.typed);
    } else {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 1)).center());
        press(Qt::Key_F2);
    }
    const QPointer<QLineEdit> editor = openEditor(list);
    ASSERT_TRUE(editor);
    const QString text = editor->text();

    // The offscreen platform makes an opened menu the active window, which
    // closes the editor: the menu is only about to open here.
    emit bar.menu("FileMenu")->aboutToShow();
    EXPECT_EQ(bar.item("FileSave")->isEnabled(), c.counts);
    ASSERT_TRUE(editor);
    ASSERT_EQ(openEditor(list), editor.data());
    ASSERT_EQ(QApplication::focusWidget(), editor.data());

    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(bytesOf(nsd) != stale, c.counts);
    EXPECT_FALSE(w.wVehicle->changedShadows);
    if (c.counts) {
        EXPECT_FALSE(openEditor(list));
        // The loaded NORMAL shadows have Hot-X 2; row r shows picture r.
        std::vector<int> expected(32, c.row >= 0 ? 2 : QString(c.typed).toInt());
        if (c.row >= 0)
            expected[size_t(c.row)] = QString(c.typed).toInt();
        EXPECT_EQ(savedHotX(nsd), expected);
    } else {
        ASSERT_TRUE(editor);
        EXPECT_EQ(openEditor(list), editor.data());
        EXPECT_EQ(editor->text(), text);
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.join('\n').toStdString();
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    CellEditor, PendingValue,
    ::testing::Values(PendingValueCase{"Typed", -1, "20", true},
                      PendingValueCase{"TheValueTheCellShows", -1, "2", true},
                      PendingValueCase{"Refused", -1, "2x", false},
                      PendingValueCase{"NothingTyped", -1, nullptr, false},
                      PendingValueCase{"TypedIntoARow", 5, "20", true},
                      PendingValueCase{"RefusedInARow", 5, "x", false}),
    [](const ::testing::TestParamInfo<PendingValueCase>& info) { return std::string(info.param.name); });

// A real menu, opened with Alt+F or by a click on its title and closed with
// Escape, leaves the value typed into a cell in its editor: the focus
// passes to the menu and the menu bar, and no value goes in, no picture
// changes and no undo step is made. The second Escape gives the focus back
// to the editor, and Return enters the value.
struct MenuOpeningCase {
    const char* name;
    bool byKey;  // Alt+F, else a click on "File"
};

void PrintTo(const MenuOpeningCase& c, std::ostream* os) { *os << c.name; }

class MenuOpening : public ShortcutKeysTest, public ::testing::WithParamInterface<MenuOpeningCase> {};

TEST_P(MenuOpening, AMenuOpenedAndClosedEntersNoTypedValue)
{
    WindowEditing& w = *window;
    MenuBar1& bar = MenuBar1::instance();
    QTableWidget* list = w.ListBoxHotAll[WindowEditing::HotGroupShadow];
    typeIntoAllRow(w, "20");
    const QPointer<QLineEdit> editor = openEditor(list);
    ASSERT_TRUE(editor);
    const bool undoBefore = w.undoPending();
    // Every key goes where the user's key goes: to the open menu, else to
    // the widget with the focus.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* to = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        ASSERT_TRUE(to);
        QTest::keyClick(to, k, modifiers);
        settle();
    };
    const auto unchanged = [&](const char* when) {
        SCOPED_TRACE(when);
        ASSERT_TRUE(editor);
        EXPECT_EQ(openEditor(list), editor.data());
        EXPECT_EQ(editor->text(), QStringLiteral("20"));
        EXPECT_EQ(w.wVehicle->ShadowS->HotX[0], 2);
        EXPECT_FALSE(w.wVehicle->changedShadows);
        EXPECT_EQ(w.undoPending(), undoBefore);
    };

    QMenu* file = bar.menu("FileMenu");
    if (GetParam().byKey) {
        key(Qt::Key_F, Qt::AltModifier);
    } else {
        QMenuBar* menuBar = w.menuBar();
        QTest::mouseClick(menuBar, Qt::LeftButton, {}, menuBar->actionGeometry(file->menuAction()).center());
        settle();
    }
    EXPECT_TRUE(file->isVisible());
    unchanged("the File menu open");
    key(Qt::Key_Escape);
    EXPECT_FALSE(file->isVisible());
    unchanged("the File menu closed");
    if (QApplication::focusWidget() != editor.data()) {
        key(Qt::Key_Escape);
        unchanged("the menu bar left");
    }
    EXPECT_EQ(QApplication::focusWidget(), editor.data());

    key(Qt::Key_Return);
    EXPECT_FALSE(openEditor(list));
    EXPECT_EQ(w.wVehicle->ShadowS->HotX[0], 20);
    EXPECT_TRUE(w.wVehicle->changedShadows);
    EXPECT_TRUE(qtWarnings.warnings().isEmpty()) << qtWarnings.warnings().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Opened, MenuOpening,
                         ::testing::Values(MenuOpeningCase{"WithAltF", true}, MenuOpeningCase{"ByAClick", false}),
                         [](const ::testing::TestParamInfo<MenuOpeningCase>& info) {
                             return std::string(info.param.name);
                         });
