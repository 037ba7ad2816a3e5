#include "ReportPages.h"

#include "GlyphTable.h"
#include "PageFaces.h"
#include "ReportChart.h"
#include "ReportEngine.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace ReportPages {

namespace {

using ReportDefinition::Align;

const QColor ink(0x10, 0x10, 0x10);
const QColor faint(0x60, 0x60, 0x60);
const QColor headerFill(0xdd, 0xe4, 0xee);
const QColor groupFill(0xf3, 0xef, 0xe2);
const QColor summaryFill(0xf1, 0xf1, 0xf1);
const QColor rule(0x9a, 0xa5, 0xb4);

constexpr qreal BodyPoints = 9;
constexpr qreal SmallestBodyPoints = 6.5; // the least a table is shrunk to fit the page's width

QFont font(qreal points, bool bold = false, bool italic = false)
{
    // Of Helvetica's widths, the face a PDF names without carrying it.
    QFont f(PageFaces::family());
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    // Unshaped, so that no ligature turns "ff" of "Buffalo" into a sign text search misses.
    f.setStyleStrategy(QFont::PreferNoShaping);
    // Hinting is for screens; on paper it only costs the time of running each glyph's program.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Right:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::Left:
        break;
    }
    return Qt::AlignLeft;
}

// A font on the device, with its metrics asked once: asking the font again costs more than
// the text it measures.
class Face
{
public:
    Face(const QFont &font, const QPaintDevice *device)
        : m_font(font), m_metrics(font, device), m_line(m_metrics),
          m_lineSpacing(m_metrics.lineSpacing()), m_glyphs(QRawFont::fromFont(QFont(font, device)))
    {}
    const QFont &font() const { return m_font; }
    const QFontMetricsF &metrics() const { return m_metrics; }
    const Drawing::LineMetrics &line() const { return m_line; }
    qreal lineSpacing() const { return m_lineSpacing; }
    // Glyph after glyph, as a page draws them.
    qreal width(const QString &text) const { return m_glyphs.advance(text); }
    // One line of `text` in `cell`, the cell as high as the line.
    void put(Drawing &d, const QString &text, qreal left, qreal top, qreal width,
             Qt::Alignment align, const QColor &color) const
    {
        d.addText(d.addFont(m_font), m_line, text, QRectF(left, top, width, m_line.height), align,
                  color, this->width(text));
    }

private:
    QFont m_font;
    QFontMetricsF m_metrics;
    Drawing::LineMetrics m_line;
    qreal m_lineSpacing;
    GlyphTable m_glyphs;
};

class Pager
{
public:
    Pager(const Report &report, const QPaintDevice *device);
    QVector<Drawing> run();

private:
    qreal points(qreal p) const { return p * m_dpi / 72; }
    Drawing &page() { return m_pages.last(); }
    void newPage();
    // Starts a new page unless `height` fits below what the page holds already.
    void keep(qreal height);
    void centred(const Face &face, const QString &text, const QColor &color = ink);

    void fitColumns();
    QVector<qreal> widthsOf(const QStringList &texts, const Face &face) const;
    qreal rowHeight(const QStringList &texts, const QVector<qreal> &widths, const Face &face) const;
    qreal rowHeight(int row) const { return rowHeight(m_cells.at(row), m_widths.at(row), *m_body); }
    void addRow(const QStringList &texts, const QVector<qreal> &widths, const Face &face,
                const QColor &fill);
    void layHeader();
    void addHeader();
    void addBand(const QString &text, Face &face, const QColor &fill);
    void openTable();
    void closeTable();
    void table(const QVector<ReportEngine::Group> &parts, bool headed, bool withSummary,
               const QString &caption);
    void chart(const ReportChart::Chart &chart);
    void note(const QString &text);
    void footers();

    const Report &m_report;
    const QVector<ReportDefinition::Column> m_shown; // the columns of the page
    const QPaintDevice *m_device;
    qreal m_dpi;
    qreal m_width;
    qreal m_bottom; // of the body, above the foot line
    QVector<Drawing> m_pages;
    qreal m_y = 0;
    bool m_pageEmpty = true;

    std::unique_ptr<Face> m_body, m_bold;
    qreal m_padX = 0, m_padY = 0;
    QVector<QStringList> m_cells;     // by row and column
    QVector<QVector<qreal>> m_widths; // of the cells in the body's face
    QVector<qreal> m_columns;         // widths
    QVector<QStringList> m_headings;  // each column's heading in lines, the same on every page
    qreal m_headerHeight = 0;
    qreal m_tableTop = -1; // of the table's part on this page; none when below zero
};

