#include "ReportEngine.h"

#include "ChartPng.h"
#include "ReportChart.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/WholeFile.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>

using ReportDefinition::Align;
using ReportDefinition::Column;
using ReportDefinition::Format;

namespace ReportEngine {

namespace {

// A group's value and its rows.
using Group = std::pair<QString, QVector<int>>;

// Null sorts last in either direction.
bool before(const QVariant &a, const QVariant &b, bool descending)
{
    if (a.isNull() || b.isNull())
        return !a.isNull() && b.isNull();
    const QPartialOrdering order = QVariant::compare(a, b);
    return descending ? order == QPartialOrdering::Greater : order == QPartialOrdering::Less;
}

void sortRows(const ReportDefinition::Definition &d, ReportTable &table)
{
    QVector<std::pair<int, bool>> keys;
    for (const ReportDefinition::SortKey &k : d.sort)
        keys << std::pair{table.column(k.field), k.descending};
    const int zeroField = d.lastWhenZero.isEmpty() ? -1 : table.column(d.lastWhenZero);
    std::stable_sort(table.rows.begin(), table.rows.end(), [&](const auto &a, const auto &b) {
        if (zeroField >= 0) {
            const bool aNone = a.at(zeroField).toDouble() == 0,
                       bNone = b.at(zeroField).toDouble() == 0;
            if (aNone != bNone)
                return bNone;
        }
        for (const auto &[field, descending] : keys) {
            if (before(a.at(field), b.at(field), descending))
                return true;
            if (before(b.at(field), a.at(field), descending))
                return false;
        }
        return false;
    });
}

QString number(double value, int decimals)
{
    // A figure that rounds to zero prints without a sign.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0;
    return QString::number(value, 'f', decimals);
}

const char *alignment(Align align)
{
    switch (align) {
    case Align::Right:
        return "right";
    case Align::Center:
        return "center";
    case Align::Left:
        break;
    }
    return "left";
}

// The rows of each group in order of first appearance; one group of all rows when ungrouped.
QVector<Group> groups(const Report &report)
{
    QVector<Group> result;
    const int field = report.definition.groupField.isEmpty()
                          ? -1
                          : report.table.column(report.definition.groupField);
    for (int row = 0; row < report.table.rows.size(); ++row) {
        const QString key = field < 0 ? QString() : report.table.rows.at(row).at(field).toString();
        if (result.isEmpty() || result.constLast().first != key)
            result << std::pair{key, QVector<int>{}};
        result.last().second << row;
    }
    return result;
}

bool summable(const Column &c)
{
    return !c.rank && c.format != Format::Text && c.format != Format::Record;
}

// The values of `column`'s fields in its format; none when one of them is missing.
std::optional<QString> formatted(const Column &column, const QVector<QVariant> &fields)
{
    for (const QVariant &v : fields) {
        if (v.isNull())
            return std::nullopt;
    }
    const QVariant &v = fields.constFirst();
    switch (column.format) {
    case Format::Text:
        return v.toString();
    case Format::Integer:
        return number(v.toDouble(), 0);
    case Format::Decimal:
        return number(v.toDouble(), column.decimals);
    case Format::Percent:
        return number(v.toDouble() * 100, column.decimals) + QLatin1Char('%');
    case Format::MinutesSeconds: {
        // A duration is stored as a fraction of a day.
        const qint64 seconds = std::llround(v.toDouble() * 86400);
        return QStringLiteral("%1:%2")
            .arg(seconds / 60, 2, 10, QLatin1Char('0'))
            .arg(seconds % 60, 2, 10, QLatin1Char('0'));
    }
    case Format::Record: {
        QStringList parts;
        for (const QVariant &f : fields)
            parts << number(f.toDouble(), 0);
        return parts.join(QLatin1Char('-'));
    }
    }
    return v.toString();
}

// A page shows a missing figure as a dash, a CSV file as an empty cell.
std::optional<QString> cell(const Column &column, const ReportTable &table, int row)
{
    if (column.rank)
        return QString::number(row + 1);
    const QVector<QVariant> &values = table.rows.at(row);
    QVector<QVariant> fields;
    for (const QString &name : column.fields)
        fields << values.at(table.column(name));
    return formatted(column, fields);
}

QString summaryText(const Report &report, const Column &c)
{
    const int field = report.table.column(c.fields.constFirst());
    double sum = 0;
    int count = 0;
    for (const QVector<QVariant> &row : report.table.rows) {
        if (!row.at(field).isNull()) {
            sum += row.at(field).toDouble();
            ++count;
        }
    }
    const bool average = report.definition.summary == ReportDefinition::Summary::Average;
    const QVariant value = average ? (count ? QVariant(sum / count) : QVariant()) : QVariant(sum);
    Column shown = c;
    if (average && shown.format == Format::Integer) {
        shown.format = Format::Decimal;
        shown.decimals = 1;
    }
    return formatted(shown, {value}).value_or(missing());
}

QString chartImage(const Report &report)
{
    const QByteArray png = ChartPng::encode(ReportChart::draw(report.definition.chart, report.table));
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString groupHeading(const Report &report, const QString &value)
{
    return QString(report.definition.groupHeading)
        .replace(QStringLiteral("%1"), value)
        .toHtmlEscaped();
}

// The columns a page shows.
QVector<Column> pageColumns(const Report &report)
{
    QVector<Column> columns;
    for (const Column &c : report.definition.columns) {
        if (!c.csvOnly)
            columns << c;
    }
    return columns;
}

// One table; with `headed`, each group opens with a heading row across the columns.
QString tableHtml(const Report &report, const QVector<Group> &parts, bool headed, bool withSummary)
{
    const QVector<Column> columns = pageColumns(report);
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "width=\"100%\" style=\"border-collapse: collapse\">"
                                  "<thead><tr bgcolor=\"#dde4ee\">");
    for (const Column &c : columns)
        html += QStringLiteral("<th align=\"%1\">%2</th>")
                    .arg(QString::fromLatin1(alignment(c.align)), c.heading.toHtmlEscaped());
    html += QStringLiteral("</tr></thead><tbody>");
    for (const auto &[value, rows] : parts) {
        if (headed)
            html += QStringLiteral("<tr bgcolor=\"#f3efe2\"><td colspan=\"%1\"><b>%2</b></td></tr>")
                        .arg(columns.size())
                        .arg(groupHeading(report, value));
        for (int row : rows) {
            html += QStringLiteral("<tr>");
            for (const Column &c : columns)
                html += QStringLiteral("<td align=\"%1\" style=\"white-space: nowrap\">%2</td>")
                            .arg(QString::fromLatin1(alignment(c.align)),
                                 cellText(c, report.table, row).toHtmlEscaped());
            html += QStringLiteral("</tr>");
        }
    }
    if (withSummary) {
        html += QStringLiteral("<tr bgcolor=\"#f1f1f1\">");
        bool labelled = false;
        for (const Column &c : columns) {
            QString text;
            if (summable(c))
                text = summaryText(report, c);
            else if (!labelled && c.format == Format::Text) {
                text = report.definition.summaryLabel;
                labelled = true;
            }
            html += QStringLiteral("<td align=\"%1\"><b>%2</b></td>")
                        .arg(QString::fromLatin1(alignment(c.align)), text.toHtmlEscaped());
        }
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table>");
}

QString csvField(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Puts rows in the definition's order and checks that every field it names exists.
Report assemble(const QString &fileName, const QString &heading, int lastWeek,
                ReportDefinition::Definition definition, ReportTable table)
{
    for (const QString &field : definition.fieldsUsed()) {
        if (table.column(field) < 0)
            throw KelvaroError(
                QStringLiteral("The report file \"%1\" cannot be used: it names the column "
                               "\"%2\", which its data does not have.")
                    .arg(fileName, field));
    }
    sortRows(definition, table);
    Report report;
    report.fileName = fileName;
    report.heading = heading.isEmpty() ? definition.heading : heading;
    report.subtitle = QStringLiteral("After week %1").arg(lastWeek);
    report.definition = std::move(definition);
    report.table = std::move(table);
    return report;
}

} // namespace


Report produce(const QString &fileName, const QString &heading)
{
    ReportDefinition::Definition definition = ReportDefinition::read(fileName);
    try {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly);
        ReportTable table = definition.select.isEmpty()
                                ? ReportData::dataSet(definition.dataSet, db)
                                : ReportData::select(definition.select, db, fileName);
        return assemble(fileName, heading, ReportData::lastPostedWeek(db), std::move(definition),
                        std::move(table));
    } catch (const KelvaroError &e) {
        if (e.message().contains(fileName))
            throw;
        throw KelvaroError(
            QStringLiteral("The report \"%1\" cannot be produced: %2").arg(fileName, e.message()));
    }
}

QString cellText(const Column &column, const ReportTable &table, int row)
{
    return cell(column, table, row).value_or(missing());
}

QString toHtml(const Report &report)
{
    const auto &d = report.definition;
    QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body><h2 align=\"center\">%1</h2><p align=\"center\">%2</p>")
            .arg(report.heading.toHtmlEscaped(), report.subtitle.toHtmlEscaped());
    if (report.table.rows.isEmpty()) {
        const QString note =
            report.table.emptyNote.isEmpty() ? d.emptyText : report.table.emptyNote;
        return html + QStringLiteral("<p align=\"center\"><i>%1</i></p></body></html>")
                          .arg(note.toHtmlEscaped());
    }
    const QVector<Group> parts = groups(report);
    const bool summary = d.summary != ReportDefinition::Summary::None;
    if (d.groupField.isEmpty() || d.groupRows) {
        html += tableHtml(report, parts, !d.groupField.isEmpty(), summary);
    } else {
        for (int i = 0; i < parts.size(); ++i)
            html += QStringLiteral("<h3>%1</h3>").arg(groupHeading(report, parts.at(i).first)) +
                    tableHtml(report, {parts.at(i)}, false, summary && i == parts.size() - 1);
    }
    if (d.chart.kind != ReportDefinition::ChartKind::None)
        html += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"640\"></p>")
                    .arg(chartImage(report));
    return html + QStringLiteral("</body></html>");
}

