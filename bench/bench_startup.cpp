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
// with the season open. The two programs take turns, in alternating order; the figures are
// medians, the ratios x_bare (time), x_bare_cpu and x_bare_peak.
static void BM_StartupToMainFrame(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Scheduled);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("KELVARO_STARTUP_PROBE", "1", 1);
    const QList<QByteArray> ours = {KELVARO_BIN_DIR "/kelvaro98", season.path().toLocal8Bit()};
    const QList<QByteArray> bare = {KELVARO_BARE_WINDOW};
    std::vector<Run> ourRuns, bareRuns;
    for (auto _ : state) {
        const bool oursFirst = ourRuns.size() % 2 == 0;
        const Run first = runWhole(oursFirst ? ours : bare);
        const Run second = runWhole(oursFirst ? bare : ours);
        const Run &mine = oursFirst ? first : second;
        const Run &theirs = oursFirst ? second : first;
        if (mine.seconds == 0 || theirs.seconds == 0) {
            state.SkipWithError("a start-up run failed");
            return;
        }
        state.SetIterationTime(mine.seconds);
        ourRuns.push_back(mine);
        bareRuns.push_back(theirs);
    }
    const auto medianOf = [](const std::vector<Run> &runs, double Run::*field) {
        std::vector<double> values;
        for (const Run &run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    state.counters["ms"] = medianOf(ourRuns, &Run::seconds) * 1000;
    state.counters["bare_ms"] = medianOf(bareRuns, &Run::seconds) * 1000;
    state.counters["x_bare"] = medianOf(ourRuns, &Run::seconds) / medianOf(bareRuns, &Run::seconds);
    state.counters["x_bare_cpu"] =
        medianOf(ourRuns, &Run::cpuSeconds) / medianOf(bareRuns, &Run::cpuSeconds);
    state.counters["peak_MB"] = medianOf(ourRuns, &Run::peakMb);
    state.counters["x_bare_peak"] =
        medianOf(ourRuns, &Run::peakMb) / medianOf(bareRuns, &Run::peakMb);
}
BENCHMARK(BM_StartupToMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
