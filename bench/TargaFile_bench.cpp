#include "formats/targa/TargaFile.h"

#include <benchmark/benchmark.h>

// Encoding a picture of the largest size the editor shows (a zoomed canvas)
// as TARGA bytes; compare with the plain copy of BM_MemcpyOneMegabyte.
static void BM_TargaEncode1024x512(benchmark::State& state)
{
    Picture picture(1024, 512);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.set(x, y, uint16_t((x * 31 + y) & 0x7FFF));
    for (auto _ : state) {
        QByteArray bytes = TargaFile::encode(picture);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * 2 * picture.width() * picture.height());
}
BENCHMARK(BM_TargaEncode1024x512);
