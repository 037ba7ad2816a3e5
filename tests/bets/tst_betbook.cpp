/*
 * Checks how bets are stored, settled, imported and exported, with a fresh season database for
 * each test run. Bets go in through BetBook, through BetCsv as the bytes of a file, or by plain
 * SQL where the test wants a row the book would not write itself. Scores go in through
 * GamePosting, which settles or reopens the stored bets, and the tests then read the bets back
 * from the database rather than look at the objects they passed in. Local placed times depend on
 * the clock set in initTestCase, so that must come first. The last test runs the command-line tool
 * as a separate process on the same season.
 */
#include "PlacedInputs.h"
#include "support/BoxScoreFixture.h"
#include "support/TestBets.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "bets/BetBook.h"
#include "bets/BetCsv.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SeasonVerification.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"

#include <QProcess>
#include <QTest>

using Bet::Result;

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the slot of the same name without the ending, which then runs once for each row. The framework
// calls initTestCase once at the start and init before every run, each data row included.
class tst_BetBook : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void postingSettlesCorrectionResettlesRemovalReopens();
    void betOnAPostedGameIsStoredSettled();
    void gameNotOnTheScheduleIsRefused_data();
    void gameNotOnTheScheduleIsRefused();
    void oneRefusedBetStoresNone();
    void newestFirst();
    void verifyFindsAndRepairsAWrongSettlement();
    void closingValueFromTheStoredLine();
    void importRefusals_data();
    void importRefusals();
    void importPassesOverBetsAlreadyKept_data();
    void importPassesOverBetsAlreadyKept();
    void exportedBetsReadBackAsKept();
    void importStoresPlacedTimesInOneForm_data();
    void importStoresPlacedTimesInOneForm();
    void placedTimesWrittenOtherwiseReadBackAsKept();
    void seasonMadeBeforeKeepsItsPlacedTexts();
    void toolImportsAndExports();

private:
    // Owns the season of the current run, with the database and the files the tests put beside it.
    // init replaces it, so nothing taken from it may be kept from one test to the next.
    std::unique_ptr<TestSeason> m_season;
};

// Builds a game by reading the texts of a valid box score with the two scores put over them, so
// that the posted game has passed through the same reader as typed input. The teams match the game
// init puts on the schedule.
static BoxScore::Game scored(int awayScore, int homeScore)
{
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("AwayScore"), QString::number(awayScore));
    texts.insert(QStringLiteral("HomeScores"), QString::number(homeScore));
    const BoxScore::Reading reading =
        BoxScore::read(texts, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    // A fixture the reader refuses stops a debug build here, before a test can post a game that
    // was not read properly.
    Q_ASSERT(!reading.problem);
    return reading.game;
}

// The number is seen from the home side: -3 means Miami gives three points, 2.5 that it gets them.
// An empty placed text stands for a bet given without a time.
static Bet::Wager homeSpread(double number, const QString &placed = QString())
{
    Bet::Wager w = TestBets::onBuffaloAtMiami(number);
    w.placed = placed;
    return w;
}

// Reads the whole book again at each call, so a comparison sees what the database holds now and
// not a copy from before a posting or correction.
static std::optional<Bet::Wager> stored(const LeagueDatabase &db, qint64 id)
{
    for (const Bet::Wager &w : BetBook::read(db)) {
        if (w.id == id)
            return w;
    }
    // An id that is not in the book gives an empty optional. The tests dereference the result
    // directly, so they may ask only for ids that add has returned.
    return std::nullopt;
}

void tst_BetBook::initTestCase()
{
    // The zone has to be in the environment before the first local time is converted, because the
    // C library may keep the zone it has read.
    PlacedInputs::useNewYorksClock();
}

void tst_BetBook::init()
{
    // The new season is built before the assignment destroys the old one, so two of them must be
    // able to exist side by side for a moment.
    m_season = std::make_unique<TestSeason>();
    // This is the game the bets of these tests are on. Without it on the schedule even a sound bet
    // would be refused.
    m_season->setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
}

