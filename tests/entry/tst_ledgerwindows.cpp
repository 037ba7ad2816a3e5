#include "support/EntryFormTyping.h"
#include "support/FrameFixture.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "entry/GamePosting.h"
#include "entry/SeasonVerification.h"
#include "entry/ui/Go_To_Game.h"
#include "entry/ui/Posted_Games.h"
#include "entry/ui/Spread_Coverage.h"
#include "entry/ui/Statistics_Entry.h"
#include "store/OpenSeason.h"
#include "web/ui/Weather_frm.h"
#include "widgets/Windows.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>

// Posted games corrected, removed and answered anew as a user does it, through the windows; the
// season checked against figures the test works out itself; the cursor moved to a postponed
// game; the season verified, repaired and restored from a backup.
class tst_LedgerWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void correctAGame();
    void correctAGameKnownByItsScores_data();
    void correctAGameKnownByItsScores();
    void removeAGame();
    void changeTheSpreadAnswer();
    void goToAPostponedGame();
    void anUnansweredGameIsSaidPlainly();
    void keyboardInTheListWindows();
    void verifyAndRepair();
    void verifyCountsInWords_data();
    void verifyCountsInWords();
    void restoreABackup();
    void escapeCloses_data();
    void escapeCloses();
    void noBackupsYet();

private:
    void trigger(const char *action);
    // Keys the box score of the cursor's game with these scores and answers `button`.
    void keyGame(int awayScore, int homeScore, const char *button);
    Posted_Games *postedGames();
    void pickRow(QTableWidget *table, int row);
    void click(QWidget *window, const char *button);
    Spread_Coverage *dialog() const { return Windows::open<Spread_Coverage>(); }
    qint64 team(const char *name, const char *field) const
    {
        return m_season->team(QString::fromLatin1(name), QString::fromLatin1(field));
    }

    std::unique_ptr<TestSeason> m_season;
    Main_frm *m_frame = nullptr;
    WindowTest::MessageCatcher m_messages;
};

namespace {

QHash<QString, QString> boxScoreWith(int awayScore, int homeScore)
{
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("AwayScore"), QString::number(awayScore));
    texts.insert(QStringLiteral("HomeScores"), QString::number(homeScore));
    return texts;
}

} // namespace

void tst_LedgerWindows::init()
{
    WindowTest::openWeekOne(m_messages, m_season, m_frame, [](TestSeason &season) {
        season.setGame(2, 1, QStringLiteral("Miami"), QStringLiteral("Green Bay"));
    });
}

void tst_LedgerWindows::cleanup()
{
    WindowTest::closeEverything();
    m_season.reset();
}

void tst_LedgerWindows::trigger(const char *action)
{
    m_frame->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    QTest::qWait(20);
}

void tst_LedgerWindows::keyGame(int awayScore, int homeScore, const char *button)
{
    if (!Windows::open<Statistics_Entry>())
        trigger("ES");
    Statistics_Entry *form = Windows::open<Statistics_Entry>();
    QVERIFY(form);
    EntryFormTyping::saveBoxScore(form, boxScoreWith(awayScore, homeScore));
    QVERIFY(dialog());
    click(dialog(), button);
}

Posted_Games *tst_LedgerWindows::postedGames()
{
    trigger("PostedGames");
    return Windows::open<Posted_Games>();
}

void tst_LedgerWindows::pickRow(QTableWidget *table, int row)
{
    QVERIFY(table->rowCount() > row);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(row, 0)).center());
}

void tst_LedgerWindows::click(QWidget *window, const char *button)
{
    QTest::mouseClick(WindowTest::child<QPushButton>(window, button), Qt::LeftButton);
    QTest::qWait(20);
}

