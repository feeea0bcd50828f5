/*
 * Asks a Yes/No/Cancel question through one dialog at a time, held in a guarded pointer. ask fills
 * the dialog, moves it under the window the question is about, runs it through
 * runDialogOverItsWindow and returns App::gYesNoCancel. The constructor presets that value to
 * Cancel, and each button stores its own answer before closing. done forgets the dialog, so the
 * next question builds a new one, since WA_DeleteOnClose deletes this one.
 */
#include "app/WindowYesNoCancel.h"

#include "app/App.h"
#include "platform/QtUiServices.h"
#include "resources/BuiltInImages.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
// Null once the dialog is deleted, and cleared earlier by done.
QPointer<WindowYesNoCancel> theDialog;

QFont textFont()
{
    QFont font = QApplication::font();
    font.setPixelSize(12);
    return font;
}
} // namespace

WindowYesNoCancel* WindowYesNoCancel::instance()
{
    if (!theDialog)
        theDialog = new WindowYesNoCancel();
    return theDialog;
}

bool WindowYesNoCancel::exists()
{
    return !theDialog.isNull();
}

// The parent is whatever window is active when the dialog is built; ask may replace it.
WindowYesNoCancel::WindowYesNoCancel()
    : QDialog(QApplication::activeWindow(),
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Question"));
    setFixedSize(484, 143);
    setSizeGripEnabled(false);

    CanvasIcon = new QLabel(this);
    CanvasIcon->setObjectName(QStringLiteral("CanvasIcon"));
    CanvasIcon->setGeometry(37, 31, 64, 64);
    CanvasIcon->setFocusPolicy(Qt::NoFocus);
    if (const PicturePtr sign = imageCallsign())
        CanvasIcon->setPixmap(pixmapOf(*sign));

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(140, 30, 320, 65);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setTextFormat(Qt::PlainText);
    StaticText1->setFont(textFont());
    QPalette palette = StaticText1->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    StaticText1->setPalette(palette);

    // Buttons share one row at y 107, each 69 by 20 pixels. With autoDefault off, focus never
    // makes a button the default, so Enter always presses Yes.
    const auto makeButton = [this](const char* name, const QString& caption, int left) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(left, 107, 69, 20);
        button->setFont(textFont());
        button->setAutoDefault(false);
        return button;
    };
    // Yes is rightmost (367 to 436), No in the middle, Cancel leftmost at 145.
    PushButtonYes = makeButton("PushButtonYes", QStringLiteral("Yes"), 367);
    PushButtonNo = makeButton("PushButtonNo", QStringLiteral("No"), 276);
    PushButtonCancel = makeButton("PushButtonCancel", QStringLiteral("Cancel"), 145);
    PushButtonYes->setDefault(true);

    connect(PushButtonYes, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonYes_Action);
    connect(PushButtonNo, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonNo_Action);
    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowYesNoCancel::PushButtonCancel_Action);

    // Presets the answer to Cancel, so the close box or Escape, which end the dialog without a
    // button, answer Cancel.
    Event_Open();
}

void WindowYesNoCancel::Event_Open()
{
    App::instance().gYesNoCancel = App::YesNoCancelCancel;
}

// The answer is stored before close, so it is already in place when the modal run returns to ask.
void WindowYesNoCancel::answerAndClose(int answer)
{
    App::instance().gYesNoCancel = answer;
    close();
}

void WindowYesNoCancel::PushButtonYes_Action()
{
    answerAndClose(App::YesNoCancelYes);
}

void WindowYesNoCancel::PushButtonNo_Action()
{
    answerAndClose(App::YesNoCancelNo);
}

void WindowYesNoCancel::PushButtonCancel_Action()
{
    answerAndClose(App::YesNoCancelCancel);
}

void WindowYesNoCancel::done(int result)
{
    // A dialog that has answered is on its way out: the next question gets a
    // fresh one even before this one is deleted.
    if (theDialog == this)
        theDialog = nullptr;
    QDialog::done(result);
}

int WindowYesNoCancel::ask(const QString& question, bool offerCancel, QWidget* about)
{
    WindowYesNoCancel* dialog = instance();
    dialog->hide();
    // When about is null or already the parent, the dialog keeps its parent. The current window
    // flags are passed so it stays a dialog window.
    if (about && dialog->parentWidget() != about)
        dialog->setParent(about, dialog->windowFlags());
    dialog->StaticText1->setText(question);
    // With offerCancel false only Cancel is hidden; the close box still leaves the preset Cancel
    // answer.
    dialog->PushButtonCancel->setVisible(offerCancel);
    dialog->setWindowModality(Qt::ApplicationModal);
    runDialogOverItsWindow(*dialog);
    // The value the pressed button stored, else the Cancel preset from Event_Open.
    return App::instance().gYesNoCancel;
}