// Follows two bets on one side through the life of a game. The numbers -3 and 2.5 are chosen so
// that one correction moves the first bet and leaves the second as it was.
void tst_BetBook::postingSettlesCorrectionResettlesRemovalReopens()
{
    const LeagueDatabase &db = m_season->db();
    const qint64 favourite = BetBook::add(db, homeSpread(-3));
    const qint64 dog = BetBook::add(db, homeSpread(2.5));
    QCOMPARE(stored(db, favourite)->result, Result::Open);

    // Miami's 24 less 3 is 21, above Buffalo's 20, so the favourite wins; with 2.5 added it is
    // 26.5, so the other bet wins too.
    GamePosting::post(db, 1, 1, scored(20, 24));
    QCOMPARE(stored(db, favourite)->result, Result::Win);
    QCOMPARE(stored(db, favourite)->net, 100.0);
    QCOMPARE(stored(db, dog)->result, Result::Win);

    const auto posted =
        SeasonLedger::find(db, 1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    // Now 23 less 3 equals 20, a push, whose net must go back from 100 to 0. The bet getting
    // points has 25.5 and still wins.
    GamePosting::correct(db, *posted, scored(20, 23));
    QCOMPARE(stored(db, favourite)->result, Result::Push);
    QCOMPARE(stored(db, favourite)->net, 0.0);
    QCOMPARE(stored(db, dog)->result, Result::Win);

    // The game is looked up again, so that the second correction starts from the game as the first
    // one left it. At 27 to 20 Miami has 17 or 22.5 against 27, and both bets lose.
    GamePosting::correct(db, *SeasonLedger::find(db, 1, 1, posted->game.away, posted->game.home),
                         scored(27, 20));
    QCOMPARE(stored(db, favourite)->result, Result::Loss);
    QCOMPARE(stored(db, favourite)->net, -110.0);
    QCOMPARE(stored(db, dog)->result, Result::Loss);

    // Removing the game must clear the net as well as the result; a leftover -110 would count
    // money for a game that has no score.
    GamePosting::remove(db, *SeasonLedger::find(db, 1, 1, posted->game.away, posted->game.home));
    QCOMPARE(stored(db, favourite)->result, Result::Open);
    QCOMPARE(stored(db, favourite)->net, 0.0);
    QCOMPARE(stored(db, dog)->result, Result::Open);
}

// Settlement does not wait for a posting here, since the score is already in the season: add and
// update must each settle the bet themselves. At -4.5 Miami has 19.5 against 20 and loses; changed
// to -3.5 it has 20.5 and wins.
void tst_BetBook::betOnAPostedGameIsStoredSettled()
{
    const LeagueDatabase &db = m_season->db();
    GamePosting::post(db, 1, 1, scored(20, 24));
    const qint64 id = BetBook::add(db, homeSpread(-4.5));
    QCOMPARE(stored(db, id)->result, Result::Loss);
    Bet::Wager changed = *stored(db, id);
    changed.number = -3.5;
    BetBook::update(db, changed);
    QCOMPARE(stored(db, id)->result, Result::Win);
}

// Each row differs from the scheduled game in the week, the order of the teams or the teams
// themselves, so a lookup that ignored one of these would let a row through.
void tst_BetBook::gameNotOnTheScheduleIsRefused_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::newRow("other week") << 2 << "Buffalo"
                                << "Miami";
    QTest::newRow("teams turned round") << 1 << "Miami"
                                        << "Buffalo";
    QTest::newRow("no game") << 1 << "No Game"
                             << "No Game";
    QTest::newRow("week past the schedule") << 99999 << "Buffalo"
                                            << "Miami";
}

