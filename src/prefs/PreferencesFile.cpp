/*
 * Reads and writes the settings file as bytes in memory. text writes it line by line through
 * LineWriter, a comment or a "Key = value" setting each, with placement lines only for the records
 * that exist. apply splits the bytes into lines by the line ending found in them, looks up each
 * setting line's key, upper-cased, in the table that keys builds, and lets that key's function
 * store the value in App or gather it in Gathered. Sprite role colours are settled only after the
 * last line, and the window keys are handed back. App::ReadPreferencesFile and
 * App::WritePreferencesFile join both to the path that PreferencesFolders gives.
 */
#include "prefs/PreferencesFile.h"

#include "app/App.h"
#include "platform/FileIO.h"
#include "platform/NumberParser.h"
#include "prefs/PreferencesFolders.h"
#include "prefs/SpriteRoleColours.h"
#include "prefs/WindowPrefsClass.h"

#include <QBuffer>
#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace PreferencesFile {

namespace {

// Colour values are read as hex from 0 up to this largest 15-bit value; anything above it is
// refused like a value that is no number.
constexpr int LargestColourValue = 0x7FFF;

// Upper-case hex with no prefix and no padding: 0x4EE0 gives "4EE0", and 10 gives "A".
QString hex(int value)
{
    return QString::number(value, 16).toUpper();
}

// flagKey reads "1" back as true and any other number as false, so the value survives a save and a
// read.
QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

// Builds the file in memory with App::gmWriteLine, always with CR LF line ends; setting puts " = "
// between key and value, and applyLine skips those blanks again when reading.
class LineWriter {
public:
    // The buffer is opened once, write-only, at construction, so every later call can write
    // without opening it.
    LineWriter() { buffer_.open(QIODevice::WriteOnly); }
    void comment(const QString& text) { App::gmWriteLine(buffer_, App::LineEndCRLF, text); }
    void comment(const char* text) { comment(QString::fromLatin1(text)); }
    void setting(const char* key, const QString& value)
    {
        App::gmWriteLine(buffer_, App::LineEndCRLF, QString::fromLatin1(key) + QStringLiteral(" = ") + value);
    }
    void setting(const char* key, int value) { setting(key, QString::number(value)); }
    QByteArray bytes() const { return buffer_.data(); }

private:
    QBuffer buffer_;
};

// ---- reading

// What a read gathers besides the values it applies at once.
struct Gathered {
    // The placement values the file gave, returned by apply so that the user interface can move
    // and size its windows.
    WindowKeysRead windows;
    // The sprite role colours, taken together once every line is read.
    std::vector<SpriteRoleColours::GivenColour> roleColours;
};

// What one known key does with its value.
using Apply = std::function<void(App&, const QString&, Gathered&)>;

struct Key {
    // applyLine upper-cases the key from the line before comparing it, so a name holding a
    // lower-case letter could never match.
    const char* name;  // upper case, as compared
    Apply apply;
};

Apply textKey(QString App::*property)
{
    // The value is stored as it stands; a line such as "CC2ExeFilename =" stores an empty text.
    return [property](App& app, const QString& value, Gathered&) { app.*property = value; };
}

// True for 1, false for any other number; no number changes nothing.
Apply flagKey(bool App::*property)
{
    return [property](App& app, const QString& value, Gathered&) {
        // "2" gives false and "1" gives true; a value that is no number leaves the property as it
        // was.
        if (const auto n = NumberParser::parseInt(value, INT_MIN, INT_MAX))
            app.*property = *n == 1;
    };
}

// A number kept within lowest..highest.
Apply clampedKey(int App::*property, int lowest, int highest)
{
    // With 1..255, as for PenSize, 0 is stored as 1, 999 as 255 and 7 as 7.
    return [=](App& app, const QString& value, Gathered&) {
        if (const auto n = NumberParser::parseInt(value, INT_MIN, INT_MAX))
            app.*property = std::clamp(*n, lowest, highest);
    };
}

// A number within lowest..highest; any other is passed over.
Apply rangeKey(int App::*property, int lowest, int highest)
{
    // The range goes to the parser, so a number outside it counts as no number and leaves the
    // property unchanged.
    return [=](App& app, const QString& value, Gathered&) {
        if (const auto n = NumberParser::parseInt(value, lowest, highest))
            app.*property = *n;
    };
}

std::optional<int> colourValue(const QString& value)
{
    // Empty when the value is no hex number or lies outside 0..0x7FFF.
    const auto n = NumberParser::parseHexNumber(value, 0, LargestColourValue);
    return n ? std::optional<int>(int(*n)) : std::nullopt;
}

// A sprite role's colour waits for the end of the file: a value another role
// holds then is passed over like any refused value, so the four stay distinct
// (two roles of one colour would turn every pixel of one of them into a plain
// colour on the next save).
Apply spriteColourKey(int role)
{
    // Each line is only gathered; when a role is given on several lines, takeGivenColours keeps
    // the last one.
    return [role](App&, const QString& value, Gathered& read) {
        if (const auto v = colourValue(value))
            read.roleColours.push_back({role, *v});
    };
}

Apply drawingColourKey(QColor App::*property)
{
    return [property](App& app, const QString& value, Gathered&) {
        // Drawing colours are stored at once through App::IntegerToColor, with no check against
        // the other colours.
        if (const auto v = colourValue(value))
            app.*property = App::IntegerToColor(*v);
    };
}

using Record = std::shared_ptr<WindowPrefsClass> App::*;
using WindowField = std::optional<int> WindowKeys::*;
using RecordField = int WindowPrefsClass::*;

// A key of a window the file places: no negative value; the record keeps
// what was read, the window takes it later.
Apply windowKey(Record record, RecordField field, WindowKeys WindowKeysRead::*window, WindowField windowField)
{
    return [=](App& app, const QString& value, Gathered& read) {
        // Zero and above are accepted; "WToolsX0 = -5" changes neither the returned keys nor the
        // record.
        const auto n = NumberParser::parseInt(value, 0, INT_MAX);
        if (!n)
            return;
        // The key is gathered even when no record exists, so the window can still be placed.
        read.windows.*window.*windowField = *n;
        if (app.*record)
            (*(app.*record)).*field = *n;
    };
}

// A key of the first editor window's record: any whole number, no window.
Apply editorKey(RecordField field)
{
    return [field](App& app, const QString& value, Gathered&) {
        // Negative numbers are accepted here, and with no editing record the value is dropped.
        const auto n = NumberParser::parseInt(value, INT_MIN, INT_MAX);
        if (n && app.gStoreCoordsEditing)
            (*app.gStoreCoordsEditing).*field = *n;
    };
}

// The table is built once, on the first call, as a function-local static. Every name is distinct,
// so at most one entry can match a key. UmbrakVersion, which text writes, has no entry and is
// passed over when read.
const std::vector<Key>& keys()
{
    using W = WindowKeys;
    using R = WindowPrefsClass;
    using K = WindowKeysRead;
    static const std::vector<Key> table = {
        {"CC2INSTALLATION-FOLDER", textKey(&App::gCC2InstallationFolder)},
        {"CC2INSTALLATION-ISMAC", flagKey(&App::gCC2InstallationIsMac)},
        {"CC2EDITINGPREFERED", flagKey(&App::gPreferCC2Editing)},
        {"CC2EXESEARCHMODE", clampedKey(&App::gCC2ExeSearchMode, 0, LastCC2ExeSearchMode)},
        {"CC2EXEFILENAME", textKey(&App::gCC2ExeFilename)},
        {"CC2TURRETSEQUENCE", textKey(&App::gTurretCC2YesNo)},
        {"CC2TEAMSEQUENCE", textKey(&App::gOrderCC2VehTeams)},
        {"CC2TEXTUREPREFIX", textKey(&App::gPrefixCC2Texture)},
        {"CC2VEHSPREFIX", textKey(&App::gPrefixCC2VehS)},
        {"CC2VEHBPREFIX", textKey(&App::gPrefixCC2VehB)},
        {"CC2EXEPATCHID", textKey(&App::gPrefixCC2TextureInsideEXE)},
        {"CC5HULLSTRING", textKey(&App::gInfixCC5Hull)},
        {"CC5TURRETSTRING", textKey(&App::gInfixCC5Turret)},
        {"EXPORTTGAWITHHOTPOINTINFILENAME", flagKey(&App::gExportWithHotpointInFilename)},
        {"UNDOCIRCLESIZE",
         [](App& app, const QString& value, Gathered&) {
             // Out-of-range numbers are not clamped but reset: 0 or 101 gives 10, while 50 stays
             // 50.
             if (const auto n = NumberParser::parseInt(value, INT_MIN, INT_MAX))
                 app.gUndoCircleSize = *n < 1 || *n > MaxUndoCircleSize ? 10 : *n;
         }},
        {"COLORTRANSPARENCY", spriteColourKey(SpriteRoleColours::RoleTransparency)},
        {"COLORSHADOW", spriteColourKey(SpriteRoleColours::RoleShadow)},
        {"COLORFILLAREA", spriteColourKey(SpriteRoleColours::RoleFillarea)},
        {"COLOR2NDSHADOW", spriteColourKey(SpriteRoleColours::Role2ndShadow)},
        {"COLORFOREGROUND", drawingColourKey(&App::gEditForeColor)},
        {"COLORBACKGROUND", drawingColourKey(&App::gEditBackColor)},
        {"PENSIZE", clampedKey(&App::gEditPenSize, 1, MaxPenSizeLimit)},
        {"BRUSHWIDTH", clampedKey(&App::gEditBrushWidth, 0, MaxBrushWidthLimit)},
        {"BRUSHORIENTATION",
         rangeKey(&App::gEditBrushOrientation, App::BrushOrientationRegular, App::BrushOrientationVertical)},
        {"MAXPENSIZE", clampedKey(&App::gEditMaxValuePenSize, 0, MaxPenSizeLimit)},
        {"MAXBRUSHWIDTH", clampedKey(&App::gEditMaxValueBrushWidth, 0, MaxBrushWidthLimit)},
        {"MAXBORDERWIDTH", clampedKey(&App::gEditMaxValueBorderWidth, 0, MaxBorderWidthLimit)},
        {"WTOOLSX0", windowKey(&App::gStoreCoordsTools, &R::Left, &K::tools, &W::left)},
        {"WTOOLSY0", windowKey(&App::gStoreCoordsTools, &R::Top, &K::tools, &W::top)},
        {"WVEHICLESX0", windowKey(&App::gStoreCoordsVehicles, &R::Left, &K::vehicles, &W::left)},
        {"WVEHICLESY0", windowKey(&App::gStoreCoordsVehicles, &R::Top, &K::vehicles, &W::top)},
        {"WVEHICLESWIDTH", windowKey(&App::gStoreCoordsVehicles, &R::Width, &K::vehicles, &W::width)},
        {"WVEHICLESHEIGHT", windowKey(&App::gStoreCoordsVehicles, &R::Height, &K::vehicles, &W::height)},
        {"WVEHICLESFONTSIZE", windowKey(&App::gStoreCoordsVehicles, &R::FontSize, &K::vehicles, &W::textSize)},
        {"WCC2HOTTABLEX0", windowKey(&App::gStoreCoordsHotTable, &R::Left, &K::hotTable, &W::left)},
        {"WCC2HOTTABLEY0", windowKey(&App::gStoreCoordsHotTable, &R::Top, &K::hotTable, &W::top)},
        {"WCC2HOTTABLEWIDTH", windowKey(&App::gStoreCoordsHotTable, &R::Width, &K::hotTable, &W::width)},
        {"WCC2HOTTABLEHEIGHT", windowKey(&App::gStoreCoordsHotTable, &R::Height, &K::hotTable, &W::height)},
        {"WCC2HOTTABLEFONTSIZE", windowKey(&App::gStoreCoordsHotTable, &R::FontSize, &K::hotTable, &W::textSize)},
        {"WEDITINGX0", editorKey(&R::Left)},
        {"WEDITINGY0", editorKey(&R::Top)},
        {"WEDITINGWIDTH", editorKey(&R::Width)},
        {"WEDITINGHEIGHT", editorKey(&R::Height)},
        {"WEDITINGFONTSIZE", editorKey(&R::FontSize)},
    };
    return table;
}

void applyLine(App& app, const QString& line, Gathered& read)
{
    if (line.size() < 2 || line.startsWith(QLatin1String("//")) || line.startsWith(QLatin1String("/*")))
        return;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    // -1 means the line holds no "=", and 0 means it has no key before the "=".
    if (equals < 1)
        return;
    // The value is what follows "=", without the blanks before it (the writer
    // puts one there).
    qsizetype start = equals + 1;
    // Only spaces are skipped, not tabs, and blanks at the end of the value are kept.
    while (start < line.size() && line.at(start) == QLatin1Char(' '))
        ++start;
    const QString value = line.mid(start);
    const QString key = App::gmWort(line, 1).toUpper();
    // A linear search through the table; a key it does not know changes nothing.
    for (const Key& k : keys()) {
        if (key == QLatin1String(k.name)) {
            k.apply(app, value, read);
            return;
        }
    }
}

} // namespace

