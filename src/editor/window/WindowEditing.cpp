/*
 * Builds the editor window's form and keeps a list of every editor window made. The constructor
 * runs in a fixed order. Layout installs the menu bar and the client area first, then
 * CreateControls places every control inside that area. AddMenuHandlers and Event_Open run next,
 * and the window is shown only when asked. Each control is tagged with an object name and an
 * "Index" property, so control() can find array members that share one name. Signals are connected
 * last, after each control's Open handler has run, so setting up the controls fires no Action.
 */
#include "editor/window/WindowEditing.h"

#include "app/PixelTextUi.h"
#include "app/WindowPlacementUi.h"
#include "editor/canvas/EditorCanvas.h"
#include "resources/BuiltInImages.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>

namespace {

// place() stores a control's array index under this property name, and control() reads it back.
// Controls outside any array get SingleControlIndex (INT_MIN), which is also control()'s default
// index.
const char* const IndexProperty = "Index";

// Sets a control's object name, its Index and its geometry in client-area coordinates. It returns
// the same pointer, so a control can be made and placed in one expression.
template <typename T>
T* place(T* w, const char* name, int index, int left, int top, int width, int height)
{
    w->setObjectName(QString::fromLatin1(name));
    w->setProperty(IndexProperty, index);
    w->setGeometry(left, top, width, height);
    return w;
}

}  // namespace

namespace {
// Every editor window made, in the order made.
QList<QPointer<WindowEditing>>& allEditorWindows()
{
    // The entries are QPointers, which turn null once a window is deleted (WA_DeleteOnClose).
    // openWindows prunes those entries, so no deleted window is ever handed out.
    static QList<QPointer<WindowEditing>> windows;
    return windows;
}
}  // namespace

int WindowEditing::textSizeOf(const QWidget* w)
{
    // Gives -1 for a font whose size was set in points rather than pixels (QFont::pixelSize).
    return w->font().pixelSize();
}

QCursor WindowEditing::toolCursor(int editMode)
{
    // A mode with no cursor of its own gets the standard arrow.
    const auto cursor = cursorForEditMode(editMode);
    return cursor ? *cursor : QCursor(Qt::ArrowCursor);
}

WindowEditing::WindowEditing(NewWindow made)
{
    // Closing the window deletes it, and its entry in allEditorWindows then turns null.
    setAttribute(Qt::WA_DeleteOnClose);
    allEditorWindows().append(this);
    // Layout must come before CreateControls, because every control is a child of client_, which
    // Layout makes.
    Layout();
    CreateControls();
    AddMenuHandlers();
    Event_Open();
    // A window made Hidden is left for the caller to place and show; its canvas is still composed
    // below.
    if (made == NewWindow::Shown)
        show();
    Canvas1_Paint();
}

WindowEditing::~WindowEditing() = default;

WindowEditing* WindowEditing::instance(NewWindow made)
{
    // openWindows filters only on isClosed, so a hidden window can be returned too; the oldest one
    // wins.
    const auto windows = openWindows();
    if (!windows.isEmpty())
        return windows.front();
    return new WindowEditing(made);
}

QList<WindowEditing*> WindowEditing::openWindows()
{
    QList<WindowEditing*> result;
    auto& windows = allEditorWindows();
    // After this pruning every entry is non-null, so the loop may dereference each one. A window
    // that is closed but not yet deleted stays in the list and is filtered out below.
    windows.removeAll(nullptr);
    for (const QPointer<WindowEditing>& w : windows) {
        if (!w->isClosed())
            result << w.data();
    }
    return result;
}

// ---- client area

namespace {
int menuHeight(const QMainWindow* w)
{
    // The bar's size hint is used, which is available before the window is shown and laid out.
    // With no menu widget the height is 0.
    const QWidget* bar = w->menuWidget();
    return bar ? bar->sizeHint().height() : 0;
}
}  // namespace

int WindowEditing::clientWidth() const { return width(); }

// For example, a window 422 pixels tall under a 22-pixel menu bar has a client height of 400.
int WindowEditing::clientHeight() const { return height() - menuHeight(this); }

