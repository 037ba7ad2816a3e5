#include "ReportFixture.h"
#include "reports/ReportCatalogue.h"
#include "store/CsvTable.h"
#include "store/ShippedData.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// kelvaro98-report as a script would run it.
class tst_ReportTool : public QObject
{
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void outputRefused_data();
    void outputRefused();
    void standardOutput_data();
    void standardOutput();
    void helpListsTheReports();
    void seasonLayout_data();
    void seasonLayout();
    void withoutFontScan_data();
    void withoutFontScan();
    void letterOutsideTheStandardFaces();

private:
    static QProcess *start(const TestSeason &season, const QStringList &arguments, QObject *parent);
};

void tst_ReportTool::run_data()
{
    QTest::addColumn<QStringList>("arguments"); // OUT stands for the output file
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("output"); // the output file's start, or what stderr says
    QTest::newRow("list text, CSV") << QStringList{"Take Away/Give Away", "--csv", "OUT"} << 0
                                    << QByteArray("Team,G,Int Made,Fumbles Rec,Takeaways");
    QTest::newRow("Predictions, CSV: the line's text and its number")
        << QStringList{"Predictions", "--csv", "OUT"} << 0
        << QByteArray(
               "#,Away,Home,Market,Market home margin,Our Line,Home margin,Edge (Home),Pick ATS,"
               "Market Total,Our Total,Lean,Away Pts,Home Pts,Home Win %,Away ATS,Home ATS\r\n"
               "1,St. Louis,Buffalo,,,Buffalo -2.9,2.9,");
    QTest::newRow("Model Record, CSV") << QStringList{"Model Record", "--csv", "OUT"} << 0
                                       << QByteArray("Week,Games,Picks W-L-P,Our Favourite Won");
    QTest::newRow("ATS & Totals, CSV") << QStringList{"ATS_Totals.rpt", "--csv", "OUT"} << 0
                                       << QByteArray("Team,Games,ATS,Home,Road,Favourite,Underdog");
    QTest::newRow("Bet Record, CSV: an empty report keeps its header")
        << QStringList{"Bet Record", "--csv", "OUT"} << 0
        << QByteArray("section,Bets on,Bets,W-L-P,Open,Staked,Net,Return on Stakes");
    QTest::newRow("file name, HTML")
        << QStringList{"Scores.rpt", "--html", "OUT"} << 0 << QByteArray("<!DOCTYPE html>");
    QTest::newRow("matchup analysis, PDF")
        << QStringList{"Kv_match_analysis.rpt", "--pdf", "OUT"} << 0 << QByteArray("%PDF-");
    QTest::newRow("list text in another case")
        << QStringList{"take away/give away", "--csv", "OUT"} << 0
        << QByteArray("Team,G,Int Made,Fumbles Rec,Takeaways");
    QTest::newRow("file name in another case")
        << QStringList{"scores.RPT", "--html", "OUT"} << 0 << QByteArray("<!DOCTYPE html>");
    QTest::newRow("unknown report")
        << QStringList{"Weather", "--csv", "OUT"} << 2
        << QByteArray(
               "no such report \"Weather\". The reports are:\n  Power Rankings (Power.rpt)\n");
    QTest::newRow("two outputs") << QStringList{"Scores", "--csv", "OUT", "--pdf", "OUT"} << 2
                                 << QByteArray("Usage:");
    QTest::newRow("missing season") << QStringList{"Scores", "--season", "nowhere", "--csv", "OUT"}
                                    << 1 << QByteArray("Cannot open the season folder");
}

void tst_ReportTool::run()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, output);
    TestSeason season;
    fillFixtureSeason(season);
    QTemporaryDir elsewhere;
    const QString out = QDir(elsewhere.path()).filePath(QStringLiteral("report.out"));
    arguments.replaceInStrings(QStringLiteral("OUT"), out);
    if (!arguments.contains(QStringLiteral("--season")))
        arguments << QStringLiteral("--season") << season.path();

    QProcess tool;
    tool.setWorkingDirectory(elsewhere.path()); // the season comes from --season
    tool.start(QStringLiteral(KELVARO_REPORT_TOOL), arguments);
    QVERIFY(tool.waitForFinished(60000));
    const QByteArray errors = tool.readAllStandardError();
    QVERIFY2(tool.exitCode() == exitCode, errors.constData());
    if (exitCode == 0) {
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        QVERIFY2(written.startsWith(arguments.contains(QStringLiteral("--csv"))
                                        ? QByteArray(CsvTable::ByteOrderMark).append(output)
                                        : output),
                 written.left(200).constData());
    } else {
        QVERIFY2(errors.contains(output), errors.constData());
        QVERIFY(!QFile::exists(out));
    }
}

