/*
 * Runs the dialog that brings every picture of a shadow set to one common width and height. The
 * caller gets the dialog from instance() and then calls InitFields, which stores the shared set
 * and fills both fields with the set's common minimum size. Set parses both fields and asks the
 * set whether it accepts that size. Only then does it normalize the set and finish with Accepted;
 * Cancel finishes with Rejected and changes nothing.
 */
#include "transforms/WindowEqualize.h"

#include "platform/NumberParser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <climits>

namespace {
// A QPointer reads as null once the dialog object is deleted, so instance() then builds a fresh
// one instead of returning a dangling pointer.
QPointer<WindowEqualize> theDialog;
} // namespace

WindowEqualize* WindowEqualize::instance()
{
    // A finished dialog is replaced rather than reopened, so each opening after Set or Cancel
    // starts on a new object.
    if (!theDialog || theDialog->isFinished())
        theDialog = new WindowEqualize();
    return theDialog;
}

WindowEqualize::WindowEqualize()
    : WindowShadowDialog(QStringLiteral("Set Shadow Size"), 425, 220)
{
    CreateControls();
}

void WindowEqualize::CreateControls()
{
    _CreateControls0();
}

void WindowEqualize::_CreateControls0()
{
    StaticTextTitle = addLabel("StaticTextTitle", 30, 16, 360, 20,
                               QStringLiteral("Set all shadow graphics to common size:"), 12);
    StaticTextWidth = addLabel("StaticTextWidth", 60, 57, 100, 20, QStringLiteral("new width:"), 12);
    EditFieldWidth = addField("EditFieldWidth", 170, 54, 80, 22);
    StaticTextHeight = addLabel("StaticTextHeight", 60, 89, 100, 20, QStringLiteral("new height:"), 12);
    EditFieldHeight = addField("EditFieldHeight", 170, 86, 80, 22);
    StaticTextComment = addLabel("StaticTextComment", 30, 124, 360, 40,
                                 QStringLiteral("(This resizing will respect the Hot-X/Hot-Y values. After the "
                                                "resizing all graphics will have the same Hot-X/Hot-Y center and "
                                                "the same size.)"),
                                 10);
    StaticTextComment->setWordWrap(true);
    PushButtonCancel = addButton("PushButtonCancel", 240, 184, QStringLiteral("Cancel"), false);
    PushButtonSet = addButton("PushButtonSet", 330, 184, QStringLiteral("Set"), true);
    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowEqualize::PushButtonCancel_Action);
    connect(PushButtonSet, &QPushButton::clicked, this, &WindowEqualize::PushButtonSet_Action);
}

void WindowEqualize::InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name)
{
    thisVehG = graphic;
    setWindowTitle(QStringLiteral("Set Shadow Size: ") + name);
    StaticTextTitle->setText(zoomed ? QStringLiteral("Enlarge all ZOOMED shadow graphics to common size:")
                                    : QStringLiteral("Enlarge all NORMAL shadow graphics to common size:"));
    // Without a set, the fields keep whatever text they last held.
    if (thisVehG) {
        EditFieldWidth->setText(QString::number(thisVehG->GetCommonMinWidth()));
        EditFieldHeight->setText(QString::number(thisVehG->GetCommonMinHeight()));
    }
}

void WindowEqualize::PushButtonCancel_Action()
{
    finish(QDialog::Rejected);
}

void WindowEqualize::PushButtonSet_Action()
{
    // Typed sizes are minima: the preset size is taken whenever it is larger.
    const std::optional<int> width = NumberParser::parseInt(EditFieldWidth->text(), 1, INT_MAX);
    const std::optional<int> height = NumberParser::parseInt(EditFieldHeight->text(), 1, INT_MAX);
    // Width is checked before height, so when both fields are wrong only the width field is
    // refused. A field holding "0" or "abc" fails the 1..INT_MAX parse and stops here.
    if (!width) {
        refuse(EditFieldWidth);
        return;
    }
    if (!height) {
        refuse(EditFieldHeight);
        return;
    }
    if (thisVehG && !thisVehG->canNormalizeShadows(*width, *height)) {
        // The width is at fault when the set refuses it even with a height
        // of 1; otherwise the height is.
        refuse(thisVehG->canNormalizeShadows(*width, 1) ? EditFieldHeight : EditFieldWidth);
        return;
    }
    // With no set attached, Set still closes the dialog as accepted but changes nothing.
    if (thisVehG)
        thisVehG->NormalizeShadows(*width, *height);
    finish(QDialog::Accepted);
}
