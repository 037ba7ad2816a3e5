#include "SeasonVerification.h"

#include "GameFeeds.h"
#include "SeasonLedger.h"
#include "lines/GameLines.h"

#include "bets/BetBook.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/Schema.h"
#include "store/SeasonBackup.h"
#include "store/TeamInfo.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <cmath>

namespace SeasonVerification {

namespace {

using namespace BoxScore;
using Where = Difference::Where;

// A time of possession closer than this to the ledger's is the same, for rounding.
constexpr double TopTolerance = 0.5 / 86400.0;
constexpr double MovTolerance = 1e-6;

struct Expected
{
    QHash<QString, qint64> counts;
    QHash<QString, QHash<QString, qint64>> series; // opponent -> Wins, Losses, Ties
    qint64 possessionSeconds = 0;
    bool partial = false; // a game without its box score
};

// The teaminfo fields that the two scores alone decide.
const QSet<QString> &scoreFields()
{
    static const QSet<QString> fields = [] {
        QSet<QString> known;
        const Game game;
        for (const Side side : {Away, Home}) {
            for (const GameFeeds::Contribution &c : GameFeeds::teamFigures(game, side, {}, {})) {
                if (!c.needsBox)
                    known.insert(c.field);
            }
        }
        return known;
    }();
    return fields;
}

QString scoreLine(qint64 week, const QString &away, qint64 awayScore, const QString &home,
                  qint64 homeScore)
{
    return QStringLiteral("week %1: %2 %3 at %4 %5")
        .arg(week)
        .arg(away)
        .arg(awayScore)
        .arg(home)
        .arg(homeScore);
}

QHash<QString, Expected> fromLedger(const QVector<SeasonLedger::PostedGame> &ledger,
                                    QHash<QString, int> &scoreLog, int &withoutBox)
{
    QHash<QString, Expected> expected;
    for (const SeasonLedger::PostedGame &posted : ledger) {
        const Game &game = posted.game;
        withoutBox += !posted.known();
        ++scoreLog[scoreLine(posted.week, game.away, game.sides[Away].stats[Score], game.home,
                             game.sides[Home].stats[Score])];
        for (const Side side : {Away, Home}) {
            Expected &team = expected[game.team(side)];
            team.partial |= !posted.known();
            QVector<GameFeeds::Contribution> figures = GameFeeds::teamFigures(
                game, side, posted.surface,
                side == Away ? posted.homeDivision : posted.awayDivision, posted.hasBox);
            if (posted.answer)
                figures << GameFeeds::answerFigures(*posted.answer, side);
            for (const GameFeeds::Contribution &c : figures) {
                if (posted.known() || !c.needsBox)
                    team.counts[c.field] += c.amount;
            }
            team.possessionSeconds += game.sides[side].possessionSeconds;
            QHash<QString, qint64> &row = team.series[game.team(opponent(side))];
            for (const GameFeeds::Contribution &c : GameFeeds::seriesFigures(game, side))
                row[c.field] += c.amount;
        }
    }
    return expected;
}

void compareTeams(const LeagueDatabase &db, const QHash<QString, Expected> &expected,
                  QVector<Difference> &out)
{
    const QStringList counts = Schema::teaminfoCounts();
    QSqlQuery q = db.prepare(QStringLiteral("SELECT %1, %2, %3, %4 FROM teaminfo ORDER BY rowid")
                                 .arg(TeamInfo::teamName(), TeamInfo::top(), TeamInfo::mov(),
                                      counts.join(QStringLiteral(", "))));
    LeagueDatabase::exec(q, QStringLiteral("reading the season's totals"));
    while (LeagueDatabase::next(q, QStringLiteral("reading the season's totals"))) {
        const QString team = q.value(0).toString();
        const Expected e = expected.value(team);
        const auto differs = [&](const QString &field, const QVariant &stored,
                                 const QVariant &ledger) {
            out << Difference{Where::Team, team, QString(), field, stored, ledger};
        };
        for (int i = 0; i < counts.size(); ++i) {
            const QString &field = counts.at(i);
            if (e.partial && !scoreFields().contains(field))
                continue;
            const qint64 stored = q.value(3 + i).toLongLong();
            if (stored != e.counts.value(field))
                differs(field, stored, e.counts.value(field));
        }
        const qint64 games = e.counts.value(TeamInfo::totalGamesPlayed());
        const double mov = GameFeeds::movOf(e.counts.value(TeamInfo::pointsFor()),
                                            e.counts.value(TeamInfo::pointsAgainst()), games);
        if (std::abs(q.value(2).toDouble() - mov) > MovTolerance)
            differs(TeamInfo::mov(), q.value(2).toDouble(), mov);
        const qint64 boxGames = e.counts.value(TeamInfo::boxScoreGames());
        const double top =
            boxGames == 0 ? 0 : double(e.possessionSeconds) / 86400.0 / double(boxGames);
        if (!e.partial && std::abs(q.value(1).toDouble() - top) > TopTolerance)
            differs(TeamInfo::top(), q.value(1).toDouble(), top);
    }
}

void compareSeries(const LeagueDatabase &db, const QHash<QString, Expected> &expected,
                   QVector<Difference> &out)
{
    QSqlQuery teams = db.prepare(
        QStringLiteral("SELECT %1 FROM teaminfo ORDER BY rowid").arg(TeamInfo::teamName()));
    LeagueDatabase::exec(teams, QStringLiteral("reading the teams"));
    const League::Counters series = GameFeeds::seriesRecord();
    const QStringList fields = {series.win, series.loss, series.tie};
    while (LeagueDatabase::next(teams, QStringLiteral("reading the teams"))) {
        const QString team = teams.value(0).toString();
        QHash<QString, QHash<QString, qint64>> wanted = expected.value(team).series;
        QSqlQuery rows =
            db.prepare(QStringLiteral("SELECT Opponent, %1 FROM %2")
                           .arg(fields.join(QStringLiteral(", ")), db.quotedTable(team)));
        LeagueDatabase::exec(rows, QStringLiteral("reading the series of %1").arg(team));
        while (LeagueDatabase::next(rows, QStringLiteral("reading the series of %1").arg(team))) {
            const QString opponent = rows.value(0).toString();
            const QHash<QString, qint64> row = wanted.take(opponent);
            for (int i = 0; i < fields.size(); ++i) {
                if (rows.value(1 + i).toLongLong() != row.value(fields.at(i)))
                    out << Difference{Where::Series,
                                      team,
                                      opponent,
                                      fields.at(i),
                                      rows.value(1 + i).toLongLong(),
                                      row.value(fields.at(i))};
            }
        }
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
            for (const QString &field : fields)
                out << Difference{Where::Series, team,       it.key(),
                                  field,         QVariant(), it.value().value(field)};
        }
    }
}

void compareScoreLog(const LeagueDatabase &db, const QHash<QString, int> &ledger,
                     QVector<Difference> &out)
{
    QHash<QString, int> stored;
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT Week, Teamaway, awayscore, Teamhome, homescore FROM scores ORDER BY rowid"));
    LeagueDatabase::exec(q, QStringLiteral("reading the score log"));
    while (LeagueDatabase::next(q, QStringLiteral("reading the score log")))
        // Read as stored, so that a number beyond the ledger's shows as a difference.
        ++stored[scoreLine(q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toLongLong(),
                           q.value(3).toString(), q.value(4).toLongLong())];
    QStringList lines = stored.keys() + ledger.keys();
    lines.removeDuplicates();
    lines.sort();
    for (const QString &line : lines) {
        if (stored.value(line) != ledger.value(line))
            out << Difference{Where::ScoreLog,    QString(),         QString(), line,
                              stored.value(line), ledger.value(line)};
    }
}

void compareBets(const LeagueDatabase &db, QVector<Difference> &out)
{
    const auto shown = [](Bet::Result result, double net) {
        return QStringLiteral("%1 %2").arg(Bet::toText(result)).arg(net, 0, 'f', 2);
    };
    for (const BetBook::Mismatch &m : BetBook::mismatches(db))
        out << Difference{Where::Bet,
                          QString(),
                          QString(),
                          BetBook::describe(m.stored),
                          shown(m.stored.result, m.stored.net),
                          shown(m.expected, m.expectedNet)};
}

void writeFix(const LeagueDatabase &db, const Difference &d)
{
    QSqlQuery q;
    if (d.where == Where::Team) {
        q = db.prepare(QStringLiteral("UPDATE teaminfo SET %1 = ? WHERE %2 = ?")
                           .arg(LeagueDatabase::quoteIdentifier(d.field), TeamInfo::teamName()));
        q.addBindValue(d.fromLedger);
        q.addBindValue(d.team);
    } else if (d.stored.isValid()) {
        q = db.prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE Opponent = ?")
                           .arg(db.quotedTable(d.team), LeagueDatabase::quoteIdentifier(d.field)));
        q.addBindValue(d.fromLedger);
        q.addBindValue(d.opponent);
    } else {
        // A missing series row comes back with its three counts, the first of them making it.
        q = db.prepare(QStringLiteral("INSERT INTO %1 (Opponent) SELECT ? WHERE NOT EXISTS "
                                      "(SELECT 1 FROM %1 WHERE Opponent = ?)")
                           .arg(db.quotedTable(d.team)));
        q.addBindValue(d.opponent);
        q.addBindValue(d.opponent);
        LeagueDatabase::exec(q, QStringLiteral("repairing the series of %1").arg(d.team));
        Difference update = d;
        update.stored = 0;
        return writeFix(db, update);
    }
    LeagueDatabase::exec(q, QStringLiteral("repairing %1 of %2").arg(d.field, d.team));
}