void tst_BetBook::gameNotOnTheScheduleIsRefused()
{
    QFETCH(int, week);
    QFETCH(QString, away);
    QFETCH(QString, home);
    Bet::Wager w = homeSpread(-3);
    w.week = week;
    w.away = away;
    w.home = home;
    try {
        BetBook::add(m_season->db(), w);
        // QFAIL marks the test failed and returns from it, so the catch below sees only what add
        // has thrown.
        QFAIL("stored a bet of a game not on the schedule");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("not on the schedule")),
                 qPrintable(error.message()));
    }
    QVERIFY(BetBook::read(m_season->db()).isEmpty());
}

// The good bet comes first on purpose. If bets were written one by one without being undone, it
// would be left in the book when the second, with its stake of 0, is refused. The texts beside the
// bets say where each came from.
void tst_BetBook::oneRefusedBetStoresNone()
{
    Bet::Wager bad = homeSpread(-3);
    bad.stake = 0;
    QVERIFY_THROWS_EXCEPTION(KelvaroError,
                             BetBook::addAll(m_season->db(), {homeSpread(-3), bad},
                                             {QStringLiteral("line 2"), QStringLiteral("line 3")}));
    QVERIFY(BetBook::read(m_season->db()).isEmpty());
}

// The times are added as the 1st, 3rd and 2nd of September, so neither the order of adding, nor
// its reverse, nor the order of the numbers gives the expected list.
void tst_BetBook::newestFirst()
{
    const LeagueDatabase &db = m_season->db();
    BetBook::add(db, homeSpread(-3, QStringLiteral("2024-09-01T12:00:00Z")));
    BetBook::add(db, homeSpread(-4, QStringLiteral("2024-09-03T12:00:00Z")));
    BetBook::add(db, homeSpread(-5, QStringLiteral("2024-09-02T12:00:00Z")));
    QVector<double> numbers;
    for (const Bet::Wager &w : BetBook::read(db))
        numbers << *w.number;
    QCOMPARE(numbers, QVector<double>({-4, -5, -3}));
}

void tst_BetBook::verifyFindsAndRepairsAWrongSettlement()
{
    const LeagueDatabase &db = m_season->db();
    const qint64 id = BetBook::add(db, homeSpread(-3));
    GamePosting::post(db, 1, 1, scored(20, 24));
    // The season must verify without differences before the damage, or the single difference
    // counted below could have come from somewhere else.
    QVERIFY(SeasonVerification::verify(db).differences.isEmpty());
    // Plain SQL goes round BetBook, which would settle the bet again by the score. At 20 to 24 the
    // bet at -3 has won, so the stored loss contradicts the posted game.
    m_season->exec(QStringLiteral("UPDATE bets SET result = 'loss', net = -110 WHERE id = ?"),
                   {id});
    const auto findings = SeasonVerification::verify(db);
    QCOMPARE(findings.differences.size(), 1);
    QCOMPARE(findings.differences[0].where, SeasonVerification::Difference::Where::Bet);
    // The repair has the posted score to go by, so the right result can be worked out again from
    // the game and the bet.
    SeasonVerification::repair(db);
    QCOMPARE(stored(db, id)->result, Result::Win);
    QVERIFY(SeasonVerification::verify(db).differences.isEmpty());
}

void tst_BetBook::closingValueFromTheStoredLine()
{
    const LeagueDatabase &db = m_season->db();
    BetBook::add(db, homeSpread(-3));
    // With no line stored for the game the closing value is empty and not 0, which would mean that
    // the bet was taken exactly at the close.
    QVERIFY(!BetBook::review(db).constFirst().closingPoints);
    // A stored spread of 3.5 has Miami favoured by 3.5, so the home side closed at -3.5. The bet
    // gave only 3, which is half a point better: -3 - (-3.5) = 0.5.
    m_season->exec(QStringLiteral("INSERT INTO lines (week, away, home, spread) VALUES "
                                  "(1, 'Buffalo', 'Miami', 3.5)"));
    QCOMPARE(BetBook::review(db).constFirst().closingPoints, std::optional(0.5));
}

