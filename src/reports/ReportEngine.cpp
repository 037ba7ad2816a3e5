#include "ReportEngine.h"

#include "ChartPng.h"
#include "ChartTextObject.h"
#include "PageFaces.h"
#include "PagePdf.h"
#include "ReportChart.h"
#include "ReportPages.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonFiles.h"

#include <QBuffer>
#include <QDir>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

using ReportDefinition::Align;
using ReportDefinition::Column;
using ReportDefinition::Format;

namespace ReportEngine {

namespace {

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
    // Most figures are whole: written as integers, they skip the decimal conversion.
    if (decimals == 0 && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(qint64(value));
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

bool summable(const Column &c)
{
    return !c.rank && c.format != Format::Text && c.format != Format::Record;
}

// The values at `fields` of `values` in `column`'s format; none when one of them is missing.
std::optional<QString> formatted(const Column &column, const QVector<QVariant> &values,
                                 const QVector<int> &fields)
{
    for (const int f : fields) {
        if (values.at(f).isNull())
            return std::nullopt;
    }
    const QVariant &v = values.at(fields.constFirst());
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
        for (const int f : fields)
            parts << number(values.at(f).toDouble(), 0);
        return parts.join(QLatin1Char('-'));
    }
    }
    return v.toString();
}

// The positions in the table's rows of the fields `column` shows.
QVector<int> fieldsOf(const Column &column, const ReportTable &table)
{
    QVector<int> positions;
    for (const QString &name : column.fields)
        positions << table.column(name);
    return positions;
}

// Those of each of `columns`, looked up once rather than for every row.
QVector<QVector<int>> fieldsOf(const QVector<Column> &columns, const ReportTable &table)
{
    QVector<QVector<int>> fields;
    fields.reserve(columns.size());
    for (const Column &c : columns)
        fields << fieldsOf(c, table);
    return fields;
}

// A page shows a missing figure as a dash, a CSV file as an empty cell.
std::optional<QString> cell(const Column &column, const QVector<int> &fields,
                            const ReportTable &table, int row)
{
    if (column.rank)
        return QString::number(row + 1);
    return formatted(column, table.rows.at(row), fields);
}

std::optional<QString> cell(const Column &column, const ReportTable &table, int row)
{
    return cell(column, fieldsOf(column, table), table, row);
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
    return formatted(shown, {value}, {0}).value_or(missing());
}

QString chartImage(const ReportChart::Chart &chart)
{
    const QByteArray png = ChartPng::encode(ReportChart::image(chart, 900));
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

// One table; with `headed`, each group opens with a heading row across the columns. Short of the
// full width: Qt rounds the columns of a table of 100% up to 3 pixels past the page, and the
// viewer would scroll sideways for them.
QString tableHtml(const Report &report, const QVector<QStringList> &cells,
                  const QVector<Group> &parts, bool headed, bool withSummary)
{
    const QVector<Column> columns = pageColumns(report);
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                                  "width=\"99.5%\" style=\"border-collapse: collapse\">"
                                  "<thead><tr bgcolor=\"#dde4ee\">");
    for (const Column &c : columns)
        html += QStringLiteral("<th align=\"%1\">%2</th>")
                    .arg(QString::fromLatin1(alignment(c.align)), c.heading.toHtmlEscaped());
    html += QStringLiteral("</tr></thead><tbody>");
    for (const auto &[value, rows] : parts) {
        if (headed)
            html += QStringLiteral("<tr bgcolor=\"#f3efe2\"><td colspan=\"%1\"><b>%2</b></td></tr>")
                        .arg(columns.size())
                        .arg(groupHeading(report, value).toHtmlEscaped());
        for (int row : rows) {
            html += QStringLiteral("<tr>");
            for (int c = 0; c < columns.size(); ++c)
                html += QStringLiteral("<td align=\"%1\" style=\"white-space: nowrap\">%2</td>")
                            .arg(QString::fromLatin1(alignment(columns.at(c).align)),
                                 cells.at(row).at(c).toHtmlEscaped());
            html += QStringLiteral("</tr>");
        }
    }
    if (withSummary) {
        html += QStringLiteral("<tr bgcolor=\"#f1f1f1\">");
        const QStringList texts = summaryRow(report);
        for (int i = 0; i < columns.size(); ++i)
            html += QStringLiteral("<td align=\"%1\"><b>%2</b></td>")
                        .arg(QString::fromLatin1(alignment(columns.at(i).align)),
                             texts.at(i).toHtmlEscaped());
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table>");
}

// The tables of `parts`, each under its caption.
QString tablesHtml(const Report &report, const QVector<QStringList> &cells,
                   const QVector<TablePart> &parts)
{
    QString html;
    for (const TablePart &part : parts) {
        if (!part.caption.isEmpty())
            html += QStringLiteral("<h3>%1</h3>").arg(part.caption.toHtmlEscaped());
        html += tableHtml(report, cells, part.groups, part.headed, part.withSummary);
    }
    return html;
}

// The page as HTML; the viewer draws the chart itself and leaves the image out.
QString html(const Report &report, bool withChartImage)
{
    QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                       "<body><h2 align=\"center\">%1</h2><p align=\"center\">%2</p>")
            .arg(report.heading.toHtmlEscaped(), report.subtitle.toHtmlEscaped());
    if (report.table.rows.isEmpty())
        return html + QStringLiteral("<p align=\"center\"><i>%1</i></p></body></html>")
                          .arg(emptyNote(report).toHtmlEscaped());
    html += tablesHtml(report, cellTexts(report), tableParts(report));
    if (!report.table.note.isEmpty())
        html += QStringLiteral("<p>%1</p>").arg(report.table.note.toHtmlEscaped());
    if (withChartImage) {
        for (const ReportChart::Chart &chart : ReportChart::chartsOf(report))
            html += QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"640\"></p>")
                        .arg(chartImage(chart));
    }
    return html + QStringLiteral("</body></html>");
}

