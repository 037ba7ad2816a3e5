#pragma once

#include "Drawing.h"
#include "ReportDefinition.h"

#include <QImage>

class QPaintDevice;
struct Report;
struct ReportTable;

// A report's chart drawn as vectors at any size, from the sizes of its font on the device it
// is drawn on: the same drawing for the viewer, the printed page and the HTML export's image.
namespace ReportChart {

class Chart
{
public:
    // A bar per row (label and value), or a point per row (label, x and y, in the colour of its
    // series). Rows whose values cannot be worked out are left out.
    Chart(const ReportDefinition::Chart &definition, const ReportTable &table);

    bool isEmpty() const { return m_points.isEmpty(); }
    bool isBars() const { return m_definition.kind != ReportDefinition::ChartKind::Scatter; }
    int size() const { return int(m_points.size()); }
    const QString &title() const { return m_definition.title; }

    // The height the bars [first, first + count) need at `width`, or the points at `width`.
    qreal height(qreal width, const QFont &font, const QPaintDevice *device, int first = 0,
                 int count = -1) const;
    // Below this width labels and figures would not fit beside each other.
    qreal minimumWidth(const QFont &font, const QPaintDevice *device) const;
    // Bars after the first go under the title marked as continued; every bar of the chart
    // keeps one scale whichever are drawn.
    Drawing draw(const QRectF &area, const QFont &font, const QPaintDevice *device, int first = 0,
                 int count = -1) const;

private:
    struct Point
    {
        QString label;
        double x = 0;
        double y = 0;
        int series = 0;
    };
    // The title over the bars from `first` on.
    QString titleFrom(int first) const;
    Drawing bars(const QRectF &area, const QFont &font, const QPaintDevice *device, int first,
                 int count) const;
    Drawing scatter(const QRectF &area, const QFont &font, const QPaintDevice *device) const;

    ReportDefinition::Chart m_definition;
    QVector<Point> m_points;
    QStringList m_series; // in order of first appearance
};

// The report's charts in the definition's order, each of its own table. Only for a report that
// has rows.
QVector<Chart> chartsOf(const Report &report);

// The chart as an image `width` pixels wide, for a page that takes pictures only.
QImage image(const Chart &chart, int width);

} // namespace ReportChart
