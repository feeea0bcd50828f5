/*
 * Builds and runs the modal dialog that turns or flips shadow pictures. Seven exclusive radio
 * buttons, one per operation, write their index into myRotationDirection; static tables place the
 * decorative icons and the ampersands that go between them. instance() hands out the current
 * dialog until it has finished, and the caller must then call InitFields before showing it, which
 * binds the graphic and the picture on view and resets the choice to the first operation. The
 * Rotate button turns the chosen scope into a slot range with scopeRange and passes it to
 * VehicleGraphicClass::Rotate, together with the hotpoint flag and the operation, before finishing
 * Accepted. Cancel finishes Rejected.
 */
#include "transforms/WindowRotateShadow.h"

#include "app/PixelTextUi.h"
#include "resources/BuiltInImages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The guarded pointer turns null once finish()'s deferred deletion has run, so instance() sees
// either null, a finished dialog awaiting deletion, or a live one.
QPointer<WindowRotateShadow> theDialog;

// The operation buttons, in the order of the operation values.
const char* const OperationCaptions[WindowRotateShadow::OperationCount] = {
    "90\u00B0 clockwise",
    "180\u00B0",
    "90\u00B0 counter-clockwise",
    "90\u00B0 clockwise && flip horizontally",
    "90\u00B0 clockwise && flip vertically",
    "flip horizontally",
    "flip vertically",
};

using IconAccessor = PicturePtr (*)();

// Where each icon sits (dialog pixels for the icons beside the help texts,
// group box pixels for those beside the operations) and what it shows; an
// ampersand follows the icons that name a turn and a flip together.
struct IconPlace {
    int left;
    int top;
    IconAccessor picture;
    bool inGroupBox;
};

constexpr int RowTop = 20;
constexpr int RowStep = 20;
constexpr int IconLeft = 222;
// Leaves 258 - 246 = 12 pixels after a 24-pixel first icon at 222, the exact width of the
// ampersand label placed there.
constexpr int SecondIconLeft = IconLeft + 24 + 12;

// Puts a 24-pixel icon 2 pixels above its 20-pixel radio row so the two share a centre; for row 3,
// 20 + 60 - 2 = 78, and the icon spans 78..102 around the row's 80..100.
constexpr int rowTop(int row) { return RowTop + RowStep * row - 2; }

// Entries 0..7 follow the operation rows, with no icon on row 1 (180°); entries 8..11 sit in
// dialog coordinates beside the two help texts.
const IconPlace IconPlaces[WindowRotateShadow::IconCount] = {
    {IconLeft, rowTop(0), imageRotateRight, true},
    {IconLeft, rowTop(2), imageRotateLeft, true},
    {IconLeft, rowTop(3), imageRotateRight, true},
    {SecondIconLeft, rowTop(3), imageFlipHoriz, true},
    {IconLeft, rowTop(4), imageRotateRight, true},
    {SecondIconLeft, rowTop(4), imageFlipVert, true},
    {IconLeft, rowTop(5), imageFlipHoriz, true},
    {IconLeft, rowTop(6), imageFlipVert, true},
    {350, 122, imageRotateRight, false},
    {386, 122, imageFlipHoriz, false},
    {350, 170, imageRotateRight, false},
    {386, 170, imageFlipVert, false},
};

// The ampersands between the two icons of icons 2 and 3, 4 and 5, 8 and 9, 10 and 11.
const int AmpersandAfterIcon[4] = {2, 4, 8, 10};

} // namespace

WindowRotateShadow* WindowRotateShadow::instance()
{
    // A finished dialog still pending deletion is never reused, so each opening gets fresh
    // controls.
    if (!theDialog || theDialog->isFinished())
        theDialog = new WindowRotateShadow();
    return theDialog;
}

WindowRotateShadow::WindowRotateShadow()
    : WindowShadowDialog(QStringLiteral("Rotate Shadow Graphics"), 600, 250)
{
    CreateControls();
}

void WindowRotateShadow::CreateControls()
{
    _CreateControls0();
}

