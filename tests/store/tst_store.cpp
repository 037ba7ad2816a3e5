#include "support/TestSeason.h"

#include "store/KelvaroError.h"
#include "store/Recordset.h"
#include "store/Schema.h"
#include "store/ScoreLog.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>

class tst_Store : public QObject
{
    Q_OBJECT
private slots:
    void requiredRowsOfANewSeason();
    void scheduleOrdinals();
    void fieldNamesIgnoreCase();
    void seriesTableOfATeamWithSpaces();
    void seekMissLeavesNoCurrentRow();
    void editReadsBackBeforeUpdate();
    void readTakesSeveralFieldsAtOnce();
    void steppingPastEitherEnd();
    void positionCountsStoredRows();
    void seekEachFindsWhatEachSeekFinds();
    void appendAddsARow();
    void seekFindsARowAddedElsewhere();
    void openingRefuses_data();
    void openingRefuses();
    void tableNamesFromDataAreChecked();
    void transactionRollsBackUnlessCommitted();
    void valuesBindToTheirPlaceholders_data();
    void valuesBindToTheirPlaceholders();
    void mixedPlaceholdersAreRefused();
    void scoreLogLatest_data();
    void scoreLogLatest();
};

void tst_Store::requiredRowsOfANewSeason()
{
    TestSeason season(TestSeason::league(1999));
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM teaminfo")).toInt(), 31);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM TeamURL")).toInt(), 31);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM Lineurl")).toInt(), 1);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 0);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM this_weeks_games")).toInt(), 16);
    QCOMPARE(season.value(QStringLiteral("SELECT group_concat(Week) FROM Schedule")).toString(),
             QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24"));

    // Every count starts at 0 and top at zero time, for every team.
    QStringList sums;
    for (const QString &field : Schema::teaminfoCounts())
        sums << QStringLiteral("SUM(%1)").arg(LeagueDatabase::quoteIdentifier(field));
    sums << QStringLiteral("SUM(top)") << QStringLiteral("SUM(mov)");
    QCOMPARE(
        season.value(QStringLiteral("SELECT %1 FROM teaminfo").arg(sums.join(QLatin1Char('+'))))
            .toInt(),
        0);
    // The 78 fields of 1999, the counters of the four divisions 2002 added and the counts of the
    // games posted with their box scores and of their points.
    QCOMPARE(Schema::teaminfoCounts().size() + 5, 78 + 12 + 3);

    // Every team field of the schedule is "No Game".
    const QStringList teamFields = Schema::scheduleFields().mid(1);
    for (const QString &field : teamFields)
        QCOMPARE(season
                     .value(QStringLiteral("SELECT COUNT(*) FROM Schedule WHERE %1 <> 'No Game'")
                                .arg(field))
                     .toInt(),
                 0);

    // A series table per team with a row for each of the 30 others.
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM \"St. Louis\"")).toInt(), 30);
    QCOMPARE(season
                 .value(QStringLiteral(
                     "SELECT COUNT(*) FROM \"St. Louis\" WHERE Opponent = 'St. Louis'"))
                 .toInt(),
             0);
    QCOMPARE(season.value(QStringLiteral("SELECT URL FROM TeamURL WHERE TeamName = 'St. Louis'"))
                 .toString(),
             QStringLiteral("https://forecast.weather.gov/zipcity.php?inputstring=St.+Louis%2CMO"));
    QCOMPARE(
        season.value(QStringLiteral("SELECT fieldtype FROM teaminfo WHERE teamname = 'Detroit'"))
            .toString(),
        QStringLiteral("Turf"));
}

void tst_Store::scheduleOrdinals()
{
    TestSeason season;
    season.setGame(3, 15, QStringLiteral("Miami"), QStringLiteral("Buffalo"));
    Recordset schedule(season.db(), QStringLiteral("Schedule"));
    QCOMPARE(schedule.fieldNames().size(), 33);
    QCOMPARE(schedule.fieldNames().at(0), QStringLiteral("Week"));
    QCOMPARE(schedule.fieldNames().at(29), QStringLiteral("Away14"));
    QCOMPARE(schedule.fieldNames().at(30), QStringLiteral("Home14"));
    QCOMPARE(schedule.fieldNames().at(31), QStringLiteral("Away15"));
    QCOMPARE(schedule.fieldNames().at(32), QStringLiteral("Home15"));
    schedule.moveNext();
    schedule.moveNext();
    QCOMPARE(schedule.value(0).toInt(), 3);
    QCOMPARE(schedule.text(29), QStringLiteral("Miami"));
    QCOMPARE(schedule.text(30), QStringLiteral("Buffalo"));
}

