#include "support/TestSeason.h"

#include "reports/Ratings.h"
#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/WholeFile.h"

#include <QMap>
#include <QTest>
#include <cmath>
#include <optional>

// The walk-forward test that chose the shrinkage of the power rating: over the real seasons kept
// with the tests, for every week from week 2 on, ratings from the games before that week only
// predict that week's margins; the number of added games of margin 0 with the least mean absolute
// error of our line against the result is the one the program uses. The README gives the figures.
class tst_WalkForward : public QObject
{
    Q_OBJECT
private slots:
    void shrinkageHasTheLeastError();
};

namespace {

struct PlayedGame
{
    int week;
    Ratings::Game game;
    std::optional<double> market; // the closing spread, home favoured by
};

std::optional<double> marketLine(const QString &text)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The season's games with scores, by week (post-season weeks follow the regular ones in the
// file's own numbering).
QMap<int, QVector<PlayedGame>> playedWeeks(int season)
{
    const QString path = TestSeason::gamesFile(season);
    const CsvTable table(
        WholeFile::read(path, QStringLiteral("The season file"), ScheduleImport::MaxFileBytes),
        path,
        {QStringLiteral("week"), QStringLiteral("away_team"), QStringLiteral("home_team"),
         QStringLiteral("away_score"), QStringLiteral("home_score"),
         QStringLiteral("spread_line")});
    QMap<int, QVector<PlayedGame>> weeks;
    for (const CsvTable::Row &row : table.rows()) {
        const QString away = table.cell(row, QStringLiteral("away_score"));
        const QString home = table.cell(row, QStringLiteral("home_score"));
        if (away.isEmpty() || home.isEmpty() || away == QLatin1String("NA"))
            continue;
        const int week = table.cell(row, QStringLiteral("week")).toInt();
        weeks[week] << PlayedGame{week,
                                  {table.cell(row, QStringLiteral("away_team")), away.toInt(),
                                   table.cell(row, QStringLiteral("home_team")), home.toInt()},
                                  marketLine(table.cell(row, QStringLiteral("spread_line")))};
    }
    return weeks;
}

struct Errors
{
    double ours = 0;
    double market = 0;
    int games = 0;
    int marketGames = 0;
};

Errors walkForward(const QVector<QMap<int, QVector<PlayedGame>>> &seasons, double virtualGames)
{
    Errors errors;
    for (const auto &weeks : seasons) {
        QVector<Ratings::Game> before;
        for (auto week = weeks.cbegin(); week != weeks.cend(); ++week) {
            if (!before.isEmpty()) {
                const Ratings::LineModel model(before, virtualGames);
                for (const PlayedGame &played : week.value()) {
                    const double result = played.game.homeScore - played.game.awayScore;
                    errors.ours +=
                        std::abs(model.line(played.game.away, played.game.home) - result);
                    ++errors.games;
                    if (played.market) {
                        errors.market += std::abs(*played.market - result);
                        ++errors.marketGames;
                    }
                }
            }
            for (const PlayedGame &played : week.value())
                before << played.game;
        }
    }
    errors.ours /= errors.games;
    errors.market /= errors.marketGames;
    return errors;
}

} // namespace

void tst_WalkForward::shrinkageHasTheLeastError()
{
    QVector<QMap<int, QVector<PlayedGame>>> seasons;
    for (int season : {1999, 2000, 2023, 2025})
        seasons << playedWeeks(season);

    double bestGames = -1;
    double bestError = 0;
    for (double virtualGames = 0; virtualGames <= 16; virtualGames += 0.5) {
        const Errors errors = walkForward(seasons, virtualGames);
        qInfo("k = %4.1f: mean absolute error %.3f over %d games (market line %.3f)", virtualGames,
              errors.ours, errors.games, errors.market);
        if (bestGames < 0 || errors.ours < bestError) {
            bestGames = virtualGames;
            bestError = errors.ours;
        }
    }
    QCOMPARE(Ratings::ShrinkageGames, bestGames);
}

QTEST_GUILESS_MAIN(tst_WalkForward)
#include "tst_walkforward.moc"
