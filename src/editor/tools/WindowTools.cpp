/*
 * Builds and runs the floating tool palette: one lazily made window holding the tool, brush and
 * colour buttons plus the pen-size and brush-width lists. Each button's place, icon, tooltip and
 * stickiness come from one table; clicks and menu rows all go through BevelButtonTool_Action,
 * which writes the chosen mode, brush orientation or colours into the App state the editing window
 * reads. The colour buttons show swatches rebuilt from App's current colours, and the two lists
 * are refilled from App's limits while a flag keeps their change handlers quiet. Closing the
 * window stores its placement and clears the pointer, so the next access builds a fresh palette.
 */
#include "editor/tools/WindowTools.h"

#include "app/App.h"
#include "app/PixelTextUi.h"
#include "app/WindowPlacementUi.h"
#include "editor/window/WindowEditing.h"
#include "platform/UiServices.h"
#include "prefs/WindowPrefsClass.h"
#include "resources/BuiltInImages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace {

// Guarded pointer: it turns null by itself when the palette is deleted on close, which is how
// instance and exists notice a closed palette.
QPointer<WindowTools> thePalette;

// The text size of the labels and lists, in pixels like every text size of
// the forms: points would grow with the screen's dpi out of the narrow palette.
constexpr int TextSize = 9;

// One button's geometry in palette pixels, an optional icon factory, an optional tooltip and
// whether it can stay checked.
struct ButtonLayout {
    int left, top, width, height;
    PicturePtr (*icon)();
    const char* helpTag;
    bool sticky;
};

// Buttons 0 to 21: place, icon, help tag and whether they stay pressed.
const ButtonLayout Buttons[WindowTools::ButtonCount] = {
    {1, 1, 68, 22, nullptr, "open new editing window", false},
    {1, 40, 32, 22, imageCutOutRect, "define cutout", true},
    {37, 40, 32, 22, imageDragging, "drag cutout", true},
    {1, 66, 32, 22, imagePencil, "paint pixel", true},
    {37, 66, 32, 22, imageEraser, "erase pixel", true},
    {1, 92, 32, 22, imageLine, "draw line", true},
    {37, 92, 32, 22, imageFill, "fill with foreground color", true},
    {1, 118, 32, 22, imageRectOpen, "set rectangle", true},
    {37, 118, 32, 22, imageRectFilled, "set filled rectangle", true},
    {1, 144, 32, 22, imageRauteOpen, nullptr, true},
    {37, 144, 32, 22, imageRauteFilled, nullptr, true},
    {1, 170, 32, 22, imageKeilOpen, nullptr, true},
    {37, 170, 32, 22, imageKeilFilled, nullptr, true},
    {1, 196, 32, 22, imageParalelloOpen, nullptr, true},
    {37, 196, 32, 22, imageParalelloFilled, nullptr, true},
    {1, 222, 32, 22, imageTrapezoOpen, nullptr, true},
    {37, 222, 32, 22, imageTrapezoFilled, nullptr, true},
    {1, 248, 32, 22, imageBrush, "brush with foreground color", true},
    {37, 248, 32, 22, imagePipette, "get foreground color", true},
    {4, 353, 25, 20, nullptr, "this is the actual foreground color", false},
    {30, 370, 25, 20, nullptr, "this is the actual background color", false},
    {32, 351, 16, 16, imageExchange, "switch fore- and background colors", false},
};

// Rows of the brush menu; the picked row index is stored as the brush orientation, so their order
// must match App's orientation values.
const char* const BrushRows[] = {"regular CC shadow direction", "ascending diagonal", "horizontal", "vertical"};
// Rows of both colour menus, indexed by the ColorMenu values pickColorRow switches on.
const char* const ColorRows[] = {"Shadow representing color", "Transparency representing color",
                                 "FillArea representing color", "2nd Shadow representing color",
                                 "select an opaque color"};

// Labels and lists share a fixed 60 or 62 pixel width to fit the 70-pixel-wide palette.
QLabel* makeLabel(QWidget* parent, const QString& text, int left, int top)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(left, top, 60, 16);
    setPixelTextSize(label, TextSize);
    return label;
}

QComboBox* makePopup(QWidget* parent, int left, int top)
{
    auto* popup = new QComboBox(parent);
    popup->setGeometry(left, top, 62, 16);
    setPixelTextSize(popup, TextSize);
    return popup;
}

} // namespace

