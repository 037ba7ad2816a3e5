#pragma once

#include "Drawing.h"
#include "ReportChart.h"

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// A report's chart inside a text document, drawn as vectors at the document's font size on the
// device that shows it: it grows and shrinks with the text.
class ChartTextObject final : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int Type = QTextFormat::UserObject + 1;

    // Puts `chart` in a centred paragraph of its own at the end of `document`, which keeps it.
    static void append(QTextDocument &document, ReportChart::Chart chart);
    // The hint of the point under `position` (document coordinates); empty over anything else.
    static QString hintAt(const QTextDocument &document, const QPointF &position);
    // The chart's size in `document`; empty when it holds none.
    static QSizeF sizeIn(const QTextDocument &document);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    ChartTextObject(ReportChart::Chart chart, QObject *parent);
    static ChartTextObject *of(const QTextDocument &document);

    ReportChart::Chart m_chart;
    Drawing m_drawn; // as last painted, for the hints
};
