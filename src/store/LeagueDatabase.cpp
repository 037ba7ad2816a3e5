#include "LeagueDatabase.h"

#include "ForeignCode.h"
#include "KelvaroError.h"
#include "SeasonFiles.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QUrl>
#include <variant>

namespace {

QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("kelvaro-%1").arg(counter.fetchAndAddRelaxed(1));
}

// SQLite's primary result codes that the user is told about in plain words.
enum SqliteCode { ReadOnlyFile = 8, Corrupt = 11, DiskFull = 13, NotADatabase = 26 };

int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code & 0xff : 0; // an extended code carries its primary code in the low byte
}

QString describe(const QSqlError &error)
{
    const QString text =
        (error.databaseText().isEmpty() ? error.text() : error.databaseText()).trimmed();
    switch (sqliteCode(error)) {
    case Corrupt:
        return text + QStringLiteral(" (%1)").arg(LeagueDatabase::damageNote());
    case DiskFull:
        return text + QStringLiteral(" (the disk is full; nothing more can be saved until space "
                                     "is freed)");
    case ReadOnlyFile:
        return text + QStringLiteral(" (the season database or its folder is read-only)");
    default:
        return text;
    }
}

// Why the season cannot be changed, when the file system says so (a read-only mount included).
QString readOnlyReason(const QFileInfo &info)
{
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("The season folder \"%1\" is read-only, so the season in it can be "
                              "read but not changed.")
            .arg(info.absolutePath());
    if (!info.isWritable())
        return QStringLiteral("The season database \"%1\" is read-only, so it can be read but "
                              "not changed.")
            .arg(info.absoluteFilePath());
    return QString();
}

QString pendingChangesFile(const QFileInfo &info)
{
    return info.absoluteFilePath() + QStringLiteral("-wal");
}

bool hasPendingChanges(const QFileInfo &info)
{
    return QFileInfo(pendingChangesFile(info)).size() != 0;
}

// A WAL season in a folder that cannot be written opens for reading only as a file that no one
// changes, since SQLite cannot make its shared-memory file there. Changes still waiting in a
// -wal file would then be missed, so that case is refused (pendingChangesReason).
bool canReadAsUnchanging(const QFileInfo &info)
{
    return !QFileInfo(info.absolutePath()).isWritable() && !hasPendingChanges(info);
}

QString pendingChangesReason(const QFileInfo &info)
{
    if (QFileInfo(info.absolutePath()).isWritable() || !hasPendingChanges(info))
        return QString();
    return QStringLiteral("The season database \"%1\" cannot be read in its read-only folder: "
                          "changes to it still wait in \"%2\", which can be folded in only where "
                          "the folder can be written. Copy the season folder to such a place.")
        .arg(info.absoluteFilePath(), pendingChangesFile(info));
}

QString unchangingUri(const QFileInfo &info)
{
    return QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded) +
           QStringLiteral("?immutable=1");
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

// A whole-number pragma such as the season's mark, or the error that kept it from being read.
std::variant<int, QSqlError> pragmaValue(QSqlDatabase &db, const QString &pragma)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + pragma) || !q.next())
        return q.lastError();
    return q.value(0).toInt();
}

std::variant<int, QSqlError> applicationId(QSqlDatabase &db)
{
    return pragmaValue(db, QStringLiteral("application_id"));
}

} // namespace

