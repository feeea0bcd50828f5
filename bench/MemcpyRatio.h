#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <map>
#include <vector>

// Throughput next to a plain copy of the same number of bytes, measured in
// the same run. The "of_memcpy" counter is the share of memcpy's throughput
// in elapsed time; "of_memcpy_cpu" the same in the thread's processor time,
// which a machine busy with other work disturbs less.
namespace MemcpyRatio {

struct Clock {
    double wall = 0;  // seconds
    double cpu = 0;

    static Clock now()
    {
        timespec cpu{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now().time_since_epoch();
        return {wall.count(), double(cpu.tv_sec) + 1e-9 * double(cpu.tv_nsec)};
    }
    Clock operator-(const Clock& o) const { return {wall - o.wall, cpu - o.cpu}; }
};

// memcpy's throughput for a copy of that many bytes, in bytes per second of
// elapsed (wall) and processor (cpu) time: the best of a few runs, measured
// once per size.
inline Clock memcpyRate(int64_t bytes)
{
    static std::map<int64_t, Clock> rates;
    const auto known = rates.find(bytes);
    if (known != rates.end())
        return known->second;
    std::vector<char> src(size_t(bytes), 1);
    std::vector<char> dst(size_t(bytes), 0);
    Clock best;
    for (int run = 0; run < 50; ++run) {
        const Clock t0 = Clock::now();
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
        const Clock dt = Clock::now() - t0;
        best.wall = std::max(best.wall, double(bytes) / dt.wall);
        if (dt.cpu > 0)
            best.cpu = std::max(best.cpu, double(bytes) / dt.cpu);
    }
    return rates[bytes] = best;
}

// Runs body once per iteration; bytes per iteration are counted and set
// against memcpy of as many bytes.
template <typename Body>
void runTimed(benchmark::State& state, int64_t bytes, Body&& body)
{
    Clock spent;
    for (auto _ : state) {
        const Clock t0 = Clock::now();
        body();
        const Clock dt = Clock::now() - t0;
        spent.wall += dt.wall;
        spent.cpu += dt.cpu;
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    const double total = double(state.iterations()) * double(bytes);
    const Clock rate = memcpyRate(bytes);
    if (spent.wall > 0)
        state.counters["of_memcpy"] = total / spent.wall / rate.wall;
    if (spent.cpu > 0 && rate.cpu > 0)
        state.counters["of_memcpy_cpu"] = total / spent.cpu / rate.cpu;
}

// The plain copy itself, for the table.
inline void runMemcpy(benchmark::State& state, int64_t bytes)
{
    std::vector<char> src(size_t(bytes), 1);
    std::vector<char> dst(size_t(bytes), 0);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), src.size());
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

} // namespace MemcpyRatio
