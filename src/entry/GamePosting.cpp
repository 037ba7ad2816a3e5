#include "GamePosting.h"

#include "SpreadCounters.h"

#include "lines/GameLines.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"

namespace GamePosting {

namespace {

using namespace BoxScore;

enum class Result { Win, Loss, Tie };

// One in the result's counter, none in the other two: naming all three keeps the statement the
// same whatever the result, so it is prepared once.
void addResult(Recordset &row, const League::Counters &counters, Result result)
{
    row.add(counters.win, result == Result::Win);
    row.add(counters.loss, result == Result::Loss);
    row.add(counters.tie, result == Result::Tie);
}

Result resultOf(const Game &game, Side side)
{
    const qint16 own = game.sides[side].stats[Score];
    const qint16 theirs = game.sides[opponent(side)].stats[Score];
    return own > theirs ? Result::Win : own < theirs ? Result::Loss : Result::Tie;
}

struct Feed
{
    const char *field;
    Stat stat;
};

// Fields fed by the row's own side of the box score.
constexpr Feed ownFeeds[] = {
    {"pointsfor", Score},
    {"firstdowns", FirstDowns},
    {"offrushes", Rushes},
    {"offrushingyards", RushesYards},
    {"passing", Passing},
    {"puntreturns", PuntReturns},
    {"puntreturnyards", PuntYards},
    {"kickoffreturns", Kickoff},
    {"kickoffreturnyards", KickoffYards},
    {"intmade", IntReturns},
    {"intreturnyards", IntYards},
    {"completions", Completions},
    {"attempts", Attempts},
    {"int", Interceptions},
    {"sacked", Sacked},
    {"sacksyardslost", SackedYards},
    {"punts", Punts},
    {"fumbles", Fumbles},
    {"fumbleslost", FumblesLost},
    {"penalties", Penalties},
    {"yardspenalized", PenaltyYards},
};

// Fields fed by the opponent's side. A team recovers the fumbles its opponent lost.
constexpr Feed opponentFeeds[] = {
    {"pointsagainst", Score},    {"firstdownsagainst", FirstDowns},
    {"defrushes", Rushes},       {"defrushingyards", RushesYards},
    {"passingagainst", Passing}, {"passingattemptsagainst", Attempts},
    {"sacksgained", Sacked},     {"fumblesrecovered", FumblesLost},
};

QString name(const char *field)
{
    return QString::fromLatin1(field);
}

const League::Counters record = {QStringLiteral("wins"), QStringLiteral("losses"),
                                 QStringLiteral("ties")};
const League::Counters awayRecord = {QStringLiteral("awaywins"), QStringLiteral("awaylosses"),
                                     QStringLiteral("awayties")};
const League::Counters homeRecord = {QStringLiteral("homewins"), QStringLiteral("homelosses"),
                                     QStringLiteral("hometies")};
const League::Counters seriesRecord = {QStringLiteral("Wins"), QStringLiteral("Losses"),
                                       QStringLiteral("Ties")};

// The fields the posting computes from, read with the team's row in one statement.
const QStringList computedFrom = {QStringLiteral("wins"),      QStringLiteral("losses"),
                                  QStringLiteral("ties"),      QStringLiteral("top"),
                                  QStringLiteral("pointsfor"), QStringLiteral("pointsagainst"),
                                  QStringLiteral("division"),  QStringLiteral("fieldtype")};

void seekTeam(Recordset &teaminfo, const QString &team)
{
    teaminfo.setIndex(QStringLiteral("teamname"));
    teaminfo.seek(team, computedFrom);
}

// One side's row: season totals, the record on the game's surface (the home team's field, or a
// neutral site's own) and
// against the opponent's division; top and mov last, from the row as it stands after this game.
void addTeamRecord(Recordset &teaminfo, const Game &game, Side side, const QString &fieldType,
                   const QString &opponentDivision)
{
    const Side other = opponent(side);
    const TeamLine &own = game.sides[side];
    const TeamLine &theirs = game.sides[other];
    const Result result = resultOf(game, side);

    teaminfo.edit();
    for (const Feed &feed : ownFeeds)
        teaminfo.add(name(feed.field), own.stats[feed.stat]);
    for (const Feed &feed : opponentFeeds)
        teaminfo.add(name(feed.field), theirs.stats[feed.stat]);
    const QString split = side == Away ? QStringLiteral("away") : QStringLiteral("home");
    teaminfo.add(QStringLiteral("pointsfor") + split, own.stats[Score]);
    teaminfo.add(QStringLiteral("pointsagainst") + split, theirs.stats[Score]);
    addResult(teaminfo, record, result);
    addResult(teaminfo, side == Away ? awayRecord : homeRecord, result);
    teaminfo.add(QStringLiteral("totalgamesplayed"), 1);
    if (const auto surface = League::surfaceCounters(fieldType))
        addResult(teaminfo, *surface, result);
    if (const auto division = League::divisionCounters(opponentDivision))
        addResult(teaminfo, *division, result);

    const qint64 games = teaminfo.value(QStringLiteral("wins")).toLongLong() +
                         teaminfo.value(QStringLiteral("losses")).toLongLong() +
                         teaminfo.value(QStringLiteral("ties")).toLongLong();
    // Running averages over the games played, this one included.
    const double seconds = own.possessionSeconds;
    const double top = teaminfo.value(QStringLiteral("top")).toDouble();
    teaminfo.setValue(QStringLiteral("top"),
                      (top * double(games - 1) + seconds / 86400.0) / double(games));
    const double margin = double(teaminfo.value(QStringLiteral("pointsfor")).toLongLong() -
                                 teaminfo.value(QStringLiteral("pointsagainst")).toLongLong());
    teaminfo.setValue(QStringLiteral("mov"), margin / double(games));
    teaminfo.update();
}

void addSeries(Recordset &series, const Game &game, Side side)
{
    const Side other = opponent(side);
    series.setRecordSource(game.team(side));
    series.setIndex(QStringLiteral("Opponent"));
    series.seek(game.team(other));
    series.edit();
    addResult(series, seriesRecord, resultOf(game, side));
    series.update();
}

void addScore(Recordset &scores, qint16 week, const Game &game)
{
    scores.addNew();
    scores.setValue(QStringLiteral("Week"), week);
    scores.setValue(QStringLiteral("Teamaway"), game.away);
    scores.setValue(QStringLiteral("awayscore"), game.sides[Away].stats[Score]);
    scores.setValue(QStringLiteral("Teamhome"), game.home);
    scores.setValue(QStringLiteral("homescore"), game.sides[Home].stats[Score]);
    scores.update();
}

void postSteps(const LeagueDatabase &db, qint16 week, const Game &game)
{
    // A team has no series row against itself, and its records would count the game twice.
    if (game.away == game.home)
        throw KelvaroError(QStringLiteral("\"%1\" is both teams of this game; correct the schedule "
                                          "first.").arg(game.away));
    ScopedTransaction transaction(db);
    // One record source per team, so that each team's row is sought and read once and written once.
    Recordset awayInfo(db, QStringLiteral("teaminfo"));
    Recordset homeInfo(db, QStringLiteral("teaminfo"));
    Recordset series(db);
    Recordset scores(db, QStringLiteral("scores"));

    seekTeam(awayInfo, game.away);
    seekTeam(homeInfo, game.home);
    const QString fieldType = GameLines::surfaceOf(db, week, game.away, game.home,
                                                   homeInfo.text(QStringLiteral("fieldtype")));
    addTeamRecord(awayInfo, game, Away, fieldType, homeInfo.text(QStringLiteral("division")));
    addTeamRecord(homeInfo, game, Home, fieldType, awayInfo.text(QStringLiteral("division")));
    addSeries(series, game, Away);
    addSeries(series, game, Home);
    addScore(scores, week, game);
    transaction.commit();
}

} // namespace

bool isPosted(const LeagueDatabase &db, qint16 week, const QString &away, const QString &home)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT 1 FROM scores WHERE Week = :week AND Teamaway "
                                            "= :away AND Teamhome = :home LIMIT 1"));
    q.bindValue(QStringLiteral(":week"), week);
    q.bindValue(QStringLiteral(":away"), away);
    q.bindValue(QStringLiteral(":home"), home);
    return LeagueDatabase::firstRow(q, QStringLiteral("looking for the game in \"scores\""));
}

Progress progress(const LeagueDatabase &db, qint16 week, const QString &away, const QString &home)
{
    if (!isPosted(db, week, away, home))
        return Progress::NotPosted;
    return SpreadCounters::isRecorded(db, away, home) ? Progress::Answered
                                                      : Progress::AwaitingAnswer;
}

void post(const LeagueDatabase &db, qint16 week, const Game &game)
{
    try {
        postSteps(db, week, game);
    } catch (const KelvaroError &error) {
        throw KelvaroError(
            QStringLiteral("The game %1 at %2 was not posted; nothing was changed.\n\n%3")
                .arg(game.away, game.home, error.message()));
    }
}

} // namespace GamePosting
