#include "editor/files/GameFilesFixture.h"

#include "app/MenuBar1.h"
#include "support/QtWarningLog.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QToolButton>

#include <functional>

// Ctrl+S pressed where the user's keys go, on the widget with the focus, so
// that it takes the route of a real key: right after a change that did not
// come through a menu, the shortcut saves; right after the save, it does
// nothing.
struct SaveShortcutCase {
    const char* name;
    std::function<void(WindowEditing&)> change;
    int savedHotX;  // of every NORMAL shadow picture in the written file
};

void PrintTo(const SaveShortcutCase& c, std::ostream* os) { *os << c.name; }

class SaveShortcut : public GameFilesTest, public ::testing::WithParamInterface<SaveShortcutCase> {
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
    // A click on the shadow group's "all" Hot-X cell and two digits typed.
    static void typeIntoAllRow(WindowEditing& w, const QString& digits)
    {
        QTableWidget* all = w.ListBoxHotAll[WindowEditing::HotGroupShadow];
        QTest::mouseClick(all->viewport(), Qt::LeftButton, {}, all->visualItemRect(all->item(0, 1)).center());
        keys(digits);
        ASSERT_TRUE(openEditor(all));
    }
    static void nudgeRight(WindowEditing& w)
    {
        QToolButton* right = w.BevelButtonHotCorr[WindowEditing::HotCorrArrowRight];
        QTest::mouseClick(right, Qt::LeftButton, {}, right->rect().center());
    }

protected:
    QtWarningLog qtWarnings;
};

TEST_P(SaveShortcut, WritesTheFileRightAfterTheChangeAndNothingAfterTheSave)
{
    const SaveShortcutCase& c = GetParam();
    loadCC3Vehicle();
    activate();
    WindowEditing& w = *window;
    ASSERT_EQ(MenuBar1::instance().frontWindow(), &w);
    const QString nsd = tempPath("tank.NSD");
    const QByteArray before = bytesOf(nsd);

    c.change(w);
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_NE(bytesOf(nsd), before);
    EXPECT_FALSE(w.wVehicle->changedShadows);
    VehicleTeamClass saved;
    saved.Init();
    saved.ShadowS->FullPath = nsd;
    ASSERT_TRUE(saved.LoadShadowSprites(false, false));
    ASSERT_EQ(saved.ShadowS->PicCount, 32);
    for (int p = 0; p < 32; ++p)
        EXPECT_EQ(saved.ShadowS->HotX[size_t(p)], c.savedHotX) << p;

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
                      // The typed value, still in its editor, is entered and
                      // saved: Ctrl+S finds it changed.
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
