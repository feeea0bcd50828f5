// The settings file: every setting line applied to App as a start of the
// program does, the values kept within the dialogs' ranges, and the file the
// program then writes read back into the same file.

#include "app/App.h"
#include "fuzz/FuzzSupport.h"
#include "prefs/PreferencesFile.h"
#include "prefs/WindowPrefsClass.h"

#include <QCoreApplication>
#include <QList>
#include <iterator>

using namespace PreferencesFile;

namespace {

App& freshApp()
{
    static int argc = 1;
    static char name[] = "fuzz_PreferencesFile";
    static char* argv[] = {name, nullptr};
    static QCoreApplication qt(argc, argv);
    static App app;
    app.SetStartValues();
    return app;
}

bool within(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

void checkWindowKeys(const WindowKeys& keys)
{
    for (const std::optional<int>& value : {keys.left, keys.top, keys.width, keys.height, keys.textSize})
        FUZZ_CHECK(!value || *value >= 0);
}

// True when every line of the text is one that the reader keeps whole.
bool linesFitTheReader(const QByteArray& text)
{
    for (const QByteArray& line : text.split('\n'))
        if (line.size() > App::MaxLineBytes + 1)  // the CR before the LF
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    App& app = freshApp();
    const WindowKeysRead windows = apply(app, Fuzz::inputBytes(data, size));
    checkWindowKeys(windows.tools);
    checkWindowKeys(windows.vehicles);
    checkWindowKeys(windows.hotTable);
    FUZZ_CHECK(within(app.gCC2ExeSearchMode, 0, LastCC2ExeSearchMode));
    FUZZ_CHECK(within(app.gEditPenSize, 1, MaxPenSizeLimit));
    FUZZ_CHECK(within(app.gEditBrushWidth, 0, MaxBrushWidthLimit));
    FUZZ_CHECK(within(app.gEditBrushOrientation, App::BrushOrientationRegular, App::BrushOrientationVertical));
    FUZZ_CHECK(within(app.gEditMaxValuePenSize, 0, MaxPenSizeLimit));
    FUZZ_CHECK(within(app.gEditMaxValueBrushWidth, 0, MaxBrushWidthLimit));
    FUZZ_CHECK(within(app.gEditMaxValueBorderWidth, 0, MaxBorderWidthLimit));
    FUZZ_CHECK(within(app.gUndoCircleSize, 1, MaxUndoCircleSize));
    const int roleColours[] = {app.gColorTransparency, app.gColorShadow, app.gColorFillarea, app.gColor2ndShadow};
    for (size_t i = 0; i < std::size(roleColours); ++i) {
        FUZZ_CHECK(within(roleColours[i], 0, 0x7FFF));
        for (size_t j = i + 1; j < std::size(roleColours); ++j)
            FUZZ_CHECK(roleColours[i] != roleColours[j]);
    }
    for (const auto& record : {app.gStoreCoordsTools, app.gStoreCoordsVehicles, app.gStoreCoordsHotTable})
        FUZZ_CHECK(record && record->Left >= 0 && record->Top >= 0 && record->Width >= 0 && record->Height >= 0
                   && record->FontSize >= 0);

    // Write, read, write: the same bytes, as long as the reader keeps every
    // line whole (it keeps the first MaxLineBytes bytes of a line).
    const QByteArray written = text(app);
    if (!linesFitTheReader(written))
        return 0;
    App& again = freshApp();
    apply(again, written);
    FUZZ_CHECK(text(again) == written);
    return 0;
}