// The teaminfo row of `team` in an edit, sought and not read yet.
static Recordset teamInEdit(const TestSeason &season, const QString &team)
{
    Recordset teams(season.db(), QStringLiteral("teaminfo"));
    teams.setIndex(QStringLiteral("teamname"));
    teams.seek(team);
    teams.edit();
    return teams;
}

void tst_Store::fieldNamesIgnoreCase()
{
    TestSeason season;
    Recordset teams = teamInEdit(season, QStringLiteral("Miami"));
    teams.add(QStringLiteral("firstdowns"), 3);
    teams.add(QStringLiteral("firstDowns"), 4);
    teams.add(QStringLiteral("yardspenalized"), 10);
    teams.add(QStringLiteral("yardsPenalized"), 5);
    teams.update();
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("firstdowns")), 7);
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("yardspenalized")), 15);
}

void tst_Store::seriesTableOfATeamWithSpaces()
{
    TestSeason season;
    Recordset series(season.db());
    series.setRecordSource(QStringLiteral("Green Bay"));
    series.setIndex(QStringLiteral("Opponent"));
    series.seek(QStringLiteral("St. Louis"));
    series.edit();
    series.add(QStringLiteral("wins"), 1);
    series.update();
    QCOMPARE(
        season.value(QStringLiteral("SELECT Wins FROM \"Green Bay\" WHERE Opponent = 'St. Louis'"))
            .toInt(),
        1);
}

void tst_Store::seekMissLeavesNoCurrentRow()
{
    TestSeason season;
    Recordset teams(season.db(), QStringLiteral("teaminfo"));
    teams.setIndex(QStringLiteral("teamname"));
    teams.seek(QStringLiteral("miami")); // exact match only
    QVERIFY(!teams.hasCurrentRow());
    try {
        teams.value(QStringLiteral("wins"));
        QFAIL("a read without a current row must fail");
    } catch (const KelvaroError &e) {
        QCOMPARE(e.message(),
                 QStringLiteral("Table \"teaminfo\" has no row whose teamname is \"miami\"."));
    }
    QVERIFY_THROWS_EXCEPTION(KelvaroError, teams.edit());

    // An edit of a row not yet looked up finds it in its update, and fails there on a miss.
    teams.seek(QStringLiteral("miami"));
    teams.edit();
    teams.add(QStringLiteral("wins"), 1);
    QVERIFY_THROWS_EXCEPTION(KelvaroError, teams.update());
    QVERIFY(!teams.hasCurrentRow());
    QCOMPARE(season.value(QStringLiteral("SELECT SUM(wins) FROM teaminfo")).toInt(), 0);
}

void tst_Store::editReadsBackBeforeUpdate()
{
    TestSeason season;
    Recordset teams(season.db(), QStringLiteral("teaminfo"));
    teams.setIndex(QStringLiteral("teamname"));
    teams.seek(QStringLiteral("Buffalo"), {QStringLiteral("losses"), QStringLiteral("division")});
    teams.edit();
    teams.add(QStringLiteral("wins"), 1);
    teams.add(QStringLiteral("losses"), 0);
    teams.add(QStringLiteral("ties"), 2);
    // Read with the seek or afterwards, a raised counter reads back raised.
    QCOMPARE(teams.value(QStringLiteral("wins")).toInt(), 1);
    QCOMPARE(teams.value(QStringLiteral("ties")).toInt(), 2);
    QCOMPARE(teams.value(QStringLiteral("losses")).toInt(), 0);
    QCOMPARE(teams.text(QStringLiteral("division")), QStringLiteral("AFC East"));
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("wins")), 0);
    teams.update();
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("wins")), 1);
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("ties")), 2);
    QVERIFY_THROWS_EXCEPTION(KelvaroError, teams.update()); // no edit in progress
    QVERIFY_THROWS_EXCEPTION(KelvaroError, teams.setValue(QStringLiteral("wins"), 5));

    // A value set in an edit that was never stored does not read back in the next edit.
    teams.edit();
    teams.setValue(QStringLiteral("wins"), 5);
    teams.edit();
    QCOMPARE(teams.value(QStringLiteral("wins")).toInt(), 1);
}

