/*
 * Stores the bets in the season's database and settles them against the score log. A bet to be
 * added or changed passes storable(), which checks it and puts its placed time in the stored form,
 * then settledNow(), so a bet entered after its game's score is settled at once. settleGame()
 * settles or reopens a game's bets, while mismatches() finds stored results that differ from the
 * log and resettle() writes the right ones. add(), update(), erase() and addAll() each commit a
 * transaction of their own; settleGame() and resettle() open none.
 */
#include "BetBook.h"

#include "lines/GameLines.h"
#include "lines/LineEdge.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/ScoreLog.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace BetBook {

namespace {

using Bet::Wager;

// wagerOf() reads these by position, so a change of order here needs the same change there.
const QString columns = QStringLiteral(
    "id, week, away, home, market, side, number, price, stake, book, placed, note, result, net");

// A word the program does not know becomes spread, home or open instead of failing the read. A
// NULL number stays none, apart from a real 0, which is a spread without points.
Wager wagerOf(const QSqlQuery &q)
{
    Wager w;
    w.id = q.value(0).toLongLong();
    w.week = q.value(1).toInt();
    w.away = q.value(2).toString();
    w.home = q.value(3).toString();
    w.market = Bet::marketFrom(q.value(4).toString()).value_or(Bet::Market::Spread);
    w.side = Bet::sideFrom(q.value(5).toString()).value_or(Bet::Side::Home);
    if (!q.value(6).isNull())
        w.number = q.value(6).toDouble();
    w.price = q.value(7).toDouble();
    w.stake = q.value(8).toDouble();
    w.book = q.value(9).toString();
    w.placed = q.value(10).toString();
    w.note = q.value(11).toString();
    w.result = Bet::resultFrom(q.value(12).toString()).value_or(Bet::Result::Open);
    w.net = q.value(13).toDouble();
    return w;
}

// `where` is pasted into the SQL and so holds only fixed text from this file; what varies goes
// through `values` to the placeholders.
QVector<Wager> select(const LeagueDatabase &db, const QString &where, const QVariantList &values)
{
    // Kept for the connection: every posting reads its game's bets.
    CachedStatement statement(db, QStringLiteral("SELECT %1 FROM bets %2").arg(columns, where));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bindAll(q, values);
    LeagueDatabase::exec(q, QStringLiteral("reading the bets"));
    QVector<Wager> wagers;
    while (LeagueDatabase::next(q, QStringLiteral("reading the bets")))
        wagers << wagerOf(q);
    return wagers;
}

// The bet as its game stands: settled by a posted score, open otherwise.
Wager settledNow(const LeagueDatabase &db, Wager w)
{
    // Whatever result and net the caller's bet carried are overwritten, so stale values in an
    // edited bet are never stored.
    const std::optional<ScoreLog::Score> score = ScoreLog::latest(db, w.week, w.away, w.home);
    w.result = score ? Bet::settle(w, score->away, score->home) : Bet::Result::Open;
    w.net = Bet::netOf(w, w.result);
    return w;
}

// Touches the two settled columns alone; what the bettor entered stays as it is.
void setResult(const LeagueDatabase &db, qint64 id, Bet::Result result, double net)
{
    CachedStatement statement(db,
                              QStringLiteral("UPDATE bets SET result = ?, net = ? WHERE id = ?"));
    LeagueDatabase::bindAll(statement.query(), {Bet::toText(result), net, id});
    LeagueDatabase::exec(statement.query(), QStringLiteral("settling a bet"));
}

// Free text is stored empty, never NULL.
QString text(const QString &s)
{
    // Qt binds a null QString as SQL NULL, while an empty one that is not null goes in as ''.
    return s.isNull() ? QStringLiteral("") : s;
}

// The order is that of the placeholders in both insert() and update(). A bet without a placed time
// gets the present moment in UTC, in the same form placedFrom() writes.
QVariantList fieldsOf(const Wager &w)
{
    return {w.week,
            w.away,
            w.home,
            Bet::toText(w.market),
            Bet::toText(w.side),
            w.number ? QVariant(*w.number) : QVariant(),
            w.price,
            w.stake,
            text(w.book),
            w.placed.isEmpty() ? QDateTime::currentDateTimeUtc().toString(Qt::ISODate) : w.placed,
            text(w.note),
            Bet::toText(w.result),
            w.net};
}

QString named(const QString &where, const QString &why)
{
    return where.isEmpty() ? why : QStringLiteral("%1: %2").arg(where, why);
}

// `w` as it is stored, its placed time in the stored form; throws naming `where` when it cannot
// be. A text of `kept` that is no time, from a season made before, stays as it was.
Wager storable(const LeagueDatabase &db, Wager w, const QString &where,
               const QStringList &kept = {})
{
    // Only a text already among the season's bets gets this exemption; a new unreadable one fails
    // the check below.
    const bool keptAsItWas = !Bet::placedAt(w.placed) && kept.contains(w.placed);
    // The check runs on a copy without the old text, which Bet::problem() would refuse; the other
    // fields are still checked in full.
    Wager checked = w;
    if (keptAsItWas)
        checked.placed.clear();
    if (const auto why = problem(db, checked))
        throw KelvaroError(named(where, *why));
    // placedFrom() cannot come back empty here: a time that is neither kept nor empty was just
    // read by the check.
    if (!keptAsItWas && !w.placed.isEmpty())
        w.placed = *Bet::placedFrom(w.placed);
    return w;
}

// Checks nothing and opens no transaction: callers pass a bet from storable() and commit
// themselves.
qint64 insert(const LeagueDatabase &db, const Wager &w)
{
    QSqlQuery q = db.prepare(QStringLiteral("INSERT INTO bets (week, away, home, market, side, "
                                            "number, price, stake, book, placed, note, result, "
                                            "net) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    LeagueDatabase::bindAll(q, fieldsOf(settledNow(db, w)));
    LeagueDatabase::exec(q, QStringLiteral("adding to table \"bets\""));
    return q.lastInsertId().toLongLong();
}

// What tells one bet from another but its placed time; the stake in cents, as the bets file
// writes it.
using Identity = std::tuple<int, QString, QString, Bet::Market, Bet::Side, std::optional<double>,
                            double, double, QString, QString>;

// The id, result and net are left out, since a row from a file may lack them or differ in them and
// still be the same bet. Whole cents keep small differences in the stake's double from splitting
// one bet in two: 12.5 becomes 1250.
Identity identityOf(const Wager &w)
{
    return {w.week,       w.away,      w.home,  w.market,
            w.side,       w.number,    w.price, std::round(w.stake * 100),
            text(w.book), text(w.note)};
}

// The places in `wagers` of those no bet of `kept` stands for. Those with a placed time claim a
// bet of that time first; one without a time then takes any bet left of the same fields.
QVector<qsizetype> notKept(const QVector<Wager> &kept, const QVector<Wager> &wagers)
{
    // Times of seasons made before are compared as the program stores them now.
    std::map<Identity, QStringList> keptTimes;
    // Equal bets gather their times in one list, one entry for each, so the list's length is the
    // number of rows that can still be matched.
    for (const Wager &w : kept)
        keptTimes[identityOf(w)] << Bet::placedFrom(w.placed).value_or(w.placed);
    QVector<bool> matched(wagers.size(), false);
    // The timed pass must come first. With bets kept at 18:00 and 17:00 and rows of no time and
    // 17:00, an untimed row going first would take the last entry, 17:00, and the timed row would
    // be added a second time.
    for (const bool timed : {true, false}) {
        for (qsizetype i = 0; i < wagers.size(); ++i) {
            const Wager &w = wagers.at(i);
            const auto found = keptTimes.find(identityOf(w));
            // The first test skips untimed rows in the timed pass and timed rows in the other.
            if (w.placed.isEmpty() == timed || found == keptTimes.end())
                continue;
            QStringList &placed = found->second;
            // Both ways give -1 when nothing is left to claim: indexOf() for a time not found,
            // size() - 1 for an empty list.
            const qsizetype at = timed ? placed.indexOf(w.placed) : placed.size() - 1;
            if (at < 0)
                continue;
            // A claimed bet is used up, so two equal rows against one kept bet leave the second to
            // be added.
            placed.removeAt(at);
            matched[i] = true;
        }
    }
    QVector<qsizetype> fresh;
    for (qsizetype i = 0; i < wagers.size(); ++i) {
        if (!matched.at(i))
            fresh << i;
    }
    return fresh;
}

// Team names must match the schedule exactly, case included, with away and home in their places.
// The noGame() name is refused so that an unfilled slot cannot pass for a game.
bool onSchedule(const LeagueDatabase &db, int week, const QString &away, const QString &home)
{
    Recordset schedule(db, QStringLiteral("Schedule"));
    for (const ScheduleWeek::Game &game : ScheduleWeek::readWeek(schedule, qint16(week))) {
        if (game.away == away && game.home == home && away != League::noGame())
            return true;
    }
    return false;
}

} // namespace

QVector<Wager> read(const LeagueDatabase &db)
{
    // By the time each text means, not the text: a season made before may hold several forms.
    // A text that is no time goes after the timed ones.
    QVector<std::pair<std::optional<QDateTime>, Wager>> placed;
    for (Wager &w : select(db, QStringLiteral("ORDER BY id DESC"), {}))
        placed.append({Bet::placedAt(w.placed), std::move(w)});
    // Latest first. Two texts that are no time compare as equal, and the stable sort then keeps
    // the order of the query, the highest id first, as it does for equal times.
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        return a.first && (!b.first || *a.first > *b.first);
    });
    QVector<Wager> wagers;
    wagers.reserve(placed.size());
    for (auto &[at, w] : placed)
        wagers << std::move(w);
    return wagers;
}

