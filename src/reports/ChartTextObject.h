#pragma once

#include "Drawing.h"
#include "ReportChart.h"

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

// A report's charts inside a text document, drawn as vectors at the document's font size on the
// device that shows them: they grow and shrink with the text.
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
    // The size in `document` of its chart `index` (in the order appended); empty when it has
    // no such chart.
    static QSizeF sizeIn(const QTextDocument &document, int index = 0);

    QSizeF intrinsicSize(QTextDocument *document, int position, const QTextFormat &format) override;
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document, int position,
                    const QTextFormat &format) override;

private:
    explicit ChartTextObject(QObject *parent);
    static ChartTextObject *of(const QTextDocument &document);
    QSizeF sizeOf(const QTextDocument &document, int index) const;

    QVector<ReportChart::Chart> m_charts;
    QVector<Drawing> m_drawn; // each chart as last painted, for the hints
};