// The shortest heading used for files that are taken: the placed and note columns may be missing,
// while the last refusal row below shows that stake may not.
static const QByteArray header = "week,away,home,market,side,number,price,stake,book\n";
static const QByteArray goodRow = "1,Buffalo,Miami,spread,home,-3,-110,110,Shop\n";

void tst_BetBook::importRefusals_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("named");
    QTest::newRow("game not on the schedule")
        << header + goodRow + "2,Buffalo,Miami,spread,home,-3,-110,110,Shop\n"
        << "line 3: The game Buffalo at Miami is not on the schedule of week 2";
    QTest::newRow("price not a number")
        << header + goodRow + "1,Buffalo,Miami,total,over,44.5,even,110,Shop\n"
        << "line 3: the price \"even\" is not a number";
    QTest::newRow("price inside -100 and +100")
        << header + goodRow + "1,Buffalo,Miami,total,over,44.5,-90,110,Shop\n"
        << "line 3: The price";
    QTest::newRow("unknown market") << header + "1,Buffalo,Miami,parlay,home,,-110,10,\n"
                                    << "line 2: the market \"parlay\"";
    QTest::newRow("spread in quarters") << header + "1,Buffalo,Miami,spread,away,3.25,-110,10,\n"
                                        << "line 2: The number taken of a spread goes in halves";
    // 12.345 is refused and not rounded, since a rounded stake would no longer be the one in the
    // file.
    QTest::newRow("stake past the cent")
        << header + goodRow + "1,Buffalo,Miami,total,over,44.5,-110,12.345,Shop\n"
        << "line 3: The stake is money";
    QTest::newRow("no stake column") << QByteArray("week,away,home,market,side\n") << "stake";
}

void tst_BetBook::importRefusals()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, named);
    try {
        BetCsv::import(m_season->db(), file, QStringLiteral("bets.csv"));
        QFAIL("the file was taken");
    } catch (const KelvaroError &error) {
        // Only a part of the message is compared, so its wording may grow around the line number
        // and the complaint.
        QVERIFY2(error.message().contains(named), qPrintable(error.message()));
    }
    QVERIFY(BetBook::read(m_season->db()).isEmpty());
}

// The order of these eleven columns matters to the rows further down, which change a cell by its
// index, from 0 for week to 10 for note.
static const QByteArray timedHeader =
    "week,away,home,market,side,number,price,stake,book,placed,note\n";
static const QByteArray timedRow =
    "1,Buffalo,Miami,spread,home,-3,-110,110,Shop,2024-09-01T12:00:00Z,\n";

