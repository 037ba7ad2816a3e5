// Start-up of the application to the main frame on screen (offscreen), whole process, in turns
// with a bare Qt Widgets window built with the same Qt.
#include "BenchSeason.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Run
{
    double seconds = 0;
    double peakMb = 0;
    double cpuSeconds = 0;
};

// From spawn to exit, with the child's own peak memory and processor time; its output goes
// nowhere. Empty seconds when it failed.
Run runWhole(const QList<QByteArray> &command)
{
    std::vector<char *> argv;
    for (const QByteArray &part : command)
        argv.push_back(const_cast<char *>(part.constData()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0) {
            run.seconds = double(timer.nsecsElapsed()) / 1e9;
            run.peakMb = double(usage.ru_maxrss) / 1024.0;
            run.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                             double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

// The probe (KELVARO_STARTUP_PROBE) presses the splash's key and quits once the frame is shown
// with the season open. The three programs (ours, the bare window, the frame of the same shape in
// Qt alone) take turns in rotating order; the figures are medians, the ratios x_bare (time),
// x_bare_cpu and x_bare_peak against the bare window, x_floor and x_floor_peak against the
// frame, and floor_x_bare, floor_x_bare_peak for the frame itself against the bare window.
static void BM_StartupToMainFrame(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Scheduled);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KELVARO_STARTUP_PROBE", "1", 1);
    const QList<QByteArray> programs[3] = {
        {KELVARO_BIN_DIR "/kelvaro98", season.path().toLocal8Bit()},
        {KELVARO_BARE_WINDOW},
        {KELVARO_FRAME_FLOOR}};
    std::vector<Run> runs[3];
    int turn = 0;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            const int which = (turn + i) % 3;
            const Run run = runWhole(programs[which]);
            if (run.seconds == 0) {
                state.SkipWithError("a start-up run failed");
                return;
            }
            runs[which].push_back(run);
        }
        turn = (turn + 1) % 3;
        state.SetIterationTime(runs[0].back().seconds);
    }
    const auto medianOf = [&](int program, double Run::*field) {
        std::vector<double> values;
        for (const Run &run : runs[program])
            values.push_back(run.*field);
        return median(values);
    };
    const auto ratio = [&](int program, int against, double Run::*field) {
        return medianOf(program, field) / medianOf(against, field);
    };
    state.counters["ms"] = medianOf(0, &Run::seconds) * 1000;
    state.counters["bare_ms"] = medianOf(1, &Run::seconds) * 1000;
    state.counters["floor_ms"] = medianOf(2, &Run::seconds) * 1000;
    state.counters["x_bare"] = ratio(0, 1, &Run::seconds);
    state.counters["x_bare_cpu"] = ratio(0, 1, &Run::cpuSeconds);
    state.counters["x_floor"] = ratio(0, 2, &Run::seconds);
    state.counters["floor_x_bare"] = ratio(2, 1, &Run::seconds);
    state.counters["peak_MB"] = medianOf(0, &Run::peakMb);
    state.counters["x_bare_peak"] = ratio(0, 1, &Run::peakMb);
    state.counters["x_floor_peak"] = ratio(0, 2, &Run::peakMb);
    state.counters["floor_x_bare_peak"] = ratio(2, 1, &Run::peakMb);
}
BENCHMARK(BM_StartupToMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
