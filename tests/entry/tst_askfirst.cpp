/*
 * Drives the main window the way a user would and compares what is on the screen and in the season
 * before and after. init posts the first game of week 1, so a test begins with one posted game and
 * the cursor on the second. The data-driven test opens windows and types through arrange, runs the
 * replacing command through act, and checks the question's text and the one-line summary from
 * state. A command that asks is run twice, first refused and then allowed, so one starting state
 * serves both answers. The last test covers the third answer, Save, with a value the lines window
 * refuses.
 */
#include "support/EntryFormTyping.h"
#include "support/FrameFixture.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "entry/ui/Go_To_Game.h"
#include "entry/ui/Posted_Games.h"
#include "entry/ui/Spread_Coverage.h"
#include "entry/ui/Statistics_Entry.h"
#include "lines/GameLines.h"
#include "lines/ui/This_Weeks_Lines.h"
#include "schedule/ui/Typed_Lines.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Whatever the user typed and did not keep is asked about before another window replaces it:
// the entry form's box score before a correction or a move of the cursor, the week's lines
// before their window closes, typed lines before a file's lines replace them. What was never
// changed goes without a question.
class tst_AskFirst : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void asksBeforeLosingTyping_data();
    void asksBeforeLosingTyping();
    void savingOnCloseKeepsTheWindowOnABadValue();

private:
    void trigger(const char *action);
    void click(QWidget *window, const char *button);
    void arrange(const QString &before);
    // Does what replaces the typing, once; a question is answered `letGo`.
    void act(const QString &command, bool letGo);
    // What the user could lose, as one line to compare.
    QString state(const QString &command) const;

    // Released in cleanup after the windows are closed.
    std::unique_ptr<TestSeason> m_season;
    // Set by openWeekOne; nothing in this class deletes it.
    Main_frm *m_frame = nullptr;
    // Records the messages shown and holds the replies to questions in `answer` and `unsaved`,
    // which have to be set before the step that asks.
    WindowTest::MessageCatcher m_messages;
};

// Runs before each data row, so a row does not see what another row did to its season. A check
// that fails here also keeps QtTest from running the test function for that row.
void tst_AskFirst::init()
{
    WindowTest::openWeekOne(m_messages, m_season, m_frame);
    // Buffalo at Miami posted and answered; the cursor on Green Bay at St. Louis.
    trigger("ES");
    Statistics_Entry *form = Windows::open<Statistics_Entry>();
    QVERIFY(form);
    // The valid box score gives Buffalo 21 points, the 21 that the correction rows expect to find
    // in AwayScore.
    EntryFormTyping::saveBoxScore(form, validBoxScore());
    QTRY_VERIFY(Windows::open<Spread_Coverage>());
    click(Windows::open<Spread_Coverage>(), "SSCommand1");
    // The file holds the week and the game on a line each, here week 1 and game 2. The comparisons
    // in the data rows build on this starting point.
    QCOMPARE(TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))),
             QByteArray("1\r\n2\r\n"));
    m_messages.start(false);
}

void tst_AskFirst::cleanup()
{
    // The windows go first, while the season they show still exists.
    WindowTest::closeEverything();
    m_season.reset();
}

// Finds the action by its object name, which has to exist in the main window because the pointer
// is used at once. The short wait runs the event loop, so that queued work, such as showing or
// deleting a window, is done before the next step looks for the result.
void tst_AskFirst::trigger(const char *action)
{
    m_frame->findChild<QAction *>(QString::fromLatin1(action))->trigger();
    QTest::qWait(20);
}

void tst_AskFirst::click(QWidget *window, const char *button)
{
    QTest::mouseClick(WindowTest::child<QPushButton>(window, button), Qt::LeftButton);
    QTest::qWait(20);
}

