// The preferences dialog: the window, its form and the About tab. The
// handlers of the General and Sprite colors tabs are in
// WindowPreferencesTabs.cpp.
#include "prefs/WindowPreferences.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/PixelTextUi.h"
#include "app/PopupMenuUi.h"
#include "app/WindowPlacementUi.h"
#include "prefs/PreferencesFolders.h"
#include "prefs/SpriteRoleColours.h"
#include "resources/BuiltInImages.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <algorithm>

namespace {

// Holds the one dialog. QPointer becomes null once the window is deleted, and closeEvent clears it
// at once, so instance() then builds a fresh dialog from App's values.
QPointer<WindowPreferences> theDialog;

// Pages of the controls (the tab panel counts its pages from 1 here).
constexpr int PageGeneral = 1;
// Page numbers count from 1 while the tab panel's indices count from 0: showPage shows a control
// when its page equals the tab index plus one.
constexpr int PageSpriteColors = 2;
constexpr int PageAbout = 3;

// The tab panel's place; the resize rule keeps its left and top.
constexpr int TabPanelLeft = 16;
// Event_Resized reuses the panel's left and top as its right and bottom margins, so these two
// values also fix the panel's size relative to the content area.
constexpr int TabPanelTop = 16;
// How far right a control on a page may reach: 4 pixels inside the tab
// panel, where the rightmost control of the form ends.
constexpr int PageRight = 480;

const QColor VersionColour(0x7D, 0xB7, 0x3C);
const QColor LinkColour(0x00, 0x80, 0x40);

QLabel* makeText(QWidget* parent, const QString& name, const QString& text, const QRect& place, int size,
                 bool bold = false, bool centred = false, bool wraps = false)
{
    auto* label = placeControl<QLabel>(parent, name, place, size, text);
    if (bold)
        setPixelTextSize(label, size, bold);
    label->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    label->setWordWrap(wraps);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Changes only this label's own palette copy, so other widgets keep their text colour.
void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

PopupMenu* makePopup(QWidget* parent, const QString& name, const QRect& place)
{
    return placeControl<PopupMenu>(parent, name, place, 10);
}

QLineEdit* makeField(QWidget* parent, const QString& name, const QRect& place)
{
    return placeControl<QLineEdit>(parent, name, place, 12);
}

QCheckBox* makeCheckBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    return placeControl<QCheckBox>(parent, name, place, 12, caption);
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* button = placeControl<QPushButton>(parent, name, place, 10, caption);
    // Keeps the button from becoming the default button when it gets focus, so Enter in a text
    // field does not press a restore button.
    button->setAutoDefault(false);
    return button;
}

// A colour swatch of the Sprite colors tab: App's colour of its row with a
// black outline; a press anywhere in it opens the colour picker.
class ColourSwatch : public QWidget {
public:
    // index is the row and also the role number (0 transparency to 3 second shadow), matching
    // SpriteRoleColours' role order. StrongFocus lets the swatch take focus by Tab and by click.
    ColourSwatch(WindowPreferences* window, QWidget* parent, int index)
        : QWidget(parent), window_(window), index_(index)
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The colour is read from App on every paint, so a repaint alone is enough to show a
        // changed role colour.
        const QColor colour = App::IntegerToColor(SpriteRoleColours::valueOf(App::instance(), index_));
        painter.fillRect(rect(), colour);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        // A single press is enough; the event is accepted so it does not reach the parent.
        event->accept();
        window_->CanvasSpecialColors_MouseDown(index_);
    }

private:
    WindowPreferences* window_;
    int index_;
};

} // namespace

// Builds a hidden dialog when none exists: at first access, or after a close has cleared the
// pointer.
WindowPreferences* WindowPreferences::instance()
{
    if (!theDialog)
        theDialog = new WindowPreferences();
    return theDialog;
}

WindowPreferences* WindowPreferences::existing()
{
    return theDialog;
}

// The order matters: Layout makes client_, the controls are built on it, and OpenControls fills
// those controls from App. With WA_DeleteOnClose, each close destroys the window.
WindowPreferences::WindowPreferences()
    : QMainWindow(nullptr, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    Layout();
    CreateControls();
    AddMenuHandlers();
    OpenControls();
}

