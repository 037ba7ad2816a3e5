#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/NewSeason.h"
#include "store/Schema.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using ScheduleWeek::Game;

namespace QTest {
template <> char *toString(const Game &game)
{
    return qstrdup(qPrintable(game.away + QStringLiteral(" at ") + game.home));
}
} // namespace QTest

namespace ScheduleWeek {
static bool operator==(const Game &a, const Game &b)
{
    return a.away == b.away && a.home == b.home;
}
} // namespace ScheduleWeek

class tst_ScheduleImport : public QObject
{
    Q_OBJECT
private slots:
    void season1999();
    void realSeasons_data();
    void realSeasons();
    void homeFieldRule();
    void seasonOfAFileOfSeveral();
    void refusals_data();
    void refusals();
    void namedSeasonOfSeveral();
    void postSeasonFollowsTheRegularSeason();
    void storeFillsTheWeekRows();
    void failedFillLeavesNoSeason();
    void toolImportsASeason();

private:
    static QString file1999();
};

// Teams "Team 1" to "Team n" with the codes T1 to Tn.
static QVector<League::Team> numberedLeague(int n)
{
    QVector<League::Team> teams;
    for (int i = 1; i <= n; ++i)
        teams << League::Team{QStringLiteral("Team %1").arg(i), QStringLiteral("T%1").arg(i),
                              QStringLiteral("AFC East"), QStringLiteral("Grass"), QString()};
    return teams;
}

static const QByteArray Header = "season,game_type,week,away_team,home_team\n";

static QByteArray game(int season, const char *type, int week, int away, int home)
{
    return QStringLiteral("%1,%2,%3,T%4,T%5\n")
        .arg(season)
        .arg(QLatin1String(type))
        .arg(week)
        .arg(away)
        .arg(home)
        .toUtf8();
}

QString tst_ScheduleImport::file1999()
{
    return QDir(qEnvironmentVariable("KELVARO_SHARED_DATA"))
        .filePath(QStringLiteral("nflverse-games-1999.csv"));
}

void tst_ScheduleImport::season1999()
{
    const ScheduleImport::Weeks weeks =
        ScheduleImport::readFile(file1999(), TestSeason::league(1999));
    QCOMPARE(weeks.firstKey(), 1);
    QCOMPARE(weeks.lastKey(), 21);
    for (int week = 1; week <= 17; ++week) {
        const int games = int(weeks.value(week).size());
        QVERIFY2(games == 14 || games == 15,
                 qPrintable(QStringLiteral("week %1: %2 games").arg(week).arg(games)));
    }
    QCOMPARE(weeks.value(18).size(), 4);
    QCOMPARE(weeks.value(19).size(), 4);
    QCOMPARE(weeks.value(20).size(), 2);
    QCOMPARE(weeks.value(21).size(), 1);
    QCOMPARE(weeks.value(1).constFirst(),
             (Game{QStringLiteral("Minnesota"), QStringLiteral("Atlanta")}));
    QCOMPARE(weeks.value(20).constLast(),
             (Game{QStringLiteral("Tampa Bay"), QStringLiteral("St. Louis")}));
    QCOMPARE(weeks.value(21).constFirst(),
             (Game{QStringLiteral("St. Louis"), QStringLiteral("Tennessee")}));
}

// Each shipped season through the way a new season reads it: the league of its era, the home
// fields the file gives, the weeks.
void tst_ScheduleImport::realSeasons_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("teams");
    QTest::addColumn<QStringList>("divisions");
    QTest::addColumn<int>("weeks");              // regular and play-off weeks
    QTest::addColumn<int>("mostGames");          // in a week
    QTest::addColumn<QStringList>("homeFields"); // "team=type" where the file tells it
    const QStringList six = {"AFC Central", "AFC East", "AFC West",
                             "NFC Central", "NFC East", "NFC West"};
    const QStringList eight = {"AFC East", "AFC North", "AFC South", "AFC West",
                               "NFC East", "NFC North", "NFC South", "NFC West"};
    QTest::newRow("1999") << 1999 << 31 << six << 21 << 15
                          << QStringList{"St. Louis=Turf", "Tennessee=Grass"};
    // The Jets, Giants and Bengals played on grass that year; the league file says turf.
    QTest::newRow("2000") << 2000 << 31 << six << 21 << 15
                          << QStringList{"NY Jets=Grass", "NY Giants=Grass", "Cincinnati=Grass"};
    // New England: six home games on turf, one on grass; the Rams in a stadium of their own.
    QTest::newRow("2023") << 2023 << 32 << eight << 22 << 16
                          << QStringList{"New England=Turf", "LA Rams=Turf", "Las Vegas=Grass"};
}