std::optional<QString> problem(const LeagueDatabase &db, const Wager &w)
{
    if (auto why = Bet::problem(w))
        return why;
    // The range is tested before onSchedule() narrows the week to 16 bits, where week 65537 would
    // turn into week 1.
    if (w.week > std::numeric_limits<qint16>::max() || !onSchedule(db, w.week, w.away, w.home))
        return QStringLiteral("The game %1 at %2 is not on the schedule of week %3.")
            .arg(w.away, w.home)
            .arg(w.week);
    return std::nullopt;
}

// Throws KelvaroError with the reason when the bet cannot be stored, before a transaction is
// opened.
qint64 add(const LeagueDatabase &db, const Wager &w)
{
    const Wager stored = storable(db, w, QString());
    ScopedTransaction transaction(db);
    const qint64 id = insert(db, stored);
    transaction.commit();
    return id;
}

// The result is worked out afresh for the edited fields, so moving a bet to another game or side
// settles or reopens it.
void update(const LeagueDatabase &db, const Wager &edited)
{
    // Fetches the bet's present placed text, so that an old one that is no time does not block a
    // change to another field. With an unknown id the list is empty and the row count below
    // reports it.
    const QVector<Wager> before = select(db, QStringLiteral("WHERE id = ?"), {edited.id});
    QStringList kept;
    for (const Wager &w : before)
        kept << w.placed;
    const Wager w = storable(db, edited, QString(), kept);
    ScopedTransaction transaction(db);
    QSqlQuery q = db.prepare(QStringLiteral(
        "UPDATE bets SET week = ?, away = ?, home = ?, market = ?, side = ?, number = ?, price = "
        "?, stake = ?, book = ?, placed = ?, note = ?, result = ?, net = ? WHERE id = ?"));
    LeagueDatabase::bindAll(q, fieldsOf(settledNow(db, w)) << w.id);
    LeagueDatabase::exec(q, QStringLiteral("changing a bet"));
    // An UPDATE that matches no row succeeds in SQL, so the count is what tells that the bet has
    // gone.
    if (q.numRowsAffected() != 1)
        throw KelvaroError(QStringLiteral("The bet %1 is no longer stored.").arg(describe(w)));
    transaction.commit();
}