Pager::Pager(const Report &report, const QPaintDevice *device)
    : m_report(report), m_shown(ReportEngine::pageColumns(report)), m_device(device),
      m_dpi(device->logicalDpiY()), m_width(device->width()),
      m_bottom(device->height() - points(18))
{
    m_padX = points(3);
    m_padY = points(1.6);
}

void Pager::newPage()
{
    closeTable();
    m_pages.append(Drawing());
    m_y = 0;
    m_pageEmpty = true;
}

void Pager::keep(qreal height)
{
    if (!m_pageEmpty && m_y + height > m_bottom)
        newPage();
    m_pageEmpty = false;
}

void Pager::centred(const Face &face, const QString &text, const QColor &color)
{
    const QStringList lines = Drawing::wrap(text, face.metrics(), m_width);
    keep(qreal(lines.size()) * face.lineSpacing());
    for (const QString &line : lines) {
        face.put(page(), line, 0, m_y, m_width, Qt::AlignHCenter, color);
        m_y += face.lineSpacing();
    }
}

void Pager::fitColumns()
{
    const auto &columns = m_shown;
    const QStringList summary = ReportEngine::summaryRow(m_report);
    qreal scale = 1;
    for (int pass = 0; pass < 2; ++pass) {
        m_body = std::make_unique<Face>(font(BodyPoints * scale), m_device);
        m_bold = std::make_unique<Face>(font(BodyPoints * scale, true), m_device);
        m_columns.fill(0, columns.size());
        m_widths.clear();
        m_widths.reserve(m_cells.size());
        for (const QStringList &row : std::as_const(m_cells))
            m_widths << widthsOf(row, *m_body);
        for (int c = 0; c < columns.size(); ++c) {
            qreal widest = 0;
            for (const QString &word : columns.at(c).heading.split(QLatin1Char(' ')))
                widest = std::max(widest, m_bold->width(word));
            for (const QVector<qreal> &row : std::as_const(m_widths))
                widest = std::max(widest, row.at(c));
            if (ReportEngine::hasSummary(m_report))
                widest = std::max(widest, m_bold->width(summary.at(c)));
            m_columns[c] = widest + 2 * m_padX;
        }
        const qreal total = std::accumulate(m_columns.begin(), m_columns.end(), 0.0);
        if (total <= m_width || scale * BodyPoints <= SmallestBodyPoints)
            break;
        scale = std::max(m_width / total, SmallestBodyPoints / BodyPoints);
    }
    // Like the viewer's table, the columns share the page's width; at the smallest size a
    // table still too wide squeezes its columns and wraps what no longer fits.
    const qreal total = std::accumulate(m_columns.begin(), m_columns.end(), 0.0);
    for (qreal &w : m_columns)
        w *= m_width / total;
    layHeader();
}

QVector<qreal> Pager::widthsOf(const QStringList &texts, const Face &face) const
{
    QVector<qreal> widths;
    widths.reserve(texts.size());
    for (const QString &text : texts)
        widths << face.width(text);
    return widths;
}

qreal Pager::rowHeight(const QStringList &texts, const QVector<qreal> &widths,
                       const Face &face) const
{
    int lines = 1;
    for (int c = 0; c < texts.size(); ++c) {
        const qreal room = m_columns.at(c) - 2 * m_padX;
        if (widths.at(c) > room)
            lines = std::max(lines, int(Drawing::wrap(texts.at(c), face.metrics(), room).size()));
    }
    return lines * face.lineSpacing() + 2 * m_padY;
}

void Pager::addRow(const QStringList &texts, const QVector<qreal> &widths, const Face &face,
                   const QColor &fill)
{
    const qreal height = rowHeight(texts, widths, face);
    Drawing &d = page();
    if (fill.isValid())
        d.fills << Drawing::Fill{QRectF(0, m_y, m_width, height), fill};
    const int f = d.addFont(face.font());
    const qreal top = m_y + m_padY;
    qreal x = 0;
    for (int c = 0; c < texts.size(); ++c) {
        const qreal room = m_columns.at(c) - 2 * m_padX;
        const Qt::Alignment align = alignment(m_shown.at(c).align);
        if (widths.at(c) <= room) {
            d.addText(f, face.line(), texts.at(c),
                      QRectF(x + m_padX, top, room, face.line().height), align, ink, widths.at(c));
        } else {
            const QStringList lines = Drawing::wrap(texts.at(c), face.metrics(), room);
            for (int i = 0; i < lines.size(); ++i)
                face.put(d, lines.at(i), x + m_padX, top + i * face.lineSpacing(), room, align,
                         ink);
        }
        x += m_columns.at(c);
    }
    m_y += height;
    d.lines << Drawing::Line{QLineF(0, m_y, m_width, m_y), rule, points(0.4)};
}

