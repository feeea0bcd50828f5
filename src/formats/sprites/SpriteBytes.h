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