// Read together, fields read as each would alone: a counter raised in the edit reads back raised,
// and a value set in it stays as set.
void tst_Store::readTakesSeveralFieldsAtOnce()
{
    TestSeason season;
    season.exec(
        QStringLiteral("UPDATE teaminfo SET wins = 4, losses = 2 WHERE teamname = 'Buffalo'"));
    Recordset teams = teamInEdit(season, QStringLiteral("Buffalo"));
    teams.add(QStringLiteral("wins"), 1);
    teams.setValue(QStringLiteral("ties"), 7);
    const QStringList names = teams.fieldNames();
    const auto ordinal = [&](const char *field) {
        return int(names.indexOf(QString::fromLatin1(field)));
    };
    teams.read({ordinal("division"), ordinal("ties"), ordinal("wins"), ordinal("losses")});
    QCOMPARE(teams.text(QStringLiteral("division")), QStringLiteral("AFC East"));
    QCOMPARE(teams.value(QStringLiteral("ties")).toInt(), 7);
    QCOMPARE(teams.value(QStringLiteral("wins")).toInt(), 5);
    QCOMPARE(teams.value(QStringLiteral("losses")).toInt(), 2);
}

void tst_Store::steppingPastEitherEnd()
{
    TestSeason season;
    Recordset urls(season.db(), QStringLiteral("TeamURL"));
    QCOMPARE(urls.text(QStringLiteral("TeamName")), QStringLiteral("Buffalo"));
    urls.movePrevious();
    QVERIFY(urls.bof());
    QVERIFY(!urls.hasCurrentRow());
    urls.moveNext();
    QCOMPARE(urls.text(QStringLiteral("TeamName")), QStringLiteral("Buffalo"));
    urls.moveLast();
    QCOMPARE(urls.text(QStringLiteral("TeamName")), QStringLiteral("St. Louis"));
    urls.moveNext();
    QVERIFY(urls.eof());
    QVERIFY_THROWS_EXCEPTION(KelvaroError, urls.value(QStringLiteral("URL")));
    urls.movePrevious();
    QCOMPARE(urls.text(QStringLiteral("TeamName")), QStringLiteral("St. Louis"));
}

void tst_Store::positionCountsStoredRows()
{
    TestSeason season;
    const auto nameAt = [&](int position) {
        return season
            .value(QStringLiteral("SELECT TeamName FROM TeamURL ORDER BY rowid LIMIT 1 OFFSET ?"),
                   {position})
            .toString();
    };
    // A row gone from the middle: positions count the rows there are, not rowids.
    const QString second = nameAt(1);
    const QString third = nameAt(2);
    season.exec(QStringLiteral("DELETE FROM TeamURL WHERE TeamName = ?"), {second});
    Recordset urls(season.db(), QStringLiteral("TeamURL"));
    urls.moveToPosition(1);
    QCOMPARE(urls.text(QStringLiteral("TeamName")), third);
    urls.moveToPosition(0);
    QCOMPARE(urls.text(QStringLiteral("TeamName")), QStringLiteral("Buffalo"));
    urls.moveNext();
    QCOMPARE(urls.text(QStringLiteral("TeamName")), third);
    urls.moveToPosition(3);
    QVERIFY(urls.eof());
    urls.movePrevious();
    QCOMPARE(urls.text(QStringLiteral("TeamName")), QStringLiteral("St. Louis"));
}

