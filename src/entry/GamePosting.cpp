#include "GamePosting.h"

#include "GameFeeds.h"
#include "SpreadCounters.h"

#include "bets/BetBook.h"
#include "lines/GameLines.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/TeamInfo.h"

namespace GamePosting {

namespace {

using namespace BoxScore;
using SeasonLedger::PostedGame;

// The fields the posting computes from, read with the team's row in one statement.
const QStringList computedFrom = {
    TeamInfo::wins(),     TeamInfo::losses(),    TeamInfo::ties(),
    TeamInfo::top(),      TeamInfo::pointsFor(), TeamInfo::pointsAgainst(),
    TeamInfo::division(), TeamInfo::fieldType(), TeamInfo::boxScoreGames()};

void addAll(Recordset &row, const QVector<GameFeeds::Contribution> &figures, int sign)
{
    for (const GameFeeds::Contribution &figure : figures)
        row.add(figure.field, sign * figure.amount);
}

// One side's row: season totals, the record on the game's surface and against the opponent's
// division; top and mov last, from the row as it stands after this game.
void addTeamRecord(Recordset &teaminfo, const PostedGame &posted, Side side, int sign)
{
    teaminfo.edit();
    addAll(teaminfo,
           GameFeeds::teamFigures(posted.game, side, posted.surface,
                                  side == Away ? posted.homeDivision : posted.awayDivision,
                                  posted.hasBox),
           sign);
    const qint64 games = teaminfo.value(TeamInfo::wins()).toLongLong() +
                         teaminfo.value(TeamInfo::losses()).toLongLong() +
                         teaminfo.value(TeamInfo::ties()).toLongLong();
    const double top = teaminfo.value(TeamInfo::top()).toDouble();
    teaminfo.setValue(
        TeamInfo::top(),
        posted.hasBox
            ? GameFeeds::topAfter(top, teaminfo.value(TeamInfo::boxScoreGames()).toLongLong(), sign,
                                  posted.game.sides[side].possessionSeconds)
            : top);
    teaminfo.setValue(TeamInfo::mov(),
                      GameFeeds::movOf(teaminfo.value(TeamInfo::pointsFor()).toLongLong(),
                                       teaminfo.value(TeamInfo::pointsAgainst()).toLongLong(),
                                       games));
    teaminfo.update();
}

void addSeries(Recordset &series, const Game &game, Side side, int sign)
{
    series.setRecordSource(game.team(side));
    series.setIndex(QStringLiteral("Opponent"));
    series.seek(game.team(opponent(side)));
    series.edit();
    addAll(series, GameFeeds::seriesFigures(game, side), sign);
    series.update();
}

// The score log row of a game: appended, or put back where it stood (`place`, a rowid).
void addScore(const LeagueDatabase &db, qint16 week, const Game &game, const QVariant &place)
{
    CachedStatement statement(db, QStringLiteral("INSERT INTO scores (rowid, Week, Teamaway, "
                                                 "awayscore, Teamhome, homescore) VALUES "
                                                 "(?, ?, ?, ?, ?, ?)"));
    QSqlQuery &q = statement.query();
    const QVariantList values = {place,     week,
                                 game.away, game.sides[Away].stats[Score],
                                 game.home, game.sides[Home].stats[Score]};
    LeagueDatabase::bindAll(q, values);
    LeagueDatabase::exec(q, QStringLiteral("adding to table \"scores\""));
}

// Takes the game's score log row out; returns where it stood.
qint64 takeScore(const LeagueDatabase &db, const PostedGame &posted)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT rowid FROM scores WHERE Week = ? AND Teamaway = ? AND Teamhome = ? AND "
        "awayscore = ? AND homescore = ? ORDER BY rowid LIMIT 1"));
    const QVariantList values = {posted.week, posted.game.away, posted.game.home,
                                 posted.game.sides[Away].stats[Score],
                                 posted.game.sides[Home].stats[Score]};
    LeagueDatabase::bindAll(q, values);
    if (!LeagueDatabase::firstRow(q, QStringLiteral("looking for the game in \"scores\"")))
        throw KelvaroError(QStringLiteral("The score log \"scores\" has no row of week %1, %2 %3 "
                                          "at %4 %5; \"Verify Season\" can rebuild it.")
                               .arg(posted.week)
                               .arg(posted.game.away)
                               .arg(posted.game.sides[Away].stats[Score])
                               .arg(posted.game.home)
                               .arg(posted.game.sides[Home].stats[Score]));
    const qint64 place = q.value(0).toLongLong();
    QSqlQuery remove = db.prepare(QStringLiteral("DELETE FROM scores WHERE rowid = ?"));
    LeagueDatabase::bind(remove, 0, place);
    LeagueDatabase::exec(remove, QStringLiteral("removing from table \"scores\""));
    return place;
}