// Column names a spreadsheet can tell apart: a heading that repeats ("Score") takes the heading
// of the column before it ("Away Score"), and a number if that is not enough.
QStringList csvHeadings(const QVector<Column> &columns)
{
    QStringList headings;
    for (const Column &c : columns)
        headings << c.heading;
    QStringList unique;
    for (int i = 0; i < headings.size(); ++i) {
        QString name = headings.at(i);
        if (headings.count(name) > 1 && i > 0 && !headings.at(i - 1).isEmpty())
            name = headings.at(i - 1) + QLatin1Char(' ') + name;
        const QString base = name;
        for (int n = 2; unique.contains(name); ++n)
            name = QStringLiteral("%1 %2").arg(base).arg(n);
        unique << name;
    }
    return unique;
}

// A CSV cell holds a percentage as the number alone, so a spreadsheet can compute with it.
QString csvCell(const Column &column, const QVector<int> &fields, const ReportTable &table, int row)
{
    QString text = cell(column, fields, table, row).value_or(QString());
    if (column.format == Format::Percent && text.endsWith(QLatin1Char('%')))
        text.chop(1);
    return text;
}

// Puts rows in the definition's order and checks that every field it names exists.
Report assemble(const QString &fileName, const QString &heading, const LeagueDatabase &db,
                ReportDefinition::Definition definition, ReportTable table)
{
    const auto refuse = [&fileName](const QString &what) {
        throw KelvaroError(QStringLiteral("The report file \"%1\" cannot be used: it names %2, "
                                          "which its data does not have.")
                               .arg(fileName, what));
    };
    const auto check = [&refuse](const QStringList &fields, const ReportTable &of) {
        for (const QString &field : fields) {
            if (of.column(field) < 0)
                refuse(QStringLiteral("the column \"%1\"").arg(field));
        }
    };
    check(definition.fieldsUsed(), table);
    for (const ReportDefinition::Chart &chart : definition.charts) {
        if (chart.table.isEmpty())
            continue;
        const ReportTable *side = table.sideTable(chart.table);
        if (side)
            check(chart.fieldsUsed(), *side);
        else
            refuse(QStringLiteral("the table \"%1\"").arg(chart.table));
    }
    sortRows(definition, table);
    Report report;
    report.fileName = fileName;
    report.heading = heading.isEmpty() ? definition.heading : heading;
    report.week = ReportData::lastPostedWeek(db);
    report.subtitle = ReportData::progressLine(db, report.week);
    if (!definition.orderText.isEmpty())
        report.subtitle += QStringLiteral("; ") + definition.orderText;
    if (!definition.fromBoxScores.isEmpty())
        report.subtitle += ReportData::boxScoreLine(db, definition.fromBoxScores);
    report.subtitle += ReportData::unansweredLine(db);
    report.definition = std::move(definition);
    report.table = std::move(table);
    return report;
}

} // namespace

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

QString groupHeading(const Report &report, const QString &value)
{
    return QString(report.definition.groupHeading).replace(QStringLiteral("%1"), value);
}

QVector<TablePart> tableParts(const Report &report)
{
    const ReportDefinition::Definition &d = report.definition;
    const QVector<Group> parts = groups(report);
    if (d.groupField.isEmpty() || d.groupRows)
        return {{parts, !d.groupField.isEmpty(), hasSummary(report), QString()}};
    QVector<TablePart> tables;
    for (int i = 0; i < parts.size(); ++i)
        tables << TablePart{{parts.at(i)},
                            false,
                            hasSummary(report) && i == parts.size() - 1,
                            groupHeading(report, parts.at(i).first)};
    return tables;
}

