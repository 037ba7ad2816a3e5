#pragma once

#include <QPointF>
#include <QRawFont>
#include <QVector>
#include <array>

// A raw font's glyphs, unshaped, glyph after glyph as a page draws them. The glyph and advance of
// a plain ASCII character are asked of the font once: a table's cells repeat the same few
// characters thousands of times. Text with other characters is asked of the font whole.
class GlyphTable
{
public:
    explicit GlyphTable(const QRawFont &font = QRawFont());
    const QRawFont &font() const { return m_font; }
    qreal advance(const QString &text) const;
    // Appends the glyphs of `text` but its blanks and their places from `origin` on, in whole
    // pixels.
    void place(const QString &text, QPointF origin, QVector<quint32> &glyphs,
               QVector<QPointF> &positions) const;

private:
    struct Glyph
    {
        quint32 index = 0;
        qreal advance = -1; // below zero: not asked yet
    };
    static bool plain(const QString &text);
    const Glyph &glyph(char16_t c) const;
    template <typename Each> void forEach(const QString &text, Each each) const;

    QRawFont m_font;
    mutable std::array<Glyph, 128> m_plain;
};
