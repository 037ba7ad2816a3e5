#pragma once

#include "KelvaroError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <unordered_map>
#include <unordered_set>

// One connection to a season database, opened under a name of its own and closed with the object.
// Opening never creates a file: a missing file, a file that is not a season database, or one that
// lacks a table in `requiredTables` throws KelvaroError naming the file and what is missing; so
// does opening for changes a season whose file or folder is read-only. A read-only folder is
// still opened for reading. SQLite's failures (a damaged file, a full disk) are told in words.
class LeagueDatabase
{
public:
    enum class Mode { ReadWrite, ReadOnly };
    // A season holding triggers, views or other code the program never puts there is refused,
    // naming them; only the repair that removes them opens it as it is.
    enum class Foreign { Refuse, Allow };

    static constexpr const char *FileName = "kv98.mdb";
    // Marks our files, so that a foreign SQLite file is told apart from a season.
    static constexpr int ApplicationId = 0x4b563938; // "KV98"
    // The format of the season files this program makes; older ones are upgraded (Schema::upgrade).
    static constexpr int SchemaVersion = 9;

    // `path` is the season database itself, as pathIn gives it.
    LeagueDatabase(const QStringList &requiredTables, Mode mode, const QString &path,
                   Foreign foreign = Foreign::Refuse);
    ~LeagueDatabase();
    LeagueDatabase(const LeagueDatabase &) = delete;
    LeagueDatabase &operator=(const LeagueDatabase &) = delete;

    // Where the season database of `seasonFolder` is.
    static QString pathIn(const QString &seasonFolder);
    // Makes an empty season file at `path`, which must not exist yet; open it afterwards.
    static void createEmptyFile(const QString &path);

    QSqlDatabase database() const;
    QString path() const { return m_path; }
    // The season folder: where the file is, made absolute when it was opened.
    QString folder() const { return m_folder; }

    bool hasTable(const QString &name) const;

    // The fields of a table, read once per connection: a season's tables keep their fields.
    struct Fields
    {
        QStringList names;  // in ordinal order
        QStringList quoted; // the same, quoted for SQL
        // By the name as stored and by its lower case. Not a QHash: its seeded hash of a name
        // under eight characters (wins, top) costs ten times the lookup; a posting makes over 100.
        std::unordered_map<QString, int> ordinals;
    };
    const Fields &fields(const QString &quotedTable) const;
    // The exact stored name of table `name`, double-quoted for SQL; throws if there is no such
    // table.
    QString quotedTable(const QString &name) const;

    // Prepared statement; throws on a syntax or schema error.
    QSqlQuery prepare(const QString &sql) const;
    // The same, prepared once for this connection and kept for its lifetime: preparing costs more
    // than running the small statements of the record-store layer. Use it through CachedStatement.
    QSqlQuery &cached(const QString &sql) const
    {
        return cached(sql, [&sql] { return sql; });
    }
    // The same, kept under `key`, which must name the one statement `makeSql` gives; for a
    // caller whose statement text costs more to make than a key.
    template <typename MakeSql> QSqlQuery &cached(const QString &key, MakeSql makeSql) const
    {
        auto it = m_statements.find(key);
        return it != m_statements.end() ? it->second : keep(key, makeSql());
    }
    // Binds `values` to the statement's placeholders in order.
    static void bindAll(QSqlQuery &query, const QVariantList &values);
    // Binds `value` to the statement's `index`th "?", by the name prepare() gave it: cheaper than
    // Qt's positional binding, which makes up a name for every value bound.
    static void bind(QSqlQuery &query, int index, const QVariant &value);
    // Runs a prepared statement; throws with the driver's message and `context`.
    static void exec(QSqlQuery &query, const QString &context);
    // The same with the words made only on a failure, for the many small statements of the
    // record store: `makeContext` gives them.
    template <typename MakeContext> static void exec(QSqlQuery &query, MakeContext makeContext)
    {
        if (!query.exec())
            throw failure(query, makeContext());
    }
    // Steps to the next row: false after the last; throws when the step itself fails (a damaged
    // page), which would otherwise look like the end of the rows.
    static bool next(QSqlQuery &query, const QString &context);
    template <typename MakeContext> static bool next(QSqlQuery &query, MakeContext makeContext)
    {
        if (query.next())
            return true;
        if (query.lastError().isValid())
            throw failure(query, makeContext());
        return false;
    }
    // Runs a statement and steps to its first row: false when it gives none.
    template <typename Context> static bool firstRow(QSqlQuery &query, const Context &context)
    {
        exec(query, context);
        return next(query, context);
    }
    // The error a failed run or step of `query` throws.
    static KelvaroError failure(const QSqlQuery &query, const QString &context);
    // Runs one statement without parameters.
    void run(const QString &sql) const;

    static QString quoteIdentifier(const QString &name);
    // What a message about a damaged season adds, so the user knows the way back.
    static QString damageNote();

private:
    QSqlQuery &keep(const QString &key, const QString &sql) const;

    QString m_connection;
    QString m_path;
    QString m_folder; // made once: the posting writes the progress file beside it at every game
    // Node-based, so that a kept statement stays put while others are added.
    mutable std::unordered_map<QString, QSqlQuery> m_statements;
    mutable std::unordered_map<QString, Fields> m_fields;
    mutable std::unordered_set<QString> m_tablesFound; // by the name asked for; none is dropped
};

// One use of a kept statement, forward-only; it is reset when the use ends, so that no read stays
// open on the connection between uses. Uses of the same statement must not overlap.
class CachedStatement
{
public:
    CachedStatement(const LeagueDatabase &db, const QString &sql) : m_query(db.cached(sql)) {}
    template <typename MakeSql>
    CachedStatement(const LeagueDatabase &db, const QString &key, MakeSql makeSql)
        : m_query(db.cached(key, makeSql))
    {}
    ~CachedStatement() { m_query.finish(); }
    CachedStatement(const CachedStatement &) = delete;
    CachedStatement &operator=(const CachedStatement &) = delete;
    QSqlQuery &query() { return m_query; }

private:
    QSqlQuery &m_query;
};

// Begins a transaction and rolls it back unless commit() was called.
class ScopedTransaction
{
public:
    explicit ScopedTransaction(const LeagueDatabase &db);
    ~ScopedTransaction();
    ScopedTransaction(const ScopedTransaction &) = delete;
    ScopedTransaction &operator=(const ScopedTransaction &) = delete;
    void commit();

private:
    void rollback();

    const LeagueDatabase &m_db;
    bool m_open = false;
};