void tst_ScheduleImport::realSeasons()
{
    QFETCH(int, year);
    QFETCH(int, teams);
    QFETCH(QStringList, divisions);
    QFETCH(int, weeks);
    QFETCH(int, mostGames);
    QFETCH(QStringList, homeFields);
    const ScheduleImport::Season season =
        ScheduleImport::readSeason(TestSeason::gamesFile(year), std::nullopt);
    QCOMPARE(season.year, year);
    QCOMPARE(season.teams.size(), teams);
    QStringList found;
    QHash<QString, QString> fieldOf;
    for (const League::Team &team : season.teams) {
        if (!found.contains(team.division))
            found << team.division;
        fieldOf.insert(team.name, team.fieldType);
    }
    found.sort();
    QCOMPARE(found, divisions);
    QCOMPARE(season.weeks.size(), weeks);
    QCOMPARE(season.weeks.lastKey(), weeks);
    int most = 0;
    for (const auto &week : season.weeks)
        most = std::max(most, int(week.size()));
    QCOMPARE(most, mostGames);
    for (const QString &expected : homeFields) {
        const QString team = expected.section(QLatin1Char('='), 0, 0);
        QCOMPARE(team + QLatin1Char('=') + fieldOf.value(team), expected);
    }
}

// Regular-season home games of the season only; empty cells do not count; a tie keeps the
// league's own value.
void tst_ScheduleImport::homeFieldRule()
{
    const QByteArray csv = "season,game_type,week,away_team,home_team,surface\n"
                           "2010,REG,1,T2,T1,grass\n"
                           "2010,REG,2,T3,T1,dessograss\n"
                           "2010,REG,3,T4,T1,fieldturf\n"
                           "2010,WC,19,T2,T1,astroturf\n"
                           "2010,WC,20,T3,T1,astroturf\n"
                           "2009,REG,1,T2,T1,sportturf\n"
                           "2010,REG,1,T1,T2,a_turf\n"
                           "2010,REG,2,T1,T3,grass\n"
                           "2010,REG,3,T1,T3,matrixturf\n"
                           "2010,REG,4,T1,T4,\n";
    const QHash<QString, QString> fields =
        ScheduleImport::homeFieldTypes(csv, QStringLiteral("games.csv"), numberedLeague(4), 2010);
    QCOMPARE(fields.value(QStringLiteral("Team 1")), QStringLiteral("Grass"));
    QCOMPARE(fields.value(QStringLiteral("Team 2")), QStringLiteral("Turf"));
    QVERIFY(!fields.contains(QStringLiteral("Team 3"))); // one of each
    QVERIFY(!fields.contains(QStringLiteral("Team 4"))); // no surface given
    QVERIFY(ScheduleImport::homeFieldTypes(Header + game(2010, "REG", 1, 1, 2),
                                           QStringLiteral("games.csv"), numberedLeague(2), 2010)
                .isEmpty());
}

