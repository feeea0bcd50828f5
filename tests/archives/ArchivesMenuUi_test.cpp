/*
 * Checks, for each Archives menu item, that triggering it reaches its command, whose first act is
 * exactly one open or folder dialog under the expected title; the scripted UI cancels that dialog,
 * so no message may follow.
 */
#include "app/AppStartupUi.h"
#include "app/MenuBar1.h"
#include "support/AppFixture.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

struct MenuCase {
    const char* item;
    const char* firstDialog;  // the title of the dialog the command opens first
    bool asksForAFile;        // an open dialog, else a folder dialog
};

void PrintTo(const MenuCase& c, std::ostream* os) { *os << c.item; }

class ArchivesMenu : public AppFixture, public ::testing::WithParamInterface<MenuCase> {};

TEST_P(ArchivesMenu, ItemsReachTheirCommands)
{
    // The handlers must be installed before the item is looked up and triggered, or the action
    // would reach no command.
    _ApplicationAddMenuHandlers();
    QAction* action = MenuBar1::instance().item(GetParam().item);
    ASSERT_NE(action, nullptr);
    action->trigger();  // the dialog is cancelled: nothing else happens
    const auto& requests = GetParam().asksForAFile ? ui->openRequests : ui->folderRequests;
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].title, QString(GetParam().firstDialog));
    // Exactly one dialog of either kind may be asked for.
    EXPECT_EQ(ui->openRequests.size() + ui->folderRequests.size(), 1u);
    EXPECT_TRUE(ui->messages.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Items, ArchivesMenu,
    ::testing::Values(MenuCase{"ArchivesExtractAZP", "Select a CC4/CC5-AZP-File for Input", true},
                      MenuCase{"ArchivesRepackAZP", "Select CC4/CC5/RtB-*.azp-Folder for Input", false},
                      MenuCase{"ArchivesExtractZFX", "Select a CC3-ZFX-File for Input", true},
                      MenuCase{"ArchivesRepackZFX", "Select a Folder for Input", false}),
    [](const auto& info) { return std::string(info.param.item); });

} // namespace
