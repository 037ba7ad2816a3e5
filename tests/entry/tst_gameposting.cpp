#include "support/BoxScoreFixture.h"
#include "support/TestSeason.h"

#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SpreadCounters.h"
#include "store/KelvaroError.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

Q_DECLARE_METATYPE(SpreadCounters::Answer)

class tst_GamePosting : public QObject
{
    Q_OBJECT
private slots:
    void totals_data();
    void totals();
    void boxScoreFeeds_data();
    void boxScoreFeeds();
    void timeOfPossessionIsARunningAverage_data();
    void timeOfPossessionIsARunningAverage();
    void marginOfVictoryIsPerGame();
    void teamAgainstItselfIsRefused();
    void failureChangesNothing_data();
    void failureChangesNothing();
    void postedOnce();
    void postedTwiceIsRefused_data();
    void postedTwiceIsRefused();
    void spreadAnswer_data();
    void spreadAnswer();
    void spreadAnswerIsOneChange();
    void spreadAnswerAtSlot_data();
    void spreadAnswerAtSlot();
};

static BoxScore::Game gameOf(const QString &away, const QString &home, int awayScore, int homeScore,
                             const QString &awayTime = QStringLiteral("31:30"),
                             const QString &homeTime = QStringLiteral("28:30"))
{
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("AwayScore"), QString::number(awayScore));
    texts.insert(QStringLiteral("HomeScores"), QString::number(homeScore));
    texts.insert(QStringLiteral("MaskEdBox1"), awayTime);
    texts.insert(QStringLiteral("MaskEdBox2"), homeTime);
    const BoxScore::Reading reading = BoxScore::read(texts, away, home);
    Q_ASSERT(!reading.problem);
    return reading.game;
}

static qint64 sumOf(const TestSeason &season, const QString &team, const QStringList &fields)
{
    qint64 sum = 0;
    for (const QString &field : fields)
        sum += season.team(team, field);
    return sum;
}

// The win, loss and tie counters of every name that `counters` knows.
static QStringList countersOf(const QStringList &names,
                              std::optional<League::Counters> (*counters)(const QString &))
{
    QStringList fields;
    for (const QString &name : names) {
        const League::Counters c = *counters(name);
        fields << c.win << c.loss << c.tie;
    }
    return fields;
}

static QStringList surfaceFields()
{
    return countersOf(League::fieldTypes(), League::surfaceCounters);
}
static QStringList divisionFields()
{
    return countersOf(League::divisionNames(), League::divisionCounters);
}

// Every row of every table, to show that a refused posting changed nothing.
static QString snapshot(const TestSeason &season)
{
    QStringList dump;
    QSqlQuery tables = season.db().prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    LeagueDatabase::exec(tables, QStringLiteral("listing tables"));
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        dump << table;
        QSqlQuery rows = season.db().prepare(
            QStringLiteral("SELECT * FROM %1").arg(LeagueDatabase::quoteIdentifier(table)));
        LeagueDatabase::exec(rows, table);
        while (rows.next()) {
            for (int i = 0; i < rows.record().count(); ++i)
                dump << rows.value(i).toString();
        }
    }
    return dump.join(QLatin1Char('|'));
}

void tst_GamePosting::totals_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<int>("awayScore");
    QTest::addColumn<int>("homeScore");
    QTest::addColumn<QString>("homeFieldType"); // empty: as the league has it
    QTest::addColumn<QString>("awayResult");    // wins, losses or ties
    QTest::addColumn<QString>("awaySurface");   // counters raised; empty: none
    QTest::addColumn<QString>("homeSurface");
    QTest::addColumn<QString>("awayDivision");
    QTest::addColumn<QString>("homeDivision");

    QTest::newRow("away win on turf, one division") << "Miami"
                                                    << "Buffalo" << 21 << 20 << ""
                                                    << "wins"
                                                    << "turfwin"
                                                    << "turflosses"
                                                    << "afceastwins"
                                                    << "afceastlosses";
    QTest::newRow("home win on grass") << "Buffalo"
                                       << "Green Bay" << 10 << 24 << ""
                                       << "losses"
                                       << "grasslosses"
                                       << "grasswin"
                                       << "nfccentrallosses"
                                       << "afceastwins";
    QTest::newRow("tie on turf") << "Green Bay"
                                 << "St. Louis" << 17 << 17 << ""
                                 << "ties"
                                 << "turfties"
                                 << "turfties"
                                 << "nfcwestties"
                                 << "nfccentralties";
    QTest::newRow("away win on grass at a turf team's opponent") << "Buffalo"
                                                                 << "Miami" << 3 << 0 << ""
                                                                 << "wins"
                                                                 << "grasswin"
                                                                 << "grasslosses"
                                                                 << "afceastwins"
                                                                 << "afceastlosses";
    QTest::newRow("another surface") << "St. Louis"
                                     << "Miami" << 7 << 14 << "Dome"
                                     << "losses"
                                     << ""
                                     << ""
                                     << "afceastlosses"
                                     << "nfcwestwins";
}

