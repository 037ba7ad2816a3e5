#include "ReportChart.h"

#include "ReportData.h"
#include "ReportEngine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ReportChart {

namespace {

const QColor ink(0x20, 0x20, 0x20);
const QColor positive(0x2f, 0x6d, 0xb5);
const QColor negative(0xc0, 0x39, 0x2b);
const QColor grid(0xdd, 0xdd, 0xdd);
const QColor average(0xb3, 0x5a, 0x00);
const QColor faintInk(0x80, 0x80, 0x80);
// A scatter's series in turn take these colours.
const QColor seriesColours[] = {positive, QColor(0x2e, 0x8b, 0x57), negative,
                                QColor(0x7d, 0x3c, 0x98)};

QColor seriesColour(int series)
{
    return seriesColours[size_t(series) % std::size(seriesColours)];
}

// Points closer than this many lines to the averages' crossing are named by their hints only.
constexpr qreal NearAverage = 3.5;
// A bar and the room around it, in lines of its labels.
constexpr qreal RowLines = 1.4;

QFont scaled(const QFont &font, qreal factor, bool bold = false)
{
    QFont result = font;
    if (font.pixelSize() > 0)
        result.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * factor))));
    else
        result.setPointSizeF(font.pointSizeF() * factor);
    result.setBold(bold);
    return result;
}

QFontMetricsF metricsOf(const QFont &font, const QPaintDevice *device)
{
    return device ? QFontMetricsF(font, device) : QFontMetricsF(font);
}

QFont titleFont(const QFont &font)
{
    return scaled(font, 1.15, true);
}

// The title's lines and the room they take with the gap below them.
std::pair<QStringList, qreal> titleBlock(const QString &title, const QFont &font,
                                         const QPaintDevice *device, qreal width)
{
    if (title.isEmpty())
        return {{}, 0};
    const QFontMetricsF m = metricsOf(titleFont(font), device);
    const QStringList lines = Drawing::wrap(title, m, width);
    return {lines, qreal(lines.size()) * m.lineSpacing() + m.height() / 2};
}

void addTitle(Drawing &d, const QStringList &lines, const QFont &font, const QPaintDevice *device,
              const QRectF &area)
{
    const QFont bold = titleFont(font);
    const QFontMetricsF m = metricsOf(bold, device);
    const int f = d.addFont(bold);
    for (int i = 0; i < lines.size(); ++i)
        d.addText(f, m, lines.at(i),
                  QRectF(area.left(), area.top() + i * m.lineSpacing(), area.width(), m.height()),
                  Qt::AlignHCenter | Qt::AlignTop, ink);
}

// Round ticks over a span that holds zero: a step of 1, 2, 2.5 or 5 times a power of ten.
struct Axis
{
    double from = 0;
    double to = 1;
    double step = 1;
};

Axis roundAxis(double low, double high)
{
    low = std::min(low, 0.0);
    high = std::max(high, 0.0);
    if (high - low < 1e-9)
        high = low + 1;
    const double raw = (high - low) / 6;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    double step = magnitude * 10;
    for (const double m : {1.0, 2.0, 2.5, 5.0}) {
        if (m * magnitude >= raw) {
            step = m * magnitude;
            break;
        }
    }
    return {std::floor(low / step) * step, std::ceil(high / step) * step, step};
}

// A figure as the chart prints it: one decimal, a true minus sign, no sign on a zero.
QString figure(double value)
{
    if (std::abs(value) < 0.05)
        value = 0;
    QString text = QString::number(value, 'f', 1);
    if (text.startsWith(QLatin1Char('-')))
        text.replace(0, 1, QChar(0x2212));
    return text;
}

QString tickText(double value, double step)
{
    if (std::abs(step - std::round(step)) < 1e-9)
        return figure(value).chopped(2); // whole steps print without the decimal
    return figure(value);
}

} // namespace

Chart::Chart(const ReportDefinition::Chart &definition, const ReportTable &table)
    : m_definition(definition)
{
    if (definition.kind == ReportDefinition::ChartKind::None)
        return;
    const int label = table.column(definition.label);
    const int x = table.column(definition.x);
    const int y = definition.y.isEmpty() ? -1 : table.column(definition.y);
    const int series = definition.series.isEmpty() ? -1 : table.column(definition.series);
    for (const QVector<QVariant> &row : table.rows) {
        if (row.at(x).isNull() || (y >= 0 && row.at(y).isNull()))
            continue;
        const QString name = series >= 0 ? row.at(series).toString() : QString();
        if (!m_series.contains(name))
            m_series << name;
        m_points << Point{row.at(label).toString(), row.at(x).toDouble(),
                          y >= 0 ? row.at(y).toDouble() : 0, int(m_series.indexOf(name))};
    }
}

