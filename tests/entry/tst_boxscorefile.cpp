/*
 * Imports box score files into test seasons and compares what the postings left behind.
 * BoxScoreFile::read checks the bytes against the season and returns a plan; post then works
 * through the plan's games, answers them and moves the cursor. The helpers build files with
 * made-up figures and flatten a season into a list of texts, so two seasons, or one season before
 * and after a step, are compared in one go. On top of these, the tests cover export and import,
 * refused rows, repeated and interrupted imports, files with scores alone, and teams whose names
 * run together.
 */
#include "support/BoxScoreFixture.h"
#include "support/ReferenceRatings.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/BoxScoreFile.h"
#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SeasonVerification.h"
#include "reports/Ratings.h"
#include "reports/ReportEngine.h"
#include "schedule/ScheduleImport.h"
#include "schedule/ScheduleWeek.h"
#include "store/CsvTable.h"
#include "store/KelvaroError.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <cmath>
#include <limits>

// Box scores read from a file, checked whole, posted as the form posts them and written out.
class tst_BoxScoreFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTripGivesTheSameSeason();
    void refusals_data();
    void refusals();
    void sameFileTwiceChangesNothing();
    void interruptedImportIsTakenUpAgain();
    void scoresOnlyWeekOf2023();
    void cursorOnTheGameNotPostedOfLookAlikeTeams();
};

