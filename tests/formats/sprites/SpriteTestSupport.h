#pragma once

#include "formats/sprites/SpriteCodec.h"
#include "platform/ByteOrder.h"
#include "platform/Picture.h"

#include <QByteArray>
#include <initializer_list>
#include <vector>

constexpr ByteOrder Big = ByteOrder::BigEndian;
constexpr ByteOrder Little = ByteOrder::LittleEndian;

// Builds expected sprite bytes by hand, in either byte order.
class Bytes {
public:
    explicit Bytes(ByteOrder order = ByteOrder::BigEndian) : order_(order) {}

    Bytes& raw(std::initializer_list<int> bytes)
    {
        for (int b : bytes)
            data_.append(char(uint8_t(b)));
        return *this;
    }
    Bytes& text(const char* s)
    {
        data_.append(s);
        return *this;
    }
    Bytes& w16(int v)
    {
        const uint16_t u = uint16_t(v);
        if (order_ == ByteOrder::BigEndian)
            raw({u >> 8, u & 0xFF});
        else
            raw({u & 0xFF, u >> 8});
        return *this;
    }
    Bytes& w16s(std::initializer_list<int> values)
    {
        for (int v : values)
            w16(v);
        return *this;
    }
    Bytes& w32(uint32_t v)
    {
        if (order_ == ByteOrder::BigEndian)
            raw({int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)});
        else
            raw({int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF), int(v >> 24)});
        return *this;
    }
    Bytes& append(const QByteArray& more)
    {
        data_.append(more);
        return *this;
    }
    // A sprite header with the given entry count and header words.
    Bytes& header(int entries, int32_t version = 1, int staticAmount = 2, int directionAmount = 1,
                  int depth = 8, int end = 1001)
    {
        text(order_ == ByteOrder::BigEndian ? "SPRI" : "IRPS");
        w32(uint32_t(version));
        return w16s({1000, entries, staticAmount, directionAmount, depth, end});
    }
    // One entry: head, data length computed from the table and the row bytes,
    // the table, the rows and, in little-endian, the entry end.
    Bytes& entry(int width, int height, int hotX, int hotY, std::initializer_list<int> table,
                 const QByteArray& rows)
    {
        w16s({width, height, hotX, hotY});
        const bool little = order_ == ByteOrder::LittleEndian;
        w32(uint32_t(2 * table.size() + rows.size() + (little ? 1 : 0)));
        for (int offset : table)
            w16(offset);
        data_.append(rows);
        if (little)
            raw({0});
        return *this;
    }

    ByteOrder order() const { return order_; }
    const QByteArray& data() const { return data_; }
    operator QByteArray() const { return data_; }

private:
    ByteOrder order_;
    QByteArray data_;
};

// A picture from rows of raw 16-bit values.
inline PicturePtr pictureFromRows(const std::vector<std::vector<uint16_t>>& rows)
{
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
