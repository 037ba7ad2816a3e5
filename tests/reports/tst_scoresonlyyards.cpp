/*
 * Plays a small season into a test database and checks the reports' figures and subtitles against
 * it. PlayedGames drives both sides: initTestCase posts each row once, and boxScoreSums builds the
 * same games again through gameOf, adds up those with a box score and leaves the expected figures
 * to the Reference of each data row. The two sides agree only because a game gets the same index n
 * in both. The tests only read the season, so their order does not matter.
 */
#include "ReportFixture.h"
#include "support/BoxScoreFixture.h"

#include "entry/GamePosting.h"

#include <QTest>
#include <functional>

// The yardage reports of a season in which some games were posted with their scores alone: their
// per-game figures count the games posted with their box scores, and their subtitles say so.
class tst_ScoresOnlyYards : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void figuresCountGamesWithBoxScores_data();
    void figuresCountGamesWithBoxScores();
    void subtitleSaysFromHowManyGames_data();
    void subtitleSaysFromHowManyGames();

private:
    // Filled by initTestCase, which Qt Test runs before the other slots, and shared by every data
    // row after that.
    std::unique_ptr<TestSeason> m_season;
};

namespace {

using namespace BoxScore;

struct Played
{
    int week;
    const char *away;
    const char *home;
    int awayScore, homeScore;
    // False posts the game as ScoresOnly and keeps it out of boxScoreSums.
    bool withBox;
};

// Three of the five games come with their box scores; every team has played one at least.
const Played PlayedGames[] = {
    {1, "Buffalo", "Miami", 24, 17, true},    {1, "Green Bay", "St. Louis", 10, 31, false},
    {2, "Miami", "Green Bay", 13, 20, true},  {2, "St. Louis", "Buffalo", 27, 23, true},
    {3, "Buffalo", "Green Bay", 6, 9, false},
};

// Each game's own figures, so that a sum over the wrong games shows.
Game gameOf(const Played &p, int n)
{
    // Starts from a full set of valid texts and replaces only the scores and yards, so the other
    // figures, such as attempts and fumbles, are the same in each game.
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("AwayScore"), QString::number(p.awayScore));
    texts.insert(QStringLiteral("HomeScores"), QString::number(p.homeScore));
    // The steps differ by side and by figure. For n = 2 the away team rushes for 60 + 74 = 134
    // yards and the home team for 150 - 46 = 104.
    texts.insert(QStringLiteral("AwayRushesYards"), QString::number(60 + 37 * n));
    texts.insert(QStringLiteral("HomeRushesYards"), QString::number(150 - 23 * n));
    texts.insert(QStringLiteral("AwayPassing"), QString::number(170 + 41 * n));
    texts.insert(QStringLiteral("HomePassing"), QString::number(300 - 19 * n));
    const Reading reading = read(texts, QString::fromLatin1(p.away), QString::fromLatin1(p.home));
    Q_ASSERT(!reading.problem);
    return reading.game;
}

// A team's sums over the games posted with their box scores.
struct Sums
{
    // The zeros matter: boxScoreSums creates a team's entry on first use and adds to it at once.
    double games = 0, points = 0, pointsAllowed = 0;
    double rushing = 0, rushingAllowed = 0, passing = 0, passingAllowed = 0;
    double plays = 0, takeaways = 0, giveaways = 0;
};

QHash<QString, Sums> boxScoreSums()
{
    QHash<QString, Sums> sums;
    int n = 0;
    for (const Played &p : PlayedGames) {
        // n moves on before the scores-only games are skipped, so that each game keeps the index
        // initTestCase posts it with. Miami, at home for n = 0 and away for n = 2, gets 150 + 134
        // = 284 rushing yards in 2 games.
        const Game game = gameOf(p, n++);
        if (!p.withBox)
            continue;
        for (const Side side : {Away, Home}) {
            const auto &own = game.sides[side].stats;
            const auto &theirs = game.sides[opponent(side)].stats;
            Sums &s = sums[game.team(side)];
            s.games += 1;
            s.points += own[Score];
            s.pointsAllowed += theirs[Score];
            s.rushing += own[RushesYards];
            s.rushingAllowed += theirs[RushesYards];
            s.passing += own[Passing];
            s.passingAllowed += theirs[Passing];
            s.plays += own[Rushes] + own[Attempts] + own[Sacked];
            // An interception counts for the side that returns it and against the side that threw
            // it; a lost fumble is read from the side that lost it.
            s.takeaways += own[IntReturns] + theirs[FumblesLost];
            s.giveaways += own[Interceptions] + own[FumblesLost];
        }
    }
    return sums;
}

QString fixed(double value, int decimals)
{
    // Fixed decimals keep trailing zeros: Miami's 284 / 2 is "142.0", as the report's text must
    // have it.
    return QString::number(value, 'f', decimals);
}

} // namespace

using Reference = std::function<double(const Sums &)>;
// Lets a std::function travel through the test table as a column; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(Reference)

void tst_ScoresOnlyYards::initTestCase()
{
    m_season = std::make_unique<TestSeason>();
    for (int n = 0; n < int(std::size(PlayedGames)); ++n) {
        const Played &p = PlayedGames[n];
        // Scores-only games are handed over with their full figures too, and only the last
        // argument tells them apart. Game numbers run on from 1 to 5 across the weeks.
        GamePosting::post(m_season->db(), qint16(p.week), qint16(n + 1), gameOf(p, n),
                          p.withBox ? GamePosting::Known::BoxScore
                                    : GamePosting::Known::ScoresOnly);
    }
}