void tst_GamePosting::totals()
{
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(int, awayScore);
    QFETCH(int, homeScore);
    QFETCH(QString, homeFieldType);
    QFETCH(QString, awayResult);
    QFETCH(QString, awaySurface);
    QFETCH(QString, homeSurface);
    QFETCH(QString, awayDivision);
    QFETCH(QString, homeDivision);

    TestSeason season;
    if (!homeFieldType.isEmpty())
        season.exec(QStringLiteral("UPDATE teaminfo SET fieldtype = ? WHERE teamname = ?"),
                    {homeFieldType, home});
    GamePosting::post(season.db(), 3, 1, gameOf(away, home, awayScore, homeScore));

    const QString homeResult = awayResult == QStringLiteral("wins")     ? QStringLiteral("losses")
                               : awayResult == QStringLiteral("losses") ? QStringLiteral("wins")
                                                                        : awayResult;
    const QStringList results = {QStringLiteral("wins"), QStringLiteral("losses"),
                                 QStringLiteral("ties")};
    for (const QString &r : results) {
        QCOMPARE(season.team(away, r), qint64(r == awayResult));
        QCOMPARE(season.team(home, r), qint64(r == homeResult));
        QCOMPARE(season.team(away, QStringLiteral("away") + r), qint64(r == awayResult));
        QCOMPARE(season.team(away, QStringLiteral("home") + r), 0);
        QCOMPARE(season.team(home, QStringLiteral("home") + r), qint64(r == homeResult));
        QCOMPARE(season.team(home, QStringLiteral("away") + r), 0);
        // The series tables, each from its own team's side.
        const QString capital = r.left(1).toUpper() + r.mid(1);
        QCOMPARE(season
                     .value(QStringLiteral("SELECT %1 FROM %2 WHERE Opponent = ?")
                                .arg(capital, LeagueDatabase::quoteIdentifier(away)),
                            {home})
                     .toInt(),
                 int(r == awayResult));
        QCOMPARE(season
                     .value(QStringLiteral("SELECT %1 FROM %2 WHERE Opponent = ?")
                                .arg(capital, LeagueDatabase::quoteIdentifier(home)),
                            {away})
                     .toInt(),
                 int(r == homeResult));
    }
    for (const QString &team : {away, home})
        QCOMPARE(season.team(team, QStringLiteral("totalgamesplayed")), 1);
    QCOMPARE(season.team(away, QStringLiteral("pointsfor")), awayScore);
    QCOMPARE(season.team(away, QStringLiteral("pointsagainst")), homeScore);
    QCOMPARE(season.team(away, QStringLiteral("pointsforaway")), awayScore);
    QCOMPARE(season.team(away, QStringLiteral("pointsagainstaway")), homeScore);
    QCOMPARE(season.team(away, QStringLiteral("pointsforhome")) +
                 season.team(away, QStringLiteral("pointsagainsthome")),
             0);
    QCOMPARE(season.team(home, QStringLiteral("pointsforhome")), homeScore);
    QCOMPARE(season.team(home, QStringLiteral("pointsagainsthome")), awayScore);
    QCOMPARE(season.team(home, QStringLiteral("pointsforaway")) +
                 season.team(home, QStringLiteral("pointsagainstaway")),
             0);

    QCOMPARE(sumOf(season, away, surfaceFields()), qint64(!awaySurface.isEmpty()));
    QCOMPARE(sumOf(season, home, surfaceFields()), qint64(!homeSurface.isEmpty()));
    if (!awaySurface.isEmpty()) {
        QCOMPARE(season.team(away, awaySurface), 1);
        QCOMPARE(season.team(home, homeSurface), 1);
    }
    QCOMPARE(sumOf(season, away, divisionFields()), 1);
    QCOMPARE(sumOf(season, home, divisionFields()), 1);
    QCOMPARE(season.team(away, awayDivision), 1);
    QCOMPARE(season.team(home, homeDivision), 1);

    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    QCOMPARE(season
                 .value(QStringLiteral(
                     "SELECT Week || '|' || Teamaway || '|' || awayscore || '|' || Teamhome "
                     "|| '|' || homescore FROM scores"))
                 .toString(),
             QStringLiteral("3|%1|%2|%3|%4").arg(away).arg(awayScore).arg(home).arg(homeScore));
}

