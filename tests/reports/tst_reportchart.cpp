#include "reports/ReportChart.h"
#include "reports/ReportData.h"

#include <QImage>
#include <QTest>

// Charts drawn as vectors: every label whole and apart from the others at any size, the
// scatter's round axes from zero, its averages, and its labels for the points that stand out.
class tst_ReportChart : public QObject
{
    Q_OBJECT
private slots:
    void barsKeepEveryLabelWhole_data();
    void barsKeepEveryLabelWhole();
    void scatterAxesAveragesAndLabels();
    void imageForTheHtmlPage();
};

namespace {

ReportTable teams(const QVector<std::tuple<const char *, double, double>> &rows)
{
    ReportTable table;
    table.columns = QStringList{"team", "x", "y"};
    for (const auto &[team, x, y] : rows)
        table.rows << QVector<QVariant>{QString::fromLatin1(team), x, y};
    return table;
}

QFont pixels(int size)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(size);
    return font;
}

// No text runs out of `area` or over another.
void checkApart(const Drawing &drawing, const QRectF &area)
{
    for (int i = 0; i < drawing.texts.size(); ++i) {
        const Drawing::Text &a = drawing.texts.at(i);
        QVERIFY2(area.contains(a.box), qPrintable(a.text));
        for (int j = i + 1; j < drawing.texts.size(); ++j)
            QVERIFY2(!a.box.intersects(drawing.texts.at(j).box),
                     qPrintable(a.text + QStringLiteral(" over ") + drawing.texts.at(j).text));
    }
}

QStringList textsOf(const Drawing &drawing)
{
    QStringList texts;
    for (const Drawing::Text &t : drawing.texts)
        texts << t.text;
    return texts;
}

} // namespace

void tst_ReportChart::barsKeepEveryLabelWhole_data()
{
    QTest::addColumn<int>("fontPixels");
    QTest::newRow("small") << 8;
    QTest::newRow("as printed") << 37;
    QTest::newRow("zoomed far in") << 60;
}

void tst_ReportChart::barsKeepEveryLabelWhole()
{
    QFETCH(int, fontPixels);
    const ReportDefinition::Chart definition{
        ReportDefinition::ChartKind::Bar, "Rating", "team", "x", {}, {}, {}, {}, {}};
    const ReportChart::Chart chart(definition, teams({{"St. Louis", 11.9, 0},
                                                      {"Miami", 0.02, 0},
                                                      {"Arizona", -0.94, 0},
                                                      {"Cleveland", -14.1, 0}}));
    QImage device(1, 1, QImage::Format_RGB32);
    const QFont font = pixels(fontPixels);
    const qreal width = chart.minimumWidth(font, &device);
    const QRectF area(10, 20, width, chart.height(width, font, &device));
    const Drawing drawing = chart.draw(area, font, &device);
    checkApart(drawing, area);
    QCOMPARE(textsOf(drawing), (QStringList{"Rating", "St. Louis", "11.9", "Miami", "0.0",
                                            "Arizona", "\u22120.9", "Cleveland", "\u221214.1"}));
    // The second piece of a split chart keeps the first one's scale.
    const Drawing rest = chart.draw(area, font, &device, 2, 2);
    QCOMPARE(textsOf(rest).constFirst(), QStringLiteral("Rating (continued)"));
    QCOMPARE(rest.fills.constLast().rect.width(), drawing.fills.constLast().rect.width());
}

void tst_ReportChart::scatterAxesAveragesAndLabels()
{
    const ReportDefinition::Chart definition{ReportDefinition::ChartKind::Scatter,
                                             "Points",
                                             "team",
                                             "x",
                                             "y",
                                             "Points for",
                                             "Points against",
                                             {},
                                             {}};
    // Four teams far from the averages and a crowd close to them.
    const ReportChart::Chart chart(definition, teams({{"St. Louis", 32.9, 15.1},
                                                      {"Cleveland", 13.6, 27.3},
                                                      {"Jacksonville", 24.8, 13.6},
                                                      {"Cincinnati", 17.7, 28.7},
                                                      {"Denver", 19.6, 19.9},
                                                      {"Pittsburgh", 19.8, 20.0},
                                                      {"NY Jets", 20.2, 20.2},
                                                      {"Miami", 20.4, 21.0}}));
    QImage device(1, 1, QImage::Format_RGB32);
    const QFont font = pixels(12);
    const QRectF area(0, 0, 900, chart.height(900, font, &device));
    const Drawing drawing = chart.draw(area, font, &device);
    checkApart(drawing, area);
    const QStringList texts = textsOf(drawing);
    // Points for from 0 to 40 by tens, points against from 0 to 30 by fives.
    for (const char *tick : {"0", "5", "10", "15", "20", "25", "30", "40"})
        QVERIFY2(texts.contains(QString::fromLatin1(tick)), tick);
    QVERIFY(!texts.contains(QStringLiteral("35")));
    QVERIFY(!texts.contains(QStringLiteral("12.5")));
    QVERIFY(texts.contains(QStringLiteral("average 21.1"))); // points for
    QVERIFY(texts.contains(QStringLiteral("average 20.7"))); // points against
    int dashed = 0;
    for (const Drawing::Line &line : drawing.lines)
        dashed += line.style == Qt::DashLine;
    QCOMPARE(dashed, 2);
    for (const char *far : {"St. Louis", "Cleveland", "Jacksonville", "Cincinnati"})
        QVERIFY2(texts.contains(QString::fromLatin1(far)), far);
    for (const char *near : {"Pittsburgh", "NY Jets"})
        QVERIFY2(!texts.contains(QString::fromLatin1(near)), near);
    QCOMPARE(drawing.dots.size(), 8);
    QCOMPARE(drawing.dots.at(5).hint,
             QStringLiteral("Pittsburgh\nPoints for: 19.8\nPoints against: 20.0"));
}

void tst_ReportChart::imageForTheHtmlPage()
{
    const ReportDefinition::Chart definition{
        ReportDefinition::ChartKind::Bar, "Rating", "team", "x", {}, {}, {}, {}, {}};
    const QImage image =
        ReportChart::image(ReportChart::Chart(definition, teams({{"Miami", -3, 0}})), 900);
    QCOMPARE(image.width(), 900);
    QVERIFY(image.height() > 40);
    int red = 0; // the bar of a negative figure
    for (int y = 0; y < image.height(); ++y)
        red += image.pixelColor(image.width() / 2, y) == QColor(0xc0, 0x39, 0x2b);
    QVERIFY(red > 5);
}

QTEST_MAIN(tst_ReportChart)
#include "tst_reportchart.moc"
