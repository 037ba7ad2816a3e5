#include "LeagueDatabase.h"

#include "KelvaroError.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kelvaro-%1").arg(counter.fetchAndAddRelaxed(1));
}

QString describe(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

QSqlDatabase openSqlite(const QString &connection, const QString &path, const QString &options)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    db.setConnectOptions(options);
    if (!db.open()) {
        const QString why = describe(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection);
        throw KelvaroError(QStringLiteral("Cannot open \"%1\": %2").arg(path, why));
    }
    return db;
}

int pragmaValue(QSqlDatabase &db, const QString &pragma)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + pragma) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

LeagueDatabase::LeagueDatabase(const QStringList &requiredTables, Mode mode, const QString &path)
    : m_connection(nextConnectionName()), m_path(path)
{
    const QFileInfo info(path);
    if (!info.exists())
        throw KelvaroError(QStringLiteral("The season database \"%1\" was not found in \"%2\".")
                               .arg(info.fileName(), info.absolutePath()));

    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    QSqlDatabase db = openSqlite(m_connection, path, options);

    const auto refuse = [&](const QString &message) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw KelvaroError(message);
    };
    // Reading a pragma is the first real read: a damaged or foreign file fails here.
    if (pragmaValue(db, QStringLiteral("application_id")) != ApplicationId)
        refuse(QStringLiteral("\"%1\" is not a Kelvaro 98 season database.")
                   .arg(info.absoluteFilePath()));
    for (const QString &table : requiredTables) {
        if (!hasTable(table))
            refuse(QStringLiteral("The season database \"%1\" has no table \"%2\".")
                       .arg(info.absoluteFilePath(), table));
    }
    if (mode == Mode::ReadWrite)
        run(QStringLiteral("PRAGMA synchronous=FULL"));
}

LeagueDatabase::~LeagueDatabase()
{
    m_statements.clear(); // the kept statements must go before their connection
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

void LeagueDatabase::createEmptyFile(const QString &path)
{
    if (QFileInfo::exists(path))
        throw KelvaroError(QStringLiteral("\"%1\" already exists.").arg(path));
    const QString connection = nextConnectionName();
    {
        QSqlDatabase db = openSqlite(connection, path, QString());
        QSqlQuery q(db);
        const QStringList pragmas = {
            QStringLiteral("PRAGMA application_id=%1").arg(ApplicationId),
            QStringLiteral("PRAGMA user_version=%1").arg(SchemaVersion),
            QStringLiteral("PRAGMA journal_mode=WAL"),
        };
        for (const QString &pragma : pragmas) {
            if (!q.exec(pragma)) {
                const QString why = describe(q.lastError());
                db.close();
                throw KelvaroError(QStringLiteral("Cannot prepare \"%1\": %2").arg(path, why));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QSqlDatabase LeagueDatabase::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

bool LeagueDatabase::hasTable(const QString &name) const
{
    CachedStatement statement(*this, QStringLiteral(
        "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"));
    QSqlQuery &q = statement.query();
    q.bindValue(QStringLiteral(":name"), name);
    exec(q, QStringLiteral("looking for table \"%1\"").arg(name));
    return q.next();
}

QString LeagueDatabase::quotedTable(const QString &name) const
{
    if (!hasTable(name))
        throw KelvaroError(QStringLiteral("The season database \"%1\" has no table \"%2\".")
                               .arg(QFileInfo(m_path).absoluteFilePath(), name));
    return quoteIdentifier(name);
}

QSqlQuery LeagueDatabase::prepare(const QString &sql) const
{
    QSqlQuery q(database());
    if (!q.prepare(sql))
        throw KelvaroError(QStringLiteral("The season database \"%1\" refused a statement: %2")
                               .arg(QFileInfo(m_path).fileName(), describe(q.lastError())));
    return q;
}

QSqlQuery &LeagueDatabase::cached(const QString &sql) const
{
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        QSqlQuery q = prepare(sql);
        q.setForwardOnly(true); // before the first run; nothing steps back
        it = m_statements.emplace(sql, q).first;
    }
    return it->second;
}

const LeagueDatabase::Fields &LeagueDatabase::fields(const QString &quotedTable) const
{
    auto it = m_fields.find(quotedTable);
    if (it == m_fields.end()) {
        CachedStatement statement(*this, QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedTable));
        exec(statement.query(), QStringLiteral("opening table %1").arg(quotedTable));
        const QSqlRecord record = statement.query().record();
        Fields fields;
        for (int i = 0; i < record.count(); ++i) {
            fields.names << record.fieldName(i);
            fields.ordinals.insert(record.fieldName(i), i);
            fields.ordinals.insert(record.fieldName(i).toLower(), i);
        }
        it = m_fields.emplace(quotedTable, fields).first;
    }
    return it->second;
}

void LeagueDatabase::exec(QSqlQuery &query, const QString &context)
{
    if (!query.exec())
        throw KelvaroError(QStringLiteral("Database error while %1: %2")
                               .arg(context, describe(query.lastError())));
}

void LeagueDatabase::run(const QString &sql) const
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw KelvaroError(QStringLiteral("Database error in \"%1\": %2")
                               .arg(QFileInfo(m_path).fileName(), describe(q.lastError())));
}

QString LeagueDatabase::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ScopedTransaction::ScopedTransaction(const LeagueDatabase &db) : m_db(db.database())
{
    if (!m_db.transaction())
        throw KelvaroError(QStringLiteral("Cannot begin a change of \"%1\": %2")
                               .arg(db.path(), describe(m_db.lastError())));
    m_open = true;
}

ScopedTransaction::~ScopedTransaction()
{
    if (m_open)
        m_db.rollback();
}

void ScopedTransaction::commit()
{
    if (!m_db.commit()) {
        const QString why = describe(m_db.lastError());
        m_db.rollback();
        m_open = false;
        throw KelvaroError(QStringLiteral("The change could not be saved: %1").arg(why));
    }
    m_open = false;
}
