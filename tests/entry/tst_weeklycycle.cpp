#include "support/BoxScoreFixture.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "entry/SeasonVerification.h"
#include "entry/WeeklyCycle.h"
#include "lines/GameLines.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/OpenSeason.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

using Answer = SpreadCounters::Answer;
using State = WeeklyCycle::State;

Q_DECLARE_METATYPE(SpreadCounters::Answer)

// The weekly cycle without windows: posting, the spread question and its answer, the move to the
// next game and the week's backup, on a season opened as the frame opens it.
class tst_WeeklyCycle : public QObject
{
    Q_OBJECT
private slots:
    void postAnswerAdvance_data();
    void postAnswerAdvance();
    void unansweredQuestion_data();
    void unansweredQuestion();
    void emptiedSlotEndsTheWeek_data();
    void emptiedSlotEndsTheWeek();
    void repostingAPostedGame_data();
    void repostingAPostedGame();
    void correctionAsksAgainAndStays();
    void progressFileThatCannotBeWrittenIsANote();
    void theLineSettlesTheAnswer_data();
    void theLineSettlesTheAnswer();
    void theAnswerFollowsAChangedLine();
};

namespace {

const QString FinalGame = QStringLiteral("That was the final game for the week!");
// Past a week's last game, where its earlier games are not posted.
QString gamesLeft(const char *games)
{
    return QStringLiteral("Week 1 still has %1 not posted; Menu \u2192 Go to Game\u2026 reaches "
                          "them.")
        .arg(QString::fromLatin1(games));
}

// Week 1: Buffalo at Miami, Green Bay at St. Louis, "No Game" up to game 16, St. Louis at Green
// Bay; week 2: Miami at Green Bay; week 24, the last: Buffalo at St. Louis.
struct Season
{
    Season()
    {
        files.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
        files.setGame(1, 2, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"));
        files.setGame(1, 16, QStringLiteral("St. Louis"), QStringLiteral("Green Bay"));
        files.setGame(2, 1, QStringLiteral("Miami"), QStringLiteral("Green Bay"));
        files.setGame(24, 1, QStringLiteral("Buffalo"), QStringLiteral("St. Louis"));
        open.open(files.path(), ShippedData::path(QStringLiteral("reports")));
    }

    QByteArray progressFile() const
    {
        return TestFiles::read(files.filePath(QString::fromLatin1(SeasonProgress::FileName)));
    }
    // Each team's covered, not covered and push counters, ytd and all games, in one text.
    QString spreadCounters(const QString &team) const
    {
        QStringList counts;
        for (const char *field : {"coveredytd", "coverdallgames", "dncoverytd", "dncoverallgames",
                                  "pushytd", "pushallgames"})
            counts << QString::number(files.team(team, QString::fromLatin1(field)));
        return counts.join(QLatin1Char(' '));
    }

    TestSeason files;
    OpenSeason open;
};

BoxScore::Game boxScore(const QString &away, const QString &home, int awayScore = 21,
                        int homeScore = 20)
{
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("AwayScore"), QString::number(awayScore));
    texts.insert(QStringLiteral("HomeScores"), QString::number(homeScore));
    return BoxScore::read(texts, away, home).game;
}

// The counters `answer` leaves, from nothing, for the away and the home team.
QStringList countersAfter(Answer answer)
{
    const QString covered = QStringLiteral("1 1 0 0 0 0");
    const QString notCovered = QStringLiteral("0 0 1 1 0 0");
    const QString push = QStringLiteral("0 0 0 0 1 1");
    switch (answer) {
    case Answer::AwayCovered:
        return {covered, notCovered};
    case Answer::HomeCovered:
        return {notCovered, covered};
    case Answer::Push:
        break;
    }
    return {push, push};
}

const QString NoCounters = QStringLiteral("0 0 0 0 0 0");

// Posts the cursor's game with the cycle, as "&Save" does with the boxes filled.
QStringList postTheCursorsGame(WeeklyCycle &cycle)
{
    const GameAdvance::Slot slot = cycle.slot();
    return cycle.PostGame([&] { return std::optional(boxScore(slot.away, slot.home)); });
}

} // namespace