void WindowRotateShadow::_CreateControls0()
{
    StaticTextTitle = addLabel("StaticTextTitle", 20, 8, 560, 20, QStringLiteral("Rotate and/or flip shadows:"), 12);

    GroupBoxDirections = new QGroupBox(QStringLiteral("available operations:"), this);
    GroupBoxDirections->setObjectName(QStringLiteral("GroupBoxDirections"));
    GroupBoxDirections->setGeometry(20, 32, 320, 173);
    setPixelTextSize(GroupBoxDirections, 12);
    auto* operations = new QButtonGroup(this);
    for (int i = 0; i < OperationCount; ++i) {
        // Row i starts at 20 + 20·i, and the width IconLeft - 12 = 210 ends the caption before the
        // icon column at 222.
        auto* radio = placeControl<QRadioButton>(GroupBoxDirections, QStringLiteral("RadioButtonDirection%1").arg(i),
                                                 QRect(10, RowTop + RowStep * i, IconLeft - 12, 20), 12,
                                                 QString::fromUtf8(OperationCaptions[i]));
        operations->addButton(radio, i);
        // toggled fires both for the button being unchecked and for the one being checked; the
        // action ignores the unchecked one.
        connect(radio, &QRadioButton::toggled, this, [this, i] { RadioButtonDirection_Action(i); });
        RadioButtonDirection[size_t(i)] = radio;
    }

    for (int i = 0; i < IconCount; ++i) {
        const IconPlace& place = IconPlaces[i];
        // The parent decides which coordinate space the table's left and top values are read in.
        auto* icon = new QLabel(place.inGroupBox ? static_cast<QWidget*>(GroupBoxDirections) : this);
        icon->setObjectName(QStringLiteral("CanvasDirection%1").arg(i));
        icon->setGeometry(place.left, place.top, 24, 24);
        icon->setAlignment(Qt::AlignCenter);
        icon->setFocusPolicy(Qt::NoFocus);
        icon->setPixmap(pixmapOf(*place.picture()));
        CanvasDirection[size_t(i)] = icon;
    }
    for (int k = 0; k < 4; ++k) {
        const IconPlace& before = IconPlaces[AmpersandAfterIcon[k]];
        auto* amp = new QLabel(QStringLiteral("&"), before.inGroupBox ? static_cast<QWidget*>(GroupBoxDirections) : this);
        amp->setObjectName(QStringLiteral("StaticTextAmpersand%1").arg(k));
        // Sits right after the first icon, for example 246..258 for icon 2 at 222; the 3-pixel
        // drop centres the 20-pixel text on the 24-pixel icon.
        amp->setGeometry(before.left + 24, before.top + 3, 12, 20);
        amp->setAlignment(Qt::AlignCenter);
        setPixelTextSize(amp, 12);
        StaticTextAmpersand[size_t(k)] = amp;
    }

    addScopeChoice(RadioButtonOnlyOne, 350, 36, 245, QStringLiteral("relatively for all shadow graphics"));
    // A single box covers both Hot-X and Hot-Y, unlike the two boxes that addHotpointChoices
    // makes.
    CheckBoxCorrectHotpoint[0] = addCheckBox("CheckBoxCorrectHotpoint0", 350, 84, 245,
                                             QStringLiteral("correct Hot-X and Hot-Y accordingly"), true);
    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Separator1->setGeometry(350, 110, 240, 4);
    StaticTextHelps[0] = addLabel("StaticTextHelps0", 416, 118, 175, 46,
                                  QString::fromUtf8("rotating 90\u00B0 and flipping horizontally will preserve "
                                                    "original CC shadow direction."),
                                  10);
    StaticTextHelps[1] = addLabel("StaticTextHelps1", 416, 166, 175, 46,
                                  QString::fromUtf8("rotating 90\u00B0 and flipping vertically will generate "
                                                    "opposing shadow direction."),
                                  10);
    // The help labels are 46 pixels tall, so wrapping lets each sentence run over several lines
    // within its 175-pixel width.
    for (QLabel* help : StaticTextHelps)
        help->setWordWrap(true);

    PushButtonCancel = addButton("PushButtonCancel", 420, 220, QStringLiteral("Cancel"), false);
    PushButtonSet = addButton("PushButtonSet", 510, 220, QStringLiteral("Rotate"), true);
    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowRotateShadow::PushButtonCancel_Action);
    connect(PushButtonSet, &QPushButton::clicked, this, &WindowRotateShadow::PushButtonSet_Action);
}

void WindowRotateShadow::InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name, int picture)
{
    thisVehG = graphic;
    thisPic = picture;
    setWindowTitle(QStringLiteral("Rotate Shadow Graphics: ") + name);
    StaticTextTitle->setText(zoomed ? QStringLiteral("relatively for all ZOOMED shadow graphics")
                                    : QStringLiteral("relatively for all NORMAL shadow graphics"));
    // setChecked below emits no toggled signal when button 0 is already checked, so the choice is
    // reset here as well.
    myRotationDirection = VehicleGraphicClass::RotateOpCw90;
    RadioButtonDirection[0]->setChecked(true);
}

void WindowRotateShadow::RadioButtonDirection_Action(int index)
{
    // Requiring isChecked means only the newly selected button writes the operation.
    if (index >= 0 && index < OperationCount && RadioButtonDirection[size_t(index)]->isChecked())
        myRotationDirection = index;
}

void WindowRotateShadow::PushButtonCancel_Action()
{
    finish(QDialog::Rejected);
}

void WindowRotateShadow::PushButtonSet_Action()
{
    if (thisVehG) {
        // The slot range is a single slot only when "only the visible" is chosen and thisPic lies
        // inside the set; otherwise it is every slot.
        const VehicleGraphicClass::SlotRange range = scopeRange(*thisVehG, RadioButtonOnlyOne[0]->isChecked(), thisPic);
        thisVehG->Rotate(range.first, range.last, CheckBoxCorrectHotpoint[0]->isChecked(), myRotationDirection);
    }
    // The dialog closes as Accepted even when no graphic is bound and nothing was rotated.
    finish(QDialog::Accepted);
}
