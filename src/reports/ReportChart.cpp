#include "ReportChart.h"

#include "ReportData.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace ReportChart {

namespace {

struct Point
{
    QString label;
    double x = 0;
    double y = 0;
};

QVector<Point> points(const ReportDefinition::Chart &chart, const ReportTable &table)
{
    const int label = table.column(chart.label);
    const int x = table.column(chart.x);
    const int y = chart.y.isEmpty() ? -1 : table.column(chart.y);
    QVector<Point> result;
    for (const QVector<QVariant> &row : table.rows) {
        if (row.at(x).isNull() || (y >= 0 && row.at(y).isNull()))
            continue;
        result << Point{row.at(label).toString(), row.at(x).toDouble(), y >= 0 ? row.at(y).toDouble() : 0};
    }
    return result;
}

// Range that includes zero and a little room on each side.
std::pair<double, double> span(double low, double high, bool withZero)
{
    if (withZero) {
        low = std::min(low, 0.0);
        high = std::max(high, 0.0);
    }
    if (high - low < 1e-9) {
        low -= 1;
        high += 1;
    }
    const double pad = (high - low) * 0.08;
    return {low - (withZero && low == 0 ? 0 : pad), high + pad};
}

QFont chartFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

void drawTitle(QPainter &p, const QString &title, int width)
{
    p.setFont(chartFont(16, true));
    p.drawText(QRect(0, 4, width, 24), Qt::AlignCenter, title);
}

QImage bars(const ReportDefinition::Chart &chart, const QVector<Point> &data)
{
    constexpr int width = 900, rowHeight = 22, top = 36, labelWidth = 170;
    const int height = top + std::max<int>(1, int(data.size())) * rowHeight + 16;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTitle(p, chart.title, width);
    double low = 0, high = 0;
    for (const Point &d : data) {
        low = std::min(low, d.x);
        high = std::max(high, d.x);
    }
    // Plain names rather than a structured binding: lambdas may not capture those before C++20.
    const std::pair<double, double> range = span(low, high, true);
    const double from = range.first, to = range.second;
    const int plotLeft = labelWidth + 10, plotWidth = width - plotLeft - 60;
    const auto xAt = [&](double v) { return plotLeft + int((v - from) / (to - from) * plotWidth); };
    p.setFont(chartFont(12));
    for (int i = 0; i < data.size(); ++i) {
        const int y = top + i * rowHeight;
        p.setPen(Qt::black);
        p.drawText(QRect(0, y, labelWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter, data.at(i).label);
        const int zero = xAt(0), end = xAt(data.at(i).x);
        const QRect bar(std::min(zero, end), y + 3, std::abs(end - zero), rowHeight - 6);
        p.fillRect(bar, data.at(i).x >= 0 ? QColor(0x2f, 0x6d, 0xb5) : QColor(0xc0, 0x39, 0x2b));
        const QString value = QString::number(data.at(i).x, 'f', 1);
        const QRect text = data.at(i).x >= 0 ? QRect(bar.right() + 4, y, 56, rowHeight)
                                             : QRect(bar.left() - 60, y, 56, rowHeight);
        p.drawText(text, (data.at(i).x >= 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, value);
    }
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(xAt(0), top - 2, xAt(0), top + int(data.size()) * rowHeight + 2);
    return image;
}

QImage scatter(const ReportDefinition::Chart &chart, const QVector<Point> &data)
{
    constexpr int width = 900, height = 620, left = 70, right = 30, top = 40, bottom = 60;
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawTitle(p, chart.title, width);
    double xLow = 1e300, xHigh = -1e300, yLow = 1e300, yHigh = -1e300;
    for (const Point &d : data) {
        xLow = std::min(xLow, d.x);
        xHigh = std::max(xHigh, d.x);
        yLow = std::min(yLow, d.y);
        yHigh = std::max(yHigh, d.y);
    }
    if (data.isEmpty())
        xLow = xHigh = yLow = yHigh = 0;
    const std::pair<double, double> xRange = span(xLow, xHigh, false),
                                    yRange = span(yLow, yHigh, false);
    const double x0 = xRange.first, x1 = xRange.second, y0 = yRange.first, y1 = yRange.second;
    const QRect plot(left, top, width - left - right, height - top - bottom);
    const auto at = [&](double x, double y) {
        return QPointF(plot.left() + (x - x0) / (x1 - x0) * plot.width(),
                       plot.bottom() - (y - y0) / (y1 - y0) * plot.height());
    };
    p.setPen(QPen(Qt::black, 1));
    p.drawRect(plot);
    p.setFont(chartFont(11));
    for (int i = 0; i <= 4; ++i) {
        const double xv = x0 + (x1 - x0) * i / 4, yv = y0 + (y1 - y0) * i / 4;
        const QPointF px = at(xv, y0), py = at(x0, yv);
        p.drawText(QRectF(px.x() - 30, plot.bottom() + 4, 60, 16), Qt::AlignCenter, QString::number(xv, 'f', 1));
        p.drawText(QRectF(0, py.y() - 8, left - 6, 16), Qt::AlignRight | Qt::AlignVCenter, QString::number(yv, 'f', 1));
    }
    p.setFont(chartFont(13));
    p.drawText(QRect(plot.left(), height - 28, plot.width(), 20), Qt::AlignCenter, chart.xTitle);
    p.save();
    p.translate(14, plot.center().y());
    p.rotate(-90);
    p.drawText(QRect(-plot.height() / 2, -10, plot.height(), 20), Qt::AlignCenter, chart.yTitle);
    p.restore();
    p.setFont(chartFont(11));
    for (const Point &d : data) {
        const QPointF c = at(d.x, d.y);
        p.setBrush(QColor(0x2f, 0x6d, 0xb5));
        p.drawEllipse(c, 4, 4);
        p.drawText(c + QPointF(6, -4), d.label);
    }
    return image;
}

} // namespace

QImage draw(const ReportDefinition::Chart &chart, const ReportTable &table)
{
    const QVector<Point> data = points(chart, table);
    return chart.kind == ReportDefinition::ChartKind::Scatter ? scatter(chart, data) : bars(chart, data);
}

} // namespace ReportChart
