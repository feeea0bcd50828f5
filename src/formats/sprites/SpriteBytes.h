#pragma once

#include "platform/ByteOrder.h"

#include <QByteArray>
#include <cstdint>

// Raw byte helpers of the sprite codec: the coder writes straight into the
// output buffer and the decoder reads straight from the file's bytes, one
// row at a time, without a call per byte.
namespace SpriteFile {

// Grows out by count bytes (left unset) and returns where they start.
inline uint8_t* growBy(QByteArray& out, qsizetype count)
{
    const qsizetype old = out.size();
    out.resize(old + count);
    return reinterpret_cast<uint8_t*>(out.data()) + old;
}

inline uint8_t* bytesAt(QByteArray& out, qsizetype position)
{
    return reinterpret_cast<uint8_t*>(out.data()) + position;
}

inline uint8_t* put16BE(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v >> 8);
    p[1] = uint8_t(v);
    return p + 2;
}

inline uint8_t* put16LE(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    return p + 2;
}

inline uint8_t* put16(uint8_t* p, uint16_t v, ByteOrder order)
{
    return order == ByteOrder::BigEndian ? put16BE(p, v) : put16LE(p, v);
}

inline uint8_t* put32(uint8_t* p, uint32_t v, ByteOrder order)
{
    if (order == ByteOrder::BigEndian) {
        put16BE(p, uint16_t(v >> 16));
        put16BE(p + 2, uint16_t(v));
    } else {
        put16LE(p, uint16_t(v));
        put16LE(p + 2, uint16_t(v >> 16));
    }
    return p + 4;
}

inline uint16_t get16BE(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint16_t get16LE(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint16_t get16(const uint8_t* p, ByteOrder order)
{
    return order == ByteOrder::BigEndian ? get16BE(p) : get16LE(p);
}

} // namespace SpriteFile

// ---- the pixel loops of the coder and the decoder, eight pixels at a time
// where the processor allows it

#if defined(__SSE2__)
#include <emmintrin.h>
#define UMBRAK_SPRITE_SSE2 1
#endif

#include <algorithm>

namespace SpriteFile {

// Paints n pixels from row[x] with color. When the row leaves room it
// writes whole blocks of 32 pixels: the pixels past x + n are painted again
// by the codes that follow (every decoded row is painted to its end).
inline void paintRun(uint16_t* row, int x, int n, int width, uint16_t color)
{
#ifdef UMBRAK_SPRITE_SSE2
    const int blocks = (n + 31) >> 5;
    if (x + 32 * blocks <= width) {
        const __m128i c = _mm_set1_epi16(short(color));
        __m128i* d = reinterpret_cast<__m128i*>(row + x);
        for (int b = 0; b < blocks; ++b, d += 4) {
            _mm_storeu_si128(d, c);
            _mm_storeu_si128(d + 1, c);
            _mm_storeu_si128(d + 2, c);
            _mm_storeu_si128(d + 3, c);
        }
        return;
    }
#endif
    std::fill_n(row + x, n, color);
}

// Paints n white pixels from p, and nothing past p + n.
inline void paintWhite(uint16_t* p, int n)
{
#ifdef UMBRAK_SPRITE_SSE2
    if (n >= 8) {
        const __m128i c = _mm_set1_epi16(0x7FFF);
        int i = 0;
        for (; i + 32 <= n; i += 32) {
            __m128i* d = reinterpret_cast<__m128i*>(p + i);
            _mm_storeu_si128(d, c);
            _mm_storeu_si128(d + 1, c);
            _mm_storeu_si128(d + 2, c);
            _mm_storeu_si128(d + 3, c);
        }
        for (; i + 8 <= n; i += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), c);
        if (i < n)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 8), c);
        return;
    }
#endif
    std::fill_n(p, n, uint16_t(0x7FFF));
}

// Copies count literal values from the file into pixels (bit 15 dropped).
// Returns how many values equal transparency (0..FFFFh; any other value
// counts nothing).
template <bool Big>
inline int copyLiteral(uint16_t* dst, const uint8_t* src, int count, int transparency)
{
    const bool compare = transparency >= 0 && transparency <= 0xFFFF;
    int matches = 0;
    int i = 0;
#ifdef UMBRAK_SPRITE_SSE2
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    const __m128i t = _mm_set1_epi16(short(compare ? transparency : 0));
    __m128i found = _mm_setzero_si128();  // per lane: minus the matches
    for (; i + 8 <= count; i += 8) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * i));
        if (Big)
            v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        found = _mm_add_epi16(found, _mm_cmpeq_epi16(v, t));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(v, mask));
    }
    if (compare && i > 0) {
        alignas(16) int16_t lanes[8];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), found);
        for (int16_t lane : lanes)
            matches -= lane;
    }
#endif
    for (; i < count; ++i) {
        const uint16_t value = Big ? get16BE(src + 2 * i) : get16LE(src + 2 * i);
        dst[i] = value & 0x7FFF;
        matches += (compare && value == transparency) ? 1 : 0;
    }
    return matches;
}

// Writes count pixels (bit 15 dropped) as literal values in the file's
// order. The output may be written up to 14 bytes past its end.
template <bool Big>
inline uint8_t* putLiteral(uint8_t* p, const uint16_t* pixels, int count)
{
    int i = 0;
#ifdef UMBRAK_SPRITE_SSE2
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    for (; i + 8 <= count; i += 8) {
        __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i)), mask);
        if (Big)
            v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i), v);
    }
#endif
    for (; i < count; ++i) {
        if (Big)
            put16BE(p + 2 * i, pixels[i] & 0x7FFF);
        else
            put16LE(p + 2 * i, pixels[i] & 0x7FFF);
    }
    return p + 2 * count;
}

// How many pixels from p[0] (which has the value) keep the value (bit 15
// not minded), at most max.
inline int sameValueLength(const uint16_t* p, int max, uint16_t value)
{
    int n = 1;
#ifdef UMBRAK_SPRITE_SSE2
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    const __m128i v = _mm_set1_epi16(short(value));
    for (; n + 8 <= max; n += 8) {
        const __m128i px = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n)), mask);
        const unsigned same = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(px, v)));
        if (same != 0xFFFF)
            return n + __builtin_ctz(~same) / 2;
    }
#endif
    while (n < max && (p[n] & 0x7FFF) == value)
        ++n;
    return n;
}

// How many pixels from p[0] (which has no role) hold none of the four role
// values (bit 15 not minded), at most max. A role value above 7FFFh is
// given as FFFFh: no pixel matches it.
inline int noRoleLength(const uint16_t* p, int max, const uint16_t (&roles)[4])
{
    int n = 1;
#ifdef UMBRAK_SPRITE_SSE2
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    const __m128i r0 = _mm_set1_epi16(short(roles[0])), r1 = _mm_set1_epi16(short(roles[1]));
    const __m128i r2 = _mm_set1_epi16(short(roles[2])), r3 = _mm_set1_epi16(short(roles[3]));
    for (; n + 8 <= max; n += 8) {
        const __m128i px = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + n)), mask);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(px, r0), _mm_cmpeq_epi16(px, r1)),
                                         _mm_or_si128(_mm_cmpeq_epi16(px, r2), _mm_cmpeq_epi16(px, r3)));
        const unsigned bits = unsigned(_mm_movemask_epi8(hit));
        if (bits != 0)
            return n + __builtin_ctz(bits) / 2;
    }
#endif
    for (; n < max; ++n) {
        const uint16_t v = p[n] & 0x7FFF;
        if (v == roles[0] || v == roles[1] || v == roles[2] || v == roles[3])
            break;
    }
    return n;
}

} // namespace SpriteFile