void WindowPreferences::Layout()
{
    // The menu bar must be installed before its height is measured below, because the client-size
    // helpers subtract that height.
    MenuBar1::instance().installOn(this);
    setWindowTitle(QStringLiteral("Preferences"));
    client_ = new QWidget(this);
    client_->setObjectName(QStringLiteral("client"));
    setCentralWidget(client_);
    client_->installEventFilter(this);
    // The minimum size keeps at least a 64 x 64 content area under the menu bar.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(64, 64 + bar);
    setMaximumSize(32000, 32000);
    // The window is sized so that the content area, not the whole window, is FormWidth x
    // FormHeight.
    setClientSize(FormWidth, FormHeight);
}

int WindowPreferences::clientWidth() const
{
    return width();
}

int WindowPreferences::clientHeight() const
{
    // Uses the menu bar's size hint as its height, the same measure setClientSize adds back.
    return height() - (menuWidget() ? menuWidget()->sizeHint().height() : 0);
}

void WindowPreferences::setClientSize(int width, int height)
{
    resize(width, height + (menuWidget() ? menuWidget()->sizeHint().height() : 0));
}

void WindowPreferences::CreateControls()
{
    _CreateControls0();
}

// Only records the pairing; showPage applies it.
void WindowPreferences::onPage(QWidget* control, int page)
{
    pages_.emplace_back(control, page);
}