void tst_WeeklyCycle::postAnswerAdvance_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("blockBackups");
    QTest::addColumn<int>("newWeek");
    QTest::addColumn<int>("newGame");
    QTest::addColumn<QString>("nextAway"); // of the cursor's game, as load() reads it
    QTest::addColumn<bool>("weekOver");
    QTest::addColumn<QString>("status"); // %1: the season folder; empty: no backup
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("next game of the week") << 1 << 1 << Answer::AwayCovered << false << 1 << 2
                                           << "Green Bay" << false << "" << QStringList();
    QTest::newRow("a No Game slot ends the week")
        << 1 << 2 << Answer::Push << false << 2 << 1 << "Miami" << true
        << "Week 1 was backed up to %1/backups/kv98-week-1.mdb."
        << QStringList{FinalGame, gamesLeft("a game")};
    QTest::newRow("after game 16, game 1 of the next week")
        << 1 << 16 << Answer::HomeCovered << false << 2 << 1 << "Miami" << false
        << "Week 1 was backed up to %1/backups/kv98-week-1.mdb."
        << QStringList{FinalGame, gamesLeft("2 games")};
    QTest::newRow("the week's end without a backup")
        << 1 << 2 << Answer::AwayCovered << true << 2 << 1 << "Miami" << true
        << "Week 1 was not backed up: The backup folder \"%1/backups\" cannot be created."
        << QStringList{FinalGame, gamesLeft("a game")};
    QTest::newRow("last game of the season")
        << 24 << 1 << Answer::HomeCovered << false << 25 << 1 << "No Game" << true
        << "Week 24 was backed up to %1/backups/kv98-week-24.mdb." << QStringList{FinalGame};
}

