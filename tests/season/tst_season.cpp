#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "entry/ui/Spread_Coverage.h"
#include "entry/ui/Statistics_Entry.h"
#include "reports/ui/ReportRunner.h"
#include "reports/ui/ReportViewer.h"
#include "schedule/ui/Schedule_input.h"
#include "store/LeagueDatabase.h"
#include "store/Schema.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <cmath>
#include <functional>

// Three weeks of a real season played as a user plays them, through the real windows: the
// schedule keyed in, every box score typed and answered for, the matchup sheets built and every
// season report shown. The database is then held against sums worked out here from the box
// scores, never through the code that posts them. The season is 1999's (31 teams, six divisions,
// weeks of 15 and 14 games) unless KELVARO_TEST_SEASON names another.
namespace {

const int Year = qEnvironmentVariableIsSet("KELVARO_TEST_SEASON")
                     ? qEnvironmentVariableIntValue("KELVARO_TEST_SEASON")
                     : 1999;

enum Stat {
    Score,
    FirstDowns,
    Rushes,
    RushYards,
    Passing,
    PuntReturns,
    PuntYards,
    Kickoffs,
    KickoffYards,
    IntReturns,
    IntYards,
    Completions,
    Attempts,
    Interceptions,
    Sacked,
    SackYards,
    Punts,
    Fumbles,
    FumblesLost,
    Penalties,
    PenaltyYards,
    StatCount
};

// Away and home box of each statistic, top to bottom as the Enter key leads through a column.
const char *const BoxNames[StatCount][2] = {
    {"AwayScore", "HomeScores"},
    {"AwayFirstDowns", "HomeFirstDowns"},
    {"AwayRushes", "HomeRushes"},
    {"AwayRushesYards", "HomeRushesYards"},
    {"AwayPassing", "HomePassing"},
    {"AwayPuntReturns", "HomePuntReturns"},
    {"AwayPuntYards", "HomePuntYards"},
    {"AwayKickoff", "HomeKickoff"},
    {"AwayKickoffYards", "HomeKickoffYards"},
    {"AwayInt", "HomeInt"},
    {"AwayIntYards", "HomeIntYards"},
    {"AwayComp", "HomeComp"},
    {"AwayAtt", "HomeAtt"},
    {"AwayInterceptions", "HomeInterceptions"},
    {"AwaySacked", "HomeSacked"},
    {"AwaySackedYards", "HomeSackedYards"},
    {"AwayPunts", "HomePunts"},
    {"AwayFumbles", "HomeFumbles"},
    {"AwayLost", "HomeLost"},
    {"AwayPenalties", "HomePenalties"},
    {"AwayPenaltyYards", "HomePenaltyYards"},
};
const char *const PossessionBoxes[2] = {"MaskEdBox1", "MaskEdBox2"};

// teaminfo fields that add up one statistic of the row's own side or of its opponent's.
struct Sum
{
    const char *field;
    Stat stat;
    bool opponents;
};
const Sum Sums[] = {
    {"pointsfor", Score, false},
    {"pointsagainst", Score, true},
    {"firstdowns", FirstDowns, false},
    {"firstdownsagainst", FirstDowns, true},
    {"offrushes", Rushes, false},
    {"offrushingyards", RushYards, false},
    {"defrushes", Rushes, true},
    {"defrushingyards", RushYards, true},
    {"passing", Passing, false},
    {"passingagainst", Passing, true},
    {"puntreturns", PuntReturns, false},
    {"puntreturnyards", PuntYards, false},
    {"kickoffreturns", Kickoffs, false},
    {"kickoffreturnyards", KickoffYards, false},
    {"intmade", IntReturns, false},
    {"intreturnyards", IntYards, false},
    {"completions", Completions, false},
    {"attempts", Attempts, false},
    {"passingattemptsagainst", Attempts, true},
    {"int", Interceptions, false},
    {"sacked", Sacked, false},
    {"sacksyardslost", SackYards, false},
    {"sacksgained", Sacked, true},
    {"punts", Punts, false},
    {"fumbles", Fumbles, false},
    {"fumbleslost", FumblesLost, false},
    {"fumblesrecovered", FumblesLost, true},
    {"penalties", Penalties, false},
    {"yardspenalized", PenaltyYards, false},
};

struct Line
{
    std::array<int, StatCount> stats{};
    int possession = 0; // seconds
};

enum class Answer { Away, Home, Push };

struct Game
{
    int week;
    QString away, home;
    double spreadLine; // points the home team was favoured by
    bool overtime;
    std::array<Line, 2> sides; // away, home
    Answer answer;
};

// A small fixed generator, so that the box scores are the same on every platform.
class Dice
{
public:
    explicit Dice(quint32 seed) : m_state(seed) {}
    int roll(int low, int high)
    {
        m_state = m_state * 1664525u + 1013904223u;
        return low + int((m_state >> 8) % quint32(high - low + 1));
    }

private:
    quint32 m_state;
};

// Figures a box score could show, kept to the form's cross-checks: completions within attempts,
// fumbles lost within fumbles, each side's interception returns its opponent's interceptions,
// and the two times of possession together a game's length.
void fillStatistics(Game &game, Dice &dice)
{
    for (Line &line : game.sides) {
        auto &s = line.stats;
        s[FirstDowns] = dice.roll(8, 28);
        s[Rushes] = dice.roll(15, 40);
        s[RushYards] = dice.roll(-12, 220);
        s[Passing] = dice.roll(-5, 390);
        s[PuntReturns] = dice.roll(0, 6);
        s[PuntYards] = s[PuntReturns] ? dice.roll(-4, 90) : 0;
        s[Kickoffs] = dice.roll(1, 7);
        s[KickoffYards] = dice.roll(15, 190);
        s[Attempts] = dice.roll(16, 48);
        s[Completions] = dice.roll(6, s[Attempts]);
        s[Interceptions] = dice.roll(0, 3);
        s[Sacked] = dice.roll(0, 6);
        s[SackYards] = s[Sacked] * dice.roll(3, 9);
        s[Punts] = dice.roll(1, 9);
        s[Fumbles] = dice.roll(0, 4);
        s[FumblesLost] = dice.roll(0, s[Fumbles]);
        s[Penalties] = dice.roll(2, 12);
        s[PenaltyYards] = s[Penalties] * dice.roll(5, 10);
    }
    for (const std::size_t side : {0u, 1u}) {
        auto &s = game.sides[side].stats;
        s[IntReturns] = game.sides[1 - side].stats[Interceptions];
        s[IntYards] = s[IntReturns] ? dice.roll(-2, 70) : 0;
    }
    const int length = 3600 + (game.overtime ? dice.roll(60, 900) : 0);
    game.sides[0].possession = dice.roll(1500, 2100);
    game.sides[1].possession = length - game.sides[0].possession;
}

// The user's book quoted the closing line in whole points.
Answer answerFor(const Game &game)
{
    const int margin = game.sides[1].stats[Score] - game.sides[0].stats[Score];
    const long line = std::lround(game.spreadLine);
    return margin > line ? Answer::Home : margin < line ? Answer::Away : Answer::Push;
}

// Weeks 1 to `lastWeek` of the regular season, team codes turned into league names.
QVector<Game> readFixture(const QVector<League::Team> &league, int lastWeek)
{
    QFile file(TestSeason::gamesFile(Year));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the schedule of %d", Year);
    const QStringList header = QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
    const auto column = [&](const char *name) { return header.indexOf(QLatin1String(name)); };
    QHash<QString, QString> names;
    for (const League::Team &team : league)
        names.insert(team.abbr, team.name);
    Dice dice{quint32(Year)};
    QVector<Game> games;
    while (!file.atEnd()) {
        const QStringList cells =
            QString::fromUtf8(file.readLine()).trimmed().split(QLatin1Char(','));
        const int week = cells.at(column("week")).toInt();
        if (cells.at(column("game_type")) != QLatin1String("REG") || week > lastWeek)
            continue;
        Game game{week,
                  names.value(cells.at(column("away_team"))),
                  names.value(cells.at(column("home_team"))),
                  cells.at(column("spread_line")).toDouble(),
                  cells.at(column("overtime")) == QLatin1String("1"),
                  {},
                  Answer::Push};
        game.sides[0].stats[Score] = cells.at(column("away_score")).toInt();
        game.sides[1].stats[Score] = cells.at(column("home_score")).toInt();
        fillStatistics(game, dice);
        game.answer = answerFor(game);
        games << game;
    }
    return games;
}

QVector<Game> weekOf(const QVector<Game> &games, int week)
{
    QVector<Game> out;
    for (const Game &game : games) {
        if (game.week == week)
            out << game;
    }
    return out;
}

// 0 a win, 1 a loss, 2 a tie: the order of a W-L-T record.
std::size_t outcome(int own, int theirs)
{
    return own > theirs ? 0 : own < theirs ? 1 : 2;
}
const char *const Results[] = {"wins", "losses", "ties"};
const char *const SurfaceResults[] = {"win", "losses", "ties"}; // grasswin, turfwin

// "NFC Central" -> nfccentral
QString divisionKey(const QString &division)
{
    return division.toLower().remove(QLatin1Char(' '));
}

using Totals = QHash<QString, double>;

// What every team's teaminfo row must hold after `games`, from the box scores alone.
struct Expected
{
    QHash<QString, Totals> teams;
    QHash<QString, QHash<QString, std::array<int, 3>>> series; // team -> opponent -> W, L, T
    QHash<QString, int> possession;                            // team -> seconds over its games
};

Expected tally(const QVector<Game> &games, const QVector<League::Team> &league,
               const QStringList &countFields)
{
    Expected e;
    QHash<QString, League::Team> byName;
    for (const League::Team &team : league) {
        byName.insert(team.name, team);
        for (const QString &field : countFields)
            e.teams[team.name][field] = 0;
        for (const League::Team &other : league)
            e.series[team.name][other.name] = {0, 0, 0};
    }
    for (const Game &game : games) {
        const QString surface = byName.value(game.home).fieldType.toLower();
        for (const std::size_t side : {0u, 1u}) {
            const QString &team = side ? game.home : game.away;
            const QString &opponent = side ? game.away : game.home;
            const Line &own = game.sides[side], &theirs = game.sides[1 - side];
            Totals &t = e.teams[team];
            for (const Sum &sum : Sums)
                t[QLatin1String(sum.field)] += (sum.opponents ? theirs : own).stats[sum.stat];
            const QString split = side ? QStringLiteral("home") : QStringLiteral("away");
            t[QStringLiteral("pointsfor") + split] += own.stats[Score];
            t[QStringLiteral("pointsagainst") + split] += theirs.stats[Score];
            t[QStringLiteral("boxscorepointsfor")] += own.stats[Score];
            t[QStringLiteral("boxscorepointsagainst")] += theirs.stats[Score];
            const std::size_t r = outcome(own.stats[Score], theirs.stats[Score]);
            const QLatin1String result(Results[r]);
            t[result] += 1;
            t[split + result] += 1;
            t[QStringLiteral("totalgamesplayed")] += 1;
            t[QStringLiteral("boxscoregames")] += 1; // every game is keyed with its box score
            t[surface + QLatin1String(SurfaceResults[r])] += 1;
            t[divisionKey(byName.value(opponent).division) + result] += 1;
            e.series[team][opponent][r] += 1;
            e.possession[team] += own.possession;

            const bool covered = (game.answer == Answer::Away && side == 0) ||
                                 (game.answer == Answer::Home && side == 1);
            const QStringList pair =
                game.answer == Answer::Push
                    ? QStringList{QStringLiteral("pushytd"), QStringLiteral("pushallgames")}
                : covered
                    ? QStringList{QStringLiteral("coveredytd"), QStringLiteral("coverdallgames")}
                    : QStringList{QStringLiteral("dncoverytd"), QStringLiteral("dncoverallgames")};
            for (const QString &field : pair)
                t[field] += 1;
        }
    }
    for (auto it = e.teams.begin(); it != e.teams.end(); ++it) {
        Totals &t = it.value();
        const double played =
            t[QStringLiteral("wins")] + t[QStringLiteral("losses")] + t[QStringLiteral("ties")];
        t[QStringLiteral("mov")] =
            played > 0
                ? (t[QStringLiteral("pointsfor")] - t[QStringLiteral("pointsagainst")]) / played
                : 0;
        t[QStringLiteral("top")] = played > 0 ? e.possession.value(it.key()) / played / 86400.0 : 0;
    }
    return e;
}

QString clock(int seconds)
{
    return QStringLiteral("%1%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A score log row or a Scores report row, as one line.
QString scoreLine(const QVector<QVariant> &fields)
{
    QStringList texts;
    for (const QVariant &field : fields)
        texts << field.toString();
    return texts.join(QLatin1Char(' '));
}

constexpr int PlayedWeeks = 3;

} // namespace

class tst_Season : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void scheduleKeyedThroughTheForm();
    void playWeek_data();
    void playWeek();
    void seasonTotals();
    void seriesTables();
    void scoreLog();
    void everyReportThroughTheList();

private:
    Statistics_Entry *form() const;
    void typeBoxScore(const Game &game);
    void answer(const Game &game);
    void buildMatchups(int week, int posted);
    QStringList countFields() const;
    // After the first `posted` games of the fixture.
    Expected expectedAfter(int posted) const;
    int gamesThrough(int week) const;
    QVector<Game> played() const { return m_games.mid(0, gamesThrough(PlayedWeeks)); }
    QStringList playedScores() const;
    // The report window opened since `before` was taken, or null.
    QList<const QTextDocument *> shownReports() const;
    // The viewer that shows a report produced since `before`: a new one or one refreshed.
    ReportViewer *newViewer(const QList<const QTextDocument *> &before) const;

    QVector<League::Team> m_league;
    QHash<QString, QString> m_division;
    QVector<Game> m_games; // the played weeks and the week after them
    std::unique_ptr<TestSeason> m_season;
    QPointer<Main_frm> m_frame;
    WindowTest::MessageCatcher m_messages;
};

void tst_Season::initTestCase()
{
    m_league = TestSeason::league(Year);
    for (const League::Team &team : m_league)
        m_division.insert(team.name, team.division);
    m_games = readFixture(m_league, PlayedWeeks + 1);
    // 1999 has a week that ends on an empty slot; 2023's weeks fill all sixteen slots.
    const QHash<int, QVector<int>> weekSizes = {{1999, {15, 15, 14, 14}}, {2023, {16, 16, 16, 16}}};
    QVERIFY(weekSizes.contains(Year));
    QCOMPARE(m_league.size(), Year == 1999 ? 31 : 32);
    for (int week = 1; week <= PlayedWeeks + 1; ++week)
        QCOMPARE(weekOf(m_games, week).size(), weekSizes.value(Year).at(week - 1));
    int pushes = 0, awayCovers = 0;
    for (const Game &game : played()) {
        QVERIFY(!game.away.isEmpty() && !game.home.isEmpty());
        pushes += game.answer == Answer::Push;
        awayCovers += game.answer == Answer::Away;
    }
    QVERIFY(pushes > 0 && awayCovers > 0 && awayCovers + pushes < played().size()); // all three

    m_messages.start(true);
    m_season = std::make_unique<TestSeason>(m_league);
    m_frame = new Main_frm(m_season->path());
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
}

void tst_Season::cleanupTestCase()
{
    WindowTest::closeEverything();
    m_season.reset();
}

// Weeks 1 to 4 typed team by team, Tab from box to box, "Save" moving on to the next week.
void tst_Season::scheduleKeyedThroughTheForm()
{
    m_frame->findChild<QAction *>(QStringLiteral("Schedule"))->trigger();
    auto *form = Windows::open<Schedule_input>();
    QVERIFY(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *week = form->findChild<QLineEdit *>(QStringLiteral("Text1"));

    for (int w = 1; w <= PlayedWeeks + 1; ++w) {
        QCOMPARE(week->text(), QString::number(w));
        const QVector<Game> games = weekOf(m_games, w);
        QTest::mouseClick(WindowTest::scheduleBox(form, 0)->lineEdit(), Qt::LeftButton);
        for (int g = 1; g <= games.size(); ++g) {
            for (const auto side : {ScheduleWeek::Side::Away, ScheduleWeek::Side::Home}) {
                QComboBox *box = WindowTest::scheduleBox(form, Schedule_input::boxIndex(g, side));
                QCOMPARE(QApplication::focusWidget(), box);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                const Game &game = games.at(g - 1);
                QTest::keyClicks(box, side == ScheduleWeek::Side::Away ? game.away : game.home);
                QTest::keyClick(box, Qt::Key_Tab);
            }
        }
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("SSCommand3")),
                          Qt::LeftButton);
        QVERIFY2(m_messages.shown.isEmpty(),
                 qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    }
    form->close();

    for (int w = 1; w <= 24; ++w) {
        const QVector<Game> games = weekOf(m_games, w);
        for (int g = 1; g <= Schema::GamesPerWeek; ++g) {
            const bool scheduled = g <= games.size();
            QCOMPARE(
                m_season
                    ->value(QStringLiteral("SELECT %1 || '@' || %2 FROM Schedule WHERE Week = ?")
                                .arg(Schema::awayField(g), Schema::homeField(g)),
                            {w})
                    .toString(),
                scheduled ? games.at(g - 1).away + QLatin1Char('@') + games.at(g - 1).home
                          : QStringLiteral("No Game@No Game"));
        }
    }
}

QList<const QTextDocument *> tst_Season::shownReports() const
{
    QList<const QTextDocument *> documents;
    for (const ReportViewer *viewer : m_frame->findChildren<ReportViewer *>())
        documents << viewer->view()->document();
    return documents;
}

ReportViewer *tst_Season::newViewer(const QList<const QTextDocument *> &before) const
{
    for (ReportViewer *viewer : m_frame->findChildren<ReportViewer *>()) {
        if (!before.contains(viewer->view()->document()))
            return viewer;
    }
    return nullptr;
}

Statistics_Entry *tst_Season::form() const
{
    return Windows::open<Statistics_Entry>();
}

// Both scores, then the away column, then the home column, each box left with Enter.
void tst_Season::typeBoxScore(const Game &game)
{
    QStringList chain = {QString::fromLatin1(BoxNames[Score][0]),
                         QString::fromLatin1(BoxNames[Score][1])};
    QStringList texts = {QString::number(game.sides[0].stats[Score]),
                         QString::number(game.sides[1].stats[Score])};
    for (const std::size_t side : {0u, 1u}) {
        for (std::size_t stat = FirstDowns; stat < StatCount; ++stat) {
            chain << QString::fromLatin1(BoxNames[stat][side]);
            texts << QString::number(game.sides[side].stats[stat]);
        }
        chain << QString::fromLatin1(PossessionBoxes[side]);
        texts << clock(game.sides[side].possession); // the mask supplies the colon
    }
    for (int i = 0; i < chain.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QCOMPARE(focus->objectName(), chain.at(i));
        QTest::keyClicks(focus, texts.at(i));
        QTest::keyClick(focus, Qt::Key_Return);
    }
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("SSCommand1"));
}