// A score typed as 32 instead of 23: the correction turns Buffalo's win into a loss everywhere,
// and the spread question comes back with the old answer picked.
void tst_LedgerWindows::correctAGame()
{
    keyGame(32, 27, "SSCommand1"); // Buffalo covered
    keyGame(10, 3, "SSCommand3");
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("2\r\n1\r\n"));
    m_messages.shown.clear();

    Posted_Games *list = postedGames();
    QVERIFY(list);
    auto *games = WindowTest::child<QTableWidget>(list, "GamesList");
    QCOMPARE(games->rowCount(), 2);
    QCOMPARE(games->item(0, 3)->text(), QStringLiteral("32"));
    QCOMPARE(games->item(0, 6)->text(), QStringLiteral("Buffalo"));
    auto *teams = WindowTest::child<QComboBox>(list, "TeamFilter");
    teams->setCurrentIndex(teams->findText(QStringLiteral("St. Louis")));
    QCOMPARE(games->rowCount(), 1);
    QCOMPARE(games->item(0, 4)->text(), QStringLiteral("St. Louis"));
    teams->setCurrentIndex(0);
    auto *weeks = WindowTest::child<QComboBox>(list, "WeekFilter");
    QCOMPARE(weeks->count(), 2); // all weeks, and week 1
    pickRow(games, 0);
    click(list, "Correct");

    Statistics_Entry *form = Windows::open<Statistics_Entry>();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Correcting week 1, game 1"));
    auto *caption = WindowTest::child<QLabel>(form, "Label34");
    QCOMPARE(caption->text(), QStringLiteral("Correcting week 1, game 1"));
    QTRY_VERIFY(form->isVisible());
    QVERIFY2(caption->width() >= caption->sizeHint().width(),
             qPrintable(
                 QStringLiteral("%1 < %2").arg(caption->width()).arg(caption->sizeHint().width())));
    QCOMPARE(WindowTest::child<QLabel>(form, "Label32")->text(), QStringLiteral("Buffalo"));
    QCOMPARE(WindowTest::child<QLineEdit>(form, "AwayScore")->text(), QStringLiteral("32"));
    QCOMPARE(WindowTest::child<QLineEdit>(form, "MaskEdBox2")->displayText(),
             QStringLiteral("28:30"));
    // A blank box is refused as for a new game.
    WindowTest::typeInto(WindowTest::child<QLineEdit>(form, "AwayScore"), QString());
    click(form, "SSCommand1");
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("You have left a blank entry please fix and try again!") +
                         QChar(13)});
    QCOMPARE(team("Buffalo", "wins"), 1);
    m_messages.shown.clear();

    WindowTest::typeInto(WindowTest::child<QLineEdit>(form, "AwayScore"), QStringLiteral("23"));
    click(form, "SSCommand1");
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    QTRY_VERIFY(!Windows::open<Statistics_Entry>());
    QVERIFY(dialog());
    QCOMPARE(dialog()->focusWidget(), WindowTest::child<QPushButton>(dialog(), "SSCommand1"));
    click(dialog(), "SSCommand2"); // Miami covered after all

    // Figures of the two games as they should stand: 23-27 and 10-3.
    QCOMPARE(team("Buffalo", "wins"), 0);
    QCOMPARE(team("Buffalo", "losses"), 1);
    QCOMPARE(team("Buffalo", "pointsfor"), 23);
    QCOMPARE(team("Buffalo", "pointsforaway"), 23);
    QCOMPARE(team("Miami", "wins"), 1);
    QCOMPARE(team("Miami", "homewins"), 1);
    QCOMPARE(team("Miami", "pointsagainst"), 23);
    QCOMPARE(team("Buffalo", "coveredytd"), 0);
    QCOMPARE(team("Buffalo", "dncoverytd"), 1);
    QCOMPARE(team("Miami", "coverdallgames"), 1);
    QCOMPARE(team("Miami", "afceastwins"), 1);
    QCOMPARE(
        m_season->value(QStringLiteral("SELECT Wins FROM \"Miami\" WHERE Opponent = 'Buffalo'"))
            .toInt(),
        1);
    QCOMPARE(m_season
                 ->value(QStringLiteral("SELECT group_concat(awayscore || '-' || homescore) "
                                        "FROM scores"))
                 .toString(),
             QStringLiteral("23-27,10-3"));
    QCOMPARE(m_season->value(QStringLiteral("SELECT mov FROM teaminfo WHERE teamname = 'Buffalo'"))
                 .toDouble(),
             -4.0);
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("2\r\n1\r\n")); // stays
    QCOMPARE(games->item(0, 3)->text(), QStringLiteral("23"));
    QCOMPARE(games->item(0, 6)->text(), QStringLiteral("Miami"));
    QVERIFY(SeasonVerification::verify(m_season->db()).differences.isEmpty());
}

void tst_LedgerWindows::correctAGameKnownByItsScores_data()
{
    QTest::addColumn<bool>("wholeBox"); // the other figures typed too, or left blank
    QTest::newRow("its score alone") << false;
    QTest::newRow("with its box score") << true;
}

