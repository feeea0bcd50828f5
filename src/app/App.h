#pragma once

#include <QColor>
#include <QString>
#include <algorithm>
#include <array>
#include <memory>

class QIODevice;
class QWidget;
class TeamClass;
class VehicleClass;
class WindowPrefsClass;
class UiServices;
class Picture;
class WindowEditing;
namespace PreferencesFile {
struct WindowKeysRead;
}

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

    // ---- start-up: every property above gets its start value (the values
    // the preferences file may then replace). The team and vehicle records
    // and the windows are made by their own subsystems.
    void SetStartValues();

    // ---- start-up and quit (src/app/AppStartupUi.cpp, src/cc2/installation/)
    // The application's Open event, raised once at start: start values, the
    // team and vehicle records, the permanent windows (hidden), the
    // preferences file, then the tool palette and, when gPreferCC2Editing,
    // the CC2 team list are shown.
    void Event_Open();
    // The application's Close event, raised once at quit after every window
    // has closed: writes the preferences file.
    void Event_Close();
    // Puts a new, initialised record into each of the 151 team slots and the
    // 256 vehicle slots.
    void CreateTeamAndVehicleRecords();

    // ---- application-level menu commands (src/app/AppMenuCommandsUi.cpp),
    // bound by item name at start-up by _ApplicationAddMenuHandlers. Every
    // one returns false.
    bool _MenuShowTools_Action();
    bool _MenuShowVehicleTeamlist_Action();
    bool _MenuShowVehicleHotpointtable_Action();
    bool _FileNew_Action();
    bool _FileLoadEntireCC2Files_Action();
    bool _AppleAboutme_Action();
    bool _FileSelectCC2Installation_Action();
    bool _ArchivesExtractAZP_Action();
    bool _ArchivesRepackAZP_Action();
    bool _ArchivesExtractZFX_Action();
    bool _ArchivesRepackZFX_Action();
    bool _FilePreferences_Action();
    bool _ConvertCC3toCC4_Action();
    bool _ConvertCC4toCC3_Action();
    // ---- end of start-up, quit and application-level commands

    // ---- 16-bit colour values
    static QColor IntegerToColor(int value);
    static int ColorToInteger(const QColor& color);

    // ---- drawing tools (defined in src/editor/tools/)
    // The active tool, App.gEditMode.
    static constexpr int EditModeNone = -1;
    static constexpr int EditModeCutoutDefine = 0;
    static constexpr int EditModeCutoutDrag = 1;
    static constexpr int EditModePaintPixel = 2;
    static constexpr int EditModeErasePixel = 3;
    static constexpr int EditModeLine = 4;
    static constexpr int EditModeFloodFill = 5;
    static constexpr int EditModeRectOpen = 6;
    static constexpr int EditModeRectFilled = 7;
    static constexpr int EditModeRauteOpen = 8;
    static constexpr int EditModeRauteFilled = 9;
    static constexpr int EditModeKeilOpen = 10;
    static constexpr int EditModeKeilFilled = 11;
    static constexpr int EditModeParalelloOpen = 12;
    static constexpr int EditModeParalelloFilled = 13;
    static constexpr int EditModeTrapezoOpen = 14;
    static constexpr int EditModeTrapezoFilled = 15;
    static constexpr int EditModeBrush = 16;
    static constexpr int EditModePipette = 17;
    // The direction of a brush stroke, App.gEditBrushOrientation.
    static constexpr int BrushOrientationRegular = 0;
    static constexpr int BrushOrientationAscending = 1;
    static constexpr int BrushOrientationHorizontal = 2;
    static constexpr int BrushOrientationVertical = 3;
    // The largest pen size and brush width the preferences offer as maxima.
    static constexpr int EditLimitPenSize = 255;
    static constexpr int EditLimitBrushWidth = 255;
    // Pen size, brush width and the two maxima as the tools use them: each
    // kept within the ranges the palette and the preferences offer.
    int editMaxPenSizeInRange() const { return std::clamp(gEditMaxValuePenSize, 0, EditLimitPenSize); }
    int editMaxBrushWidthInRange() const { return std::clamp(gEditMaxValueBrushWidth, 0, EditLimitBrushWidth); }
    int editPenSizeInRange() const { return std::clamp(gEditPenSize, 1, std::max(1, editMaxPenSizeInRange())); }
    int editBrushWidthInRange() const { return std::clamp(gEditBrushWidth, 0, editMaxBrushWidthInRange()); }
    // ---- end of drawing tools

    // ---- the question dialog: true for Yes; the three-way answer stays in
    // gYesNoCancel (Cancel also when the dialog was closed by its close box).
    // A window asking about its own work names itself (about): the question
    // belongs to it.
    bool gmAskUser(const QString& question, bool offerCancel, QWidget* about = nullptr);

    // ---- built-in defaults of the preferences
    void InitSpriteColorsWithKorvelsSettings();
    void InitCC5InfixesWithKorvelsSettings();

    // ---- the settings file "Umbrak.ini" (src/prefs/PreferencesFile.cpp)
    // Start-up: applies the file's settings to the properties and the four
    // placement records, and sets gPreferencesFileAbsolutePath when there is
    // a file. The keys that move and size the palette, the team list and the
    // hotpoint table window come back for the caller to apply. No file, or
    // one over 1 MiB, changes nothing. Nothing is shown.
    PreferencesFile::WindowKeysRead ReadPreferencesFile();
    // Quit: writes the whole file anew, atomically; a failed write leaves the
    // old file and shows nothing. True when written.
    bool WritePreferencesFile() const;

    // ---- text lines over byte streams
    // Line-end kinds. There is no kind 1.
    static constexpr int LineEndLF = 0;
    static constexpr int LineEndCR = 2;
    static constexpr int LineEndCRLF = 3;
    static constexpr int LineEndNone = -1;
    // The most bytes a line read by gmReadLine keeps; the rest of the line is
    // read and dropped.
    static constexpr int MaxLineBytes = 2550;
    // The line-end kind of a text file, decided by its first run of CR and LF
    // bytes followed by another byte; LineEndNone when there is none or the
    // file cannot be read.
    static int gmDetermineEOL_Delimiter(const QString& filePath);
    // The same for a stream open for reading, from where it stands.
    static int gmDetermineEOL_Delimiter(QIODevice& stream);
    // Reads the next line (without CR and LF). A line is a byte string: it is
    // decoded as UTF-8 when its bytes are valid UTF-8, else one character a
    // byte (Latin-1), so every byte survives a read and write.
    static QString gmReadLine(QIODevice& stream, int lineEnd);
    // Writes the text (UTF-8) and the line end in one write: CR for
    // LineEndCR, LF for LineEndLF, CR LF for every other kind.
    static void gmWriteLine(QIODevice& stream, int lineEnd, const QString& text);
    // The n-th (from 1) TAB-separated column; empty when there is none.
    static QString gmSpalte(const QString& line, int n);
    // The n-th (from 1) word; blank, "=" and TAB separate words.
    static QString gmWort(const QString& line, int n);

    // ---- paths (the platform's absolute paths, "/" between folders)
    // The item's name: the text after the last "/".
    static QString gmGetFileNameFromPath(const QString& path);
    // The suffix of the item's name (text after its last "."); empty when
    // the name has none.
    static QString gmGetFiletypeFromPath(const QString& path);
    // The path ending in "/"; an empty path stays empty.
    static QString gmAddPathDelimiter(const QString& path);
    // The folder that holds the running program, ending in "/".
    static QString gmGetProgramHomeFolder();
    // True when the path names a readable file (not a folder).
    static bool gmDoesFileExists(const QString& path);
    // Up to the first four bytes of the file, one character a byte; empty
    // when the file is empty or cannot be read.
    static QString gmDetermineFileHeaderID(const QString& filePath);

    // ---- CC2 installation (src/cc2/installation/)
    // What loading an installation does about the CC2 game application
    // (gCC2ExeSearchMode).
    static constexpr int CC2ExeSearchNever = 0;
    static constexpr int CC2ExeSearchAskOrSearch = 1;
    static constexpr int CC2ExeSearchAskIfPresent = 2;
    static constexpr int CC2ExeSearchLoadIfPresent = 3;
    // The team slots and vehicle indices the Teams and Vehicles files fill.
    static constexpr int CC2TeamSlotsRead = 150;
    static constexpr int CC2VehicleIndicesRead = 255;

    // Paths inside the installation gCC2InstallationFolder, in its layout
    // (gCC2InstallationIsMac). Each first cuts one trailing "/" off the
    // stored folder. Folders and names are found in any letter case and
    // given as they are on disk; a name not found is joined as given. A
    // missing folder (a relative folder value names none) gives the program
    // home folder instead.
    // The base folder ("Teams", "Vehicles"), or base folder/name.
    QString gmGetCC2BaseFolder(const QString& name);
    QString gmGetCC2DataFolder();
    // The shadow sprite file: the path only when it names a readable file;
    // an empty name gives the graphics folder.
    QString gmGetCC2GraphicsFolder(const QString& name);
    // The textures folder, or textures folder/name.
    QString gmGetCC2GraphicsTexturesFolder(const QString& name);
    // Installation folder/name, tested for nothing.
    QString gmGetCC2FolderFilename(const QString& name);
    // Asks for the installation folder. A folder with a DATA folder becomes
    // the installation (Macintosh layout when DATA holds DATA too) and gives
    // true; a cancel gives false, a folder without DATA a message and false.
    bool SelectCC2Installation();
    // Asks for the installation when no folder is set.
    void gmCheckValidCC2Folders();

    // The Teams and Vehicles files of the base folder (asked for when they
    // are not there): true when read, false for a cancel or a file that
    // cannot be opened, which change nothing. A Teams file found or chosen
    // in an installation's base folder makes that the installation.
    bool LoadCC2FileTeams();
    bool LoadCC2FileVehicles();

    // A slot whose record and vehicle set exist and whose VehicleIndex names
    // a loaded vehicle type.
    bool isValidCC2TeamSlot(int slot) const;
    // The position of a team slot in gOrderCC2VehTeams; -1 when not listed.
    int gmCheckValidCC2VehicleTeamSlot(int slot) const;
    // The turret flags, then the texture and shadow file names and paths,
    // of every valid team slot.
    void InitCC2TurretOrNot();
    void InitCC2TxtfAndShadowPaths();

    // File "Load all CC2 vehicle related files...": the lists, every valid
    // team's textures and shadows and, as gCC2ExeSearchMode says, the
    // hotpoint table of the game application, under the loading window;
    // then the team list is rebuilt (src/cc2/installation/WindowLoading.cpp).
    void LoadCC2EntirePackage();
    // ---- end of CC2 installation

    // ---- CC4/CC5 turret texture name (src/cc2/installation/)
    // The path of the turret texture beside a hull texture: the first
    // occurrence of gInfixCC5Hull in the file name (any letter case) replaced
    // by gInfixCC5Turret; "" when the name holds no such infix.
    QString gmCreateCorrespondingTurretFilename(const QString& path) const;

    // ---- 16-bit TARGA export (src/formats/targa/)
    // Writes a picture as an uncompressed 16-bit TARGA file. An empty target
    // asks with a save dialog whose suggested name carries the kind ("Shadow",
    // "Hull", "Turret", "Screenshot") and, when withHotpoint, the index and the
    // hotpoint. True when the file was written completely; false for no
    // picture, a cancelled dialog or a failed write (which is reported).
    bool ExportPictAsTARGA(const QString& target, int index, const std::shared_ptr<Picture>& picture,
                           int hotX, int hotY, const QString& kind, bool withHotpoint);
    // ---- end of TARGA export

    // ---- CC2 txtf texture files (src/formats/textures/)
    // Reads a CC2 txtf file into a new picture; none when the file is
    // missing, empty or holds no picture. An empty path asks with an open
    // dialog; path receives the absolute path of a non-empty file read.
    std::shared_ptr<Picture> LoadCC2Txtf(QString& path);
    // Writes a picture as a CC2 txtf file to path, or where the user says when
    // path is empty or not writable (label "Hull" or "Turret" names it in the
    // dialog). True when written; false for no picture, a cancelled dialog or
    // a failed write (reported), which leaves any old file untouched.
    bool SaveCC2Txtf(const std::shared_ptr<Picture>& picture, const QString& path, const QString& label);
    // ---- end of CC2 txtf texture files

    // ---- shadow sprite file conversion (src/formats/sprites/)
    // Reads one sprite file chosen in an open dialog and writes its NORMAL
    // shadows as the sprite file of the target game (2, 3 or 4) where a save
    // dialog says. The source type only names the file asked for. True when
    // a file was written.
    // The Archives menu's ConvertCC3toCC4 and ConvertCC4toCC3 call it with
    // (3, 4) and (4, 3).
    bool ConvertShadowFile(int sourceType, int targetType);
    // ---- end of shadow sprite file conversion

    // ---- archives (src/archives/)
    // Packs the qualifying files of a folder the user picks into a new AZP
    // archive, sorted by name when sortFlag is set. The Archives menu passes
    // (4, "*.azp", true): game type 4 is the CC4/CC5/RtB family.
    void RebuildAZP(int gameType, const QString& archiveName, bool sortFlag);
    // Splits an AZP archive the user picks into its files, in a folder the
    // user picks.
    void ExtractAZPtoTEX();
    // Packs the files of a folder the user picks into a new CC3 ZFX archive.
    void RebuildZFX();
    // Splits a CC3 ZFX archive the user picks into its files.
    void ExtractZFX();
    // ---- end of archives

    // ---- editor windows (src/editor/window/EditorWindowOpening.cpp)
    // Opens the editor window of a CC2 team slot on a deep copy of its
    // vehicle set, or brings the slot's open window to the front.
    void OpenWindowEditing(int teamSlot);
    // Gives the first counted editor window the stored default bounds and
    // counts the window.
    void CheckForEditingWindowPosition(WindowEditing* window);
    // ---- end of editor windows

private:
    UiServices* ui_ = nullptr;
};
