#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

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
// One SELECT on the read-only season database; throws naming `source` on an SQL error or when
// it gives more than MaxSelectRows rows.
ReportTable select(const QString &sql, const LeagueDatabase &db, const QString &source);

// "After week N": N is the highest week in the score log, 0 before the first posting.
int lastPostedWeek(const LeagueDatabase &db);
// The report's subtitle: "After week N" once every game scheduled for week N is posted, else
// "After week N (P of G games)".
QString progressLine(const LeagueDatabase &db);

} // namespace ReportData
