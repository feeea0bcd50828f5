// The General and Sprite colors tabs of the preferences dialog.
#include "prefs/WindowPreferences.h"

#include "app/App.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"
#include "editor/window/WindowEditing.h"
#include "platform/UiServices.h"
#include "prefs/PreferencesFile.h"
#include "prefs/SpriteRoleColours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int MaximumRows = 256;   // "0" to "255", and "0" to "2550" in tens
constexpr int BorderStep = 10;
// The fixed first line of a colour row's value text.
constexpr int ValueTextFirstLine = 21;

// Upper-case hexadecimal with no prefix or padding, so 10 gives "A" and 248 gives "F8".
// ActualizeCanvas appends the "h" itself.
QString hex(int value)
{
    return QString::number(value, 16).toUpper();
}

// Every shadow picture an editor window holds: its set, its floating
// cut-out and its undo steps.
void addEditorShadowPictures(const WindowEditing* window, std::vector<PicturePtr>& pictures)
{
    // Null undo steps are skipped. A step adds its picture only for a picture task, but its
    // vehicle's shadow pictures and its cut-out are added for every non-null step.
    SpriteRoleColours::addShadowPictures(window->wVehicle.get(), pictures);
    pictures.push_back(window->wCutout);
    for (const auto& step : window->wUndoRing) {
        if (!step)
            continue;
        if (step->Task == UndoElementClass::UndoTaskPicture)
            pictures.push_back(step->pic);
        SpriteRoleColours::addShadowPictures(step->veh.get(), pictures);
        pictures.push_back(step->cutout);
    }
}

} // namespace

// ---- General

void WindowPreferences::CheckBoxGeneralPreferCC2_Open()
{
    CheckBoxGeneralPreferCC2->setChecked(App::instance().gPreferCC2Editing);
}

void WindowPreferences::CheckBoxGeneralPreferCC2_Action()
{
    // The setting changes as soon as the box is toggled, and no other window is refreshed.
    App::instance().gPreferCC2Editing = CheckBoxGeneralPreferCC2->isChecked();
}

namespace {
// Rows "0" to "255" (times step), the row of the maximum selected when it
// lies among them.
void fillMaximumRows(QComboBox* popup, int maximum, int step)
{
    // Clearing first keeps the rows from piling up when the tab is opened again.
    popup->clear();
    for (int row = 0; row < MaximumRows; ++row)
        popup->addItem(QString::number(row * step));
    // Only maxima from 0 to 255 times the step have a row. Anything else, including a negative
    // value, leaves no row selected.
    const bool listed = maximum >= 0 && maximum <= (MaximumRows - 1) * step;
    // Integer division picks the row at or below the value. With step 10, a maximum of 75 selects
    // row 7, which reads "70"; a maximum of 3000 gives -1.
    popup->setCurrentIndex(listed ? maximum / step : -1);
}
} // namespace

void WindowPreferences::PopupMenuGeneralPenSize_Open()
{
    // Clearing and refilling the popup can change its current row. Setting filling_ makes
    // PopupMenuGeneralPenSize_Change return without storing while this runs, so the saved maximum
    // is not overwritten.
    filling_ = true;
    fillMaximumRows(PopupMenuGeneralPenSize, App::instance().gEditMaxValuePenSize, 1);
    filling_ = false;
}

void WindowPreferences::PopupMenuGeneralPenSize_Change()
{
    const int row = PopupMenuGeneralPenSize->currentIndex();
    // A row of -1 means nothing is selected, so the stored maximum stays as it was.
    if (filling_ || row < 0)
        return;
    // With step 1, the row index is the maximum itself.
    App::instance().gEditMaxValuePenSize = row;
    // A closed palette fills its list from the new maximum when it opens.
    if (WindowTools::exists())
        WindowTools::instance()->InitPopupMenuPenSize();
}

void WindowPreferences::PopupMenuBrushWidth_Open()
{
    filling_ = true;
    // This uses the same guard as the pen size popup, so refilling never stores a maximum.
    fillMaximumRows(PopupMenuBrushWidth, App::instance().gEditMaxValueBrushWidth, 1);
    filling_ = false;
}

void WindowPreferences::PopupMenuBrushWidth_Change()
{
    const int row = PopupMenuBrushWidth->currentIndex();
    if (filling_ || row < 0)
        return;
    // The row index is the new maximum, and the tools palette is refreshed only when it already
    // exists.
    App::instance().gEditMaxValueBrushWidth = row;
    if (WindowTools::exists())
        WindowTools::instance()->InitPopupMenuBrushWidth();
}

