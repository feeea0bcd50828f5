#pragma once

#include <QByteArray>
#include <optional>

class App;

// The text of the settings file "Umbrak.ini": comment lines ("//") and
// setting lines "Key = value", every line ending in CR LF. The writer builds
// all 62 lines from App's properties and its four placement records; the
// reader applies each setting line it knows to them and hands back the keys
// that move and size windows, which the user interface applies.
namespace PreferencesFile {

// A file larger than this is not read.
constexpr qint64 MaxFileBytes = qint64(1) << 20;
// The most undo steps a file may ask for; more, or fewer than 1, give 10.
constexpr int MaxUndoCircleSize = 100;
// Ranges values are clamped to: those the preferences dialog offers.
constexpr int MaxPenSizeLimit = 255;
constexpr int MaxBrushWidthLimit = 255;
constexpr int MaxBorderWidthLimit = 2550;
constexpr int LastCC2ExeSearchMode = 3;

// The window keys of one window that the file gave with a usable value.
struct WindowKeys {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> textSize;

    bool movesOrSizes() const { return left || top || width || height; }
};

// The windows the file places: the tool palette (left and top only), the
// CC2 team list and the hotpoint table window.
struct WindowKeysRead {
    WindowKeys tools;
    WindowKeys vehicles;
    WindowKeys hotTable;
};

// The whole file, from the values App holds now.
QByteArray text(const App& app);

// Applies the setting lines of a file to App and its placement records and
// returns the window keys. Lines it does not know, comments and values that
// are no number of their kind are passed over; numbers are kept within the
// dialogs' ranges. The four sprite role colours stay distinct: a colour that
// another role holds is passed over (SpriteRoleColours::takeGivenColours).
WindowKeysRead apply(App& app, const QByteArray& bytes);

} // namespace PreferencesFile