// A game imported with its scores alone shows its other figures blank, not as zeros; its score
// corrected, it stays known by its scores alone, so no yardage report counts made-up figures.
void tst_LedgerWindows::correctAGameKnownByItsScores()
{
    QFETCH(bool, wholeBox);
    GamePosting::post(
        m_season->db(), 1, 1,
        BoxScore::read(boxScoreWith(21, 20), QStringLiteral("Buffalo"), QStringLiteral("Miami"))
            .game,
        GamePosting::Known::ScoresOnly, SeasonCursor{1, 2});
    Posted_Games *list = postedGames();
    pickRow(WindowTest::child<QTableWidget>(list, "GamesList"), 0);
    click(list, "Correct");
    Statistics_Entry *form = Windows::open<Statistics_Entry>();
    QVERIFY(form);
    QCOMPARE(WindowTest::child<QLineEdit>(form, "AwayScore")->text(), QStringLiteral("21"));
    QCOMPARE(WindowTest::child<QLineEdit>(form, "HomeScores")->text(), QStringLiteral("20"));
    QCOMPARE(WindowTest::child<QLineEdit>(form, "AwayRushesYards")->text(), QString());
    QCOMPARE(WindowTest::child<QLineEdit>(form, "MaskEdBox1")->displayText(),
             BoxScore::emptyTime());

    if (wholeBox) {
        EntryFormTyping::saveBoxScore(form, boxScoreWith(10, 20));
    } else {
        WindowTest::typeInto(WindowTest::child<QLineEdit>(form, "AwayScore"), QStringLiteral("10"));
        click(form, "SSCommand1");
    }
    QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(QLatin1Char('\n'))));
    QVERIFY(dialog());
    click(dialog(), "SSCommand2");

    QCOMPARE(team("Buffalo", "pointsfor"), 10);
    QCOMPARE(team("Miami", "wins"), 1);
    QCOMPARE(team("Buffalo", "boxscoregames"), wholeBox ? 1 : 0);
    QCOMPARE(team("Buffalo", "offrushingyards"), wholeBox ? 120 : 0);
    QCOMPARE(m_season->value(QStringLiteral("SELECT scoresonly FROM boxscores")).toBool(),
             !wholeBox);
    QVERIFY(m_season->value(QStringLiteral("SELECT awayrushesyards FROM boxscores")).isNull() !=
            wholeBox);
    QVERIFY(SeasonVerification::verify(m_season->db()).differences.isEmpty());
}

void tst_LedgerWindows::removeAGame()
{
    keyGame(21, 20, "SSCommand2");
    keyGame(7, 14, "SSCommand1");
    Posted_Games *list = postedGames();
    auto *games = WindowTest::child<QTableWidget>(list, "GamesList");
    pickRow(games, 0);
    m_messages.shown.clear();
    m_messages.answer = false;
    click(list, "Remove");
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.first().text.contains(
                 QStringLiteral("Remove week 1, game 1: Buffalo 21 at Miami 20?")),
             qPrintable(m_messages.shown.first().text));
    QCOMPARE(team("Buffalo", "wins"), 1); // answered No
    m_messages.answer = true;
    click(list, "Remove");

    // Only Green Bay's and St. Louis's game is left.
    for (const char *name : {"Buffalo", "Miami"}) {
        for (const char *field : {"wins", "losses", "totalgamesplayed", "pointsfor", "passing",
                                  "coveredytd", "dncoverytd", "afceastwins", "grasswin"})
            QCOMPARE(team(name, field), 0);
        QCOMPARE(m_season
                     ->value(QStringLiteral("SELECT top + mov FROM teaminfo WHERE teamname = ?"),
                             {QString::fromLatin1(name)})
                     .toDouble(),
                 0.0);
    }
    QCOMPARE(team("St. Louis", "wins"), 1);
    QCOMPARE(
        m_season->value(QStringLiteral("SELECT group_concat(Teamaway) FROM scores")).toString(),
        QStringLiteral("Green Bay"));
    QCOMPARE(games->rowCount(), 1);
    QCOMPARE(games->item(0, 2)->text(), QStringLiteral("Green Bay"));
}

