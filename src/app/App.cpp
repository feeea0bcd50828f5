/*
 * Covers the single App object's lifetime, guarded access to it and to its UI services, conversion
 * between QColor and 15-bit colour integers, the start values of the shared properties, and the
 * question dialog. The constructor registers the object as the instance. App::instance() therefore
 * works only once an App exists, and ui() only after setUi; both throw std::logic_error otherwise.
 * gmAskUser reaches the dialog through ui(), so it needs both.
 */
#include "app/App.h"

#include "platform/UiServices.h"
#include "prefs/WindowPrefsClass.h"

#include <QCoreApplication>
#include <stdexcept>

namespace {
App* theApp = nullptr;
}

App& App::instance()
{
    if (!theApp)
        throw std::logic_error("App used before it was created");
    return *theApp;
}

App::App()
{
    theApp = this;
}

App::~App()
{
    // Clears the pointer only when this object is still the registered one, so destroying an App
    // that a newer one has replaced leaves the newer one reachable.
    if (theApp == this)
        theApp = nullptr;
}

UiServices& App::ui()
{
    if (!ui_)
        throw std::logic_error("App has no UiServices");
    return *ui_;
}

QColor App::IntegerToColor(int value)
{
    // Each 5-bit channel is scaled by 8, so 0x7FFF gives (248, 248, 248); a channel never exceeds
    // 248, and bits above bit 14 are ignored.
    return QColor(((value >> 10) & 0x1F) * 8, ((value >> 5) & 0x1F) * 8, (value & 0x1F) * 8);
}

int App::ColorToInteger(const QColor& color)
{
    // Keeps the top five bits of each 8-bit channel: (255, 128, 7) gives 31<<10 | 16<<5 | 0 =
    // 32256. For any value from 0 to 0x7FFF, IntegerToColor followed by this returns the same
    // value.
    return ((color.red() >> 3) << 10) | ((color.green() >> 3) << 5) | (color.blue() >> 3);
}

void App::SetStartValues()
{
    gAppVersion = QCoreApplication::applicationVersion();
    gCC2InstallationFolder = QStringLiteral("Close Combat");
    gCC2InstallationIsMac = true;
    gCC2ExeFilename = QStringLiteral("A Bridge Too Far");
    gCC2ExeSearchMode = CC2ExeSearchNever;
    gPrefixCC2Texture = QStringLiteral("Txtr");
    gPrefixCC2TextureInsideEXE = QStringLiteral("Txtr");
    gPrefixCC2VehB = QStringLiteral("VehB");
    gPrefixCC2VehS = QStringLiteral("VehS");
    InitCC5InfixesWithKorvelsSettings();
    gTeamsCount = 0;
    gVehiclesCount = 0;
    gTurretCC2YesNo = QStringLiteral("1101100111110000011100100000011100110000010000001100001");
    gOrderCC2VehTeams = QStringLiteral(
        "006008010012014015016017018019020021022023024026029030031033034035037038055056057058059060062063064065066"
        "067068069070071072073074075076077078079080081090091100111132");
    // The team and vehicle records are created by the installation code.
    gWriteChangesToDiscAtOnce = true;
    gPreferCC2Editing = true;
    gExportWithHotpointInFilename = true;
    gYesNoCancel = YesNoCancelCancel;
    gUndoCircleSize = 10;
    InitSpriteColorsWithKorvelsSettings();
    gEditWindowCount = 0;
    gEditMode = -1;  // no tool chosen
    // Reads gColorShadow and gColorTransparency, so InitSpriteColorsWithKorvelsSettings must run
    // before these two lines.
    gEditForeColor = IntegerToColor(gColorShadow);
    gEditBackColor = IntegerToColor(gColorTransparency);
    gEditPenSize = 1;
    gEditBrushWidth = 3;
    gEditBrushOrientation = 0;  // regular
    gEditMaxValueBrushWidth = 55;
    gEditMaxValuePenSize = 29;
    gEditMaxValueBorderWidth = 500;
    gPreferencesFileAbsolutePath.clear();  // set when the settings file is read
    gStoreCoordsTools = std::make_shared<WindowPrefsClass>();
    gStoreCoordsVehicles = std::make_shared<WindowPrefsClass>();
    gStoreCoordsHotTable = std::make_shared<WindowPrefsClass>();
    gStoreCoordsEditing = std::make_shared<WindowPrefsClass>();
}

bool App::gmAskUser(const QString& question, bool offerCancel, QWidget* about)
{
    const int answer = ui().askYesNoCancel(question, offerCancel, about);
    // Any answer other than Yes or No is stored as Cancel, so gYesNoCancel always holds one of the
    // three constants.
    gYesNoCancel = (answer == YesNoCancelYes || answer == YesNoCancelNo) ? answer : YesNoCancelCancel;
    return gYesNoCancel == YesNoCancelYes;
}