QVector<Chart> chartsOf(const Report &report)
{
    QVector<Chart> charts;
    for (const ReportDefinition::Chart &definition : report.definition.charts) {
        const ReportTable *side =
            definition.table.isEmpty() ? nullptr : report.table.sideTable(definition.table);
        charts << Chart(definition, side ? *side : report.table);
    }
    return charts;
}

QString Chart::titleFrom(int first) const
{
    return first > 0 ? m_definition.title + QStringLiteral(" (continued)") : m_definition.title;
}

qreal Chart::height(qreal width, const QFont &font, const QPaintDevice *device, int first,
                    int count) const
{
    if (!isBars())
        return width * 0.62;
    if (count < 0)
        count = size() - first;
    const qreal em = metricsOf(font, device).height();
    return titleBlock(titleFrom(first), font, device, width).second + count * RowLines * em +
           em / 2;
}

qreal Chart::minimumWidth(const QFont &font, const QPaintDevice *device) const
{
    const QFontMetricsF m = metricsOf(font, device);
    if (!isBars())
        return 30 * m.height();
    qreal labels = 0, figures = 0;
    for (const Point &p : m_points) {
        labels = std::max(labels, m.horizontalAdvance(p.label));
        figures = std::max(figures, m.horizontalAdvance(figure(p.x)));
    }
    return labels + 2 * figures + 10 * m.height();
}

Drawing Chart::draw(const QRectF &area, const QFont &font, const QPaintDevice *device, int first,
                    int count) const
{
    if (count < 0)
        count = size() - first;
    return isBars() ? bars(area, font, device, first, count) : scatter(area, font, device);
}

Drawing Chart::bars(const QRectF &area, const QFont &font, const QPaintDevice *device, int first,
                    int count) const
{
    Drawing d;
    const QFontMetricsF m = metricsOf(font, device);
    const qreal em = m.height(), rowHeight = RowLines * em, gap = em / 3;
    const auto [titleLines, titleHeight] = titleBlock(titleFrom(first), font, device, area.width());
    addTitle(d, titleLines, font, device, area);

    // Measured over every bar, so that a chart split over pages keeps one scale.
    double low = 0, high = 0;
    qreal labelWidth = 0, figureWidth = 0;
    for (const Point &p : m_points) {
        low = std::min(low, p.x);
        high = std::max(high, p.x);
        labelWidth = std::max(labelWidth, m.horizontalAdvance(p.label));
        figureWidth = std::max(figureWidth, m.horizontalAdvance(figure(p.x)));
    }
    const double from = low, to = high - low < 1e-9 ? low + 1 : high;
    const qreal plotLeft = area.left() + labelWidth + 2 * gap + (low < 0 ? figureWidth + gap : 0);
    const qreal plotRight = area.right() - (high > 0 ? figureWidth + gap : 0);
    const qreal plotWidth = std::max(plotRight - plotLeft, em);
    const auto xAt = [&](double v) { return plotLeft + (v - from) / (to - from) * plotWidth; };

    const int f = d.addFont(font);
    const qreal top = area.top() + titleHeight;
    for (int i = 0; i < count; ++i) {
        const Point &p = m_points.at(first + i);
        const qreal y = top + i * rowHeight;
        d.addText(f, m, p.label, QRectF(area.left(), y, labelWidth, rowHeight),
                  Qt::AlignRight | Qt::AlignVCenter, ink);
        const qreal zero = xAt(0), end = xAt(p.x);
        const QRectF bar(std::min(zero, end), y + rowHeight * 0.2, std::abs(end - zero),
                         rowHeight * 0.6);
        d.fills << Drawing::Fill{bar, p.x >= 0 ? positive : negative};
        const QString text = figure(p.x);
        const qreal width = m.horizontalAdvance(text);
        const QRectF beside = p.x >= 0 ? QRectF(bar.right() + gap, y, width, rowHeight)
                                       : QRectF(bar.left() - gap - width, y, width, rowHeight);
        d.addText(f, m, text, beside, Qt::AlignLeft | Qt::AlignVCenter, ink, width);
    }
    d.lines << Drawing::Line{QLineF(xAt(0), top, xAt(0), top + count * rowHeight), ink, em / 14};
    return d;
}