// A file of several seasons, as nflverse's whole games.csv is: the season must be named, and
// the league is the one of that season's era.
void tst_ScheduleImport::seasonOfAFileOfSeveral()
{
    QTemporaryDir dir;
    QByteArray both = TestFiles::read(TestSeason::gamesFile(2000));
    const QByteArray later = TestFiles::read(TestSeason::gamesFile(2023));
    QVERIFY(later.startsWith(both.left(both.indexOf('\n') + 1))); // the same columns
    both += later.mid(later.indexOf('\n') + 1);
    const QString file = TestFiles::write(dir.filePath(QStringLiteral("games.csv")), both);

    try {
        ScheduleImport::readSeason(file, std::nullopt);
        QFAIL("a season should be asked for");
    } catch (const KelvaroError &e) {
        QVERIFY2(e.message().contains(QStringLiteral("a game of season 2023 after games of season "
                                                     "2000; choose the season to import "
                                                     "(--season YEAR).")),
                 qPrintable(e.message()));
    }
    const ScheduleImport::Season season2023 = ScheduleImport::readSeason(file, 2023);
    QCOMPARE(season2023.teams.size(), 32);
    QCOMPARE(season2023.weeks.value(1).size(), 16);
    QCOMPARE(season2023.weeks.value(1).constFirst(),
             (Game{QStringLiteral("Detroit"), QStringLiteral("Kansas City")}));
    const ScheduleImport::Season season2000 = ScheduleImport::readSeason(file, 2000);
    QCOMPARE(season2000.teams.size(), 31);
    QCOMPARE(season2000.weeks.size(), 21);
    QVERIFY_THROWS_EXCEPTION(KelvaroError, ScheduleImport::readSeason(file, 1998));
}

