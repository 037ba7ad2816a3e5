#include "ChartTextObject.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Wide enough for labels and figures at any size, so that the chart scales only with the text.
constexpr qreal WidthInLines = 60;

} // namespace

ChartTextObject::ChartTextObject(QObject *parent) : QObject(parent) {}

namespace {

// The property of an object's format that says which of the document's charts it shows.
constexpr int ChartIndex = QTextFormat::UserProperty + 1;

} // namespace

void ChartTextObject::append(QTextDocument &document, ReportChart::Chart chart)
{
    ChartTextObject *charts = of(document);
    if (!charts) {
        charts = new ChartTextObject(&document);
        document.documentLayout()->registerHandler(Type, charts);
    }
    charts->m_charts << std::move(chart);
    charts->m_drawn.resize(charts->m_charts.size());
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    QTextCharFormat object;
    object.setObjectType(Type);
    object.setProperty(ChartIndex, int(charts->m_charts.size() - 1));
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
}

ChartTextObject *ChartTextObject::of(const QTextDocument &document)
{
    return dynamic_cast<ChartTextObject *>(document.documentLayout()->handlerForObject(Type));
}

QString ChartTextObject::hintAt(const QTextDocument &document, const QPointF &position)
{
    const ChartTextObject *charts = of(document);
    if (!charts)
        return {};
    for (const Drawing &drawn : charts->m_drawn) {
        for (const Drawing::Dot &dot : drawn.dots) {
            if (!dot.hint.isEmpty() && QLineF(dot.centre, position).length() <= 2 * dot.radius)
                return dot.hint;
        }
    }
    return {};
}

QSizeF ChartTextObject::sizeIn(const QTextDocument &document, int index)
{
    const ChartTextObject *charts = of(document);
    return charts && index >= 0 && index < charts->m_charts.size() ? charts->sizeOf(document, index)
                                                                   : QSizeF();
}

QSizeF ChartTextObject::sizeOf(const QTextDocument &document, int index) const
{
    const ReportChart::Chart &chart = m_charts.at(index);
    const QFont font = document.defaultFont();
    const QPaintDevice *device = document.documentLayout()->paintDevice();
    const QFontMetricsF metrics = device ? QFontMetricsF(font, device) : QFontMetricsF(font);
    const qreal width = std::max(WidthInLines * metrics.height(), chart.minimumWidth(font, device));
    return {width, chart.height(width, font, device)};
}

QSizeF ChartTextObject::intrinsicSize(QTextDocument *document, int, const QTextFormat &format)
{
    return sizeOf(*document, format.property(ChartIndex).toInt());
}

void ChartTextObject::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *document,
                                 int, const QTextFormat &format)
{
    const int index = format.property(ChartIndex).toInt();
    m_drawn[index] = m_charts.at(index).draw(rect, document->defaultFont(), painter->device());
    m_drawn.at(index).paint(*painter);
}