// Both teams' teaminfo rows, sought and read in one statement with what the posting computes
// from.
struct TeamRows
{
    TeamRows(const LeagueDatabase &db, const Game &game)
        : away(db, QStringLiteral("teaminfo")), home(db, QStringLiteral("teaminfo"))
    {
        away.setIndex(TeamInfo::teamName());
        home.setIndex(TeamInfo::teamName());
        Recordset::seekEach({{&away, game.away}, {&home, game.home}}, computedFrom);
    }
    Recordset away;
    Recordset home;
};

// Every total, split, record and series row of the game, in (sign +1) or out (sign -1), and its
// bets settled or reopened; the score log row and the ledger are the caller's.
void apply(const LeagueDatabase &db, TeamRows &rows, const PostedGame &posted, int sign)
{
    addTeamRecord(rows.away, posted, Away, sign);
    addTeamRecord(rows.home, posted, Home, sign);
    Recordset series(db);
    addSeries(series, posted.game, Away, sign);
    addSeries(series, posted.game, Home, sign);
    BetBook::settleGame(db, posted.week, posted.game.away, posted.game.home,
                        posted.game.sides[Away].stats[Score], posted.game.sides[Home].stats[Score],
                        sign);
}

void applyAnew(const LeagueDatabase &db, const PostedGame &posted, int sign)
{
    TeamRows rows(db, posted.game);
    apply(db, rows, posted, sign);
}

// Marks what the posting knows of the game; with its scores alone, the other figures are none.
void keepKnown(PostedGame &posted, Known known)
{
    posted.hasBox = known == Known::BoxScore;
    posted.scoresOnly = !posted.hasBox;
    if (!posted.hasBox) {
        for (TeamLine &line : posted.game.sides) {
            const qint16 score = line.stats[Score];
            line = TeamLine{};
            line.stats[Score] = score;
        }
    }
}

void requireKnown(const PostedGame &posted)
{
    if (!posted.known())
        throw KelvaroError(QStringLiteral("The game %1 at %2 of week %3 was posted before box "
                                          "scores were kept, so what it added cannot be taken "
                                          "out.")
                               .arg(posted.game.away, posted.game.home)
                               .arg(posted.week));
}

void postSteps(const LeagueDatabase &db, qint16 week, qint16 slot, const Game &game, Known known,
               std::optional<SeasonCursor> cursorAfter)
{
    // A team has no series row against itself, and its records would count the game twice.
    if (game.away == game.home)
        throw KelvaroError(QStringLiteral("\"%1\" is both teams of this game; correct the schedule "
                                          "first.")
                               .arg(game.away));
    ScopedTransaction transaction(db);
    if (const auto earlier = SeasonLedger::clash(db, week, slot, game))
        throw KelvaroError(
            earlier->slot == slot
                ? QStringLiteral("Game %1 of week %2 is already posted (%3 at %4).")
                      .arg(slot)
                      .arg(week)
                      .arg(earlier->game.away, earlier->game.home)
                : QStringLiteral("Week %1 already has a posted game of %2: %3 at %4. Correct or "
                                 "remove it under \"Posted Games…\" first.")
                      .arg(week)
                      .arg(earlier->game.away == game.away || earlier->game.home == game.away
                               ? game.away
                               : game.home,
                           earlier->game.away, earlier->game.home));
    PostedGame posted;
    posted.week = week;
    posted.slot = slot;
    posted.game = game;
    keepKnown(posted, known);
    TeamRows rows(db, game);
    // The home team's field, or a neutral site's own.
    posted.surface =
        GameLines::surfaceOf(db, week, game.away, game.home, rows.home.text(TeamInfo::fieldType()));
    posted.awayDivision = rows.away.text(TeamInfo::division());
    posted.homeDivision = rows.home.text(TeamInfo::division());
    apply(db, rows, posted, +1);
    addScore(db, week, game, QVariant());
    SeasonLedger::insert(db, posted);
    if (cursorAfter)
        SeasonProgress::store(db, *cursorAfter);
    transaction.commit();
}