void tst_LedgerWindows::changeTheSpreadAnswer()
{
    keyGame(21, 20, "SSCommand1");
    Posted_Games *list = postedGames();
    pickRow(WindowTest::child<QTableWidget>(list, "GamesList"), 0);
    click(list, "ChangeAnswer");
    QVERIFY(dialog());
    QCOMPARE(dialog()->focusWidget(), WindowTest::child<QPushButton>(dialog(), "SSCommand1"));
    click(dialog(), "SSCommand3");
    for (const char *name : {"Buffalo", "Miami"}) {
        QCOMPARE(team(name, "pushytd"), 1);
        QCOMPARE(team(name, "pushallgames"), 1);
        QCOMPARE(team(name, "coveredytd") + team(name, "dncoverytd"), 0);
    }
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("1\r\n2\r\n"));
    QCOMPARE(WindowTest::child<QTableWidget>(list, "GamesList")->item(0, 6)->text(),
             QStringLiteral("Push"));
}

// Game 1 of week 1 is postponed: the user goes to game 2, keys it, and keys game 1 later.
void tst_LedgerWindows::goToAPostponedGame()
{
    trigger("GoToGame");
    auto *goTo = Windows::open<Go_To_Game>();
    QVERIFY(goTo);
    auto *list = WindowTest::child<QListWidget>(goTo, "GameList");
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(0)->text(), QStringLiteral("Game 1: Buffalo at Miami (open)"));
    list->setCurrentRow(1);
    click(goTo, "GoButton");
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("1\r\n2\r\n"));

    keyGame(17, 10, "SSCommand3"); // Green Bay at St. Louis; game 3 holds no game
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("2\r\n1\r\n"));
    trigger("GoToGame");
    goTo = Windows::open<Go_To_Game>();
    list = WindowTest::child<QListWidget>(goTo, "GameList");
    WindowTest::child<QComboBox>(goTo, "WeekBox")->setCurrentIndex(0);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Game 2: Green Bay at St. Louis (answered)"));
    list->setCurrentRow(0);
    click(goTo, "GoButton");
    m_messages.shown.clear();
    keyGame(21, 20, "SSCommand1");
    QCOMPARE(team("Buffalo", "wins"), 1);
    QCOMPARE(team("Green Bay", "wins"), 1);
    // On from game 1 past game 2, posted already, to the next game not yet posted: week 2's.
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("2\r\n1\r\n"));
    QCOMPARE(m_messages.texts(),
             QStringList{QStringLiteral("That was the final game for the week!")});
    QTRY_VERIFY(!Windows::open<Statistics_Entry>());
    trigger("ES");
    Statistics_Entry *form = Windows::open<Statistics_Entry>();
    QVERIFY(form);
    QCOMPARE(WindowTest::child<QLabel>(form, "Label32")->text(), QStringLiteral("Miami"));
}

// Escape on the question leaves the game posted without an answer, and the windows say so: the
// form goes on to the next game, Posted Games lists the game unanswered and answers it, and the
// form shows the game so when the cursor is put back on it.
void tst_LedgerWindows::anUnansweredGameIsSaidPlainly()
{
    trigger("ES");
    Statistics_Entry *form = Windows::open<Statistics_Entry>();
    auto *noAnswer = WindowTest::child<QLabel>(form, "NoAnswer");
    QVERIFY(!noAnswer->isVisible());
    EntryFormTyping::saveBoxScore(form, boxScoreWith(21, 20));
    QVERIFY(dialog());
    QTest::keyClick(dialog(), Qt::Key_Escape);
    QTRY_VERIFY(!dialog());
    QCOMPARE(WindowTest::child<QLabel>(form, "Label32")->text(), QStringLiteral("Green Bay"));
    QVERIFY(!noAnswer->isVisible());
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("1\r\n2\r\n"));

    m_season->setCursor(1, 1);
    m_frame->season().notifyCursorMoved();
    QCOMPARE(noAnswer->text(), QStringLiteral("No spread answer yet"));
    QVERIFY(noAnswer->isVisible());
    m_season->setCursor(1, 2);
    m_frame->season().notifyCursorMoved();
    QVERIFY(!noAnswer->isVisible());

    Posted_Games *list = postedGames();
    auto *games = WindowTest::child<QTableWidget>(list, "GamesList");
    QCOMPARE(games->rowCount(), 1);
    QCOMPARE(games->item(0, 6)->text(), QStringLiteral("No answer yet"));
    auto *unanswered = WindowTest::child<QCheckBox>(list, "UnansweredFilter");
    unanswered->setChecked(true);
    QCOMPARE(games->rowCount(), 1);

    // Answered there, the game leaves the filtered list; the cursor stays on the next game.
    pickRow(games, 0);
    click(list, "ChangeAnswer");
    QVERIFY(dialog());
    click(dialog(), "SSCommand1");
    QCOMPARE(games->rowCount(), 0);
    unanswered->setChecked(false);
    QCOMPARE(games->item(0, 6)->text(), QStringLiteral("Buffalo"));
    QCOMPARE(team("Buffalo", "coveredytd"), 1);
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("1\r\n2\r\n"));
}