void tst_Season::answer(const Game &game)
{
    auto *dialog = Windows::open<Spread_Coverage>();
    QVERIFY(dialog);
    const char *button = game.answer == Answer::Away   ? "SSCommand1"
                         : game.answer == Answer::Home ? "SSCommand2"
                                                       : "SSCommand3";
    auto *pressed = dialog->findChild<QPushButton *>(QString::fromLatin1(button));
    QCOMPARE(pressed->text(), game.answer == Answer::Away   ? game.away
                              : game.answer == Answer::Home ? game.home
                                                            : QStringLiteral("Push"));
    QTest::mouseClick(pressed, Qt::LeftButton);
    QTRY_VERIFY(!Windows::find(QStringLiteral("Spread_Coverage")));
}

QStringList tst_Season::countFields() const
{
    QStringList fields;
    const QSqlRecord record = m_season->db().database().record(QStringLiteral("teaminfo"));
    for (int i = 0; i < record.count(); ++i) {
        if (record.field(i).metaType().id() != QMetaType::QString)
            fields << record.fieldName(i);
    }
    return fields;
}

Expected tst_Season::expectedAfter(int posted) const
{
    return tally(m_games.mid(0, posted), m_league, countFields());
}

int tst_Season::gamesThrough(int week) const
{
    return int(std::count_if(m_games.cbegin(), m_games.cend(),
                             [week](const Game &game) { return game.week <= week; }));
}

