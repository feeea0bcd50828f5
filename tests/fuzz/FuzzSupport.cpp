/*
 * Holds the helpers that every fuzz target shares. A failed check prints its condition and place,
 * then aborts. The memory marks reach AddressSanitizer only in builds that have it, and do nothing
 * otherwise. Two picture measures serve the decoders' checks.
 */
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
// GCC reports AddressSanitizer through this macro, and clang through __has_feature; either one
// turns the poisoning on.
#define UMBRAK_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UMBRAK_FUZZ_ASAN 1
#endif
#endif
#ifdef UMBRAK_FUZZ_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace Fuzz {

void fail(const char* condition, const char* file, int line)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", condition, file, line);
    // The flush puts the message out before abort ends the process.
    std::fflush(stderr);
    std::abort();
}

void forbid(const void* begin, size_t size)
{
#ifdef UMBRAK_FUZZ_ASAN
    ASAN_POISON_MEMORY_REGION(begin, size);
#else
    (void)begin;
    (void)size;
#endif
}

void allow(const void* begin, size_t size)
{
#ifdef UMBRAK_FUZZ_ASAN
    ASAN_UNPOISON_MEMORY_REGION(begin, size);
#else
    (void)begin;
    (void)size;
#endif
}

bool everyPixelWritten(const Picture& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const uint16_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] & 0x8000)
                return false;
    }
    return true;
}

qint64 pixelMemory(const Picture& picture)
{
    // For example, 16 bytes per line and 4 rows give 64 bytes.
    return qint64(picture.image().bytesPerLine()) * picture.height();
}

} // namespace Fuzz

// Under AddressSanitizer: fill every new block with 0xBE bytes, not only its
// first 4 KiB, so that pixels left unwritten show (see everyPixelWritten).
extern "C" const char* __asan_default_options()
{
    return "max_malloc_fill_size=2147483647:malloc_fill_byte=190";
}
