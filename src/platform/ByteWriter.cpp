/*
 * Encodes values into a growing byte array: each write goes through put(), which widens the array
 * with zeros when the position passes its end.
 */
#include "platform/ByteWriter.h"

#include <cstring>

void ByteWriter::encode(uint8_t* out, uint32_t v, int size) const
{
    for (int i = 0; i < size; ++i) {
        // Example: 0x1234 of size 2 gives 12 34 big endian and 34 12 little endian.
        const int shift = order_ == ByteOrder::BigEndian ? 8 * (size - 1 - i) : 8 * i;
        out[i] = uint8_t(v >> shift);
    }
}

void ByteWriter::put(const uint8_t* p, qint64 count)
{
    if (count <= 0)
        return;
    // A position moved past the end by seek leaves a gap that this resize fills with zeros.
    if (pos_ + count > data_.size())
        data_.resize(pos_ + count, '\0');
    std::memcpy(data_.data() + pos_, p, size_t(count));
    pos_ += count;
}

void ByteWriter::writeU8(uint8_t v) { put(&v, 1); }

void ByteWriter::writeU16(uint16_t v)
{
    uint8_t b[2];
    encode(b, v, 2);
    put(b, 2);
}

void ByteWriter::writeU32(uint32_t v)
{
    uint8_t b[4];
    encode(b, v, 4);
    put(b, 4);
}

void ByteWriter::writeBytes(const QByteArray& bytes)
{
    put(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size());
}

void ByteWriter::writeBytes(const void* bytes, qint64 count)
{
    put(static_cast<const uint8_t*>(bytes), count);
}

void ByteWriter::writeZeros(qint64 count)
{
    if (count <= 0)
        return;
    if (pos_ + count > data_.size())
        data_.resize(pos_ + count, '\0');
    std::memset(data_.data() + pos_, 0, size_t(count));
    pos_ += count;
}

void ByteWriter::patchU16At(qint64 position, uint16_t v)
{
    // The write may grow the array when position lies past its end; the saved position is restored
    // either way.
    const qint64 keep = pos_;
    pos_ = position;
    writeU16(v);
    pos_ = keep;
}

void ByteWriter::patchU32At(qint64 position, uint32_t v)
{
    const qint64 keep = pos_;
    pos_ = position;
    writeU32(v);
    pos_ = keep;
}
