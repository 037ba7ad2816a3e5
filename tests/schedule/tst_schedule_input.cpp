#include "support/BoxScoreFixture.h"
#include "support/TestBets.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "bets/BetBook.h"
#include "entry/GamePosting.h"
#include "schedule/ui/Schedule_input.h"
#include "store/OpenSeason.h"
#include "store/Schema.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using ScheduleWeek::Side;

class tst_Schedule_input : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnWeekOne();
    void tabOrderRunsRowByRow();
    void movesStoreTheWeekLeft();
    void emptyBoxesStoreNoGame();
    void clickInABoxWaitsForSave();
    void weekRule_data();
    void weekRule();
    void saveOnTheLastWeekStays();
    void shortTableNeverMovesPastTheEnd();
    void cancelKeepsStoredWeeks();
    void closingDropsTheShownWeek();
    void refusals_data();
    void refusals();
    void postedGamesKeepTheirTeams_data();
    void postedGamesKeepTheirTeams();
    void gamesBetOnKeepTheirTeams_data();
    void gamesBetOnKeepTheirTeams();
    void keyboardPicksTeams();
    void menuOpensTheForm();

private:
    Schedule_input *openForm();
    QComboBox *box(int index) const;
    QComboBox *box(int game, Side side) const { return box(Schedule_input::boxIndex(game, side)); }
    QPushButton *button(const char *name) const;
    QString week() const;
    void pressNextUntil(int week);
    void makeWeekOfTwoGames();
    void pickAndSave(const QStringList &picks);
    void checkRefused(const QString &refusal, const QStringList &before);
    QString stored(int week, const QString &field) const;
    QStringList storedWeek(int week) const;

    std::unique_ptr<TestSeason> m_season;
    std::unique_ptr<OpenSeason> m_open;
    QPointer<Schedule_input> m_form;
    WindowTest::MessageCatcher m_messages;
};

void tst_Schedule_input::init()
{
    m_messages.start(true);
}

void tst_Schedule_input::cleanup()
{
    WindowTest::closeEverything();
    m_open.reset();
    m_season.reset();
}

Schedule_input *tst_Schedule_input::openForm()
{
    if (!m_season)
        m_season = std::make_unique<TestSeason>();
    if (!m_open)
        m_open = m_season->open();
    m_form = Windows::show<Schedule_input>(*m_open);
    if (!QTest::qWaitForWindowActive(m_form))
        qWarning("the schedule form did not become active");
    return m_form;
}

QComboBox *tst_Schedule_input::box(int index) const
{
    return WindowTest::scheduleBox(m_form, index);
}

QPushButton *tst_Schedule_input::button(const char *name) const
{
    return m_form->findChild<QPushButton *>(QString::fromLatin1(name));
}

QString tst_Schedule_input::week() const
{
    return m_form->findChild<QLineEdit *>(QStringLiteral("Text1"))->text();
}

void tst_Schedule_input::pressNextUntil(int target)
{
    while (week().toInt() < target)
        QTest::mouseClick(button("SSCommand1"), Qt::LeftButton);
}

// Week 1: Buffalo at Miami, then St. Louis at Green Bay.
void tst_Schedule_input::makeWeekOfTwoGames()
{
    m_season = std::make_unique<TestSeason>();
    m_season->setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    m_season->setGame(1, 2, QStringLiteral("St. Louis"), QStringLiteral("Green Bay"));
}

// Types each "index=team" pick into its box, then presses "Save".
void tst_Schedule_input::pickAndSave(const QStringList &picks)
{
    for (const QString &pick : picks)
        box(pick.section(QLatin1Char('='), 0, 0).toInt())
            ->setEditText(pick.section(QLatin1Char('='), 1));
    QTest::mouseClick(button("SSCommand3"), Qt::LeftButton);
}