void tst_GamePosting::boxScoreFeeds_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("away");
    QTest::addColumn<qint64>("home");
    const struct
    {
        const char *field;
        qint64 away, home;
    } feeds[] = {
        {"firstdowns", 18, 16},
        {"firstDowns", 18, 16},
        {"firstdownsagainst", 16, 18},
        {"offrushes", 30, 25},
        {"offrushingyards", 120, -3},
        {"defrushes", 25, 30},
        {"defrushingyards", -3, 120},
        {"passing", 210, 180},
        {"passingagainst", 180, 210},
        {"puntreturns", 3, 2},
        {"puntreturnyards", 25, 12},
        {"kickoffreturns", 4, 5},
        {"kickoffreturnyards", 80, 101},
        {"intmade", 1, 2},
        {"intreturnyards", 15, 30},
        {"completions", 20, 17},
        {"attempts", 31, 29},
        {"passingattemptsagainst", 29, 31},
        {"int", 2, 1},
        {"sacked", 2, 3},
        {"sacksyardslost", 14, 21},
        {"sacksgained", 3, 2},
        {"punts", 5, 6},
        {"fumbles", 2, 1},
        {"fumbleslost", 1, 0},
        // The fumbles a team recovered are the ones its opponent lost.
        {"fumblesrecovered", 0, 1},
        {"penalties", 6, 4},
        {"yardspenalized", 45, 30},
        {"yardsPenalized", 45, 30},
    };
    for (const auto &feed : feeds)
        QTest::newRow(feed.field) << QString::fromLatin1(feed.field) << feed.away << feed.home;
}

void tst_GamePosting::boxScoreFeeds()
{
    QFETCH(QString, field);
    QFETCH(qint64, away);
    QFETCH(qint64, home);
    TestSeason season;
    GamePosting::post(season.db(), 1, 1,
                      gameOf(QStringLiteral("Buffalo"), QStringLiteral("Miami"), 21, 20));
    QCOMPARE(season.team(QStringLiteral("Buffalo"), field), away);
    QCOMPARE(season.team(QStringLiteral("Miami"), field), home);
}

void tst_GamePosting::timeOfPossessionIsARunningAverage_data()
{
    QTest::addColumn<QStringList>("times"); // Buffalo's, one game each
    QTest::addColumn<int>("averageSeconds");
    QTest::newRow("first game") << QStringList{QStringLiteral("32:15")} << 32 * 60 + 15;
    QTest::newRow("30:00 three times")
        << QStringList{QStringLiteral("30:00"), QStringLiteral("30:00"), QStringLiteral("30:00")}
        << 30 * 60;
    QTest::newRow("20:00 then 40:00")
        << QStringList{QStringLiteral("20:00"), QStringLiteral("40:00")} << 30 * 60;
}

void tst_GamePosting::timeOfPossessionIsARunningAverage()
{
    QFETCH(QStringList, times);
    QFETCH(int, averageSeconds);
    TestSeason season;
    qint16 week = 0;
    for (const QString &time : times)
        GamePosting::post(season.db(), ++week, 1,
                          gameOf(QStringLiteral("Buffalo"), QStringLiteral("Miami"), 21, 20, time,
                                 QStringLiteral("30:00")));
    const double top =
        season.value(QStringLiteral("SELECT top FROM teaminfo WHERE teamname = 'Buffalo'"))
            .toDouble();
    QCOMPARE(qRound(top * 86400), averageSeconds); // a fraction of a day
}

void tst_GamePosting::marginOfVictoryIsPerGame()
{
    TestSeason season;
    GamePosting::post(season.db(), 1, 1,
                      gameOf(QStringLiteral("Buffalo"), QStringLiteral("Miami"), 30, 20));
    GamePosting::post(season.db(), 2, 1,
                      gameOf(QStringLiteral("Miami"), QStringLiteral("Buffalo"), 10, 20));
    const auto mov = [&](const char *team) {
        return season
            .value(QStringLiteral("SELECT mov FROM teaminfo WHERE teamname = ?"),
                   {QString::fromLatin1(team)})
            .toDouble();
    };
    QCOMPARE(mov("Buffalo"), 10.0); // 50 for, 30 against, 2 games
    QCOMPARE(mov("Miami"), -10.0);
    GamePosting::post(season.db(), 3, 1,
                      gameOf(QStringLiteral("Buffalo"), QStringLiteral("Green Bay"), 0, 5));
    QCOMPARE(mov("Buffalo"), 5.0); // 50 for, 35 against, 3 games
}