namespace {

using namespace BoxScore;

// A season of `year` with its schedule and lines from the nflverse file.
std::unique_ptr<TestSeason> scheduledSeason(int year)
{
    // A new season is made at each call, with the schedule read for the same year as the league.
    // Two calls with one year therefore start out alike, which the tests that compare two seasons
    // rely on.
    auto season = std::make_unique<TestSeason>(TestSeason::league(year));
    ScheduleImport::store(season->db(),
                          ScheduleImport::readSeason(TestSeason::gamesFile(year), year));
    return season;
}

// A made-up box score for the n-th game of the file that passes the form's checks.
Game madeUp(const ScheduleWeek::Game &teams, int n)
{
    // The figures not replaced below stay those of the valid box score.
    QHash<QString, QString> texts = validBoxScore();
    // The remainders vary the scores without letting them grow: the away score runs from 3 to 40,
    // the home score from 0 to 40. Game 1 ends 10 to 11, game 2 ends 17 to 22.
    texts.insert(QStringLiteral("AwayScore"), QString::number(3 + (n * 7) % 38));
    texts.insert(QStringLiteral("HomeScores"), QString::number((n * 11) % 41));
    // These two have no remainder and keep growing with n, so no two games of a file have the same
    // figures and a mix-up of games shows in the teams' totals.
    texts.insert(QStringLiteral("AwayRushesYards"), QString::number(40 + n));
    texts.insert(QStringLiteral("HomePassing"), QString::number(150 + 2 * n));
    // The minutes stay between 25 and 34, so the text has the two digits that mm:ss asks for.
    texts.insert(QStringLiteral("MaskEdBox1"), QStringLiteral("%1:15").arg(25 + n % 10));
    return BoxScore::read(texts, teams.away, teams.home).game;
}

// Rows of the file's layout for the scheduled games of weeks `first` to `last`, with made-up
// figures; `scoresOnly` leaves all but the scores empty.
QByteArray boxFile(const LeagueDatabase &db, int first, int last, bool scoresOnly = false)
{
    // The headings come from the code under test, so the cells below have to be added in the same
    // order.
    QStringList lines = {BoxScoreFile::headings().join(QLatin1Char(','))};
    Recordset schedule(db, QStringLiteral("Schedule"));
    // Counts over the weeks and does not start again with each, so a later week does not repeat
    // the figures of an earlier one.
    int n = 0;
    for (int week = first; week <= last; ++week) {
        for (const ScheduleWeek::Game &teams : ScheduleWeek::readWeek(schedule, qint16(week))) {
            // The first slot without a game ends the week, and n goes up for real games alone.
            if (teams.away == League::noGame())
                break;
            const Game game = madeUp(teams, ++n);
            const QHash<QString, QString> texts = BoxScore::texts(game);
            // The season is written as 1999 whatever database is passed in.
            QStringList cells = {QStringLiteral("1999"), QString::number(week), teams.away,
                                 teams.home};
            // The away figures come first, then the home figures, each in the order of `figures`.
            // The texts are keyed by box name, so the box with this side and figure is looked up
            // first. One must exist for each pair, because the result is dereferenced directly.
            for (const Side side : {Away, Home}) {
                for (const Figure &figure : figures) {
                    const auto box =
                        std::find_if(boxes().cbegin(), boxes().cend(), [&](const Box &b) {
                            return b.side == side && b.stat == figure.stat;
                        });
                    // An empty cell is how the file says that a figure is not known, which is not
                    // the same as 0.
                    cells << (scoresOnly && figure.stat != Score ? QString()
                                                                 : texts.value(box->name));
                }
            }
            lines << cells.join(QLatin1Char(','));
        }
    }
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// Every row of `table`, a text per row, leaving out the columns named in `skip`.
QStringList rowsOf(const LeagueDatabase &db, const QString &table, const QStringList &skip = {})
{
    // The fixed order makes the lists comparable row by row, so rows stored in another order count
    // as a difference. The table name has to be quoted because team names are used as table names,
    // and those contain blanks or, in one test, a "|".
    QSqlQuery q = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                 .arg(LeagueDatabase::quoteIdentifier(table)));
    LeagueDatabase::exec(q, QStringLiteral("reading %1").arg(table));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i) {
            // The column name goes with the value, so a figure that landed in the wrong column
            // does not compare equal.
            if (!skip.contains(q.record().fieldName(i)))
                cells << q.record().fieldName(i) + QLatin1Char('=') + q.value(i).toString();
        }
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

// What a posting can change: every total, split, series, score and answer, and the cursor.
QStringList everything(const TestSeason &season, const QStringList &skip = {})
{
    // `skip` reaches boxscores alone, which holds the times of posting; in the other tables no
    // column is left out.
    QStringList all = rowsOf(season.db(), QStringLiteral("teaminfo")) +
                      rowsOf(season.db(), QStringLiteral("scores")) +
                      rowsOf(season.db(), QStringLiteral("boxscores"), skip);
    // Each team has a table named after it. The tables are added in the order the query returns
    // the teams, so the two seasons compared must list their teams alike.
    QSqlQuery teams = season.db().prepare(QStringLiteral("SELECT teamname FROM teaminfo"));
    LeagueDatabase::exec(teams, QStringLiteral("reading the teams"));
    while (teams.next())
        all += rowsOf(season.db(), teams.value(0).toString());
    // The cursor is kept in a file and not in a table, so the queries above do not cover it.
    all << QString::fromLatin1(
        TestFiles::read(season.filePath(QString::fromLatin1(SeasonProgress::FileName))));
    return all;
}

int postedGames(const TestSeason &season)
{
    // A posted game has one row here, whether its box score is full or holds the scores alone.
    return season.value(QStringLiteral("SELECT COUNT(*) FROM boxscores")).toInt();
}

BoxScoreFile::Outcome importBytes(const TestSeason &season, const QByteArray &bytes)
{
    // The plan is complete before post begins, so a file that read refuses does not get as far as
    // the postings. The name given here is the one that refusals expects at the start of the
    // messages.
    return BoxScoreFile::post(season.db(),
                              BoxScoreFile::read(season.db(), bytes, QStringLiteral("box.csv")));
}

// The file's lines, each split into cells (no cell of these files holds a comma).
QList<QStringList> cellsOf(const QByteArray &bytes)
{
    // The headings land at index 0, so line k of the file is at index k - 1. The empty piece after
    // the last line break is dropped.
    QList<QStringList> out;
    for (const QByteArray &line : bytes.split('\n')) {
        if (!line.isEmpty())
            out << QString::fromUtf8(line).split(QLatin1Char(','));
    }
    return out;
}

// Undoes cellsOf after a test has changed the cells, final line break included.
QByteArray joined(const QList<QStringList> &lines)
{
    QStringList out;
    for (const QStringList &cells : lines)
        out << cells.join(QLatin1Char(','));
    return out.join(QLatin1Char('\n')).toUtf8() + '\n';
}

} // namespace

