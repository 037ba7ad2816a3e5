#include "SchemaCheck.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"
#include "Schema.h"
#include "TeamInfo.h"

#include <QFileInfo>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <utility>

namespace SchemaCheck {

namespace {

// A field's name and its declared kind, in table order.
using Layout = QVector<std::pair<QString, QString>>;

Layout layoutOf(const LeagueDatabase &db, const QString &table)
{
    QSqlQuery q = db.prepare(QStringLiteral("SELECT name, type FROM pragma_table_info(:table)"));
    q.bindValue(QStringLiteral(":table"), table);
    const QString context = QStringLiteral("reading the fields of \"%1\"").arg(table);
    LeagueDatabase::exec(q, context);
    Layout layout;
    while (LeagueDatabase::next(q, context))
        layout.append({q.value(0).toString(), q.value(1).toString().toUpper()});
    return layout;
}

// SQLite matches table names without regard to ASCII case, and only to that.
QString tableKey(const QString &table)
{
    QString key = table;
    for (QChar &c : key) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return key;
}

// Every table's layout, read in one statement rather than one for each of the season's tables.
QHash<QString, Layout> layoutsOf(const LeagueDatabase &db)
{
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT m.name, p.name, p.type FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
        "WHERE m.type = 'table' ORDER BY m.name, p.cid"));
    const QString context = QStringLiteral("reading the fields of the tables");
    LeagueDatabase::exec(q, context);
    QHash<QString, Layout> layouts;
    while (LeagueDatabase::next(q, context))
        layouts[tableKey(q.value(0).toString())].append(
            {q.value(1).toString(), q.value(2).toString().toUpper()});
    return layouts;
}

Layout layoutOf(const QVector<Schema::Field> &fields)
{
    Layout layout;
    for (const Schema::Field &field : fields)
        layout.append({field.name, field.kind});
    return layout;
}

QString where(const LeagueDatabase &db)
{
    return QFileInfo(db.path()).absoluteFilePath();
}

void compare(const LeagueDatabase &db, const QString &table, const Layout &found,
             const Layout &wanted)
{
    QHash<QString, QString> kinds;
    for (const auto &[name, kind] : found)
        kinds.insert(name.toLower(), kind);
    for (const auto &[name, kind] : wanted) {
        const auto field = kinds.constFind(name.toLower());
        if (field == kinds.cend())
            throw KelvaroError(
                QStringLiteral(
                    "The season database \"%1\" has no field \"%2\" in the table \"%3\".")
                    .arg(where(db), name, table));
        if (!kind.isEmpty() && field.value() != kind)
            throw KelvaroError(
                QStringLiteral(
                    "In the season database \"%1\", the field \"%2\" of the table \"%3\" "
                    "is of the kind \"%4\" where \"%5\" belongs.")
                    .arg(where(db), name, table, field.value(), kind));
    }
}

QString missingTable(const LeagueDatabase &db, const QString &table)
{
    return QStringLiteral("The season database \"%1\" has no table \"%2\".").arg(where(db), table);
}

void compare(const LeagueDatabase &db, const QString &table, const Layout &wanted)
{
    if (!db.hasTable(table))
        throw KelvaroError(missingTable(db, table));
    compare(db, table, layoutOf(db, table), wanted);
}

void compare(const LeagueDatabase &db, const QHash<QString, Layout> &layouts, const QString &table,
             const Layout &wanted)
{
    const auto found = layouts.constFind(tableKey(table));
    if (found == layouts.cend())
        throw KelvaroError(missingTable(db, table));
    compare(db, table, found.value(), wanted);
}

} // namespace

void verifySeason(const LeagueDatabase &db)
{
    const QHash<QString, Layout> layouts = layoutsOf(db);
    for (const Schema::Table &table : Schema::tables())
        compare(db, layouts, table.name, layoutOf(table.fields));
    const Layout series = layoutOf(Schema::seriesFields());
    QSqlQuery teams =
        db.prepare(QStringLiteral("SELECT %1 FROM teaminfo").arg(TeamInfo::teamName()));
    const QString context = QStringLiteral("reading the teams");
    LeagueDatabase::exec(teams, context);
    while (LeagueDatabase::next(teams, context))
        compare(db, layouts, teams.value(0).toString(), series);
}

namespace {

Layout referenceOf(const QString &table)
{
    const QVector<Schema::Table> &tables = Schema::tables();
    const auto known = std::find_if(tables.cbegin(), tables.cend(), [&](const Schema::Table &t) {
        return t.name.compare(table, Qt::CaseInsensitive) == 0;
    });
    return known == tables.cend() ? Layout() : layoutOf(known->fields);
}

} // namespace

void verifyTable(const LeagueDatabase &db, const QString &table)
{
    compare(db, table, referenceOf(table));
}

void verifyFields(const LeagueDatabase &db, const QString &table, const QStringList &fields)
{
    const Layout all = referenceOf(table);
    Layout wanted;
    for (const QString &field : fields) {
        const auto it = std::find_if(all.cbegin(), all.cend(), [&](const auto &f) {
            return f.first.compare(field, Qt::CaseInsensitive) == 0;
        });
        wanted.append({field, it == all.cend() ? QString() : it->second});
    }
    compare(db, table, wanted);
}

} // namespace SchemaCheck