void Pager::layHeader()
{
    m_headings.clear();
    int most = 1;
    for (int c = 0; c < m_columns.size(); ++c) {
        m_headings << Drawing::wrap(m_shown.at(c).heading, m_bold->metrics(),
                                    m_columns.at(c) - 2 * m_padX);
        most = std::max(most, int(m_headings.constLast().size()));
    }
    m_headerHeight = most * m_bold->lineSpacing() + 2 * m_padY;
}

void Pager::addHeader()
{
    const qreal lineSpacing = m_bold->lineSpacing();
    const int most = int(std::lround((m_headerHeight - 2 * m_padY) / lineSpacing));
    Drawing &d = page();
    d.fills << Drawing::Fill{QRectF(0, m_y, m_width, m_headerHeight), headerFill};
    qreal x = 0;
    for (int c = 0; c < m_columns.size(); ++c) {
        const Qt::Alignment align = alignment(m_shown.at(c).align);
        const QStringList &lines = m_headings.at(c);
        // Headings of fewer lines sit on the bottom line, above their figures.
        const qreal top = m_y + m_padY + qreal(most - lines.size()) * lineSpacing;
        for (int i = 0; i < lines.size(); ++i)
            m_bold->put(d, lines.at(i), x + m_padX, top + i * lineSpacing,
                        m_columns.at(c) - 2 * m_padX, align, ink);
        x += m_columns.at(c);
    }
    m_y += m_headerHeight;
    d.lines << Drawing::Line{QLineF(0, m_y, m_width, m_y), rule, points(0.6)};
}

// A row across the whole table: a group's heading.
void Pager::addBand(const QString &text, Face &face, const QColor &fill)
{
    const qreal height = face.lineSpacing() + 2 * m_padY;
    Drawing &d = page();
    d.fills << Drawing::Fill{QRectF(0, m_y, m_width, height), fill};
    face.put(d, text, m_padX, m_y + m_padY, m_width - 2 * m_padX, Qt::AlignLeft, ink);
    m_y += height;
    d.lines << Drawing::Line{QLineF(0, m_y, m_width, m_y), rule, points(0.4)};
}

void Pager::openTable()
{
    m_tableTop = m_y;
    page().lines << Drawing::Line{QLineF(0, m_y, m_width, m_y), rule, points(0.6)};
    addHeader();
}

// The column rules and the frame of the table's part on this page.
void Pager::closeTable()
{
    if (m_tableTop < 0 || m_pages.isEmpty())
        return;
    qreal x = 0;
    for (int c = 0; c <= m_columns.size(); ++c) {
        page().lines << Drawing::Line{QLineF(x, m_tableTop, x, m_y), rule,
                                      points(c % m_columns.size() ? 0.4 : 0.6)};
        if (c < m_columns.size())
            x += m_columns.at(c);
    }
    m_tableTop = -1;
}

void Pager::table(const QVector<ReportEngine::Group> &parts, bool headed, bool withSummary,
                  const QString &caption)
{
    const QStringList summary = withSummary ? ReportEngine::summaryRow(m_report) : QStringList();
    const QVector<qreal> summaryWidths = widthsOf(summary, *m_bold);
    const qreal bandHeight = m_bold->lineSpacing() + 2 * m_padY;
    const auto addCaption = [&](const QString &text) {
        m_bold->put(page(), text, 0, m_y, m_width, Qt::AlignLeft, ink);
        m_y += bandHeight;
    };
    // The caption, the header and a first row stay together.
    const qreal firstRow = rowHeight(parts.constFirst().second.constFirst());
    keep((caption.isEmpty() ? 0 : bandHeight) + m_headerHeight + (headed ? bandHeight : 0) +
         firstRow);
    if (!caption.isEmpty())
        addCaption(caption);
    openTable();
    const auto room = [&](qreal height) {
        if (m_y + height <= m_bottom)
            return;
        newPage();
        m_pageEmpty = false;
        if (!caption.isEmpty())
            addCaption(caption + QStringLiteral(" (continued)"));
        openTable();
    };
    for (const auto &[value, rows] : parts) {
        if (headed) {
            room(bandHeight + rowHeight(rows.constFirst()));
            addBand(ReportEngine::groupHeading(m_report, value), *m_bold, groupFill);
        }
        for (const int row : rows) {
            // The last row goes with the summary row, which never stands alone on a page.
            const bool last = withSummary && row == parts.constLast().second.constLast();
            room(rowHeight(row) + (last ? rowHeight(summary, summaryWidths, *m_bold) : 0));
            addRow(m_cells.at(row), m_widths.at(row), *m_body, QColor());
        }
    }
    if (withSummary)
        addRow(summary, summaryWidths, *m_bold, summaryFill);
    closeTable();
    m_y += points(10);
}