void tst_WeeklyCycle::postAnswerAdvance()
{
    QFETCH(int, week);
    QFETCH(int, game);
    QFETCH(Answer, answer);
    QFETCH(bool, blockBackups);
    QFETCH(int, newWeek);
    QFETCH(int, newGame);
    QFETCH(QString, nextAway);
    QFETCH(bool, weekOver);
    QFETCH(QString, status);
    Season season;
    if (blockBackups) {
        QFile blocker(season.files.filePath(QStringLiteral("backups")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    season.files.setCursor(week, game);
    WeeklyCycle cycle(season.open);
    cycle.load();
    const GameAdvance::Slot slot = cycle.slot();
    QCOMPARE(cycle.state(), State::Entering);
    QSignalSpy asked(&cycle, &WeeklyCycle::spreadAsked);
    QSignalSpy advanced(&cycle, &WeeklyCycle::advanced);
    QSignalSpy changed(&season.open, &OpenSeason::gameChanged);
    QSignalSpy moved(&season.open, &OpenSeason::cursorMoved);
    QSignalSpy statuses(&season.open, &OpenSeason::statusShown);

    QCOMPARE(postTheCursorsGame(cycle), QStringList());
    QCOMPARE(asked.size(), 1);
    QCOMPARE(cycle.state(), State::AwaitingAnswer);
    const WeeklyCycle::Question question = *cycle.question();
    QCOMPARE(question.week, qint16(week));
    QCOMPARE(question.slot, qint16(game));
    QCOMPARE(question.away, slot.away);
    QCOMPARE(question.home, slot.home);
    QCOMPARE(question.then, WeeklyCycle::AfterAnswer::AdvanceGame);
    QVERIFY(question.game);
    QCOMPARE(question.game->awayScore, 21);
    QVERIFY(!question.suggested); // the game has no line
    QCOMPARE(season.files.team(slot.away, QStringLiteral("wins")), 1);
    // The posting moved the cursor; the week's end waits for the answer.
    const SeasonCursor next{qint16(newWeek), qint16(newGame)};
    QCOMPARE(SeasonProgress::read(season.files.db()), next);
    QCOMPARE(season.progressFile(), SeasonProgress::format(next));
    // Until then the cycle stands on the posted game, as the form shows it.
    QCOMPARE(cycle.cursor(), (SeasonCursor{qint16(week), qint16(game)}));
    QCOMPARE(cycle.progress(), GamePosting::Progress::AwaitingAnswer);
    QCOMPARE(advanced.size(), 0);
    QCOMPARE(moved.size(), 0);
    const QString backup =
        season.files.filePath(QStringLiteral("backups/kv98-week-%1.mdb").arg(week));
    QVERIFY(!QFile::exists(backup));
    QCOMPARE(cycle.load(), QStringList());
    QCOMPARE(cycle.slot().away, slot.away);
    QVERIFY(!QFile::exists(backup)); // an activation meanwhile makes no copy either
    QCOMPARE(cycle.state(), State::AwaitingAnswer);

    QTEST(cycle.answer(answer), "messages");
    QCOMPARE((QStringList{season.spreadCounters(slot.away), season.spreadCounters(slot.home)}),
             countersAfter(answer));
    QCOMPARE(cycle.cursor(), next);
    QCOMPARE(season.progressFile(), SeasonProgress::format(next));
    QCOMPARE(cycle.state(), weekOver ? State::WeekOver : State::Entering);
    QVERIFY(!cycle.question());
    QCOMPARE(advanced.size(), 1);
    QCOMPARE(advanced.first().first().value<GameAdvance::Step>().closeForm, weekOver);
    QCOMPARE(moved.size(), 1);
    const QList<QVariant> changedGame{qint16(week), qint16(game)};
    QCOMPARE(changed, (QList<QList<QVariant>>{changedGame, changedGame})); // posted, answered
    const bool backedUp = !status.isEmpty() && !blockBackups;
    QCOMPARE(QFile::exists(backup), backedUp);
    if (backedUp) {
        // The copy holds the answer, and the cursor past the week beside it.
        const LeagueDatabase copy({}, LeagueDatabase::Mode::ReadOnly, backup);
        QVERIFY(SeasonLedger::find(copy, qint16(week), qint16(game), slot.away, slot.home)->answer);
        QCOMPARE(
            TestFiles::read(QString(backup).replace(QStringLiteral(".mdb"), QStringLiteral(".kv"))),
            SeasonProgress::format(next));
    }
    QCOMPARE(statuses.size(), status.isEmpty() ? 0 : 1);
    if (!status.isEmpty())
        QCOMPARE(statuses.first().first().toString(), status.arg(season.files.path()));
    if (!weekOver)
        QCOMPARE(cycle.slot().away, nextAway);

    QCOMPARE(cycle.load(), QStringList());
    QCOMPARE(cycle.slot().away, nextAway);
    QCOMPARE(cycle.state(), State::Entering);
    QCOMPARE(cycle.cursor(), next);
}

void tst_WeeklyCycle::unansweredQuestion_data()
{
    QTest::addColumn<int>("game");     // of week 1
    QTest::addColumn<bool>("removed"); // the game is taken out before the answer
    QTest::newRow("closed without a choice") << 1 << false;
    QTest::newRow("closed without a choice, the week's last") << 2 << false;
    QTest::newRow("the game removed meanwhile") << 1 << true;
}

// Neither keeps a spread counter; the posting has moved the cursor on already. Closed, the
// question ends the advance as an answer does and the game waits in the ledger, unanswered; an
// answer refused leaves the question open and the advance owed.
void tst_WeeklyCycle::unansweredQuestion()
{
    QFETCH(int, game);
    QFETCH(bool, removed);
    Season season;
    season.files.setCursor(1, game);
    WeeklyCycle cycle(season.open);
    cycle.load();
    const GameAdvance::Slot slot = cycle.slot();
    postTheCursorsGame(cycle);
    QSignalSpy advanced(&cycle, &WeeklyCycle::advanced);
    QSignalSpy dismissed(&cycle, &WeeklyCycle::dismissed);
    QSignalSpy moved(&season.open, &OpenSeason::cursorMoved);
    const bool weekOver = game == 2;
    const SeasonCursor next = weekOver ? SeasonCursor{2, 1} : SeasonCursor{1, qint16(game + 1)};
    const QString backup = season.files.filePath(QStringLiteral("backups/kv98-week-1.mdb"));
    if (removed) {
        GamePosting::remove(
            season.files.db(),
            *SeasonLedger::find(season.files.db(), 1, qint16(game), slot.away, slot.home));
        try {
            cycle.answer(Answer::HomeCovered);
            QFAIL("an answer was kept for a game not posted");
        } catch (const KelvaroError &error) {
            QCOMPARE(error.message(),
                     QStringLiteral("The game Buffalo at Miami of week 1 is not posted."));
        }
        QCOMPARE(cycle.state(), State::AwaitingAnswer);
        QCOMPARE(advanced.size(), 0);
        QCOMPARE(moved.size(), 0);
    } else {
        const QStringList weekEnd{FinalGame, gamesLeft("a game")};
        QCOMPARE(cycle.dismiss(), weekOver ? weekEnd : QStringList());
        QCOMPARE(cycle.state(), weekOver ? State::WeekOver : State::Entering);
        QVERIFY(!cycle.question());
        QCOMPARE(dismissed.size(), 1);
        QCOMPARE(advanced.size(), 1);
        QCOMPARE(advanced.first().first().value<GameAdvance::Step>().closeForm, weekOver);
        QCOMPARE(moved.size(), 1);
        const auto posted = SeasonLedger::find(season.files.db(), 1, qint16(game), slot.away,
                                               slot.home, SeasonLedger::Detail::Brief);
        QVERIFY(posted);
        QVERIFY(!posted->answer);
        QCOMPARE(GamePosting::progress(season.files.db(), 1, qint16(game), slot.away, slot.home),
                 GamePosting::Progress::AwaitingAnswer);
        QCOMPARE(cycle.dismiss(), QStringList()); // a second close does nothing more
        QCOMPARE(advanced.size(), 1);
    }
    QCOMPARE(QFile::exists(backup), weekOver && !removed);
    QCOMPARE(season.spreadCounters(slot.away), NoCounters);
    QCOMPARE(season.spreadCounters(slot.home), NoCounters);
    QCOMPARE(cycle.cursor(), (removed ? SeasonCursor{1, qint16(game)} : next));
    QCOMPARE(SeasonProgress::read(season.files.db()), next);
    QCOMPARE(season.progressFile(), SeasonProgress::format(next));
}

void tst_WeeklyCycle::emptiedSlotEndsTheWeek_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("posted");          // week 1's games posted and answered before, from 1
    QTest::addColumn<QStringList>("emptied"); // "week:game" slots set to "No Game" since
    QTest::addColumn<int>("newWeek");
    QTest::addColumn<int>("newGame");
    QTest::addColumn<QString>("nextAway"); // of the cursor's game after
    QTest::addColumn<QStringList>("messages");

    const QString noGame = League::noGame();
    QTest::newRow("the game after the week's posted ones")
        << 1 << 2 << 1 << QStringList{"1:2"} << 2 << 1 << "Miami" << QStringList{FinalGame};
    QTest::newRow("an earlier game left unposted")
        << 1 << 2 << 0 << QStringList{"1:2"} << 2 << 1 << "Miami"
        << QStringList{FinalGame, gamesLeft("a game")};
    QTest::newRow("the next week emptied too waits for its schedule")
        << 1 << 2 << 1 << QStringList{"1:2", "2:1"} << 2 << 1 << noGame << QStringList{FinalGame};
    QTest::newRow("a week's first slot: a bye week waits")
        << 24 << 1 << 0 << QStringList{"24:1"} << 24 << 1 << noGame << QStringList();
    QTest::newRow("the slot still holds a game")
        << 1 << 2 << 1 << QStringList() << 1 << 2 << "Green Bay" << QStringList();
    QTest::newRow("a week past the schedule")
        << 25 << 2 << 0 << QStringList() << 25 << 2 << noGame << QStringList();
}

// Edit Schedule emptied the slot the cursor stands on. Where the week's games end before it, the
// week is over: it ends as the answer to its last game would end it, once, with the week's copy;
// a week whose first slot is empty is not passed by.
void tst_WeeklyCycle::emptiedSlotEndsTheWeek()
{
    QFETCH(int, week);
    QFETCH(int, game);
    QFETCH(int, posted);
    QFETCH(QStringList, emptied);
    QFETCH(int, newWeek);
    QFETCH(int, newGame);
    Season season;
    const LeagueDatabase &db = season.files.db();
    const QStringList aways{QStringLiteral("Buffalo"), QStringLiteral("Green Bay")};
    const QStringList homes{QStringLiteral("Miami"), QStringLiteral("St. Louis")};
    for (int g = 1; g <= posted; ++g) {
        const QString &away = aways.at(g - 1), &home = homes.at(g - 1);
        GamePosting::post(db, 1, qint16(g), boxScore(away, home));
        SpreadCounters::record(db, *SeasonLedger::find(db, 1, qint16(g), away, home),
                               Answer::AwayCovered);
    }
    for (const QString &slot : std::as_const(emptied))
        season.files.setGame(slot.section(QLatin1Char(':'), 0, 0).toInt(),
                             slot.section(QLatin1Char(':'), 1).toInt(), League::noGame(),
                             League::noGame());
    season.files.setCursor(week, game);
    WeeklyCycle cycle(season.open);
    QSignalSpy advanced(&cycle, &WeeklyCycle::advanced);
    QSignalSpy moved(&season.open, &OpenSeason::cursorMoved);
    QSignalSpy statuses(&season.open, &OpenSeason::statusShown);

    QTEST(cycle.load(), "messages");
    const SeasonCursor next{qint16(newWeek), qint16(newGame)};
    const bool weekEnded = !(next == SeasonCursor{qint16(week), qint16(game)});
    QCOMPARE(cycle.cursor(), next);
    QCOMPARE(SeasonProgress::read(db), next);
    QCOMPARE(season.progressFile(), SeasonProgress::format(next));
    QCOMPARE(cycle.state(), weekEnded ? State::WeekOver : State::Entering);
    QCOMPARE(advanced.size(), weekEnded ? 1 : 0);
    QCOMPARE(moved.size(), weekEnded ? 1 : 0);
    const QString backup = season.files.filePath(QStringLiteral("backups/kv98-week-1.mdb"));
    QCOMPARE(QFile::exists(backup), weekEnded);
    if (weekEnded) {
        QVERIFY(advanced.first().first().value<GameAdvance::Step>().closeForm);
        // The copy holds every game posted, and beside it the cursor past the week.
        const LeagueDatabase copy({}, LeagueDatabase::Mode::ReadOnly, backup);
        QCOMPARE(SeasonLedger::all(copy).size(), posted);
        QCOMPARE(
            TestFiles::read(QString(backup).replace(QStringLiteral(".mdb"), QStringLiteral(".kv"))),
            SeasonProgress::format(next));
        QCOMPARE(statuses.size(), 1);
        QCOMPARE(statuses.first().first().toString(),
                 QStringLiteral("Week 1 was backed up to %1.").arg(backup));
    }
    QCOMPARE(SeasonLedger::all(db).size(), posted); // nothing is posted or taken back

    // The next activation reads the game the cursor stands on now and moves it no further.
    QCOMPARE(cycle.load(), QStringList());
    QCOMPARE(cycle.cursor(), next);
    QCOMPARE(cycle.state(), State::Entering);
    QCOMPARE(advanced.size(), weekEnded ? 1 : 0);
    QTEST(cycle.slot().away, "nextAway");
}

void tst_WeeklyCycle::repostingAPostedGame_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<bool>("answered"); // before the cycle opens
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("newGame"); // of week 1, or 1 of week 2 when 0

    QTest::newRow("awaiting its answer")
        << 1 << false << QStringList{QStringLiteral("This game has already been posted.")} << 1;
    const QString movesOn = QStringLiteral(
        "This game has already been posted and its spread recorded; on to the next game.");
    QTest::newRow("answered") << 1 << true << QStringList{movesOn} << 2;
    QTest::newRow("answered, the week's last")
        << 2 << true << QStringList{movesOn, FinalGame, gamesLeft("a game")} << 0;
}

// A stop between the posting, the answer and the move leaves the slot posted: "&Save" on it asks
// again, or moves on without counting the spread twice; the box score is not read again.
void tst_WeeklyCycle::repostingAPostedGame()
{
    QFETCH(int, game);
    QFETCH(bool, answered);
    QFETCH(QStringList, messages);
    QFETCH(int, newGame);
    Season season;
    const LeagueDatabase &db = season.files.db();
    season.files.setCursor(1, game);
    const QString away = game == 1 ? QStringLiteral("Buffalo") : QStringLiteral("Green Bay");
    const QString home = game == 1 ? QStringLiteral("Miami") : QStringLiteral("St. Louis");
    GamePosting::post(db, 1, qint16(game), boxScore(away, home));
    if (answered)
        SpreadCounters::record(db, *SeasonLedger::find(db, 1, qint16(game), away, home),
                               Answer::AwayCovered);
    WeeklyCycle cycle(season.open);
    cycle.load();
    QSignalSpy asked(&cycle, &WeeklyCycle::spreadAsked);
    QSignalSpy advanced(&cycle, &WeeklyCycle::advanced);

    int readings = 0;
    QCOMPARE(cycle.PostGame([&] {
        ++readings;
        return std::optional(boxScore(away, home));
    }),
             messages);
    QCOMPARE(readings, 0);
    QCOMPARE(season.files.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    QCOMPARE(season.files.team(away, QStringLiteral("wins")), 1);
    QCOMPARE(season.spreadCounters(away),
             answered ? countersAfter(Answer::AwayCovered).first() : NoCounters);
    const SeasonCursor next = newGame ? SeasonCursor{1, qint16(newGame)} : SeasonCursor{2, 1};
    QCOMPARE(cycle.cursor(), next);
    QCOMPARE(season.progressFile(), SeasonProgress::format(next));
    QCOMPARE(asked.size(), answered ? 0 : 1);
    QCOMPARE(advanced.size(), answered ? 1 : 0);
    QCOMPARE(cycle.state(), !answered ? State::AwaitingAnswer
                            : newGame ? State::Entering
                                      : State::WeekOver);
    if (!answered)
        QCOMPARE(cycle.question()->slot, qint16(game));
}

// A score typed as 21-20 instead of 17-24: the figures are replaced, the question comes back with
// the answer given before, and the cursor stays on the game after.
void tst_WeeklyCycle::correctionAsksAgainAndStays()
{
    Season season;
    const QString buffalo = QStringLiteral("Buffalo"), miami = QStringLiteral("Miami");
    WeeklyCycle cycle(season.open);
    cycle.load();
    postTheCursorsGame(cycle);
    cycle.answer(Answer::AwayCovered);
    QCOMPARE(cycle.cursor(), (SeasonCursor{1, 2}));
    QSignalSpy asked(&cycle, &WeeklyCycle::spreadAsked);
    QSignalSpy advanced(&cycle, &WeeklyCycle::advanced);
    QSignalSpy changed(&season.open, &OpenSeason::gameChanged);

    cycle.correct(*SeasonLedger::find(season.files.db(), 1, 1, buffalo, miami),
                  boxScore(buffalo, miami, 17, 24));
    QCOMPARE(season.files.team(buffalo, QStringLiteral("wins")), 0);
    QCOMPARE(season.files.team(buffalo, QStringLiteral("losses")), 1);
    QCOMPARE(season.files.team(miami, QStringLiteral("pointsfor")), 24);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(cycle.state(), State::AwaitingAnswer);
    QCOMPARE(cycle.question()->then, WeeklyCycle::AfterAnswer::Stay);
    QCOMPARE(cycle.question()->suggested, std::optional(Answer::AwayCovered));
    QCOMPARE(cycle.question()->game->homeScore, 24);

    QCOMPARE(cycle.answer(Answer::HomeCovered), QStringList());
    QCOMPARE((QStringList{season.spreadCounters(buffalo), season.spreadCounters(miami)}),
             countersAfter(Answer::HomeCovered));
    QCOMPARE(cycle.state(), State::Entering);
    QCOMPARE(cycle.cursor(), (SeasonCursor{1, 2}));
    QCOMPARE(season.progressFile(), SeasonProgress::format({1, 2}));
    QCOMPARE(advanced.size(), 0);
    QCOMPARE(changed.size(), 2); // corrected, answered
}

void tst_WeeklyCycle::theLineSettlesTheAnswer_data()
{
    QTest::addColumn<QVariant>("spread"); // Miami, at home, favoured by; none: no line
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QString>("refusal"); // empty: kept

    // Buffalo wins 21-20 at Miami.
    const QString byTheLine = QStringLiteral("Buffalo 21 at Miami 20 \u2014 line Miami \u22123.5: "
                                             "by that line, Buffalo covered, not %1.\n\nIf the "
                                             "line is wrong, change the line instead; the answer "
                                             "follows it.");
    QTest::newRow("a push on a half-point line")
        << QVariant(3.5) << Answer::Push << byTheLine.arg(QStringLiteral("Push"));
    QTest::newRow("the other side of a half-point line")
        << QVariant(3.5) << Answer::HomeCovered << byTheLine.arg(QStringLiteral("Miami covered"));
    QTest::newRow("the side the line gives") << QVariant(3.5) << Answer::AwayCovered << QString();
    QTest::newRow("a push on the exact number") << QVariant(-1.0) << Answer::Push << QString();
    QTest::newRow("without a line, the user's answer")
        << QVariant() << Answer::HomeCovered << QString();
}

void tst_WeeklyCycle::theLineSettlesTheAnswer()
{
    QFETCH(QVariant, spread);
    QFETCH(Answer, answer);
    QFETCH(QString, refusal);
    Season season;
    if (spread.isValid())
        season.files.exec(QStringLiteral("INSERT INTO lines (week, away, home, spread) "
                                         "VALUES (1, 'Buffalo', 'Miami', ?)"),
                          {spread});
    WeeklyCycle cycle(season.open);
    cycle.load();
    postTheCursorsGame(cycle);
    QVERIFY(cycle.question());
    if (spread.isValid())
        QCOMPARE(cycle.question()->suggested,
                 std::optional(spread.toDouble() == -1 ? Answer::Push : Answer::AwayCovered));

    if (refusal.isEmpty()) {
        cycle.answer(answer);
        QCOMPARE(season.spreadCounters(QStringLiteral("Buffalo")), countersAfter(answer).first());
        return;
    }
    try {
        cycle.answer(answer);
        QFAIL("an answer the line contradicts was kept");
    } catch (const KelvaroError &error) {
        QCOMPARE(error.message(), refusal);
    }
    QCOMPARE(cycle.state(), State::AwaitingAnswer);
    QCOMPARE(season.spreadCounters(QStringLiteral("Buffalo")), NoCounters);
    QCOMPARE(season.progressFile(), SeasonProgress::format({1, 2})); // moved with the posting
}

// A line typed after the game was answered: the answer follows it when the line is stored, and
// Verify Season names a line changed behind the cycle's back.
void tst_WeeklyCycle::theAnswerFollowsAChangedLine()
{
    Season season;
    WeeklyCycle cycle(season.open);
    cycle.load();
    postTheCursorsGame(cycle);  // Buffalo 21 at Miami 20
    cycle.answer(Answer::Push); // no line yet: the user's answer
    const LeagueDatabase &db = season.files.db();
    GameLines::Line line;
    line.week = 1;
    line.away = QStringLiteral("Buffalo");
    line.home = QStringLiteral("Miami");
    line.spread = 3;
    GameLines::setLines(db, {line}, GameLines::typed(),
                        [&] { QCOMPARE(SpreadCounters::followLines(db, {line}), 1); });
    QCOMPARE(season.spreadCounters(QStringLiteral("Buffalo")),
             countersAfter(Answer::AwayCovered).first());
    QCOMPARE(season.spreadCounters(QStringLiteral("Miami")),
             countersAfter(Answer::AwayCovered).last());
    QVERIFY(SeasonVerification::verify(db).answersAgainstLines.isEmpty());
    QVERIFY(SeasonVerification::verify(db).differences.isEmpty());

    season.files.exec(QStringLiteral("UPDATE lines SET spread = -3.5"));
    QCOMPARE(SeasonVerification::verify(db).answersAgainstLines,
             QStringList{QStringLiteral("week 1: Buffalo 21 at Miami 20 \u2014 line Buffalo "
                                        "\u22123.5: the answer kept is Buffalo covered; by the "
                                        "line, Miami covered.")});
}

// The database keeps the cursor, so a GTL.kv that cannot be written stops neither the posting nor
// the answer to a game posted before: the cycle moves on and the status line says why.
void tst_WeeklyCycle::progressFileThatCannotBeWrittenIsANote()
{
    Season season;
    const LeagueDatabase &db = season.files.db();
    season.files.setCursor(1, 1);
    GamePosting::post(db, 1, 1, boxScore(QStringLiteral("Buffalo"), QStringLiteral("Miami")));
    WeeklyCycle cycle(season.open);
    cycle.load();
    const QString progress = season.files.filePath(QString::fromLatin1(SeasonProgress::FileName));
    QVERIFY(QFile::remove(progress) && QDir().mkdir(progress));
    QSignalSpy statuses(&season.open, &OpenSeason::statusShown);

    QCOMPARE(postTheCursorsGame(cycle), // posted already: asked again
             QStringList{QStringLiteral("This game has already been posted.")});
    QCOMPARE(cycle.answer(Answer::AwayCovered), QStringList());
    QCOMPARE(cycle.cursor(), (SeasonCursor{1, 2}));
    QCOMPARE(SeasonProgress::stored(db), std::optional(SeasonCursor{1, 2}));
    QCOMPARE(statuses.size(), 1);
    QVERIFY2(statuses.first().first().toString().contains(progress),
             qPrintable(statuses.first().first().toString()));

    postTheCursorsGame(cycle); // a posting of its own follows the same rule
    QCOMPARE(statuses.size(), 2);
    QCOMPARE(SeasonProgress::stored(db), std::optional(SeasonCursor{2, 1}));
}

QTEST_GUILESS_MAIN(tst_WeeklyCycle)
#include "tst_weeklycycle.moc"