// Every command has an Alt key of its own; Go to Game opens with the list focused, and Enter there
// goes to the game.
void tst_LedgerWindows::keyboardInTheListWindows()
{
    trigger("PostedGames");
    trigger("GoToGame");
    for (QWidget *window : {static_cast<QWidget *>(Windows::open<Posted_Games>()),
                            static_cast<QWidget *>(Windows::open<Go_To_Game>())}) {
        QSet<QKeySequence> keys;
        for (const QAbstractButton *command : window->findChildren<QAbstractButton *>()) {
            if (command->text().isEmpty())
                continue; // a table's corner
            const QKeySequence alt = QKeySequence::mnemonic(command->text());
            QVERIFY2(!alt.isEmpty() && !keys.contains(alt), qPrintable(command->text()));
            keys.insert(alt);
        }
    }
    auto *goTo = Windows::open<Go_To_Game>();
    QVERIFY(QTest::qWaitForWindowActive(goTo));
    auto *list = WindowTest::child<QListWidget>(goTo, "GameList");
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!Windows::open<Go_To_Game>());
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("1\r\n2\r\n"));
}

void tst_LedgerWindows::verifyAndRepair()
{
    keyGame(21, 20, "SSCommand1");
    m_season->exec(
        QStringLiteral("UPDATE teaminfo SET punts = punts + 3 WHERE teamname = 'Miami'"));
    trigger("VerifySeason");
    QWidget *verify = Windows::find(QStringLiteral("Verify_Season"));
    QVERIFY(verify);
    auto *differences = WindowTest::child<QTableWidget>(verify, "Differences");
    QCOMPARE(differences->rowCount(), 1);
    QCOMPARE(differences->item(0, 0)->text(), QStringLiteral("Miami"));
    QCOMPARE(differences->item(0, 1)->text(), QStringLiteral("punts"));
    QCOMPARE(differences->item(0, 2)->text(), QStringLiteral("9"));
    QCOMPARE(differences->item(0, 3)->text(), QStringLiteral("6"));
    click(verify, "RepairButton");
    QCOMPARE(differences->rowCount(), 0);
    QCOMPARE(team("Miami", "punts"), 6);
    QVERIFY(!WindowTest::child<QPushButton>(verify, "RepairButton")->isEnabled());
    QVERIFY(QFile::exists(m_season->filePath(QStringLiteral("backups/kv98-before-repair.mdb"))));
}

void tst_LedgerWindows::verifyCountsInWords_data()
{
    QTest::addColumn<QStringList>("spoiled"); // teams whose punts are off by a few
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("repaired");
    QTest::newRow("one figure")
        << QStringList{QStringLiteral("Miami")} << "1 figure differs from what the box scores give."
        << "1 figure was repaired; the season as it was is kept as backups/kv98-before-repair.mdb.";
    QTest::newRow("two figures") << QStringList{QStringLiteral("Miami"), QStringLiteral("Buffalo")}
                                 << "2 figures differ from what the box scores give."
                                 << "2 figures were repaired; the season as it was is kept as "
                                    "backups/kv98-before-repair.mdb.";
}

void tst_LedgerWindows::verifyCountsInWords()
{
    QFETCH(QStringList, spoiled);
    QFETCH(QString, summary);
    QFETCH(QString, repaired);
    keyGame(21, 20, "SSCommand1");
    for (const QString &team : spoiled)
        m_season->exec(QStringLiteral("UPDATE teaminfo SET punts = punts + 3 WHERE teamname = ?"),
                       {team});
    trigger("VerifySeason");
    QWidget *verify = Windows::find(QStringLiteral("Verify_Season"));
    QVERIFY(verify);
    QCOMPARE(WindowTest::child<QLabel>(verify, "Summary")->text(), summary);
    m_messages.shown.clear();
    click(verify, "RepairButton");
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.first().text, repaired);
}