void WindowPreferences::_CreateControls0()
{
    QWidget* c = client_;

    // 1: the tab panel; its pages stay empty, the controls lie over them.
    TabPanelPrefs = new QTabWidget(c);
    TabPanelPrefs->setObjectName(QStringLiteral("TabPanelPrefs"));
    // 468 x 290 is the 500 x 322 content area less 16 pixels on every side, exactly what
    // Event_Resized computes for that size.
    TabPanelPrefs->setGeometry(TabPanelLeft, TabPanelTop, 468, 290);
    for (const char* tab : {"General", "Sprite colors", "About"})
        TabPanelPrefs->addTab(new QWidget(), QString::fromLatin1(tab));
    setPixelTextSize(TabPanelPrefs, 12);

    // 2 to 11: About.
    CanvasAboutIcon = new QLabel(c);
    CanvasAboutIcon->setObjectName(QStringLiteral("CanvasAboutIcon"));
    CanvasAboutIcon->setGeometry(59, 57, 128, 128);
    // With no icon picture, or an empty one, the label stays blank.
    if (const PicturePtr icon = imageMyIcon128(); icon && !icon->isEmpty())
        CanvasAboutIcon->setPixmap(pixmapOf(*icon));
    StaticTextAbout[0] = makeText(c, QStringLiteral("StaticTextAbout"),
                                  QStringLiteral("Umbrak: vehicle shadow editor"),
                                  QRect(144, 61, 340, 24), 14, true, true, true);
    // This text is replaced by App's version string when OpenControls runs.
    StaticTextVersion = makeText(c, QStringLiteral("StaticTextVersion"), QStringLiteral("v1.01"),
                                 QRect(339, 165, 100, 20), 12, true, true);
    setTextColour(StaticTextVersion, VersionColour);
    StaticTextAbout[1] = makeText(c, QStringLiteral("StaticTextAbout"), QStringLiteral("\u00A9 2025 the Umbrak authors"),
                                  QRect(144, 97, 340, 20), 11, true, true, true);
    StaticTextAbout[2] = makeText(c, QStringLiteral("StaticTextAbout"),
                                  QStringLiteral("Thanks to everyone who worked out the game files and tested "
                                                 "this program."),
                                  QRect(189, 125, 250, 40), 10, false, true, true);
    StaticTextPrefsStoring = makeText(c, QStringLiteral("StaticTextPrefsStoring"),
                                      QStringLiteral("Preferences file is saved at:"), QRect(25, 266, 153, 20), 10);
    // Replaced by App's preferences file path in StaticTextAboutPrefsWhere_Open.
    StaticTextAboutPrefsWhere = makeText(c, QStringLiteral("StaticTextAboutPrefsWhere"), QStringLiteral("..."),
                                         QRect(190, 266, 285, 20), 10);
    const QString links[] = {
        QStringLiteral("program folder: file://") + PreferencesFolders::programFolder(),
        QStringLiteral("settings folder: file://") + PreferencesFolders::userFolder(),
        QStringLiteral("a guide to the first steps: README.md beside the sources"),
    };
    // The three lines sit 15 pixels apart, at tops 197, 212 and 227, each 14 pixels high.
    for (int i = 0; i < 3; ++i) {
        StaticTextAboutLinks[size_t(i)] = makeText(c, QStringLiteral("StaticTextAboutLinks"), links[i],
                                                   QRect(25, 197 + 15 * i, 400, 14), 10, false, false, true);
        setTextColour(StaticTextAboutLinks[size_t(i)], LinkColour);
    }
    // All ten About controls go on page 3, so they show only while the About tab (index 2) is
    // selected.
    for (QWidget* w : std::initializer_list<QWidget*>{CanvasAboutIcon, StaticTextAbout[0], StaticTextVersion,
                                                      StaticTextAbout[1], StaticTextAbout[2], StaticTextPrefsStoring,
                                                      StaticTextAboutPrefsWhere, StaticTextAboutLinks[0],
                                                      StaticTextAboutLinks[1], StaticTextAboutLinks[2]})
        onPage(w, PageAbout);

    // 12 to 16: the first controls of General.
    CheckBoxGeneralPreferCC2 = makeCheckBox(c, QStringLiteral("CheckBoxGeneralPreferCC2"),
                                            QStringLiteral("prefer CC2 editing"), QRect(35, 45, 210, 20));
    StaticTextGeneral[0] = makeText(c, QStringLiteral("StaticTextGeneral"), QStringLiteral("Pen size maximum:"),
                                    QRect(35, 132, 145, 20), 12);
    StaticTextGeneral[1] = makeText(c, QStringLiteral("StaticTextGeneral"), QStringLiteral("Brush width maximum:"),
                                    QRect(35, 157, 145, 20), 12);
    PopupMenuGeneralPenSize = makePopup(c, QStringLiteral("PopupMenuGeneralPenSize"), QRect(187, 132, 70, 18));
    PopupMenuBrushWidth = makePopup(c, QStringLiteral("PopupMenuBrushWidth"), QRect(187, 157, 70, 18));
    for (QWidget* w : std::initializer_list<QWidget*>{CheckBoxGeneralPreferCC2, StaticTextGeneral[0],
                                                      StaticTextGeneral[1], PopupMenuGeneralPenSize,
                                                      PopupMenuBrushWidth})
        onPage(w, PageGeneral);

    // 17 to 30: Sprite colors, but for the note beside the restore button.
    const char* const firstLines[] = {"description char: 00h", "description char: F5h", "description char: F7h",
                                      "description char: F9h"};
    const char* const titles[] = {"Transparency:", "Shadow:", "Fill-Area:", "2nd Shadow:"};
    // Row i's swatch lies at top 50 + 50·i (50, 100, 150, 200), level with its value text; its
    // title lies 5 pixels lower.
    auto makeSwatch = [this, c](int i) {
        auto* swatch = new ColourSwatch(this, c, i);
        swatch->setObjectName(QStringLiteral("CanvasSpecialColors"));
        swatch->setGeometry(164, 50 + 50 * i, 60, 30);
        swatch->setToolTip(QStringLiteral("double click on the colored rectangle to change the color"));
        CanvasSpecialColors[size_t(i)] = swatch;
        onPage(swatch, PageSpriteColors);
    };
    // Swatch 0 is made before the value texts and swatches 1 to 3 after the note. Creation order
    // sets the stacking order of these sibling widgets.
    makeSwatch(0);
    for (int i = 0; i < 4; ++i) {
        ValuesSpecialColors[size_t(i)] = makeText(c, QStringLiteral("ValuesSpecialColors"),
                                                  QString::fromLatin1(firstLines[i]), QRect(236, 50 + 50 * i, 203, 45),
                                                  10, false, false, true);
        onPage(ValuesSpecialColors[size_t(i)], PageSpriteColors);
    }
    StaticText9 = makeText(c, QStringLiteral("StaticText9"),
                           QStringLiteral("Transparency and shadow are shown in the colors sprite painters "
                                          "commonly use for them. Fill-area and 2nd shadow are seldom found in "
                                          "vehicle shadows; they are painted like solid colors. Every role needs a "
                                          "color of its own."),
                           QRect(34, 245, 329, 60), 10, false, false, true);
    onPage(StaticText9, PageSpriteColors);
    for (int i = 1; i < 4; ++i)
        makeSwatch(i);
    PushButtonRestore = makeButton(c, QStringLiteral("PushButtonRestore"), QStringLiteral("Restore defaults"),
                                   QRect(375, 270, 100, 18));
    onPage(PushButtonRestore, PageSpriteColors);
    // Titles sit at x 34 to 157, left of the swatches at x 164.
    for (int i = 0; i < 4; ++i) {
        TitleSpecialColors[size_t(i)] = makeText(c, QStringLiteral("TitleSpecialColors"),
                                                 QString::fromLatin1(titles[i]), QRect(34, 55 + 50 * i, 123, 20), 12);
        onPage(TitleSpecialColors[size_t(i)], PageSpriteColors);
    }

    // 31 to 44: the rest of General.
    StaticTextCC5IdentifyString =
        makeText(c, QStringLiteral("StaticTextCC5IdentifyString"),
                 QStringLiteral("Identify CC4/5/M/6 texture relation by the string sequences..."),
                 QRect(35, 222, 438, 20), 12);
    // The first separator starts at x 25, y 122 and the second at x 23, y 206. Both are built 450
    // wide. After a resize to 500 pixels, each becomes 500 minus twice its left: 450 and 454.
    for (int i = 0; i < 2; ++i) {
        auto* line = new QFrame(c);
        line->setObjectName(QStringLiteral("SeparatorGeneral"));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(i == 0 ? 25 : 23, i == 0 ? 122 : 206, 450, 4);
        SeparatorGeneral[size_t(i)] = line;
    }
    StaticTextCC5Hull = makeText(c, QStringLiteral("StaticTextCC5Hull"), QStringLiteral("...for the hull texture:"),
                                 QRect(53, 247, 150, 20), 12);
    StaticText1 = makeText(c, QStringLiteral("StaticText1"), QStringLiteral("...for the turret texture:"),
                           QRect(53, 272, 150, 20), 12);
    EditFieldGeneralCC5Hull = makeField(c, QStringLiteral("EditFieldGeneralCC5Hull"), QRect(210, 246, 80, 22));
    EditFieldGeneralCC5Turret = makeField(c, QStringLiteral("EditFieldGeneralCC5Turret"), QRect(210, 271, 80, 22));
    PushButtonGeneralCC5Defaults = makeButton(c, QStringLiteral("PushButtonGeneralCC5Defaults"),
                                              QStringLiteral("Restore defaults"), QRect(322, 261, 100, 18));
    StaticTextGeneral[2] = makeText(c, QStringLiteral("StaticTextGeneral"), QStringLiteral("Border width maximum:"),
                                    QRect(35, 182, 145, 20), 12);
    PopupMenuBorderWidth = makePopup(c, QStringLiteral("PopupMenuBorderWidth"), QRect(187, 182, 70, 18));
    StaticTextGeneral[3] = makeText(c, QStringLiteral("StaticTextGeneral"),
                                    QStringLiteral("CC2 application search mode:"), QRect(35, 70, 200, 20), 12);
    PopupMenu* searchMode = makePopup(c, QStringLiteral("PopupMenuGeneralCC2SearchMode"), QRect(240, 71, 170, 18));
    for (const char* row : {"never load application when loading a CC2 installation",
                            "ask and load or search for CC2 application", "ask and load present CC2 application",
                            "load without asking present CC2 application"})
        searchMode->addItem(QString::fromLatin1(row));
    // Selecting row 0 here triggers no handler, because the connections are made further down.
    searchMode->setCurrentIndex(0);
    // The rows are longer than the form's 170 pixels: the box takes the
    // free room to its right, and a row that still does not fit is cut short.
    searchMode->widenForRows(PageRight);
    PopupMenuGeneralCC2SearchMode = searchMode;
    StaticTextGeneral[4] = makeText(c, QStringLiteral("StaticTextGeneral"),
                                    QStringLiteral("CC2 application filename to search for:"),
                                    QRect(35, 95, 250, 20), 12);
    // The field is 140 wide at x 290, so it ends at 430, inside PageRight.
    EditFieldGeneralCC2ExeName = makeField(c, QStringLiteral("EditFieldGeneralCC2ExeName"), QRect(290, 94, 140, 22));
    EditFieldGeneralCC2ExeName->setToolTip(QStringLiteral("no leading blanks allowed in filename"));
    // These fourteen controls join the five made earlier on the General page.
    for (QWidget* w : std::initializer_list<QWidget*>{
             StaticTextCC5IdentifyString, SeparatorGeneral[0], SeparatorGeneral[1], StaticTextCC5Hull, StaticText1,
             EditFieldGeneralCC5Hull, EditFieldGeneralCC5Turret, PushButtonGeneralCC5Defaults, StaticTextGeneral[2],
             PopupMenuBorderWidth, StaticTextGeneral[3], PopupMenuGeneralCC2SearchMode, StaticTextGeneral[4],
             EditFieldGeneralCC2ExeName})
        onPage(w, PageGeneral);

    // 45 and 46.
    StaticText10 = makeText(c, QStringLiteral("StaticText10"),
                            QStringLiteral("(click on colored rectangle to change color)"), QRect(375, 210, 100, 40),
                            10, false, true, true);
    // This note joins the Sprite colors page even though it is made among the last controls.
    onPage(StaticText10, PageSpriteColors);
    CheckBoxGeneralExportFilename =
        makeCheckBox(c, QStringLiteral("CheckBoxGeneralExportFilename"),
                     QStringLiteral("TARGA filename includes hotpoint"), QRect(256, 45, 224, 20));
    onPage(CheckBoxGeneralExportFilename, PageGeneral);

    // Events. Filling a pop-up from App is no choice of the user's.
    connect(TabPanelPrefs, &QTabWidget::currentChanged, this, [this](int value) { showPage(value); });
    // clicked is emitted only for user clicks, not for setChecked, so the check boxes' Open
    // handlers can set them without running their Action handlers.
    connect(CheckBoxGeneralPreferCC2, &QCheckBox::clicked, this, [this] { CheckBoxGeneralPreferCC2_Action(); });
    connect(CheckBoxGeneralExportFilename, &QCheckBox::clicked, this,
            [this] { CheckBoxGeneralExportFilename_Action(); });
    // currentIndexChanged is also emitted when code changes the index, which is why the Change
    // handlers must respect filling_ while a pop-up is filled from App.
    connect(PopupMenuGeneralPenSize, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenuGeneralPenSize_Change(); });
    connect(PopupMenuBrushWidth, &QComboBox::currentIndexChanged, this, [this] { PopupMenuBrushWidth_Change(); });
    connect(PopupMenuBorderWidth, &QComboBox::currentIndexChanged, this, [this] { PopupMenuBorderWidth_Change(); });
    connect(PopupMenuGeneralCC2SearchMode, &QComboBox::currentIndexChanged, this,
            [this] { PopupMenuGeneralCC2SearchMode_Change(); });
    connect(PushButtonRestore, &QPushButton::clicked, this, [this] { PushButtonRestore_Action(); });
    connect(PushButtonGeneralCC5Defaults, &QPushButton::clicked, this,
            [this] { PushButtonGeneralCC5Defaults_Action(); });
    // The tabs were added before currentChanged was connected, so this call is what first hides
    // the Sprite colors and About controls.
    showPage(PrefsTabGeneral);
}

