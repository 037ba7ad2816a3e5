#include "ChartTextObject.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Wide enough for labels and figures at any size, so that the chart scales only with the text.
constexpr qreal WidthInLines = 60;

} // namespace

ChartTextObject::ChartTextObject(ReportChart::Chart chart, QObject *parent)
    : QObject(parent), m_chart(std::move(chart))
{}

void ChartTextObject::append(QTextDocument &document, ReportChart::Chart chart)
{
    document.documentLayout()->registerHandler(Type,
                                               new ChartTextObject(std::move(chart), &document));
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    QTextCharFormat object;
    object.setObjectType(Type);
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
}

ChartTextObject *ChartTextObject::of(const QTextDocument &document)
{
    return dynamic_cast<ChartTextObject *>(document.documentLayout()->handlerForObject(Type));
}

QString ChartTextObject::hintAt(const QTextDocument &document, const QPointF &position)
{
    const ChartTextObject *chart = of(document);
    if (!chart)
        return {};
    for (const Drawing::Dot &dot : chart->m_drawn.dots) {
        if (QLineF(dot.centre, position).length() <= 2 * dot.radius)
            return dot.hint;
    }
    return {};
}

QSizeF ChartTextObject::sizeIn(const QTextDocument &document)
{
    ChartTextObject *chart = of(document);
    return chart ? chart->intrinsicSize(const_cast<QTextDocument *>(&document), 0, {}) : QSizeF();
}

QSizeF ChartTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &)
{
    const QFont font = document->defaultFont();
    const QPaintDevice *device = document->documentLayout()->paintDevice();
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const qreal width =
        std::max(WidthInLines * metrics.height(), m_chart.minimumWidth(font, device));
    return {width, m_chart.height(width, font, device)};
}

void ChartTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                                 int, const QTextFormat &)
{
    m_drawn = m_chart.draw(rect, document->defaultFont(), painter->device());
    m_drawn.paint(*painter);
}
