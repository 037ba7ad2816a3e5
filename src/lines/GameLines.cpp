#include "GameLines.h"

#include "store/LeagueDatabase.h"

#include <QDateTime>
#include <QVariant>
#include <algorithm>
#include <cmath>

namespace GameLines {

namespace {

const QString Columns =
    QStringLiteral("week, away, home, spread, total, source, changed, gameday, neutral, surface, "
                   "roof, awaymoneyline, homemoneyline");

// A line stored before lines were checked may be infinite; it counts as no line, so that no
// average or error of the lines becomes inf.
std::optional<double> number(const QVariant &value)
{
    if (value.isNull() || !std::isfinite(value.toDouble()))
        return std::nullopt;
    return value.toDouble();
}

QVariant stored(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

Line lineOf(const QSqlQuery &q)
{
    Line line;
    line.week = q.value(0).toInt();
    line.away = q.value(1).toString();
    line.home = q.value(2).toString();
    line.spread = number(q.value(3));
    line.total = number(q.value(4));
    line.source = q.value(5).toString();
    line.changed = q.value(6).toString();
    line.gameday = q.value(7).toString();
    line.neutral = q.value(8).toBool();
    line.surface = q.value(9).toString();
    line.roof = q.value(10).toString();
    line.awayMoneyline = number(q.value(11));
    line.homeMoneyline = number(q.value(12));
    return line;
}

// A season of an earlier format, read without being upgraded, has no lines.
bool hasLines(const LeagueDatabase &db)
{
    return db.hasTable(QStringLiteral("lines"));
}

// The columns to read: a season read without being upgraded may have lines without moneylines.
const QString &readColumns(const LeagueDatabase &db)
{
    static const QString older = QString(Columns).replace(
        QStringLiteral("awaymoneyline, homemoneyline"), QStringLiteral("NULL, NULL"));
    const auto &ordinals = db.fields(db.quotedTable(QStringLiteral("lines"))).ordinals;
    return ordinals.count(QStringLiteral("homemoneyline")) ? Columns : older;
}

QVector<Line> readAll(QSqlQuery &q)
{
    const QString context = QStringLiteral("reading the lines");
    LeagueDatabase::exec(q, context);
    QVector<Line> lines;
    while (LeagueDatabase::next(q, context))
        lines << lineOf(q);
    return lines;
}

QString now()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

} // namespace

int seasonYear(const LeagueDatabase &db)
{
    // A season of the format before the lines has no dates.
    if (!db.hasTable(QStringLiteral("lines")))
        return 0;
    QSqlQuery q = db.prepare(QStringLiteral("SELECT MIN(gameday) FROM lines WHERE gameday <> ''"));
    if (!LeagueDatabase::firstRow(q, QStringLiteral("reading the season's first game day")))
        return 0;
    return q.value(0).toString().left(4).toInt();
}

QVector<Line> read(const LeagueDatabase &db, std::optional<int> week)
{
    if (!hasLines(db))
        return {};
    // In posting order, then by week: a sort by week within the statement costs more than the
    // rows' reading.
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT %1 FROM lines %2 ORDER BY rowid")
            .arg(readColumns(db), week ? QStringLiteral("WHERE week = :week") : QString()));
    q.setForwardOnly(true);
    if (week)
        q.bindValue(QStringLiteral(":week"), *week);
    QVector<Line> lines = readAll(q);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line &a, const Line &b) { return a.week < b.week; });
    return lines;
}

namespace {

// The statement reading `columns` of one game's row (the game is the table's unique key). Its
// users keep it for the connection: every posting reads its game's.
QString gameSql(const QString &columns)
{
    return QStringLiteral("SELECT %1 FROM lines WHERE week = ? AND away = ? AND home = ?")
        .arg(columns);
}

// Runs a statement of gameSql; false when the game has no row.
bool findGame(QSqlQuery &q, int week, const QString &away, const QString &home)
{
    LeagueDatabase::bind(q, 0, week);
    LeagueDatabase::bind(q, 1, away);
    LeagueDatabase::bind(q, 2, home);
    return LeagueDatabase::firstRow(q, QStringLiteral("reading the lines"));
}

} // namespace