// The names in `before` share prefixes: "correction unchanged" and "correction changed" both open
// a correction, but just the second types into it, and the two "lines" names work the same way.
// "empty" and "none" match no branch and leave things as they are.
void tst_AskFirst::arrange(const QString &before)
{
    // Both lambdas look the window up when called, so away() finds the form that is open after
    // correctGame and not one it may have replaced.
    const auto form = [] { return Windows::open<Statistics_Entry>(); };
    const auto away = [&] { return WindowTest::child<QLineEdit>(form(), "AwayScore"); };
    if (before == QLatin1String("half-typed")) {
        WindowTest::typeInto(away(), QStringLiteral("17"));
    } else if (before.startsWith(QLatin1String("correction"))) {
        // The result of find is dereferenced at once, so the game must be in the ledger; init
        // posted it as week 1, game 1.
        Statistics_Entry::correctGame(
            m_frame->season(), *SeasonLedger::find(m_season->db(), 1, 1, QStringLiteral("Buffalo"),
                                                   QStringLiteral("Miami")));
        if (before == QLatin1String("correction changed"))
            WindowTest::typeInto(away(), QStringLiteral("30"));
    } else if (before.startsWith(QLatin1String("lines"))) {
        trigger("WeeksLines");
        if (before == QLatin1String("lines edited"))
            WindowTest::typeInto(
                WindowTest::child<QLineEdit>(Windows::open<This_Weeks_Lines>(), "Points1"),
                QStringLiteral("3"));
    } else if (before == QLatin1String("typed line")) {
        // The line goes straight into the database under the typed source, with no window
        // involved. Its 6.5 differs from the 3 in the imported file, so state shows which of the
        // two was kept.
        GameLines::Line typed;
        typed.week = 1;
        typed.away = QStringLiteral("Buffalo");
        typed.home = QStringLiteral("Miami");
        typed.spread = 6.5;
        GameLines::setLines(m_season->db(), {typed}, GameLines::typed());
    }
}

void tst_AskFirst::act(const QString &command, bool letGo)
{
    // Both kinds of question get the same decision: `answer` is the yes or no, `unsaved` the reply
    // where saving is offered too. Letting go means Discard, so an edit is dropped and not stored.
    m_messages.answer = letGo;
    m_messages.unsaved = letGo ? Messages::Unsaved::Discard : Messages::Unsaved::Cancel;
    if (command == QLatin1String("Correct")) {
        trigger("PostedGames");
        auto *list = Windows::open<Posted_Games>();
        // init posted a single game, so row 0 is Buffalo at Miami.
        WindowTest::child<QTableWidget>(list, "GamesList")->selectRow(0);
        click(list, "Correct");
    } else if (command == QLatin1String("Go to Game")) {
        trigger("GoToGame");
        auto *goTo = Windows::open<Go_To_Game>();
        // Row 0 is the first game of the week, so a move that goes through leaves the cursor at 1
        // 1.
        WindowTest::child<QListWidget>(goTo, "GameList")->setCurrentRow(0);
        click(goTo, "GoButton");
    } else if (command == QLatin1String("Close lines")) {
        Windows::open<This_Weeks_Lines>()->close();
        QTest::qWait(20);
    } else {
        const QString file = m_season->filePath(QStringLiteral("lines.csv"));
        // The first row competes with the typed line for Buffalo at Miami; the second has no typed
        // line against it and shows that the rest of the file still gets in.
        TestFiles::write(file, "season,game_type,week,away_team,home_team,spread_line,total_line\n"
                               "1999,REG,1,BUF,MIA,3,40\n1999,REG,1,GB,STL,-2.5,44\n");
        Messages::guard(m_frame, [&] { Typed_Lines::importFile(m_frame->season(), file); });
        // This question is a window of its own and not a message, so it is added to the shown
        // messages by hand. The test can then compare `asked` alike for each command. Without a
        // typed line no such window opens and nothing is added.
        if (Typed_Lines *asking = Windows::open<Typed_Lines>()) {
            m_messages.shown << Messages::Shown{
                QMessageBox::Question, asking->windowTitle(),
                WindowTest::child<QTableWidget>(asking, "TypedList")->item(0, 1)->text(), true};
            // Keeping the typed line is the default button, so Enter pressed out of habit loses
            // nothing. A check that fails in this helper leaves act but not the test function that
            // called it.
            QVERIFY(WindowTest::child<QPushButton>(asking, "KeepMine")->isDefault());
            // Nothing else reaches the lines while it asks.
            QCOMPARE(QApplication::activeModalWidget(), asking);
            click(asking, letGo ? "UseFile" : "KeepMine");
            QVERIFY(!Windows::open<Typed_Lines>());
        }
    }
}