// A season imported from another's export is the same season, scores-only games included.
void tst_BoxScoreFile::roundTripGivesTheSameSeason()
{
    // Three weeks with full box scores and a fourth with scores alone, so the export has to carry
    // both kinds.
    const auto first = scheduledSeason(1999);
    importBytes(*first, boxFile(first->db(), 1, 3));
    importBytes(*first, boxFile(first->db(), 4, 4, true));
    // Two nearly empty seasons would be equal too and prove nothing.
    QVERIFY(postedGames(*first) > 40);
    // An unknown figure is stored as NULL and not as 0. As many games must lack their first downs
    // as week 4 has games.
    QCOMPARE(first
                 ->value(QStringLiteral("SELECT COUNT(*) FROM boxscores WHERE "
                                        "awayfirstdowns IS NULL"))
                 .toInt(),
             first->value(QStringLiteral("SELECT COUNT(*) FROM boxscores WHERE Week = 4")).toInt());
    // The export begins with a byte order mark, so the import further down also shows that the
    // mark does not spoil the first heading.
    const QByteArray exported = BoxScoreFile::write(first->db());
    QVERIFY(exported.startsWith(
        QByteArray(CsvTable::ByteOrderMark)
            .append("season,week,away_team,home_team,away_score,away_firstdowns,")));

    // The same schedule again, but no postings; the exported bytes are all that passes from one
    // season to the other.
    const auto second = scheduledSeason(1999);
    const BoxScoreFile::Outcome outcome = importBytes(*second, exported);
    QCOMPARE(outcome.posted, postedGames(*first));
    // The two imports ran at different times, so these columns may differ and are left out.
    const QStringList times = {QStringLiteral("posted"), QStringLiteral("changed")};
    QCOMPARE(everything(*second, times), everything(*first, times));
    // Matching the first season is not enough, since both could share a mistake. The season must
    // also pass verification, and exporting it again must give the same bytes.
    QVERIFY(SeasonVerification::verify(second->db()).differences.isEmpty());
    QCOMPARE(BoxScoreFile::write(second->db()), exported);
}

void tst_BoxScoreFile::refusals_data()
{
    // Each row spoils one line of a good file for week 1. The cell is named by its heading and not
    // by its position, and `message` is just the part of the text that matters.
    QTest::addColumn<int>("line"); // of the file, from 2 (the first game)
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("cell"); // the new text of the cell; "DUP" copies line 2 below
    QTest::addColumn<QString>("message");
    QTest::newRow("a team not in the league") << 3 << "away_team"
                                              << "Springfield"
                                              << "heading away_team: \"Springfield\" is no team";
    // Week 5 exists and the teams exist, so the cells are sound one by one; it is the schedule
    // that refuses the row.
    QTest::newRow("a game not on the schedule")
        << 4 << "week"
        << "5"
        << "heading away_team: week 5 of the schedule has no game";
    QTest::newRow("a week past the season") << 2 << "week"
                                            << "25"
                                            << "heading week: \"25\" is not a week";
    QTest::newRow("a figure not a whole number") << 5 << "home_rushes"
                                                 << "3.5"
                                                 << "heading home_rushes: Rushes-Yards";
    QTest::newRow("a count below 0") << 2 << "away_firstdowns"
                                     << "-1"
                                     << "\"-1\" cannot be below 0";
    QTest::newRow("a figure out of range") << 6 << "home_score"
                                           << "40000"
                                           << "heading home_score: Score";
    QTest::newRow("a time the form would not take") << 2 << "away_top"
                                                    << "61:00"
                                                    << "heading away_top: Time of Possession";
    // A single gap among known figures is refused, whereas a row with everything but the scores
    // empty is accepted, as the fourth week of the round trip shows.
    QTest::newRow("a figure left empty") << 3 << "home_punts"
                                         << ""
                                         << "heading home_punts: the figure is empty";
    // One score alone gives no result, so the scores must both be there.
    QTest::newRow("one score of two") << 3 << "away_score"
                                      << ""
                                      << "heading away_score: the other team's score";
    QTest::newRow("a game twice") << 9 << "away_team"
                                  << "DUP"
                                  << "is on line 2 too";
}