void tst_ScheduleImport::refusals_data()
{
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<int>("season"); // 0: none named
    QTest::addColumn<QString>("message");

    QByteArray fullWeek = Header;
    for (int g = 1; g <= 17; ++g)
        fullWeek += game(1999, "REG", 1, 2 * g - 1, 2 * g);

    QTest::newRow("unknown code")
        << Header + "1999,REG,1,T1,XX\n"
        << 0 << QStringLiteral("line 2: the team code \"XX\" is not an abbreviation of the league");
    QTest::newRow("two unknown codes")
        << Header + game(1999, "REG", 1, 1, 2) + "1999,REG,2,LV,LAC\n"
        << 0
        << QStringLiteral("line 3: the team codes \"LV\" and \"LAC\" are not abbreviations of the "
                          "league of season 1999.");
    QTest::newRow("seventeen games")
        << fullWeek << 0 << QStringLiteral("line 18: week 1 already has 16 games");
    QTest::newRow("twice in a week")
        << Header + game(1999, "REG", 3, 1, 2) + game(1999, "REG", 3, 3, 1) << 0
        << QStringLiteral(
               "line 3: \"T1\" (Team 1) plays twice in week 3; its other game is on line 2");
    QTest::newRow("against itself") << Header + game(1999, "REG", 3, 4, 4) << 0
                                    << QStringLiteral("line 2: \"T4\" is both teams of this game");
    QTest::newRow("week above 24")
        << Header + game(1999, "REG", 1, 1, 2) + game(1999, "REG", 25, 1, 2) << 0
        << QStringLiteral("line 3: this game falls in week 25; the season has weeks 1 to 24");
    QTest::newRow("play-offs past 24")
        << Header + game(1999, "REG", 24, 1, 2) + game(1999, "WC", 25, 1, 2) << 0
        << QStringLiteral("line 3: this game falls in week 25");
    QTest::newRow("missing column")
        << QByteArray("season,game_type,week,away_team\n1999,REG,1,T1\n") << 0
        << QStringLiteral("line 1: the header has no column \"home_team\"");
    QTest::newRow("week not a number")
        << Header + "1999,REG,x,T1,T2\n"
        << 0 << QStringLiteral("line 2: the week \"x\" is not a week number");
    QTest::newRow("week 0") << Header + game(1999, "REG", 0, 1, 2) << 0
                            << QStringLiteral("line 2: the week \"0\" is not a week number");
    QTest::newRow("pre-season")
        << Header + game(1999, "PRE", 1, 1, 2) << 0
        << QStringLiteral("line 2: the game type \"PRE\" is neither REG nor a play-off round");
    QTest::newRow("two seasons")
        << Header + game(1999, "REG", 1, 1, 2) + "\n" + game(2000, "REG", 1, 1, 2) << 0
        << QStringLiteral("line 4: a game of season 2000 after games of season 1999");
    QTest::newRow("season not in file")
        << Header + game(1999, "REG", 1, 1, 2) << 2005
        << QStringLiteral("games.csv: the file holds no games of season 2005.");
    QTest::newRow("season not a year")
        << Header + "abc,REG,1,T1,T2\n"
        << 0 << QStringLiteral("line 2: the season \"abc\" is not a year");
    QTest::newRow("short line") << Header + "1999,REG,1,T1\n"
                                << 0 << QStringLiteral("line 2: 4 columns where the header has 5");
    QTest::newRow("no games") << Header << 0
                              << QStringLiteral("games.csv: the file holds no games.");
    // A line must be finite and as plausible as one typed in This Week's Lines.
    const QByteArray lines = "season,game_type,week,away_team,home_team,spread_line,total_line\n";
    const QVector<std::tuple<const char *, const char *, const char *>> badLines = {
        {"spread inf", "1999,REG,1,T1,T2,inf,44\n", "the spread_line \"inf\" is not a number"},
        {"spread nan", "1999,REG,1,T1,T2,nan,44\n", "the spread_line \"nan\" is not a number"},
        {"spread 1e308", "1999,REG,1,T1,T2,1e308,44\n",
         "the spread_line \"1e308\" is outside -50 to 50"},
        {"total -inf", "1999,REG,1,T1,T2,3,-inf\n", "the total_line \"-inf\" is not a number"},
        {"total 1e308", "1999,REG,1,T1,T2,3,1e308\n",
         "the total_line \"1e308\" is outside 10 to 120"},
        {"total 0", "1999,REG,1,T1,T2,3,0\n", "the total_line \"0\" is outside 10 to 120"},
        {"spread in quarters", "1999,REG,1,T1,T2,3.25,44\n",
         "the spread_line \"3.25\" is not in halves"},
        {"total in tenths", "1999,REG,1,T1,T2,3,44.3\n",
         "the total_line \"44.3\" is not in halves"}};
    for (const auto &[name, row, message] : badLines)
        QTest::newRow(name) << lines + row << 0 << QString::fromLatin1(message);
    QTest::newRow("empty") << QByteArray() << 0 << QStringLiteral("line 1: the file is empty");

    // A play-off round holds so many games; one more would become a week of its own.
    const auto round = [](int season, const char *type, int week, int games) -> QByteArray {
        QByteArray rows = game(season, "REG", 1, 1, 2);
        for (int g = 1; g <= games; ++g)
            rows += game(season, type, week + (g > 1 && games == 2 ? 1 : 0), 2 * g + 1, 2 * g + 2);
        return Header + rows;
    };
    QTest::newRow("second Super Bowl")
        << round(2023, "SB", 22, 2) << 0
        << QStringLiteral("line 4: season 2023 has 1 SB game at most; this is one more.");
    QTest::newRow("third conference game")
        << round(2023, "CON", 21, 3) << 0
        << QStringLiteral("line 5: season 2023 has 2 CON games at most; this is one more.");
    QTest::newRow("fifth divisional game")
        << round(2023, "DIV", 20, 5) << 0 << QStringLiteral("line 7: season 2023 has 4 DIV games");
    QTest::newRow("fifth wild card before 2020")
        << round(2019, "WC", 19, 5) << 0 << QStringLiteral("line 7: season 2019 has 4 WC games");
    QTest::newRow("seventh wild card since 2020")
        << round(2020, "WC", 19, 7) << 0 << QStringLiteral("line 9: season 2020 has 6 WC games");

    // Codes as the league writes them, with nothing hidden in them.
    QTest::newRow("code in lower case")
        << Header + "1999,REG,1,t1,T2\n"
        << 0
        << QStringLiteral("line 2: the team code \"t1\" is written \"T1\" in the league of "
                          "season 1999.");
    QTest::newRow("code with a direction override")
        << Header + "1999,REG,1,T2,T\xe2\x80\xae"
                    "1\n"
        << 0 << QStringLiteral("holds an invisible character (U+202E)");
    QTest::newRow("code with a zero-width space")
        << Header + "1999,REG,1,T\xe2\x80\x8b"
                    "1,T2\n"
        << 0 << QStringLiteral("holds an invisible character (U+200B)");
    QTest::newRow("code with a control character")
        << Header + "1999,REG,1,T\x01"
                    "1,T2\n"
        << 0 << QStringLiteral("holds a control character (U+0001)");

    // The game's facts are kept only as known values.
    const QByteArray facts = "season,game_type,week,away_team,home_team,gameday,location,surface,"
                             "roof\n1999,REG,1,T1,T2,";
    QTest::newRow("location Mars")
        << facts + "1999-09-12,Mars,grass,dome\n"
        << 0 << QStringLiteral("line 2: the location \"Mars\" is neither Home nor Neutral.");
    QTest::newRow("gameday not a date")
        << facts + "next Sunday,Home,grass,dome\n"
        << 0 << QStringLiteral("line 2: the gameday \"next Sunday\" is not a date (YYYY-MM-DD).");
    QTest::newRow("gameday month 13")
        << facts + "1999-13-01,Home,grass,dome\n"
        << 0 << QStringLiteral("the gameday \"1999-13-01\" is not a date");
    QTest::newRow("gameday of a megabyte")
        << facts + QByteArray(1024 * 1024, '9') + ",Home,grass,dome\n"
        << 0
        << QStringLiteral("the gameday \"%1\u2026\" is not a date")
               .arg(QString(60, QLatin1Char('9')));
    QTest::newRow("surface too long")
        << facts + "1999-09-12,Home," + QByteArray(31, 's') + ",dome\n"
        << 0
        << QStringLiteral("the surface \"%1\" is longer than 30 characters")
               .arg(QString(31, QLatin1Char('s')));
    QTest::newRow("roof with a direction override")
        << facts + "1999-09-12,Neutral,grass,do\xe2\x80\xaeme\n"
        << 0 << QStringLiteral("the roof \"do\u202Eme\" holds an invisible character (U+202E)");
}