// The score log as the ledger has it, in posting order.
void rewriteScoreLog(const LeagueDatabase &db)
{
    db.run(QStringLiteral("DELETE FROM scores"));
    db.run(QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                          "SELECT Week, Teamaway, awayscore, Teamhome, homescore FROM boxscores "
                          "ORDER BY rowid"));
}

QStringList answersAgainstLines(const LeagueDatabase &db,
                                const QVector<SeasonLedger::PostedGame> &ledger)
{
    QStringList disagreeing;
    if (!db.hasTable(QStringLiteral("lines")))
        return disagreeing;
    const GameLines::LineBook lines(db);
    for (const SeasonLedger::PostedGame &posted : ledger) {
        const QString &away = posted.game.away;
        const QString &home = posted.game.home;
        const SpreadCounters::ScoreAndLine game{posted.game.sides[Away].stats[Score],
                                                posted.game.sides[Home].stats[Score],
                                                lines.of(posted.week, away, home).spread};
        const auto byLine = SpreadCounters::answerFromLine(game);
        if (posted.answer && byLine && posted.answer != byLine)
            disagreeing << QStringLiteral("week %1: %2: the answer kept is %3; by the line, %4.")
                               .arg(posted.week)
                               .arg(SpreadCounters::gameText(away, home, game),
                                    SpreadCounters::answerShown(*posted.answer, away, home),
                                    SpreadCounters::answerShown(*byLine, away, home));
    }
    return disagreeing;
}

} // namespace