Drawing Chart::scatter(const QRectF &area, const QFont &font, const QPaintDevice *device) const
{
    Drawing d;
    const QFontMetricsF m = metricsOf(font, device);
    const QFont small = scaled(font, 0.9);
    const QFontMetricsF sm = metricsOf(small, device);
    const qreal em = m.height(), gap = em / 3;
    const auto [titleLines, titleOnly] = titleBlock(m_definition.title, font, device, area.width());
    addTitle(d, titleLines, font, device, area);
    const bool legend = !m_definition.series.isEmpty();
    const qreal titleHeight = titleOnly + (legend ? sm.height() + gap : 0);

    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0, xSum = 0, ySum = 0;
    for (const Point &p : m_points) {
        xLow = std::min(xLow, p.x);
        xHigh = std::max(xHigh, p.x);
        yLow = std::min(yLow, p.y);
        yHigh = std::max(yHigh, p.y);
        xSum += p.x;
        ySum += p.y;
    }
    const Axis xAxis = roundAxis(xLow, xHigh), yAxis = roundAxis(yLow, yHigh);
    const auto ticks = [](const Axis &axis) {
        QVector<double> values;
        for (int i = 0; axis.from + i * axis.step <= axis.to + axis.step / 1e6; ++i)
            values << axis.from + i * axis.step;
        return values;
    };
    qreal yTickWidth = 0;
    for (const double v : ticks(yAxis))
        yTickWidth = std::max(yTickWidth, sm.horizontalAdvance(tickText(v, yAxis.step)));
    const qreal left = area.left() + em + gap + yTickWidth + gap;
    const QRectF plot(left, area.top() + titleHeight, area.right() - em - left,
                      area.height() - titleHeight - 2 * em - 3 * gap);
    const auto at = [&](double x, double y) {
        return QPointF(plot.left() + (x - xAxis.from) / (xAxis.to - xAxis.from) * plot.width(),
                       plot.bottom() - (y - yAxis.from) / (yAxis.to - yAxis.from) * plot.height());
    };

    const int smallFont = d.addFont(small);
    const qreal radius = em / 4.5;
    if (legend) {
        // Each series' dot and name, centred in a row under the title.
        qreal width = 0;
        for (const QString &name : m_series)
            width += 2 * radius + gap + sm.horizontalAdvance(name) + em;
        qreal x = area.left() + (area.width() - width + em) / 2;
        const qreal middle = area.top() + titleOnly + sm.height() / 2;
        for (int i = 0; i < m_series.size(); ++i) {
            d.dots << Drawing::Dot{QPointF(x + radius, middle), radius, seriesColour(i), {}};
            x += 2 * radius + gap;
            const qreal w = sm.horizontalAdvance(m_series.at(i));
            d.addText(smallFont, sm, m_series.at(i),
                      QRectF(x, middle - sm.height() / 2, w, sm.height()),
                      Qt::AlignLeft | Qt::AlignVCenter, ink, w);
            x += w + em;
        }
    }
    for (const double v : ticks(xAxis)) {
        const qreal x = at(v, yAxis.from).x();
        d.lines << Drawing::Line{QLineF(x, plot.top(), x, plot.bottom()), grid, em / 14};
        d.addText(smallFont, sm, tickText(v, xAxis.step),
                  QRectF(x - 3 * em, plot.bottom() + gap, 6 * em, sm.height()),
                  Qt::AlignHCenter | Qt::AlignTop, ink);
    }
    for (const double v : ticks(yAxis)) {
        const qreal y = at(xAxis.from, v).y();
        d.lines << Drawing::Line{QLineF(plot.left(), y, plot.right(), y), grid, em / 14};
        d.addText(smallFont, sm, tickText(v, yAxis.step),
                  QRectF(plot.left() - gap - yTickWidth, y - em, yTickWidth, 2 * em),
                  Qt::AlignRight | Qt::AlignVCenter, ink);
    }
    const qreal frame = em / 12;
    d.lines << Drawing::Line{QLineF(plot.bottomLeft(), plot.bottomRight()), ink, frame}
            << Drawing::Line{QLineF(plot.bottomLeft(), plot.topLeft()), ink, frame};

    const int f = d.addFont(font);
    d.addText(f, m, m_definition.xTitle, QRectF(plot.left(), area.bottom() - em, plot.width(), em),
              Qt::AlignHCenter | Qt::AlignTop, ink);
    if (!m_definition.yTitle.isEmpty()) {
        const qreal width = m.horizontalAdvance(m_definition.yTitle);
        d.texts << Drawing::Text{
            QRectF(area.left(), plot.center().y() - width / 2, m.height(), width),
            m.ascent(),
            m_definition.yTitle,
            f,
            ink,
            false};
    }
    if (m_definition.diagonal) {
        const double low = std::max(xAxis.from, yAxis.from), high = std::min(xAxis.to, yAxis.to);
        if (high > low)
            d.lines << Drawing::Line{QLineF(at(low, low), at(high, high)), faintInk, em / 12,
                                     Qt::DashLine};
    }
    if (m_points.isEmpty())
        return d;

    // Labels are placed far-out points first, each where it covers no other label or point; a
    // point near the averages, or one that finds no room, is named only by its hint.
    QVector<QRectF> taken;
    const double count = double(m_points.size());
    const double xMean = xSum / count, yMean = ySum / count;
    const QPointF mean = at(xMean, yMean);
    if (m_definition.averages) {
        d.lines << Drawing::Line{QLineF(mean.x(), plot.top(), mean.x(), plot.bottom()), average,
                                 em / 12, Qt::DashLine}
                << Drawing::Line{QLineF(plot.left(), mean.y(), plot.right(), mean.y()), average,
                                 em / 12, Qt::DashLine};
        const auto averageNote = [&](const QString &text, const QRectF &cell, Qt::Alignment align) {
            d.addText(smallFont, sm, QStringLiteral("average ") + text, cell, align, average);
            taken << d.texts.constLast().box;
        };
        averageNote(figure(xMean),
                    QRectF(mean.x() + gap, plot.top(), plot.right() - mean.x(), sm.height()),
                    Qt::AlignLeft | Qt::AlignTop);
        averageNote(figure(yMean),
                    QRectF(plot.left(), mean.y() - sm.height(), plot.width() - gap, sm.height()),
                    Qt::AlignRight | Qt::AlignTop);
    }

    const int firstDot = int(d.dots.size()); // after the legend's
    QVector<int> order;
    QVector<QRectF> dotBoxes;
    for (int i = 0; i < m_points.size(); ++i) {
        const Point &p = m_points.at(i);
        const QPointF c = at(p.x, p.y);
        const QString &series = m_series.at(p.series);
        d.dots << Drawing::Dot{c, radius, seriesColour(p.series),
                               QStringLiteral("%1%2\n%3: %4\n%5: %6")
                                   .arg(series.isEmpty() ? QString() : series + QLatin1Char(' '),
                                        p.label, m_definition.xTitle, figure(p.x),
                                        m_definition.yTitle, figure(p.y))};
        dotBoxes << QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        order << int(i);
    }
    const auto farness = [&](int i) {
        return QLineF(d.dots.at(firstDot + i).centre, mean).length();
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return farness(a) > farness(b); });
    for (const int i : order) {
        const QPointF c = d.dots.at(firstDot + i).centre;
        if (m_definition.averages && farness(i) < NearAverage * em)
            break;
        const QString &label = m_points.at(i).label;
        const qreal w = sm.horizontalAdvance(label), h = sm.height(), off = radius + gap / 2;
        const QRectF candidates[] = {
            {c.x() + off, c.y() - h / 2, w, h},       {c.x() - off - w, c.y() - h / 2, w, h},
            {c.x() - w / 2, c.y() - off - h, w, h},   {c.x() - w / 2, c.y() + off, w, h},
            {c.x() + off, c.y() - off - h, w, h},     {c.x() + off, c.y() + off, w, h},
            {c.x() - off - w, c.y() - off - h, w, h}, {c.x() - off - w, c.y() + off, w, h}};
        for (const QRectF &box : candidates) {
            const auto covers = [&](const QRectF &t) { return t.intersects(box); };
            bool free = plot.contains(box) && std::none_of(taken.begin(), taken.end(), covers);
            for (int other = 0; free && other < dotBoxes.size(); ++other)
                free = other == i || !covers(dotBoxes.at(other));
            if (free) {
                d.addText(smallFont, sm, label, box, Qt::AlignLeft | Qt::AlignTop, ink, w);
                taken << box;
                break;
            }
        }
    }
    return d;
}

QImage image(const Chart &chart, int width)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(std::max(8, width / 75));
    QImage probe(1, 1, QImage::Format_RGB32);
    const int height = int(std::ceil(chart.height(width, font, &probe)));
    QImage result(width, std::max(1, height), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    chart.draw(QRectF(0, 0, width, height), font, &result).paint(painter);
    return result;
}

} // namespace ReportChart