void tst_ScoresOnlyYards::figuresCountGamesWithBoxScores_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<Reference>("figure");
    const auto yards = [](const Sums &s) { return s.rushing + s.passing; };
    const auto allowed = [](const Sums &s) { return s.rushingAllowed + s.passingAllowed; };
    QTest::newRow("rushing yards per game")
        << "Rushing.rpt"
        << "Yds/G" << 1 << Reference([](const Sums &s) { return s.rushing / s.games; });
    QTest::newRow("rushing yards allowed per game")
        << "Rushing.rpt"
        << "Def Yds/G" << 1 << Reference([](const Sums &s) { return s.rushingAllowed / s.games; });
    QTest::newRow("net rushing yards per game")
        << "Rushing.rpt"
        << "Net Yds/G" << 1
        << Reference([](const Sums &s) { return (s.rushing - s.rushingAllowed) / s.games; });
    QTest::newRow("passing yards")
        << "Passing.rpt"
        << "Yards" << 0 << Reference([](const Sums &s) { return s.passing; });
    // Points must leave out the scores-only games as well: Buffalo has 24 + 23 = 47, without the 6
    // of week 3.
    QTest::newRow("points of the same games")
        << "Yards_Per_Point.rpt"
        << "Points" << 0 << Reference([](const Sums &s) { return s.points; });
    // The helpers are captured by value because the rows are used after this function has
    // returned.
    QTest::newRow("yards per point")
        << "Yards_Per_Point.rpt"
        << "Yds/Pt" << 2 << Reference([=](const Sums &s) { return yards(s) / s.points; });
    QTest::newRow("yards per point allowed")
        << "Yards_Per_Point.rpt"
        << "Yds/Pt Allowed" << 2
        << Reference([=](const Sums &s) { return allowed(s) / s.pointsAllowed; });
    // Taken from the unrounded ratios. For Miami, 596 / 44 - 836 / 30 gives -14.32.
    QTest::newRow("yards per point edge")
        << "Yards_Per_Point.rpt"
        << "Edge" << 2 << Reference([=](const Sums &s) {
               return allowed(s) / s.pointsAllowed - yards(s) / s.points;
           });
    QTest::newRow("yards per play")
        << "Yards_Per_Play.rpt"
        << "Yds/Play" << 2 << Reference([=](const Sums &s) { return yards(s) / s.plays; });
    QTest::newRow("turnover margin per game")
        << "Take_Give.rpt"
        << "Margin/G" << 2
        << Reference([](const Sums &s) { return (s.takeaways - s.giveaways) / s.games; });
}

void tst_ScoresOnlyYards::figuresCountGamesWithBoxScores()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QFETCH(int, decimals);
    QFETCH(Reference, figure);
    const Report report = ReportEngine::produce(m_season->path(), file, QString());
    const QStringList teams = reportColumn(report, QStringLiteral("Team"));
    const QStringList shown = reportColumn(report, heading);
    const QHash<QString, Sums> sums = boxScoreSums();
    // Without this an empty report would pass, since both lists compared below would be empty.
    QCOMPARE(teams.size(), 4);
    // Built in the report's own order of teams, so the order of its rows is not tested here.
    QStringList expected;
    for (const QString &team : teams)
        expected << fixed(figure(sums.value(team)), decimals);
    QCOMPARE(shown, expected);
}

void tst_ScoresOnlyYards::subtitleSaysFromHowManyGames_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("subtitle");
    // The week and the counts in these texts follow from PlayedGames; a game added there changes
    // them.
    const QString after = QStringLiteral("After week 3; ");
    // The fixture's games are posted without their spread answers.
    const QString unanswered = QStringLiteral("; 5 games without a spread answer");
    for (const char *file : {"Rushing.rpt", "Passing.rpt", "Yards_Per_Play.rpt"})
        QTest::newRow(file) << file << after + "yards from 3 of 5 games" + unanswered;
    QTest::newRow("Yards_Per_Point.rpt")
        << "Yards_Per_Point.rpt" << after + "yards and points from 3 of 5 games" + unanswered;
    QTest::newRow("Take_Give.rpt")
        << "Take_Give.rpt" << after + "takeaways and giveaways from 3 of 5 games" + unanswered;
    QTest::newRow("Kv_match_analysis.rpt")
        << "Kv_match_analysis.rpt" << after + "turnovers from 3 of 5 games" + unanswered;
    // Points and records count every game.
    QTest::newRow("Scoring.rpt") << "Scoring.rpt"
                                 << "After week 3" + unanswered;
    QTest::newRow("Power.rpt") << "Power.rpt"
                               << "After week 3; ordered by Power, the rating our lines use" +
                                      unanswered;
}

void tst_ScoresOnlyYards::subtitleSaysFromHowManyGames()
{
    QFETCH(QString, file);
    QFETCH(QString, subtitle);
    QCOMPARE(ReportEngine::produce(m_season->path(), file, QString()).subtitle, subtitle);
}

QTEST_MAIN(tst_ScoresOnlyYards)
#include "tst_scoresonlyyards.moc"
