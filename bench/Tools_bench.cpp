#include "editor/tools/FloodFill.h"
#include "editor/tools/PenPixels.h"

#include <benchmark/benchmark.h>


// Speed of the drawing tools on large pictures. Goal: each well under 16 ms
// (one frame). The plain pass over the same pixels is the yardstick for the
// fills.

namespace {

constexpr int Side = 1024;
constexpr uint16_t Paper = 0x7FFF;
constexpr uint16_t Wall = 0x0000;

// A maze of one-pixel corridors: every odd row is a wall with one gap,
// alternately at the left and the right end, so the fill snakes through
// the whole picture row by row.
Picture makeMaze()
{
    Picture p(Side, Side);
    for (int y = 1; y < Side; y += 2) {
        std::fill(p.row(y), p.row(y) + Side, Wall);
        p.set((y / 2) % 2 == 0 ? Side - 1 : 0, y, Paper);
    }
    return p;
}

void BM_PlainPassOverPixels(benchmark::State& state)
{
    Picture p(Side, Side);
    for (auto _ : state) {
        uint16_t value = uint16_t(state.iterations() & 0x7FFF);
        for (int y = 0; y < Side; ++y) {
            uint16_t* row = p.row(y);
            for (int x = 0; x < Side; ++x)
                if ((row[x] & 0x7FFF) != value)
                    row[x] = value;
        }
        benchmark::DoNotOptimize(p.row(0));
    }
}
BENCHMARK(BM_PlainPassOverPixels)->Unit(benchmark::kMillisecond);

void BM_FloodFillUniform(benchmark::State& state)
{
    Picture p(Side, Side);
    uint16_t colours[2] = {0x001F, Paper};
    int turn = 0;
    for (auto _ : state) {
        // Each pass fills the whole picture with the other colour.
        benchmark::DoNotOptimize(floodFill(p, Side / 2, Side / 2, colours[turn]));
        turn ^= 1;
    }
}
BENCHMARK(BM_FloodFillUniform)->Unit(benchmark::kMillisecond);

void BM_FloodFillMaze(benchmark::State& state)
{
    Picture p = makeMaze();
    uint16_t colours[2] = {0x001F, Paper};
    int turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(floodFill(p, 0, 0, colours[turn]));
        turn ^= 1;
    }
}
BENCHMARK(BM_FloodFillMaze)->Unit(benchmark::kMillisecond);

// One brush event at the largest pen size and brush width at zoom 8: a
// stroke of 255 picture pixels along the regular shadow diagonal, painted
// into a frame and mirrored onto its zoomed canvas.
void BM_BrushEventLargestPenZoom8(benchmark::State& state)
{
    constexpr int Scale = 8, Pen = 255, Width = 255, FrameSide = 256, Border = 20;
    Picture frame(FrameSide, FrameSide);
    Picture canvas(FrameSide * Scale + Border + 1, FrameSide * Scale + Border + 1);
    PenPixels::CanvasMirror mirror{&canvas, Border / 2, 0x0180};
    const PenPixels::Pen pen{Pen, Scale, 0x0180};
    const int x = 10 * Scale, y = 10 * Scale, w = Width * Scale;
    for (auto _ : state) {
        PenPixels::paintLine(frame, x, y, x + w, y + w, pen, &mirror);
        benchmark::DoNotOptimize(frame.row(0));
    }
}
BENCHMARK(BM_BrushEventLargestPenZoom8)->Unit(benchmark::kMillisecond);

} // namespace