// A refused save says only `refusal` and leaves week 1 shown and stored as it was.
void tst_Schedule_input::checkRefused(const QString &refusal, const QStringList &before)
{
    QCOMPARE(m_messages.texts(), QStringList{refusal});
    QCOMPARE(week(), QStringLiteral("1"));
    QCOMPARE(storedWeek(1), before);
}

QString tst_Schedule_input::stored(int week, const QString &field) const
{
    return m_season
        ->value(QStringLiteral("SELECT %1 FROM Schedule WHERE Week = ?").arg(field), {week})
        .toString();
}

// The 32 team fields of a week, in ordinal order.
QStringList tst_Schedule_input::storedWeek(int week) const
{
    QStringList fields;
    for (const QString &field : Schema::scheduleFields().mid(1))
        fields << stored(week, field);
    return fields;
}

void tst_Schedule_input::opensOnWeekOne()
{
    openForm();
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Schedule Entry"));
    QVERIFY(m_form->isWindow());
    QCOMPARE(m_form->minimumSize(), m_form->maximumSize());
    QVERIFY(
        !(m_form->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(week(), QStringLiteral("1"));
    QVERIFY(!button("SSCommand2")->isEnabled());
    QVERIFY(button("SSCommand1")->isEnabled());
    QCOMPARE(m_form->findChild<QLabel *>(QStringLiteral("Label5"))->text(),
             QStringLiteral(
                 "Use Up and Down arrows on your keyboard to change teams, Hit the tab key to "
                 "andvance to next team. If it is a bye week simply leave the game as \"No Game\" "
                 "or blank! Be Careful not to duplicate teams!"));
    QCOMPARE(m_form->findChildren<QComboBox *>(QStringLiteral("DBCombo1")).size(), 32);
    const QStringList teams = {QStringLiteral("Buffalo"), QStringLiteral("Miami"),
                               QStringLiteral("Green Bay"), QStringLiteral("St. Louis")};
    for (int index = 0; index < 32; ++index) {
        QComboBox *b = box(index);
        QVERIFY(b);
        QStringList listed;
        for (int i = 0; i < b->count(); ++i)
            listed << b->itemText(i);
        QCOMPARE(listed, teams);
        QCOMPARE(b->currentText(), League::noGame());
    }
    // Game 5's boxes are the array's 9 (away) and 8 (home), side by side on the fifth row.
    QCOMPARE(box(9)->y(), box(8)->y());
    QVERIFY(box(9)->x() < box(8)->x());
    QVERIFY(box(9)->y() > box(7)->y());
    // Game 16 follows game 15 the same way: boxes 30 and 31 on a row of their own below it.
    QCOMPARE(box(16, Side::Away), box(30));
    QCOMPARE(box(16, Side::Home), box(31));
    QCOMPARE(box(30)->y(), box(31)->y());
    QCOMPARE(box(30)->y() - box(28)->y(), box(28)->y() - box(26)->y());
    QVERIFY(m_form->rect().contains(box(31)->geometry()));
}

void tst_Schedule_input::tabOrderRunsRowByRow()
{
    openForm();
    QList<QWidget *> expected;
    for (int game = 1; game <= Schema::GamesPerWeek; ++game)
        expected << box(game, Side::Away) << box(game, Side::Home);
    expected << button("SSCommand3") << button("SSCommand1") << button("SSCommand2")
             << m_form->findChild<QLineEdit *>(QStringLiteral("Text1")) << button("SSCommand4");
    box(0)->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), box(0));
    // "<" is off on week 1 and takes no focus, so it is skipped there.
    expected.removeOne(button("SSCommand2"));
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), expected.at(i));
    }
}

