#include "AtsTotals.h"

#include "Ratings.h"
#include "entry/SeasonLedger.h"
#include "lines/GameLines.h"
#include "store/LeagueDatabase.h"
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

enum class Site { Home, Road, Neutral };

// One side of a game: its answer as the ledger keeps it (a line decides it where there is one),
// split by where it was played, whether it was favoured and whether it was a division game.
void addSide(TeamTally &team, Site site, std::size_t result, std::optional<double> favouredBy,
             bool divisionGame)
{
    team.ats[Overall][result] += 1;
    if (site != Site::Neutral)
        team.ats[site == Site::Home ? AtHome : OnRoad][result] += 1;
    if (favouredBy && *favouredBy != 0)
        team.ats[*favouredBy > 0 ? AsFavourite : AsUnderdog][result] += 1;
    if (divisionGame)
        team.ats[InDivision][result] += 1;
}

void addCoverMargin(TeamTally &team, double margin, double favouredBy)
{
    ++team.linedGames;
    team.coverMargin += margin - favouredBy;
}

// The answers the ledger keeps, by game, unanswered ones too; a game posted before answers were
// kept is not there, nor is any in a season of the format before the ledger, which the reports
// read as it is.
QHash<GameLines::GameKey, std::optional<SpreadCounters::Answer>>
keptAnswers(const LeagueDatabase &db)
{
    QHash<GameLines::GameKey, std::optional<SpreadCounters::Answer>> answers;
    if (!db.hasTable(QStringLiteral("boxscores")))
        return answers;
    for (const SeasonLedger::PostedGame &posted :
         SeasonLedger::all(db, SeasonLedger::Detail::Brief)) {
        if (posted.hasBox)
            answers.insert({posted.week, posted.game.away, posted.game.home}, posted.answer);
    }
    return answers;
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
    const auto kept = keptAnswers(db);
    QHash<QString, TeamTally> tallies;
    for (const Ratings::Game &game : Ratings::scoreLog(db, lines)) {
        const GameLines::Line line = lines.of(game.week, game.away, game.home);
        const double homeMargin = game.homeScore - game.awayScore;
        const auto found = kept.constFind({game.week, game.away, game.home});
        const auto answer =
            found != kept.cend()
                ? *found
                : SpreadCounters::answerFromLine({game.awayScore, game.homeScore, line.spread});
        if (answer) {
            const bool division = divisionOf.value(game.away) == divisionOf.value(game.home);
            const std::size_t home = *answer == SpreadCounters::Answer::HomeCovered   ? 0
                                     : *answer == SpreadCounters::Answer::AwayCovered ? 1
                                                                                      : 2;
            const std::size_t away = home == 2 ? 2 : 1 - home;
            const auto favoured = [&](double sign) {
                return line.spread ? std::optional<double>(sign * *line.spread) : std::nullopt;
            };
            addSide(tallies[game.home], line.neutral ? Site::Neutral : Site::Home, home,
                    favoured(1), division);
            addSide(tallies[game.away], line.neutral ? Site::Neutral : Site::Road, away,
                    favoured(-1), division);
        }
        if (line.spread) {
            addCoverMargin(tallies[game.home], homeMargin, *line.spread);
            addCoverMargin(tallies[game.away], -homeMargin, -*line.spread);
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
        QVector<QVariant> cells{name, t.ats[Overall][0] + t.ats[Overall][1] + t.ats[Overall][2]};
        for (const Record &record : t.ats)
            cells << record[0] << record[1] << record[2];
        cells << t.totals[0] << t.totals[1] << t.totals[2]
              << Ratings::ratio(t.coverMargin, t.linedGames);
        table.rows << cells;
    }
    return table;
}

} // namespace AtsTotals
