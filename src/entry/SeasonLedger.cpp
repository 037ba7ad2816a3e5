#include "SeasonLedger.h"

#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/Schema.h"

#include <QSqlQuery>
#include <limits>

namespace SeasonLedger {

namespace {

using namespace BoxScore;

const QString Sides[2] = {QStringLiteral("away"), QStringLiteral("home")};

// The box figure columns of both sides, away first, in Stat order with the time last.
const QStringList &figureColumns()
{
    static const QStringList columns = [] {
        QStringList all;
        for (const QString &side : Sides) {
            for (const QString &figure : Schema::boxFigures())
                all << side + figure;
        }
        return all;
    }();
    return columns;
}

// A game posted before the ledger has no figures but its scores.
const QString briefColumns =
    QStringLiteral("rowid, Week, Game, Teamaway, Teamhome, answer, %1 IS NOT NULL, scoresonly")
        .arg(Sides[Away] + toQString(figures[FirstDowns].column));

QString selectSql(const QString &where, Detail detail = Detail::Full)
{
    const QString columns =
        detail == Detail::Brief
            ? briefColumns
            : briefColumns +
                  QStringLiteral(", surface, awaydivision, homedivision, posted, "
                                 "changed, ") +
                  figureColumns().join(QStringLiteral(", "));
    return QStringLiteral("SELECT %1 FROM boxscores %2 ORDER BY rowid").arg(columns, where);
}

std::optional<SpreadCounters::Answer> answerOf(const QString &text)
{
    for (const auto answer : {SpreadCounters::Answer::AwayCovered,
                              SpreadCounters::Answer::HomeCovered, SpreadCounters::Answer::Push}) {
        if (text == answerText(answer))
            return answer;
    }
    return std::nullopt;
}

// Where the figures start in a full row.
constexpr int FirstFigureColumn = 13;

struct Bounds
{
    qint64 least;
    qint64 most;
    bool mayBeNone; // a scores-only game keeps no figure but the score
};

// The figure in `column` as a whole number within its bounds; none is 0. Anything else was put
// there outside the program, and is refused rather than cut to fit.
qint64 figureAt(const QSqlQuery &q, int column, Bounds bounds, const PostedGame &posted)
{
    const QVariant value = q.value(column);
    if (value.isNull() && bounds.mayBeNone)
        return 0;
    const bool whole = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
    const qint64 number = value.toLongLong();
    if (whole && number >= bounds.least && number <= bounds.most)
        return number;
    throw KelvaroError(QStringLiteral("Week %1, %2 at %3: the ledger holds \"%4\" for %5, "
                                      "which is not a whole number from %6 to %7. The season "
                                      "file was changed outside Kelvaro 98; restore a backup.")
                           .arg(posted.week)
                           .arg(posted.game.away, posted.game.home,
                                value.isNull() ? QStringLiteral("nothing") : value.toString(),
                                figureColumns().at(column - FirstFigureColumn))
                           .arg(bounds.least)
                           .arg(bounds.most));
}

PostedGame rowOf(const QSqlQuery &q, Detail detail = Detail::Full)
{
    PostedGame posted;
    posted.id = q.value(0).toLongLong();
    posted.week = qint16(q.value(1).toInt());
    posted.slot = qint16(q.value(2).toInt());
    posted.game.away = q.value(3).toString();
    posted.game.home = q.value(4).toString();
    posted.answer = answerOf(q.value(5).toString());
    posted.hasBox = q.value(6).toBool();
    posted.scoresOnly = q.value(7).toBool();
    if (detail == Detail::Brief)
        return posted;
    posted.surface = q.value(8).toString();
    posted.awayDivision = q.value(9).toString();
    posted.homeDivision = q.value(10).toString();
    posted.posted = QDateTime::fromString(q.value(11).toString(), Qt::ISODate);
    posted.changed = QDateTime::fromString(q.value(12).toString(), Qt::ISODate);
    constexpr qint64 most = std::numeric_limits<qint16>::max();
    constexpr qint64 lastSecond = 59 * 60 + 59; // the form's mm:ss
    int column = FirstFigureColumn;
    for (TeamLine &line : posted.game.sides) {
        for (size_t stat = 0; stat < line.stats.size(); ++stat) {
            const Bounds bounds{figures[stat].mayBeNegative ? std::numeric_limits<qint16>::min()
                                                            : 0,
                                most, figures[stat].stat != Score};
            line.stats[stat] = qint16(figureAt(q, column++, bounds, posted));
        }
        line.possessionSeconds = int(figureAt(q, column++, {0, lastSecond, true}, posted));
    }
    return posted;
}

std::optional<PostedGame> firstOf(QSqlQuery &q, const QString &context, Detail detail)
{
    if (!LeagueDatabase::firstRow(q, context))
        return std::nullopt;
    return rowOf(q, detail);
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Without a box score only the scores are known; the other figures are kept as none.
void bindFigures(QSqlQuery &q, int first, const Game &game, bool hasBox = true)
{
    int column = first;
    for (const TeamLine &line : game.sides) {
        for (int stat = 0; stat < StatCount; ++stat) {
            const bool known = hasBox || stat == Score;
            LeagueDatabase::bind(q, column++,
                                 known ? QVariant(line.stats[size_t(stat)])
                                       : QVariant(QMetaType::fromType<qint16>()));
        }
        LeagueDatabase::bind(q, column++,
                             hasBox ? QVariant(line.possessionSeconds)
                                    : QVariant(QMetaType::fromType<int>()));
    }
}

// `values` to the first placeholders, in order.
void runOn(const LeagueDatabase &db, const QString &sql, const QVariantList &values,
           const QString &context)
{
    CachedStatement statement(db, sql);
    LeagueDatabase::bindAll(statement.query(), values);
    LeagueDatabase::exec(statement.query(), context);
}

} // namespace

QString answerText(SpreadCounters::Answer answer)
{
    switch (answer) {
    case SpreadCounters::Answer::AwayCovered:
        return QStringLiteral("away");
    case SpreadCounters::Answer::HomeCovered:
        return QStringLiteral("home");
    case SpreadCounters::Answer::Push:
        break;
    }
    return QStringLiteral("push");
}

namespace {

QVector<PostedGame> rowsOf(QSqlQuery &q, Detail detail)
{
    q.setForwardOnly(true);
    LeagueDatabase::exec(q, QStringLiteral("reading the posted games"));
    QVector<PostedGame> games;
    while (LeagueDatabase::next(q, QStringLiteral("reading the posted games")))
        games << rowOf(q, detail);
    return games;
}

} // namespace

QVector<PostedGame> all(const LeagueDatabase &db, Detail detail)
{
    QSqlQuery q = db.prepare(selectSql(QString(), detail));
    return rowsOf(q, detail);
}

int unanswered(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT COUNT(*) FROM boxscores WHERE answer = '' AND (%1 IS NOT NULL OR "
                       "scoresonly)")
            .arg(Sides[Away] + toQString(figures[FirstDowns].column)));
    LeagueDatabase::firstRow(q, QStringLiteral("counting the games without a spread answer"));
    return q.value(0).toInt();
}

QVector<PostedGame> inWeek(const LeagueDatabase &db, qint16 week, Detail detail)
{
    QSqlQuery q = db.prepare(selectSql(QStringLiteral("WHERE Week = ?"), detail));
    LeagueDatabase::bind(q, 0, week);
    return rowsOf(q, detail);
}

std::optional<PostedGame> find(const LeagueDatabase &db, qint16 week, qint16 slot,
                               const QString &away, const QString &home, Detail detail)
{
    CachedStatement statement(
        db, selectSql(QStringLiteral("WHERE Week = ? AND (Game = ? OR (Game IS NULL AND "
                                     "Teamaway = ? AND Teamhome = ?))"),
                      detail));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bindAll(q, {week, slot, away, home});
    return firstOf(q, QStringLiteral("looking for the posted game"), detail);
}

PostedGame current(const LeagueDatabase &db, const PostedGame &posted, Detail detail)
{
    if (auto now = find(db, posted.week, posted.slot, posted.game.away, posted.game.home, detail);
        now && now->id == posted.id)
        return *now;
    throw KelvaroError(QStringLiteral("The game %1 at %2 of week %3 is no longer posted.")
                           .arg(posted.game.away, posted.game.home)
                           .arg(posted.week));
}

std::optional<PostedGame> clash(const LeagueDatabase &db, qint16 week, qint16 slot,
                                const Game &game)
{
    CachedStatement statement(
        db, selectSql(QStringLiteral("WHERE Week = ? AND (Game = ? OR Teamaway IN (?, ?) OR "
                                     "Teamhome IN (?, ?))"),
                      Detail::Brief));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bindAll(q, {week, slot, game.away, game.home, game.away, game.home});
    return firstOf(q, QStringLiteral("looking for the week's posted games"), Detail::Brief);
}

QHash<int, ScheduleWeek::Game> postedSlots(const LeagueDatabase &db, qint16 week)
{
    QHash<int, ScheduleWeek::Game> posted;
    for (const PostedGame &game : inWeek(db, week, Detail::Brief)) {
        if (game.slot > 0)
            posted.insert(game.slot, {game.game.away, game.game.home});
    }
    return posted;
}

void insert(const LeagueDatabase &db, const PostedGame &posted)
{
    CachedStatement statement(db, QStringLiteral("ledger insert"), [] {
        QStringList placeholders;
        for (int i = 0; i < figureColumns().size() + 10; ++i)
            placeholders << QStringLiteral("?");
        return QStringLiteral("INSERT INTO boxscores (Week, Game, Teamaway, Teamhome, surface, "
                              "awaydivision, homedivision, posted, changed, scoresonly, %1) "
                              "VALUES (%2)")
            .arg(figureColumns().join(QStringLiteral(", ")),
                 placeholders.join(QStringLiteral(", ")));
    });
    QSqlQuery &q = statement.query();
    // One time for both: a game just posted was changed when it was posted.
    const QString at = now();
    const QVariantList values = {posted.week,
                                 posted.slot,
                                 posted.game.away,
                                 posted.game.home,
                                 posted.surface,
                                 posted.awayDivision,
                                 posted.homeDivision,
                                 at,
                                 at,
                                 posted.scoresOnly};
    LeagueDatabase::bindAll(q, values);
    bindFigures(q, int(values.size()), posted.game, posted.hasBox);
    LeagueDatabase::exec(q, QStringLiteral("keeping the box score in \"boxscores\""));
}

void replaceBox(const LeagueDatabase &db, qint64 id, const Game &game, bool hasBox)
{
    QStringList sets;
    for (const QString &column : figureColumns())
        sets << column + QStringLiteral(" = ?");
    CachedStatement statement(db,
                              QStringLiteral("UPDATE boxscores SET changed = ?, scoresonly = ?, %1 "
                                             "WHERE rowid = ?")
                                  .arg(sets.join(QStringLiteral(", "))));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bind(q, 0, now());
    LeagueDatabase::bind(q, 1, !hasBox);
    bindFigures(q, 2, game, hasBox);
    LeagueDatabase::bind(q, 2 + int(figureColumns().size()), id);
    LeagueDatabase::exec(q, QStringLiteral("correcting the box score in \"boxscores\""));
}

void setAnswer(const LeagueDatabase &db, qint64 id, SpreadCounters::Answer answer)
{
    runOn(db, QStringLiteral("UPDATE boxscores SET answer = ?, changed = ? WHERE rowid = ?"),
          {answerText(answer), now(), id},
          QStringLiteral("keeping the spread answer in \"boxscores\""));
}

void erase(const LeagueDatabase &db, qint64 id)
{
    runOn(db, QStringLiteral("DELETE FROM boxscores WHERE rowid = ?"), {id},
          QStringLiteral("removing the game from \"boxscores\""));
}

} // namespace SeasonLedger
