#pragma once

#include "ReportData.h"
#include "ReportDefinition.h"

#include <QPageLayout>
#include <QString>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QTextDocument;

// One report produced from its definition file and the season database, and its renderings.
struct Report
{
    QString fileName;
    QString heading;
    QString subtitle;
    int week = 0;         // the last week posted
    QString seasonFolder; // where it was produced from; its files are never written over
    ReportDefinition::Definition definition;
    ReportTable table; // in the report's order
};

namespace ReportEngine {

// Reads the definition `fileName` (a bare name, or a path from `seasonFolder`) and kv98.mdb of the
// season in `seasonFolder` (absolute), read-only, and fills the report. `heading` is the title
// shown above it; the definition's own heading when empty. A definition's own statement runs
// within `limits`. Throws KelvaroError naming the file and the problem.
Report produce(const QString &seasonFolder, const QString &fileName, const QString &heading,
               const ReportData::Limits &limits = {});

// The cell text of `column` for `row`; a figure that cannot be worked out is a dash.
QString cellText(const ReportDefinition::Column &column, const ReportTable &table, int row);
inline QString missing()
{
    return QStringLiteral("\u2014");
}
// Every row's cell texts, column by column.
QVector<QStringList> cellTexts(const Report &report);

// The rows of each group in order of first appearance, under the group's value; one group of
// all rows when the report is not grouped.
using Group = std::pair<QString, QVector<int>>;
QVector<Group> groups(const Report &report);
QString groupHeading(const Report &report, const QString &value);
// The tables a report shows: one of all groups, each opening with its heading row when
// `headed`, or a table per group under its heading as `caption`; the summary row ends the last.
struct TablePart
{
    QVector<Group> groups;
    bool headed = false;
    bool withSummary = false;
    QString caption;
};
QVector<TablePart> tableParts(const Report &report);
// The report row shown in row `tableRow` of table `table` of the tableParts; none for a
// heading, group heading or summary row.
std::optional<int> rowAt(const Report &report, int table, int tableRow);
bool hasSummary(const Report &report);
// The summary row's text under each column: the sum or average under figures, the label under
// the first text column.
QStringList summaryRow(const Report &report);
// The columns the viewer, the pages and the HTML show: all but those kept for CSV.
QVector<ReportDefinition::Column> pageColumns(const Report &report);
// What a report without rows says.
QString emptyNote(const Report &report);

QString toHtml(const Report &report);
// UTF-8 after a byte-order mark, lines ended by CR LF, minus signs as the ASCII hyphen-minus.
QByteArray toCsv(const Report &report);
// The report as the viewer shows it: the HTML's tables, its chart drawn at the document's
// font size.
std::unique_ptr<QTextDocument> toDocument(const Report &report);
// The document of the viewer `shown` of `report` cut to what its tables' column widths depend on:
// each table's heading row, group headings and summary, and one row of every column's widest
// cell at `shown`'s font. At any width its headings wrap as `shown`'s do, for a fraction of the
// layout.
std::unique_ptr<QTextDocument> widthsDocument(const Report &report, const QTextDocument &shown);
// The page size given, in the orientation the definition asks for.
QPageLayout pageLayout(const Report &report, const QPageSize &size = QPageSize(QPageSize::A4));
// Dots per inch that lay a report out as it looks in the PDF; printers are set to it too.
inline constexpr int PrintResolution = 300;
// Prints on `device` in its page size, our own page layout (ReportPages).
void print(const Report &report, QPagedPaintDevice *device);
QByteArray toPdf(const Report &report);
// Write beside `path` and rename into place, so a failed write leaves an old file whole. Throw
// KelvaroError when the file cannot be written, when `path` is a file of the season the report
// was produced from, or when it exists and is not a regular file.
void writePdf(const Report &report, const QString &path);
// Refuses to write over a file of the season in `seasonFolder` or of any season
// (SeasonFiles::writeOutput).
void writeFile(const QByteArray &bytes, const QString &path, const QString &seasonFolder);

} // namespace ReportEngine
