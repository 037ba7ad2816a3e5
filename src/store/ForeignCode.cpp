#include "ForeignCode.h"

#include "LeagueDatabase.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <sqlite3.h>

namespace ForeignCode {

namespace {

// The tables SQLite itself makes under its reserved prefix.
bool isSqlitesOwn(const QString &name)
{
    static const QStringList own = {QStringLiteral("sqlite_sequence"),
                                    QStringLiteral("sqlite_stat1"), QStringLiteral("sqlite_stat4")};
    return own.contains(name, Qt::CaseInsensitive);
}

QString quoted(const QString &name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

} // namespace

QVector<Object> find(QSqlDatabase &connection)
{
    QSqlQuery q(connection);
    QVector<Object> found;
    if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                               "WHERE type IN ('trigger', 'view', 'table') ORDER BY type, name")))
        return found; // a file that cannot list its schema fails on its first real read
    while (q.next()) {
        const QString type = q.value(0).toString();
        const QString name = q.value(1).toString();
        if (type != QLatin1String("table"))
            found.append({type, name});
        else if (q.value(2).toString().simplified().startsWith(
                     QLatin1String("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
            found.append({QStringLiteral("virtual table"), name});
        else if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive) &&
                 !isSqlitesOwn(name))
            found.append({QStringLiteral("table"), name});
    }
    return found;
}

QString describe(const QVector<Object> &objects)
{
    QStringList named;
    for (const Object &object : objects)
        named << QStringLiteral("the %1 \"%2\"").arg(object.kind, object.name);
    return named.join(QStringLiteral(", "));
}

void disarm(QSqlDatabase &connection)
{
    const QVariant handle = connection.driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *sqlite = *static_cast<sqlite3 *const *>(handle.constData());
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(sqlite, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
}

QVector<Object> drop(const LeagueDatabase &db)
{
    QSqlDatabase connection = db.database();
    const QVector<Object> found = find(connection);
    if (found.isEmpty())
        return found;
    ScopedTransaction transaction(db);
    bool schemaEdited = false;
    for (const Object &object : found) {
        if (object.kind == QLatin1String("trigger") || object.kind == QLatin1String("view")) {
            db.run(QStringLiteral("DROP %1 %2").arg(object.kind.toUpper(), quoted(object.name)));
            continue;
        }
        // A virtual table's module, or a reserved name, keeps DROP TABLE from working: the
        // schema row goes, and the vacuum below gives its pages back.
        if (!schemaEdited)
            db.run(QStringLiteral("PRAGMA writable_schema=ON"));
        schemaEdited = true;
        QSqlQuery q = db.prepare(QStringLiteral("DELETE FROM sqlite_master WHERE tbl_name = :name "
                                                "AND type IN ('table', 'index')"));
        q.bindValue(QStringLiteral(":name"), object.name);
        LeagueDatabase::exec(
            q, QStringLiteral("removing the %1 \"%2\"").arg(object.kind, object.name));
    }
    if (schemaEdited)
        db.run(QStringLiteral("PRAGMA writable_schema=OFF"));
    transaction.commit();
    if (schemaEdited)
        db.run(QStringLiteral("VACUUM"));
    return found;
}

} // namespace ForeignCode