QByteArray toCsv(const Report &report)
{
    const auto &d = report.definition;
    const bool grouped = !d.groupField.isEmpty();
    QStringList header;
    if (grouped)
        header << csvField(d.groupField);
    for (const Column &c : d.columns)
        header << csvField(c.heading);
    QString csv = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    const int groupColumn = grouped ? report.table.column(d.groupField) : -1;
    for (int row = 0; row < report.table.rows.size(); ++row) {
        QStringList cells;
        if (grouped)
            cells << csvField(report.table.rows.at(row).at(groupColumn).toString());
        for (const Column &c : d.columns) {
            cells << csvField(cell(c, report.table, row).value_or(QString()));
        }
        csv += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return csv.toUtf8();
}

QPageLayout pageLayout(const Report &report)
{
    const bool landscape =
        report.definition.orientation == ReportDefinition::Orientation::Landscape;
    return QPageLayout(QPageSize(QPageSize::A4),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> toDocument(const Report &report)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    document->setDefaultFont(font);
    document->setHtml(toHtml(report));
    return document;
}

void print(const Report &report, QPagedPaintDevice *device)
{
    device->setPageLayout(pageLayout(report));
    toDocument(report)->print(device);
}

void writePdf(const Report &report, const QString &path)
{
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setTitle(report.heading);
        writer.setCreator(QStringLiteral("Kelvaro 98"));
        writer.setResolution(PrintResolution);
        print(report, &writer);
    }
    writeFile(pdf, path);
}

void writeFile(const QByteArray &bytes, const QString &path)
{
    WholeFile::replace(path, bytes, QStringLiteral("The report output"));
}

} // namespace ReportEngine
