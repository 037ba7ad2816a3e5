#include "support/BoxScoreFixture.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/GamePosting.h"
#include "entry/SpreadCounters.h"
#include "lines/GameLines.h"
#include "lines/LineEntry.h"
#include "lines/LineNotation.h"
#include "schedule/LineImport.h"
#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/WholeFile.h"

#include <QDateTime>
#include <QTest>

// Lines as data: how they are written, typed, imported and used.
class tst_Lines : public QObject
{
    Q_OBJECT
private slots:
    void sportsbookNotation_data();
    void sportsbookNotation();
    void coveringSide_data();
    void coveringSide();
    void typedValues_data();
    void typedValues();
    void neutralSiteIsPostedWithItsOwnSurface();
    void readByWeekThenInStoredOrder();
    void scheduleImportKeepsLinesAndFacts();
    void importLinesFromAFileOfSeveralSeasons();
};

void tst_Lines::sportsbookNotation_data()
{
    QTest::addColumn<double>("homeMargin");
    QTest::addColumn<QString>("text");
    QTest::newRow("home favourite") << 10.5 << QStringLiteral("Baltimore \u221210.5");
    QTest::newRow("away favourite") << -3.5 << QStringLiteral("Buffalo \u22123.5");
    QTest::newRow("whole points") << 3.0 << QStringLiteral("Baltimore \u22123");
    QTest::newRow("our line, to a tenth") << -6.23 << QStringLiteral("Buffalo \u22126.2");
    QTest::newRow("pick") << 0.0 << QStringLiteral("PK");
    QTest::newRow("rounds to a pick") << -0.04 << QStringLiteral("PK");
}

void tst_Lines::sportsbookNotation()
{
    QFETCH(double, homeMargin);
    QFETCH(QString, text);
    QCOMPARE(
        LineNotation::favourite(homeMargin, QStringLiteral("Buffalo"), QStringLiteral("Baltimore")),
        text);
}

void tst_Lines::coveringSide_data()
{
    QTest::addColumn<int>("awayScore");
    QTest::addColumn<int>("homeScore");
    QTest::addColumn<double>("spread");
    QTest::addColumn<int>("answer");
    using A = SpreadCounters::Answer;
    QTest::newRow("home favourite covers") << 17 << 21 << 3.5 << int(A::HomeCovered);
    QTest::newRow("home favourite wins, does not cover") << 17 << 20 << 3.5 << int(A::AwayCovered);
    QTest::newRow("push on the number") << 17 << 20 << 3.0 << int(A::Push);
    QTest::newRow("away favourite covers") << 24 << 17 << -3.5 << int(A::AwayCovered);
    QTest::newRow("away underdog loses by less") << 20 << 21 << 3.5 << int(A::AwayCovered);
    QTest::newRow("pick, a tie") << 20 << 20 << 0.0 << int(A::Push);
}

void tst_Lines::coveringSide()
{
    QFETCH(int, awayScore);
    QFETCH(int, homeScore);
    QFETCH(double, spread);
    QFETCH(int, answer);
    QCOMPARE(int(SpreadCounters::coveringSide(awayScore, homeScore, spread)), answer);
}

void tst_Lines::typedValues_data()
{
    QTest::addColumn<bool>("homeFavourite");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QVariant>("spread"); // or the message's end for a refusal
    QTest::addColumn<QVariant>("storedTotal");
    QTest::newRow("home by 3.5") << true << "3.5"
                                 << "44.5" << QVariant(3.5) << QVariant(44.5);
    QTest::newRow("away by 7, no total") << false << "7"
                                         << "" << QVariant(-7.0) << QVariant();
    QTest::newRow("PK") << false << "pk"
                        << "41" << QVariant(0.0) << QVariant(41.0);
    QTest::newRow("nothing typed") << true << " "
                                   << "" << QVariant() << QVariant();
    QTest::newRow("not a number") << true << "three"
                                  << "44" << QVariant("the points \"three\" are not a number.")
                                  << QVariant();
    QTest::newRow("not in halves")
        << true << "3.25"
        << "44" << QVariant("the points \"3.25\" are not in halves (such as 3 or 3.5).")
        << QVariant();
    QTest::newRow("above 50") << false << "50.5"
                              << "44" << QVariant("the points \"50.5\" are above 50.")
                              << QVariant();
    QTest::newRow("below 0") << true << "-3"
                             << "44"
                             << QVariant(
                                    "the points \"-3\" are below 0; choose the favourite instead.")
                             << QVariant();
    QTest::newRow("total too low")
        << true << "3"
        << "9.5" << QVariant("the total \"9.5\" is outside 10 to 120.") << QVariant();
    QTest::newRow("total too high")
        << true << "3"
        << "120.5" << QVariant("the total \"120.5\" is outside 10 to 120.") << QVariant();
    QTest::newRow("total not a number")
        << true << "3"
        << "4x" << QVariant("the total \"4x\" is not a number.") << QVariant();
    QTest::newRow("points inf") << true << "inf"
                                << "44" << QVariant("the points \"inf\" are not a number.")
                                << QVariant();
    QTest::newRow("points nan") << true << "nan"
                                << "44" << QVariant("the points \"nan\" are not a number.")
                                << QVariant();
    QTest::newRow("points 1e308") << true << "1e308"
                                  << "44" << QVariant("the points \"1e308\" are above 50.")
                                  << QVariant();
    QTest::newRow("total inf") << true << "3"
                               << "inf" << QVariant("the total \"inf\" is not a number.")
                               << QVariant();
    QTest::newRow("total not in halves")
        << true << "3"
        << "44.3" << QVariant("the total \"44.3\" is not in halves (such as 3 or 3.5).")
        << QVariant();
}

