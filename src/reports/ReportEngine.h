#pragma once

#include "ReportData.h"
#include "ReportDefinition.h"

#include <QPageLayout>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QTextDocument;

// One report produced from its definition file and the season database, and its renderings.
struct Report
{
    QString fileName;
    QString heading;
    QString subtitle;
    int week = 0; // the last week posted
    ReportDefinition::Definition definition;
    ReportTable table; // in the report's order
};

namespace ReportEngine {

// Reads the definition `fileName` (a bare name: the current directory), opens kv98.mdb
// read-only and fills the report. `heading` is the title shown above it; the definition's own
// heading when empty. Throws KelvaroError naming the file and the problem.
Report produce(const QString &fileName, const QString &heading);

// The cell text of `column` for `row`; a figure that cannot be worked out is a dash.
QString cellText(const ReportDefinition::Column &column, const ReportTable &table, int row);
inline QString missing() { return QStringLiteral("\u2014"); }

QString toHtml(const Report &report);
QByteArray toCsv(const Report &report);
std::unique_ptr<QTextDocument> toDocument(const Report &report);
// A4, in the orientation the columns need.
QPageLayout pageLayout(const Report &report);
// Dots per inch that lay a report out as it looks in the PDF; printers are set to it too.
inline constexpr int PrintResolution = 300;
// Prints on `device` with the header row of each table repeated on every page.
void print(const Report &report, QPagedPaintDevice *device);
// Throws KelvaroError when the file cannot be written.
void writePdf(const Report &report, const QString &path);
void writeFile(const QByteArray &bytes, const QString &path);

} // namespace ReportEngine
