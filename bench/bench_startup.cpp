// Start-up of the application to the main frame on screen (offscreen), as the probe reports it.
#include "BenchSeason.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <benchmark/benchmark.h>

static void BM_StartupToMainFrame(benchmark::State &state)
{
    BenchSeason season;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("KELVARO_STARTUP_PROBE"), QStringLiteral("1"));
    static const QRegularExpression report(QStringLiteral("startup_ms=(\\d+) peak_rss_kb=(\\d+)"));
    double peakKb = 0;
    for (auto _ : state) {
        QProcess app;
        app.setProcessEnvironment(env);
        app.start(QStringLiteral(KELVARO_BIN_DIR "/kelvaro98"), {season.path()});
        if (!app.waitForFinished(30000)) {
            state.SkipWithError("the application did not finish its start-up probe");
            return;
        }
        const auto match = report.match(QString::fromLatin1(app.readAllStandardOutput()));
        if (!match.hasMatch()) {
            state.SkipWithError("the application printed no start-up probe");
            return;
        }
        state.SetIterationTime(match.captured(1).toDouble() / 1000.0);
        peakKb = std::max(peakKb, match.captured(2).toDouble());
    }
    state.counters["peak_MB"] = peakKb / 1024.0;
}
BENCHMARK(BM_StartupToMainFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
