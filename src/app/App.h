#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <memory>

class TeamClass;
class VehicleClass;
class WindowPrefsClass;
class UiServices;
class Picture;

// The single application object: the one place where state shared between
// windows and subsystems lives, and the home of the shared helper routines.
// Every subsystem reaches it through App::instance() and reads and writes its
// properties directly.
//
// Methods are declared here and defined in the folder of the subsystem they
// belong to (App::ConvertShadowFile lives with the sprite files, for one).
class App {
public:
    static App& instance();

    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // ---- the seam to every modal interaction (message boxes, questions,
    // file dialogs, progress window); set by main() and by the tests.
    UiServices& ui();
    void setUi(UiServices* services) { ui_ = services; }

    // ---- answers of the question dialog (App.gYesNoCancel)
    static constexpr int YesNoCancelYes = 1;
    static constexpr int YesNoCancelNo = 0;
    static constexpr int YesNoCancelCancel = -1;

    // ---- properties, in declaration order
    static constexpr int TeamSlots = 151;
    static constexpr int VehicleSlots = 256;
    std::array<std::shared_ptr<TeamClass>, TeamSlots> gTeams;
    int gTeamsCount = 0;
    std::array<std::shared_ptr<VehicleClass>, VehicleSlots> gVehicles;
    int gVehiclesCount = 0;
    int gEditMode = 0;
    QColor gEditForeColor;
    QColor gEditBackColor;
    bool gWriteChangesToDiscAtOnce = false;
    int gEditPenSize = 0;
    int gEditBrushWidth = 0;
    int gEditBrushOrientation = 0;
    int gYesNoCancel = 0;
    QString gCC2InstallationFolder;
    bool gCC2InstallationIsMac = false;
    int gEditMaxValueBrushWidth = 0;
    int gEditMaxValuePenSize = 0;
    bool gPreferCC2Editing = false;
    int gColorShadow = 0;
    int gColorTransparency = 0;
    int gColorFillarea = 0;
    int gColor2ndShadow = 0;
    QString gPreferencesFileAbsolutePath;
    QString gTurretCC2YesNo;
    QString gOrderCC2VehTeams;
    QString gPrefixCC2Texture;
    QString gPrefixCC2VehB;
    QString gPrefixCC2VehS;
    QString gPrefixCC2TextureInsideEXE;
    QString gInfixCC5Hull;
    QString gInfixCC5Turret;
    std::shared_ptr<WindowPrefsClass> gStoreCoordsTools;
    std::shared_ptr<WindowPrefsClass> gStoreCoordsVehicles;
    std::shared_ptr<WindowPrefsClass> gStoreCoordsHotTable;
    std::shared_ptr<WindowPrefsClass> gStoreCoordsEditing;
    int gEditWindowCount = 0;
    int gEditMaxValueBorderWidth = 0;
    int gUndoCircleSize = 0;
    QString gCC2ExeFilename;
    int gCC2ExeSearchMode = 0;
    bool gExportWithHotpointInFilename = false;
    QString gAppVersion;

    // ---- 16-bit colour values
    static QColor IntegerToColor(int value);
    static int ColorToInteger(const QColor& color);

    // ---- 16-bit TARGA export (src/formats/targa/)
    // Writes a picture as an uncompressed 16-bit TARGA file. An empty target
    // asks with a save dialog whose suggested name carries the kind ("Shadow",
    // "Hull", "Turret", "Screenshot") and, when withHotpoint, the index and the
    // hotpoint. True when the file was written completely; false for no
    // picture, a cancelled dialog or a failed write (which is reported).
    bool ExportPictAsTARGA(const QString& target, int index, const std::shared_ptr<Picture>& picture,
                           int hotX, int hotY, const QString& kind, bool withHotpoint);
    // ---- end of TARGA export

private:
    UiServices* ui_ = nullptr;
};
