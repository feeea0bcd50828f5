#pragma once

#include "platform/ByteOrder.h"

#include <QByteArray>
#include <cstdint>

// Bounds-checked reading of a whole file held in memory, in either byte
// order. A read past the end touches nothing outside the buffer: it yields 0
// (or fewer bytes), leaves the position at the end and sets failed().
class ByteReader {
public:
    explicit ByteReader(QByteArray data, ByteOrder order = ByteOrder::BigEndian);

    void setOrder(ByteOrder order) { order_ = order; }
    ByteOrder order() const { return order_; }

    qint64 pos() const { return pos_; }
    qint64 length() const { return data_.size(); }
    qint64 remaining() const { return length() - pos_; }
    bool atEnd() const { return pos_ >= length(); }
    bool canRead(qint64 count) const { return count >= 0 && count <= remaining(); }
    // Moves to an absolute position; a position outside 0..length fails and
    // leaves the position at the end.
    bool seek(qint64 position);
    // Moves by count bytes, as seek does to pos() + count.
    bool skip(qint64 count);

    // True once any read or seek went past the end.
    bool failed() const { return failed_; }
    void clearFailed() { failed_ = false; }

    uint8_t readU8();
    uint16_t readU16();
    uint32_t readU32();
    int16_t readS16() { return int16_t(readU16()); }
    int32_t readS32() { return int32_t(readU32()); }
    // Reads count bytes; fewer when the data ends first (and failed() is set).
    QByteArray readBytes(qint64 count);

    // Reads at an absolute position without moving; 0 when out of range.
    uint16_t peekU16At(qint64 position) const;
    uint32_t peekU32At(qint64 position) const;

    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(data_.constData()); }
    const QByteArray& bytes() const { return data_; }

private:
    bool take(qint64 count);
    bool holds(qint64 position, qint64 count) const;
    uint32_t decode(const uint8_t* p, int size) const;

    QByteArray data_;
    ByteOrder order_;
    qint64 pos_ = 0;
    bool failed_ = false;
};