// Makes the palette on first use or after a close; an existing palette is returned as it is, shown
// or not, whatever made asks for.
WindowTools* WindowTools::instance(NewWindow made)
{
    if (!thePalette) {
        thePalette = new WindowTools();
        if (made == NewWindow::Shown)
            thePalette->show();
    }
    return thePalette;
}

bool WindowTools::exists()
{
    return !thePalette.isNull();
}

// A tool window with only a title and close button; deleted when closed, which also nulls
// thePalette.
WindowTools::WindowTools()
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Tools"));
    // Fixed size matching the hand-placed geometry in the button table.
    setFixedSize(70, 402);
    _CreateControls0();
}

void WindowTools::_CreateControls0()
{
    for (int i = 0; i < ButtonCount; ++i) {
        const ButtonLayout& layout = Buttons[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("BevelButtonTool"));
        // The index is kept on the widget as a property next to the BevelButtonTool array slot.
        button->setProperty("Index", i);
        button->setGeometry(layout.left, layout.top, layout.width, layout.height);
        button->setCheckable(layout.sticky);
        button->setAutoRaise(false);
        if (layout.helpTag)
            button->setToolTip(QString::fromLatin1(layout.helpTag));
        BevelButtonTool[size_t(i)] = button;
        if (layout.icon)
            setButtonIcon(i, layout.icon());
    }
    // The editor button starts with this caption; the editing window replaces it through
    // showKindOnToolPalette.
    BevelButtonTool[ButtonEditor]->setText(QStringLiteral("CC2"));

    // The buttons with a menu raise their Action when a row is picked; the
    // others when they are clicked.
    auto addMenu = [this](int index, const char* const* rows, int count) {
        auto* menu = new QMenu(this);
        for (int row = 0; row < count; ++row) {
            QAction* action = menu->addAction(QString::fromLatin1(rows[row]));
            connect(action, &QAction::triggered, this, [this, index, row] {
                menuValue_[size_t(index)] = row;
                BevelButtonTool_Action(index);
            });
        }
        BevelButtonTool[size_t(index)]->setMenu(menu);
        BevelButtonTool[size_t(index)]->setPopupMode(QToolButton::InstantPopup);
    };
    addMenu(ButtonBrush, BrushRows, 4);
    addMenu(ButtonForeColor, ColorRows, 5);
    addMenu(ButtonBackColor, ColorRows, 5);
    // Menu buttons are skipped here: with InstantPopup a click only opens the menu, and their
    // action comes from the menu row.
    for (int i = 0; i < ButtonCount; ++i) {
        if (i == ButtonBrush || i == ButtonForeColor || i == ButtonBackColor)
            continue;
        connect(BevelButtonTool[size_t(i)], &QToolButton::clicked, this, [this, i] {
            // A sticky button stays pressed until code releases it.
            if (BevelButtonTool[size_t(i)]->isCheckable())
                BevelButtonTool[size_t(i)]->setChecked(true);
            BevelButtonTool_Action(i);
        });
    }

    StaticTextPenSize = makeLabel(this, QStringLiteral("Pen size:"), 4, 277);
    PopupMenuPenSize = makePopup(this, 4, 292);
    StaticTextFeatherSize = makeLabel(this, QStringLiteral("Brush width:"), 4, 310);
    PopupMenuBrushWidth = makePopup(this, 4, 325);
    StaticTextPenSize->setObjectName(QStringLiteral("StaticTextPenSize"));
    PopupMenuPenSize->setObjectName(QStringLiteral("PopupMenuPenSize"));
    StaticTextFeatherSize->setObjectName(QStringLiteral("StaticTextFeatherSize"));
    PopupMenuBrushWidth->setObjectName(QStringLiteral("PopupMenuBrushWidth"));

    // Filled before the change handlers are connected, so the first fill cannot write back into
    // App.
    OpenControls();
    connect(PopupMenuPenSize, &QComboBox::currentIndexChanged, this, [this] { PopupMenuPenSize_Change(); });
    connect(PopupMenuBrushWidth, &QComboBox::currentIndexChanged, this, [this] { PopupMenuBrushWidth_Change(); });
}

void WindowTools::OpenControls()
{
    for (int i = 0; i < ButtonCount; ++i)
        BevelButtonTool_Open(i);
    PopupMenuPenSize_Open();
    PopupMenuBrushWidth_Open();
}

