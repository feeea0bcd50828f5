#pragma once

#include "formats/sprites/SpriteCodec.h"
#include "platform/ByteOrder.h"

#include <QByteArray>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <cstring>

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

// The decoder copies literals and paints runs in whole blocks of these many
// pixels where the picture and the data leave room: most codes then take
// one block, and the processor need not guess how many.
constexpr int CopyBlock = 32;
constexpr int PaintBlock = 64;

template <int Block>
inline int roundUpTo(int n) { return (n + Block - 1) & ~(Block - 1); }

// Copies count values from the file's bytes into pixels (bit 15 dropped),
// exactly. Returns how many of the first `compared` values equal t.
template <bool Big>
inline int copyValuesExactly(uint16_t* dst, const uint8_t* src, int count, uint16_t t, int compared)
{
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        const uint16_t value = Big ? get16BE(src + 2 * i) : get16LE(src + 2 * i);
        dst[i] = value & 0x7FFF;
        matches += (i < compared && value == t) ? 1 : 0;
    }
    return matches;
}

#ifdef UMBRAK_SPRITE_SSE2
// Paints count pixels of one value in blocks of PaintBlock: up to
// PaintBlock - 1 pixels past count are painted as well.
inline void paintInBlocks(uint16_t* dst, int count, __m128i value)
{
    for (int i = 0; i < count; i += PaintBlock)
        for (int k = 0; k < PaintBlock; k += 8)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + k), value);
}

// Copies count values as copyValuesExactly does, in blocks of CopyBlock
// values: up to CopyBlock - 1 values past count are read from src and
// written to dst as well. Nothing is counted.
template <bool Big>
inline void copyValuesInBlocks(uint16_t* dst, const uint8_t* src, int count)
{
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    for (int i = 0; i < count; i += CopyBlock) {
        for (int k = 0; k < CopyBlock; k += 8) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * (i + k)));
            if (Big)
                v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + k), _mm_and_si128(v, mask));
        }
    }
}

// The same, counting: every lane of found goes down by one for each of the
// first `compared` values equal to t (a lane holds at most 32767 matches;
// the caller sums them before that).
template <bool Big>
inline void copyAndCountInBlocks(uint16_t* dst, const uint8_t* src, int count, __m128i t, __m128i compared,
                                 __m128i& found)
{
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    const __m128i eight = _mm_set1_epi16(8);
    __m128i lane = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    for (int i = 0; i < count; i += CopyBlock) {
        for (int k = 0; k < CopyBlock; k += 8) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + 2 * (i + k)));
            if (Big)
                v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
            const __m128i counted = _mm_cmplt_epi16(lane, compared);
            found = _mm_add_epi16(found, _mm_and_si128(_mm_cmpeq_epi16(v, t), counted));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + k), _mm_and_si128(v, mask));
            lane = _mm_add_epi16(lane, eight);
        }
    }
}

// The matches gathered in found.
inline int sumOfMatches(__m128i found)
{
    alignas(16) int16_t lanes[8];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), found);
    int sum = 0;
    for (const int16_t lane : lanes)
        sum -= lane;
    return sum;
}
#endif

#ifdef UMBRAK_SPRITE_SSE2
// Eight pixels in the file's order, bit 15 dropped.
template <bool Big>
inline __m128i literalBlock(const uint16_t* pixels)
{
    __m128i v = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels)), _mm_set1_epi16(0x7FFF));
    if (Big)
        v = _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
    return v;
}
#endif

// Writes count pixels (bit 15 dropped) as literal values in the file's
// order; readable pixels (at least count) may be read from pixels[0]. The
// output may be written up to LiteralSlack bytes past its end.
constexpr int LiteralSlack = 64;

template <bool Big>
inline uint8_t* putLiteral(uint8_t* p, const uint16_t* pixels, int count, int readable)
{
    int i = 0;
#ifdef UMBRAK_SPRITE_SSE2
    if (readable >= roundUpTo<CopyBlock>(count)) {
        // Whole blocks, past the end where the pixels go on: most literals
        // take one block.
        for (; i < count; i += CopyBlock)
            for (int k = 0; k < CopyBlock; k += 8)
                _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * (i + k)), literalBlock<Big>(pixels + i + k));
        return p + 2 * count;
    }
    for (; i + 8 <= count; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * i), literalBlock<Big>(pixels + i));
    // The last few over the last block again.
    if (i < count && count >= 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 2 * (count - 8)), literalBlock<Big>(pixels + count - 8));
        return p + 2 * count;
    }
