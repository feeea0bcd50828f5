#include "formats/textures/TextureCodec.h"

#include <benchmark/benchmark.h>

// A full 17-entry texture of 128 x 128 frames, the largest the games use.
static TextureCodec::TextureFrames largeTexture()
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

static void BM_TextureEncode(benchmark::State& state)
{
    const auto frames = largeTexture();
    int64_t bytes = 0;
    for (auto _ : state) {
        const QByteArray out = TextureCodec::encodeTexture(frames);
        bytes += out.size();
        benchmark::DoNotOptimize(out.constData());
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_TextureEncode);

static void BM_TextureDecode(benchmark::State& state)
{
    const QByteArray file = TextureCodec::encodeTexture(largeTexture());
    for (auto _ : state) {
        const auto decoded = TextureCodec::decodeTexture(file);
        benchmark::DoNotOptimize(decoded.frames.entries[0].picture.get());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * file.size());
}
BENCHMARK(BM_TextureDecode);
