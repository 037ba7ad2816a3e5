// The matchup sheet and the season reports on a season whose regular season is posted: produced,
// rendered and opened in their window.
#include "BenchSeason.h"
#include "BenchTiming.h"

#include "matchups/MatchupBuilder.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportEngine.h"
#include "reports/ui/ReportViewer.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/OpenSeason.h"
#include "store/SeasonProgress.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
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
        benchmark::DoNotOptimize(ReportEngine::toHtml(
            ReportEngine::produce(season.path(), entry.fileName, entry.title)));
}

void BM_ReportPdf(benchmark::State &state, const ReportCatalogue::Entry &entry)
{
    BenchSeason season(BenchSeason::Stage::Played);
    for (auto _ : state)
        ReportEngine::writePdf(ReportEngine::produce(season.path(), entry.fileName, entry.title),
                               QDir(season.path()).filePath(QStringLiteral("report.pdf")));
}

// A report's window opened as the frame opens one: the viewer made from the produced report,
// sized in a work area from its size hint, shown and painted. hint_ms: the first size hint of it.
// The matchup sheet is built for the last regular week first.
void BM_ReportViewerOpens(benchmark::State &state, const QString &fileName)
{
    BenchSeason season(BenchSeason::Stage::Played);
    if (fileName == QLatin1String("Kv_match_analysis.rpt")) {
        SeasonProgress::write({BenchSeason::RegularWeeks, 1}, season.path());
        MatchupBuilder::build(season.path());
    }
    const Report report = ReportEngine::produce(season.path(), fileName, QString());
    OpenSeason none; // the viewer only tells it where a file was saved
    QMdiArea area;
    area.resize(1400, 900);
    area.show();
    double hintSeconds = 0;
    for (auto _ : state) {
        auto *viewer = new ReportViewer(none, report);
        hintSeconds += secondsOf([&] { benchmark::DoNotOptimize(viewer->sizeHint()); });
        QMdiSubWindow *sub = area.addSubWindow(viewer);
        sub->resize(sub->sizeHint() - viewer->sizeHint() + viewer->size());
        sub->show();
        sub->repaint();
        delete sub;
    }
    state.counters["hint_ms"] = msPerIteration(hintSeconds);
}

// The report `fileName` of the season in `folder`, written there as a PDF file.
void reportToPdf(const QString &folder, const QString &fileName)
{
    ReportEngine::writePdf(ReportEngine::produce(folder, fileName, QString()),
                           QDir(folder).filePath(QStringLiteral("report.pdf")));
}

void scoresToPdf(const QString &folder)
{
    reportToPdf(folder, QStringLiteral("Scores.rpt"));
}

// The season folder `from` copied into its subfolder `name`, with its score log held ten times
// over: 2,480 games. Returns the copy's path.
QString tenSeasons(const QString &from, const QString &name)
{
    const QDir season(from);
    season.mkdir(name);
    const QString path = season.absoluteFilePath(name);
    for (const QString &file : season.entryList(QDir::Files)) {
        if (!QFile::copy(season.filePath(file), QDir(path).filePath(file)))
            throw KelvaroError(QStringLiteral("Cannot copy \"%1\" for ten seasons.").arg(file));
    }
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, LeagueDatabase::pathIn(path));
    for (int copy = 1; copy < 10; ++copy)
        db.run(QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                              "SELECT Week, Teamaway, awayscore, Teamhome, homescore FROM scores "
                              "WHERE rowid <= 248 ORDER BY rowid"));
    return path;
}

// A report on one season and on ten, in turns: the Scores report's time grows with its pages;
// Model Record's ratings are a solve a week of teams x teams, so ten times the rows stay cheap.
void BM_PdfTenSeasons(benchmark::State &state, const char *fileName)
{
    BenchSeason season(BenchSeason::Stage::Played);
    const QString one = season.path();
    const QString ten = tenSeasons(one, QStringLiteral("ten"));
    double oneSeconds = 0, tenSeconds = 0;
    bool tenFirst = false;
    for (auto _ : state) {
        double taken = 0;
        for (const bool tenNow : {tenFirst, !tenFirst})
            (tenNow ? taken : oneSeconds) +=
                secondsOf([&] { reportToPdf(tenNow ? ten : one, QString::fromLatin1(fileName)); });
        tenSeconds += taken;
        tenFirst = !tenFirst;
        state.SetIterationTime(taken);
    }
    state.counters["one_season_ms"] = msPerIteration(oneSeconds);
    state.counters["x_one_season"] = tenSeconds / oneSeconds;
}
BENCHMARK_CAPTURE(BM_PdfTenSeasons, Scores, "Scores.rpt")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PdfTenSeasons, ModelRecord, "Model_Record.rpt")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// LibreOffice converting the CSV file `csv` to PDF, in a profile of its own under `folder`, set up
// by a first run that is not timed.
class OfficeConversion
{
public:
    OfficeConversion(const QString &soffice, const QDir &folder, const QString &csv)
        : m_soffice(soffice),
          m_output(folder.filePath(QStringLiteral("office-out/") +
                                   QFileInfo(csv).completeBaseName() + QStringLiteral(".pdf"))),
          m_arguments{QStringLiteral("-env:UserInstallation=file://") +
                          folder.filePath(QStringLiteral("office")),
                      QStringLiteral("--headless"),
                      QStringLiteral("--norestore"),
                      QStringLiteral("--convert-to"),
                      QStringLiteral("pdf"),
                      QStringLiteral("--outdir"),
                      folder.filePath(QStringLiteral("office-out")),
                      csv}
    {
        run();
    }
    void run() const
    {
        QProcess office;
        office.start(m_soffice, m_arguments);
        if (!office.waitForFinished(120000) || office.exitCode() != 0 || !QFile::exists(m_output))
            throw KelvaroError(QStringLiteral("LibreOffice did not convert the CSV file."));
    }

private:
    QString m_soffice;
    QString m_output;
    QStringList m_arguments;
};