// The last two columns are what the second import must report: how many rows it stored and how
// many it took for bets already kept.
void tst_BetBook::importPassesOverBetsAlreadyKept_data()
{
    QTest::addColumn<QByteArray>("kept"); // imported first
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("passedOver");
    const QByteArray other = "1,Buffalo,Miami,total,over,44.5,-110,50,Shop,,\n";
    // The heading is put before file but not before kept, so a row that fills kept must bring its
    // own; an empty kept means that nothing is imported first.
    const auto row = [](const char *name, const QByteArray &kept, const QByteArray &file,
                        int stored, int passedOver) {
        QTest::newRow(name) << kept << timedHeader + file << stored << passedOver;
    };
    row("the same file again", timedHeader + timedRow + other, timedRow + other, 0, 2);
    // Two equal rows in one file are two bets. Rows are matched against the bets held before the
    // import, not against each other.
    row("a bet placed twice, the season without it", {}, timedRow + timedRow, 2, 0);
    row("a bet placed twice, the season with it once", timedHeader + timedRow, timedRow + timedRow,
        1, 1);
    // Two kept bets answer for two of the three equal rows, and the third is stored: 1 and 2.
    row("a bet placed twice, the season with it twice", timedHeader + timedRow + timedRow,
        timedRow + timedRow + timedRow, 1, 2);
    // Stored stamped with the time of its import, it is still the bet of the file.
    row("placed left out, matching any time", timedHeader + other, other + other, 1, 1);
    // The kept bet has a time and the row has none. A missing time agrees with any, so nothing is
    // stored.
    row("placed left out, matching a bet of a given time", timedHeader + timedRow,
        "1,Buffalo,Miami,spread,home,-3,-110,110,Shop,,\n", 0, 1);
    // The row with a time takes the bet of that time, leaving the other for the row without.
    row("a given time claims its bet first",
        timedHeader + "1,Buffalo,Miami,spread,home,-3,-110,110,Shop,,\n" + timedRow,
        "1,Buffalo,Miami,spread,home,-3,-110,110,Shop,,\n" + timedRow, 0, 2);
    // The kept bet with one cell of the row changed: another bet.
    const auto changed = [](int column, const char *cell) {
        // The line end is trimmed before the split and put back after the join. The row ends in a
        // comma, so the empty note still counts as the eleventh cell and index 10 exists.
        QList<QByteArray> cells = timedRow.trimmed().split(',');
        cells[column] = cell;
        return cells.join(',').append('\n');
    };
    // Changing one column at a time shows that each of the seven takes part in the comparison; one
    // left out would have its row passed over instead of stored.
    for (const auto &[name, column, cell] :
         {std::tuple("another placed time", 9, "2024-09-02T12:00:00Z"),
          std::tuple("another price", 6, "-105"), std::tuple("another stake", 7, "110.5"),
          std::tuple("another number", 5, "-2.5"), std::tuple("another side", 4, "away"),
          std::tuple("another book", 8, "Corner"), std::tuple("another note", 10, "hedge")})
        row(name, timedHeader + timedRow, changed(column, cell), 1, 0);
    // The same figures written otherwise are the same bet.
    row("figures written otherwise", timedHeader + timedRow,
        "1,Buffalo,Miami,spread,home,-3.0,-110.0,110.00,Shop,2024-09-01T12:00:00Z,\n", 0, 1);
}

// A file imported again stores only what the season does not hold yet, one kept bet standing
// for one row.
void tst_BetBook::importPassesOverBetsAlreadyKept()
{
    QFETCH(QByteArray, kept);
    QFETCH(QByteArray, file);
    const LeagueDatabase &db = m_season->db();
    // An empty file has no heading to read, so an empty season is had by leaving the first import
    // out.
    if (!kept.isEmpty())
        BetCsv::import(db, kept, QStringLiteral("first.csv"));
    const qsizetype before = BetBook::read(db).size();
    const BetBook::Added added = BetCsv::import(db, file, QStringLiteral("again.csv"));
    QTEST(added.stored, "stored");
    QTEST(added.passedOver, "passedOver");
    // The count reported is checked against the rows really added to the book.
    QCOMPARE(BetBook::read(db).size(), before + added.stored);

    // A refused row still stores none of the rest.
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError, BetCsv::import(db, file + "1,Buffalo,Miami,spread,home,-3,-110,0,Shop,,\n",
                                     QStringLiteral("bad.csv")));
    QCOMPARE(BetBook::read(db).size(), before + added.stored);
}

// The exported file, imported into its season, is every bet kept already: its figures, money in
// cents, quoted book, empty number and texts a spreadsheet would take for formulas read back as
// they were stored.
void tst_BetBook::exportedBetsReadBackAsKept()
{
    const LeagueDatabase &db = m_season->db();
    // Four bets: an equal pair, a moneyline without a number whose book holds a comma, and a total
    // with half a unit in its price, a stake of one cent, and a book and note that begin with @
    // and -.
    BetCsv::import(db,
                   timedHeader + timedRow + timedRow +
                       "1,Buffalo,Miami,moneyline,away,,+145,12.35,\"Corner, shop\",,\n"
                       "1,Buffalo,Miami,total,under,44.5,-112.5,0.01,@home,,-EV: a hedge\n",
                   QStringLiteral("first.csv"));
    // Posted before the export so that the file carries results and nets. These must not stop a
    // row from matching its bet when the file is read again.
    GamePosting::post(db, 1, 1, scored(20, 24));
    const QByteArray exported = BetCsv::exportAll(db);
    // The export puts an apostrophe before such texts, which makes a spreadsheet show them as
    // text. The import has to take it off again, or these bets would look like new ones.
    QVERIFY2(exported.contains(",'@home,") && exported.contains(",'-EV: a hedge,"),
             exported.constData());
    const BetBook::Added added = BetCsv::import(db, exported, QStringLiteral("exported.csv"));
    QCOMPARE(added.stored, 0);
    QCOMPARE(added.passedOver, 4);
    QCOMPARE(BetBook::read(db).size(), 4);
}