void tst_GamePosting::failureChangesNothing_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("named");
    QTest::newRow("away team without teaminfo row")
        << "DELETE FROM teaminfo WHERE teamname = 'Buffalo'"
        << "Table \"teaminfo\" has no row whose teamname is \"Buffalo\".";
    QTest::newRow("home team without teaminfo row")
        << "DELETE FROM teaminfo WHERE teamname = 'Miami'"
        << "Table \"teaminfo\" has no row whose teamname is \"Miami\".";
    QTest::newRow("no series table") << "DROP TABLE \"Miami\""
                                     << "has no table \"Miami\".";
    QTest::newRow("no series row") << "DELETE FROM \"Miami\" WHERE Opponent = 'Buffalo'"
                                   << "Table \"Miami\" has no row whose Opponent is \"Buffalo\".";
}

void tst_GamePosting::failureChangesNothing()
{
    QFETCH(QString, damage);
    QFETCH(QString, named);
    TestSeason season;
    season.exec(damage);
    const QString before = snapshot(season);
    try {
        GamePosting::post(season.db(), 1, 1,
                          gameOf(QStringLiteral("Buffalo"), QStringLiteral("Miami"), 21, 20));
        QFAIL("the posting went through");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral(
                     "The game Buffalo at Miami was not posted; nothing was changed.")),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(named), qPrintable(error.message()));
    }
    QCOMPARE(snapshot(season), before);
}

void tst_GamePosting::teamAgainstItselfIsRefused()
{
    TestSeason season;
    const QString before = snapshot(season);
    try {
        GamePosting::post(season.db(), 1, 1,
                          gameOf(QStringLiteral("Buffalo"), QStringLiteral("Buffalo"), 21, 20));
        QFAIL("a team was posted against itself");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("\"Buffalo\" is both teams of this game")),
                 qPrintable(error.message()));
    }
    QCOMPARE(snapshot(season), before);
}

void tst_GamePosting::postedOnce()
{
    TestSeason season;
    const QString buffalo = QStringLiteral("Buffalo"), miami = QStringLiteral("Miami");
    const auto progress = [&](qint16 week, qint16 slot, const QString &away, const QString &home) {
        return GamePosting::progress(season.db(), week, slot, away, home);
    };
    QCOMPARE(progress(2, 1, buffalo, miami), GamePosting::Progress::NotPosted);
    GamePosting::post(season.db(), 2, 1, gameOf(buffalo, miami, 21, 20));
    QCOMPARE(progress(2, 1, buffalo, miami), GamePosting::Progress::AwaitingAnswer);
    QCOMPARE(progress(3, 1, buffalo, miami), GamePosting::Progress::NotPosted);
    QCOMPARE(progress(2, 1, miami, buffalo), GamePosting::Progress::NotPosted);
    SpreadCounters::record(season.db(), *SeasonLedger::find(season.db(), 2, 1, buffalo, miami),
                           SpreadCounters::Answer::Push);
    QCOMPARE(progress(2, 1, buffalo, miami), GamePosting::Progress::Answered);
}

// A second posting of a slot, or of a team that already played that week (the schedule changed
// after the posting), would count a game twice.
void tst_GamePosting::postedTwiceIsRefused_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("named");
    QTest::newRow("the same slot") << 1 << "Green Bay"
                                   << "St. Louis"
                                   << "Game 1 of week 2 is already posted (Buffalo at Miami).";
    QTest::newRow("the away team again") << 2 << "Buffalo"
                                         << "Green Bay"
                                         << "Week 2 already has a posted game of Buffalo";
    QTest::newRow("the home team again") << 2 << "St. Louis"
                                         << "Miami"
                                         << "Week 2 already has a posted game of Miami";
}

void tst_GamePosting::postedTwiceIsRefused()
{
    QFETCH(int, slot);
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(QString, named);
    TestSeason season;
    GamePosting::post(season.db(), 2, 1,
                      gameOf(QStringLiteral("Buffalo"), QStringLiteral("Miami"), 21, 20));
    const QString before = snapshot(season);
    try {
        GamePosting::post(season.db(), 2, qint16(slot), gameOf(away, home, 10, 3));
        QFAIL("the game was posted");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(named), qPrintable(error.message()));
    }
    QCOMPARE(snapshot(season), before);
    GamePosting::post(season.db(), 3, qint16(slot), gameOf(away, home, 10, 3)); // another week
}