void tst_Store::seekEachFindsWhatEachSeekFinds()
{
    TestSeason season;
    season.exec(QStringLiteral("UPDATE teaminfo SET wins = 3 WHERE teamname = 'Miami'"));
    Recordset miami(season.db(), QStringLiteral("teaminfo"));
    Recordset missing(season.db(), QStringLiteral("teaminfo"));
    Recordset buffalo(season.db(), QStringLiteral("teaminfo"));
    for (Recordset *row : {&miami, &missing, &buffalo})
        row->setIndex(QStringLiteral("teamname"));
    Recordset::seekEach({{&miami, QStringLiteral("Miami")},
                         {&missing, QStringLiteral("miami")},
                         {&buffalo, QStringLiteral("Buffalo")}},
                        {QStringLiteral("wins"), QStringLiteral("division")});
    QCOMPARE(miami.value(QStringLiteral("wins")).toInt(), 3);
    QCOMPARE(buffalo.text(QStringLiteral("teamname")), QStringLiteral("Buffalo"));
    QVERIFY(!missing.hasCurrentRow());
    QVERIFY_THROWS_EXCEPTION(KelvaroError, missing.value(QStringLiteral("wins")));
    // Each is stored as its own row.
    miami.edit();
    miami.add(QStringLiteral("wins"), 1);
    miami.update();
    buffalo.edit();
    buffalo.add(QStringLiteral("wins"), 2);
    buffalo.update();
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("wins")), 4);
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("wins")), 2);
    QCOMPARE(season.value(QStringLiteral("SELECT SUM(wins) FROM teaminfo")).toInt(), 6);
}

// Miami at Buffalo in `week`, through the record store's append.
static void appendScore(Recordset &scores, int week, int away, int home)
{
    scores.addNew();
    scores.setValue(QStringLiteral("Week"), week);
    scores.setValue(QStringLiteral("Teamaway"), QStringLiteral("Miami"));
    scores.setValue(QStringLiteral("awayscore"), away);
    scores.setValue(QStringLiteral("Teamhome"), QStringLiteral("Buffalo"));
    scores.setValue(QStringLiteral("homescore"), home);
    scores.update();
}

void tst_Store::appendAddsARow()
{
    TestSeason season;
    Recordset scores(season.db(), QStringLiteral("scores"));
    appendScore(scores, 3, 21, 20);
    QCOMPARE(season
                 .value(QStringLiteral(
                     "SELECT Week || Teamaway || awayscore || Teamhome || homescore FROM scores"))
                 .toString(),
             QStringLiteral("3Miami21Buffalo20"));
}

void tst_Store::seekFindsARowAddedElsewhere()
{
    TestSeason season;
    const LeagueDatabase other({}, LeagueDatabase::Mode::ReadWrite, season.databasePath());
    Recordset reader(season.db(), QStringLiteral("scores"));
    reader.setIndex(QStringLiteral("Teamaway"));
    Recordset writer(other, QStringLiteral("scores"));
    appendScore(writer, 1, 7, 3);
    reader.seek(QStringLiteral("Miami"));
    QVERIFY(reader.hasCurrentRow());
    QCOMPARE(reader.value(QStringLiteral("awayscore")).toInt(), 7);
}

void tst_Store::openingRefuses_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("needs");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing") << QByteArray() << QString() << QStringLiteral("was not found");
    QTest::newRow("not a database") << QByteArray("hello, this is text\n").repeated(50) << QString()
                                    << QStringLiteral("is not a Kelvaro 98 season database");
    QTest::newRow("lacks a table") << QByteArray("season") << QStringLiteral("nonesuch")
                                   << QStringLiteral("has no table \"nonesuch\"");
}

void tst_Store::openingRefuses()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, needs);
    QFETCH(QString, message);
    TestSeason season;
    QString path = season.filePath(QStringLiteral("other.mdb"));
    if (content == "season")
        path = season.filePath(QStringLiteral("kv98.mdb"));
    else if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        LeagueDatabase db(needs.isEmpty() ? QStringList() : QStringList{needs},
                          LeagueDatabase::Mode::ReadWrite, path);
        QFAIL("opening should have failed");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
    QCOMPARE(QFile::exists(path), !content.isEmpty()); // opening never creates a file
}

void tst_Store::tableNamesFromDataAreChecked()
{
    TestSeason season;
    Recordset series(season.db());
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError, series.setRecordSource(QStringLiteral("Miami\"; DROP TABLE teaminfo; --")));
    QVERIFY_THROWS_EXCEPTION(KelvaroError, series.setRecordSource(QStringLiteral("Nowhere")));
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM teaminfo")).toInt(), 4);
}

