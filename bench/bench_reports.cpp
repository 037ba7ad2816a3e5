// The matchup sheet and the nine season reports on a season whose regular season is posted.
#include "BenchSeason.h"

#include "matchups/MatchupBuilder.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportEngine.h"
#include "store/SeasonProgress.h"

#include <benchmark/benchmark.h>

namespace {

void BM_MatchupSheet(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Played);
    // The last regular week has a full slate of fifteen games.
    SeasonProgress::write({BenchSeason::RegularWeeks, 1});
    int games = 0;
    for (auto _ : state)
        games = MatchupBuilder::build().games;
    state.counters["games"] = games;
}
BENCHMARK(BM_MatchupSheet)->Unit(benchmark::kMillisecond);

void BM_ReportHtml(benchmark::State &state, const ReportCatalogue::Entry &entry)
{
    BenchSeason season(BenchSeason::Stage::Played);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReportEngine::toHtml(ReportEngine::produce(entry.fileName, entry.title)));
}

void BM_ReportPdf(benchmark::State &state, const ReportCatalogue::Entry &entry)
{
    BenchSeason season(BenchSeason::Stage::Played);
    for (auto _ : state)
        ReportEngine::writePdf(ReportEngine::produce(entry.fileName, entry.title),
                               QStringLiteral("report.pdf"));
}

using ReportRun = void (*)(benchmark::State &, const ReportCatalogue::Entry &);

// One benchmark per report and format, named after the report file.
const bool registered = [] {
    const std::pair<const char *, ReportRun> formats[] = {{"BM_ReportHtml/", &BM_ReportHtml},
                                                          {"BM_ReportPdf/", &BM_ReportPdf}};
    for (const auto &[prefix, run] : formats) {
        for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
            benchmark::RegisterBenchmark((prefix + entry.fileName.toStdString()).c_str(), run, entry)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
