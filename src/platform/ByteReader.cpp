/*
 * Implements bounds-checked reads: every read first passes take() or holds(), and any read or seek
 * that misses moves the position to the end and sets failed_, so reads after it find nothing left
 * until a seek back.
 */
#include "platform/ByteReader.h"

#include <utility>

ByteReader::ByteReader(QByteArray data, ByteOrder order)
    : data_(std::move(data)), order_(order)
{
}

bool ByteReader::skip(qint64 count)
{
    // pos_ + count could pass the range of qint64 for a count taken from a file.
    if (count > remaining() || count < -pos_)
        return seek(-1);
    return seek(pos_ + count);
}

bool ByteReader::seek(qint64 position)
{
    if (position < 0 || position > length()) {
        pos_ = length();
        failed_ = true;
        return false;
    }
    pos_ = position;
    return true;
}

bool ByteReader::take(qint64 count)
{
    // A fixed-size read that does not fit reads nothing at all and jumps to the end instead.
    if (!canRead(count)) {
        pos_ = length();
        failed_ = true;
        return false;
    }
    return true;
}

// Example: bytes 12 34 give 0x1234 big endian and 0x3412 little endian; size is at most 4, so the
// value fits in 32 bits.
uint32_t ByteReader::decode(const uint8_t* p, int size) const
{
    uint32_t value = 0;
    if (order_ == ByteOrder::BigEndian) {
        for (int i = 0; i < size; ++i)
            value = (value << 8) | p[i];
    } else {
        for (int i = size - 1; i >= 0; --i)
            value = (value << 8) | p[i];
    }
    return value;
}

uint8_t ByteReader::readU8()
{
    if (!take(1))
        return 0;
    return data()[pos_++];
}

uint16_t ByteReader::readU16()
{
    if (!take(2))
        return 0;
    const uint16_t v = uint16_t(decode(data() + pos_, 2));
    pos_ += 2;
    return v;
}

uint32_t ByteReader::readU32()
{
    if (!take(4))
        return 0;
    const uint32_t v = decode(data() + pos_, 4);
    pos_ += 4;
    return v;
}

QByteArray ByteReader::readBytes(qint64 count)
{
    if (count <= 0)
        return {};
    // Unlike the fixed-size reads, a short count still yields the bytes that remain, and the
    // position ends at the end.
    const qint64 n = count <= remaining() ? count : remaining();
    QByteArray out = data_.mid(pos_, n);
    pos_ += n;
    if (n < count)
        failed_ = true;
    return out;
}

bool ByteReader::holds(qint64 position, qint64 count) const
{
    // Written so that no position a caller passes can overflow the sum.
    return position >= 0 && position <= length() && count <= length() - position;
}

uint16_t ByteReader::peekU16At(qint64 position) const
{
    if (!holds(position, 2))
        return 0;
    return uint16_t(decode(data() + position, 2));
}

uint32_t ByteReader::peekU32At(qint64 position) const
{
    if (!holds(position, 4))
        return 0;
    return decode(data() + position, 4);
}
