#pragma once

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVector>

class QFontMetricsF;
class QPainter;

// What a page or a chart draws, in the paint device's pixels: laid out once, then painted,
// read back by tests, or asked what lies under the mouse.
struct Drawing
{
    struct Text
    {
        QRectF box;         // the text's own extent; turned a quarter left when `upright` is false
        qreal baseline = 0; // below the box's top
        QString text;
        int font = 0;
        QColor color;
        bool upright = true;
    };
    struct Fill
    {
        QRectF rect;
        QColor color;
    };
    struct Line
    {
        QLineF line;
        QColor color;
        qreal width = 1;
        Qt::PenStyle style = Qt::SolidLine;
    };
    struct Dot
    {
        QPointF centre;
        qreal radius = 1;
        QColor color;
        QString hint; // what the point is, for a pointer resting on it
    };

    // A font's line height and ascent, asked of the font once rather than for every text.
    struct LineMetrics
    {
        LineMetrics(const QFontMetricsF &metrics); // implicit: any metrics will do
        qreal height;
        qreal ascent;
    };

    QVector<QFont> fonts;
    QVector<Fill> fills;
    QVector<Line> lines;
    QVector<Dot> dots;
    QVector<Text> texts;

    int addFont(const QFont &font);
    // One line of text in `cell`, placed by `align`; `width` is its advance in `measure`,
    // measured here when not given.
    void addText(int font, const QFontMetricsF &measure, const QString &text, const QRectF &cell,
                 Qt::Alignment align, const QColor &color = Qt::black, qreal width = -1);
    void addText(int font, const LineMetrics &line, const QString &text, const QRectF &cell,
                 Qt::Alignment align, const QColor &color, qreal width);
    void append(const Drawing &other);
    // Fills, then lines, dots and texts over them.
    void paint(QPainter &painter) const;
    // The texts from top to bottom, those on one line left to right and joined by a blank.
    QStringList textLines() const;

    // `text` broken at blanks into lines no wider than `width`; a word wider than that is
    // broken where it must.
    static QStringList wrap(const QString &text, const QFontMetricsF &metrics, qreal width);
};