void WindowPreferences::AddMenuHandlers()
{
    MenuBar1::instance().AddMenuHandler(this, QStringLiteral("FileClose"), [this] { return _FileClose_Action(); });
}

void WindowPreferences::OpenControls()
{
    // This runs after the connections are made, so pop-up filling can emit change signals here.
    StaticTextVersion_Open();
    StaticTextAboutPrefsWhere_Open();
    CheckBoxGeneralPreferCC2_Open();
    PopupMenuGeneralPenSize_Open();
    PopupMenuBrushWidth_Open();
    for (int i = 0; i < 4; ++i)
        CanvasSpecialColors_Open(i);
    EditFieldGeneralCC5Hull_Open();
    EditFieldGeneralCC5Turret_Open();
    PopupMenuBorderWidth_Open();
    PopupMenuGeneralCC2SearchMode_Open();
    EditFieldGeneralCC2ExeName_Open();
    CheckBoxGeneralExportFilename_Open();
}

int WindowPreferences::tabValue() const
{
    return TabPanelPrefs->currentIndex();
}

void WindowPreferences::setTabValue(int value)
{
    TabPanelPrefs->setCurrentIndex(value);
}

void WindowPreferences::showPage(int value)
{
    // Every recorded control is shown or hidden by its page. With no current tab (index -1), none
    // is shown.
    for (const auto& [control, page] : pages_)
        control->setVisible(page == value + 1);
}

