#pragma once

#include "platform/ByteOrder.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// The run-coded shadow sprite file, byte for byte, without any knowledge of
// vehicle sets, dialogs or files on disk.
//
// Layout: a 20-byte header ("SPRI" big-endian or "IRPS" little-endian), one
// entry per picture (size, hotpoint, data length, row offset table, rows of
// codes) and an animation tail of 16-bit words. A row is a sequence of codes:
// runs of one of the four colour roles (code byte, count byte), literals
// (FFh, count, count colour values) and the closing EDh.
namespace SpriteFile {

// ---- row codes
constexpr uint8_t SpriteCodeTransparency = 0x00;
constexpr uint8_t SpriteCodeShadow = 0xF5;
constexpr uint8_t SpriteCodeFillarea = 0xF7;
constexpr uint8_t SpriteCode2ndShadow = 0xF9;
constexpr uint8_t SpriteCodeLiteral = 0xFF;
constexpr uint8_t SpriteCodeEndOfRow = 0xED;
// Literal runs whose values are taken as they stand (read only).
constexpr uint8_t SpriteCodePlainLiteralFirst = 0xC0;
constexpr uint8_t SpriteCodePlainLiteralLast = 0xC9;

// ---- header and tail words
constexpr int SpriteHeaderBegin = 1000;
constexpr int SpriteHeaderEnd = 1001;
constexpr int SpriteSectionStatic = 1002;
constexpr int SpriteSectionDirection = 1003;

constexpr int HeaderSize = 20;
constexpr int EntryHeadSize = 12;
constexpr int MaxCount = 255;              // pixels one code can hold
constexpr uint16_t EmptyRowOffset = 0xFFFF;
constexpr int MaxEntries = 128;            // entries a vehicle set can take
constexpr int MaxFrames = 128;             // frames a direction animation can take
constexpr int MaxSide = 0x7FFF;            // width and height are signed 16-bit

// The picture memory one sprite file may stand for, all its entries
// together: the reader makes no picture past it and the writer writes no file
// past it, so every file the writer accepts reads back whole.
constexpr qint64 MaxPictureBytesPerFile = qint64(256) * 1024 * 1024;
constexpr const char* MaxPictureBytesText = "256 MiB";
// The memory a picture of that size takes: 16 bits a pixel.
constexpr qint64 pictureBytes(int width, int height) { return 2 * qint64(width) * qint64(height); }

// The 16-bit values the four colour roles stand for, in their order of
// precedence (a pixel matching two roles is coded with the first).
struct SpriteColors {
    int transparency = 0x7FFF;
    int shadow = 0x4EE0;
    int fillarea = 0x7D91;
    int secondShadow = 0x7FE1;

    // The application's colour settings as they are now.
    static SpriteColors fromApp();
};

enum class SpriteTail { None, CC2, CC2Turret, CC3, SPR };

// ---- writing

struct SpriteHeaderWords {
    int32_t version = 1;
    int staticAmount = 0;
    int directionAmount = 0;
    int colorDepth = 0;
};

struct EntryToWrite {
    const Picture* picture = nullptr;  // nullptr or an empty picture: entry without picture
    int hotX = 0;
    int hotY = 0;
};

struct DirectionToWrite {
    int count = 0;                 // frames written; none when 0 or less
    const int* frames = nullptr;   // at least count values
};

struct SpriteFileToWrite {
    ByteOrder order = ByteOrder::BigEndian;
    SpriteHeaderWords header;
    std::vector<EntryToWrite> entries;
    SpriteTail tail = SpriteTail::None;
    std::array<DirectionToWrite, 2> directions;  // hull, turret
};

// Codes rows and entries with the colour roles it was made with.
class SpriteEncoder {
public:
    SpriteEncoder(const SpriteColors& colors, ByteOrder order);

    // Appends the bytes of one row (codes, closing EDh). In a big-endian file
    // a row of transparent pixels is left out: nothing is appended and the
    // result is false.
    bool encodeRow(const uint16_t* pixels, int width, QByteArray& out) const;