// Writes the same lines in the same order each time. A placement record that does not exist leaves
// its lines out, and a later read then keeps whatever that record holds.
QByteArray text(const App& app)
{
    LineWriter w;
    w.comment("// this is the preferences file of Umbrak.exe");
    // The version is written for whoever reads the file; apply has no key for it.
    w.setting("UmbrakVersion", app.gAppVersion);
    w.comment("// last used folders (no leading blanks accepted):");
    w.setting("CC2Installation-Folder", app.gCC2InstallationFolder);
    w.setting("CC2Installation-IsMac", flag(app.gCC2InstallationIsMac));
    w.setting("CC2EditingPrefered", flag(app.gPreferCC2Editing));
    w.comment("// search mode for CC2 application when loading a complete CC2 installation (0 = never):");
    w.setting("CC2ExeSearchMode", app.gCC2ExeSearchMode);
    w.comment("// CC2 application filename to search for (no leading blanks allowed):");
    w.setting("CC2ExeFilename", app.gCC2ExeFilename);
    w.comment("// CC2 vehicle sequence (turreted = 1; hull-only = 0):");
    w.setting("CC2TurretSequence", app.gTurretCC2YesNo);
    w.comment("// CC2 team class sequence using vehicles (three digits per team):");
    w.setting("CC2TeamSequence", app.gOrderCC2VehTeams);
    w.comment("// CC2 reserved file name prefixes:");
    w.setting("CC2TexturePrefix", app.gPrefixCC2Texture);
    w.setting("CC2VehSPrefix", app.gPrefixCC2VehS);
    w.setting("CC2VehBPrefix", app.gPrefixCC2VehB);
    w.comment("// CC2 ABTF-EXE patching identifier string inside object code terminating the hotpoint table:");
    w.setting("CC2ExePatchId", app.gPrefixCC2TextureInsideEXE);
    w.comment("// CC4/5 reserved file name infixes (case sensitive):");
    w.setting("CC5HullString", app.gInfixCC5Hull);
    w.setting("CC5TurretString", app.gInfixCC5Turret);
    w.comment("// having hotpoint coordinates included into suggested filename when exporting TARGA:");
    w.setting("ExportTGAWithHotpointInFilename", flag(app.gExportWithHotpointInFilename));
    w.comment(QStringLiteral("// how many undo steps to be stored (not more than%1):").arg(MaxUndoCircleSize));
    w.setting("UndoCircleSize", app.gUndoCircleSize);
    w.comment("// special colors used for interpreting sprite-files (written as 16-bit hex):");
    // Role colours are stored as integers and written as they are; the drawing colours below go
    // through App::ColorToInteger, the inverse of IntegerToColor used when reading.
    w.setting("ColorTransparency", hex(app.gColorTransparency));
    w.setting("ColorShadow", hex(app.gColorShadow));
    w.setting("ColorFillarea", hex(app.gColorFillarea));
    w.setting("Color2ndShadow", hex(app.gColor2ndShadow));
    w.comment("// last colors used for editing (written as 16-bit hex):");
    w.setting("ColorForeground", hex(App::ColorToInteger(app.gEditForeColor)));
    w.setting("ColorBackground", hex(App::ColorToInteger(app.gEditBackColor)));
    w.comment("// last pen and brush sizes used for editing:");
    w.setting("PenSize", app.gEditPenSize);
    w.setting("BrushWidth", app.gEditBrushWidth);
    w.setting("BrushOrientation", app.gEditBrushOrientation);
    w.setting("MaxPenSize", app.gEditMaxValuePenSize);
    w.setting("MaxBrushWidth", app.gEditMaxValueBrushWidth);
    w.comment("// max. possible border width for editing windows:");
    w.setting("MaxBorderWidth", app.gEditMaxValueBorderWidth);
    if (const WindowPrefsClass* r = app.gStoreCoordsTools.get()) {
        // This heading is written only with the tools record, so it is missing when only the other
        // records exist.
        w.comment("// last used window coordinates:");
        w.setting("WToolsX0", r->Left);
        w.setting("WToolsY0", r->Top);
    }
    if (const WindowPrefsClass* r = app.gStoreCoordsVehicles.get()) {
        w.setting("WVehiclesX0", r->Left);
        w.setting("WVehiclesY0", r->Top);
        w.setting("WVehiclesWidth", r->Width);
        w.setting("WVehiclesHeight", r->Height);
        w.setting("WVehiclesFontSize", r->FontSize);
    }
    if (const WindowPrefsClass* r = app.gStoreCoordsHotTable.get()) {
        w.setting("WCC2HotTableX0", r->Left);
        w.setting("WCC2HotTableY0", r->Top);
        w.setting("WCC2HotTableWidth", r->Width);
        w.setting("WCC2HotTableHeight", r->Height);
        w.setting("WCC2HotTableFontSize", r->FontSize);
    }
    if (const WindowPrefsClass* r = app.gStoreCoordsEditing.get()) {
        w.setting("WEditingX0", r->Left);
        w.setting("WEditingY0", r->Top);
        w.setting("WEditingWidth", r->Width);
        w.setting("WEditingHeight", r->Height);
        w.setting("WEditingFontSize", r->FontSize);
    }
    w.comment("// eof");
    return w.bytes();
}