void tst_Lines::typedValues()
{
    QFETCH(bool, homeFavourite);
    QFETCH(QString, points);
    QFETCH(QString, total);
    QFETCH(QVariant, spread);
    QFETCH(QVariant, storedTotal);
    const LineEntry::Typed typed{
        QStringLiteral("Buffalo"), QStringLiteral("Miami"),
        homeFavourite ? LineEntry::Favourite::Home : LineEntry::Favourite::Away, points, total};
    if (spread.typeId() == QMetaType::QString) {
        try {
            LineEntry::parse(typed);
            QFAIL("the values were taken");
        } catch (const KelvaroError &e) {
            QCOMPARE(e.message(), QStringLiteral("Buffalo at Miami: ") + spread.toString());
        }
        return;
    }
    const LineEntry::Values values = LineEntry::parse(typed);
    QCOMPARE(values.spread ? QVariant(*values.spread) : QVariant(), spread);
    QCOMPARE(values.total ? QVariant(*values.total) : QVariant(), storedTotal);
}

void tst_Lines::neutralSiteIsPostedWithItsOwnSurface()
{
    TestSeason season; // Miami's home field is grass
    GameLines::Line site;
    site.week = 1;
    site.away = QStringLiteral("Buffalo");
    site.home = QStringLiteral("Miami");
    site.neutral = true;
    site.surface = QStringLiteral("fieldturf");
    GameLines::store(season.db(), {site});
    season.setGame(1, 1, site.away, site.home);
    GamePosting::post(season.db(), 1, 1,
                      BoxScore::read(validBoxScore(), site.away, site.home).game);
    QCOMPARE(season.team(QStringLiteral("Buffalo"), QStringLiteral("turfwin")), 1);
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("turflosses")), 1);
    QCOMPARE(season.team(QStringLiteral("Miami"), QStringLiteral("grasslosses")), 0);

    // At Miami's own field, and on a neutral site whose surface is not known, the home field.
    QCOMPARE(GameLines::surfaceOf(season.db(), 2, site.away, site.home, QStringLiteral("Grass")),
             QStringLiteral("Grass"));
    site.week = 3;
    site.surface.clear();
    GameLines::store(season.db(), {site});
    QCOMPARE(GameLines::surfaceOf(season.db(), 3, site.away, site.home, QStringLiteral("Grass")),
             QStringLiteral("Grass"));
}

// Lines typed for a later week before an earlier one, and a week's games stored out of their
// teams' order: every reader gets them by week, each week's in the order stored.
void tst_Lines::readByWeekThenInStoredOrder()
{
    TestSeason season;
    const auto line = [](int week, const char *away, const char *home) {
        GameLines::Line l;
        l.week = week;
        l.away = QString::fromLatin1(away);
        l.home = QString::fromLatin1(home);
        l.spread = week + 0.5;
        return l;
    };
    GameLines::store(season.db(),
                     {line(2, "Miami", "Buffalo"), line(1, "St. Louis", "Miami"),
                      line(2, "Green Bay", "St. Louis"), line(1, "Buffalo", "Green Bay")});
    const auto games = [](const QVector<GameLines::Line> &lines) {
        QStringList names;
        for (const GameLines::Line &l : lines)
            names << QStringLiteral("%1 %2 at %3").arg(l.week).arg(l.away, l.home);
        return names;
    };
    QCOMPARE(games(GameLines::read(season.db())),
             QStringList({"1 St. Louis at Miami", "1 Buffalo at Green Bay", "2 Miami at Buffalo",
                          "2 Green Bay at St. Louis"}));
    QCOMPARE(games(GameLines::read(season.db(), 2)),
             QStringList({"2 Miami at Buffalo", "2 Green Bay at St. Louis"}));
    const GameLines::LineBook book(season.db());
    QCOMPARE(book.of(2, QStringLiteral("Green Bay"), QStringLiteral("St. Louis")).spread,
             std::optional<double>(2.5));
    QVERIFY(!book.of(1, QStringLiteral("Miami"), QStringLiteral("Buffalo")).spread);
}