void tst_Store::transactionRollsBackUnlessCommitted()
{
    TestSeason season;
    {
        ScopedTransaction transaction(season.db());
        season.exec(QStringLiteral("UPDATE teaminfo SET wins = 9"));
    }
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("wins")), 0);
    {
        ScopedTransaction transaction(season.db());
        season.exec(QStringLiteral("UPDATE teaminfo SET wins = 2"));
        transaction.commit();
    }
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("wins")), 2);
}

void tst_Store::valuesBindToTheirPlaceholders_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("expected");
    QTest::newRow("in order") << QStringLiteral("SELECT ? || '-' || ?")
                              << QVariantList{QStringLiteral("a"), QStringLiteral("b")}
                              << QStringLiteral("a-b");
    // A "?" inside a literal or a quoted name is text, not a value.
    QTest::newRow("in a literal") << QStringLiteral("SELECT '?' || ? || 'it''s ?'")
                                  << QVariantList{QStringLiteral("x")}
                                  << QStringLiteral("?xit's ?");
    QTest::newRow("in a quoted name") << QStringLiteral("SELECT \"?\" FROM (SELECT ? AS \"?\")")
                                      << QVariantList{7} << QStringLiteral("7");
    QTest::newRow("in brackets") << QStringLiteral("SELECT [a?] FROM (SELECT ? AS [a?])")
                                 << QVariantList{8} << QStringLiteral("8");
    QTest::newRow("named") << QStringLiteral("SELECT :one || ':' || :one") << QVariantList{}
                           << QStringLiteral("1:1");
}

void tst_Store::valuesBindToTheirPlaceholders()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QFETCH(QString, expected);
    TestSeason season;
    QSqlQuery &q = season.db().cached(sql);
    for (int run = 0; run < 2; ++run) { // a kept statement binds afresh each run
        if (values.isEmpty())
            q.bindValue(QStringLiteral(":one"), 1);
        LeagueDatabase::bindAll(q, values);
        QVERIFY(LeagueDatabase::firstRow(q, QStringLiteral("the test")));
        QCOMPARE(q.value(0).toString(), expected);
    }
}

void tst_Store::mixedPlaceholdersAreRefused()
{
    TestSeason season;
    QVERIFY_THROWS_EXCEPTION(KelvaroError, season.db().prepare(QStringLiteral("SELECT ? + :two")));
}

void tst_Store::scoreLogLatest_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<int>("awayScore"); // -1: none
    QTest::addColumn<int>("homeScore");
    QTest::newRow("the last logged of two") << 1 << "Buffalo"
                                            << "Miami" << 10 << 13;
    QTest::newRow("another week's game") << 2 << "Miami"
                                         << "Buffalo" << 7 << 3;
    QTest::newRow("teams the other way round") << 1 << "Miami"
                                               << "Buffalo" << -1 << -1;
    QTest::newRow("a week without it") << 3 << "Buffalo"
                                       << "Miami" << -1 << -1;
}

// The statement is kept for the connection: each ask binds its own game, one after another.
void tst_Store::scoreLogLatest()
{
    QFETCH(int, week);
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(int, awayScore);
    QFETCH(int, homeScore);
    TestSeason season;
    season.exec(
        QStringLiteral("INSERT INTO scores (Week, Teamaway, awayscore, Teamhome, homescore) "
                       "VALUES (1, 'Buffalo', 21, 'Miami', 20), (2, 'Miami', 7, 'Buffalo', "
                       "3), (1, 'Buffalo', 10, 'Miami', 13)"));
    for (int ask = 0; ask < 2; ++ask) {
        const std::optional<ScoreLog::Score> score =
            ScoreLog::latest(season.db(), week, away, home);
        QCOMPARE(score.has_value(), awayScore >= 0);
        if (score) {
            QCOMPARE(score->away, awayScore);
            QCOMPARE(score->home, homeScore);
        }
        QCOMPARE(
            ScoreLog::latest(season.db(), 2, QStringLiteral("Miami"), QStringLiteral("Buffalo"))
                ->away,
            7);
    }
}

QTEST_GUILESS_MAIN(tst_Store)
#include "tst_store.moc"