void WindowPreferences::EditFieldGeneralCC5Hull_Open()
{
    EditFieldGeneralCC5Hull->setText(App::instance().gInfixCC5Hull);
}

void WindowPreferences::EditFieldGeneralCC5Turret_Open()
{
    EditFieldGeneralCC5Turret->setText(App::instance().gInfixCC5Turret);
}

// Resets both infixes in the application, then shows the new values in the two fields.
void WindowPreferences::PushButtonGeneralCC5Defaults_Action()
{
    App& app = App::instance();
    app.InitCC5InfixesWithKorvelsSettings();
    EditFieldGeneralCC5Hull->setText(app.gInfixCC5Hull);
    EditFieldGeneralCC5Turret->setText(app.gInfixCC5Turret);
}

void WindowPreferences::PopupMenuBorderWidth_Open()
{
    filling_ = true;
    // With step 10, rows read 0, 10, ..., 2550, and the stored value is picked by dividing it by
    // 10.
    fillMaximumRows(PopupMenuBorderWidth, App::instance().gEditMaxValueBorderWidth, BorderStep);
    filling_ = false;
}

void WindowPreferences::PopupMenuBorderWidth_Change()
{
    const int row = PopupMenuBorderWidth->currentIndex();
    if (filling_ || row < 0)
        return;
    // The stored value is the row times the step, so row 7 stores 70.
    App::instance().gEditMaxValueBorderWidth = row * BorderStep;
    // Each editor window keeps its border width, also one above the maximum.
    for (WindowEditing* window : WindowEditing::openWindows())
        window->InitBorderWidthMenu();
}

void WindowPreferences::PopupMenuGeneralCC2SearchMode_Open()
{
    const int mode = App::instance().gCC2ExeSearchMode;
    // A stored mode with no matching row leaves the popup's current row unchanged.
    if (mode >= 0 && mode < PopupMenuGeneralCC2SearchMode->count()) {
        // The guard stops the change handler from writing the mode straight back while the popup
        // is being set.
        filling_ = true;
        PopupMenuGeneralCC2SearchMode->setCurrentIndex(mode);
        filling_ = false;
    }
}

void WindowPreferences::PopupMenuGeneralCC2SearchMode_Change()
{
    const int row = PopupMenuGeneralCC2SearchMode->currentIndex();
    if (filling_ || row < 0)
        return;
    App::instance().gCC2ExeSearchMode = row;
}

void WindowPreferences::EditFieldGeneralCC2ExeName_Open()
{
    EditFieldGeneralCC2ExeName->setText(App::instance().gCC2ExeFilename);
}

void WindowPreferences::CheckBoxGeneralExportFilename_Open()
{
    CheckBoxGeneralExportFilename->setChecked(App::instance().gExportWithHotpointInFilename);
}

void WindowPreferences::CheckBoxGeneralExportFilename_Action()
{
    App::instance().gExportWithHotpointInFilename = CheckBoxGeneralExportFilename->isChecked();
}

// ---- Sprite colors

void WindowPreferences::CanvasSpecialColors_Open(int index)
{
    ActualizeCanvas(index);
}

void WindowPreferences::ActualizeCanvas(int index)
{
    // Indexes outside the roles are ignored, since they would index past the label and swatch
    // arrays.
    if (index < 0 || index >= SpriteRoleColours::RoleCount)
        return;
    const QColor c = App::IntegerToColor(SpriteRoleColours::valueOf(App::instance(), index));
    QLabel* values = ValuesSpecialColors[size_t(index)];
    // Keeps the first ValueTextFirstLine characters of the label and rebuilds everything after
    // them. For a red value of 248, the line reads "RGB value=(F8h, ...". The last line shows the
    // colour converted back to an integer.
    values->setText(values->text().left(ValueTextFirstLine) + QStringLiteral("\nRGB value=(") + hex(c.red()) +
                    QStringLiteral("h, ") + hex(c.green()) + QStringLiteral("h, ") + hex(c.blue()) +
                    QStringLiteral("h)\n16-bit pixel-value = ") + hex(App::ColorToInteger(c)) + QStringLiteral("h"));
    // A role may have no swatch widget. When it has one, it is repainted to show the current
    // value.
    if (QWidget* swatch = CanvasSpecialColors[size_t(index)])
        swatch->update();
}