void tst_Schedule_input::movesStoreTheWeekLeft()
{
    m_season = std::make_unique<TestSeason>(TestSeason::league(1999));
    QStringList names;
    for (const League::Team &team : TestSeason::league(1999))
        names << team.name;
    for (int game = 1; game <= 5; ++game)
        m_season->setGame(2, game, names.at(2 * game - 2), names.at(2 * game - 1));
    openForm();
    box(1, Side::Away)->setEditText(names.at(10));
    box(1, Side::Home)->setEditText(names.at(11));
    QTest::mouseClick(button("SSCommand1"), Qt::LeftButton);
    QCOMPARE(week(), QStringLiteral("2"));
    QCOMPARE(stored(1, QStringLiteral("Away")), names.at(10));
    QCOMPARE(box(9)->currentText(), names.at(8));
    QCOMPARE(box(8)->currentText(), names.at(9));

    box(1, Side::Home)->setEditText(names.at(12));
    QTest::mouseClick(button("SSCommand2"), Qt::LeftButton);
    QCOMPARE(week(), QStringLiteral("1"));
    QCOMPARE(stored(2, QStringLiteral("Home")), names.at(12));
    QCOMPARE(stored(2, QStringLiteral("Away4")), names.at(8));
    QCOMPARE(box(1, Side::Away)->currentText(), names.at(10));
}

void tst_Schedule_input::emptyBoxesStoreNoGame()
{
    m_season = std::make_unique<TestSeason>(TestSeason::league(1999));
    QStringList names;
    for (const League::Team &team : TestSeason::league(1999))
        names << team.name;
    for (int game = 8; game <= 15; ++game)
        m_season->setGame(1, game, names.at(2 * game - 2), names.at(2 * game - 1));
    openForm();
    QStringList expected; // games 1 to 7 picked, 8 to 16 left empty
    for (int game = 1; game <= Schema::GamesPerWeek; ++game) {
        for (const Side side : {Side::Away, Side::Home}) {
            const QString team =
                game <= 7 ? names.at(2 * game - (side == Side::Away ? 2 : 1)) : QString();
            box(game, side)->setEditText(team);
            expected << (game <= 7 ? team : League::noGame());
        }
    }
    QTest::mouseClick(button("SSCommand1"), Qt::LeftButton);
    QCOMPARE(week(), QStringLiteral("2"));
    QCOMPARE(storedWeek(1), expected);
}

void tst_Schedule_input::clickInABoxWaitsForSave()
{
    openForm();
    pressNextUntil(5);
    QTest::mouseClick(box(1)->lineEdit(), Qt::LeftButton);
    QVERIFY(!button("SSCommand1")->isEnabled());
    QVERIFY(!button("SSCommand2")->isEnabled());
    box(0)->setEditText(QStringLiteral("Buffalo"));
    box(1)->setEditText(QStringLiteral("Miami"));
    QTest::mouseClick(button("SSCommand1"), Qt::LeftButton);
    QCOMPARE(week(), QStringLiteral("5"));

    QTest::mouseClick(button("SSCommand3"), Qt::LeftButton);
    QCOMPARE(stored(5, QStringLiteral("Home")), QStringLiteral("Miami"));
    QCOMPARE(week(), QStringLiteral("6"));
    QVERIFY(button("SSCommand1")->isEnabled());
    QVERIFY(button("SSCommand2")->isEnabled());
    QCOMPARE(box(1)->currentText(), League::noGame());
}

void tst_Schedule_input::weekRule_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("2") << 2 << true << true;
    QTest::newRow("23") << 23 << true << true;
    QTest::newRow("24") << 24 << true << false;
}

void tst_Schedule_input::weekRule()
{
    QFETCH(int, week);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    openForm();
    pressNextUntil(week);
    QCOMPARE(this->week(), QString::number(week));
    QCOMPARE(button("SSCommand2")->isEnabled(), previous);
    QCOMPARE(button("SSCommand1")->isEnabled(), next);
}

void tst_Schedule_input::saveOnTheLastWeekStays()
{
    openForm();
    pressNextUntil(24);
    QTest::mouseClick(box(0)->lineEdit(), Qt::LeftButton);
    box(0)->setEditText(QStringLiteral("St. Louis"));
    box(1)->setEditText(QStringLiteral("Miami"));
    QTest::mouseClick(button("SSCommand3"), Qt::LeftButton);
    QCOMPARE(stored(24, QStringLiteral("Away")), QStringLiteral("St. Louis"));
    QCOMPARE(week(), QStringLiteral("24"));
    QCOMPARE(box(0)->currentText(), QStringLiteral("St. Louis"));
    QVERIFY(button("SSCommand2")->isEnabled());
    QVERIFY(!button("SSCommand1")->isEnabled());
}