// The sheet of `week`, built by the window on its own timer, against the series and division
// records of the `posted` games.
void tst_Season::buildMatchups(int week, int posted)
{
    const QList<const QTextDocument *> before = shownReports();
    m_frame->findChild<QAction *>(QStringLiteral("Toolbar1_Button2"))->trigger();
    const QPointer<QWidget> window = Windows::find(QStringLiteral("Team_Matchups"));
    QVERIFY(window);
    // The open sheet follows the postings by itself; this waits for the window's own run.
    QSignalSpy run(window->findChild<ReportRunner *>(QStringLiteral("CrystalReport1")),
                   &ReportRunner::runRequested);
    QTRY_VERIFY_WITH_TIMEOUT(run.size() == 1, 5000);
    const auto *sheet = qobject_cast<ReportViewer *>(
        Windows::find(QStringLiteral("ReportViewer Kv_match_analysis.rpt")));
    QVERIFY(sheet);
    QCOMPARE(sheet->report().fileName, QStringLiteral("Kv_match_analysis.rpt"));
    QVERIFY(!sheet->report().table.rows.isEmpty());
    m_frame->activateWindow(); // back to the main frame: the wait window goes
    QTRY_VERIFY(window.isNull());
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));

    const Expected e = expectedAfter(posted);
    const QVector<Game> games = weekOf(m_games, week);
    int series = 0, records = 0; // games behind the sheet's figures
    for (int n = 1; n <= Schema::GamesPerWeek; ++n) {
        QSqlQuery q = m_season->db().prepare(
            QStringLiteral("SELECT Away, Home, SRW, SRL, SRT, DIVA, DIVAW, DIVAL, DIVAT, DIVH, "
                           "DIVHW, DIVHL, DIVHT FROM this_weeks_games WHERE game = ?"));
        q.addBindValue(n);
        QVERIFY(q.exec() && q.next());
        QStringList row;
        for (int i = 0; i < 13; ++i)
            row << q.value(i).toString();
        QStringList expected;
        if (n > games.size()) {
            expected = QStringList{QStringLiteral("No Game"), QStringLiteral("No Game"),
                                   QStringLiteral("0"),       QStringLiteral("0"),
                                   QStringLiteral("0"),       QString(),
                                   QStringLiteral("0"),       QStringLiteral("0"),
                                   QStringLiteral("0"),       QString(),
                                   QStringLiteral("0"),       QStringLiteral("0"),
                                   QStringLiteral("0")};
        } else {
            const Game &game = games.at(n - 1);
            const auto headToHead = e.series.value(game.away).value(game.home);
            const auto against = [&](const QString &team, const QString &division) {
                const Totals t = e.teams.value(team);
                QStringList record;
                for (const char *result : Results)
                    record << QString::number(
                        t.value(divisionKey(division) + QLatin1String(result)));
                return record;
            };
            expected = QStringList{game.away,
                                   game.home,
                                   QString::number(headToHead[0]),
                                   QString::number(headToHead[1]),
                                   QString::number(headToHead[2]),
                                   m_division.value(game.home)} +
                       against(game.away, m_division.value(game.home)) +
                       QStringList{m_division.value(game.away)} +
                       against(game.home, m_division.value(game.away));
        }
        QCOMPARE(row, expected);
        for (int i : {2, 3, 4})
            series += expected.at(i).toInt();
        for (int i : {6, 7, 8, 10, 11, 12})
            records += expected.at(i).toInt();
    }
    // No pair of these weeks met in an earlier week: only this week's games played so far give
    // series figures.
    QVERIFY(records > 0);
    QCOMPARE(series > 0, posted > gamesThrough(week - 1));
}