// An id that is not stored removes nothing and raises no error.
void erase(const LeagueDatabase &db, qint64 id)
{
    ScopedTransaction transaction(db);
    QSqlQuery q = db.prepare(QStringLiteral("DELETE FROM bets WHERE id = ?"));
    q.addBindValue(id);
    LeagueDatabase::exec(q, QStringLiteral("removing a bet"));
    transaction.commit();
}

// All rows or none: each is checked before the first is inserted, and the commit comes last.
// `where` names the rows for messages; value(i) gives an empty name past its end, and the message
// then stands alone.
Added addAll(const LeagueDatabase &db, const QVector<Wager> &wagers, const QStringList &where)
{
    ScopedTransaction transaction(db);
    const QVector<Wager> kept = read(db);
    // A placed text of a season made before that is no time comes back in the season's own
    // export: a row may give it to be passed over as kept, never to store another bet.
    QStringList untimed;
    for (const Wager &w : kept) {
        if (!Bet::placedAt(w.placed))
            untimed << w.placed;
    }
    QVector<Wager> stored;
    for (int i = 0; i < wagers.size(); ++i)
        stored << storable(db, wagers[i], where.value(i), untimed);
    // Matching needs the rows as storable() leaves them, because their times are compared as text
    // with those of the kept bets.
    const QVector<qsizetype> fresh = notKept(kept, stored);
    // storable() let the old unreadable texts through for matching. A row still unmatched would be
    // a new bet with such a text, so it is refused here, before the inserts.
    for (const qsizetype i : fresh) {
        const QString &placed = stored.at(i).placed;
        if (!placed.isEmpty() && !Bet::placedAt(placed))
            throw KelvaroError(named(where.value(i), Bet::placedProblem(placed)));
    }
    for (const qsizetype i : fresh)
        insert(db, stored.at(i));
    transaction.commit();
    // The second count is the rows passed over because a kept bet stands for them.
    return {int(fresh.size()), int(wagers.size() - fresh.size())};
}