void Pager::note(const QString &text)
{
    centred(Face(font(BodyPoints, false, true), m_device), text, faint);
    m_y += points(6);
}

void Pager::chart(const ReportChart::Chart &chart)
{
    if (chart.isEmpty()) {
        note(QStringLiteral(
                 "The chart \u201c%1\u201d is left out: none of its figures can be worked out yet.")
                 .arg(chart.title()));
        return;
    }
    const QFont face = font(BodyPoints);
    const qreal pageHeight = m_bottom;
    qreal width = m_width;
    if (!chart.isBars())
        width = std::min(width, pageHeight / chart.height(1, face, m_device));
    const QString tooLarge =
        QStringLiteral(
            "The chart \u201c%1\u201d is left out: it does not fit legibly on this page size.")
            .arg(chart.title());
    if (width < chart.minimumWidth(face, m_device)) {
        note(tooLarge);
        return;
    }
    const qreal left = (m_width - width) / 2;
    if (!chart.isBars()) {
        const qreal height = chart.height(width, face, m_device);
        keep(height);
        page().append(chart.draw(QRectF(left, m_y, width, height), face, m_device));
        m_y += height;
        return;
    }
    // The bars that fit each page: the height of a piece grows by one row a bar.
    for (int first = 0; first < chart.size();) {
        const qreal one = chart.height(width, face, m_device, first, 1);
        const qreal row = chart.height(width, face, m_device, first, 2) - one;
        const int rest = chart.size() - first;
        const int fitting = m_y + one > m_bottom ? 0 : int((m_bottom - m_y - one) / row) + 1;
        // A chart that fits a page whole is not split, and a piece starts on a fresh page.
        if (fitting < rest && !m_pageEmpty) {
            newPage();
            continue;
        }
        if (fitting < 1) {
            note(tooLarge);
            return;
        }
        // The pages it takes share the bars evenly: no last page of a lone bar.
        const int pages = (rest + fitting - 1) / fitting;
        const int count = (rest + pages - 1) / pages;
        m_pageEmpty = false;
        const qreal height = chart.height(width, face, m_device, first, count);
        page().append(chart.draw(QRectF(left, m_y, width, height), face, m_device, first, count));
        m_y += height;
        first += count;
    }
}

void Pager::footers()
{
    const Face face(font(7.5), m_device);
    const QString left = m_report.heading + QStringLiteral(" \u2014 ") + m_report.subtitle;
    const qreal top = m_bottom + points(6);
    for (int i = 0; i < m_pages.size(); ++i) {
        face.put(m_pages[i], left, 0, top, m_width, Qt::AlignLeft, faint);
        face.put(m_pages[i], QStringLiteral("Page %1 of %2").arg(i + 1).arg(m_pages.size()), 0, top,
                 m_width, Qt::AlignRight, faint);
    }
}

QVector<Drawing> Pager::run()
{
    newPage();
    centred(Face(font(15, true), m_device), m_report.heading);
    m_y += points(3);
    centred(Face(font(10), m_device), m_report.subtitle, faint);
    m_y += points(10);
    if (m_report.table.rows.isEmpty()) {
        note(ReportEngine::emptyNote(m_report));
    } else {
        m_cells = ReportEngine::cellTexts(m_report);
        fitColumns();
        for (const ReportEngine::TablePart &part : ReportEngine::tableParts(m_report))
            table(part.groups, part.headed, part.withSummary, part.caption);
        if (!m_report.table.note.isEmpty())
            note(m_report.table.note);
        for (const ReportChart::Chart &c : ReportChart::chartsOf(m_report))
            chart(c);
    }
    footers();
    return m_pages;
}

} // namespace

QVector<Drawing> layOut(const Report &report, const QPaintDevice *device)
{
    return Pager(report, device).run();
}

} // namespace ReportPages