void tst_Season::playWeek_data()
{
    QTest::addColumn<int>("week");
    QTest::newRow("week 1") << 1;
    QTest::newRow("week 2") << 2;
    QTest::newRow("week 3") << 3; // 1999: fourteen games, so slot 15 holds no game
}

// Every game of the week keyed, saved and answered; then the sheet of the week after.
void tst_Season::playWeek()
{
    QFETCH(int, week);
    m_frame->findChild<QAction *>(QStringLiteral("Toolbar1_Button1"))->trigger();
    QTRY_VERIFY(form() && QApplication::focusWidget() &&
                QApplication::focusWidget()->objectName() == QLatin1String("AwayScore"));
    Statistics_Entry *entry = form();
    const QVector<Game> games = weekOf(m_games, week);
    for (int g = 1; g <= games.size(); ++g) {
        const Game &game = games.at(g - 1);
        QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label34"))->text(),
                 QStringLiteral("Week: %1").arg(week));
        QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label35"))->text(),
                 QStringLiteral("Game: %1").arg(g));
        QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label32"))->text(), game.away);
        QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label33"))->text(), game.home);
        typeBoxScore(game);
        if (g % 2) // Enter on "&Save", or a click on it
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::mouseClick(entry->findChild<QPushButton *>(QStringLiteral("SSCommand1")),
                              Qt::LeftButton);
        QVERIFY2(m_messages.shown.isEmpty(),
                 qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
        answer(game);
        if (g == games.size())
            break;
        QVERIFY2(m_messages.shown.isEmpty(),
                 qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame));
        if (week == 2 && g == 8) {
            // A look at this week's sheet halfway, then back to the form for game 9.
            buildMatchups(week, gamesThrough(1) + g);
            m_frame->findChild<QAction *>(QStringLiteral("ES"))->trigger();
            QTRY_COMPARE(QApplication::focusWidget(),
                         entry->findChild<QWidget *>(QStringLiteral("AwayScore")));
        }
    }
    // After the last slot the form goes on with game 1 of the next week; a week that ends on a
    // slot without a game closes it.
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("That was the final game for the week!")});
    m_messages.shown.clear();
    if (games.size() == Schema::GamesPerWeek) {
        QCOMPARE(form(), entry);
        QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label34"))->text(),
                 QStringLiteral("Week: %1").arg(week + 1));
        QCOMPARE(entry->findChild<QLabel *>(QStringLiteral("Label35"))->text(),
                 QStringLiteral("Game: 1"));
    } else {
        QTRY_VERIFY(!form());
    }
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QStringLiteral("%1\r\n1\r\n").arg(week + 1).toLatin1());

    buildMatchups(week + 1, gamesThrough(week));
}