LeagueDatabase::LeagueDatabase(const QStringList &requiredTables, Mode mode, const QString &path,
                               Foreign foreign)
    : m_connection(nextConnectionName()), m_path(path), m_folder(QFileInfo(path).absolutePath())
{
    const QFileInfo info(path);
    SeasonFiles::refuseUnreachable(path, QStringLiteral("The season database"));
    if (!info.exists())
        throw KelvaroError(QStringLiteral("The season database \"%1\" was not found in \"%2\".")
                               .arg(info.fileName(), info.absolutePath()));
    SeasonFiles::refuseUnlessRegular(path, QStringLiteral("The season database"));

    // A season that cannot take a change is refused now, before anything is typed for it.
    if (mode == Mode::ReadWrite) {
        if (const QString reason = readOnlyReason(info); !reason.isEmpty())
            throw KelvaroError(reason);
    }

    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
    if (mode == Mode::ReadOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    QSqlDatabase db = openSqlite(m_connection, path, options);
    ForeignCode::disarm(db);

    const auto refuse = [&](const QString &message) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
        throw KelvaroError(message);
    };
    // Reading a pragma is the first real read: a damaged, foreign or unreachable file fails here,
    // and SQLite's reason tells a damaged season from a file of another kind.
    auto id = applicationId(db);
    if (std::holds_alternative<QSqlError>(id) && mode == Mode::ReadOnly &&
        canReadAsUnchanging(info)) {
        db.close();
        db.setDatabaseName(unchangingUri(info));
        db.setConnectOptions(options + QStringLiteral(";QSQLITE_OPEN_URI"));
        if (db.open()) {
            ForeignCode::disarm(db);
            id = applicationId(db);
        }
    }
    if (const auto *error = std::get_if<QSqlError>(&id)) {
        if (const QString reason = pendingChangesReason(info); !reason.isEmpty())
            refuse(reason);
        if (sqliteCode(*error) != NotADatabase)
            refuse(QStringLiteral("The season database \"%1\" cannot be read: %2")
                       .arg(info.absoluteFilePath(), describe(*error)));
        refuse(QStringLiteral("\"%1\" is not a Kelvaro 98 season database, or it is damaged: %2.")
                   .arg(info.absoluteFilePath(), describe(*error)));
    }
    if (std::get<int>(id) != ApplicationId)
        refuse(QStringLiteral("\"%1\" is not a Kelvaro 98 season database.")
                   .arg(info.absoluteFilePath()));
    const auto version = pragmaValue(db, QStringLiteral("user_version"));
    if (const int *made = std::get_if<int>(&version); made && *made > SchemaVersion)
        refuse(
            QStringLiteral("The season database \"%1\" was made by a newer Kelvaro 98: its format "
                           "is version %2, and this program reads versions up to %3.")
                .arg(info.absoluteFilePath())
                .arg(*made)
                .arg(SchemaVersion));
    if (foreign == Foreign::Refuse) {
        if (const auto found = ForeignCode::find(db); !found.isEmpty())
            refuse(QStringLiteral("The season database \"%1\" holds what Kelvaro 98 never puts "
                                  "there: %2. It could change the season unseen, so the season is "
                                  "not opened; \"kelvaro98-verify --repair --drop-foreign\" "
                                  "removes it after a backup.")
                       .arg(info.absoluteFilePath(), ForeignCode::describe(found)));
    }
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

QString LeagueDatabase::pathIn(const QString &seasonFolder)
{
    return QDir(seasonFolder).filePath(QString::fromLatin1(FileName));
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
    if (m_tablesFound.count(name))
        return true;
    CachedStatement statement(
        *this,
        QStringLiteral(
            "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"));
    QSqlQuery &q = statement.query();
    q.bindValue(QStringLiteral(":name"), name);
    if (!firstRow(q, QStringLiteral("looking for table \"%1\"").arg(name)))
        return false;
    m_tablesFound.insert(name);
    return true;
}

QString LeagueDatabase::quotedTable(const QString &name) const
{
    // hasTable() asks the file only once for a table it finds.
    if (!hasTable(name))
        throw KelvaroError(QStringLiteral("The season database \"%1\" has no table \"%2\".")
                               .arg(QFileInfo(m_path).absoluteFilePath(), name));
    return quoteIdentifier(name);
}

namespace {

// The name that stands for the statement's `index`th "?".
const QString &valueName(int index)
{
    static const QVector<QString> names = [] {
        QVector<QString> made;
        for (int i = 0; i < 256; ++i)
            made << QStringLiteral(":v%1").arg(i);
        return made;
    }();
    if (index < names.size())
        return names.at(index);
    thread_local QString beyond;
    beyond = QStringLiteral(":v%1").arg(index);
    return beyond;
}

// `sql` with each "?" outside quotes named as valueName() names it. Qt SQL names every "?" itself,
// formatting and hashing the name at every value bound; bound by a ready name, a value costs a
// look-up. A statement with names of its own is left as it is, and one that also has a "?" is
// refused, since its values' order would be unclear.
QString withNamedValues(const QString &sql)
{
    QString named;
    qsizetype copied = 0;
    QChar closing;
    int values = 0;
    bool ownNames = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`') {
            closing = c;
        } else if (c == u'[') {
            closing = u']';
        } else if (c == u'?') {
            named += QStringView(sql).sliced(copied, i - copied);
            named += valueName(values++);
            copied = i + 1;
        } else if (c == u':' && i + 1 < sql.size() && sql.at(i + 1).isLetterOrNumber()) {
            ownNames = true;
        }
    }
    if (ownNames && values > 0)
        throw KelvaroError(
            QStringLiteral("A statement mixes \"?\" with named values: %1").arg(sql));
    if (values == 0)
        return sql;
    named += QStringView(sql).sliced(copied);
    return named;
}

} // namespace

QSqlQuery LeagueDatabase::prepare(const QString &sql) const
{
    QSqlQuery q(database());
    if (!q.prepare(withNamedValues(sql)))
        throw KelvaroError(QStringLiteral("The season database \"%1\" refused a statement: %2")
                               .arg(QFileInfo(m_path).fileName(), describe(q.lastError())));
    return q;
}

QSqlQuery &LeagueDatabase::keep(const QString &key, const QString &sql) const
{
    QSqlQuery q = prepare(sql);
    q.setForwardOnly(true); // before the first run; nothing steps back
    return m_statements.emplace(key, q).first->second;
}

const LeagueDatabase::Fields &LeagueDatabase::fields(const QString &quotedTable) const
{
    auto it = m_fields.find(quotedTable);
    if (it == m_fields.end()) {
        // Run once per table, so not kept.
        QSqlQuery q = prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(quotedTable));
        exec(q, QStringLiteral("opening table %1").arg(quotedTable));
        const QSqlRecord record = q.record();
        Fields fields;
        for (int i = 0; i < record.count(); ++i) {
            fields.names << record.fieldName(i);
            fields.quoted << quoteIdentifier(record.fieldName(i));
            fields.ordinals.insert_or_assign(record.fieldName(i), i);
            fields.ordinals.insert_or_assign(record.fieldName(i).toLower(), i);
        }
        it = m_fields.emplace(quotedTable, fields).first;
    }
    return it->second;
}

KelvaroError LeagueDatabase::failure(const QSqlQuery &query, const QString &context)
{
    return KelvaroError(
        QStringLiteral("Database error while %1: %2").arg(context, describe(query.lastError())));
}

void LeagueDatabase::bindAll(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        bind(query, i, values.at(i));
}

void LeagueDatabase::bind(QSqlQuery &query, int index, const QVariant &value)
{
    query.bindValue(valueName(index), value);
}

void LeagueDatabase::exec(QSqlQuery &query, const QString &context)
{
    exec(query, [&context] { return context; });
}

bool LeagueDatabase::next(QSqlQuery &query, const QString &context)
{
    return next(query, [&context] { return context; });
}

void LeagueDatabase::run(const QString &sql) const
{
    QSqlQuery q(database());
    if (!q.exec(sql))
        throw KelvaroError(QStringLiteral("Database error in \"%1\": %2")
                               .arg(QFileInfo(m_path).fileName(), describe(q.lastError())));
}

QString LeagueDatabase::damageNote()
{
    return QStringLiteral(
        "the season database is damaged; a copy from the backups folder beside it "
        "can take its place");
}

QString LeagueDatabase::quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

ScopedTransaction::ScopedTransaction(const LeagueDatabase &db) : m_db(db)
{
    // Kept prepared for the connection, as the statements inside are: a posting opens two.
    QSqlQuery &begin = m_db.cached(QStringLiteral("BEGIN"));
    if (!begin.exec())
        throw KelvaroError(QStringLiteral("Cannot begin a change of \"%1\": %2")
                               .arg(db.path(), describe(begin.lastError())));
    m_open = true;
}

ScopedTransaction::~ScopedTransaction()
{
    if (m_open)
        rollback();
}

void ScopedTransaction::rollback()
{
    m_open = false;
    m_db.cached(QStringLiteral("ROLLBACK")).exec();
}

void ScopedTransaction::commit()
{
    // A statement of its own, so that a failure keeps SQLite's result code (a full disk).
    QSqlQuery &commit = m_db.cached(QStringLiteral("COMMIT"));
    if (!commit.exec()) {
        const QString why = describe(commit.lastError());
        rollback();
        throw KelvaroError(QStringLiteral("The change could not be saved: %1").arg(why));
    }
    m_open = false;
}
