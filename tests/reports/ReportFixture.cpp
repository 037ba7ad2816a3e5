#include "ReportFixture.h"

#include "store/Schema.h"

#include <QTest>

namespace {

void setTeam(const TestSeason &season, const QString &team, const QVariantMap &values)
{
    QStringList sets;
    QVariantList binds;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        sets << LeagueDatabase::quoteIdentifier(it.key()) + QStringLiteral(" = ?");
        binds << it.value();
    }
    binds << team;
    season.exec(QStringLiteral("UPDATE teaminfo SET %1 WHERE teamname = ?")
                    .arg(sets.join(QStringLiteral(", "))),
                binds);
}

int headingIndex(const Report &report, const QString &heading)
{
    for (int i = 0; i < report.definition.columns.size(); ++i) {
        if (report.definition.columns.at(i).heading == heading)
            return i;
    }
    return -1;
}

} // namespace

void fillFixtureSeason(const TestSeason &season)
{
    const auto log = [&](int week, const char *away, int as, const char *home, int hs) {
        season.exec(QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, "
                                   "homescore) VALUES (?, ?, ?, ?, ?)"),
                    {week, QString::fromLatin1(away), as, QString::fromLatin1(home), hs});
    };
    log(1, "Buffalo", 24, "Miami", 16);
    log(2, "Green Bay", 13, "Miami", 27);
    log(2, "Buffalo", 20, "Green Bay", 20);

    setTeam(season, QStringLiteral("Buffalo"),
            {{"totalgamesplayed", 2},
             {"wins", 1},
             {"losses", 0},
             {"ties", 1},
             {"pointsfor", 44},
             {"pointsagainst", 36},
             {"awaywins", 1},
             {"awayties", 1},
             {"pointsforaway", 44},
             {"pointsagainstaway", 36},
             {"coveredytd", 2},
             {"dncoverytd", 0},
             {"pushytd", 0},
             {"offrushes", 60},
             {"offrushingyards", 270},
             {"defrushes", 50},
             {"defrushingyards", 180},
             {"completions", 40},
             {"attempts", 60},
             {"passing", 500},
             {"int", 2},
             {"sacked", 4},
             {"sacksyardslost", 30},
             {"passingattemptsagainst", 70},
             {"passingagainst", 450},
             {"sacksgained", 5},
             {"intmade", 3},
             {"fumblesrecovered", 2},
             {"fumbleslost", 1}});
    setTeam(season, QStringLiteral("Miami"),
            {{"totalgamesplayed", 2},
             {"wins", 1},
             {"losses", 1},
             {"ties", 0},
             {"pointsfor", 43},
             {"pointsagainst", 37},
             {"homewins", 1},
             {"homelosses", 1},
             {"pointsforhome", 43},
             {"pointsagainsthome", 37},
             {"coveredytd", 1},
             {"dncoverytd", 1},
             {"pushytd", 0},
             {"offrushes", 55},
             {"offrushingyards", 300},
             {"defrushes", 58},
             {"defrushingyards", 260},
             {"completions", 30},
             {"attempts", 50},
             {"passing", 380},
             {"int", 1},
             {"sacked", 6},
             {"sacksyardslost", 40},
             {"passingattemptsagainst", 55},
             {"passingagainst", 420},
             {"sacksgained", 3},
             {"intmade", 1},
             {"fumblesrecovered", 1},
             {"fumbleslost", 3}});
    setTeam(season, QStringLiteral("Green Bay"),
            {{"totalgamesplayed", 2},
             {"wins", 0},
             {"losses", 1},
             {"ties", 1},
             {"pointsfor", 33},
             {"pointsagainst", 47},
             {"awaylosses", 1},
             {"pointsforaway", 13},
             {"pointsagainstaway", 27},
             {"hometies", 1},
             {"pointsforhome", 20},
             {"pointsagainsthome", 20},
             {"coveredytd", 0},
             {"dncoverytd", 1},
             {"pushytd", 1},
             {"offrushes", 40},
             {"offrushingyards", 150},
             {"defrushes", 47},
             {"defrushingyards", 280},
             {"completions", 35},
             {"attempts", 65},
             {"passing", 520},
             {"int", 4},
             {"sacked", 1},
             {"sacksyardslost", 8},
             {"passingattemptsagainst", 60},
             {"passingagainst", 300},
             {"sacksgained", 2},
             {"intmade", 2},
             {"fumblesrecovered", 0},
             {"fumbleslost", 0}});
    // Every game of the fixture came with its box score.
    for (const Schema::BoxScoreCount &count : Schema::boxScoreCounts())
        season.exec(QStringLiteral("UPDATE teaminfo SET %1 = %2")
                        .arg(LeagueDatabase::quoteIdentifier(count.field),
                             LeagueDatabase::quoteIdentifier(count.beforeScoresOnly)));

    season.setGame(3, 1, QStringLiteral("St. Louis"), QStringLiteral("Buffalo"));
    season.setGame(3, 2, QStringLiteral("Miami"), QStringLiteral("Green Bay"));
    season.setGame(3, 4, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.exec(QStringLiteral("INSERT INTO lines (week, away, home, spread, total, source) "
                               "VALUES (3, 'Miami', 'Green Bay', -3, 44.5, 'typed')"));
    season.setCursor(3, 1);
}

QStringList reportRow(const Report &report, const QString &key, const QString &keyHeading)
{
    const int keyColumn = headingIndex(report, keyHeading);
    for (int row = 0; row < report.table.rows.size(); ++row) {
        if (ReportEngine::cellText(report.definition.columns.at(keyColumn), report.table, row) !=
            key)
            continue;
        QStringList cells;
        for (const auto &column : report.definition.columns)
            cells << ReportEngine::cellText(column, report.table, row);
        return cells;
    }
    return {};
}

QStringList reportColumn(const Report &report, const QString &heading)
{
    const int column = headingIndex(report, heading);
    QStringList cells;
    for (int row = 0; row < report.table.rows.size(); ++row)
        cells << ReportEngine::cellText(report.definition.columns.at(column), report.table, row);
    return cells;
}