#else
    (void)readable;
#endif
    for (; i < count; ++i) {
        if (Big)
            put16BE(p + 2 * i, pixels[i] & 0x7FFF);
        else
            put16LE(p + 2 * i, pixels[i] & 0x7FFF);
    }
    return p + 2 * count;
}

// Which of the four role values a pixel value (0..7FFFh) has: bit i for
// role i. Found without a guess of the processor's.
inline unsigned roleHits(uint16_t value, uint16_t r0, uint16_t r1, uint16_t r2, uint16_t r3)
{
    return unsigned(value == r0) | unsigned(value == r1) << 1 | unsigned(value == r2) << 2
        | unsigned(value == r3) << 3;
}

// The run code for role hits: that of the first role hit, -1 for none.
inline int runCodeOf(unsigned hits)
{
    static constexpr int16_t FirstRoleCode[16] = {
        -1,
        SpriteCodeTransparency, SpriteCodeShadow, SpriteCodeTransparency,
        SpriteCodeFillarea, SpriteCodeTransparency, SpriteCodeShadow, SpriteCodeTransparency,
        SpriteCode2ndShadow, SpriteCodeTransparency, SpriteCodeShadow, SpriteCodeTransparency,
        SpriteCodeFillarea, SpriteCodeTransparency, SpriteCodeShadow, SpriteCodeTransparency,
    };
    return FirstRoleCode[hits & 15];
}

// ---- where the pixels of a row change: one bit a pixel

// The words a row of width pixels takes, and one more.
inline int changeWords(int width) { return (std::max(width, 0) + 63) / 64 + 1; }

// Marks the first pixel and every pixel whose value (bit 15 not minded)
// differs from the pixel before it: a run ends at the next mark. Bits past
// the width are clear.
inline void markChanges(const uint16_t* pixels, int width, uint64_t* changes)
{
    std::fill_n(changes, changeWords(width), uint64_t(0));
    if (width < 1)
        return;
    int x = 1;
#if defined(UMBRAK_SPRITE_SSE2) && Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    const __m128i mask = _mm_set1_epi16(0x7FFF);
    const auto load = [&](int at) {
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + at)), mask);
    };
    auto* bits = reinterpret_cast<uint8_t*>(changes);
    // Blocks of 16 pixels from pixel 16 on, each set against the 16 pixels
    // one before; the first 15 (after pixel 0) below.
    for (x = 16; x + 16 <= width; x += 16) {
        const __m128i same0 = _mm_cmpeq_epi16(load(x), load(x - 1));
        const __m128i same1 = _mm_cmpeq_epi16(load(x + 8), load(x + 7));
        const uint16_t marks = uint16_t(~_mm_movemask_epi8(_mm_packs_epi16(same0, same1)));
        std::memcpy(bits + x / 8, &marks, 2);
    }
    const int blocksEnd = x;
    for (x = 1; x < std::min(16, width); ++x)
        if ((pixels[x] & 0x7FFF) != (pixels[x - 1] & 0x7FFF))
            changes[0] |= uint64_t(1) << x;
    x = std::max(blocksEnd, 16);
#endif
    for (; x < width; ++x)
        if ((pixels[x] & 0x7FFF) != (pixels[x - 1] & 0x7FFF))
            changes[x >> 6] |= uint64_t(1) << (x & 63);
    changes[0] |= 1;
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
    const auto roleBits = [&](const uint16_t* at) {
        const __m128i px = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), mask);
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi16(px, r0), _mm_cmpeq_epi16(px, r1)),
                                         _mm_or_si128(_mm_cmpeq_epi16(px, r2), _mm_cmpeq_epi16(px, r3)));
        return unsigned(_mm_movemask_epi8(hit));
    };
    for (; n + 8 <= max; n += 8) {
        const unsigned bits = roleBits(p + n);
        if (bits != 0)
            return n + __builtin_ctz(bits) / 2;
    }
    // The last few in the last eight pixels: those before n have no role.
    if (n < max && max >= 8) {
        const unsigned bits = roleBits(p + max - 8);
        return bits == 0 ? max : max - 8 + __builtin_ctz(bits) / 2;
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