std::optional<int> rowAt(const Report &report, int table, int tableRow)
{
    const QVector<TablePart> parts = tableParts(report);
    if (report.table.rows.isEmpty() || table < 0 || table >= parts.size())
        return std::nullopt;
    const TablePart &part = parts.at(table);
    int row = tableRow - 1; // past the column headings
    for (const Group &group : part.groups) {
        if (part.headed && row-- == 0)
            return std::nullopt;
        if (row >= 0 && row < group.second.size())
            return group.second.at(row);
        row -= int(group.second.size());
    }
    return std::nullopt;
}

bool hasSummary(const Report &report)
{
    return report.definition.summary != ReportDefinition::Summary::None;
}

QVector<Column> pageColumns(const Report &report)
{
    QVector<Column> columns;
    for (const Column &c : report.definition.columns) {
        if (!c.csvOnly)
            columns << c;
    }
    return columns;
}

QStringList summaryRow(const Report &report)
{
    QStringList texts;
    bool labelled = false;
    for (const Column &c : pageColumns(report)) {
        QString text;
        if (summable(c))
            text = summaryText(report, c);
        else if (!labelled && c.format == Format::Text) {
            text = report.definition.summaryLabel;
            labelled = true;
        }
        texts << text;
    }
    return texts;
}

QString emptyNote(const Report &report)
{
    return report.table.emptyNote.isEmpty() ? report.definition.emptyText : report.table.emptyNote;
}