QString tst_AskFirst::state(const QString &command) const
{
    // Lists the stored lines in the order they are read, such as "Buffalo 6.5, Green Bay -2.5". A
    // line without a spread would show as 0.
    if (command == QLatin1String("Import")) {
        QStringList lines;
        for (const GameLines::Line &line : GameLines::read(m_season->db()))
            lines << QStringLiteral("%1 %2").arg(line.away).arg(line.spread.value_or(0));
        return lines.join(QStringLiteral(", "));
    }
    // Reads the box and not the database: after Cancel the window must still show the 3 that was
    // not saved.
    if (command == QLatin1String("Close lines")) {
        auto *lines = Windows::open<This_Weeks_Lines>();
        return lines ? WindowTest::child<QLineEdit>(lines, "Points1")->text()
                     : QStringLiteral("closed");
    }
    const Statistics_Entry *form = Windows::open<Statistics_Entry>();
    if (!form)
        return QStringLiteral("closed");
    // Title, away score and cursor together tell which game the form holds, what was typed and
    // whether the cursor moved. With 17 typed, simplified() turns the two lines of the cursor file
    // into "1 2", giving "Statistics Entry: 17 at 1 2".
    return QStringLiteral("%1: %2 at %3")
        .arg(
            form->windowTitle(),
            WindowTest::child<QLineEdit>(const_cast<Statistics_Entry *>(form), "AwayScore")->text(),
            QString::fromLatin1(
                TestFiles::read(m_season->filePath(QStringLiteral("GTL.kv"))).simplified()));
}

void tst_AskFirst::asksBeforeLosingTyping_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("asked"); // empty: done without a question
    QTest::addColumn<QString>("kept");  // after the question was answered No
    QTest::addColumn<QString>("done");

    const QString discardGreenBay = QStringLiteral("Discard the box score typed for Green Bay at "
                                                   "St. Louis?");
    // The placeholder is the away score. Both texts end in 1 2 because opening a correction does
    // not move the cursor.
    const QString entry = QStringLiteral("Statistics Entry: %1 at 1 2");
    const QString correcting = QStringLiteral("Correcting week 1, game 1: %1 at 1 2");
    QTest::newRow("correct over a half-typed box score")
        << "Correct"
        << "half-typed" << discardGreenBay << entry.arg(17) << correcting.arg(21);
    QTest::newRow("correct over a correction left as it was")
        << "Correct"
        << "correction unchanged" << QString() << QString() << correcting.arg(21);
    QTest::newRow("correct over a changed correction")
        << "Correct"
        << "correction changed"
        << QStringLiteral("Discard the box score typed for Buffalo at Miami?") << correcting.arg(30)
        << correcting.arg(21);
    QTest::newRow("correct over an empty form")
        << "Correct"
        << "empty" << QString() << QString() << correcting.arg(21);
    QTest::newRow("go to game over a half-typed box score")
        << "Go to Game"
        << "half-typed" << discardGreenBay << entry.arg(17)
        << QStringLiteral("Statistics Entry:  at 1 1");
    QTest::newRow("go to game over an empty form")
        << "Go to Game"
        << "empty" << QString() << QString() << QStringLiteral("Statistics Entry:  at 1 1");
    // Moving the cursor leaves an open correction alone, so there is nothing to lose: the typed 30
    // stays and the cursor goes from 1 2 to 1 1.
    QTest::newRow("go to game beside a correction, which stays")
        << "Go to Game"
        << "correction changed" << QString() << QString()
        << QStringLiteral("Correcting week 1, game 1: 30 at 1 1");
    QTest::newRow("close the lines with an edit")
        << "Close lines"
        << "lines edited" << QStringLiteral("Save the lines changed for week 1?")
        << QStringLiteral("3") << QStringLiteral("closed");
    QTest::newRow("close the lines as they were")
        << "Close lines"
        << "lines untouched" << QString() << QString() << QStringLiteral("closed");
    // Keeping the typed line holds back just that game. Green Bay's -2.5 is stored with either
    // answer, which is why it appears in both texts.
    QTest::newRow("import over a typed line") << "Import"
                                              << "typed line" << QStringLiteral("Buffalo at Miami")
                                              << QStringLiteral("Buffalo 6.5, Green Bay -2.5")
                                              << QStringLiteral("Buffalo 3, Green Bay -2.5");
    QTest::newRow("import with no typed line")
        << "Import"
        << "none" << QString() << QString() << QStringLiteral("Buffalo 3, Green Bay -2.5");
}

