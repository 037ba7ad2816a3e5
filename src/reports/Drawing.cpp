#include "Drawing.h"

#include "GlyphTable.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <algorithm>
#include <map>

int Drawing::addFont(const QFont &font)
{
    const int known = int(fonts.indexOf(font));
    if (known >= 0)
        return known;
    fonts << font;
    return int(fonts.size()) - 1;
}

Drawing::LineMetrics::LineMetrics(const QFontMetricsF &metrics)
    : height(metrics.height()), ascent(metrics.ascent())
{}

void Drawing::addText(int font, const QFontMetricsF &measure, const QString &text,
                      const QRectF &cell, Qt::Alignment align, const QColor &color, qreal width)
{
    addText(font, LineMetrics(measure), text, cell, align, color,
            width < 0 ? measure.horizontalAdvance(text) : width);
}

void Drawing::addText(int font, const LineMetrics &metrics, const QString &text, const QRectF &cell,
                      Qt::Alignment align, const QColor &color, qreal width)
{
    qreal x = cell.left();
    if (align & Qt::AlignRight)
        x = cell.right() - width;
    else if (align & Qt::AlignHCenter)
        x = cell.left() + (cell.width() - width) / 2;
    qreal y = cell.top();
    if (align & Qt::AlignBottom)
        y = cell.bottom() - metrics.height;
    else if (align & Qt::AlignVCenter)
        y = cell.top() + (cell.height() - metrics.height) / 2;
    texts << Text{QRectF(x, y, width, metrics.height), metrics.ascent, text, font, color, true};
}

void Drawing::append(const Drawing &other)
{
    QVector<int> fontIndex;
    for (const QFont &font : other.fonts)
        fontIndex << addFont(font);
    fills << other.fills;
    lines << other.lines;
    dots << other.dots;
    for (Text text : other.texts) {
        text.font = fontIndex.at(text.font);
        texts << text;
    }
}

void Drawing::paint(QPainter &painter) const
{
    painter.save();
    for (const Fill &fill : fills)
        painter.fillRect(fill.rect, fill.color);
    // Lines of one pen go out in one call, like the texts below, and on whole pixels as the
    // glyphs are, which keeps the PDF's numbers short.
    std::map<std::tuple<QRgb, qreal, int>, QVector<QLineF>> byPen;
    for (const Line &line : lines) {
        const QLineF &l = line.line;
        byPen[{line.color.rgba(), line.width, int(line.style)}]
            << QLineF(qRound(l.x1()), qRound(l.y1()), qRound(l.x2()), qRound(l.y2()));
    }
    for (const auto &[pen, group] : byPen) {
        painter.setPen(QPen(QColor::fromRgba(std::get<0>(pen)), std::get<1>(pen),
                            Qt::PenStyle(std::get<2>(pen)), Qt::FlatCap));
        painter.drawLines(group);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Dot &dot : dots) {
        painter.setPen(QPen(dot.color.darker(130), dot.radius / 4));
        painter.setBrush(dot.color);
        painter.drawEllipse(dot.centre, dot.radius, dot.radius);
    }
    // The texts of one font and colour go out as one run of placed glyphs: a call per text costs
    // a long table most of its printing time. The texts are unshaped, glyph after glyph, as
    // a table measures them.
    struct Run
    {
        QVector<quint32> glyphs;
        QVector<QPointF> positions;
    };
    QVector<GlyphTable> tables(fonts.size());
    std::map<std::pair<int, QRgb>, Run> runs;
    for (const Text &text : texts) {
        if (!text.upright) {
            painter.save();
            painter.setFont(fonts.at(text.font));
            painter.setPen(text.color);
            painter.translate(text.box.left(), text.box.bottom());
            painter.rotate(-90);
            painter.drawText(QPointF(0, text.baseline), text.text);
            painter.restore();
            continue;
        }
        if (!tables.at(text.font).font().isValid())
            tables[text.font] =
                GlyphTable(QRawFont::fromFont(QFont(fonts.at(text.font), painter.device())));
        Run &run = runs[{text.font, text.color.rgba()}];
        tables.at(text.font).place(text.text,
                                   QPointF(text.box.left(), text.box.top() + text.baseline),
                                   run.glyphs, run.positions);
    }
    for (const auto &[key, run] : runs) {
        QGlyphRun glyphs;
        glyphs.setRawFont(tables.at(key.first).font());
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        painter.setPen(QColor::fromRgba(key.second));
        painter.drawGlyphRun(QPointF(), glyphs);
    }
    painter.restore();
}

QStringList Drawing::textLines() const
{
    // Texts whose middles lie within half a line of each other share a line.
    std::multimap<qreal, const Text *> byMiddle;
    for (const Text &text : texts)
        byMiddle.emplace(text.box.center().y(), &text);
    QStringList result;
    QVector<const Text *> line;
    qreal lineMiddle = 0;
    const auto flush = [&] {
        std::sort(line.begin(), line.end(),
                  [](const Text *a, const Text *b) { return a->box.left() < b->box.left(); });
        QStringList words;
        for (const Text *t : line)
            words << t->text;
        if (!words.isEmpty())
            result << words.join(QLatin1Char(' '));
        line.clear();
    };
    for (const auto &[middle, text] : byMiddle) {
        if (!line.isEmpty() && middle - lineMiddle > text->box.height() / 2)
            flush();
        if (line.isEmpty())
            lineMiddle = middle;
        line << text;
    }
    flush();
    return result;
}

QStringList Drawing::wrap(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QStringList lines;
    QString current;
    const auto fits = [&](const QString &s) { return metrics.horizontalAdvance(s) <= width; };
    for (QString word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (fits(joined)) {
            current = joined;
            continue;
        }
        if (!current.isEmpty())
            lines << current;
        // A word too long for the width on its own goes over as many lines as it needs.
        while (word.size() > 1 && !fits(word)) {
            int n = int(word.size()) - 1;
            while (n > 1 && !fits(word.left(n)))
                --n;
            lines << word.left(n);
            word = word.mid(n);
        }
        current = word;
    }
    if (!current.isEmpty() || lines.isEmpty())
        lines << current;
    return lines;
}
