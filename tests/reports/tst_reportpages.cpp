#include "ReportFixture.h"
#include "reports/ReportPages.h"
#include "store/CsvTable.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The printed pages: what each page holds, where a table or a chart breaks, and the PDF's text.
class tst_ReportPages : public QObject
{
    Q_OBJECT
private slots:
    void pagination_data();
    void pagination();
    void longChartGoesOverPages();
    void chartThatCannotBeReadIsLeftOutWithANote();
    void pdfTextReadsBackInOrder();
    void pdfKeepsEveryLetter_data();
    void pdfKeepsEveryLetter();
    void columnKeptForTheCsvStaysOffThePage();
};

namespace {

// "Standings": a row "Team k" with k points for each k, with a bar chart of the points when asked.
Report standings(int rows, bool chart = false)
{
    Report report;
    report.fileName = QStringLiteral("Standings.rpt");
    report.heading = QStringLiteral("Standings");
    report.subtitle = QStringLiteral("After week 3");
    auto &d = report.definition;
    d.columns << ReportDefinition::Column{QStringLiteral("Team"), {QStringLiteral("team")}}
              << ReportDefinition::Column{QStringLiteral("Points"),
                                          {QStringLiteral("points")},
                                          false,
                                          ReportDefinition::Format::Integer,
                                          0,
                                          ReportDefinition::Align::Right};
    d.emptyText = QStringLiteral("No games have been posted yet.");
    if (chart)
        d.charts = {{ReportDefinition::ChartKind::Bar,
                     QStringLiteral("Points"),
                     QStringLiteral("team"),
                     QStringLiteral("points"),
                     {},
                     {},
                     {},
                     {},
                     {}}};
    report.table.columns = QStringList{QStringLiteral("team"), QStringLiteral("points")};
    for (int k = 1; k <= rows; ++k)
        report.table.rows << QVector<QVariant>{QStringLiteral("Team %1").arg(k), k - rows / 2};
    return report;
}

struct Printed
{
    QVector<Drawing> pages;
    QVector<QStringList> lines; // of each page
    QSizeF page;                // the printable area, in the device's pixels
};

Printed print(const Report &report, const QPageSize &size = QPageSize(QPageSize::A4))
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(ReportEngine::PrintResolution);
    writer.setPageLayout(ReportEngine::pageLayout(report, size));
    Printed printed{
        ReportPages::layOut(report, &writer), {}, QSizeF(writer.width(), writer.height())};
    for (const Drawing &page : printed.pages)
        printed.lines << page.textLines();
    return printed;
}

const QRegularExpression rowLine(QStringLiteral("^Team \\d"));

// The lines pdftotext reads off a PDF file, each simplified, the empty ones left out.
QStringList readBack(const QString &pdftotext, const QString &file)
{
    QProcess read;
    read.start(pdftotext, {QStringLiteral("-layout"), file, QStringLiteral("-")});
    if (!read.waitForFinished(60000))
        return {};
    QStringList lines;
    for (const QString &line :
         QString::fromUtf8(read.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    lines.removeAll(QString());
    return lines;
}

} // namespace

void tst_ReportPages::pagination_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QPageSize::PageSizeId>("size");
    QTest::newRow("no rows") << 0 << QPageSize::A4;
    QTest::newRow("one row") << 1 << QPageSize::A4;
    QTest::newRow("a page and more, A4") << 70 << QPageSize::A4;
    QTest::newRow("many pages, A4") << 1000 << QPageSize::A4;
    QTest::newRow("many pages, Letter") << 1000 << QPageSize::Letter;
}

void tst_ReportPages::pagination()
{
    QFETCH(int, rows);
    QFETCH(QPageSize::PageSizeId, size);
    const Printed printed = print(standings(rows), QPageSize(size));
    const int pages = int(printed.pages.size());
    QVERIFY(pages >= 1);
    QStringList rowLines;
    QVector<int> rowsOnPage;
    for (int p = 0; p < pages; ++p) {
        const QStringList &lines = printed.lines.at(p);
        QCOMPARE(
            lines.constLast(),
            QStringLiteral("Standings \u2014 After week 3 Page %1 of %2").arg(p + 1).arg(pages));
        if (p == 0)
            QCOMPARE(lines.mid(0, 2), (QStringList{"Standings", "After week 3"}));
        if (rows == 0) {
            QCOMPARE(lines.at(2), QStringLiteral("No games have been posted yet."));
            continue;
        }
        // The column header opens the table on every page.
        QCOMPARE(lines.at(p == 0 ? 2 : 0), QStringLiteral("Team Points"));
        const QStringList onPage = lines.filter(rowLine);
        rowLines << onPage;
        rowsOnPage << int(onPage.size());
        for (const Drawing::Text &text : printed.pages.at(p).texts)
            QVERIFY2(QRectF(QPointF(), printed.page).contains(text.box), qPrintable(text.text));
    }
    QStringList expected;
    for (int k = 1; k <= rows; ++k)
        expected << QStringLiteral("Team %1 %2").arg(k).arg(k - rows / 2);
    QCOMPARE(rowLines, expected); // each row whole, once, in order
    // Full pages but the last: as few pages as the rows need.
    for (int p = 1; p + 1 < pages; ++p)
        QCOMPARE(rowsOnPage.at(p), rowsOnPage.at(1));
    if (pages > 2)
        QVERIFY(rowsOnPage.constFirst() > 0 && rowsOnPage.constLast() <= rowsOnPage.at(1));
    if (rows > 1)
        QCOMPARE(pages, rows <= rowsOnPage.constFirst()
                            ? 1
                            : 1 + (rows - rowsOnPage.constFirst() + rowsOnPage.value(1) - 1) /
                                      rowsOnPage.value(1));
}