QProcess *tst_ReportTool::start(const TestSeason &season, const QStringList &arguments,
                                QObject *parent)
{
    auto *tool = new QProcess(parent);
    tool->start(QStringLiteral(KELVARO_REPORT_TOOL),
                arguments + QStringList{QStringLiteral("--season"), season.path()});
    return tool;
}

void tst_ReportTool::outputRefused_data()
{
    QTest::addColumn<QString>("target");  // in the season folder
    QTest::addColumn<QString>("arrange"); // "fifo", "folder", "link" to kv98.mdb, or nothing
    QTest::addColumn<QString>("words");
    const QString own = QStringLiteral("is a file of the season");
    QTest::newRow("database") << "kv98.mdb"
                              << "" << own;
    QTest::newRow("write-ahead log") << "kv98.mdb-wal"
                                     << "" << own;
    QTest::newRow("shared memory") << "kv98.mdb-shm"
                                   << "" << own;
    QTest::newRow("progress file") << "GTL.kv"
                                   << "" << own;
    QTest::newRow("report definition") << "Power.rpt"
                                       << "" << own;
    QTest::newRow("report definition, other case") << "power.RPT"
                                                   << "" << own;
    QTest::newRow("backup") << "backups/kv98-week-1.mdb"
                            << "" << own;
    QTest::newRow("lock file") << ".kelvaro98.lock"
                               << "" << own;
    QTest::newRow("by another name") << "sub/../kv98.mdb"
                                     << "folder" << own;
    QTest::newRow("link to the database") << "scores.csv"
                                          << "link" << own;
    QTest::newRow("folder") << "sub"
                            << "folder" << QStringLiteral("is a folder");
    QTest::newRow("fifo") << "pipe"
                          << "fifo" << QStringLiteral("is not a regular file");
}

void tst_ReportTool::outputRefused()
{
    QFETCH(QString, target);
    QFETCH(QString, arrange);
    QFETCH(QString, words);
    TestSeason season;
    fillFixtureSeason(season);
    QDir(season.path()).mkpath(QStringLiteral("backups"));
    TestFiles::write(season.filePath(QStringLiteral("backups/kv98-week-1.mdb")), "backup");
    const QString path = season.filePath(target);
    if (arrange == QLatin1String("folder"))
        QVERIFY(QDir(season.path()).mkpath(QStringLiteral("sub")));
    else if (arrange == QLatin1String("link"))
        QVERIFY(QFile::link(season.filePath(QStringLiteral("kv98.mdb")), path));
    else if (arrange == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    const QByteArray before = TestFiles::read(season.filePath(QStringLiteral("kv98.mdb")));
    const bool regular = QFileInfo(path).isFile();

    QProcess *tool = start(season, {QStringLiteral("Scores"), QStringLiteral("--csv"), path}, this);
    QVERIFY(tool->waitForFinished(60000));
    const QByteArray errors = tool->readAllStandardError();
    QCOMPARE(tool->exitCode(), 1);
    QVERIFY2(errors.contains(words.toUtf8()), errors.constData());
    QCOMPARE(TestFiles::read(season.filePath(QStringLiteral("kv98.mdb"))), before);
    QCOMPARE(QFileInfo(path).isFile(), regular); // a node is not replaced by a file
    if (regular)
        QVERIFY(!TestFiles::read(path).startsWith("Week,"));
}

void tst_ReportTool::standardOutput_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("CSV to -") << QStringList{"Scores", "--csv", "-"};
    QTest::newRow("no output option") << QStringList{"Scores"};
}

void tst_ReportTool::standardOutput()
{
    QFETCH(QStringList, arguments);
    TestSeason season;
    fillFixtureSeason(season);
    QProcess *tool = start(season, arguments, this);
    QVERIFY(tool->waitForFinished(60000));
    QCOMPARE(tool->exitCode(), 0);
    QVERIFY(tool->readAllStandardOutput().startsWith(
        QByteArray(CsvTable::ByteOrderMark).append("Week,Away,Away Score")));
    QVERIFY(!QFile::exists(season.filePath(QStringLiteral("-"))));
}

// The tool checks only what the report reads, so a season of an older layout still reads.
void tst_ReportTool::seasonLayout_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("words"); // of the refusal; empty when the report is written
    QTest::newRow("ratings without pointsfor")
        << "Power Rankings"
        << "ALTER TABLE teaminfo DROP COLUMN pointsfor"
        << "has no field \"pointsfor\" in the table \"teaminfo\"";
    QTest::newRow("statement without a field it reads")
        << "Scores"
        << "ALTER TABLE scores DROP COLUMN homescore"
        << "no such column: homescore";
    QTest::newRow("statement reads a field as text")
        << "Scores"
        << "ALTER TABLE scores RENAME COLUMN awayscore TO old; ALTER TABLE scores ADD COLUMN "
           "awayscore TEXT"
        << "the field \"awayscore\" of the table \"scores\" is of the kind \"TEXT\"";
    QTest::newRow("a field the report does not read")
        << "Scores"
        << "ALTER TABLE teaminfo DROP COLUMN afcwestties" << QString();
}