// A file with one refused row posts nothing; the message names the line and the heading.
void tst_BoxScoreFile::refusals()
{
    QFETCH(int, line);
    QFETCH(QString, heading);
    QFETCH(QString, cell);
    QFETCH(QString, message);
    const auto season = scheduledSeason(1999);
    QList<QStringList> lines = cellsOf(boxFile(season->db(), 1, 1));
    // The copy is inserted and pushes the later games down a line. In the other case one cell is
    // overwritten, its column found through the heading line.
    if (cell == QLatin1String("DUP"))
        lines.insert(line - 1, lines.at(1));
    else
        lines[line - 1][int(lines.at(0).indexOf(heading))] = cell;
    const QStringList before = everything(*season);
    try {
        importBytes(*season, joined(lines));
        // Reached when nothing was thrown; it ends the test there.
        QFAIL("the file should be refused");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().startsWith(QStringLiteral("box.csv, line %1: ").arg(line)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    QCOMPARE(everything(*season), before);
}

// Importing a file again passes over every game: nothing changes, not even a time.
void tst_BoxScoreFile::sameFileTwiceChangesNothing()
{
    const auto season = scheduledSeason(1999);
    const QByteArray file = boxFile(season->db(), 1, 2);
    const BoxScoreFile::Outcome first = importBytes(*season, file);
    QCOMPARE(first.passedOver, 0);
    // The file covers two weeks and leaves two backups.
    QCOMPARE(first.backups.size(), 2);
    // No column is skipped, so the times of posting must stay the same as well.
    const QStringList after = everything(*season);
    const QStringList backups = QDir(season->filePath(QStringLiteral("backups"))).entryList();

    // A plan read after the import already knows which games are in the season, before anything is
    // posted.
    const BoxScoreFile::Plan plan = BoxScoreFile::read(season->db(), file, QStringLiteral("box"));
    QCOMPARE(plan.alreadyPosted(), first.posted);
    const BoxScoreFile::Outcome second = BoxScoreFile::post(season->db(), plan);
    QCOMPARE(second.posted, 0);
    QCOMPARE(second.passedOver, first.posted);
    QCOMPARE(everything(*season), after);
    // The second import changes nothing, so it must not leave another backup either.
    QCOMPARE(QDir(season->filePath(QStringLiteral("backups"))).entryList(), backups);

    // A posted game with other figures is a correction, not an import.
    QList<QStringList> lines = cellsOf(file);
    // Index 3 is the third game, whose made-up home passing is 150 + 2 * 3 = 156. With 999 the row
    // differs from the posted game in a single figure, and that is enough to refuse it.
    lines[3][int(lines.at(0).indexOf(QStringLiteral("home_passing")))] = QStringLiteral("999");
    QVERIFY_THROWS_EXCEPTION(KelvaroError, importBytes(*season, joined(lines)));
    QCOMPARE(everything(*season), after);
}

// A stop part way leaves the games before it whole; the same file then posts the rest, and the
// season is the one a single import gives.
void tst_BoxScoreFile::interruptedImportIsTakenUpAgain()
{
    // The reference for the end of the test: the same file imported without a stop.
    const auto whole = scheduledSeason(1999);
    const QByteArray file = boxFile(whole->db(), 1, 2);
    importBytes(*whole, file);

    const auto season = scheduledSeason(1999);
    // Read before the next posting, so the plan takes the third game for a new one, and post has
    // to find out for itself that it is already there.
    const BoxScoreFile::Plan plan = BoxScoreFile::read(season->db(), file, QStringLiteral("box"));
    // A game posted and not answered, as a stop between the posting and its answer leaves it.
    const BoxScoreFile::FileGame &third = plan.games.at(2);
    GamePosting::post(season->db(), third.week, third.slot, third.game);
    // A missing series row fails the posting of the eighth game, which changes nothing.
    const BoxScoreFile::FileGame &eighth = plan.games.at(7);
    // The row belongs to the away team's own table, with the home team as its opponent. A table
    // name cannot be bound as a value, so it is quoted into the statement while the opponent is
    // bound.
    season->exec(QStringLiteral("DELETE FROM %1 WHERE Opponent = ?")
                     .arg(LeagueDatabase::quoteIdentifier(eighth.game.away)),
                 {eighth.game.home});
    int done = 0;
    // The callback counts the games that were finished. It gets to 7 because the third game is
    // counted too, although its figures were posted beforehand.
    QVERIFY_THROWS_EXCEPTION(KelvaroError, BoxScoreFile::post(season->db(), plan,
                                                              [&](const BoxScoreFile::FileGame &,
                                                                  const QString &) { ++done; }));
    QCOMPARE(done, 7);
    // Seven rows and no differences show that the third game was not added a second time and that
    // the failed eighth left nothing half done.
    QCOMPARE(postedGames(*season), 7);
    QVERIFY(SeasonVerification::verify(season->db()).differences.isEmpty());
    // The cursor rests on the game that failed, which is where the work goes on.
    const SeasonCursor stopped = SeasonProgress::read(season->path());
    QCOMPARE(stopped.week, qint16(1));
    QCOMPARE(stopped.game, eighth.slot);

    // Puts the series row back so that the eighth game can be posted; columns not named take their
    // defaults.
    season->exec(QStringLiteral("INSERT INTO %1 (Opponent) VALUES (?)")
                     .arg(LeagueDatabase::quoteIdentifier(eighth.game.away)),
                 {eighth.game.home});
    // The file is read anew, so this plan is made with the seven games already in the season.
    const BoxScoreFile::Outcome rest = BoxScoreFile::post(
        season->db(), BoxScoreFile::read(season->db(), file, QStringLiteral("box")));
    QCOMPARE(rest.passedOver, 7);
    QCOMPARE(rest.posted, int(plan.games.size()) - 7);
    // The file ends with week 2, so the next game to key is the first of week 3.
    QCOMPARE(rest.cursor, (SeasonCursor{3, 1}));
    const QStringList times = {QStringLiteral("posted"), QStringLiteral("changed")};
    QStringList skipped = everything(*season, times);
    QStringList expected = everything(*whole, times);
    // The ledger rows follow the order of posting, which the stop changed; the rest is equal.
    skipped.sort();
    expected.sort();
    QCOMPARE(skipped, expected);
}

// nflverse's own file of 2023, cut to its first week, posts the sixteen games with their scores:
// the standings and the spread answers are those of the scores and lines in the file, the Power
// Rankings those of the week's ratings solved by hand; the yardage stays unknown.
void tst_BoxScoreFile::scoresOnlyWeekOf2023()
{
    const auto season = scheduledSeason(2023);
    const QByteArray all = TestFiles::read(TestSeason::gamesFile(2023));
    const CsvTable table(all, QStringLiteral("games"), {QStringLiteral("week")});
    // Starts with the heading line of the file, to which the rows of week 1 are added unchanged.
    QList<QByteArray> kept = {all.left(all.indexOf('\n'))};
    struct Expected
    {
        int wins = 0, losses = 0, covered = 0, notCovered = 0, push = 0, points = 0;
    };
    // Using [] on a team not seen yet creates its entry with zeros, so no team has to be set up
    // first.
    QHash<QString, Expected> expected; // by team code
    for (const CsvTable::Row &row : table.rows()) {
        if (table.cell(row, QStringLiteral("week")) != QLatin1String("1"))
            continue;
        // `line` counts from 1 and the split list from 0. Taking the bytes of the line, and not
        // cells put together again, hands the reader the row just as the file has it.
        kept << all.split('\n').at(row.line - 1);
        const QString away = table.cell(row, QStringLiteral("away_team"));
        const QString home = table.cell(row, QStringLiteral("home_team"));
        const int awayScore = table.cell(row, QStringLiteral("away_score")).toInt();
        const int homeScore = table.cell(row, QStringLiteral("home_score")).toInt();
        const double spread = table.cell(row, QStringLiteral("spread_line")).toDouble();
        // The spread is seen from the home team. With a spread of 3, a 24 to 20 home win leaves 1
        // and the home team covers; 24 to 21 leaves 0, a push; 24 to 22 leaves -1 and the away
        // team covers.
        const double homeMargin = homeScore - awayScore - spread;
        ++(awayScore > homeScore ? expected[away].wins : expected[away].losses);
        ++(homeScore > awayScore ? expected[home].wins : expected[home].losses);
        expected[away].points += awayScore;
        expected[home].points += homeScore;
        // Whole and half points are exact in a double, so this comparison needs no tolerance.
        if (homeMargin == 0) {
            ++expected[away].push;
            ++expected[home].push;
        } else {
            ++(homeMargin > 0 ? expected[home].covered : expected[away].covered);
            ++(homeMargin > 0 ? expected[away].notCovered : expected[home].notCovered);
        }
    }
    // Sixteen games with 32 different teams mean one game for each team, so the totals checked
    // below come from a single game.
    QCOMPARE(expected.size(), 32);
    const BoxScoreFile::Plan plan =
        BoxScoreFile::read(season->db(), kept.join('\n'), QStringLiteral("games"));
    QCOMPARE(plan.games.size(), 16);
    QCOMPARE(plan.weekCount(), 1);
    QVERIFY(plan.withoutLine().isEmpty());
    const BoxScoreFile::Outcome outcome = BoxScoreFile::post(season->db(), plan);
    QCOMPARE(outcome.posted, 16);
    QCOMPARE(outcome.cursor, (SeasonCursor{2, 1}));

    for (const League::Team &team : TestSeason::league(2023)) {
        const Expected e = expected.value(team.abbr);
        const auto count = [&](const char *field) {
            return int(season->team(team.name, QString::fromLatin1(field)));
        };
        QCOMPARE(count("wins"), e.wins);
        QCOMPARE(count("losses"), e.losses);
        QCOMPARE(count("pointsfor"), e.points);
        QCOMPARE(count("coveredytd"), e.covered);
        QCOMPARE(count("dncoverytd"), e.notCovered);
        QCOMPARE(count("pushytd"), e.push);
        // The game counts as played but not as one with a box score, and the yards stay at 0
        // because there was nothing to add.
        QCOMPARE(count("totalgamesplayed"), 1);
        QCOMPARE(count("boxscoregames"), 0);
        QCOMPARE(count("offrushingyards"), 0);
    }
    // The ledger keeps the yards as NULL and still has the answer, which needs no more than the
    // scores and the line.
    QCOMPARE(season
                 ->value(QStringLiteral("SELECT COUNT(*) FROM boxscores WHERE awayrushesyards "
                                        "IS NULL AND answer <> ''"))
                 .toInt(),
             16);

    // Just the first week goes into the reference, and the home edge is worked out from the same
    // games, so later results of the season cannot influence the ratings compared.
    QVector<ReferenceRatings::Game> week1;
    for (const ReferenceRatings::Game &game :
         ReferenceRatings::regularSeason2023(TestSeason::league(2023))) {
        if (game.week == 1)
            week1 << game;
    }
    const QHash<QString, double> power =
        ReferenceRatings::power(week1, Ratings::ShrinkageGames, ReferenceRatings::homeEdge(week1));
    const Report rankings = ReportEngine::produce(season->path(), QStringLiteral("Power.rpt"), {});
    QCOMPARE(rankings.table.rows.size(), 32);
    // The columns are found by name, so their order in the report does not matter.
    const int teamColumn = rankings.table.column(QStringLiteral("team"));
    const int powerColumn = rankings.table.column(QStringLiteral("power"));
    // Infinity lets the first row pass the check of the order; after that, equal ratings may
    // follow one another.
    double above = std::numeric_limits<double>::infinity();
    for (const QVector<QVariant> &row : rankings.table.rows) {
        const QString team = row.at(teamColumn).toString();
        const double rating = row.at(powerColumn).toDouble();
        QVERIFY2(power.contains(team), qPrintable(team));
        // The two solutions may round differently in the last digits, so they are compared within
        // a small tolerance.
        QVERIFY2(std::abs(rating - power.value(team)) < 1e-9, qPrintable(team));
        QVERIFY2(rating <= above, qPrintable(team)); // highest first
        above = rating;
    }
}

// Of two games whose teams joined by "|" read alike, the one not in the file is the next to key.
void tst_BoxScoreFile::cursorOnTheGameNotPostedOfLookAlikeTeams()
{
    // Joined by "|", the teams "A|B" and "C" read "A|B|C", and so do "A" and "B|C". If games were
    // matched by such a text, the second would pass for posted and the cursor would move beyond
    // it.
    TestSeason season(TestSeason::lookAlikeLeague());
    season.setGame(1, 1, QStringLiteral("A|B"), QStringLiteral("C"));
    season.setGame(1, 2, QStringLiteral("A"), QStringLiteral("B|C"));
    QList<QByteArray> rows = boxFile(season.db(), 1, 1).split('\n');
    // Index 0 holds the headings and index 1 the first game, so this takes out the second.
    rows.removeAt(2); // "A" at "B|C"
    const BoxScoreFile::Outcome outcome = BoxScoreFile::post(
        season.db(), BoxScoreFile::read(season.db(), rows.join('\n'), QStringLiteral("box")));
    QCOMPARE(outcome.posted, 1);
    QCOMPARE(outcome.cursor, (SeasonCursor{1, 2}));
}

// Seasons, files and reports are used without a window, so no GUI application is needed.
QTEST_GUILESS_MAIN(tst_BoxScoreFile)
#include "tst_boxscorefile.moc"