void tst_ReportPages::longChartGoesOverPages()
{
    const int bars = 1500;
    const Printed printed = print(standings(bars, true));
    QHash<QString, int> seen;
    int continued = 0;
    for (int p = 0; p < printed.pages.size(); ++p) {
        const QStringList &lines = printed.lines.at(p);
        QVERIFY2(lines.size() > 1, "a page holds more than its foot line");
        for (const QString &line : lines) {
            if (rowLine.match(line).hasMatch())
                ++seen[line.section(QLatin1Char(' '), 0, 1)];
            if (line == QStringLiteral("Points (continued)"))
                ++continued;
        }
    }
    QCOMPARE(seen.size(), bars);
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        QVERIFY2(it.value() == 2, qPrintable(it.key())); // its table row and its bar
    QVERIFY(continued > 10);

    TestSeason season; // a folder to write in
    const QString pdf = season.filePath(QStringLiteral("long.pdf"));
    ReportEngine::writePdf(standings(bars, true), pdf);
    QVERIFY(QFileInfo(pdf).size() > 10000);
}

void tst_ReportPages::chartThatCannotBeReadIsLeftOutWithANote()
{
    const Printed printed =
        print(standings(3, true), QPageSize(QSizeF(70, 60), QPageSize::Millimeter));
    QStringList all;
    for (const QStringList &lines : printed.lines)
        all << lines;
    QVERIFY(all.contains(QStringLiteral("Team 3 2")));
    QVERIFY2(
        all.join(QLatin1Char(' ')).contains(QStringLiteral("is left out: it does not fit legibly")),
        qPrintable(all.join(QLatin1Char('\n'))));
}

void tst_ReportPages::pdfTextReadsBackInOrder()
{
    TestSeason season;
    fillFixtureSeason(season);
    const Report report = ReportEngine::produce(season.path(), QStringLiteral("Scores.rpt"),
                                                QStringLiteral("Scores"));
    QStringList lines;
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty()) {
        for (const QStringList &page : print(report).lines)
            lines << page;
    } else {
        ReportEngine::writePdf(report, QStringLiteral("scores.pdf"));
        lines = readBack(pdftotext, QStringLiteral("scores.pdf"));
    }
    lines.removeAll(QString());
    const QStringList expected{"Scores",
                               "After week 2",
                               "Week 1",
                               "Away Score Home Score Winner Margin Total Points",
                               "Buffalo 24 Miami 16 Buffalo 8 40",
                               "Week 2",
                               "Away Score Home Score Winner Margin Total Points",
                               "Green Bay 13 Miami 27 Miami 14 40",
                               "Buffalo 20 Green Bay 20 Tie 0 40",
                               "Scores \u2014 After week 2 Page 1 of 1"};
    QCOMPARE(lines, expected);
}

// A letter the PDF's own faces lack still comes out as text: such a report is drawn by the
// paint engine's PDF instead; a chart's minus sign reads back as a number's hyphen.
void tst_ReportPages::pdfKeepsEveryLetter_data()
{
    QTest::addColumn<QString>("team");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("Latin-1") << QStringLiteral("K\u00f6ln") << QStringLiteral("K\u00f6ln");
    QTest::newRow("Windows-1252") << QStringLiteral("Dallas \u2013 Fort Worth \u2122")
                                  << QStringLiteral("Dallas \u2013 Fort Worth \u2122");
    QTest::newRow("beyond both") << QStringLiteral("Team \u03a9") << QStringLiteral("Team \u03a9");
    QTest::newRow("minus sign") << QStringLiteral("\u22123.5") << QStringLiteral("-3.5");
}

void tst_ReportPages::pdfKeepsEveryLetter()
{
    QFETCH(QString, team);
    QFETCH(QString, readBack);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed");
    Report report = standings(3);
    report.table.rows[0][0] = team;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("standings.pdf"));
    ReportEngine::writePdf(report, file);
    const QStringList lines = ::readBack(pdftotext, file);
    QVERIFY2(lines.contains(readBack + QStringLiteral(" 0")), qPrintable(lines.join(u'\n')));
}

// A figure kept for spreadsheets beside a text the page shows is not printed, and the summary
// row's sums stay under their own columns.
void tst_ReportPages::columnKeptForTheCsvStaysOffThePage()
{
    Report report = standings(3);
    ReportDefinition::Column margin{QStringLiteral("Margin"), {QStringLiteral("points")}};
    margin.format = ReportDefinition::Format::Integer;
    margin.csvOnly = true;
    report.definition.columns.insert(1, margin);
    report.definition.summary = ReportDefinition::Summary::Sum;
    report.definition.summaryLabel = QStringLiteral("Total");
    const QStringList lines = print(report).lines.constFirst();
    QVERIFY2(lines.contains(QStringLiteral("Team Points")), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("Team 1 0")), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(QStringLiteral("Total 3")), qPrintable(lines.join(u'|')));
    QVERIFY(ReportEngine::toCsv(report).startsWith(
        QByteArray(CsvTable::ByteOrderMark).append("Team,Margin,Points")));
}

QTEST_MAIN(tst_ReportPages)
#include "tst_reportpages.moc"
