#include "OldSeason.h"

#include "TestFiles.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace OldSeason {

namespace {

void run(QSqlQuery &query, const QString &sql)
{
    if (!query.exec(sql))
        qFatal("the old season's script failed at: %s", qPrintable(sql.left(200)));
}

QStringList tables(QSqlQuery &query)
{
    run(query, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

// Each count of `table` gets rowid x 1000 + its column number; texts stay.
void giveEveryCountAValue(QSqlQuery &query, const QString &table)
{
    const QString quoted = QStringLiteral("\"%1\"").arg(table);
    run(query, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quoted));
    const QSqlRecord record = query.record();
    QStringList sets;
    for (int c = 0; c < record.count(); ++c) {
        const QString field = record.fieldName(c);
        if (field == QLatin1String("Week") || field == QLatin1String("game"))
            continue; // keys
        if (record.field(c).metaType().id() == QMetaType::QString)
            continue;
        sets << QStringLiteral("\"%1\" = rowid * 1000 + %2").arg(field).arg(c);
    }
    if (table == QLatin1String("teaminfo"))
        sets << QStringLiteral("mov = rowid + 0.25") << QStringLiteral("top = rowid / 1440.0");
    if (!sets.isEmpty())
        run(query, QStringLiteral("UPDATE %1 SET %2").arg(quoted, sets.join(QStringLiteral(", "))));
}

} // namespace

void create(const QString &folder)
{
    QDir().mkpath(folder);
    const QString script =
        QString::fromUtf8(TestFiles::read(QDir(qEnvironmentVariable("KELVARO_SHARED_DATA"))
                                              .filePath(QStringLiteral("season-v1.sql"))));
    const QString connection = QStringLiteral("old-season");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(QDir(folder).filePath(QStringLiteral("kv98.mdb")));
        if (!db.open())
            qFatal("cannot make the old season in %s", qPrintable(folder));
        QSqlQuery query(db);
        for (const QString &line : script.split(QLatin1Char('\n'))) {
            if (!line.isEmpty() && !line.startsWith(QLatin1String("--")))
                run(query, line);
        }
        run(query, QStringLiteral("INSERT INTO scores VALUES (1, 'Buffalo', 14, 'Miami', 17), "
                                  "(1, 'Green Bay', 23, 'Oakland', 20)"));
        run(query, QStringLiteral("UPDATE this_weeks_games SET Away = 'Buffalo', Home = 'Miami', "
                                  "DIVA = 'AFC East', DIVH = 'AFC East' WHERE game = 1"));
        for (const QString &table : tables(query))
            giveEveryCountAValue(query, table);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    SeasonProgress::write({2, 1}, folder);
    const QDir reports(ShippedData::path(QStringLiteral("reports")));
    for (const QString &name : reports.entryList({QStringLiteral("*.rpt")}, QDir::Files))
        QFile::copy(reports.filePath(name), QDir(folder).filePath(name));
}

} // namespace OldSeason
