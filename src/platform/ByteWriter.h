#pragma once

#include "platform/ByteOrder.h"

#include <QByteArray>
#include <cstdint>

// Builds a file's bytes in memory in either byte order. Writing at a
// position inside what was written overwrites; past the end it grows.
class ByteWriter {
public:
    explicit ByteWriter(ByteOrder order = ByteOrder::BigEndian) : order_(order) {}

    void setOrder(ByteOrder order) { order_ = order; }
    ByteOrder order() const { return order_; }

    qint64 pos() const { return pos_; }
    qint64 length() const { return data_.size(); }
    void seek(qint64 position) { pos_ = position < 0 ? 0 : position; }
    void reserve(qint64 size) { data_.reserve(size); }

    void writeU8(uint8_t v);
    void writeU16(uint16_t v);
    void writeU32(uint32_t v);
    void writeS16(int16_t v) { writeU16(uint16_t(v)); }
    void writeS32(int32_t v) { writeU32(uint32_t(v)); }
    void writeBytes(const QByteArray& bytes);
    void writeBytes(const void* bytes, qint64 count);
    void writeZeros(qint64 count);

    // Overwrites at an absolute position without moving.
    void patchU16At(qint64 position, uint16_t v);
    void patchU32At(qint64 position, uint32_t v);

    const QByteArray& bytes() const { return data_; }
    QByteArray take() { QByteArray out; out.swap(data_); pos_ = 0; return out; }

private:
    void put(const uint8_t* p, qint64 count);
    void encode(uint8_t* out, uint32_t v, int size) const;

    QByteArray data_;
    ByteOrder order_;
    qint64 pos_ = 0;
};
