/*
 * Times the editor's canvas composition against a copy of a picture of the same size. fillVehicle
 * loads the window's vehicle with patterned shadow, hull and turret frames. The canvas benchmark
 * then sets the window's view fields and redraws into one reused square target each iteration.
 * Both benchmarks report the canvas pixel count and run seven repetitions, showing only
 * aggregates.
 */
#include "editor/canvas/CanvasComposer.h"
#include "editor/window/WindowEditing.h"

#include <QCheckBox>
#include <benchmark/benchmark.h>

// The editor canvas of a 128 x 128 shadow frame at zoom 8 with border 100
// (1125 x 1125 canvas pixels), 17 hull texture frames and a turret, at
// direction 5 of 32 (56 degrees), against a plain copy of the same size.

namespace {

constexpr int FrameSide = 128;
constexpr int Zoom = 8;
constexpr int Border = 100;
// 128 * 8 + 100 + 1 = 1125, and both benchmarks use this side so their pixel counts match.
constexpr int CanvasSide = FrameSide * Zoom + Border + 1;

PicturePtr pattern(int w, int h, uint16_t base)
{
    auto p = makePicture(w, h);
    // Every third diagonal band of 4 x 4 cells is white; the other pixels are base plus the low
    // five bits of x ^ y, so frames mix white and coloured pixels.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->set(x, y, ((x / 4 + y / 4) % 3 == 0) ? Picture::White : uint16_t(base + ((x ^ y) & 0x1F)));
    p->transparent = true;
    return p;
}

void fillVehicle(VehicleTeamClass& v)
{
    v.RotationCycles = 32;
    v.RollingCycles = 17;
    v.HasTurret = true;
    v.TextureType = VehicleTeamClass::TextureTypeCC4;
    v.SpriteType = VehicleTeamClass::SpriteTypeCC4;
    VehicleGraphicClass& s = *v.ShadowS;
    s.AnimCount[0] = 32;
    // Each of the 32 directions gets its own 128 x 128 frame with its hotspot at the centre, and
    // animation 0 lists them in order.
    for (int d = 0; d < 32; ++d) {
        s.Pic[size_t(d)] = pattern(FrameSide, FrameSide, 0x2100);
        s.HotX[size_t(d)] = FrameSide / 2;
        s.HotY[size_t(d)] = FrameSide / 2;
        s.AnimSeq[0][size_t(d)] = d;
    }
    s.PicCount = 32;
    // Hull and turret get 17 frames each, as many as RollingCycles above.
    for (int f = 0; f < 17; ++f) {
        v.GraphicHullS->Pic[size_t(f)] = pattern(100, 120, 0x4200);
        v.GraphicHullS->HotX[size_t(f)] = 50;
        v.GraphicHullS->HotY[size_t(f)] = 60;
        v.GraphicHullS->HotA[size_t(f)] = 50;
        v.GraphicHullS->HotB[size_t(f)] = 50;
        v.GraphicTurretS->Pic[size_t(f)] = pattern(60, 90, 0x6300);
        v.GraphicTurretS->HotX[size_t(f)] = 30;
        v.GraphicTurretS->HotY[size_t(f)] = 30;
    }
    v.GraphicHullS->PicCount = 17;
    v.GraphicTurretS->PicCount = 17;
}

}  // namespace

static void BM_ComposeEditorCanvas(benchmark::State& state)
{
    WindowEditing window;
    fillVehicle(*window.wVehicle);
    window.wScale = Zoom;
    window.wBorder = Border;
    window.wRichtung = 5;
    window.wNeigung = 3;
    window.wTurret = true;
    window.CheckBoxHotpoint->setChecked(true);
    // The target is made once, outside the loop, so allocating it is not timed.
    auto target = makePicture(CanvasSide, CanvasSide);
    for (auto _ : state) {
        window.UpdateCanvasDrawing(target.get());
        // Reading row 0 keeps the drawing from being optimised away.
        benchmark::DoNotOptimize(target->row(0));
    }
    state.counters["pixels"] = double(CanvasSide) * CanvasSide;
}
BENCHMARK(BM_ComposeEditorCanvas)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

static void BM_PlainCopyOfTheCanvas(benchmark::State& state)
{
    auto source = pattern(CanvasSide, CanvasSide, 0x1000);
    auto target = makePicture(CanvasSide, CanvasSide);
    for (auto _ : state) {
        // The whole area is copied from origin to origin; the canvas time is read against this
        // copy.
        target->copyFrom(*source, 0, 0, CanvasSide, CanvasSide, 0, 0);
        benchmark::DoNotOptimize(target->row(0));
    }
    state.counters["pixels"] = double(CanvasSide) * CanvasSide;
}
BENCHMARK(BM_PlainCopyOfTheCanvas)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