void tst_Schedule_input::shortTableNeverMovesPastTheEnd()
{
    m_season = std::make_unique<TestSeason>();
    m_season->exec(QStringLiteral("DELETE FROM Schedule WHERE Week > 22"));
    openForm();
    pressNextUntil(22);
    QVERIFY(!button("SSCommand1")->isEnabled());
    box(0)->setEditText(QStringLiteral("Miami"));
    box(1)->setEditText(QStringLiteral("Buffalo"));
    QTest::mouseClick(button("SSCommand3"), Qt::LeftButton);
    QCOMPARE(week(), QStringLiteral("22"));
    QCOMPARE(stored(22, QStringLiteral("Away")), QStringLiteral("Miami"));
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_Schedule_input::cancelKeepsStoredWeeks()
{
    openForm();
    pressNextUntil(3);
    box(0)->setEditText(QStringLiteral("Buffalo"));
    box(1)->setEditText(QStringLiteral("Miami"));
    QTest::mouseClick(button("SSCommand1"), Qt::LeftButton);
    box(0)->setEditText(QStringLiteral("Miami"));
    QTest::mouseClick(button("SSCommand4"), Qt::LeftButton);
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.constFirst().icon, QMessageBox::Information);
    QCOMPARE(m_messages.shown.constFirst().title, QStringLiteral("Kelvaro!"));
    QCOMPARE(m_messages.shown.constFirst().text,
             QStringLiteral("Some schedule inputs may be retained!"));
    QTRY_VERIFY(m_form.isNull());
    QCOMPARE(stored(3, QStringLiteral("Away")), QStringLiteral("Buffalo"));
    QCOMPARE(stored(4, QStringLiteral("Away")), League::noGame());
}

void tst_Schedule_input::closingDropsTheShownWeek()
{
    openForm();
    box(0)->setEditText(QStringLiteral("Buffalo"));
    m_form->close();
    QTRY_VERIFY(m_form.isNull());
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(stored(1, QStringLiteral("Away")), League::noGame());
    QVERIFY(!Windows::find(QStringLiteral("Schedule_input")));
}

void tst_Schedule_input::refusals_data()
{
    QTest::addColumn<QStringList>("picks"); // "index=team"
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("focused");
    QTest::newRow("not a team")
        << QStringList{QStringLiteral("0=Miami"), QStringLiteral("9=Buffalo Bills")}
        << QByteArray("SSCommand3")
        << QStringLiteral("Game 5, away team: \"Buffalo Bills\" is not a team of the league") << 9;
    QTest::newRow("twice in one game")
        << QStringList{QStringLiteral("0=Miami"), QStringLiteral("1=Miami")}
        << QByteArray("SSCommand3") << QStringLiteral("\"Miami\" is picked as both teams of game 1")
        << 1;
    QTest::newRow("twice in a week")
        << QStringList{QStringLiteral("3=Buffalo"), QStringLiteral("17=Buffalo")}
        << QByteArray("SSCommand3")
        << QStringLiteral("\"Buffalo\" is picked in game 2 and in game 9") << 17;
    QTest::newRow("twice, moving on")
        << QStringList{QStringLiteral("29=Green Bay"), QStringLiteral("26=Green Bay")}
        << QByteArray("SSCommand1")
        << QStringLiteral("\"Green Bay\" is picked in game 14 and in game 15") << 29;
    // A game of one team, or a game after an empty one, hides or blocks the rest of the week.
    QTest::newRow("one side of a game")
        << QStringList{QStringLiteral("0=Buffalo"), QStringLiteral("1=Miami"),
                       QStringLiteral("3=Green Bay")}
        << QByteArray("SSCommand3")
        << QStringLiteral("Game 2 has a home team but no away team: pick both teams") << 2;
    QTest::newRow("after an empty game")
        << QStringList{QStringLiteral("0=Buffalo"), QStringLiteral("1=Miami"),
                       QStringLiteral("4=Green Bay"), QStringLiteral("5=St. Louis")}
        << QByteArray("SSCommand1")
        << QStringLiteral("Game 3 follows the empty game 2: fill game 2 or move game 3 up.") << 2;
}

