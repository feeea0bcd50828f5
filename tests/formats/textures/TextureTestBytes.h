#pragma once

#include "platform/Picture.h"
#include "support/Bytes.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <initializer_list>

// A picture whose pixels all differ: value = seed + x + 37 * y, bit 15 set
// on every other pixel to show that it is ignored.
inline PicturePtr patternPicture(int width, int height, int seed = 1)
{
    auto pic = makePicture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pic->set(x, y, uint16_t(((seed + x + 37 * y) & 0x7FFF) | (((x + y) & 1) ? 0x8000 : 0)));
    return pic;
}

// Every pixel of a equals the corresponding pixel of b with bit 15 cleared.
inline bool samePixelsIgnoringBit15(const Picture& a, const Picture& b)
{
    if (a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.at(x, y) & 0x7FFF) != (b.at(x, y) & 0x7FFF))
                return false;
    return true;
}

inline bool allWhite(const Picture& pic)
{
    for (int y = 0; y < pic.height(); ++y)
        for (int x = 0; x < pic.width(); ++x)
            if (pic.at(x, y) != Picture::White)
                return false;
    return true;
}

// One entry of a 17-entry texture file header as a test expects it.
struct ExpectedEntry {
    int x, y, a, b, w, h, offset;
};

// The 484-byte header of a 17-entry texture file, field by field.
inline QByteArray expectedHeader(int version, int total, const std::array<ExpectedEntry, 17>& e)
{
    Bytes b(false);
    b.i32(version).i32(total);
    for (const auto& v : e) b.i32(v.x).i32(v.y);
    for (const auto& v : e) b.i32(v.a).i32(v.b);
    for (const auto& v : e) b.i32(v.w).i32(v.h);
    for (const auto& v : e) b.i32(v.offset);
    return b;
}