void tst_BetBook::importStoresPlacedTimesInOneForm_data()
{
    PlacedInputs::addRows();
}

// A placed time in a form the program reads is stored in the one form, and the file read again is
// kept already; any other text refuses the file, naming its line and how to write a time.
void tst_BetBook::importStoresPlacedTimesInOneForm()
{
    QFETCH(QString, typed);
    // This local name hides the helper function stored for the rest of the test.
    QFETCH(QString, stored);
    const LeagueDatabase &db = m_season->db();
    const QByteArray file = timedHeader + timedRow +
                            "1,Buffalo,Miami,total,over,44.5,-110,50,Shop," + typed.toUtf8() +
                            ",\n";
    if (stored.isEmpty()) {
        try {
            BetCsv::import(db, file, QStringLiteral("bets.csv"));
            QFAIL("the placed time was taken");
        } catch (const KelvaroError &error) {
            const QString expected =
                QStringLiteral("bets.csv, line 3: The placed time \"%1\"").arg(typed.trimmed());
            QVERIFY2(error.message().startsWith(expected) &&
                         error.message().contains(QStringLiteral("2024-09-08 13:00")),
                     qPrintable(error.message()));
        }
        QVERIFY(BetBook::read(db).isEmpty());
        return;
    }
    QCOMPARE(BetCsv::import(db, file, QStringLiteral("bets.csv")).stored, 2);
    // The times are searched as a list, not by position: a typed 2024-02-29 sorts after the other
    // bet of 2024-09-01, a typed 2024-09-08 before it.
    QStringList placed;
    for (const Bet::Wager &w : BetBook::read(db))
        placed << w.placed;
    QVERIFY2(placed.contains(stored), qPrintable(placed.join(QLatin1Char(' '))));
    const BetBook::Added again = BetCsv::import(db, file, QStringLiteral("again.csv"));
    QCOMPARE(again.stored, 0);
    QCOMPARE(again.passedOver, 2);
}

// One time written in several forms is one time: a file of times written otherwise is kept
// already, and the export, which writes them in the stored form, reads back as kept too.
void tst_BetBook::placedTimesWrittenOtherwiseReadBackAsKept()
{
    const LeagueDatabase &db = m_season->db();
    const QByteArray bet = "1,Buffalo,Miami,spread,home,-3,-110,110,Shop,";
    // The three bets differ in nothing but the time, so only the time can tell them apart. By New
    // York's clock they are 17:00:00Z and 17:00:05Z on the 8th and 04:00:00Z on the 9th.
    BetCsv::import(db,
                   timedHeader + bet + "2024-09-08 13:00,\n" + bet + "2024-09-08T13:00:05,\n" +
                       bet + "2024-09-09,\n",
                   QStringLiteral("first.csv"));
    // The same three moments with other offsets: 19:00:05+02:00 is 17:00:05Z, and midnight at
    // -04:00 is 04:00:00Z.
    const BetBook::Added written =
        BetCsv::import(db,
                       timedHeader + bet + "2024-09-08T17:00:00Z,\n" + bet +
                           "2024-09-08 19:00:05+02:00,\n" + bet + "2024-09-09T00:00:00-04:00,\n",
                       QStringLiteral("otherwise.csv"));
    QCOMPARE(written.stored, 0);
    QCOMPARE(written.passedOver, 3);

    const QByteArray exported = BetCsv::exportAll(db);
    for (const char *time :
         {",2024-09-09T04:00:00Z,", ",2024-09-08T17:00:05Z,", ",2024-09-08T17:00:00Z,"})
        QVERIFY2(exported.contains(time), exported.constData());
    const BetBook::Added back = BetCsv::import(db, exported, QStringLiteral("exported.csv"));
    QCOMPARE(back.stored, 0);
    QCOMPARE(back.passedOver, 3);
    QCOMPARE(BetBook::read(db).size(), 3);
}

