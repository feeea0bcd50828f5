#include "MemcpyRatio.h"
#include "formats/sprites/SpriteCodec.h"
#include "platform/Picture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// Decoding and encoding a full shadow set (128 entries of 256 x 256) in both
// byte orders, next to a plain copy of the same decoded bytes. Goals: decoding
// at least a quarter of memcpy's throughput, encoding at least an eighth; the
// "of_memcpy" counter gives the share measured in this run.

using namespace SpriteFile;

namespace {

constexpr int Entries = 128;
constexpr int Side = 256;
constexpr int64_t DecodedBytes = int64_t(Entries) * Side * Side * 2;

// A shadow-like picture: a transparent margin, shadow and fill-area runs and
// textured (literal) stretches of varying lengths, different in every row.
PicturePtr makeShadowPicture(uint32_t seed)
{
    auto picture = makePicture(Side, Side);
    const SpriteColors roles;
    uint32_t state = seed * 2654435761u + 1;
    const auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    for (int y = 0; y < Side; ++y) {
        uint16_t* row = picture->row(y);
        if (y < 20 || y >= Side - 20)
            continue;  // whole transparent rows (white)
        int x = 16 + int(next() % 16);
        const int right = Side - 16 - int(next() % 16);
        while (x < right) {
            const int length = std::min(right - x, 4 + int(next() % 40));
            const int kind = int(next() % 4);
            for (int i = 0; i < length; ++i) {
                uint16_t v;
                if (kind == 0 || kind == 1)
                    v = uint16_t(roles.shadow);
                else if (kind == 2)
                    v = uint16_t(roles.fillarea);
                else
                    v = uint16_t((next() % 0x7000) + 0x100);  // textured pixels
                row[x + i] = v;
            }
            x += length;
        }
    }
    return picture;
}

const std::vector<PicturePtr>& pictures()
{
    static const std::vector<PicturePtr> set = [] {
        std::vector<PicturePtr> v;
        for (int i = 0; i < Entries; ++i)
            v.push_back(makeShadowPicture(uint32_t(i)));
        return v;
    }();
    return set;
}

SpriteFileToWrite fileToWrite(ByteOrder order)
{
    SpriteFileToWrite file;
    file.order = order;
    for (const PicturePtr& p : pictures())
        file.entries.push_back({p.get(), 128, 200});
    static int frames[Entries];
    for (int i = 0; i < Entries; ++i)
        frames[i] = i;
    file.tail = order == ByteOrder::BigEndian ? SpriteTail::CC3 : SpriteTail::SPR;
    file.directions = {{{Entries, frames}, {0, nullptr}}};
    return file;
}

QByteArray encodedFile(ByteOrder order)
{
    QByteArray out;
    encodeSpriteFile(fileToWrite(order), {}, out);
    return out;
}

void BM_SpriteDecode(benchmark::State& state)
{
    const ByteOrder order = state.range(0) ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    const QByteArray bytes = encodedFile(order);
    const SpriteColors colors;
    MemcpyRatio::runTimed(state, DecodedBytes, [&] {
        SpriteFileContents contents = decodeSpriteFile(bytes, colors);
        benchmark::DoNotOptimize(contents.entries.data());
    });
    state.SetLabel(order == ByteOrder::BigEndian ? "SPRI" : "IRPS");
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_SpriteDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_SpriteEncode(benchmark::State& state)
{
    const ByteOrder order = state.range(0) ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    const SpriteFileToWrite file = fileToWrite(order);
    const SpriteColors colors;
    MemcpyRatio::runTimed(state, DecodedBytes, [&] {
        QByteArray out;
        encodeSpriteFile(file, colors, out);
        benchmark::DoNotOptimize(out.data());
    });
    state.SetLabel(order == ByteOrder::BigEndian ? "SPRI" : "IRPS");
}
BENCHMARK(BM_SpriteEncode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The plain copy of the decoded bytes the two above are measured against.
void BM_SpriteMemcpyDecodedBytes(benchmark::State& state)
{
    MemcpyRatio::runMemcpy(state, DecodedBytes);
}
BENCHMARK(BM_SpriteMemcpyDecodedBytes)->Unit(benchmark::kMillisecond);

} // namespace