// Works from the score given, not from the log. A `sign` above 0 settles the game's bets by it;
// otherwise they go back to open with a net of 0, whatever the scores.
void settleGame(const LeagueDatabase &db, int week, const QString &away, const QString &home,
                int awayScore, int homeScore, int sign)
{
    for (const Wager &w : select(db, QStringLiteral("WHERE week = ? AND away = ? AND home = ?"),
                                 {week, away, home})) {
        const Bet::Result result =
            sign > 0 ? Bet::settle(w, awayScore, homeScore) : Bet::Result::Open;
        setResult(db, w.id, result, Bet::netOf(w, result));
    }
}

QVector<Mismatch> mismatches(const LeagueDatabase &db)
{
    QVector<Mismatch> found;
    for (const Wager &w : read(db)) {
        const Wager now = settledNow(db, w);
        // qFuzzyCompare() is relative and has no tolerance around 0, the net of open and pushed
        // bets, so 1 is added to both sides.
        if (now.result != w.result || !qFuzzyCompare(1 + now.net, 1 + w.net))
            found << Mismatch{w, now.result, now.net};
    }
    return found;
}

// Writes the values mismatches() worked out without reading the log again, so a score posted in
// between is not taken into account.
void resettle(const LeagueDatabase &db, const QVector<Mismatch> &mismatches)
{
    for (const Mismatch &m : mismatches)
        setResult(db, m.stored.id, m.expected, m.expectedNet);
}

// The line book is built once for all the bets. A bet whose game has no closing figure, or a
// moneyline, is still listed, with its closing values empty.
QVector<Reviewed> review(const LeagueDatabase &db)
{
    const GameLines::LineBook lines(db);
    QVector<Reviewed> reviewed;
    for (const Wager &w : read(db)) {
        const GameLines::Line line = lines.of(w.week, w.away, w.home);
        const std::optional<double> closing = Bet::closingNumber(w, line.spread, line.total);
        reviewed << Reviewed{w, Bet::closingValuePoints(w, closing),
                             Bet::closingValueProbability(w, closing, LineEdge::OurDeviation)};
    }
    return reviewed;
}

// Gives, for example, "week 3, A at B, spread home -3.5"; a moneyline ends after its side.
QString describe(const Wager &w)
{
    QString what = QStringLiteral("week %1, %2 at %3, %4 %5")
                       .arg(w.week)
                       .arg(w.away, w.home, Bet::toText(w.market), Bet::toText(w.side));
    if (w.number)
        what += QLatin1Char(' ') + QString::number(*w.number);
    return what;
}

} // namespace BetBook