// A season made before holds placed texts of any form, even no time at all: they are read and
// listed newest first by the time they mean, the texts that are none last; an edit of another
// field keeps such a text, and the export of them all reads back as kept.
void tst_BetBook::seasonMadeBeforeKeepsItsPlacedTexts()
{
    const LeagueDatabase &db = m_season->db();
    // Writes straight into the table, because BetBook would refuse the first text and rewrite
    // others. The stake differs in each row and serves to recognise it.
    const auto keep = [this](double stake, const char *placed) {
        m_season->exec(QStringLiteral("INSERT INTO bets (week, away, home, market, side, number, "
                                      "price, stake, book, placed, note, result, net) VALUES (1, "
                                      "'Buffalo', 'Miami', 'spread', 'home', -3, -110, ?, '', ?, "
                                      "'', 'open', 0)"),
                       {stake, QString::fromUtf8(placed)});
    };
    keep(1, "9/1/2024");
    keep(2, "2024-09-01T23:00:00Z");
    keep(3, "2024-09-01 20:00"); // New York's clock: 2024-09-02T00:00:00Z
    keep(4, "2024-09-03T12:00:00Z");
    keep(5, "2024-09-02");
    const auto order = [&db] {
        QVector<double> stakes;
        for (const Bet::Wager &w : BetBook::read(db))
            stakes << w.stake;
        return stakes;
    };
    // In UTC bet 5 is at 04:00 on the 2nd, bet 3 at 00:00 on the 2nd and bet 2 at 23:00 on the
    // 1st. Sorted as plain text, bet 1 would come first and bet 3 after bet 2.
    QCOMPARE(order(), QVector<double>({4, 5, 3, 2, 1}));

    Bet::Wager odd = BetBook::read(db).constLast();
    odd.stake = 1.5;
    BetBook::update(db, odd);
    // The text that is no time passes through update because it is the one already stored.
    QCOMPARE(BetBook::read(db).constLast().placed, QStringLiteral("9/1/2024"));
    QCOMPARE(BetBook::read(db).constLast().stake, 1.5);
    // Changed, the text must be a time.
    odd.placed = QStringLiteral("9/2/2024");
    QVERIFY_THROWS_EXCEPTION(KelvaroError, BetBook::update(db, odd));
    QCOMPARE(BetBook::read(db).constLast().placed, QStringLiteral("9/1/2024"));
    // A time of another form is stored in the one form once edited.
    Bet::Wager readable = BetBook::read(db).at(2);
    BetBook::update(db, readable);
    // The bet keeps its place at index 2, since only the writing of the time has changed and not
    // the moment it means.
    QCOMPARE(BetBook::read(db).at(2).placed, QStringLiteral("2024-09-02T00:00:00Z"));

    const BetBook::Added back =
        BetCsv::import(db, BetCsv::exportAll(db), QStringLiteral("exported.csv"));
    QCOMPARE(back.stored, 0);
    QCOMPARE(back.passedOver, 5);
    // The old text read against a file of the same time in the stored form.
    const BetBook::Added same = BetCsv::import(
        db, timedHeader + "1,Buffalo,Miami,spread,home,-3,-110,5,,2024-09-02T04:00:00Z,\n",
        QStringLiteral("same.csv"));
    // Bet 5 holds a bare 2024-09-02, which is midnight in New York and so 04:00:00Z, the time in
    // the file.
    QCOMPARE(same.passedOver, 1);
    // The text that is no time passes over its own bet only: another bet of it is refused.
    QVERIFY_THROWS_EXCEPTION(
        KelvaroError,
        BetCsv::import(db, timedHeader + "1,Buffalo,Miami,spread,home,-3,-110,7,,9/1/2024,\n",
                       QStringLiteral("other.csv")));
    QCOMPARE(BetBook::read(db).size(), 5);
}

