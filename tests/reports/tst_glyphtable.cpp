#include "reports/GlyphTable.h"

#include <QFont>
#include <QTest>

// The glyph table answers as the font itself does, whether a text's characters were asked before;
// it places no glyph for a blank, whose gap a reader of the text still sees.
class tst_GlyphTable : public QObject
{
    Q_OBJECT
private slots:
    void answersAsTheFont_data();
    void answersAsTheFont();
};

void tst_GlyphTable::answersAsTheFont_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringLiteral("Green Bay 27");
    QTest::newRow("empty") << QString();
    QTest::newRow("dash and accent") << QStringLiteral("Scores \u2014 S\u00e3o Paulo");
    QTest::newRow("outside the plane") << QStringLiteral("win \U0001F3C8 42");
}

void tst_GlyphTable::answersAsTheFont()
{
    QFETCH(QString, text);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    const QRawFont raw = QRawFont::fromFont(font);
    const QVector<quint32> indexes = raw.glyphIndexesForString(text);
    const quint32 blank = raw.glyphIndexesForString(QStringLiteral(" ")).constFirst();
    const QVector<QPointF> advances = raw.advancesForGlyphIndexes(indexes);
    qreal expectedWidth = 0;
    QVector<quint32> expectedGlyphs;
    QVector<QPointF> expectedPlaces;
    for (int i = 0; i < indexes.size(); ++i) {
        if (indexes.at(i) != blank) {
            expectedGlyphs << indexes.at(i);
            expectedPlaces << QPointF(qRound(10.4 + expectedWidth), 20);
        }
        expectedWidth += advances.at(i).x();
    }

    const GlyphTable table(raw);
    // Twice over: the second answer comes from what the first one asked.
    for (int pass = 0; pass < 2; ++pass) {
        QCOMPARE(table.advance(text), expectedWidth);
        QVector<quint32> glyphs;
        QVector<QPointF> places;
        table.place(text, QPointF(10.4, 19.7), glyphs, places);
        QCOMPARE(glyphs, expectedGlyphs);
        QCOMPARE(places, expectedPlaces);
    }
}

QTEST_MAIN(tst_GlyphTable)
#include "tst_glyphtable.moc"
