#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

class LeagueDatabase;
struct sqlite3;

// Limits on a report definition's own statement while it runs on a season connection: it may
// only read the season's tables and call plain functions, it is stopped after a time, and no
// single value may grow past a size. Everything is put back when the guard goes.
class StatementGuard
{
public:
    // Called now and then while the statement runs; false stops it as cancelled.
    using KeepGoing = std::function<bool()>;

    StatementGuard(const LeagueDatabase &db, int seconds, int maxValueBytes, KeepGoing keepGoing);
    ~StatementGuard();
    StatementGuard(const StatementGuard &) = delete;
    StatementGuard &operator=(const StatementGuard &) = delete;

    // Why the statement failed, when the guard stopped or refused it; empty otherwise.
    QString reason() const { return m_reason; }
    bool cancelled() const { return m_cancelled; }
    // The fields the statement reads, by table, as SQLite saw them while preparing it.
    const QHash<QString, QStringList> &reads() const { return m_reads; }

private:
    static int authorize(void *guard, int action, const char *first, const char *second,
                         const char *database, const char *trigger);
    static int progress(void *guard);

    sqlite3 *m_handle = nullptr;
    int m_seconds;
    int m_previousLength = 0;
    KeepGoing m_keepGoing;
    QElapsedTimer m_clock;
    qint64 m_lastAsked = 0;
    QString m_reason;
    QHash<QString, QStringList> m_reads;
    bool m_cancelled = false;
};
