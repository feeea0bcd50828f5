#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

// The plain copy every other benchmark is compared with.
static void BM_MemcpyOneMegabyte(benchmark::State& state)
{
    std::vector<char> src(1 << 20, 1), dst(1 << 20);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(src.size()));
}
BENCHMARK(BM_MemcpyOneMegabyte);
