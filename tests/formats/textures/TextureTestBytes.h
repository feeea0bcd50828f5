#pragma once

#include "platform/Picture.h"
#include "support/Bytes.h"

#include <QByteArray>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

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

// The table of broken single-picture files: each with what the codec makes
// of it (a picture, a header or pixel data cut short).
struct BrokenTxtf {
    const char* name;
    bool cc3;
    QByteArray bytes;
    bool picture;
    bool headerCut;
    bool pixelsCut;
};

inline void PrintTo(const BrokenTxtf& c, std::ostream* os) { *os << c.name; }

inline std::vector<BrokenTxtf> brokenTxtfFiles()
{
    return {
        BrokenTxtf{"cc2_empty", false, QByteArray(), false, false, false},
        BrokenTxtf{"cc2_tag_only", false, QByteArray("txtf"), false, true, false},
        BrokenTxtf{"cc2_ends_before_height", false, Bytes(true).raw("txtf").i16(1).i16(0).i32(2), false, true, false},
        BrokenTxtf{"cc2_width_zero", false, Bytes(true).raw("txtf").i16(1).i16(0).i32(0).i32(3), false, false, false},
        BrokenTxtf{"cc2_height_negative", false, Bytes(true).raw("txtf").i16(1).i16(0).i32(3).i32(-1), false, false, false},
        // 16 bytes that claim 2 x 3: the picture can be held, but no pixel is in the file.
        BrokenTxtf{"cc2_header_only", false, Bytes(true).raw("txtf").i16(1).i16(0).i32(2).i32(3), true, false, true},
        // A 16-byte file must not ask for gigabytes.
        BrokenTxtf{"cc2_huge", false, Bytes(true).raw("txtf").i16(1).i16(0).i32(0x7FFFFFFF).i32(0x7FFFFFFF), false, false, true},
        BrokenTxtf{"cc2_large", false, Bytes(true).raw("txtf").i16(1).i16(0).i32(40000).i32(40000).zeros(100), false, false, true},
        BrokenTxtf{"cc3_empty", true, QByteArray(), false, false, false},
        BrokenTxtf{"cc3_ends_in_hotpoint", true, Bytes(false).raw("txtf").i16(0).i16(2).i32(1).i32(1).i32(7), true, true, true},
        BrokenTxtf{"cc3_huge", true, Bytes(false).raw("txtf").i16(0).i16(2).i32(65536).i32(65536).i32(0).i32(0), false, false, true},
        BrokenTxtf{"cc3_pixels_cut", true, Bytes(false).raw("txtf").i16(0).i16(2).i32(2).i32(2).i32(0).i32(0).i16(3), true, false, true}
    };
}

// A 17-entry texture whose entries break in every way an entry can: data past
// the end or before the start of the file, a size larger than the file, cut
// short, width 0; entry 2 is sound.
inline QByteArray textureWithBrokenEntries()
{
    std::array<ExpectedEntry, 17> e{};
    e[0] = {1, 2, 3, 4, 2, 1, 1000};                 // data past the end: white, reported
    e[1] = {5, 6, 7, 8, 0x7FFFFFFF, 0x7FFFFFFF, 0};  // more than the file can hold: no picture
    e[2] = {9, 9, 9, 9, 1, 1, 0};                    // in the file
    e[3] = {1, 1, 1, 1, 1, 1, -600};                 // before the start of the file
    e[4] = {1, 1, 1, 1, 3, 1, 2};                    // cut short: two of three pixels
    e[5] = {4, 4, 4, 4, 0, 5, 0};                    // width 0: empty, not reported
    return expectedHeader(0, 0, e) + Bytes(false).i16(0x1234).i16(0x55).i16(0x66).bytes();
}