// The report `fileName` of the season in `folder` written as CSV to `csv`, for LibreOffice.
void writeCsv(const QString &folder, const QString &fileName, const QString &csv)
{
    ReportEngine::writeFile(ReportEngine::toCsv(ReportEngine::produce(folder, fileName, QString())),
                            csv, folder);
}

QString officeOnPath(benchmark::State &state)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        state.SkipWithError("skipped: soffice is not on PATH, so LibreOffice was not timed");
    return soffice;
}

// The ten seasons' Scores report to PDF against LibreOffice converting the same table from our
// CSV, in turns; LibreOffice is timed only where it is installed.
void BM_ScoresPdfVsLibreOffice(benchmark::State &state)
{
    const QString soffice = officeOnPath(state);
    if (soffice.isEmpty())
        return;
    BenchSeason season(BenchSeason::Stage::Played);
    const QDir ten(tenSeasons(season.path(), QStringLiteral("ten")));
    const QString csv = ten.filePath(QStringLiteral("scores.csv"));
    writeCsv(ten.path(), QStringLiteral("Scores.rpt"), csv);
    const OfficeConversion office(soffice, ten, csv);
    double ours = 0, officeSeconds = 0;
    bool officeFirst = false;
    for (auto _ : state) {
        double taken = 0;
        for (const bool officeNow : {officeFirst, !officeFirst})
            (officeNow ? officeSeconds : taken) +=
                secondsOf(officeNow ? std::function<void()>([&] { office.run(); })
                                    : std::function<void()>([&] { scoresToPdf(ten.path()); }));
        ours += taken;
        officeFirst = !officeFirst;
        state.SetIterationTime(taken);
    }
    state.counters["office_ms"] = msPerIteration(officeSeconds);
    state.counters["x_faster"] = officeSeconds / ours;
}
BENCHMARK(BM_ScoresPdfVsLibreOffice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A report written to PDF by kelvaro98-report, the whole process as a user runs it, against
// LibreOffice converting the same table (our CSV of it) to PDF, in turns: each turn one
// conversion and five of our runs, in alternating order. LibreOffice is timed only where it is
// installed.
void BM_ReportToolVsLibreOffice(benchmark::State &state, const ReportCatalogue::Entry &entry)
{
    const QString soffice = officeOnPath(state);
    if (soffice.isEmpty())
        return;
    BenchSeason season(BenchSeason::Stage::Played);
    const QDir folder(season.path());
    const QString csv = folder.filePath(QStringLiteral("table.csv"));
    writeCsv(season.path(), entry.fileName, csv);
    const OfficeConversion office(soffice, folder, csv);
    const QStringList arguments{QStringLiteral("--season"), season.path(), entry.fileName,
                                QStringLiteral("--pdf"),
                                folder.filePath(QStringLiteral("report.pdf"))};
    const auto ours = [&] {
        QProcess tool;
        tool.start(QStringLiteral(KELVARO_BIN_DIR "/kelvaro98-report"), arguments);
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0)
            throw KelvaroError(QStringLiteral("kelvaro98-report failed: %1")
                                   .arg(QString::fromUtf8(tool.readAllStandardError())));
    };
    ours(); // the same first run from the disk's cache as LibreOffice's
    constexpr int OursPerTurn = 5;
    double oursSeconds = 0, officeSeconds = 0;
    bool officeFirst = false;
    for (auto _ : state) {
        double taken = 0;
        for (const bool officeNow : {officeFirst, !officeFirst}) {
            if (officeNow)
                officeSeconds += secondsOf([&] { office.run(); });
            else
                for (int run = 0; run < OursPerTurn; ++run)
                    taken += secondsOf(ours);
        }
        oursSeconds += taken;
        officeFirst = !officeFirst;
        state.SetIterationTime(taken / OursPerTurn);
    }
    state.counters["office_ms"] = msPerIteration(officeSeconds);
    state.counters["x_faster"] = officeSeconds * OursPerTurn / oursSeconds;
}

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
    QStringList opened{QStringLiteral("Kv_match_analysis.rpt")};
    for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
        opened << entry.fileName;
    for (const QString &fileName : opened)
        benchmark::RegisterBenchmark(("BM_ReportViewerOpens/" + fileName.toStdString()).c_str(),
                                     &BM_ReportViewerOpens, fileName)
            ->Unit(benchmark::kMillisecond);
    for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
        benchmark::RegisterBenchmark(
            ("BM_ReportToolVsLibreOffice/" + entry.fileName.toStdString()).c_str(),
            &BM_ReportToolVsLibreOffice, entry)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    return true;
}();

} // namespace