void tst_Season::seasonTotals()
{
    const Expected e = expectedAfter(gamesThrough(PlayedWeeks));
    const QStringList fields = countFields();
    for (const League::Team &team : m_league) {
        QSqlQuery q =
            m_season->db().prepare(QStringLiteral("SELECT * FROM teaminfo WHERE teamname = ?"));
        q.addBindValue(team.name);
        QVERIFY(q.exec() && q.next());
        const Totals &t = e.teams.value(team.name);
        for (const QString &field : fields) {
            const double stored = q.value(field).toDouble(), wanted = t.value(field);
            if (std::abs(stored - wanted) > 1e-9)
                QFAIL(qPrintable(QStringLiteral("%1 %2: %3, expected %4")
                                     .arg(team.name, field)
                                     .arg(stored, 0, 'g', 12)
                                     .arg(wanted, 0, 'g', 12)));
        }
        QCOMPARE(q.value(QStringLiteral("division")).toString(), team.division);
        QCOMPARE(q.value(QStringLiteral("fieldtype")).toString(), team.fieldType);
    }
    // Each game counted for both teams.
    QCOMPARE(m_season->value(QStringLiteral("SELECT SUM(totalgamesplayed) FROM teaminfo")).toInt(),
             2 * played().size());
    // Every division of the league has had games against it counted, so none was left out.
    for (const League::Team &team : m_league) {
        const QString key = divisionKey(team.division);
        QVERIFY2(
            m_season->value(QStringLiteral("SELECT SUM(%1wins + %1losses + %1ties) FROM teaminfo")
                                .arg(key))
                    .toInt() > 0,
            qPrintable(team.division));
    }
}