void WindowPreferences::showInFront()
{
    showRestored(this);
}

// ---- About

void WindowPreferences::StaticTextVersion_Open()
{
    StaticTextVersion->setText(App::instance().gAppVersion);
}

void WindowPreferences::StaticTextAboutPrefsWhere_Open()
{
    StaticTextAboutPrefsWhere->setText(App::instance().gPreferencesFileAbsolutePath);
}

// ---- window events

void WindowPreferences::Event_Close()
{
    // The three text fields reach App only here. Edits made while the window is open have no
    // effect before it closes.
    App& app = App::instance();
    app.gInfixCC5Hull = EditFieldGeneralCC5Hull->text();
    app.gInfixCC5Turret = EditFieldGeneralCC5Turret->text();
    app.gCC2ExeFilename = EditFieldGeneralCC2ExeName->text();
}

void WindowPreferences::closeEvent(QCloseEvent* event)
{
    // Every close, from the menu or the title bar, passes through here, so the texts always reach
    // App before the window goes.
    Event_Close();
    event->accept();
    // The check leaves alone a pointer that already names another dialog. Clearing it now lets the
    // next instance() build a new dialog before this one is deleted.
    if (theDialog == this)
        theDialog.clear();
}

bool WindowPreferences::_FileClose_Action()
{
    // close() sends the close event, which runs closeEvent and so Event_Close.
    close();
    return false;
}