void tst_BetBook::toolImportsAndExports()
{
    GamePosting::post(m_season->db(), 1, 1, scored(20, 24));
    const QString file = m_season->filePath(QStringLiteral("mine.csv"));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write(header + goodRow + "1,Buffalo,Miami,moneyline,away,,+145,100,\"Corner, shop\"\n");
    csv.close();
    QProcess tool;
    // KELVARO_BETS_TOOL must be a string literal, as QStringLiteral takes nothing else. One
    // QProcess serves every call, so each run has to finish before the next is started.
    tool.start(QStringLiteral(KELVARO_BETS_TOOL),
               {m_season->path(), QStringLiteral("--import"), file});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardOutput(), QByteArray("2 bets were stored.\n"));
    tool.start(QStringLiteral(KELVARO_BETS_TOOL),
               {m_season->path(), QStringLiteral("--import"), file});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    QCOMPARE(tool.readAllStandardOutput(),
             QByteArray("0 bets were stored.\n2 bets already kept were passed over.\n"));
    tool.start(QStringLiteral(KELVARO_BETS_TOOL),
               {m_season->path(), QStringLiteral("--export"), QStringLiteral("-")});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 0);
    const QList<QByteArray> lines = tool.readAllStandardOutput().split('\n');
    // The first line opens with the byte order mark, and trimmed takes off a carriage return if
    // the line ends with one.
    QCOMPARE(lines.value(0).trimmed(),
             CsvTable::ByteOrderMark + QByteArray("week,away,home,market,side,number,price,stake,"
                                                  "book,placed,note,result,net,clv_points,"
                                                  "clv_probability"));
    QByteArray all = lines.join('\n');
    QVERIFY2(all.contains(",spread,home,-3.0,-110,110.00,Shop,"), all.constData());
    // The two empty cells after the net are the closing values: no line is stored for this game.
    QVERIFY2(all.contains(",win,100.00,,"), all.constData());
    QVERIFY2(all.contains(",moneyline,away,,145,100.00,\"Corner, shop\","), all.constData());
    QVERIFY2(all.contains(",loss,-100.00,,"), all.constData());

    // Never over the season's own files.
    const QByteArray database = TestFiles::read(m_season->filePath(QStringLiteral("kv98.mdb")));
    // The bytes of the database are read before the call and compared after it, since an exit code
    // of 1 alone would not show that the file was left as it was.
    tool.start(QStringLiteral(KELVARO_BETS_TOOL), {m_season->path(), QStringLiteral("--export"),
                                                   m_season->filePath(QStringLiteral("kv98.mdb"))});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.exitCode(), 1);
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("kv98.mdb"))), database);

    // One bet is one.
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // Opening with WriteOnly empties the earlier file. One row is kept already and one is new,
    // which calls for the singular in both sentences.
    csv.write(header + goodRow + "1,Buffalo,Miami,spread,away,3,-110,50,Shop\n");
    csv.close();
    tool.start(QStringLiteral(KELVARO_BETS_TOOL),
               {m_season->path(), QStringLiteral("--import"), file});
    QVERIFY(tool.waitForFinished());
    QCOMPARE(tool.readAllStandardOutput(),
             QByteArray("1 bet was stored.\n1 bet already kept was passed over.\n"));
}

// The tests need no GUI, so a core application is enough. The moc output is included below because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_BetBook)
#include "tst_betbook.moc"
