/*
 * Drives the dialog that asks which encoding, PC or Macintosh, a hotpoint table gets. A Save or
 * Cancel click writes the answer into the table window's externalReturnEncoding and
 * externalReturnProceed, hides the dialog and gives it up, so the next request builds a new one.
 * The last test runs it twice through PatchABTF's Save as path with scripted modal answers and
 * tells the chosen encoding by each written file's size.
 */
#include "cc2/hottable/HotTableWindowFixture.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <ostream>

namespace {

using EncodingDialog = HotTableWindowTest;

// One button press: whether Macintosh is picked first, whether Save or Cancel is clicked, and the
// encoding (0 PC, 1 Macintosh, -1 none) and proceed value the window should receive.
struct Answer {
    const char* name;
    bool chooseMac;
    bool save;
    int encoding;
    int proceed;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

class EncodingDialogAnswers : public HotTableWindowTest, public ::testing::WithParamInterface<Answer> {};

} // namespace

TEST_P(EncodingDialogAnswers, LeaveEncodingAndProceedInTheTableWindow)
{
    const Answer& a = GetParam();
    // Neither answer writes 7, so the checks show the dialog set both fields.
    table->externalReturnEncoding = 7;
    table->externalReturnProceed = 7;
    QPointer<WindowEXEVersion> dialog = WindowEXEVersion::instance();
    dialog->show();
    EXPECT_TRUE(dialog->RadioButtonEncoding[0]->isChecked());
    if (a.chooseMac)
        dialog->RadioButtonEncoding[1]->setChecked(true);
    // Picking Macintosh must turn PC off.
    EXPECT_FALSE(dialog->RadioButtonEncoding[0]->isChecked() && dialog->RadioButtonEncoding[1]->isChecked());
    (a.save ? dialog->PushButtonSave : dialog->PushButtonCancel)->click();
    EXPECT_EQ(table->externalReturnEncoding, a.encoding);
    EXPECT_EQ(table->externalReturnProceed, a.proceed);
    EXPECT_FALSE(dialog->isVisible());
    // A dialog that has answered is given up: the next request is a new one.
    EXPECT_NE(WindowEXEVersion::instance(), dialog.data());
    // Flushing deferred deletes shows the given-up dialog was scheduled for deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

// Cancel gives encoding -1 and proceed 0 whichever button was checked.
INSTANTIATE_TEST_SUITE_P(Buttons, EncodingDialogAnswers,
                         ::testing::Values(Answer{"SaveWithPC", false, true, 0, 1},
                                           Answer{"SaveWithMac", true, true, 1, 1},
                                           Answer{"CancelWithPC", false, false, -1, 0},
                                           Answer{"CancelWithMac", true, false, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EncodingDialog, IsBuiltAsSpecifiedAndReturnPressesSave)
{
    WindowEXEVersion* dialog = WindowEXEVersion::instance();
    EXPECT_EQ(dialog->windowTitle(), "Select hotpoint-table's data encoding");
    EXPECT_EQ(dialog->size(), QSize(501, 211));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(dialog->StaticText1->text().startsWith("The file selected is no valid CC2.EXE (PC) / ABTF appl."));
    EXPECT_EQ(dialog->RadioButtonEncoding[0]->text(), "PC: Little Endian 4 bytes per hotpoint");
    EXPECT_EQ(dialog->RadioButtonEncoding[1]->text(), "MAC: 3 bytes per hotpoint");
    EXPECT_TRUE(dialog->PushButtonSave->isDefault());
    EXPECT_FALSE(dialog->PushButtonCancel->isDefault());

    dialog->show();
    dialog->RadioButtonEncoding[1]->setChecked(true);
    QTest::keyClick(dialog, Qt::Key_Escape);  // no cancel key: nothing happens
    EXPECT_TRUE(dialog->isVisible());
    // Still -1, the fresh window's value, so Escape gave no answer.
    EXPECT_EQ(table->externalReturnProceed, -1);
    // Return presses the default Save button with the Macintosh choice made above.
    QTest::keyClick(dialog, Qt::Key_Return);
    EXPECT_EQ(table->externalReturnEncoding, 1);
    EXPECT_EQ(table->externalReturnProceed, 1);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(EncodingDialog, EveryShowingStartsWithThePCEncoding)
{
    // The first Save as chooses MAC; the second showing offers PC again.
    bool pcOnAtSecondShowing = false;
    // The first modal run answers Macintosh; the second records whether PC was checked again
    // before saving.
    answerEncoding(true);
    ui->modalHandlers.push_back([&pcOnAtSecondShowing](QObject* d) {
        auto* dialog = qobject_cast<WindowEXEVersion*>(d);
        pcOnAtSecondShowing = dialog->RadioButtonEncoding[0]->isChecked();
        dialog->PushButtonSave->click();
        return 1;
    });
    ui->savePaths = {tempPath("first"), tempPath("second")};
    EXPECT_TRUE(table->PatchABTF(true));
    EXPECT_TRUE(table->PatchABTF(true));
    EXPECT_EQ(ui->modalRuns, 2);
    EXPECT_TRUE(pcOnAtSecondShowing);
    // Macintosh writes 174 * 3 + 4 = 526 bytes and PC 174 * 4 + 4 = 700, so the sizes show each
    // showing's encoding.
    EXPECT_EQ(bytesOf(tempPath("first")).size(), 526);
    EXPECT_EQ(bytesOf(tempPath("second")).size(), 700);
}