void tst_ReportTool::seasonLayout()
{
    QFETCH(QString, report);
    QFETCH(QString, change);
    QFETCH(QString, words);
    TestSeason season;
    fillFixtureSeason(season);
    for (const QString &sql : change.split(QStringLiteral("; ")))
        season.exec(sql);
    QProcess *tool = start(season, {report, QStringLiteral("--csv"), QStringLiteral("-")}, this);
    QVERIFY(tool->waitForFinished(60000));
    const QByteArray errors = tool->readAllStandardError();
    QCOMPARE(tool->exitCode(), words.isEmpty() ? 0 : 1);
    QVERIFY2(errors.contains(words.toUtf8()), errors.constData());
}

void tst_ReportTool::helpListsTheReports()
{
    QProcess tool;
    tool.start(QStringLiteral(KELVARO_REPORT_TOOL), {QStringLiteral("--help")});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    const QString help = QString::fromUtf8(tool.readAllStandardOutput());
    for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
        QVERIFY2(help.contains(QStringLiteral("  %1 (%2)\n").arg(entry.listText, entry.fileName)),
                 qPrintable(help));
    QVERIFY(!tool.readAllStandardError().contains("XDG_RUNTIME_DIR"));
}

// A CSV needs no font and a PDF only the page faces, read from their files: with fontconfig's
// configuration missing, fontconfig would say so the moment it read it. A PDF is still the one the
// program writes with every font of the machine to hand.
void tst_ReportTool::withoutFontScan_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("output");
    QTest::newRow("CSV") << "Scores" << QStringList{"--csv", "-"};
    QTest::newRow("CSV, no output option") << "Power Rankings" << QStringList{};
    QTest::newRow("PDF, tables") << "Scores" << QStringList{"--pdf", "-"};
    QTest::newRow("PDF with a chart") << "Power Rankings" << QStringList{"--pdf=-"};
}

void tst_ReportTool::withoutFontScan()
{
    QFETCH(QString, report);
    QFETCH(QStringList, output);
    TestSeason season;
    fillFixtureSeason(season);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"),
                       season.filePath(QStringLiteral("no-fonts.conf")));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(QStringLiteral(KELVARO_REPORT_TOOL),
               QStringList{report} + output +
                   QStringList{QStringLiteral("--season"), season.path()});
    QVERIFY(tool.waitForFinished(60000));
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardError(), QByteArray());
    const QByteArray written = tool.readAllStandardOutput();
    const auto entry = ReportCatalogue::findByNameOrFile(report);
    QVERIFY(entry);
    const Report made = ReportEngine::produce(season.path(), entry->fileName, entry->title);
    QCOMPARE(written, output.join(QString()).contains(QLatin1String("--pdf"))
                          ? ReportEngine::toPdf(made)
                          : ReportEngine::toCsv(made));
}

// A letter the standard faces lack is drawn by Qt's PDF engine with the machine's fonts to hand,
// as in the program: a chart's turned title falls back to a face that has it.
void tst_ReportTool::letterOutsideTheStandardFaces()
{
    TestSeason season;
    fillFixtureSeason(season);
    const QString far = QStringLiteral(" \u6771\u4eac");
    season.exec(QStringLiteral("UPDATE teaminfo SET teamname = teamname || ? WHERE teamname = "
                               "'Miami'"),
                {far});
    const QString file = QStringLiteral("Scoring.rpt");
    QByteArray definition = TestFiles::read(ShippedData::path(QStringLiteral("reports/") + file));
    QVERIFY(definition.contains("Points against per game"));
    TestFiles::write(
        season.filePath(file),
        definition.replace("Points against per game",
                           QStringLiteral("Points against per game%1").arg(far).toUtf8()));
    QProcess *tool = start(season, {file, QStringLiteral("--pdf"), QStringLiteral("-")}, this);
    QVERIFY(tool->waitForFinished(60000));
    QCOMPARE(tool->exitCode(), 0);
    const auto faces = [](const QByteArray &pdf) {
        static const QRegularExpression name(QStringLiteral("/FontName /[A-Z]+\\+([^\\s/]+)"));
        QSet<QString> found;
        for (const auto &match : name.globalMatch(QString::fromLatin1(pdf)))
            found << match.captured(1);
        return found;
    };
    const QSet<QString> written = faces(tool->readAllStandardOutput());
    QVERIFY(!written.isEmpty()); // embedded, so Qt's engine wrote it
    QCOMPARE(written, faces(ReportEngine::toPdf(ReportEngine::produce(season.path(), file, {}))));
}

QTEST_MAIN(tst_ReportTool)
#include "tst_reporttool.moc"
