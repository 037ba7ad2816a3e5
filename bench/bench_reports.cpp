// The matchup sheet and the nine season reports on a season whose regular season is posted.
#include "BenchSeason.h"
#include "BenchTiming.h"

#include "matchups/MatchupBuilder.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonProgress.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

using namespace BenchTiming;

void BM_MatchupSheet(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Played);
    // The last regular week has a full slate of fifteen games.
    SeasonProgress::write({BenchSeason::RegularWeeks, 1}, season.path());
    int games = 0;
    for (auto _ : state)
        games = MatchupBuilder::build(season.path()).games;
    state.counters["games"] = games;
}
BENCHMARK(BM_MatchupSheet)->Unit(benchmark::kMillisecond);

void BM_ReportHtml(benchmark::State &state, const ReportCatalogue::Entry &entry)
{
    BenchSeason season(BenchSeason::Stage::Played);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            ReportEngine::toHtml(ReportEngine::produce(entry.fileName, entry.title)));
}

void BM_ReportPdf(benchmark::State &state, const ReportCatalogue::Entry &entry)
{
    BenchSeason season(BenchSeason::Stage::Played);
    for (auto _ : state)
        ReportEngine::writePdf(ReportEngine::produce(entry.fileName, entry.title),
                               QStringLiteral("report.pdf"));
}

void scoresToPdf()
{
    ReportEngine::writePdf(
        ReportEngine::produce(QStringLiteral("Scores.rpt"), QStringLiteral("Scores")),
        QStringLiteral("report.pdf"));
}

// The season folder copied into `name`, below the current one, with its score log held ten
// times over: 2,480 games. Returns the folder's path.
QString tenSeasons(const QString &name)
{
    QDir here;
    here.mkdir(name);
    for (const QString &file : here.entryList(QDir::Files)) {
        if (!QFile::copy(file, name + QLatin1Char('/') + file))
            throw KelvaroError(QStringLiteral("Cannot copy \"%1\" for ten seasons.").arg(file));
    }
    const QString path = here.absoluteFilePath(name);
    QDir::setCurrent(path);
    {
        const LeagueDatabase db;
        for (int copy = 1; copy < 10; ++copy)
            db.run(QStringLiteral(
                "INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                "SELECT Week, Teamaway, awayscore, Teamhome, homescore FROM scores "
                "WHERE rowid <= 248 ORDER BY rowid"));
    }
    QDir::setCurrent(here.absolutePath());
    return path;
}

// The Scores report on one season and on ten, in turns: the time of a page grows with its rows.
void BM_ScoresPdfTenSeasons(benchmark::State &state)
{
    BenchSeason season(BenchSeason::Stage::Played);
    const QString one = QDir::currentPath();
    const QString ten = tenSeasons(QStringLiteral("ten"));
    double oneSeconds = 0, tenSeconds = 0;
    bool tenFirst = false;
    for (auto _ : state) {
        double taken = 0;
        for (const bool tenNow : {tenFirst, !tenFirst}) {
            QDir::setCurrent(tenNow ? ten : one);
            (tenNow ? taken : oneSeconds) += secondsOf(scoresToPdf);
        }
        tenSeconds += taken;
        tenFirst = !tenFirst;
        state.SetIterationTime(taken);
    }
    QDir::setCurrent(one);
    state.counters["one_season_ms"] = msPerIteration(oneSeconds);
    state.counters["x_one_season"] = tenSeconds / oneSeconds;
}
BENCHMARK(BM_ScoresPdfTenSeasons)->UseManualTime()->Unit(benchmark::kMillisecond);

// The ten seasons' Scores report to PDF against LibreOffice converting the same table from our
// CSV, in turns; LibreOffice is timed only where it is installed.
void BM_ScoresPdfVsLibreOffice(benchmark::State &state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        state.SkipWithError("skipped: soffice is not on PATH, so LibreOffice was not timed");
        return;
    }
    BenchSeason season(BenchSeason::Stage::Played);
    QDir::setCurrent(tenSeasons(QStringLiteral("ten")));
    ReportEngine::writeFile(ReportEngine::toCsv(ReportEngine::produce(QStringLiteral("Scores.rpt"),
                                                                      QStringLiteral("Scores"))),
                            QStringLiteral("scores.csv"), QDir::currentPath());
    const QStringList arguments{QStringLiteral("-env:UserInstallation=file://") +
                                    QDir::current().absoluteFilePath(QStringLiteral("office")),
                                QStringLiteral("--headless"),
                                QStringLiteral("--norestore"),
                                QStringLiteral("--convert-to"),
                                QStringLiteral("pdf"),
                                QStringLiteral("--outdir"),
                                QStringLiteral("office-out"),
                                QStringLiteral("scores.csv")};
    const auto convert = [&] {
        QProcess office;
        office.start(soffice, arguments);
        if (!office.waitForFinished(120000) || office.exitCode() != 0 ||
            !QFile::exists(QStringLiteral("office-out/scores.pdf")))
            throw KelvaroError(QStringLiteral("LibreOffice did not convert the CSV file."));
    };
    convert(); // its first run sets up its profile
    double ours = 0, office = 0;
    bool officeFirst = false;
    for (auto _ : state) {
        double taken = 0;
        for (const bool officeNow : {officeFirst, !officeFirst})
            (officeNow ? office : taken) +=
                secondsOf(officeNow ? std::function<void()>(convert) : scoresToPdf);
        ours += taken;
        officeFirst = !officeFirst;
        state.SetIterationTime(taken);
    }
    state.counters["office_ms"] = msPerIteration(office);
    state.counters["x_faster"] = office / ours;
}
BENCHMARK(BM_ScoresPdfVsLibreOffice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

using ReportRun = void (*)(benchmark::State &, const ReportCatalogue::Entry &);

// One benchmark per report and format, named after the report file.
const bool registered = [] {
    const std::pair<const char *, ReportRun> formats[] = {{"BM_ReportHtml/", &BM_ReportHtml},
                                                          {"BM_ReportPdf/", &BM_ReportPdf}};
    for (const auto &[prefix, run] : formats) {
        for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
            benchmark::RegisterBenchmark((prefix + entry.fileName.toStdString()).c_str(), run,
                                         entry)
                ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

} // namespace