void tst_GamePosting::spreadAnswer_data()
{
    QTest::addColumn<SpreadCounters::Answer>("answer");
    QTest::addColumn<QString>("awayPair"); // the ytd counter of the pair raised
    QTest::addColumn<QString>("homePair");
    QTest::newRow("away covered") << SpreadCounters::Answer::AwayCovered << "coveredytd"
                                  << "dncoverytd";
    QTest::newRow("home covered") << SpreadCounters::Answer::HomeCovered << "dncoverytd"
                                  << "coveredytd";
    QTest::newRow("push") << SpreadCounters::Answer::Push << "pushytd"
                          << "pushytd";
}

void tst_GamePosting::spreadAnswer()
{
    QFETCH(SpreadCounters::Answer, answer);
    QFETCH(QString, awayPair);
    QFETCH(QString, homePair);
    const QHash<QString, QString> allGames = {
        {QStringLiteral("coveredytd"), QStringLiteral("coverdallgames")},
        {QStringLiteral("dncoverytd"), QStringLiteral("dncoverallgames")},
        {QStringLiteral("pushytd"), QStringLiteral("pushallgames")}};
    TestSeason season;
    for (qint16 week = 1; week <= 2; ++week) {
        GamePosting::post(season.db(), week, 1,
                          gameOf(QStringLiteral("Green Bay"), QStringLiteral("St. Louis"), 7, 9));
        SpreadCounters::record(season.db(),
                               *SeasonLedger::find(season.db(), week, 1,
                                                   QStringLiteral("Green Bay"),
                                                   QStringLiteral("St. Louis")),
                               answer);
    }
    for (auto it = allGames.cbegin(); it != allGames.cend(); ++it) {
        QCOMPARE(season.team(QStringLiteral("Green Bay"), it.key()), it.key() == awayPair ? 2 : 0);
        QCOMPARE(season.team(QStringLiteral("Green Bay"), it.value()),
                 it.key() == awayPair ? 2 : 0);
        QCOMPARE(season.team(QStringLiteral("St. Louis"), it.key()), it.key() == homePair ? 2 : 0);
        QCOMPARE(season.team(QStringLiteral("St. Louis"), it.value()),
                 it.key() == homePair ? 2 : 0);
    }
}

void tst_GamePosting::spreadAnswerIsOneChange()
{
    TestSeason season;
    GamePosting::post(season.db(), 1, 1,
                      gameOf(QStringLiteral("Buffalo"), QStringLiteral("Miami"), 21, 20));
    const SeasonLedger::PostedGame posted =
        *SeasonLedger::find(season.db(), 1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.exec(QStringLiteral("DELETE FROM teaminfo WHERE teamname = 'Miami'"));
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError,
        SpreadCounters::record(season.db(), posted, SpreadCounters::Answer::AwayCovered));
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("coveredytd")), 0);
    QCOMPARE(season.value(QStringLiteral("SELECT answer FROM boxscores")).toString(), QString());
}

// The answer dialog names the slot; only the game posted there takes the answer.
void tst_GamePosting::spreadAnswerAtSlot_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("recorded");
    QTest::newRow("the posted slot") << 2 << 1 << true;
    QTest::newRow("another slot of the week") << 2 << 2 << false;
    QTest::newRow("the slot in another week") << 1 << 1 << false;
}

void tst_GamePosting::spreadAnswerAtSlot()
{
    QFETCH(int, week);
    QFETCH(int, slot);
    QFETCH(bool, recorded);
    const QString buffalo = QStringLiteral("Buffalo"), miami = QStringLiteral("Miami");
    TestSeason season;
    GamePosting::post(season.db(), 2, 1, gameOf(buffalo, miami, 21, 20));
    const QString before = snapshot(season);
    QCOMPARE(SpreadCounters::recordAt(season.db(), qint16(week), qint16(slot), buffalo, miami,
                                      SpreadCounters::Answer::HomeCovered),
             recorded);
    if (!recorded) {
        QCOMPARE(snapshot(season), before);
        return;
    }
    QCOMPARE(season.team(miami, QStringLiteral("coveredytd")), 1);
    QCOMPARE(season.team(buffalo, QStringLiteral("dncoverytd")), 1);
    QCOMPARE(season.value(QStringLiteral("SELECT answer FROM boxscores")).toString(),
             QStringLiteral("home"));
}

QTEST_GUILESS_MAIN(tst_GamePosting)
#include "tst_gameposting.moc"
