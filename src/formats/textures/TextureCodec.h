#pragma once

#include "platform/ByteOrder.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <array>
#include <vector>

// The byte layouts of the texture files, as pure functions from bytes to
// pictures and back. No file, dialog or vehicle set is touched here: the
// load and save commands around them do that.
//
// Pixels are 16-bit 5-5-5 values (bit 15 ignored when read, written as 0).
namespace TextureCodec {

// ---- single-picture "txtf" files -------------------------------------------
//
// CC2 txtf: big-endian, 16-byte header: "txtf", int16 1, int16 0, int32 width,
// int32 height, then the pixels row by row from the top.
// CC3 txtf: little-endian, 24-byte header: "txtf", int16 0, int16 2, int32
// width, int32 height, int32 hotpoint x, int32 hotpoint y, then the pixels.

constexpr int CC2TxtfHeaderSize = 16;
constexpr int CC3TxtfHeaderSize = 24;

struct TxtfDecoded {
    QByteArray tag;          // the first four bytes (fewer in a shorter file)
    bool tagMatches = false; // "txtf" without regard to letter case
    int width = 0;
    int height = 0;
    int hotX = 0;            // CC3 only
    int hotY = 0;
    PicturePtr picture;      // none for a size below 1 x 1 or one the file cannot hold
    bool headerCut = false;  // the file ended inside the header
    bool pixelsCut = false;  // pixel data missing or cut short
};

QByteArray encodeCC2Txtf(const Picture& picture);
TxtfDecoded decodeCC2Txtf(const QByteArray& bytes);

// picture may be null: a header with width, height and hotpoint 0.
QByteArray encodeCC3Txtf(const Picture* picture, int hotX, int hotY);
TxtfDecoded decodeCC3Txtf(const QByteArray& bytes);

// ---- 17-entry texture files (CC3 kinds and CC4/CC5 "TEX") ------------------
//
// Little-endian; a 484-byte header of 121 int32 values: version, total pixel
// bytes, 17 hotpoints (x, y), 17 second hotpoints (a, b), 17 sizes (width,
// height), 17 data offsets counted from byte 484; then the pixel data.

constexpr int EntryCount = 17;
constexpr int TextureHeaderSize = 484;

struct TextureEntry {
    PicturePtr picture;  // none = empty entry
    int hotX = 0;
    int hotY = 0;
    int hotA = 0;
    int hotB = 0;
};

struct TextureFrames {
    int version = 0;
    std::array<TextureEntry, EntryCount> entries;
};

// Entries without a picture are written empty (size 0, hotpoints 0). Empty
// bytes when the pixel data would pass what 32-bit offsets can address.
QByteArray encodeTexture(const TextureFrames& frames);

struct TextureDecoded {
    TextureFrames frames;
    bool headerCut = false;         // the file is shorter than its header
    std::vector<int> cutEntries;    // entries whose pixel data lies (partly) outside the file
};

TextureDecoded decodeTexture(const QByteArray& bytes);

// ---- shared pixel helpers ---------------------------------------------------

// Appends the picture's pixels row by row, each as a 16-bit value in the
// file's order with bit 15 clear.
void writePixels(QByteArray& out, const Picture& picture, ByteOrder order);

// A new transparent picture of width x height from the pixel data at start:
// every pixel the data holds, white where the data ends first. None when the
// size is below 1 x 1, larger than the whole file could hold, or cannot be
// made. complete is false when a picture of at least 1 x 1 was asked for and
// the data did not hold every pixel of it (or no picture was made).
PicturePtr readPicture(const QByteArray& bytes, qint64 start, int width, int height, ByteOrder order,
                       bool& complete);

} // namespace TextureCodec
