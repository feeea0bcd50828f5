#include "app/App.h"
#include "model/VehicleGraphicClass.h"
#include "platform/ScriptedUiServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <vector>

// The whole-set shadow operations on a set of 128 pictures of 300 x 300,
// each next to a plain pass over the same pixels: one read of the set and
// one write of new pictures of the result's size. Goal: each operation at
// most 3 times the plain pass, quarter turns at most 4 times; the "of_plain"
// counter gives the ratio measured in this run.
//
// New pictures of this size may come as fresh pages from the system, whose
// faults can dominate both sides on a busy machine. To time the loops alone,
// keep freed memory in the process (one command line):
//   MALLOC_MMAP_THRESHOLD_=1000000000 MALLOC_TRIM_THRESHOLD_=4000000000
//   bash scripts/bench.sh --benchmark_filter=Shadow

namespace {

using VG = VehicleGraphicClass;

constexpr int Pictures = 128;
constexpr int Side = 300;
constexpr uint16_t Transparent = 0x7FFF;
constexpr uint16_t Shadow = 0x4EE0;

// A shadow of varying size and place on a transparent picture: an ellipse of
// the shadow colour with darker and textured stretches, different in each
// picture.
PicturePtr makeShadow(uint32_t seed)
{
    auto p = makePicture(Side, Side);  // white: transparent
    uint32_t state = seed * 2654435761u + 7;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const int cx = Side / 2 + int(next() % 41) - 20, cy = Side / 2 + int(next() % 41) - 20;
    const int rx = 60 + int(next() % 70), ry = 50 + int(next() % 70);
    for (int y = 0; y < Side; ++y) {
        uint16_t* row = p->row(y);
        const double dy = double(y - cy) / ry;
        if (dy * dy >= 1)
            continue;
        const int half = int(rx * std::sqrt(1 - dy * dy));
        for (int x = std::max(0, cx - half); x < std::min(Side, cx + half); ++x) {
            const uint32_t r = next() % 16;
            row[x] = r == 0 ? uint16_t(next() % 0x7000) : r < 3 ? uint16_t(0x2100) : Shadow;
        }
    }
    return p;
}

const VG& shadowSet()
{
    static const VG set = [] {
        VG g;
        g.InitNormalView();
        for (int i = 0; i < Pictures; ++i) {
            g.Pic[size_t(i)] = makeShadow(uint32_t(i));
            g.HotX[size_t(i)] = Side / 2;
            g.HotY[size_t(i)] = Side / 2;
            g.AnimSeq[VG::AnimPartHull][size_t(i)] = i;
        }
        g.PicCount = Pictures;
        g.AnimCount = {Pictures, 0};
        return g;
    }();
    return set;
}

// The App's colours at their start values and a scripted progress window
// for the time of one benchmark.
class ScriptedApp {
public:
    ScriptedApp()
    {
        App::instance().SetStartValues();
        App::instance().setUi(&ui_);
    }
    ~ScriptedApp() { App::instance().setUi(nullptr); }
    void forget() { ui_.progress.clear(); }

private:
    ScriptedUiServices ui_;
};

// The plain pass: every pixel of the set read once, and for each picture a
// new picture of the result's size written once, pixel by pixel.
void plainPass(const VG& set, const std::vector<std::pair<int, int>>& resultSizes, VG& out)
{
    for (int i = 0; i < Pictures; ++i) {
        const Picture& src = *set.Pic[size_t(i)];
        const int w = src.width(), h = src.height();
        uint32_t seen = 0;
        for (int y = 0; y < h; ++y) {
            const uint16_t* row = src.row(y);
            for (int x = 0; x < w; ++x)
                seen += (row[x] & 0x7FFF) != Transparent;
        }
        const uint16_t value = uint16_t(seen & 0x7FFF);
        const auto [nw, nh] = resultSizes[size_t(i)];
        auto dst = std::make_shared<Picture>(nw, nh, Picture::Unfilled{});
        for (int y = 0; y < nh; ++y) {
            uint16_t* row = dst->row(y);
            for (int x = 0; x < nw; ++x)
                row[x] = value;
        }
        out.Pic[size_t(i)] = dst;
    }
}

std::vector<std::pair<int, int>> sizesOf(const VG& g)
{
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < Pictures; ++i) {
        const PicturePtr& p = g.Pic[size_t(i)];
        sizes.emplace_back(p ? p->width() : 1, p ? p->height() : 1);
    }
    return sizes;
}

template <typename Body>
double secondsOf(Body&& body)
{
    const auto t0 = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Each iteration runs the operation on a fresh copy of the set (the copy
// shares the pictures, which no operation writes) and the plain pass to
// pictures of the sizes the operation made, each starting with no result
// of the other alive, so that both meet the allocator in the same state and
// the same load on the machine (fresh pictures of this size may cost page
// faults, which both then pay). Letting results go is not timed. The time
// reported is the operation's.
void runAgainstPlainPass(benchmark::State& state, const std::function<void(VG&)>& operation)
{
    ScriptedApp app;
    const VG& base = shadowSet();
    std::vector<std::pair<int, int>> sizes;
    {
        VG g = base;
        operation(g);
        sizes = sizesOf(g);
    }
    double operationSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        {
            VG g = base;
            app.forget();
            const double seconds = secondsOf([&] { operation(g); });
            operationSeconds += seconds;
            state.SetIterationTime(seconds);
            benchmark::DoNotOptimize(g.Pic.data());
        }
        {
            VG out;
            plainSeconds += secondsOf([&] { plainPass(base, sizes, out); });
            benchmark::DoNotOptimize(out.Pic.data());
        }
    }
    if (state.iterations() > 0 && plainSeconds > 0) {
        state.counters["plain_ms"] = plainSeconds / double(state.iterations()) * 1e3;
        state.counters["of_plain"] = operationSeconds / plainSeconds;
    }
}

void BM_ShadowRotate(benchmark::State& state)
{
    const int operation = int(state.range(0));
    runAgainstPlainPass(state, [operation](VG& g) { g.Rotate(-1, -1, true, operation); });
    const bool quarter = operation == VG::RotateOpCw90 || operation == VG::RotateOpCcw90;
    state.SetLabel(quarter                         ? "quarter turn (goal 4x)"
                   : operation == VG::RotateOp180 ? "half turn (goal 3x)"
                                                  : "flip (goal 3x)");
}
BENCHMARK(BM_ShadowRotate)
    ->Arg(VG::RotateOpCw90)
    ->Arg(VG::RotateOpCcw90)
    ->Arg(VG::RotateOp180)
    ->Arg(VG::RotateOpFlipH)
    ->Arg(VG::RotateOpFlipV)
    ->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShadowChangePicSize(benchmark::State& state)
{
    const int step = int(state.range(0));
    runAgainstPlainPass(state, [step](VG& g) { g.ChangePicSize(step, -1, -1, true, true); });
    state.SetLabel(step == 2 ? "200 %" : "50 %");
}
BENCHMARK(BM_ShadowChangePicSize)->Arg(2)->Arg(-2)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShadowNormalizeTo400(benchmark::State& state)
{
    runAgainstPlainPass(state, [](VG& g) { benchmark::DoNotOptimize(g.NormalizeShadows(400, 400)); });
}
BENCHMARK(BM_ShadowNormalizeTo400)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ShadowMinimize(benchmark::State& state)
{
    runAgainstPlainPass(state, [](VG& g) { g.MinimizeShadows(); });
}
BENCHMARK(BM_ShadowMinimize)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