void tst_Schedule_input::refusals()
{
    QFETCH(QStringList, picks);
    QFETCH(QByteArray, button);
    QFETCH(QString, message);
    QFETCH(int, focused);
    openForm();
    for (const QString &pick : picks)
        box(pick.section(QLatin1Char('='), 0, 0).toInt())
            ->setEditText(pick.section(QLatin1Char('='), 1));
    QTest::mouseClick(this->button(button.constData()), Qt::LeftButton);

    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.constFirst().title, QStringLiteral("Kelvaro!"));
    QCOMPARE(m_messages.shown.constFirst().icon, QMessageBox::Warning);
    QVERIFY2(m_messages.shown.constFirst().text.contains(message),
             qPrintable(m_messages.shown.constFirst().text));
    QCOMPARE(week(), QStringLiteral("1"));
    QCOMPARE(storedWeek(1), QStringList(32, League::noGame()));
    for (const QString &pick : picks)
        QCOMPARE(box(pick.section(QLatin1Char('='), 0, 0).toInt())->currentText(),
                 pick.section(QLatin1Char('='), 1));
    QTRY_COMPARE(QApplication::focusWidget(), box(focused));
}

void tst_Schedule_input::postedGamesKeepTheirTeams_data()
{
    QTest::addColumn<QStringList>("picks"); // "index=team"
    QTest::addColumn<QString>("refusal");   // empty when the week is stored
    const QString posted = QStringLiteral(
        "Game 1 (Buffalo at Miami) has been posted, so its teams stay as they are. Correct or "
        "remove it under \"Posted Games…\" first.");
    QTest::newRow("a team changed")
        << QStringList{QStringLiteral("1=Green Bay"), QStringLiteral("3=Miami")} << posted;
    QTest::newRow("sides swapped")
        << QStringList{QStringLiteral("0=Miami"), QStringLiteral("1=Buffalo")} << posted;
    QTest::newRow("cleared") << QStringList{QStringLiteral("0="), QStringLiteral("1=")} << posted;
    QTest::newRow("an open game") << QStringList{QStringLiteral("2=Green Bay"),
                                                 QStringLiteral("3=St. Louis")}
                                  << QString();
}

void tst_Schedule_input::postedGamesKeepTheirTeams()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, refusal);
    makeWeekOfTwoGames();
    BoxScore::Reading reading =
        BoxScore::read(validBoxScore(), QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    GamePosting::post(m_season->db(), 1, 1, reading.game);
    const QStringList before = storedWeek(1);
    openForm();
    pickAndSave(picks);
    if (refusal.isEmpty()) {
        QVERIFY(m_messages.shown.isEmpty());
        QCOMPARE(stored(1, QStringLiteral("Away1")), QStringLiteral("Green Bay"));
        QCOMPARE(stored(1, QStringLiteral("Away")), QStringLiteral("Buffalo"));
        return;
    }
    checkRefused(refusal, before);
}

