#pragma once

#include "platform/Picture.h"

#include <QByteArray>
#include <cstdint>
#include <initializer_list>

// A small byte builder for the expectations of the file format tests: every
// expected file is spelled out field by field, independent of the writers
// under test.
class Bytes {
public:
    explicit Bytes(bool bigEndian) : big_(bigEndian) {}

    Bytes& raw(const char* text) { data_.append(text); return *this; }
    Bytes& raw(const QByteArray& bytes) { data_.append(bytes); return *this; }
    Bytes& u8(std::initializer_list<int> values)
    {
        for (int v : values)
            data_.append(char(uint8_t(v)));
        return *this;
    }
    Bytes& i16(int v) { return put(uint32_t(v), 2); }
    Bytes& i32(int64_t v) { return put(uint32_t(v), 4); }
    Bytes& i32s(std::initializer_list<int64_t> values)
    {
        for (auto v : values)
            i32(v);
        return *this;
    }
    Bytes& zeros(int count) { data_.append(QByteArray(count, '\0')); return *this; }
    // The picture's pixels, row by row, bit 15 cleared.
    Bytes& pixels(const Picture& pic)
    {
        for (int y = 0; y < pic.height(); ++y)
            for (int x = 0; x < pic.width(); ++x)
                i16(pic.at(x, y) & 0x7FFF);
        return *this;
    }

    const QByteArray& bytes() const { return data_; }
    operator QByteArray() const { return data_; }
    int size() const { return int(data_.size()); }

private:
    Bytes& put(uint32_t v, int size)
    {
        for (int i = 0; i < size; ++i)
            data_.append(char(uint8_t(v >> (big_ ? 8 * (size - 1 - i) : 8 * i))));
        return *this;
    }

    bool big_;
    QByteArray data_;
};