void tst_Lines::scheduleImportKeepsLinesAndFacts()
{
    TestSeason season(TestSeason::league(2023));
    ScheduleImport::store(season.db(),
                          ScheduleImport::readSeason(TestSeason::gamesFile(2023), 2023));
    const auto opener =
        GameLines::find(season.db(), 1, QStringLiteral("Detroit"), QStringLiteral("Kansas City"));
    QVERIFY(opener);
    QCOMPARE(opener->spread, std::optional<double>(4));
    QCOMPARE(opener->total, std::optional<double>(53));
    QCOMPARE(opener->gameday, QStringLiteral("2023-09-07"));
    QCOMPARE(opener->roof, QStringLiteral("outdoors"));
    QCOMPARE(opener->source, GameLines::imported());
    QVERIFY(QDateTime::fromString(opener->changed, Qt::ISODate).isValid());
    QVERIFY(!opener->neutral);
    const auto london =
        GameLines::find(season.db(), 9, QStringLiteral("Miami"), QStringLiteral("Kansas City"));
    QVERIFY(london && london->neutral);
    QCOMPARE(london->surface, QStringLiteral("grass"));
    QCOMPARE(GameLines::read(season.db(), 1).size(), 16);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM lines")).toInt(), 285);
}

void tst_Lines::importLinesFromAFileOfSeveralSeasons()
{
    TestSeason season(TestSeason::league(2023));
    ScheduleImport::store(season.db(), ScheduleImport::readFile(TestSeason::gamesFile(2023),
                                                                TestSeason::league(2023)));
    // A typed line the file leaves empty stays; the file's lines replace the others.
    GameLines::Line typed;
    typed.week = 1;
    typed.away = QStringLiteral("Detroit");
    typed.home = QStringLiteral("Kansas City");
    typed.spread = -1.5;
    typed.total = 50;
    GameLines::setLines(season.db(), {typed}, GameLines::typed());

    // 2000's games first, whose team codes mean other teams in part, then 2023's with one total
    // left empty.
    const QByteArray earlier = TestFiles::read(TestSeason::gamesFile(2000));
    QByteArray later = TestFiles::read(TestSeason::gamesFile(2023));
    later.replace("2023_01_DET_KC,2023,REG,1,2023-09-07,DET,21,KC,20,Home,-1,41,0,4,53,",
                  "2023_01_DET_KC,2023,REG,1,2023-09-07,DET,21,KC,20,Home,-1,41,0,4,,");
    QVERIFY(earlier.endsWith('\n') &&
            earlier.left(earlier.indexOf('\n')) == later.left(later.indexOf('\n')));
    const QString games = season.filePath(QStringLiteral("games.csv"));
    TestFiles::write(games, earlier + later.mid(later.indexOf('\n') + 1));

    const LineImport::Outcome outcome =
        LineImport::importFile(season.db(), games, LineImport::TypedLines::Replace);
    QCOMPARE(outcome.season, 2023);
    QCOMPARE(outcome.updated, 285);
    const auto opener =
        GameLines::find(season.db(), 1, QStringLiteral("Detroit"), QStringLiteral("Kansas City"));
    QCOMPARE(opener->spread, std::optional<double>(4));
    QCOMPARE(opener->total, std::optional<double>(50));
    QCOMPARE(opener->source, GameLines::imported());
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM lines")).toInt(), 285);

    // A file of another season only, which shares a few games with this one.
    const QString old = season.filePath(QStringLiteral("old.csv"));
    TestFiles::write(old, TestFiles::read(TestSeason::gamesFile(2000)));
    try {
        LineImport::importFile(season.db(), old, LineImport::TypedLines::Keep);
        QFAIL("the lines of 2000 were taken for 2023");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().startsWith(
                     QStringLiteral("No season of \"%1\" is this season's schedule (the "
                                    "closest, 2000, has ")
                         .arg(old)),
                 qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(tst_Lines)
#include "tst_lines.moc"