Findings verify(const LeagueDatabase &db)
{
    Findings findings;
    QHash<QString, int> scoreLog;
    const QVector<SeasonLedger::PostedGame> ledger = SeasonLedger::all(db);
    const QHash<QString, Expected> expected =
        fromLedger(ledger, scoreLog, findings.gamesWithoutBox);
    compareTeams(db, expected, findings.differences);
    compareSeries(db, expected, findings.differences);
    compareScoreLog(db, scoreLog, findings.differences);
    compareBets(db, findings.differences);
    findings.answersAgainstLines = answersAgainstLines(db, ledger);
    return findings;
}

Findings repair(const LeagueDatabase &db)
{
    const Findings findings = verify(db);
    if (findings.differences.isEmpty())
        return findings;
    SeasonBackup::backUpAs(db, QString::fromLatin1(RepairBackupName));
    ScopedTransaction transaction(db);
    bool scoreLog = false;
    for (const Difference &d : findings.differences) {
        if (d.where == Where::ScoreLog)
            scoreLog = true;
        else if (d.where != Where::Bet)
            writeFix(db, d);
    }
    if (scoreLog)
        rewriteScoreLog(db);
    // From the score log as it now stands.
    BetBook::resettle(db, BetBook::mismatches(db));
    // The repair is kept only when the season it leaves agrees with its ledger.
    if (const Findings left = verify(db); !left.differences.isEmpty()) {
        const QString first = describe(left.differences.constFirst()).join(QStringLiteral(", "));
        const qsizetype count = left.differences.size();
        const QString leaving = count == 1 ? QStringLiteral("1 difference (%1)").arg(first)
                                           : QStringLiteral("%1 differences (the first: %2)")
                                                 .arg(QString::number(count), first);
        throw KelvaroError(
            QStringLiteral("The repair of the season \"%1\" would leave %2, so nothing was "
                           "changed; the season as it was is also kept as backups/%3.")
                .arg(QFileInfo(db.path()).absoluteFilePath(), leaving,
                     QString::fromLatin1(RepairBackupName)));
    }
    transaction.commit();
    return findings;
}

QStringList describe(const Difference &d)
{
    const auto shown = [](const QVariant &value) {
        return value.isValid() ? value.toString() : QStringLiteral("(no row)");
    };
    switch (d.where) {
    case Where::Team:
        return {d.team, d.field, shown(d.stored), shown(d.fromLedger)};
    case Where::Series:
        return {d.team, QStringLiteral("%1 against %2").arg(d.field, d.opponent), shown(d.stored),
                shown(d.fromLedger)};
    case Where::Bet:
        return {QStringLiteral("(bets)"), d.field, shown(d.stored), shown(d.fromLedger)};
    case Where::ScoreLog:
        break;
    }
    return {QStringLiteral("(score log)"), d.field, shown(d.stored), shown(d.fromLedger)};
}

QString gamesWithoutBoxText(int games)
{
    return games == 1 ? QStringLiteral("1 game was posted before box scores were kept; for its "
                                       "teams only what the score tells is checked.")
                      : QStringLiteral("%1 games were posted before box scores were kept; for "
                                       "their teams only what the scores tell is checked.")
                            .arg(games);
}

} // namespace SeasonVerification