// `steps` in one transaction; a failure names the game and says nothing was changed.
template <typename Steps>
void asOneChange(const LeagueDatabase &db, const PostedGame &posted, const QString &what,
                 Steps steps)
{
    try {
        ScopedTransaction transaction(db);
        const PostedGame now = SeasonLedger::current(db, posted);
        requireKnown(now);
        steps(now);
        transaction.commit();
    } catch (const KelvaroError &error) {
        throw KelvaroError(QStringLiteral("The game %1 at %2 of week %3 was not %4; nothing was "
                                          "changed.\n\n%5")
                               .arg(posted.game.away, posted.game.home)
                               .arg(posted.week)
                               .arg(what, error.message()));
    }
}

} // namespace

Progress progress(const LeagueDatabase &db, qint16 week, qint16 slot, const QString &away,
                  const QString &home)
{
    const auto posted = SeasonLedger::find(db, week, slot, away, home, SeasonLedger::Detail::Brief);
    if (!posted || posted->game.away != away || posted->game.home != home)
        return Progress::NotPosted;
    if (posted->answer)
        return Progress::Answered;
    // A game posted before the ledger kept no answer; the counters tell.
    if (!posted->known() && SpreadCounters::isRecorded(db, away, home))
        return Progress::Answered;
    return Progress::AwaitingAnswer;
}

void post(const LeagueDatabase &db, qint16 week, qint16 slot, const Game &game, Known known,
          std::optional<SeasonCursor> cursorAfter)
{
    try {
        postSteps(db, week, slot, game, known, cursorAfter);
    } catch (const KelvaroError &error) {
        throw KelvaroError(
            QStringLiteral("The game %1 at %2 was not posted; nothing was changed.\n\n%3")
                .arg(game.away, game.home, error.message()));
    }
}

void correct(const LeagueDatabase &db, const PostedGame &game, const Game &corrected, Known known)
{
    asOneChange(db, game, QStringLiteral("corrected"), [&](const PostedGame &posted) {
        const qint64 place = takeScore(db, posted);
        applyAnew(db, posted, -1);
        PostedGame replacement = posted;
        replacement.game = corrected;
        replacement.game.away = posted.game.away;
        replacement.game.home = posted.game.home;
        keepKnown(replacement, known);
        applyAnew(db, replacement, +1);
        addScore(db, posted.week, replacement.game, place);
        SeasonLedger::replaceBox(db, posted.id, replacement.game, replacement.hasBox);
        // An answer the new score makes wrong by the game's line follows the line at once, as
        // after a change of the line: the question asked again may be closed unanswered.
        if (posted.answer) {
            if (const auto line =
                    GameLines::find(db, posted.week, posted.game.away, posted.game.home))
                SpreadCounters::followLines(db, {*line});
        }
    });
}

void remove(const LeagueDatabase &db, const PostedGame &game)
{
    asOneChange(db, game, QStringLiteral("removed"), [&](const PostedGame &posted) {
        takeScore(db, posted);
        applyAnew(db, posted, -1);
        if (posted.answer)
            SpreadCounters::apply(db, posted.game.away, posted.game.home, *posted.answer, -1);
        SeasonLedger::erase(db, posted.id);
    });
}

} // namespace GamePosting