void WindowPreferences::Event_Resized()
{
    const int w = client_->width();
    const int h = client_->height();
    const QRect panel = TabPanelPrefs->geometry();
    // Example: a 500 x 322 content area gives 468 x 290; one 64 pixels wide gives 32. std::max
    // keeps the size from going negative when the window is narrower than the two margins.
    TabPanelPrefs->setGeometry(panel.left(), panel.top(), std::max(0, w - 2 * panel.left()),
                               std::max(0, h - 2 * panel.top()));
    const QRect path = StaticTextAboutPrefsWhere->geometry();
    // The path text ends 16 pixels short of the panel's width, measured from the content area's
    // left. At 500 wide: 468 − 190 − 16 = 262.
    StaticTextAboutPrefsWhere->setGeometry(path.left(), path.top(),
                                           std::max(0, TabPanelPrefs->width() - path.left() - 16), path.height());
    for (QFrame* line : SeparatorGeneral) {
        const QRect r = line->geometry();
        // Each separator keeps its left margin on the right too. Unlike the path text, it follows
        // the content area's width rather than the panel's.
        line->setGeometry(r.left(), r.top(), std::max(0, w - 2 * r.left()), r.height());
    }
}

bool WindowPreferences::eventFilter(QObject* watched, QEvent* event)
{
    // The first size the content area gets is the built one: the rule runs
    // only for later changes.
    if (watched == client_ && event->type() == QEvent::Resize &&
        static_cast<QResizeEvent*>(event)->oldSize().isValid())
        Event_Resized();
    // The event always continues to the base class, so the content area still handles its own
    // resize.
    return QMainWindow::eventFilter(watched, event);
}
