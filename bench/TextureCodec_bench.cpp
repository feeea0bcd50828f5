#include "MemcpyRatio.h"
#include "formats/textures/TextureCodec.h"

#include <benchmark/benchmark.h>

// Decoding and encoding a full 17-entry texture next to a plain copy of the
// file's bytes. Goal: both at least a quarter of memcpy's throughput; the
// "of_memcpy" counter gives the share measured in this run.

namespace {

// A full 17-entry texture of 128 x 128 frames, the largest the games use.
TextureCodec::TextureFrames largeTexture()
{
    TextureCodec::TextureFrames frames;
    for (int e = 0; e < TextureCodec::EntryCount; ++e) {
        auto pic = makePicture(128, 128);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                pic->set(x, y, uint16_t((x * 31 + y * 7 + e) & 0x7FFF));
        frames.entries[size_t(e)] = {pic, e, e, e, e};
    }
    return frames;
}

int64_t fileBytes()
{
    static const int64_t bytes = TextureCodec::encodeTexture(largeTexture()).size();
    return bytes;
}

void BM_TextureEncode(benchmark::State& state)
{
    const auto frames = largeTexture();
    MemcpyRatio::runTimed(state, fileBytes(), [&] {
        const QByteArray out = TextureCodec::encodeTexture(frames);
        benchmark::DoNotOptimize(out.constData());
    });
}
BENCHMARK(BM_TextureEncode);

void BM_TextureDecode(benchmark::State& state)
{
    const QByteArray file = TextureCodec::encodeTexture(largeTexture());
    MemcpyRatio::runTimed(state, file.size(), [&] {
        const auto decoded = TextureCodec::decodeTexture(file);
        benchmark::DoNotOptimize(decoded.frames.entries[0].picture.get());
    });
}
BENCHMARK(BM_TextureDecode);

// A big-endian CC2 txtf of 256 x 256: the other byte order.
void BM_CC2TxtfDecode(benchmark::State& state)
{
    auto picture = makePicture(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            picture->set(x, y, uint16_t((x * 31 + y * 7) & 0x7FFF));
    const QByteArray file = TextureCodec::encodeCC2Txtf(*picture);
    MemcpyRatio::runTimed(state, file.size(), [&] {
        const auto decoded = TextureCodec::decodeCC2Txtf(file);
        benchmark::DoNotOptimize(decoded.picture.get());
    });
}
BENCHMARK(BM_CC2TxtfDecode);

// The plain copy of a texture file's bytes the ones above are measured against.
void BM_TextureMemcpyFileBytes(benchmark::State& state)
{
    MemcpyRatio::runMemcpy(state, fileBytes());
}
BENCHMARK(BM_TextureMemcpyFileBytes);

} // namespace