    // Appends one entry. False, with nothing appended, when the picture
    // cannot be described: a side above 32767, or a row starting at an
    // offset a 16-bit row table cannot hold.
    bool encodeEntry(const EntryToWrite& entry, QByteArray& out) const;

private:
    // encodeRow with room for the row's changes: changeWords(width) words.
    bool encodeRowWith(const uint16_t* pixels, int width, QByteArray& out, uint64_t* changes) const;
    template <bool Big>
    bool encodeRowIn(const uint16_t* pixels, int width, QByteArray& out, uint64_t* changes) const;

    ByteOrder order_;
    uint16_t roles_[4];  // the role values a pixel can match; FFFFh = none
};

void writeHeader(const SpriteHeaderWords& header, int entryCount, ByteOrder order, QByteArray& out);
void writeTail(SpriteTail tail, const std::array<DirectionToWrite, 2>& directions, ByteOrder order,
               QByteArray& out);

struct EncodeResult {
    bool ok = false;
    int refusedEntry = -1;  // the entry that could not be described
    bool overBudget = false;  // the pictures together pass MaxPictureBytesPerFile
};

// The picture memory the entries stand for, all together.
qint64 pictureBytesOf(const std::vector<EntryToWrite>& entries);

// Header, entries and tail, appended to out. Pictures past the file's budget
// are refused before anything is appended. progress, when given, is called
// with each entry's index before the entry is coded, and once with -1 after
// the last entry (before the tail).
EncodeResult encodeSpriteFile(const SpriteFileToWrite& file, const SpriteColors& colors, QByteArray& out,
                              const std::function<void(int)>& progress = {});

// ---- reading

enum class SpriteMagic { SPRI, IRPS, Other };

struct DecodedEntry {
    PicturePtr picture;  // null for an entry without picture or one that could not be made
    int hotX = 0;
    int hotY = 0;
};

// A direction record that a vehicle set takes (section 1003, record 0 or 1).
struct DirectionRecord {
    int part = 0;
    int frameCount = 0;        // as stored: limited to 0..MaxFrames
    std::vector<int> frames;   // every frame index as read (signed)
};

struct SpriteFileContents {
    SpriteMagic magic = SpriteMagic::Other;
    QByteArray magicBytes;
    bool headerRead = false;   // the version word was read
    int32_t version = 0;
    bool entriesRead = false;  // the header was sound and the entries were read
    std::vector<DecodedEntry> entries;  // the entries a set can take, from entry 0
    bool tailRead = false;     // the animation tail was reached
    std::vector<DirectionRecord> directions;  // in file order
    int largestFrameCount = 0;
    int lastRecordIndex = -1;  // record index after the last marker, at the end
    bool complete = false;     // read to the end without stopping early
    QStringList messages;      // every message, in the order it is to be shown
};

SpriteFileContents decodeSpriteFile(const QByteArray& bytes, const SpriteColors& colors);

// Decodes the rows of one entry into picture, every pixel of it: what no
// code paints (transparent runs, the rest of a row after EDh, rows marked
// empty) becomes white. rows points at the first row byte; end bounds the
// entry. Returns false when a row runs past end. tooMuch and transparentColored count literal values dropped past
// the width and FFh literal values equal to the transparency colour.
bool decodeRows(const uint8_t* table, const uint8_t* rows, const uint8_t* end, ByteOrder order,
                const SpriteColors& colors, Picture& picture, int& tooMuch, int& transparentColored);

// ---- messages

QString messageWrongMagic(const QByteArray& found);
QString messageHeaderEnd();
QString messageTooManyEntries();
QString messageOutOfMemory(int entry);
QString messageTruncatedEntry(int entry);
QString messageEntrySize(int entry);
// The entries whose pictures would have taken the file past its budget.
QString messageOverBudget(const std::vector<int>& entries);
QString messageWriteOverBudget();
QString messageTruncatedTail();

} // namespace SpriteFile
