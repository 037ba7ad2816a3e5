#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class LeagueDatabase;

// The rows a report shows: named columns of values; a null value is a figure that cannot be
// worked out (a zero divisor) and prints as a dash.
struct ReportTable
{
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    QString emptyNote; // what to say when there are no rows, when the data knows better

    // Index of `name`, compared without regard to case as the database does; -1 if absent.
    int column(const QString &name) const;
};

namespace ReportData {

// The data sets the program computes itself, by the names report files use.
QStringList dataSetNames();
ReportTable dataSet(const QString &name, const LeagueDatabase &db);
inline constexpr int MaxSelectRows = 10000;

// What a report definition's statement may take.
struct Limits
{
    int seconds = 30;
    int maxResultBytes = 64 * 1024 * 1024; // all the values of all rows together
    // Asked now and then while the statement runs; false cancels it. None: never asked.
    std::function<bool()> keepGoing;
};

// One SELECT on the read-only season database, allowed only to read the season's tables and
// call plain functions. Throws KelvaroError naming `source` on an SQL error, an action it may not
// take, a run past the time limit or a cancel, a result past the size limit, or more than
// MaxSelectRows rows.
ReportTable select(const QString &sql, const LeagueDatabase &db, const QString &source,
                   const Limits &limits = {});

// "After week N": N is the highest week in the score log, 0 before the first posting.
int lastPostedWeek(const LeagueDatabase &db);
// The report's subtitle for N, the lastPostedWeek: "After week N" once every game scheduled for
// week N is posted, else "After week N (P of G games)"; then, when posted games have no spread
// answer, "; 2 games without a spread answer".
QString progressLine(const LeagueDatabase &db, int week);

} // namespace ReportData
