#pragma once

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

// The timing that the benchmarks run in turns share.
namespace BenchTiming {

// The seconds that `run` takes.
template <typename Run> double secondsOf(Run &&run)
{
    QElapsedTimer timer;
    timer.start();
    run();
    return double(timer.nsecsElapsed()) / 1e9;
}

// A counter of the milliseconds one iteration took, from the seconds of all of them.
inline benchmark::Counter msPerIteration(double seconds)
{
    return benchmark::Counter(seconds * 1000, benchmark::Counter::kAvgIterations);
}

} // namespace BenchTiming