void WindowEditing::setClientSize(int width, int height)
{
    // The inverse of clientHeight: the menu bar's height is added back before resizing.
    resize(width, height + menuHeight(this));
}

void WindowEditing::setPlacement(int top, int left, int width, int height)
{
    // The arguments arrive top first, as a placement record keeps them, and are reordered into
    // QRect's (left, top, width, height).
    applyPlacement(this, QRect(left, top, width, height));
}

// ---- form

void WindowEditing::Layout()
{
    // The menu bar is installed first, because its height enters the minimum and starting sizes
    // below.
    installMenuBar();
    setWindowTitle(QStringLiteral("Editing Vehicle Shadow"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    const int bar = menuHeight(this);
    // The client area is never smaller than 450 x 400; the window itself is 400 plus the menu
    // height tall.
    setMinimumSize(FormWidth, FormHeight + bar);
    setMaximumSize(32000, 32000);
    resize(FormWidth, FormHeight + bar);
}

void WindowEditing::CreateControls()
{
    _CreateControls0();
}

void WindowEditing::_CreateControls0()
{
    QWidget* c = client_;
    const int single = SingleControlIndex;
    // Every check box is 100 x 16 pixels, with 10-pixel text, in the client area.
    auto check = [&](const char* name, int left, int top, const char* text, bool on) {
        auto* box = place(new QCheckBox(QString::fromLatin1(text), c), name, single, left, top, 100, 16);
        setPixelTextSize(box, 10);
        box->setChecked(on);
        return box;
    };
    auto label = [&](const char* name, int left, int top, int width, int height, const char* text, int size,
                     bool bold) {
        auto* l = place(new QLabel(QString::fromLatin1(text), c), name, single, left, top, width, height);
        setPixelTextSize(l, size, bold);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    // The icon is inset 4 pixels on each side: a 24-pixel button shows a 16-pixel icon.
    auto bevel = [&](const char* name, int index, int left, int top, int side, PicturePtr (*icon)(), const char* help) {
        auto* b = place(new QToolButton(c), name, index, left, top, side, side);
        b->setIcon(QIcon(pixmapOf(*icon())));
        b->setIconSize(QSize(side - 8, side - 8));
        b->setAutoRaise(false);
        if (help)
            b->setToolTip(QString::fromLatin1(help));
        return b;
    };
    auto radio = [&](const char* name, int index, int left, int top, int width, int height, const char* text,
                     const char* help) {
        auto* r = place(new QRadioButton(QString::fromLatin1(text), c), name, index, left, top, width, height);
        setPixelTextSize(r, 10);
        // Qt's auto-exclusivity would join every radio button that shares client_ as parent.
        // Exclusion comes instead from the QButtonGroups made at the end of this method.
        r->setAutoExclusive(false);
        if (help)
            r->setToolTip(QString::fromLatin1(help));
        return r;
    };
    auto list = [&](const char* name, int index, int left, int top, int height, bool allHeadings) {
        auto* t = place(new QTableWidget(0, 5, c), name, index, left, top, 124, height);
        setPixelTextSize(t, 10);
        QStringList headings{QStringLiteral("Idx"), QStringLiteral("Hot-X"), QStringLiteral("Hot-Y")};
        // Shadow lists show only Idx, Hot-X and Hot-Y headings; their last two columns are left
        // unnamed.
        if (allHeadings)
            headings << QStringLiteral("Hot-A") << QStringLiteral("Hot-B");
        else
            headings << QString() << QString();
        t->setHorizontalHeaderLabels(headings);
        const int widths[5] = {27, 40, 40, 40, 40};
        for (int i = 0; i < 5; ++i)
            t->setColumnWidth(i, widths[i]);
        t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        t->horizontalHeader()->setMinimumSectionSize(10);
        setPixelTextSize(t->horizontalHeader(), 9);
        t->verticalHeader()->setVisible(false);
        t->verticalHeader()->setDefaultSectionSize(16);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        t->setShowGrid(false);
        return t;
    };

    // Canvas1 is first placed at (116, 5), 150 x 150. The scroll area below copies that geometry
    // before setWidget takes the canvas into its viewport.
    Canvas1 = place(new EditorCanvas(c), "Canvas1", single, 116, 5, 150, 150);
    Canvas1->setCanvasSize(150, 150);
    // The canvas shows through an area at its place, as large as the canvas
    // while the window holds it on its screen, scrolled when it does not.
    canvasScroll_ = new QScrollArea(c);
    canvasScroll_->setGeometry(Canvas1->geometry());
    canvasScroll_->setFrameShape(QFrame::NoFrame);
    canvasScroll_->setFocusPolicy(Qt::NoFocus);
    canvasScroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    canvasScroll_->setWidget(Canvas1);
    CheckBoxTxtf = check("CheckBoxTxtf", 5, 226, "Show Txtr", true);
    CheckBoxSpri = check("CheckBoxSpri", 5, 246, "Show SPRI", true);
    StaticText1 = label("StaticText1", 5, 5, 110, 28, "Hotpoint correction for:", 10, true);
    StaticText1->setWordWrap(true);
    {
        // "Hotpoint correction" on the first line, "for:" left of the target pop-up.
        QFont f = StaticText1->font();
        f.setLetterSpacing(QFont::PercentageSpacing, 92);
        StaticText1->setFont(f);
    }
    // The four hotpoint arrows form a cross: up at (34, 45), left and right at y 59, down at (34,
    // 75).
    BevelButtonHotCorr[0] = bevel("BevelButtonHotCorr", 0, 34, 45, 24, &imageArrowUp, nullptr);
    BevelButtonHotCorr[1] = bevel("BevelButtonHotCorr", 1, 5, 59, 24, &imageArrowLeft, nullptr);
    BevelButtonHotCorr[2] = bevel("BevelButtonHotCorr", 2, 63, 59, 24, &imageArrowRight, nullptr);
    BevelButtonHotCorr[3] = bevel("BevelButtonHotCorr", 3, 34, 75, 24, &imageArrowDown, nullptr);
    StaticText2 = label("StaticText2", 5, 106, 100, 20, "Viewing modes:", 10, true);
    BevelButtonRotate[0] = bevel("BevelButtonRotate", 0, 6, 160, 26, &imageRotateLeft, "rotate counter-clockwise");
    BevelButtonRotate[1] = bevel("BevelButtonRotate", 1, 37, 160, 26, &imageRotateRight, "rotate clockwise");
    BevelButtonScale[0] = bevel("BevelButtonScale", 0, 5, 128, 26, &imageGrowSmall, "zoom-out");
    BevelButtonScale[1] = bevel("BevelButtonScale", 1, 37, 128, 26, &imageGrowBig, "zoom-in");
    StaticTextZoomPercentage = label("StaticTextZoomPercentage", 69, 132, 50, 20, "100%", 9, false);
    StaticTextActualDegree = label("StaticTextActualDegree", 69, 163, 50, 20, "#0 of 32", 9, false);
    CheckBoxHull = check("CheckBoxHull", 5, 266, "Show Hull", true);
    CheckBoxTurret = check("CheckBoxTurret", 5, 286, "Show Turret", false);
    RadioButtonBigOrSmall[0] = radio("RadioButtonBigOrSmall", 0, 5, 354, 80, 16, "Normal", nullptr);
    RadioButtonBigOrSmall[1] = radio("RadioButtonBigOrSmall", 1, 5, 374, 80, 16, "Zoomed", "CC2/CC3 only");
    // This is set before the signals are bound, so it runs no RadioButtonBigOrSmall_Action.
    RadioButtonBigOrSmall[0]->setChecked(true);

    const char* const groupTitles[3] = {"Shadow hotpoints", "Hull texture hotpoints", "Turret texture hotpoints"};
    for (int i = 0; i < 3; ++i) {
        // The three hotpoint groups stand at x 300, 450 and 600. Each is 140 wide, with its
        // whole-set list at y 54 (50 high) and its per-frame list at y 130 (167 high).
        const int x = 300 + 150 * i;
        GroupBoxHot[i] = place(new QGroupBox(QString::fromLatin1(groupTitles[i]), c), "GroupBoxHot", i, x, 14, 140, 292);
        setPixelTextSize(GroupBoxHot[i], 10);
        RadioButtonHotAll[i] = radio("RadioButtonHotAll", i, x + 7, 34, 120, 18, "identical for all", nullptr);
        ListBoxHotAll[i] = list("ListBoxHotAll", i, x + 7, 54, 50, i != HotGroupShadow);
        RadioButtonHotList[i] = radio("RadioButtonHotList", i, x + 7, 110, 120, 18, "individually", nullptr);
        ListBoxHotList[i] = list("ListBoxHotList", i, x + 7, 130, 167, i != HotGroupShadow);
    }

    // Starts checked, which means open and shows a down arrow. The toggled handler swaps the arrow
    // to right when it closes.
    DiscloseTxtr = place(new QToolButton(c), "DiscloseTxtr", single, 430, 5, 12, 12);
    DiscloseTxtr->setCheckable(true);
    DiscloseTxtr->setChecked(true);
    DiscloseTxtr->setAutoRaise(true);
    DiscloseTxtr->setArrowType(Qt::DownArrow);

    PopupMenuHotTable = place(new QComboBox(c), "PopupMenuHotTable", single, 33, 23, 70, 18);
    setPixelTextSize(PopupMenuHotTable, 10);
    // The row order matches HotCorrShadow (0) through HotCorrAll (4).
    PopupMenuHotTable->addItems({QStringLiteral("Shadow"), QStringLiteral("Hull"), QStringLiteral("Turret"),
                                 QStringLiteral("Hull + Turret"), QStringLiteral("Shadow + Hull + Turret")});
    PopupMenuHotTable->setCurrentIndex(0);

    BevelButtonRoll[0] = bevel("BevelButtonRoll", 0, 6, 192, 26, &imageScrollLeft, "roll txtr sequence (CC4 or newer)");
    BevelButtonRoll[1] = bevel("BevelButtonRoll", 1, 37, 192, 26, &imageScrollRight, "roll txtr sequence (CC4 or newer)");
    StaticTextActualTxtf = label("StaticTextActualTxtf", 69, 195, 50, 20, "#0 of 16", 9, false);
    CheckBoxHotpoint = check("CheckBoxHotpoint", 5, 306, "Show Hotpoint", false);
    const char* const borderHelp = "enlarge border if the vehicle's texture will not show up in full";
    // The border pop-up is made empty here; it gets no rows in this method.
    PopupMenuBorder = place(new QComboBox(c), "PopupMenuBorder", single, 50, 326, 60, 18);
    setPixelTextSize(PopupMenuBorder, 10);
    PopupMenuBorder->setToolTip(QString::fromLatin1(borderHelp));
    StaticTextBorder = label("StaticTextBorder", 5, 326, 45, 20, "Border:", 10, false);
    StaticTextBorder->setToolTip(QString::fromLatin1(borderHelp));

    // Radio buttons exclude each other within their group only.
    bigOrSmallGroup_ = new QButtonGroup(this);
    // The button id is the radio's Index: 0 for Normal, 1 for Zoomed.
    for (int i = 0; i < 2; ++i)
        bigOrSmallGroup_->addButton(RadioButtonBigOrSmall[i], i);
    for (int i = 0; i < 3; ++i) {
        // Within each hotpoint group, id 0 is "identical for all" and id 1 is "individually".
        hotGroups_[i] = new QButtonGroup(this);
        hotGroups_[i]->addButton(RadioButtonHotAll[i], 0);
        hotGroups_[i]->addButton(RadioButtonHotList[i], 1);
    }

    // Binding comes last, so the initial setChecked and setCurrentIndex calls above reach no
    // handler.
    bindControlEvents();
}

void WindowEditing::bindControlEvents()
{
    Canvas1->onExit = [this] { Canvas1_MouseExit(); };
    Canvas1->onEnter = [this] { Canvas1_MouseEnter(); };
    // Canvas1_Open, like every _Open call below, runs before its control's Action handlers are
    // connected.
    Canvas1_Open();
    Canvas1->onRelease = [this](int x, int y) { Canvas1_MouseUp(x, y); };
    Canvas1->onDrag = [this](int x, int y) { Canvas1_MouseDrag(x, y); };
    Canvas1->onPress = [this](int x, int y) { Canvas1_MouseDown(x, y); };

    connect(CheckBoxTxtf, &QCheckBox::toggled, this, [this] { CheckBoxTxtf_Action(); });
    connect(CheckBoxSpri, &QCheckBox::toggled, this, [this] { CheckBoxSpri_Action(); });
    for (int i = 0; i < 4; ++i) {
        BevelButtonHotCorr_Open(i);
        connect(BevelButtonHotCorr[i], &QToolButton::clicked, this, [this, i] { BevelButtonHotCorr_Action(i); });
    }
    for (int i = 0; i < 2; ++i) {
        BevelButtonRotate_Open(i);
        connect(BevelButtonRotate[i], &QToolButton::clicked, this, [this, i] { BevelButtonRotate_Action(i); });
        BevelButtonScale_Open(i);
        connect(BevelButtonScale[i], &QToolButton::clicked, this, [this, i] { BevelButtonScale_Action(i); });
    }
    connect(CheckBoxHull, &QCheckBox::toggled, this, [this] { CheckBoxHull_Action(); });
    connect(CheckBoxTurret, &QCheckBox::toggled, this, [this] { CheckBoxTurret_Action(); });
    for (int i = 0; i < 2; ++i) {
        // toggled fires for the button released as well as the one pressed. Acting only on the one
        // turned on gives one Action per switch.
        connect(RadioButtonBigOrSmall[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                RadioButtonBigOrSmall_Action(i);
        });
    }
    for (int i = 0; i < 3; ++i) {
        connect(RadioButtonHotAll[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                RadioButtonHotAll_Action(i);
        });
        ListBoxHotAll_Open(i);
        connect(ListBoxHotAll[i], &QTableWidget::cellChanged, this,
                [this, i](int row, int column) { ListBoxHotAll_CellAction(i, row, column); });
        connect(RadioButtonHotList[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                RadioButtonHotList_Action(i);
        });
        ListBoxHotList_Open(i);
        connect(ListBoxHotList[i], &QTableWidget::cellChanged, this,
                [this, i](int row, int column) { ListBoxHotList_CellAction(i, row, column); });
    }
    connect(DiscloseTxtr, &QToolButton::toggled, this, [this](bool open) {
        DiscloseTxtr->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        DiscloseTxtr_Action();
    });
    for (int i = 0; i < 2; ++i) {
        BevelButtonRoll_Open(i);
        connect(BevelButtonRoll[i], &QToolButton::clicked, this, [this, i] { BevelButtonRoll_Action(i); });
    }
    connect(CheckBoxHotpoint, &QCheckBox::toggled, this, [this] { CheckBoxHotpoint_Action(); });
    // currentIndexChanged also fires when the first row goes into an empty pop-up, as its index
    // moves from -1 to 0.
    connect(PopupMenuBorder, &QComboBox::currentIndexChanged, this, [this] { PopupMenuBorder_Change(); });
}

QWidget* WindowEditing::control(const QString& name, int index) const
{
    // The canvas sits inside its scroll area; every other control is a
    // child of the client area.
    for (QWidget* w : client_->findChildren<QWidget*>(name)) {
        // A child without the Index property is skipped. For example,
        // control("BevelButtonHotCorr", 2) finds the right arrow, while a single control matches
        // only the default SingleControlIndex.
        const QVariant v = w->property(IndexProperty);
        if (v.isValid() && v.toInt() == index)
            return w;
    }
    return nullptr;
}

bool WindowEditing::discloseTxtrOpen() const
{
    // Checked means the disclosure triangle is open.
    return DiscloseTxtr->isChecked();
}
