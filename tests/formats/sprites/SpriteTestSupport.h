/*
 * Builds expected sprite bytes and sample pictures for the sprite tests. SpriteBytes appends to
 * one QByteArray in a fixed byte order through chained calls: header, entries, then tail words.
 * Nothing checks their order or counts, so the same calls also build broken files. pictureFromRows
 * and the colour roles T, S, F and S2 give small pictures, plainSpriteFile gives a valid file of
 * many entries, and brokenSpriteFiles gives named malformed inputs.
 */
#pragma once

#include "formats/sprites/SpriteCodec.h"
#include "platform/ByteOrder.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

constexpr ByteOrder Big = ByteOrder::BigEndian;
constexpr ByteOrder Little = ByteOrder::LittleEndian;

// Builds expected sprite bytes by hand, in either byte order.
class SpriteBytes {
public:
    explicit SpriteBytes(ByteOrder order = ByteOrder::BigEndian) : order_(order) {}

    // Each int keeps only its low byte, so raw({-1}) appends 0xFF and raw({256}) appends 0x00.
    SpriteBytes& raw(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            data_.append(char(uint8_t(b)));
        return *this;
    }
    SpriteBytes& text(const char* s)
    {
        // QByteArray appends the characters up to, but not including, the terminating zero.
        data_.append(s);
        return *this;
    }
    SpriteBytes& w16(int v)
    {
        // The value is cut to 16 bits first: w16(-4) becomes 0xFFFC, written FF FC in big-endian
        // and FC FF in little-endian.
        const uint16_t u = uint16_t(v);
        if (order_ == ByteOrder::BigEndian)
            raw({u >> 8, u & 0xFF});
        else
            raw({u & 0xFF, u >> 8});
        return *this;
    }
    SpriteBytes& w16s(std::initializer_list<int> values)
    {
        for (int v : values)
            w16(v);
        return *this;
    }
    SpriteBytes& w32(uint32_t v)
    {
        if (order_ == ByteOrder::BigEndian)
            raw({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
        else
            raw({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
        return *this;
    }
    SpriteBytes& append(const QByteArray& more)
    {
        data_.append(more);
        return *this;
    }
    // A sprite header with the given entry count and header words.
    SpriteBytes& header(int entries, int32_t version = 1, int staticAmount = 2, int directionAmount = 1,
                  int depth = 8, int end = 1001)
    {
        // The same four magic characters appear reversed in a little-endian file.
        text(order_ == ByteOrder::BigEndian ? "SPRI" : "IRPS");
        w32(uint32_t(version));
        // Only the version is a 32-bit word; the six words after it, starting with the fixed 1000,
        // are 16 bits.
        return w16s({1000, entries, staticAmount, directionAmount, depth, end});
    }
    // One entry: head, data length computed from the table and the row bytes,
    // the table, the rows and, in little-endian, the entry end.
    SpriteBytes& entry(int width, int height, int hotX, int hotY, std::initializer_list<int> table,
                 const QByteArray& rows)
    {
        w16s({width, height, hotX, hotY});
        const bool little = order_ == ByteOrder::LittleEndian;
        // Two bytes per table word, plus the row bytes, plus one for the little-endian trailing
        // zero. Table {0} with three row bytes gives 5 in big-endian and 6 in little-endian.
        w32(uint32_t(2 * table.size() + rows.size() + (little ? 1 : 0)));
        for (int offset : table)
            w16(offset);
        data_.append(rows);
        if (little)
            raw({0});
        return *this;
    }

    // Lets helpers build nested row bytes in the same order as the file they go into.
    ByteOrder order() const { return order_; }
    const QByteArray& data() const { return data_; }
    // The builder can stand wherever a QByteArray is expected, as in the broken-file table and
    // plainSpriteFile's return.
    operator QByteArray() const { return data_; }

private:
    ByteOrder order_;
    QByteArray data_;
};

// A picture from rows of raw 16-bit values.
inline PicturePtr pictureFromRows(const std::vector<std::vector<uint16_t>>& rows)
{
    // The width comes from the first row, and every row must hold at least that many values. No
    // rows at all give a 0x0 picture.
    const int width = rows.empty() ? 0 : int(rows.front().size());
    auto picture = makePicture(width, int(rows.size()));
    for (int y = 0; y < int(rows.size()); ++y)
        for (int x = 0; x < width; ++x)
            picture->set(x, y, rows[size_t(y)][size_t(x)]);
    return picture;
}

// The default colour roles.
constexpr uint16_t T = 0x7FFF;   // transparency
constexpr uint16_t S = 0x4EE0;   // shadow
constexpr uint16_t F = 0x7D91;   // fill area
constexpr uint16_t S2 = 0x7FE1;  // second shadow

// A file of entries of one literal pixel each (the pixel holds the entry's
// index), then the tail words.
inline QByteArray plainSpriteFile(ByteOrder order, int entries, std::initializer_list<int> tailWords)
{
    SpriteBytes file(order);
    file.header(entries, 77);
    for (int j = 0; j < entries; ++j)
        file.entry(1, 1, j, -j, {0}, SpriteBytes(order).raw({0xFF, 1}).w16(j).raw({0xED}));
    file.w16s(tailWords);
    return file;
}

// The table of broken sprite files, by name: cut at every place, wrong
// magic, sizes the file cannot hold, too many entries.
inline std::vector<std::pair<std::string, QByteArray>> brokenSpriteFiles()
{
    // Each call appends a valid 1x1 entry with a one-word table and three row bytes, at hotpoint
    // (j, 0).
    const auto entry = [](SpriteBytes& b, int j) {
        b.entry(1, 1, j, 0, {0}, SpriteBytes(b.order()).raw({0xF5, 1, 0xED}));
    };
    SpriteBytes truncatedRow(Big);
    truncatedRow.header(2);
    entry(truncatedRow, 0);
    // The header counts two entries; the second claims width 4 over the four row bytes that
    // follow.
    truncatedRow.entry(4, 1, 0, 0, {0}, QByteArray::fromHex("f502ff02"));
    SpriteBytes cutEntry(Little);
    cutEntry.header(2);
    entry(cutEntry, 0);
    // Only width, height and hotX of the second entry head are written before the file ends.
    cutEntry.w16s({4, 4, 0});
    SpriteBytes missingEntries(Big);
    // The header counts three entries, but the file holds one.
    missingEntries.header(3);
    entry(missingEntries, 0);
    SpriteBytes truncatedTail(Big);
    truncatedTail.header(1);
    entry(truncatedTail, 0);
    // Ten tail words follow the only entry.
    truncatedTail.w16s({1003, 2, 0, 0, 0, 1, 3, 0, 0, 0});
    SpriteBytes negativeWidth(Big);
    // Width -1 goes out as 0xFFFF; the length 3 covers one table word and one byte.
    negativeWidth.header(1).w16s({-1, 1, 0, 0}).w32(3).w16(0).raw({0xED});
    SpriteBytes tallerThanItsTable(Big);
    // The height is 30000, but the length 10 covers only five table words.
    tallerThanItsTable.header(1).w16s({1, 30000, 0, 0}).w32(10).w16s({0, 0, 0, 0, 0});
    SpriteBytes hugePicture(Little);
    // 30000x30000 claims 900,000,000 pixels, backed by just 60001 bytes.
    hugePicture.header(1).w16s({30000, 30000, 0, 0}).w32(60001).append(QByteArray(60001, '\xFF'));
    SpriteBytes hugeLength(Big);
    // The length 0xFFFFFFF0 stands before only four bytes of data.
    hugeLength.header(1).w16s({1, 1, 0, 0}).w32(0xFFFFFFF0u).w16(0).raw({0xF5, 1, 0xED});
    SpriteBytes wrongEnd(Big);
    // Version 5, and an end word of 1000 in place of the default 1001.
    wrongEnd.header(1, 5, 2, 1, 8, 1000);
    entry(wrongEnd, 0);
    return {
        {"empty", QByteArray()},
        {"wrong magic", QByteArray("ABCDxyz")},
        {"magic only", QByteArray("SP")},
        {"header only", SpriteBytes(Big).header(1)},
        {"header end wrong", wrongEnd},
        {"truncated row", truncatedRow},
        {"file ends inside an entry", cutEntry},
        {"fewer entries than counted", missingEntries},
        {"truncated tail", truncatedTail},
        {"negative width", negativeWidth},
        {"taller than its table", tallerThanItsTable},
        {"huge picture", hugePicture},
        {"huge data length", hugeLength},
        {"129 entries", plainSpriteFile(Big, 129, {1003, 1, 0, 0, 3})},
        {"130 entries", plainSpriteFile(Little, 130, {1003, 1, 0, 0, 3})},
    };
}
