#pragma once

#include "platform/Picture.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>

// The uncompressed 16-bit TARGA file (image type 2) that the editor exports:
// an 18-byte header, then the rows top row first, each pixel one
// little-endian 16-bit word holding the 5-5-5 colour with bit 15 clear.
// There is no image ID, no colour map and no footer.
namespace TargaFile {

constexpr int HeaderSize = 18;
constexpr uint8_t ImageTypeTrueColor = 2;
constexpr uint8_t PixelDepth = 16;
// Bit 5: the first row stored is the top row. Bits 0-3: no attribute bits
// per pixel, so readers take every pixel as opaque (bit 15 is always clear).
constexpr uint8_t ImageDescriptor = 0x20;
// Width and height are 16-bit fields.
constexpr int MaxSide = 0xFFFF;

// Rows between two progress stages while writing.
constexpr int ProgressRowStep = 30;

// Whether a picture of this size can be stored at all.
bool fitsSize(int width, int height);

// The file word of a raw picture pixel: its 15 colour bits, bit 15 clear.
inline uint16_t pixelWord(uint16_t raw) { return uint16_t(raw & 0x7FFF); }

// The whole file for a picture: header and pixels. progress, when given, is
// called with the row about to be written on every ProgressRowStep-th row
// (0, 30, 60, ...).
QByteArray encode(const Picture& picture, const std::function<void(int)>& progress = {});

// The name the save dialog suggests: with the hotpoint, kind + index padded to
// three digits + "." + hot x + "." + hot y + ".tga" (Shadow005.40.37.tga);
// without it, "exported " + kind + ".tga".
QString suggestedFileName(const QString& kind, int index, int hotX, int hotY, bool withHotpoint);

} // namespace TargaFile