void tst_Schedule_input::gamesBetOnKeepTheirTeams_data()
{
    QTest::addColumn<QStringList>("picks"); // "index=team"
    QTest::addColumn<QString>("refusal");   // empty when the week is stored
    const QString betOn = QStringLiteral(
        "Game 1 (Buffalo at Miami) has bets, so its teams stay as they are. Change or remove its "
        "bets under \"My Bets…\" first. Nothing was saved.");
    QTest::newRow("a team changed")
        << QStringList{QStringLiteral("1=Green Bay"), QStringLiteral("3=Miami")} << betOn;
    QTest::newRow("sides swapped")
        << QStringList{QStringLiteral("0=Miami"), QStringLiteral("1=Buffalo")} << betOn;
    QTest::newRow("cleared") << QStringList{QStringLiteral("0=St. Louis"),
                                            QStringLiteral("1=Green Bay"), QStringLiteral("2="),
                                            QStringLiteral("3=")}
                             << betOn;
    // Bets go by their game's teams, not by its place in the week.
    QTest::newRow("moved down the week")
        << QStringList{QStringLiteral("0=St. Louis"), QStringLiteral("1=Green Bay"),
                       QStringLiteral("2=Buffalo"), QStringLiteral("3=Miami")}
        << QString();
    QTest::newRow("a game without bets")
        << QStringList{QStringLiteral("2=Green Bay"), QStringLiteral("3=St. Louis")} << QString();
}

void tst_Schedule_input::gamesBetOnKeepTheirTeams()
{
    QFETCH(QStringList, picks);
    QFETCH(QString, refusal);
    makeWeekOfTwoGames();
    BetBook::add(m_season->db(), TestBets::onBuffaloAtMiami(-3));
    const QStringList before = storedWeek(1);
    openForm();
    pickAndSave(picks);
    if (refusal.isEmpty()) {
        QVERIFY2(m_messages.shown.isEmpty(), qPrintable(m_messages.texts().join(u'\n')));
        QCOMPARE(week(), QStringLiteral("2"));
        QVERIFY(storedWeek(1) != before);
        return;
    }
    checkRefused(refusal, before);
    if (QTest::currentTestFailed())
        return;
    QTRY_COMPARE(QApplication::focusWidget(), box(0));
}

void tst_Schedule_input::keyboardPicksTeams()
{
    openForm();
    QComboBox *away = box(0);
    away->setFocus();
    QTest::keyClick(away, Qt::Key_Down);
    QCOMPARE(away->currentText(), QStringLiteral("Buffalo"));
    QTest::keyClick(away, Qt::Key_Down);
    QTest::keyClick(away, Qt::Key_Down);
    QCOMPARE(away->currentText(), QStringLiteral("Green Bay"));
    QTest::keyClick(away, Qt::Key_Up);
    QCOMPARE(away->currentText(), QStringLiteral("Miami"));

    QComboBox *home = box(1);
    home->setFocus();
    home->lineEdit()->selectAll();
    QTest::keyClicks(home, QStringLiteral("st"));
    QCOMPARE(home->currentText(), QStringLiteral("st. Louis"));
    box(2)->setEditText(QStringLiteral("green bay"));
    box(3)->setEditText(QStringLiteral("BUFFALO"));
    QTest::mouseClick(button("SSCommand3"), Qt::LeftButton);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(stored(1, QStringLiteral("Away")), QStringLiteral("Miami"));
    QCOMPARE(stored(1, QStringLiteral("Home")), QStringLiteral("St. Louis"));
    QCOMPARE(stored(1, QStringLiteral("Away1")), QStringLiteral("Green Bay"));
    QCOMPARE(stored(1, QStringLiteral("Home1")), QStringLiteral("Buffalo"));
}

void tst_Schedule_input::menuOpensTheForm()
{
    m_season = std::make_unique<TestSeason>();
    auto *frame = new Main_frm(m_season->path());
    QAction *schedule = frame->findChild<QAction *>(QStringLiteral("Schedule"));
    QVERIFY(schedule->isEnabled());
    schedule->trigger();
    auto *form = Windows::open<Schedule_input>();
    QVERIFY(form);
    QVERIFY(form->isWindow());
    schedule->trigger();
    QCOMPARE(Windows::find(QStringLiteral("Schedule_input")), form);
    QVERIFY(m_messages.shown.isEmpty());
}

QTEST_MAIN(tst_Schedule_input)
#include "tst_schedule_input.moc"
