/*
 * Asks in a modal dialog which encoding a new hotpoint table file should use, and writes the
 * answer into the hotpoint table window instead of returning it. instance reuses the unanswered
 * dialog held in a QPointer, or builds a new hidden one. Save and Cancel store an encoding and a
 * proceed value on WindowHotTable::instance() and then call finish. finish ends the dialog only
 * once, forgets it and schedules its deletion, so the next instance() call starts fresh.
 */
#include "cc2/hottable/WindowEXEVersion.h"

#include "app/PixelTextUi.h"
#include "cc2/hottable/WindowHotTable.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// QPointer clears itself when the dialog is destroyed, so instance never hands out a deleted
// dialog.
QPointer<WindowEXEVersion> theDialog;

} // namespace

WindowEXEVersion* WindowEXEVersion::instance()
{
    // The dialog is created with no parent and stays hidden until a caller shows or runs it.
    if (!theDialog)
        theDialog = new WindowEXEVersion();
    return theDialog;
}

WindowEXEVersion::WindowEXEVersion()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    Layout();
    CreateControls();
    AddMenuHandlers();
}

void WindowEXEVersion::Layout()
{
    // No menu bar: no command runs beneath a modal dialog.
    setWindowTitle(QStringLiteral("Select hotpoint-table's data encoding"));
    setModal(true);
    setFixedSize(501, 211);
}

void WindowEXEVersion::CreateControls()
{
    _CreateControls0();
}

void WindowEXEVersion::_CreateControls0()
{
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(93, 14, 396, 98);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setStyleSheet(QStringLiteral("color: black"));
    StaticText1->setText(QStringLiteral(
        "The file selected is no valid CC2.EXE (PC) / ABTF appl. (MAC). The tool will write the hotpoint-table to a "
        "new plain file, overwriting an existing file probably. You can use these datas to patch the desired "
        "application file later on. You must decide which data encoding to use:"));
    setPixelTextSize(StaticText1, 12);

    auto* group = new QButtonGroup(this);
    // Index i is both the button id in the group and the array slot, so 0 is PC and 1 is
    // Macintosh, the order PushButtonSave_Action tests.
    const char* captions[2] = {"PC: Little Endian 4 bytes per hotpoint", "MAC: 3 bytes per hotpoint"};
    for (int i = 0; i < 2; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(captions[i]), this);
        radio->setObjectName(QStringLiteral("RadioButtonEncoding%1").arg(i));
        // Each button sits 24 pixels below the previous one, inside the area under the text.
        radio->setGeometry(145, 100 + 24 * i, 300, 20);
        setPixelTextSize(radio, 12);
        group->addButton(radio, i);
        RadioButtonEncoding[size_t(i)] = radio;
    }
    // QButtonGroup is exclusive by default, so after this exactly one encoding is checked.
    RadioButtonEncoding[0]->setChecked(true);

    PushButtonSave = new QPushButton(QStringLiteral("Save"), this);
    PushButtonSave->setObjectName(QStringLiteral("PushButtonSave"));
    PushButtonSave->setGeometry(353, 170, 75, 20);
    // Save is the default button, so Return presses it; Cancel is kept from becoming the default
    // when it gets focus.
    PushButtonSave->setDefault(true);
    setPixelTextSize(PushButtonSave, 12);
    connect(PushButtonSave, &QPushButton::clicked, this, &WindowEXEVersion::PushButtonSave_Action);

    PushButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    PushButtonCancel->setObjectName(QStringLiteral("PushButtonCancel"));
    PushButtonCancel->setGeometry(232, 170, 75, 20);
    PushButtonCancel->setAutoDefault(false);
    setPixelTextSize(PushButtonCancel, 12);
    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowEXEVersion::PushButtonCancel_Action);
}

void WindowEXEVersion::AddMenuHandlers()
{
    // The dialog handles no menu command.
}

void WindowEXEVersion::PushButtonSave_Action()
{
    WindowHotTable* table = WindowHotTable::instance();
    // Macintosh is tested first; the None branch is reached only when neither button is checked.
    if (RadioButtonEncoding[1]->isChecked())
        table->externalReturnEncoding = WindowHotTable::HotTableEncodingMac;
    else if (RadioButtonEncoding[0]->isChecked())
        table->externalReturnEncoding = WindowHotTable::HotTableEncodingPC;
    else
        table->externalReturnEncoding = WindowHotTable::HotTableEncodingNone;
    // The encoding is stored before the proceed value, so a caller that sees Yes also finds the
    // encoding set.
    table->externalReturnProceed = WindowHotTable::HotTableProceedYes;
    finish(QDialog::Accepted);
}

void WindowEXEVersion::PushButtonCancel_Action()
{
    WindowHotTable* table = WindowHotTable::instance();
    table->externalReturnEncoding = WindowHotTable::HotTableEncodingNone;
    table->externalReturnProceed = WindowHotTable::HotTableProceedNo;
    finish(QDialog::Rejected);
}

void WindowEXEVersion::finish(int result)
{
    // The guard makes a second call, such as a repeated click, a no-op, so done and deleteLater
    // run once.
    if (finished_)
        return;
    finished_ = true;
    // The global is cleared only if it still points at this dialog, so a newer dialog is not
    // forgotten.
    if (theDialog == this)
        theDialog.clear();
    done(result);
    // Deletion is deferred to the event loop, so the object still exists while the button slot
    // that called finish returns.
    deleteLater();
}
