#include "GlyphTable.h"

#include <QString>

GlyphTable::GlyphTable(const QRawFont &font) : m_font(font) {}

bool GlyphTable::plain(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 128)
            return false;
    }
    return true;
}

const GlyphTable::Glyph &GlyphTable::glyph(char16_t c) const
{
    Glyph &g = m_plain[c];
    if (g.advance < 0) {
        const QChar character(c);
        int count = 1;
        m_font.glyphIndexesForChars(&character, 1, &g.index, &count);
        QPointF step;
        m_font.advancesForGlyphIndexes(&g.index, &step, 1);
        g.advance = step.x();
    }
    return g;
}

template <typename Each> void GlyphTable::forEach(const QString &text, Each each) const
{
    if (plain(text)) {
        for (const QChar c : text) {
            const Glyph &g = glyph(c.unicode());
            each(g.index, g.advance);
        }
        return;
    }
    const QVector<quint32> indexes = m_font.glyphIndexesForString(text);
    const QVector<QPointF> advances = m_font.advancesForGlyphIndexes(indexes);
    for (int i = 0; i < indexes.size(); ++i)
        each(indexes.at(i), advances.at(i).x());
}

qreal GlyphTable::advance(const QString &text) const
{
    qreal width = 0;
    forEach(text, [&](quint32, qreal advance) { width += advance; });
    return width;
}

void GlyphTable::place(const QString &text, QPointF origin, QVector<quint32> &glyphs,
                       QVector<QPointF> &positions) const
{
    // Whole pixels keep the PDF's numbers short: a fraction costs nine digits a glyph to write
    // and compress, and at print resolution a pixel is a twelfth of a millimetre.
    const int y = qRound(origin.y());
    // Room for a glyph a character, which is what unshaped text takes at most.
    const qsizetype from = glyphs.size();
    glyphs.resize(from + text.size());
    positions.resize(from + text.size());
    quint32 *glyph = glyphs.data() + from;
    QPointF *position = positions.data() + from;
    // A blank draws nothing; its gap is what tells a reader of the PDF's text the words apart.
    const quint32 blank = this->glyph(u' ').index;
    forEach(text, [&](quint32 index, qreal advance) {
        if (index != blank) {
            *glyph++ = index;
            *position++ = QPointF(qRound(origin.x()), y);
        }
        origin.rx() += advance;
    });
    glyphs.resize(glyph - glyphs.data());
    positions.resize(position - positions.data());
}