std::optional<Line> find(const LeagueDatabase &db, int week, const QString &away,
                         const QString &home)
{
    if (!hasLines(db))
        return std::nullopt;
    CachedStatement statement(db, gameSql(readColumns(db)));
    if (!findGame(statement.query(), week, away, home))
        return std::nullopt;
    return lineOf(statement.query());
}

LineBook::LineBook(const LeagueDatabase &db, std::optional<int> week)
{
    for (const Line &line : read(db, week))
        m_lines.insert({line.week, line.away, line.home}, line);
}

Line LineBook::of(int week, const QString &away, const QString &home) const
{
    return m_lines.value({week, away, home});
}

void store(const LeagueDatabase &db, const QVector<Line> &lines)
{
    ScopedTransaction transaction(db);
    QSqlQuery q = db.prepare(QStringLiteral("INSERT OR REPLACE INTO lines (%1) VALUES "
                                            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                 .arg(Columns));
    const QString time = now();
    for (const Line &line : lines) {
        // A line stored without a time of its own changes now.
        const bool hasLine = line.spread || line.total;
        const QString changed = line.changed.isEmpty() && hasLine ? time : line.changed;
        for (const QVariant &value :
             {QVariant(line.week), QVariant(line.away), QVariant(line.home), stored(line.spread),
              stored(line.total), QVariant(line.source), QVariant(changed), QVariant(line.gameday),
              QVariant(int(line.neutral)), QVariant(line.surface), QVariant(line.roof),
              stored(line.awayMoneyline), stored(line.homeMoneyline)})
            q.addBindValue(value);
        LeagueDatabase::exec(q, QStringLiteral("storing the lines"));
    }
    transaction.commit();
}

void setLines(const LeagueDatabase &db, const QVector<Line> &lines, const QString &source,
              const std::function<void()> &alsoWithin)
{
    ScopedTransaction transaction(db);
    QSqlQuery q = db.prepare(QStringLiteral(
        "INSERT INTO lines (week, away, home, spread, total, source, changed) "
        "VALUES (:week, :away, :home, :spread, :total, :source, :changed) "
        "ON CONFLICT (week, away, home) DO UPDATE SET spread = excluded.spread, "
        "total = excluded.total, source = excluded.source, changed = excluded.changed"));
    const QString changed = now();
    for (const Line &line : lines) {
        q.bindValue(QStringLiteral(":week"), line.week);
        q.bindValue(QStringLiteral(":away"), line.away);
        q.bindValue(QStringLiteral(":home"), line.home);
        q.bindValue(QStringLiteral(":spread"), stored(line.spread));
        q.bindValue(QStringLiteral(":total"), stored(line.total));
        q.bindValue(QStringLiteral(":source"), source);
        q.bindValue(QStringLiteral(":changed"), changed);
        LeagueDatabase::exec(
            q, QStringLiteral("storing the line of %1 at %2").arg(line.away, line.home));
    }
    if (alsoWithin)
        alsoWithin();
    transaction.commit();
}

QString fieldTypeOf(const QString &surface)
{
    const QString s = surface.trimmed().toLower();
    if (s.isEmpty())
        return QString();
    return s == QLatin1String("grass") || s == QLatin1String("dessograss") ? QStringLiteral("Grass")
                                                                           : QStringLiteral("Turf");
}

QString surfaceOf(const LeagueDatabase &db, int week, const QString &away, const QString &home,
                  const QString &homeFieldType)
{
    if (!hasLines(db))
        return homeFieldType;
    // Only the two facts the surface depends on, not the whole line.
    static const QString sql = gameSql(QStringLiteral("neutral, surface"));
    CachedStatement statement(db, sql);
    QSqlQuery &q = statement.query();
    if (findGame(q, week, away, home) && q.value(0).toBool()) {
        if (const QString site = fieldTypeOf(q.value(1).toString()); !site.isEmpty())
            return site;
    }
    return homeFieldType;
}

} // namespace GameLines