// The picture is kept in icon_ as well, so swatchPicture and UpdateColorBevelbutton can reuse its
// size; a null or empty picture leaves the button without an icon.
void WindowTools::setButtonIcon(int index, const PicturePtr& picture)
{
    icon_[size_t(index)] = picture;
    QToolButton* button = BevelButtonTool[size_t(index)];
    if (!picture || picture->isEmpty()) {
        button->setIcon(QIcon());
        return;
    }
    button->setIcon(QIcon(pixmapOf(*picture)));
    button->setIconSize(QSize(picture->width(), picture->height()));
}

// Any index outside the button range reads as row 0.
int WindowTools::MenuValue(int index) const
{
    return index >= 0 && index < ButtonCount ? menuValue_[size_t(index)] : 0;
}

// Argument 0 gives the foreground swatch, any other value the background one.
PicturePtr WindowTools::swatchPicture(int which) const
{
    return icon_[which == 0 ? ButtonForeColor : ButtonBackColor];
}

// Syncs one button from App: the brush button takes the current orientation as its row; a colour
// button gets a swatch two pixels smaller than the button in each direction, filled with its
// colour, and its default row (Shadow for foreground, Transparency for background). Other buttons
// are left alone.
void WindowTools::BevelButtonTool_Open(int index)
{
    App& app = App::instance();
    if (index == ButtonBrush) {
        menuValue_[ButtonBrush] = app.gEditBrushOrientation;
        return;
    }
    if (index != ButtonForeColor && index != ButtonBackColor)
        return;
    const QToolButton* button = BevelButtonTool[size_t(index)];
    auto swatch = makePicture(button->width() - 2, button->height() - 2);
    // With no room for a swatch, the icon and the default row stay unset.
    if (swatch->isEmpty())
        return;
    const bool fore = index == ButtonForeColor;
    swatch->fill(uint16_t(App::ColorToInteger(fore ? app.gEditForeColor : app.gEditBackColor)));
    menuValue_[size_t(index)] = fore ? ColorMenuShadow : ColorMenuTransparency;
    swatch->transparent = false;
    setButtonIcon(index, swatch);
}

void WindowTools::BevelButtonTool_Action(int index)
{
    App& app = App::instance();
    if (index == ButtonEditor) {
        // Built hidden, so that showing it maps it once.
        WindowEditing* editor = WindowEditing::instance(NewWindow::Hidden);
        showRestored(editor);
        keepOnScreen(editor);
        return;
    }
    // The brush arrives by menu, bypassing the click handler that checks sticky buttons, so it
    // checks itself here.
    if (index == ButtonBrush) {
        app.gEditMode = App::EditModeBrush;
        app.gEditBrushOrientation = menuValue_[ButtonBrush];
        InactivateAllOtherButtons(ButtonBrush);
        BevelButtonTool[ButtonBrush]->setChecked(true);
        return;
    }
    if (index >= ButtonFirstTool && index <= ButtonLastTool) {
        // Tool modes follow the button order shifted by one: button 2 gives mode 1, the value just
        // after button 1's mode.
        app.gEditMode = index - 1;
        InactivateAllOtherButtons(index);
        return;
    }
    if (index == ButtonForeColor || index == ButtonBackColor) {
        pickColorRow(index);
        return;
    }
    if (index == ButtonExchange) {
        const QColor back = app.gEditBackColor;
        app.gEditBackColor = app.gEditForeColor;
        app.gEditForeColor = back;
        UpdateColorBevelbutton(0);
        UpdateColorBevelbutton(1);
    }
}

// The first four rows set the colour from App's fixed colour values; the picker row opens a dialog
// seeded with the current colour and keeps that colour when nothing is picked. The swatch is
// refreshed in every case.
void WindowTools::pickColorRow(int index)
{
    App& app = App::instance();
    const bool fore = index == ButtonForeColor;
    QColor& colour = fore ? app.gEditForeColor : app.gEditBackColor;
    switch (menuValue_[size_t(index)]) {
    case ColorMenuShadow:
        colour = App::IntegerToColor(app.gColorShadow);
        break;
    case ColorMenuTransparency:
        colour = App::IntegerToColor(app.gColorTransparency);
        break;
    case ColorMenuFillarea:
        colour = App::IntegerToColor(app.gColorFillarea);
        break;
    case ColorMenu2ndShadow:
        colour = App::IntegerToColor(app.gColor2ndShadow);
        break;
    case ColorMenuPicker: {
        const auto picked = app.ui().pickColor(
            fore ? QStringLiteral("Select Foreground-Color") : QStringLiteral("Select Background-Color"), colour);
        if (picked)
            colour = *picked;
        break;
    }
    default:
        break;
    }
    UpdateColorBevelbutton(fore ? 0 : 1);
}

