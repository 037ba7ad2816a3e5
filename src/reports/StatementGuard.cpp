#include "StatementGuard.h"

#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"

#include <QSet>
#include <QSqlDriver>
#include <sqlite3.h>

namespace {

// Virtual machine steps between two looks at the clock.
constexpr int StepsPerCheck = 10000;
// How often the caller is asked whether to go on, so that a window stays responsive.
constexpr int AskEveryMs = 50;

// Functions that only compute a value from their arguments: no files, no extensions, no
// changes to the connection.
const QSet<QByteArray> &plainFunctions()
{
    static const QSet<QByteArray> names = {
        "abs",      "avg",        "char",      "coalesce",     "count",        "date",
        "datetime", "format",     "glob",      "group_concat", "hex",          "ifnull",
        "iif",      "instr",      "julianday", "length",       "like",         "likelihood",
        "likely",   "lower",      "ltrim",     "max",          "min",          "nullif",
        "printf",   "quote",      "replace",   "round",        "rtrim",        "sign",
        "strftime", "substr",     "substring", "sum",          "time",         "total",
        "trim",     "typeof",     "unicode",   "unlikely",     "upper",        "ceil",
        "ceiling",  "floor",      "trunc",     "mod",          "pow",          "power",
        "sqrt",     "exp",        "ln",        "log",          "log10",        "log2",
        "pi",       "row_number", "rank",      "dense_rank",   "percent_rank", "cume_dist",
        "ntile",    "lag",        "lead",      "first_value",  "last_value",   "nth_value"};
    return names;
}

QString text(const char *s)
{
    return QString::fromUtf8(s ? s : "");
}

} // namespace

StatementGuard::StatementGuard(const LeagueDatabase &db, int seconds, int maxValueBytes,
                               KeepGoing keepGoing)
    : m_seconds(seconds), m_keepGoing(std::move(keepGoing))
{
    const QVariant handle = db.database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
        m_handle = *static_cast<sqlite3 *const *>(handle.constData());
    if (!m_handle)
        throw KelvaroError(QStringLiteral("The season database \"%1\" cannot run a report's "
                                          "statement: its connection is not SQLite.")
                               .arg(db.path()));
    m_clock.start();
    m_previousLength = sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, maxValueBytes);
    sqlite3_set_authorizer(m_handle, &StatementGuard::authorize, this);
    sqlite3_progress_handler(m_handle, StepsPerCheck, &StatementGuard::progress, this);
}

StatementGuard::~StatementGuard()
{
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    sqlite3_set_authorizer(m_handle, nullptr, nullptr);
    sqlite3_limit(m_handle, SQLITE_LIMIT_LENGTH, m_previousLength);
}

int StatementGuard::authorize(void *guard, int action, const char *first, const char *second,
                              const char *, const char *)
{
    auto *self = static_cast<StatementGuard *>(guard);
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        // The schema table would show how the file is made, not the season.
        if (qstrnicmp(first, "sqlite_", 7) != 0) {
            // The row number every table has is no field of it.
            static const QStringList rowNumber = {QStringLiteral("rowid"), QStringLiteral("oid"),
                                                  QStringLiteral("_rowid_")};
            QStringList &fields = self->m_reads[text(first)];
            if (second && *second && !rowNumber.contains(text(second), Qt::CaseInsensitive) &&
                !fields.contains(text(second)))
                fields << text(second);
            return SQLITE_OK;
        }
        self->m_reason =
            QStringLiteral("it reads \"%1\", which is not a table of the season").arg(text(first));
        return SQLITE_DENY;
    case SQLITE_FUNCTION:
        if (plainFunctions().contains(QByteArray(second).toLower()))
            return SQLITE_OK;
        self->m_reason = QStringLiteral("it calls the function \"%1\", which a report may not use")
                             .arg(text(second));
        return SQLITE_DENY;
    case SQLITE_PRAGMA:
        self->m_reason =
            QStringLiteral("it runs the pragma \"%1\"; a report may only read the season")
                .arg(text(first));
        return SQLITE_DENY;
    default:
        self->m_reason =
            QStringLiteral("it does more than read the season (action %1)").arg(action);
        return SQLITE_DENY;
    }
}

int StatementGuard::progress(void *guard)
{
    auto *self = static_cast<StatementGuard *>(guard);
    const qint64 elapsed = self->m_clock.elapsed();
    if (elapsed > qint64(self->m_seconds) * 1000) {
        self->m_reason =
            QStringLiteral("its statement ran for more than %1 seconds and was stopped")
                .arg(self->m_seconds);
        return 1;
    }
    if (self->m_keepGoing && elapsed - self->m_lastAsked >= AskEveryMs) {
        self->m_lastAsked = elapsed;
        if (!self->m_keepGoing()) {
            self->m_cancelled = true;
            self->m_reason = QStringLiteral("it was cancelled");
            return 1;
        }
    }
    return 0;
}
