#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>
#include <vector>

class LeagueDatabase;

// The rows a report shows: named columns of values; a null value is a figure that cannot be
// worked out (a zero divisor) and prints as a dash.
struct ReportTable
{
    QStringList columns;
    QVector<QVector<QVariant>> rows;
    QString emptyNote; // what to say when there are no rows, when the data knows better
    QString note;      // a line under the table, when the data has something to say of it all
    // Tables of a data set's own beside its rows, which a chart may draw instead of them.
    struct Side;
    std::vector<Side> sideTables;

    // Index of `name`, compared without regard to case as the database does; -1 if absent.
    int column(const QString &name) const;
    // The side table named `name`; none if absent.
    const ReportTable *sideTable(const QString &name) const;
};

struct ReportTable::Side
{
    QString name;
    ReportTable table;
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
// week N is posted, else "After week N (P of G games)".
QString progressLine(const LeagueDatabase &db, int week);
// "; 2 games without a spread answer" when posted games have none; empty when every one has.
QString unansweredLine(const LeagueDatabase &db);
// "; yards from B of G games" for `figures` "yards", when only B of the G posted games came with
// their box scores; empty when all did.
QString boxScoreLine(const LeagueDatabase &db, const QString &figures);

// A season of a format before its upgrade reads on this connection as the upgrade would leave
// it: its teaminfo has the counts of the games with their box scores, every game among them. The
// file is not touched.
void readAsUpgraded(const LeagueDatabase &db);

} // namespace ReportData
