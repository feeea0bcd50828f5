/*
 * Runs the dialog that adds or removes pixel rows and columns at the four edges of shadow
 * pictures. InitFields stores the set and the slot on view, empties the four edge fields and shows
 * the current size in the width and height labels. Each keystroke in a field recomputes one of
 * those labels through EditFieldAddDel_TextChange. Set reads all four fields, clamps them to
 * EdgeLimit and checks that the new pictures together stay within the set's byte budget. Only then
 * does it replace each picture in the scope range with one made by withEdges, shifting the
 * hotpoints when asked.
 */
#include "transforms/WindowResizeShadow.h"

#include "app/App.h"
#include "platform/NumberParser.h"
#include "transforms/TransformSupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <limits>
#include <vector>

namespace {

// Read as null once the dialog is deleted, which makes instance() build a new one.
QPointer<WindowResizeShadow> theDialog;

// The sketch of a picture between the four fields: its outline with a
// width and a height dimension line. It never changes.
class ResizeSketch : public QWidget {
public:
    explicit ResizeSketch(QWidget* parent) : QWidget(parent)
    {
        // The sketch covers the whole dialog and ignores the mouse, so it never takes a click
        // meant for a control. Its drawing coordinates are therefore dialog coordinates.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(0, 0, parent->width(), parent->height());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        // The outline spans (88,70) to (190,136). The width arrow runs along y 123 from x 93 to
        // 185, and the height arrow along x 173 from y 73 to 133; each end gets two 4-pixel barbs.
        p.drawRect(88, 70, 190 - 88, 136 - 70);
        p.drawLine(93, 123, 185, 123);
        p.drawLine(93, 123, 97, 127);
        p.drawLine(93, 123, 97, 119);
        p.drawLine(185, 123, 181, 127);
        p.drawLine(185, 123, 181, 119);
        p.drawLine(173, 73, 173, 133);
        p.drawLine(173, 73, 177, 77);
        p.drawLine(173, 73, 169, 77);
        p.drawLine(173, 133, 177, 129);
        p.drawLine(173, 133, 169, 129);
    }
};

// A field's number: an empty field reads as 0; nothing for a text that is
// no whole number.
std::optional<qint64> fieldValue(const QLineEdit* field)
{
    const QString text = field->text();
    // Text of only spaces also counts as empty, since it is trimmed first: "  " gives 0, "-5"
    // gives -5, "abc" gives nothing.
    if (text.trimmed().isEmpty())
        return 0;
    // Accepts the whole qint64 range, so huge typed values survive here; the callers saturate or
    // clamp them later.
    return NumberParser::parseWholeNumber(text, std::numeric_limits<qint64>::min(),
                                          std::numeric_limits<qint64>::max());
}

qint64 saturatingSum(qint64 a, qint64 b)
{
    qint64 sum;
    // On overflow, the true sum lies beyond the end that b pushes toward, so the result sticks
    // there: the qint64 maximum plus 1 stays at the maximum.
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

struct Edges {
    int top = 0, bottom = 0, left = 0, right = 0;
    // The sum is widened to qint64 before adding, so sizes near INT_MAX cannot overflow int.
    // Negative edges shrink the size: left -3 and right 5 on a 40-wide picture give 42.
    qint64 width(const Picture& p) const { return qint64(left) + right + p.width(); }
    qint64 height(const Picture& p) const { return qint64(top) + bottom + p.height(); }
};

// The picture with the edges added or removed, new rows and columns in
// `back`; nothing when its size is below 1 or too large to make.
PicturePtr withEdges(const Picture& old, const Edges& e, uint16_t back)
{
    // A null return means newUnfilledPicture would not make a picture of this size, and the caller
    // leaves that slot alone.
    PicturePtr p = ShadowTransforms::newUnfilledPicture(e.width(old), e.height(old));
    if (!p)
        return nullptr;
    p->fill(back);
    // Old column 0 is placed at new column e.left, so with left -2 old column 2 lands at new
    // column 0 and the two leftmost columns drop out. The fill just before this covers only what
    // the copy does not overwrite.
    p->copyFrom(old, 0, 0, old.width(), old.height(), e.left, e.top);
    p->transparent = false;
    return p;
}

} // namespace

WindowResizeShadow* WindowResizeShadow::instance()
{
    if (!theDialog || theDialog->isFinished())
        theDialog = new WindowResizeShadow();
    return theDialog;
}

WindowResizeShadow::WindowResizeShadow()
    : WindowShadowDialog(QStringLiteral("Resize Shadow Graphics"), 540, 250)
{
    CreateControls();
}

void WindowResizeShadow::CreateControls()
{
    _CreateControls0();
}

void WindowResizeShadow::_CreateControls0()
{
    // The sketch is made before every other control, so later siblings stack above it.
    new ResizeSketch(this);
    StaticTextTitle = addLabel("StaticTextTitle", 50, 10, 360, 20, QStringLiteral("Add/delete pixel rows/columns:"), 12);
    const QPoint fieldPlaces[4] = {{110, 40}, {110, 148}, {20, 100}, {200, 100}};
    for (int i = 0; i < 4; ++i) {
        // The fields go in the order top, bottom, left and right, matching EdgeTop..EdgeRight.
        // Each lambda captures its own i, so a keystroke reports which edge changed.
        QLineEdit* field = addField("EditFieldAddDel", fieldPlaces[i].x(), fieldPlaces[i].y(), 60, 22);
        field->setObjectName(QStringLiteral("EditFieldAddDel%1").arg(i));
        connect(field, &QLineEdit::textChanged, this, [this, i] { EditFieldAddDel_TextChange(i); });
        EditFieldAddDel[size_t(i)] = field;
    }
    StaticTextWidth = addLabel("StaticTextWidth", 101, 107, 50, 18, QStringLiteral("Width"), 10);
    StaticTextHeight = addLabel("StaticTextHeight", 120, 83, 50, 18, QStringLiteral("Height"), 10);
    StaticTextHeight->setAlignment(Qt::AlignRight | Qt::AlignTop);

    addScopeChoice(RadioButtonOnlyOne, 285, 40, 250, QStringLiteral("relatively for all shadow graphics"));
    addHotpointChoices(CheckBoxCorrectHotpoint, 285, 97, 250);

    StaticText1 = addLabel("StaticText1", 20, 176, 460, 31,
                           QStringLiteral("(Negative values will delete pixels, positive values will add pixels.)"), 10);
    StaticText1->setWordWrap(true);
    PushButtonCancel = addButton("PushButtonCancel", 198, 210, QStringLiteral("Cancel"), false);
    PushButtonSet = addButton("PushButtonSet", 291, 210, QStringLiteral("Set"), true);
    connect(PushButtonCancel, &QPushButton::clicked, this, &WindowResizeShadow::PushButtonCancel_Action);
    connect(PushButtonSet, &QPushButton::clicked, this, &WindowResizeShadow::PushButtonSet_Action);
}

void WindowResizeShadow::InitFields(const VehicleGraphicPtr& graphic, bool zoomed, const QString& name, int picture)
{
    thisVehG = graphic;
    thisPic = picture;
    setWindowTitle(QStringLiteral("Resize Shadow Graphics: ") + name);
    StaticTextTitle->setText(zoomed ? QStringLiteral("relatively for all ZOOMED shadow graphics")
                                    : QStringLiteral("relatively for all NORMAL shadow graphics"));
    // Clearing emits textChanged for each field. This runs after thisVehG and thisPic are set, so
    // the preview works on the new picture.
    for (QLineEdit* field : EditFieldAddDel)
        field->clear();
    // With no picture on view, the labels keep their previous text ("Width" and "Height" on a new
    // dialog).
    if (const Picture* p = pictureOnView()) {
        StaticTextHeight->setText(QString::number(p->height()));
        StaticTextWidth->setText(QString::number(p->width()));
    }
}

const Picture* WindowResizeShadow::pictureOnView() const
{
    // There is no fallback to slot 0 here: a missing, out-of-range or empty slot gives null, and
    // the preview and labels are skipped.
    if (!thisVehG || thisPic < 0 || thisPic >= VehicleGraphicClass::slotsBelow(thisVehG->PicCount))
        return nullptr;
    const PicturePtr& p = thisVehG->Pic[size_t(thisPic)];
    return p && !p->isEmpty() ? p.get() : nullptr;
}

void WindowResizeShadow::EditFieldAddDel_TextChange(int index)
{
    // The preview shows the picture on view, whatever the scope, with the
    // numbers as typed (not yet held to the limit).
    const Picture* p = pictureOnView();
    if (!p || index < 0 || index > 3)
        return;
    // Top and bottom change the height, and left and right change the width. Both fields of the
    // pair are read, so height 30 with top "5" and bottom "-2" shows 33.
    const bool rows = index == EdgeTop || index == EdgeBottom;
    const std::optional<qint64> a = fieldValue(EditFieldAddDel[size_t(rows ? EdgeTop : EdgeLeft)]);
    const std::optional<qint64> b = fieldValue(EditFieldAddDel[size_t(rows ? EdgeBottom : EdgeRight)]);
    // While either field of the pair is not a whole number, the label keeps its last value.
    if (!a || !b)
        return;
    const qint64 size = saturatingSum(saturatingSum(rows ? p->height() : p->width(), *a), *b);
    (rows ? StaticTextHeight : StaticTextWidth)->setText(QString::number(size));
}

void WindowResizeShadow::PushButtonCancel_Action()
{
    finish(QDialog::Rejected);
}

void WindowResizeShadow::PushButtonSet_Action()
{
    std::array<int, 4> values{};
    // Fields are checked in the order top, bottom, left, right, and the first bad one is refused.
    // Clamping turns 5000 into 1000 and -5000 into -1000.
    for (int i = 0; i < 4; ++i) {
        const std::optional<qint64> v = fieldValue(EditFieldAddDel[size_t(i)]);
        if (!v) {
            refuse(EditFieldAddDel[size_t(i)]);
            return;
        }
        values[size_t(i)] = int(std::clamp<qint64>(*v, -EdgeLimit, EdgeLimit));
    }
    // With no set attached, Set closes as accepted without touching anything.
    if (!thisVehG) {
        finish(QDialog::Accepted);
        return;
    }
    VehicleGraphicClass& g = *thisVehG;
    const Edges edges{values[EdgeTop], values[EdgeBottom], values[EdgeLeft], values[EdgeRight]};

    const VehicleGraphicClass::SlotRange range = scopeRange(g, RadioButtonOnlyOne[0]->isChecked(), thisPic);
    std::vector<int> visited;
    // The loop stops at the first index isSlot rejects, so a range running past the slots is cut
    // short.
    for (int i = range.first; i <= range.last && VehicleGraphicClass::isSlot(i); ++i)
        visited.push_back(i);

    // All the new pictures must fit together before any is made.
    qint64 bytes = 0;
    for (int i : visited) {
        const PicturePtr& p = g.Pic[size_t(i)];
        if (p && !p->isEmpty() && ShadowTransforms::picturesFit(edges.width(*p), edges.height(*p)))
            bytes += edges.width(*p) * edges.height(*p) * 2;
    }
    if (bytes > VehicleGraphicClass::NewPicturesBudgetBytes) {
        // The refused field is the one with the largest value, and the first of them on a tie:
        // values {0,0,900,900} refuse the left field.
        refuse(EditFieldAddDel[size_t(std::max_element(values.begin(), values.end()) - values.begin())]);
        return;
    }

    // The colour is read once for all pictures and cut to 16 bits for fill.
    const uint16_t back = uint16_t(App::ColorToInteger(App::instance().gEditBackColor));
    for (int i : visited) {
        const PicturePtr old = g.Pic[size_t(i)];
        if (!old || old->isEmpty())
            continue;
        // Removing as many rows or columns as the picture has, or more,
        // leaves it as it was.
        PicturePtr p = withEdges(*old, edges, back);
        if (!p)
            continue;
        g.Pic[size_t(i)] = p;
        // Only the left and top edges shift the old content, so Hot-X moves by left and Hot-Y by
        // top. HotX 10 with left -3 becomes 7, and the sum is saturated to int.
        if (CheckBoxCorrectHotpoint[0]->isChecked())
            g.HotX[size_t(i)] = ShadowTransforms::saturateToInt(qint64(g.HotX[size_t(i)]) + edges.left);
        if (CheckBoxCorrectHotpoint[1]->isChecked())
            g.HotY[size_t(i)] = ShadowTransforms::saturateToInt(qint64(g.HotY[size_t(i)]) + edges.top);
    }
    finish(QDialog::Accepted);
}