bool WindowPreferences::CanvasSpecialColors_MouseDown(int index)
{
    // Every path through this handler returns false.
    if (index < 0 || index >= SpriteRoleColours::RoleCount)
        return false;
    App& app = App::instance();
    const int old = SpriteRoleColours::valueOf(app, index);
    const auto picked = app.ui().pickColor(
        QStringLiteral("Select a new color for ") + TitleSpecialColors[size_t(index)]->text(), App::IntegerToColor(old));
    // A cancelled picker leaves the colour unchanged.
    if (!picked)
        return false;
    const int value = App::ColorToInteger(*picked);
    // A non-negative result is the index of another role that already holds the picked value.
    const int other = SpriteRoleColours::roleUsing(app, value, index);
    if (other >= 0) {
        // Two roles of one colour would become one role on the next save.
        QString role = TitleSpecialColors[size_t(other)]->text();
        // Drops the last character of that role's title before it is put in the message.
        role.chop(1);
        app.ui().beep();
        app.ui().showMessage(role + QStringLiteral(" has this color already; pick another one."));
        return false;
    }
    // The values are snapshotted before the assignment, so carrySpriteColourChanges can find the
    // change and undo it.
    const std::array<int, 4> before = spriteColours();
    SpriteRoleColours::valueOf(app, index) = value;
    // Only a kept change updates the label. A refused change has already been rolled back, so the
    // old text stays correct.
    if (carrySpriteColourChanges(before, QStringLiteral("A shadow in memory has plain pixels of this color; pick "
                                                        "another one.")))
        ActualizeCanvas(index);
    return false;
}

void WindowPreferences::PushButtonRestore_Action()
{
    // The snapshot lets the restore be undone in full if any shadow picture clashes with a default
    // colour.
    const std::array<int, 4> before = spriteColours();
    App::instance().InitSpriteColorsWithKorvelsSettings();
    carrySpriteColourChanges(before, QStringLiteral("A shadow in memory has plain pixels of a default color; the "
                                                    "colors stay as they were."));
    // All labels are rebuilt whether the defaults were kept or refused.
    for (int i = 0; i < SpriteRoleColours::RoleCount; ++i)
        ActualizeCanvas(i);
}

std::array<int, 4> WindowPreferences::spriteColours()
{
    // The array is value-initialised, so any slot past RoleCount reads 0.
    std::array<int, 4> values{};
    for (int role = 0; role < SpriteRoleColours::RoleCount; ++role)
        values[size_t(role)] = SpriteRoleColours::valueOf(App::instance(), role);
    return values;
}

// Returns true when nothing changed or the change was carried into the pictures, and false when it
// was refused and rolled back.
bool WindowPreferences::carrySpriteColourChanges(const std::array<int, 4>& before, const QString& refusal)
{
    App& app = App::instance();
    std::vector<SpriteRoleColours::Change> changes;
    // Each role whose value differs from the snapshot adds one pair of old and new value.
    for (int role = 0; role < SpriteRoleColours::RoleCount; ++role)
        if (before[size_t(role)] != SpriteRoleColours::valueOf(app, role))
            changes.push_back({before[size_t(role)], SpriteRoleColours::valueOf(app, role)});
    // With no change, no pictures are gathered and no window is repainted.
    if (changes.empty())
        return true;
    // The shadows in memory keep their roles: their pixels follow the change.
    std::vector<PicturePtr> pictures;
    // The list of editors is taken once, so the same windows that were searched are repainted.
    const QList<WindowEditing*> editors = WindowEditing::openWindows();
    for (const WindowEditing* window : editors)
        addEditorShadowPictures(window, pictures);
    SpriteRoleColours::addTeamShadowPictures(app, pictures);
    // On a clash, every role goes back to its snapshot value, not just the changed ones. The user
    // hears a beep, sees the given message, and no picture is touched.
    if (SpriteRoleColours::meetsPlainPixels(pictures, changes)) {
        for (int role = 0; role < SpriteRoleColours::RoleCount; ++role)
            SpriteRoleColours::valueOf(app, role) = before[size_t(role)];
        app.ui().beep();
        app.ui().showMessage(refusal);
        return false;
    }
    // Pixels in the gathered pictures are rewritten for each changed pair, and then every open
    // editor repaints.
    SpriteRoleColours::carry(pictures, changes);
    for (WindowEditing* window : editors)
        window->Canvas1_Paint();
    return true;
}