// Returns the window keys of this read only; any key the file does not give stays empty.
WindowKeysRead apply(App& app, const QByteArray& bytes)
{
    Gathered read;
    // QBuffer takes a pointer to a modifiable array, so it reads from a copy of the const input.
    QByteArray data = bytes;
    QBuffer stream(&data);
    stream.open(QIODevice::ReadOnly);
    const int lineEnd = App::gmDetermineEOL_Delimiter(stream);
    // Finding the line ending reads from the stream, so it is rewound before the lines are read
    // from the start.
    stream.seek(0);
    while (!stream.atEnd())
        applyLine(app, App::gmReadLine(stream, lineEnd), read);
    // Runs after the last line so the clash check sees every role colour the file gives, whatever
    // order its lines are in.
    SpriteRoleColours::takeGivenColours(app, read.roleColours);
    return read.windows;
}

} // namespace PreferencesFile

// Gives empty window keys and applies nothing when the file is missing or cannot be read.
PreferencesFile::WindowKeysRead App::ReadPreferencesFile()
{
    const QString path = PreferencesFolders::filePath();
    if (!gmDoesFileExists(path))
        return {};
    // The path is recorded as soon as the file exists, even if reading it then fails.
    gPreferencesFileAbsolutePath = path;
    const auto bytes = FileIO::readWholeFile(path, PreferencesFile::MaxFileBytes);
    if (!bytes)
        return {};
    return PreferencesFile::apply(*this, *bytes);
}

bool App::WritePreferencesFile() const
{
    const QString path = PreferencesFolders::filePath();
    // Returns false when no folder is known; otherwise returns whatever
    // FileIO::writeFileAtomically returns.
    return !path.isEmpty() && FileIO::writeFileAtomically(path, PreferencesFile::text(*this));
}
