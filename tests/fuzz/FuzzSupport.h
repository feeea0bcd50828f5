#pragma once

#include "platform/Picture.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// What every fuzz target shares. A target defines LLVMFuzzerTestOneInput;
// libFuzzer calls it under clang, and the replay driver (ReplayMain.cpp)
// calls it for every corpus file in the normal test run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// Stops the run with the failed condition: libFuzzer keeps the input, the
// replay driver's test fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::Fuzz::fail(#condition, __FILE__, __LINE__);                                          \
    } while (false)

namespace Fuzz {

[[noreturn]] void fail(const char* condition, const char* file, int line);

// The input without a copy: a read one byte past its end is a read past the
// input's own memory, which the sanitizers see (a QByteArray copy would have a
// NUL byte there).
inline QByteArray inputBytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// Marks memory the code under test must not touch (forbid) or may touch
// again (allow), for AddressSanitizer; nothing without it.
void forbid(const void* begin, size_t size);
void allow(const void* begin, size_t size);

// Every pixel of a decoded picture holds a 15-bit colour. Decoders write each
// pixel with bit 15 clear, and both ways of running the targets hand out new
// memory filled with bytes that have bit 7 set: a pixel no decoder wrote shows
// bit 15.
bool everyPixelWritten(const Picture& picture);

// The memory the picture's pixels take, rows as the picture stores them.
qint64 pixelMemory(const Picture& picture);

} // namespace Fuzz
