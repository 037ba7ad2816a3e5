#include "reports/ReportData.h"
#include "store/KelvaroError.h"
#include "support/TestSeason.h"

#include <QTest>

// What a report definition's own statement may do, and how long and how much.
class tst_ReportQuery : public QObject
{
    Q_OBJECT
private slots:
    void refused_data();
    void refused();
    void plainReadsRun();
};

namespace {
const QString Endless = QStringLiteral(
    "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c WHERE x < 0");
}

void tst_ReportQuery::refused_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("cancel"); // the caller answers "stop" when asked
    QTest::addColumn<QString>("words");
    QTest::newRow("load_extension") << "SELECT load_extension('/tmp/evil.so')" << false
                                    << "calls the function \"load_extension\"";
    QTest::newRow("fts3_tokenizer")
        << "SELECT fts3_tokenizer('simple')" << false << "calls the function \"fts3_tokenizer\"";
    QTest::newRow("schema table") << "SELECT sql FROM sqlite_master" << false
                                  << "reads \"sqlite_master\"";
    QTest::newRow("pragma function") << "SELECT * FROM pragma_journal_mode('DELETE')" << false
                                     << "it does more than read the season";
    QTest::newRow("time limit") << Endless << false
                                << "ran for more than 1 seconds and was stopped";
    QTest::newRow("cancelled") << Endless << true << "was cancelled";
    QTest::newRow("forty large rows")
        << "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 40) "
           "SELECT printf('%2000000s', x) FROM c"
        << false << "gives more than 16 MB of data";
    QTest::newRow("one value past the limit")
        << "SELECT replace(printf('%10000000s', 'x'), ' ', 'ab')" << false
        << "string or blob too big";
}

void tst_ReportQuery::refused()
{
    QFETCH(QString, sql);
    QFETCH(bool, cancel);
    QFETCH(QString, words);
    TestSeason season;
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, season.databasePath());
    ReportData::Limits limits;
    limits.seconds = 1;
    limits.maxResultBytes = 16 * 1024 * 1024;
    if (cancel)
        limits.keepGoing = [] { return false; };
    try {
        ReportData::select(sql, db, QStringLiteral("Test.rpt"), limits);
        QFAIL("the statement should have been refused");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(words) &&
                     e.message().contains(QStringLiteral("\"Test.rpt\"")),
                 qPrintable(e.message()));
    }
    // The limits end with the statement: the connection's own reads work as before.
    QVERIFY(db.hasTable(QStringLiteral("teaminfo")));
}

void tst_ReportQuery::plainReadsRun()
{
    TestSeason season;
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, season.databasePath());
    int asked = 0;
    ReportData::Limits limits;
    limits.keepGoing = [&asked] { return ++asked > 0; };
    const ReportTable table = ReportData::select(
        QStringLiteral("SELECT upper(teamname) AS team, NULLIF(wins, 0) AS w, ABS(-2) AS two, "
                       "rank() OVER (ORDER BY teamname) AS r FROM teaminfo ORDER BY teamname"),
        db, QStringLiteral("Test.rpt"), limits);
    QCOMPARE(table.rows.size(), 4);
    QCOMPARE(table.rows.at(0).at(0).toString(), QStringLiteral("BUFFALO"));
    QVERIFY(table.rows.at(0).at(1).isNull());
    QCOMPARE(table.rows.at(3).at(3).toInt(), 4);
}

QTEST_GUILESS_MAIN(tst_ReportQuery)
#include "tst_reportquery.moc"