void tst_Season::seriesTables()
{
    const Expected e = expectedAfter(gamesThrough(PlayedWeeks));
    int games = 0;
    for (const League::Team &team : m_league) {
        QSqlQuery q =
            m_season->db().prepare(QStringLiteral("SELECT Opponent, Wins, Losses, Ties FROM %1")
                                       .arg(LeagueDatabase::quoteIdentifier(team.name)));
        QVERIFY(q.exec());
        while (q.next()) {
            const auto wanted = e.series.value(team.name).value(q.value(0).toString());
            const std::array<int, 3> stored = {q.value(1).toInt(), q.value(2).toInt(),
                                               q.value(3).toInt()};
            QCOMPARE(stored, wanted);
            games += stored[0] + stored[1] + stored[2];
        }
    }
    QCOMPARE(games, 2 * played().size()); // every game in both teams' tables
}

// "week away score home score" of each played game, in the order they were keyed.
QStringList tst_Season::playedScores() const
{
    QStringList lines;
    for (const Game &game : played())
        lines << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(game.week)
                     .arg(game.away)
                     .arg(game.sides[0].stats[Score])
                     .arg(game.home)
                     .arg(game.sides[1].stats[Score]);
    return lines;
}

void tst_Season::scoreLog()
{
    QSqlQuery q = m_season->db().prepare(QStringLiteral(
        "SELECT Week, Teamaway, awayscore, Teamhome, homescore FROM scores ORDER BY rowid"));
    QVERIFY(q.exec());
    QStringList stored;
    while (q.next())
        stored << scoreLine({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)});
    QCOMPARE(stored, playedScores());
}