// Clears every button up to the last tool, including the editor button, which is not checkable and
// so is unaffected.
void WindowTools::InactivateAllOtherButtons(int index)
{
    for (int i = 0; i <= ButtonLastTool; ++i)
        if (i != index)
            BevelButtonTool[size_t(i)]->setChecked(false);
}

// Needs a swatch already made by BevelButtonTool_Open; a new one of the same size is filled with
// the current colour.
void WindowTools::UpdateColorBevelbutton(int which)
{
    const int index = which == 0 ? ButtonForeColor : ButtonBackColor;
    const PicturePtr& icon = icon_[size_t(index)];
    if (!icon || icon->isEmpty())
        return;
    auto swatch = makePicture(icon->width(), icon->height());
    if (swatch->isEmpty())
        return;
    App& app = App::instance();
    swatch->fill(uint16_t(App::ColorToInteger(which == 0 ? app.gEditForeColor : app.gEditBackColor)));
    swatch->transparent = false;
    setButtonIcon(index, swatch);
    // Pressing and releasing the button's down state leaves it unpressed with the new icon.
    BevelButtonTool[size_t(index)]->setDown(true);
    BevelButtonTool[size_t(index)]->setDown(false);
}

void WindowTools::InitPopupMenuPenSize()
{
    App& app = App::instance();
    // While set, the Change handlers ignore the index changes caused by clear and addItem.
    rebuilding_ = true;
    PopupMenuPenSize->clear();
    // The maximum is kept within what the preferences offer (0 to 255).
    const int maximum = app.editMaxPenSizeInRange();
    // Only odd sizes are listed: with a maximum of 7 the rows read 1, 3, 5, 7.
    for (int size = 1; size <= maximum; size += 2)
        PopupMenuPenSize->addItem(QString::number(size));
    // Maps a size to its row, e.g. size 5 gives row 2; an even size 4 gives row 1 and shows 3, and
    // a size below 1 or above the list shows no selection.
    const int row = (app.gEditPenSize - 1) / 2;
    if (row >= 0 && row < PopupMenuPenSize->count())
        PopupMenuPenSize->setCurrentIndex(row);
    else
        PopupMenuPenSize->setCurrentIndex(-1);
    rebuilding_ = false;
}

void WindowTools::InitPopupMenuBrushWidth()
{
    App& app = App::instance();
    rebuilding_ = true;
    PopupMenuBrushWidth->clear();
    const int maximum = app.editMaxBrushWidthInRange();
    // Rows start at width 0, so a row index equals the width it shows.
    for (int width = 0; width <= maximum; ++width)
        PopupMenuBrushWidth->addItem(QString::number(width));
    const int row = app.gEditBrushWidth;
    if (row >= 0 && row < PopupMenuBrushWidth->count())
        PopupMenuBrushWidth->setCurrentIndex(row);
    else
        PopupMenuBrushWidth->setCurrentIndex(-1);
    rebuilding_ = false;
}

void WindowTools::PopupMenuPenSize_Open()
{
    InitPopupMenuPenSize();
}

void WindowTools::PopupMenuPenSize_Change()
{
    if (rebuilding_ || PopupMenuPenSize->currentIndex() < 0)
        return;
    // Inverse of the row mapping: row 2 gives pen size 5.
    App::instance().gEditPenSize = 2 * PopupMenuPenSize->currentIndex() + 1;
}

void WindowTools::PopupMenuBrushWidth_Open()
{
    InitPopupMenuBrushWidth();
}

void WindowTools::PopupMenuBrushWidth_Change()
{
    if (rebuilding_ || PopupMenuBrushWidth->currentIndex() < 0)
        return;
    App::instance().gEditBrushWidth = PopupMenuBrushWidth->currentIndex();
}

void WindowTools::Event_Close()
{
    App& app = App::instance();
    // Placement is stored only when App has a store for this palette's coordinates.
    if (app.gStoreCoordsTools)
        app.gStoreCoordsTools->GetDatasFrom(this, TextSize);
}

void WindowTools::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
    // The palette ends here; the next access makes a new one.
    if (thePalette == this)
        thePalette.clear();
}
