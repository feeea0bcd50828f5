#include "app/MenuBar1.h"
#include "cc2/hottable/WindowHotTable.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "support/AppFixture.h"
#include "support/LeftoverCleanup.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

using TestIsolation = AppFixture;

// Whether a window of the program is on screen or exists at all.
int userWindows(bool visibleOnly)
{
    int count = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (isUserWindow(w) && (!visibleOnly || w->isVisible()))
            ++count;
    return count;
}

} // namespace

// The test programs pass in any order: whatever ran before, a test finds no
// window of the program and the menu items as they were built.
TEST_F(TestIsolation, ATestFindsNoWindowAndTheMenuAsBuilt)
{
    EXPECT_EQ(userWindows(false), 0);
    EXPECT_FALSE(WindowTools::exists());
    EXPECT_FALSE(WindowHotTable::existing());
    EXPECT_TRUE(WindowEditing::openWindows().isEmpty());
    MenuBar1& bar = MenuBar1::instance();
    EXPECT_EQ(bar.item("FileSaveAs")->text(), QString("Save as..."));
    EXPECT_EQ(bar.item("ActionsClearShadows")->text(), QString("Clear all shadows (NORMAL)"));
    EXPECT_EQ(bar.frontWindow(), nullptr);
    EXPECT_FALSE(bar.hasApplicationHandler("FileNew"));
}

// What a test builds and leaves, the cleanup after it deletes, without a
// save question; a window it found and showed is hidden again, and the
// menu items get back what the test changed.
TEST_F(TestIsolation, WhatATestLeavesIsTakenAwayAndWhatItFoundIsKept)
{
    QWidget foundHidden;
    QWidget foundShown;
    foundShown.show();
    const ::testing::TestInfo& info = *::testing::UnitTest::GetInstance()->current_test_info();
    LeftoverCleanup cleanup;
    cleanup.OnTestStart(info);

    MenuBar1& bar = MenuBar1::instance();
    QAction* saveAs = bar.item("FileSaveAs");
    QAction* undo = bar.item("EditUndo");
    const QString caption = saveAs->text();
    const bool undoEnabled = undo->isEnabled();
    const bool boundBefore = bar.hasApplicationHandler("ArchivesExtractAZP");

    QPointer<WindowTools> palette = WindowTools::instance();
    QPointer<WindowHotTable> table = WindowHotTable::instance(NewWindow::Hidden);
    QPointer<WindowEditing> editor = new WindowEditing();
    editor->wVehicle->changedShadows = true;
    editor->show();
    QPointer<QWidget> plain = new QWidget;
    foundHidden.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
    saveAs->setText("Save as (CC2)...");
    undo->setEnabled(!undoEnabled);
    bar.AddMenuHandler("ArchivesExtractAZP", [] { return false; });

    cleanup.OnTestEnd(info);
    EXPECT_FALSE(palette);
    EXPECT_FALSE(WindowTools::exists());
    EXPECT_FALSE(table);
    EXPECT_FALSE(editor);
    EXPECT_FALSE(plain);
    EXPECT_TRUE(ui->questions.isEmpty());
    EXPECT_FALSE(foundHidden.isVisible());
    EXPECT_TRUE(foundShown.isVisible());
    EXPECT_EQ(userWindows(true), 1);
    EXPECT_EQ(saveAs->text(), caption);
    EXPECT_EQ(undo->isEnabled(), undoEnabled);
    EXPECT_EQ(bar.hasApplicationHandler("ArchivesExtractAZP"), boundBefore);
}