void tst_ScheduleImport::refusals()
{
    QFETCH(QByteArray, csv);
    QFETCH(int, season);
    QFETCH(QString, message);
    try {
        ScheduleImport::parse(csv, QStringLiteral("games.csv"), numberedLeague(34),
                              season ? std::optional<int>(season) : std::nullopt);
        QFAIL("the file should be refused");
    } catch (const KelvaroError &e) {
        // A fault of the whole file names no line.
        QVERIFY2(e.message().startsWith(QLatin1String(message.startsWith(QLatin1String("games.csv"))
                                                          ? "games.csv: "
                                                          : "games.csv, line ")),
                 qPrintable(e.message()));
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void tst_ScheduleImport::namedSeasonOfSeveral()
{
    const QByteArray csv = Header + game(1998, "REG", 1, 5, 6) + game(1999, "REG", 1, 1, 2) +
                           game(2000, "REG", 1, 3, 4);
    const ScheduleImport::Weeks weeks =
        ScheduleImport::parse(csv, QStringLiteral("games.csv"), numberedLeague(6), 1999);
    QCOMPARE(weeks.size(), 1);
    QCOMPARE(weeks.value(1), (QVector<Game>{{QStringLiteral("Team 1"), QStringLiteral("Team 2")}}));
}

void tst_ScheduleImport::postSeasonFollowsTheRegularSeason()
{
    // Other columns in any place, a quoted cell with a comma, Windows line ends.
    const QByteArray csv = "game_id,season,week,game_type,stadium,away_team,home_team\r\n"
                           "a,2001,1,REG,\"Stadium, North\",T1,T2\r\n"
                           "b,2001,2,REG,Field,T2,T1\r\n"
                           "c,2001,20,DIV,\"The \"\"Dome\"\"\",T3,T1\r\n"
                           "d,2001,18,WC,Park,T1,T4\r\n";
    const ScheduleImport::Weeks weeks =
        ScheduleImport::parse(csv, QStringLiteral("games.csv"), numberedLeague(4));
    QCOMPARE(weeks.keys(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(weeks.value(1).constFirst(),
             (Game{QStringLiteral("Team 1"), QStringLiteral("Team 2")}));
    QCOMPARE(weeks.value(3).constFirst(),
             (Game{QStringLiteral("Team 1"), QStringLiteral("Team 4")}));
    QCOMPARE(weeks.value(4).constFirst(),
             (Game{QStringLiteral("Team 3"), QStringLiteral("Team 1")}));
}

void tst_ScheduleImport::storeFillsTheWeekRows()
{
    TestSeason season;
    season.setGame(3, 2, QStringLiteral("Miami"), QStringLiteral("Buffalo"));
    const ScheduleImport::Weeks weeks = {
        {3,
         {{QStringLiteral("Buffalo"), QStringLiteral("Miami")},
          {QStringLiteral("St. Louis"), QStringLiteral("Green Bay")}}},
        {24, {{QStringLiteral("Green Bay"), QStringLiteral("Buffalo")}}},
    };
    ScheduleImport::store(season.db(), weeks);
    const auto field = [&](int week, const QString &name) {
        return season
            .value(QStringLiteral("SELECT %1 FROM Schedule WHERE Week = ?").arg(name), {week})
            .toString();
    };
    QCOMPARE(field(3, QStringLiteral("Away")), QStringLiteral("Buffalo"));
    QCOMPARE(field(3, QStringLiteral("Home1")), QStringLiteral("Green Bay"));
    QCOMPARE(field(3, QStringLiteral("Away2")), League::noGame());
    QCOMPARE(field(24, QStringLiteral("Away")), QStringLiteral("Green Bay"));
    QCOMPARE(field(24, QStringLiteral("Home14")), League::noGame());
    QCOMPARE(field(2, QStringLiteral("Away")), League::noGame());
}

void tst_ScheduleImport::failedFillLeavesNoSeason()
{
    QTemporaryDir dir;
    const auto teams = TestSeason::league(1999);
    const ScheduleImport::Weeks badWeek = {{30, {}}}; // no such Schedule row
    QVERIFY_THROWS_EXCEPTION(KelvaroError, NewSeason::create(dir.path(), teams, QString(),
                                                             [&](const LeagueDatabase &db) {
                                                                 ScheduleImport::store(db, badWeek);
                                                             }));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
}

void tst_ScheduleImport::toolImportsASeason()
{
    QTemporaryDir dir;
    const QString target = QDir(dir.path()).filePath(QStringLiteral("1999"));
    QProcess tool;
    tool.start(ShippedData::path(QStringLiteral("kelvaro98-newseason")),
               {target, QStringLiteral("--schedule"), file1999()});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    QVERIFY(tool.readAllStandardOutput().contains("a schedule of 21 weeks"));

    LeagueDatabase db({QStringLiteral("Schedule")}, LeagueDatabase::Mode::ReadOnly,
                      QDir(target).filePath(QStringLiteral("kv98.mdb")));
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT Week, Away, Home, Away13, Away14 FROM Schedule ORDER BY Week"));
    LeagueDatabase::exec(q, QStringLiteral("reading the schedule"));
    QVector<QStringList> rows;
    while (q.next())
        rows << QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString()};
    QCOMPARE(rows.size(), Schema::ScheduleWeeks);
    QCOMPARE(rows.at(0).mid(0, 2),
             (QStringList{QStringLiteral("Minnesota"), QStringLiteral("Atlanta")}));
    QVERIFY(rows.at(2).at(2) != League::noGame()); // week 3 has 14 games
    QCOMPARE(rows.at(2).at(3), League::noGame());
    QCOMPARE(rows.at(20).mid(0, 2),
             (QStringList{QStringLiteral("St. Louis"), QStringLiteral("Tennessee")}));
    QCOMPARE(rows.at(21).at(0), League::noGame());

    // A season of today's teams takes their league and the file's home fields.
    const QString target2023 = QDir(dir.path()).filePath(QStringLiteral("2023"));
    tool.start(ShippedData::path(QStringLiteral("kelvaro98-newseason")),
               {target2023, QStringLiteral("--schedule"), TestSeason::gamesFile(2023)});
    QVERIFY(tool.waitForFinished(60000));
    QVERIFY2(tool.exitCode() == 0, tool.readAllStandardError().constData());
    const QByteArray said = "Created the season 2023 in " + target2023.toUtf8() +
                            " with 32 teams and a schedule of 22 weeks.";
    QVERIFY(tool.readAllStandardOutput().startsWith(said));
}

QTEST_GUILESS_MAIN(tst_ScheduleImport)
#include "tst_scheduleimport.moc"
