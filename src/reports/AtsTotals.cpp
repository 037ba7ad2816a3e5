#include "AtsTotals.h"

#include "Ratings.h"
#include "lines/GameLines.h"
#include "store/TeamInfo.h"

#include <QHash>
#include <array>

namespace AtsTotals {

namespace {

// Won, lost and pushed against the spread, or over, under and push against the total.
using Record = std::array<int, 3>;

enum Split { Overall, AtHome, OnRoad, AsFavourite, AsUnderdog, InDivision, Splits };

struct TeamTally
{
    std::array<Record, Splits> ats{};
    Record totals{};
    int linedGames = 0;
    double coverMargin = 0;
};

// 0 for above, 1 for below, 2 for level: the order of a Record.
std::size_t outcome(double difference)
{
    return difference > 0 ? 0 : difference < 0 ? 1 : 2;
}

void addSide(TeamTally &team, bool home, double margin, double spread, bool divisionGame)
{
    const double favouredBy = home ? spread : -spread;
    const std::size_t result = outcome(margin - favouredBy);
    team.ats[Overall][result] += 1;
    team.ats[home ? AtHome : OnRoad][result] += 1;
    if (favouredBy != 0)
        team.ats[favouredBy > 0 ? AsFavourite : AsUnderdog][result] += 1;
    if (divisionGame)
        team.ats[InDivision][result] += 1;
    ++team.linedGames;
    team.coverMargin += margin - favouredBy;
}

} // namespace

ReportTable dataSet(const LeagueDatabase &db)
{
    ReportTable table;
    table.columns = {QStringLiteral("team"), QStringLiteral("games")};
    for (const char *split : {"ats", "home", "road", "fav", "dog", "div"}) {
        for (const char *result : {"w", "l", "p"})
            table.columns << QString::fromLatin1(split) + QString::fromLatin1(result);
    }
    table.columns << QStringLiteral("over") << QStringLiteral("under") << QStringLiteral("oupush")
                  << QStringLiteral("covermargin");

    const QVector<Ratings::TeamRow> teams = Ratings::teamRows(db, {TeamInfo::division()});
    QHash<QString, QString> divisionOf;
    for (const Ratings::TeamRow &row : teams)
        divisionOf.insert(row.value(TeamInfo::teamName()).toString(),
                          row.value(TeamInfo::division()).toString());

    const GameLines::LineBook lines(db);
    QHash<QString, TeamTally> tallies;
    for (const Ratings::Game &game : Ratings::scoreLog(db)) {
        const GameLines::Line line = lines.of(game.week, game.away, game.home);
        const double homeMargin = game.homeScore - game.awayScore;
        if (line.spread) {
            const bool division = divisionOf.value(game.away) == divisionOf.value(game.home);
            addSide(tallies[game.home], true, homeMargin, *line.spread, division);
            addSide(tallies[game.away], false, -homeMargin, *line.spread, division);
        }
        if (line.total) {
            const std::size_t result = outcome(game.homeScore + game.awayScore - *line.total);
            tallies[game.home].totals[result] += 1;
            tallies[game.away].totals[result] += 1;
        }
    }

    for (const Ratings::TeamRow &row : teams) {
        const QString name = row.value(TeamInfo::teamName()).toString();
        const TeamTally t = tallies.value(name);
        QVector<QVariant> cells{name, t.linedGames};
        for (const Record &record : t.ats)
            cells << record[0] << record[1] << record[2];
        cells << t.totals[0] << t.totals[1] << t.totals[2]
              << Ratings::ratio(t.coverMargin, t.linedGames);
        table.rows << cells;
    }
    return table;
}

} // namespace AtsTotals