// The nine reports stepped through with the arrow key on the tool bar's list, each checked for
// figures worked out here.
void tst_Season::everyReportThroughTheList()
{
    const Expected e = expectedAfter(gamesThrough(PlayedWeeks));
    using Figure = std::function<double(const Totals &)>;
    const auto field = [](const char *name) {
        return Figure([name](const Totals &t) { return t.value(QLatin1String(name)); });
    };
    const auto both = [](const char *a, const char *b) {
        return Figure([a, b](const Totals &t) {
            return t.value(QLatin1String(a)) + t.value(QLatin1String(b));
        });
    };
    const struct
    {
        const char *file;
        const char *title;
        QVector<QPair<const char *, Figure>> figures; // column of a team's row
    } reports[] = {
        {"Power.rpt",
         "Power Rankings",
         {{"wins", field("wins")}, {"pointsagainst", field("pointsagainst")}}},
        {"Rushing.rpt",
         "Rushing",
         {{"offrushingyards", field("offrushingyards")}, {"defrushes", field("defrushes")}}},
        {"Passing.rpt",
         "Passing",
         {{"completions", field("completions")}, {"sacksgained", field("sacksgained")}}},
        {"Yards_Per_Point.rpt", "Yards per Point", {{"yards", both("offrushingyards", "passing")}}},
        {"Yards_Per_Play.rpt",
         "Yards per Play",
         {{"defplays",
           [](const Totals &t) {
               return t.value(QStringLiteral("defrushes")) +
                      t.value(QStringLiteral("passingattemptsagainst")) +
                      t.value(QStringLiteral("sacksgained"));
           }}}},
        {"Take_Give.rpt",
         "Take Away/Give Away",
         {{"takeaways", both("intmade", "fumblesrecovered")},
          {"giveaways", both("int", "fumbleslost")}}},
        {"Prediction.rpt", "Predictions", {}},
        {"Scoring.rpt",
         "Scoring",
         {{"homewins", field("homewins")}, {"pointsfor", field("pointsfor")}}},
        {"Scores.rpt", "Scores", {}},
    };

    auto *combo = m_frame->findChild<QComboBox *>(QStringLiteral("Combo1"));
    QCOMPARE(combo->currentIndex(), -1); // the "Reports:" prompt
    for (const auto &spec : reports) {
        const QList<const QTextDocument *> before = shownReports();
        combo->setFocus(Qt::MouseFocusReason); // each report takes the focus; back to the list
        QTest::keyClick(combo, Qt::Key_Down);
        QVERIFY2(m_messages.shown.isEmpty(),
                 qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
        const ReportViewer *viewer = newViewer(before);
        QVERIFY2(viewer, spec.file);
        QCOMPARE(viewer->report().fileName, QString::fromLatin1(spec.file));
        QCOMPARE(viewer->windowTitle(), QString::fromLatin1(spec.title));
        QVERIFY(viewer->view()->toPlainText().contains(QString::fromLatin1(spec.title)));
        const ReportTable &table = viewer->report().table;
        const QString file = QString::fromLatin1(spec.file);
        if (file == QLatin1String("Scores.rpt")) {
            QStringList shownGames;
            for (const auto &row : table.rows) {
                QVector<QVariant> fields;
                for (const char *name : {"Week", "away", "awayscore", "home", "homescore"})
                    fields << row.at(table.column(QLatin1String(name)));
                shownGames << scoreLine(fields);
            }
            QCOMPARE(shownGames, playedScores());
            continue;
        }
        if (file == QLatin1String("Prediction.rpt")) {
            // The week of the cursor, with each side's record against the spread so far.
            const QVector<Game> next = weekOf(m_games, PlayedWeeks + 1);
            QCOMPARE(table.rows.size(), next.size());
            for (int i = 0; i < next.size(); ++i) {
                const auto &row = table.rows.at(i);
                QCOMPARE(row.at(table.column(QStringLiteral("away"))).toString(), next.at(i).away);
                QCOMPARE(row.at(table.column(QStringLiteral("home"))).toString(), next.at(i).home);
                QCOMPARE(row.at(table.column(QStringLiteral("awayatsw"))).toDouble(),
                         e.teams.value(next.at(i).away).value(QStringLiteral("coveredytd")));
                QCOMPARE(row.at(table.column(QStringLiteral("homeatsp"))).toDouble(),
                         e.teams.value(next.at(i).home).value(QStringLiteral("pushytd")));
            }
            continue;
        }
        QCOMPARE(table.rows.size(), m_league.size());
        for (const auto &row : table.rows) {
            const Totals t = e.teams.value(row.at(table.column(QStringLiteral("team"))).toString());
            QVERIFY(!t.isEmpty());
            for (const auto &[column, figure] : spec.figures) {
                const int at = table.column(QLatin1String(column));
                QVERIFY2(at >= 0, column);
                QCOMPARE(row.at(at).toDouble(), figure(t));
            }
        }
    }
    QCOMPARE(combo->currentText(), QStringLiteral("Scores"));
}

QTEST_MAIN(tst_Season)
#include "tst_season.moc"
