/*
 * Runs the dialog that rescales shadow pictures by a step chosen from a pop-up of percentage rows.
 * InitFields stores the set and the slot on view, then draws the preview. Every row change goes
 * through GetScalingIndex, which turns the row into the step taken by
 * VehicleGraphicClass::ourScalingRoutine and ChangePicSize. AdjustSizetexts shows one picture's
 * source size and the size it would get. Set applies the step to the range picked by the radio
 * buttons and passes along the two hotpoint check boxes.
 */
#include "transforms/WindowRescaleShadow.h"

#include "app/PixelTextUi.h"
#include "app/PopupMenuUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

QPointer<WindowRescaleShadow> theDialog;

// The rows of the scale pop-up. "89 %" and "90 %" scale by 7/8 and 8/9.
const char* const ScaleRows[] = {"50 %",  "66 %",  "75 %",  "80 %",  "83 %",  "85 %",
                                 "89 %",  "90 %",  "100 %", "111 %", "113 %", "114 %",
                                 "117 %", "120 %", "125 %", "133 %", "150 %", "200 %"};

// Joins the two numbers with an "x", so width 64 and height 32 give "64x32".
QString sizeText(int width, int height)
{
    return QString::number(width) + QLatin1Char('x') + QString::number(height);
}

} // namespace

WindowRescaleShadow* WindowRescaleShadow::instance()
{
    if (!theDialog || theDialog->isFinished())
        theDialog = new WindowRescaleShadow();
    return theDialog;
}

WindowRescaleShadow::WindowRescaleShadow()
    : WindowShadowDialog(QStringLiteral("Shrink / Blow-up Shadow Graphics"), 540, 250)
{
    CreateControls();
}

void WindowRescaleShadow::CreateControls()
{
    _CreateControls0();
}

void WindowRescaleShadow::_CreateControls0()
{
    StaticTextTitle = addLabel("StaticTextTitle", 20, 10, 360, 20, QStringLiteral("Change the graphics size:"), 12);
    PopupMenuScale = placeControl<PopupMenu>(this, QStringLiteral("PopupMenuScale"), QRect(20, 45, 153, 20), 12);
    for (const char* row : ScaleRows)
        PopupMenuScale->addItem(QString::fromLatin1(row));
    // The change signal is only connected at the end of this method, so selecting "100 %" here
    // does not run AdjustSizetexts. The size texts stay empty until InitFields.
    PopupMenuScale->setCurrentIndex(RowUnscaled);
    StaticTextSource = addLabel("StaticTextSource", 20, 82, 217, 18, QStringLiteral("Source size:"), 10);
    StaticTextTarget = addLabel("StaticTextTarget", 20, 100, 217, 18, QStringLiteral("Target size:"), 10);

    addScopeChoice(RadioButtonOnlyOne, 285, 40, 250, QStringLiteral("resize all shadow graphics"));
    addHotpointChoices(CheckBoxCorrectHotpoint, 285, 97, 250);

    StaticText1 = addLabel("StaticText1", 20, 176, 460, 31, QStringLiteral("(The width/height ratio will be kept.)"), 10);
    StaticText1->setWordWrap(true);
    PushButtonCancel = addButton("PushButtonCancel", 198, 210, QStringLiteral("Cancel"), false);
    PushButtonSet = addButton("PushButtonSet", 291, 210, QStringLiteral("Set"), true);
    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowRescaleShadow::PushButtonCancel_Action);
    connect(PushButtonSet, &QPushButton::clicked, this, &WindowRescaleShadow::PushButtonSet_Action);
    connect(PopupMenuScale, &QComboBox::currentIndexChanged, this, &WindowRescaleShadow::PopupMenuScale_Change);
}

void WindowRescaleShadow::InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name, int picture)
{
    thisVehG = graphic;
    thisPic = picture;
    setWindowTitle(QStringLiteral("Shrink / Blow-up Shadow Graphics: ") + name);
    StaticTextTitle->setText(zoomed ? QStringLiteral("resize all ZOOMED shadow graphics")
                                    : QStringLiteral("resize all NORMAL shadow graphics"));
    // The scale row is not reset here, so the target text uses whatever row is currently selected.
    AdjustSizetexts();
}

int WindowRescaleShadow::GetScalingIndex() const
{
    // Worked values: row 0 ("50 %") gives -2, row 7 ("90 %") gives -9, row 9 ("111 %") gives 10
    // and row 17 ("200 %") gives 2.
    const int row = PopupMenuScale->currentIndex();
    if (row < RowUnscaled)
        return -(row + 2);
    // Any row past the last one (17) falls through to 0, like "100 %".
    if (row > RowUnscaled && row <= 17)
        return 19 - row;
    return 0;
}

void WindowRescaleShadow::AdjustSizetexts()
{
    int w = 0, h = 0;
    if (thisVehG) {
        const int count = VehicleGraphicClass::slotsBelow(thisVehG->PicCount);
        // A slot outside 0..count-1, such as -1, falls back to slot 0.
        const int slot = thisPic >= 0 && thisPic < count ? thisPic : 0;
        // When count is 0, even slot 0 is out of range, so no picture is read.
        const PicturePtr& p = slot < count ? thisVehG->Pic[size_t(slot)] : nullptr;
        if (p && !p->isEmpty()) {
            w = p->width();
            h = p->height();
        }
    }
    // A missing or empty picture, or a zero side, clears both texts instead of showing "0x0".
    if (w == 0 || h == 0) {
        StaticTextSource->clear();
        StaticTextTarget->clear();
        return;
    }
    // Width and height are scaled separately by the same step, so the pair changes together as the
    // row changes.
    const int step = GetScalingIndex();
    StaticTextSource->setText(QStringLiteral("Source size: ") + sizeText(w, h));
    StaticTextTarget->setText(QStringLiteral("Target size: ")
                              + sizeText(VehicleGraphicClass::ourScalingRoutine(w, step),
                                         VehicleGraphicClass::ourScalingRoutine(h, step)));
}

void WindowRescaleShadow::PopupMenuScale_Change()
{
    AdjustSizetexts();
}

void WindowRescaleShadow::PushButtonCancel_Action()
{
    finish(QDialog::Rejected);
}

void WindowRescaleShadow::PushButtonSet_Action()
{
    const int row = PopupMenuScale->currentIndex();
    // Row 8 and no selection (-1) both close as accepted without calling ChangePicSize. The first
    // radio button picks the picture-on-view scope for scopeRange.
    if (thisVehG && row >= 0 && row != RowUnscaled) {
        const VehicleGraphicClass::SlotRange range = scopeRange(*thisVehG, RadioButtonOnlyOne[0]->isChecked(), thisPic);
        // The step is read from the pop-up again at this point. The two check boxes decide whether
        // Hot-X and Hot-Y follow the rescale.
        thisVehG->ChangePicSize(GetScalingIndex(), range.first, range.last, CheckBoxCorrectHotpoint[0]->isChecked(),
                                CheckBoxCorrectHotpoint[1]->isChecked());
    }
    finish(QDialog::Accepted);
}
