#pragma once

#include <QString>
#include <QStringList>
#include <QVector>
#include <QtGlobal>

// A report definition file (.rpt): a JSON object naming the report's data, its columns, their
// order and the optional group headings, summary row and charts.
namespace ReportDefinition {

enum class Format { Text, Integer, Decimal, Percent, MinutesSeconds, Record };
enum class Align { Left, Right, Center };
enum class Orientation { Portrait, Landscape };
enum class Summary { None, Sum, Average };
enum class ChartKind { None, Bar, Scatter };

inline constexpr int MaxDecimals = 6;
// The largest .rpt read, and the most columns it may have and characters a heading may take: a
// page holds a dozen columns, and each more makes every rendering slower.
inline constexpr qint64 MaxFileBytes = 1024 * 1024;
inline constexpr int MaxColumns = 64;
inline constexpr int MaxHeadingLength = 200;
inline constexpr int MaxCharts = 8;

struct Column
{
    QString heading;
    QStringList fields; // one field; two or three for a W-L-T record; none for the rank
    bool rank = false;
    Format format = Format::Text;
    int decimals = 0;
    Align align = Align::Left;
    bool csvOnly = false; // a figure for spreadsheets beside a text the page shows
};

struct SortKey
{
    QString field;
    bool descending = false;
};

struct Chart
{
    ChartKind kind = ChartKind::None;
    QString title;
    QString label; // the field naming each bar or point
    QString x;     // the bar's value, or the point's x
    QString y;     // the point's y
    QString xTitle;
    QString yTitle;
    QString table;         // a side table of the data set; the report's own rows when empty
    QString series;        // the field that parts the points into series, each in its colour
    bool averages = true;  // the points' average x and y as dashed lines
    bool diagonal = false; // the line y = x, where a point would show a forecast borne out

    // Every field the chart reads from its table.
    QStringList fieldsUsed() const;
};

struct Definition
{
    QString heading;
    Orientation orientation = Orientation::Portrait;
    QString select;  // one SQL SELECT, or
    QString dataSet; // the name of a data set computed by the program
    QVector<Column> columns;
    QVector<SortKey> sort;
    QString lastWhenZero; // rows whose field is 0 (teams with no games) go after the others
    // What of the report only games posted with their box scores give ("yards"): the subtitle
    // then says from how many of the games; empty when every figure counts every game.
    QString fromBoxScores;
    QString groupField;
    QString groupHeading;   // "%1" stands for the group's value
    bool groupRows = false; // headings as rows of one table, rather than a table per group
    Summary summary = Summary::None;
    QString summaryLabel;
    QVector<Chart> charts; // drawn after the table, in order
    QString emptyText;
    QString orderText; // what the rows are ordered by, said after the subtitle

    // Every field the definition reads from the report's own rows.
    QStringList fieldsUsed() const;
};

// Throws KelvaroError naming `source` and the problem: not JSON, a missing part, an unknown
// format, alignment, data set or kind of chart, or an SQL text that is not a single SELECT.
Definition parse(const QByteArray &bytes, const QString &source);
// Reads the file at `path` (a bare name is looked for in the current directory); messages name
// the file by its own name.
Definition read(const QString &path);

// True for exactly one SELECT statement (a trailing semicolon and comments allowed).
bool isSingleSelect(const QString &sql);

} // namespace ReportDefinition