Report produce(const QString &seasonFolder, const QString &fileName, const QString &heading,
               const ReportData::Limits &limits)
{
    const QDir folder(seasonFolder);
    ReportDefinition::Definition definition = ReportDefinition::read(folder.filePath(fileName));
    try {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly,
                                LeagueDatabase::pathIn(folder.absolutePath()));
        ReportData::readAsUpgraded(db);
        ReportTable table = definition.select.isEmpty()
                                ? ReportData::dataSet(definition.dataSet, db)
                                : ReportData::select(definition.select, db, fileName, limits);
        Report report = assemble(fileName, heading, db, std::move(definition), std::move(table));
        report.seasonFolder = folder.absolutePath();
        return report;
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

QVector<QStringList> cellTexts(const Report &report)
{
    const auto &columns = pageColumns(report);
    const QVector<QVector<int>> fields = fieldsOf(columns, report.table);
    QVector<QStringList> rows;
    rows.reserve(report.table.rows.size());
    for (int row = 0; row < report.table.rows.size(); ++row) {
        QStringList texts;
        texts.reserve(columns.size());
        for (int c = 0; c < columns.size(); ++c)
            texts << cell(columns.at(c), fields.at(c), report.table, row).value_or(missing());
        rows << texts;
    }
    return rows;
}

QString toHtml(const Report &report)
{
    return html(report, true);
}

QByteArray toCsv(const Report &report)
{
    const auto &d = report.definition;
    const bool grouped = !d.groupField.isEmpty();
    QStringList header;
    if (grouped)
        header << CsvTable::field(d.groupField);
    for (const QString &heading : csvHeadings(d.columns))
        header << CsvTable::field(heading);
    QString csv = header.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    const int groupColumn = grouped ? report.table.column(d.groupField) : -1;
    const QVector<QVector<int>> fields = fieldsOf(d.columns, report.table);
    for (int row = 0; row < report.table.rows.size(); ++row) {
        QStringList cells;
        if (grouped)
            cells << CsvTable::field(report.table.rows.at(row).at(groupColumn).toString());
        for (int c = 0; c < d.columns.size(); ++c)
            cells << CsvTable::field(csvCell(d.columns.at(c), fields.at(c), report.table, row));
        csv += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The byte-order mark tells a spreadsheet the file is UTF-8.
    return QByteArray(CsvTable::ByteOrderMark) + csv.toUtf8();
}

QPageLayout pageLayout(const Report &report, const QPageSize &size)
{
    const bool landscape =
        report.definition.orientation == ReportDefinition::Orientation::Landscape;
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

std::unique_ptr<QTextDocument> toDocument(const Report &report)
{
    auto document = std::make_unique<QTextDocument>();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(8);
    document->setDefaultFont(font);
    document->setHtml(html(report, false));
    if (!report.table.rows.isEmpty()) {
        for (ReportChart::Chart &chart : ReportChart::chartsOf(report))
            ChartTextObject::append(*document, std::move(chart));
    }
    return document;
}

namespace {

// A table cut to its rows' widest cells, column by column, in one row.
struct WidestCells
{
    TablePart part; // its groups without their rows
    QStringList row;
    QVector<qreal> widths;
};

WidestCells widestCells(TablePart part, const QVector<QStringList> &cells,
                        const std::function<qreal(const QString &)> &width)
{
    const QStringList &first = cells.at(part.groups.constFirst().second.constFirst());
    WidestCells cut{std::move(part), first, {}};
    cut.widths.fill(0, cut.row.size());
    for (Group &group : cut.part.groups) {
        for (const int r : group.second) {
            for (int c = 0; c < cut.row.size(); ++c) {
                const qreal w = width(cells.at(r).at(c));
                if (w > cut.widths.at(c)) {
                    cut.widths[c] = w;
                    cut.row[c] = cells.at(r).at(c);
                }
            }
        }
        group.second.clear();
    }
    return cut;
}

// Whether `narrow` needs no more width than `wide`: each of its columns is as narrow or
// narrower, and it has no summary row that `wide` lacks.
bool covers(const WidestCells &wide, const WidestCells &narrow)
{
    if (narrow.part.withSummary && !wide.part.withSummary)
        return false;
    for (int c = 0; c < wide.widths.size(); ++c) {
        if (wide.widths.at(c) < narrow.widths.at(c))
            return false;
    }
    return true;
}

} // namespace

std::unique_ptr<QTextDocument> widthsDocument(const Report &report, const QTextDocument &shown)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(shown.defaultFont());
    document->setDefaultTextOption(shown.defaultTextOption());
    document->setDocumentMargin(shown.documentMargin());
    if (report.table.rows.isEmpty())
        return document;
    const QVector<QStringList> cells = cellTexts(report);
    // A column's cells repeat a few texts (names, scores), each measured once.
    const QFontMetricsF metrics(shown.defaultFont());
    QHash<QString, qreal> widths;
    const auto width = [&](const QString &text) {
        auto known = widths.constFind(text);
        if (known == widths.cend())
            known = widths.insert(text, metrics.horizontalAdvance(text));
        return *known;
    };
    QVector<WidestCells> cuts;
    for (const TablePart &part : tableParts(report))
        cuts << widestCells(part, cells, width);
    // A table covered by another (most weeks of scores by the week of the longest names) is left
    // out; of tables alike, the first is kept.
    QVector<TablePart> parts;
    QVector<QStringList> widest; // one row a table
    for (int i = 0; i < cuts.size(); ++i) {
        bool covered = false;
        for (int j = 0; j < cuts.size() && !covered; ++j)
            covered = j != i && covers(cuts.at(j), cuts.at(i)) &&
                      (j < i || !covers(cuts.at(i), cuts.at(j)));
        if (covered)
            continue;
        TablePart part = cuts.at(i).part;
        part.groups.first().second = {int(widest.size())};
        parts << part;
        widest << cuts.at(i).row;
    }
    document->setHtml(tablesHtml(report, widest, parts));
    return document;
}

namespace {

QVector<Drawing> layOut(const Report &report, QPagedPaintDevice *device)
{
    device->setPageLayout(pageLayout(report, device->pageLayout().pageSize()));
    return ReportPages::layOut(report, device);
}

void paint(const QVector<Drawing> &pages, QPagedPaintDevice *device)
{
    QPainter painter(device);
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0)
            device->newPage();
        pages.at(i).paint(painter);
    }
}

} // namespace

void print(const Report &report, QPagedPaintDevice *device)
{
    paint(layOut(report, device), device);
}

QByteArray toPdf(const Report &report)
{
    const QString creator = QStringLiteral("Kelvaro 98");
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lays the pages out; it draws them only when a text has a letter the
        // standard faces lack.
        QPdfWriter writer(&buffer);
        writer.setResolution(PrintResolution);
        QVector<Drawing> pages = layOut(report, &writer);
        if (PagePdf::writable(pages))
            return PagePdf::write(
                {pages, writer.pageLayout(), PrintResolution, report.heading, creator});
        // The letter may be in none of the page faces: laid out again with the machine's fonts.
        if (PageFaces::widen())
            pages = layOut(report, &writer);
        writer.setTitle(report.heading);
        writer.setCreator(creator);
        paint(pages, &writer);
    }
    return pdf;
}

void writePdf(const Report &report, const QString &path)
{
    writeFile(toPdf(report), path, report.seasonFolder);
}

void writeFile(const QByteArray &bytes, const QString &path, const QString &seasonFolder)
{
    SeasonFiles::writeOutput(path, bytes, seasonFolder, QStringLiteral("The report output"));
}

} // namespace ReportEngine
