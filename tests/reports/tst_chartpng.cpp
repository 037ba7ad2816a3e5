#include "reports/ChartPng.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

// The chart PNG must read back pixel for pixel, whatever the width's padding.
class TstChartPng : public QObject
{
    Q_OBJECT

private slots:
    void readsBackTheSameImage_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("chart") << QSize(900, 734);
        QTest::newRow("odd width, padded rows") << QSize(7, 3);
        QTest::newRow("one pixel") << QSize(1, 1);
    }

    void readsBackTheSameImage()
    {
        QFETCH(QSize, size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(QColor(70, 110, 170));
            p.drawEllipse(QRectF(QPointF(0.3, 0.3), QSizeF(size) * 0.7));
            p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Buffalo 21"));
        }
        image.setPixel(0, 0, qRgb(255, 0, 0));

        QImage back;
        QVERIFY(back.loadFromData(ChartPng::encode(image), "PNG"));
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
    }
};

QTEST_MAIN(TstChartPng)
#include "tst_chartpng.moc"