void tst_AskFirst::asksBeforeLosingTyping()
{
    QFETCH(QString, command);
    QFETCH(QString, before);
    QFETCH(QString, asked);
    QFETCH(QString, kept);
    QFETCH(QString, done);
    // state reads the entry form for these commands, so it has to be open even in the "empty"
    // rows; the lines windows and the import do without it.
    if (!before.startsWith(QLatin1String("lines")) && command != QLatin1String("Import"))
        trigger("ES");
    arrange(before);
    m_messages.shown.clear();

    // A refusal must leave everything as it was, which is what lets the second call meet the same
    // question. Where no question is expected, this one call has to do the work, and a stray
    // question would be answered No and be found in `shown`.
    act(command, false);
    if (!asked.isEmpty()) {
        QCOMPARE(m_messages.texts(), QStringList{asked});
        QCOMPARE(state(command), kept);
        m_messages.shown.clear();
        act(command, true);
        QCOMPARE(m_messages.texts(), QStringList{asked});
    } else {
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
    }
    // Retries for a while, since a window may close or fill again after act has returned.
    QTRY_COMPARE(state(command), done);
}

// Save is no way round the check of the values: 3.7 is refused and the window stays open with the
// typing in it, so the user can mend it.
void tst_AskFirst::savingOnCloseKeepsTheWindowOnABadValue()
{
    trigger("WeeksLines");
    auto *lines = Windows::open<This_Weeks_Lines>();
    WindowTest::typeInto(WindowTest::child<QLineEdit>(lines, "Points1"), QStringLiteral("3.7"));
    m_messages.unsaved = Messages::Unsaved::Save;
    lines->close();
    QTest::qWait(20);
    QCOMPARE(m_messages.texts().size(), 2); // the question, then the refusal
    QVERIFY(m_messages.texts().last().contains(QStringLiteral("3.7")));
    QVERIFY(Windows::open<This_Weeks_Lines>());

    // `unsaved` is still Save, so closing with 3.5 stores the line and lets the window go.
    WindowTest::typeInto(WindowTest::child<QLineEdit>(lines, "Points1"), QStringLiteral("3.5"));
    lines->close();
    QTRY_VERIFY(!Windows::open<This_Weeks_Lines>());
    QCOMPARE(GameLines::find(m_season->db(), 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"))
                 ->spread,
             std::optional<double>(3.5));
}

// Real widgets are shown, so the GUI application made by QTEST_MAIN is needed.
QTEST_MAIN(tst_AskFirst)
#include "tst_askfirst.moc"