// Each week's end backs the season up with its cursor; the restore of week 1's copy takes the
// season back to that moment.
void tst_LedgerWindows::restoreABackup()
{
    keyGame(21, 20, "SSCommand1");
    keyGame(7, 14, "SSCommand1"); // the end of week 1
    keyGame(3, 0, "SSCommand2");  // the end of week 2
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("3\r\n1\r\n"));
    trigger("PostedGames");
    m_messages.shown.clear();

    m_season->withoutConnection([&] {
        trigger("RestoreBackup");
        QWidget *restore = Windows::find(QStringLiteral("Restore_Backup"));
        QVERIFY(restore);
        auto *backups = WindowTest::child<QTableWidget>(restore, "Backups");
        QCOMPARE(backups->rowCount(), 2);
        const QList<QTableWidgetItem *> week1 =
            backups->findItems(QStringLiteral("Week 1"), Qt::MatchExactly);
        QCOMPARE(week1.size(), 1);
        QCOMPARE(backups->item(week1.first()->row(), 2)->text(), QStringLiteral("2"));
        pickRow(backups, week1.first()->row());
        click(restore, "RestoreButton");
        QCOMPARE(m_messages.shown.size(), 2);
        QVERIFY(m_messages.shown.first().question);
        QVERIFY2(m_messages.shown.first().text.contains(QStringLiteral("\"Week 1\"")),
                 qPrintable(m_messages.shown.first().text));
        QVERIFY2(m_messages.shown.first().text.contains(
                     QStringLiteral("with 2 games posted? It takes back 1 posted game. Bets and "
                                    "lines stored since it was taken go back with it too.")),
                 qPrintable(m_messages.shown.first().text));
        QCOMPARE(m_messages.shown.last().text,
                 QStringLiteral("The season was restored from the backup \"Week 1\"."));
        QVERIFY(!Windows::open<Posted_Games>()); // it held the season open
        QCOMPARE(backups->rowCount(), 3);        // with the season as it was
    });
    QCOMPARE(team("Miami", "totalgamesplayed"), 1);
    QCOMPARE(team("Green Bay", "totalgamesplayed"), 1);
    QCOMPARE(m_season->value(QStringLiteral("SELECT COUNT(*) FROM boxscores")).toInt(), 2);
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("2\r\n1\r\n"));
    QVERIFY(SeasonVerification::verify(m_season->db()).differences.isEmpty());
}

void tst_LedgerWindows::escapeCloses_data()
{
    QTest::addColumn<QString>("action"); // the frame's; empty: the weather strip
    QTest::addColumn<QString>("window");
    QTest::newRow("Verify Season") << "VerifySeason"
                                   << "Verify_Season";
    QTest::newRow("Restore Backup") << "RestoreBackup"
                                    << "Restore_Backup";
    QTest::newRow("Check Weather") << ""
                                   << "Weather_frm";
}

void tst_LedgerWindows::escapeCloses()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    if (action.isEmpty())
        Windows::show<Weather_frm>(m_frame->season());
    else
        trigger(action.toLatin1().constData());
    QWidget *shown = Windows::find(window);
    QVERIFY(shown);
    shown->activateWindow();
    QTest::qWait(20);
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && shown->isAncestorOf(focus) ? focus : shown, Qt::Key_Escape);
    QTRY_VERIFY(!Windows::find(window));
}

void tst_LedgerWindows::noBackupsYet()
{
    trigger("RestoreBackup");
    QWidget *restore = Windows::find(QStringLiteral("Restore_Backup"));
    QVERIFY(restore);
    QVERIFY(QTest::qWaitForWindowExposed(restore));
    auto *none = WindowTest::child<QLabel>(restore, "NoBackups");
    QVERIFY(none->isVisible());
    QVERIFY(none->text().startsWith(QStringLiteral("There are no backups yet")));
    QVERIFY(!WindowTest::child<QPushButton>(restore, "RestoreButton")->isEnabled());
}

QTEST_MAIN(tst_LedgerWindows)
#include "tst_ledgerwindows.moc"
