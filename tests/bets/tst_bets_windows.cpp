/*
 * Drives the bet form, the bets list and the main frame as a user would, finding widgets by object
 * name and checking what they show as well as what BetBook::read gives back from the season's
 * database. Each test builds its own TestSeason and fills it before the window under test opens.
 * Where a box may come up, a MessageCatcher usually records it and gives a preset answer. Where a
 * real modal window must be handled, a zero timer is queued before the click that opens it, since
 * that click returns only once the window has closed.
 */
#include "PlacedInputs.h"
#include "ReportFixture.h"
#include "support/TestFiles.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "bets/BetBook.h"
#include "bets/ui/Bet_Form.h"
#include "bets/ui/My_Bets.h"
#include "lines/LineEdge.h"
#include "matchups/ui/Team_Matchups.h"
#include "reports/Predictions.h"
#include "store/CsvTable.h"
#include "store/OpenSeason.h"
#include "widgets/Windows.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTextTable>
#include <QTimer>

// Qt Test runs each private slot as a test, initTestCase first. A slot whose name ends in _data is
// not a test itself: it fills the rows for the slot of the same name without the ending, so the
// two must be renamed together.
class tst_BetsWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void formStoresTheBetWithItsSizingHelp();
    void formRefusesAStakePastTheCent_data();
    void formRefusesAStakePastTheCent();
    void editKeepsALargeStake();
    void formStoresPlacedTimesInOneForm_data();
    void formStoresPlacedTimesInOneForm();
    void seasonMadeBeforeListsAndEditsItsPlacedTexts();
    void deleteAsksFirstNamingTheBet();
    void deleteIsNotTheDefaultAnswer();
    void sizingHelpTakesOurLineAndTotal_data();
    void sizingHelpTakesOurLineAndTotal();
    void sizingHelpFollowsThePickedGame();
    void listFiltersByWeekAndState();
    void listKeepsTheSelectedBetAsItChanges();
    void frameImportsAndExportsBets();
    void newBetStartsFromTheMatchupSheet_data();
    void newBetStartsFromTheMatchupSheet();
    void newBetStartsFromThisWeeksLines();
};

// Market, side and price are left at the defaults of Bet::Wager, and several tests lean on them:
// the delete question reads "spread home -3" and the form opens at a price of -110. The stake is
// left for the caller to set or type.
static Bet::Wager startOf(int week)
{
    Bet::Wager w;
    w.week = week;
    w.away = QStringLiteral("Buffalo");
    w.home = QStringLiteral("Miami");
    // The number belongs to the side bet on, here the home team by default: at -3 Miami gives
    // three points and has to win by more than three to cover.
    w.number = -3;
    return w;
}

namespace {

// The defaults stay in place when the list or the form does not come up, so the caller's
// comparison fails on week 0 and empty texts instead of the helper crashing.
struct NewBetShown
{
    int week = 0;
    QString game;
    QString number;
    QString price;
};

// What "New Bet…" in the frame's "My Bets…" starts from, the form closed unchanged.
NewBetShown newBetFrom(QMainWindow *frame)
{
    // Needs a frame already shown, and a matchup sheet or lines window already set to the wanted
    // row, because the form takes its start from them when it opens.
    frame->findChild<QAction *>(QStringLiteral("MyBets"))->trigger();
    auto *bets = Windows::find(QStringLiteral("My_Bets"));
    NewBetShown shown;
    if (!bets)
        return shown;
    // Queued before the click below, which blocks while the form is modal. The timer then fires
    // inside the form's own event loop, reads the fields and closes it. Queued after the click, it
    // would not run until somebody closed the form by hand.
    QTimer::singleShot(0, bets, [&shown] {
        auto *form = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!form)
            return;
        shown.week = form->findChild<QSpinBox *>(QStringLiteral("Week"))->value();
        shown.game = form->findChild<QComboBox *>(QStringLiteral("Game"))->currentText();
        shown.number = form->findChild<QLineEdit *>(QStringLiteral("Number"))->text();
        shown.price = form->findChild<QLineEdit *>(QStringLiteral("Price"))->text();
        // Rejecting ends the modal loop, so the click returns, and it leaves no bet behind.
        form->reject();
    });
    QTest::mouseClick(bets->findChild<QPushButton *>(QStringLiteral("NewBet")), Qt::LeftButton);
    return shown;
}

// Week 2's two games with their lines, the cursor on its first.
void withWeekTwosLines(const TestSeason &season)
{
    season.setGame(2, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setGame(2, 2, QStringLiteral("St. Louis"), QStringLiteral("Green Bay"));
    season.setCursor(2, 1);
    // A spread is held from the home team's view with the favourite positive, the reverse of a
    // bet's number on the home side: 3 for Miami becomes a number of -3, and -2.5 for Green Bay
    // becomes 2.5.
    season.exec(QStringLiteral("INSERT INTO lines (week, away, home, spread) VALUES "
                               "(2, 'Buffalo', 'Miami', 3), (2, 'St. Louis', 'Green Bay', -2.5)"));
}

// Week 1's one game, Buffalo at Miami.
void withWeekOnesGame(const TestSeason &season)
{
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
}

// Week 1's one game and the form of a new bet on it, shown, its boxes caught.
struct NewBetForm
{
    // The order counts: boxes are caught before anything can raise one, and the game is in the
    // season before the form is built on it. That is why the form is an optional filled here and
    // not a plain member, which would be built before this body runs.
    NewBetForm()
    {
        messages.start(false);
        withWeekOnesGame(season);
        form.emplace(season.db(), startOf(1));
        form->show();
    }
    // Const, as are the other helpers, so a test can hold the whole fixture const and still type
    // into the boxes: findChild hands out a plain pointer even from a const form.
    QLineEdit *box(const char *name) const
    {
        return form->findChild<QLineEdit *>(QLatin1String(name));
    }
    // Presses the button instead of calling accept, so a refusal takes the same path as for a
    // user, and the caller then reads the outcome from the form's result and the caught messages.
    void ok() const
    {
        form->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }

    // Members are destroyed from the last to the first, so the form goes before the season whose
    // database it was given, and the message catcher goes last. Keep this order when adding
    // members.
    WindowTest::MessageCatcher messages;
    TestSeason season;
    std::optional<Bet_Form> form;
};

// Week 1's Buffalo at Miami with one bet on it, 25 on Miami -3.
void withOneBet(const TestSeason &season)
{
    withWeekOnesGame(season);
    Bet::Wager w = startOf(1);
    // Shown with two decimals in the delete question, where the test looks for "25.00".
    w.stake = 25;
    BetBook::add(season.db(), w);
}

} // namespace

void tst_BetsWindows::initTestCase()
{
    // Has to come before the tests that compare clock times, as they hold texts worked out for
    // that zone: 12:00 UTC on a September day is expected as 08:00.
    PlacedInputs::useNewYorksClock();
}

void tst_BetsWindows::formStoresTheBetWithItsSizingHelp()
{
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    Bet_Form form(season.db(), startOf(1));
    form.show();
    auto *price = form.findChild<QLineEdit *>(QStringLiteral("Price"));
    QCOMPARE(price->text(), QStringLiteral("-110"));
    // The break-even share for -110 is the amount risked over the amount returned: 110 / (110 +
    // 100) = 0.5238, shown as 52.4%.
    auto *sizing = form.findChild<QLabel *>(QStringLiteral("Sizing"));
    // No games and no prior yet: we have no line of our own to rate the bet by.
    QCOMPARE(sizing->text(), QStringLiteral("Break-even: 52.4%\nWe have no figure of our own for "
                                            "this bet."));
    auto *stake = form.findChild<QLineEdit *>(QStringLiteral("Stake"));
    QTest::keyClicks(stake, QStringLiteral("55"));
    form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    // Read back from the database and not from the form, so the check covers the storing too. The
    // number was not typed: it has to come through from the start the form was given.
    const QVector<Bet::Wager> bets = BetBook::read(season.db());
    QCOMPARE(bets.size(), 1);
    QCOMPARE(bets[0].stake, 55.0);
    QCOMPARE(bets[0].number, std::optional(-3.0));
}

void tst_BetsWindows::formRefusesAStakePastTheCent_data()
{
    QTest::addColumn<QString>("typed");
    // Two ways to fall between cents: 12.345 has a valid amount in front of the extra digit, while
    // 0.001 would come out as 0.00 if it were merely rounded.
    QTest::newRow("past the cent") << "12.345";
    QTest::newRow("below a cent") << "0.001";
}

// A stake the bets file could not give back is refused with a box, the form staying open with
// what was typed; put to the cent, it is stored.
void tst_BetsWindows::formRefusesAStakePastTheCent()
{
    QFETCH(QString, typed);
    const NewBetForm f;
    auto *stake = f.box("Stake");
    QTest::keyClicks(stake, typed);
    f.ok();
    // Compared before the message is read, since constFirst needs a list that is not empty.
    QCOMPARE(f.messages.shown.size(), 1);
    QVERIFY2(f.messages.shown.constFirst().text.contains(QStringLiteral("two decimals")),
             qPrintable(f.messages.shown.constFirst().text));
    QVERIFY(f.form->isVisible());
    QCOMPARE(stake->text(), typed);
    QVERIFY(BetBook::read(f.season.db()).isEmpty());

    stake->setText(QStringLiteral("12.35"));
    f.ok();
    // Still the one box from before, so the corrected stake went through without another.
    QCOMPARE(f.messages.shown.size(), 1);
    QCOMPARE(f.form->result(), int(QDialog::Accepted));
    QCOMPARE(BetBook::read(f.season.db()).value(0).stake, 12.35);
}

// A stake of more than six digits is shown whole, so OK on an edit keeps it as it was.
void tst_BetsWindows::editKeepsALargeStake()
{
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    Bet::Wager w = startOf(1);
    // Nine significant digits. Qt's default number formatting keeps six and would turn this into
    // 1.23457e+06, which OK would then store in place of the real stake.
    w.stake = 1234567.89;
    w.id = BetBook::add(season.db(), w);
    // The form gets the bet as read back from the database, so a loss of digits while storing or
    // reading would show up in the text compared below.
    Bet_Form form(season.db(), BetBook::read(season.db()).value(0));
    form.show();
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Stake"))->text(),
             QStringLiteral("1234567.89"));
    form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(BetBook::read(season.db()).value(0).stake, 1234567.89);
}

void tst_BetsWindows::formStoresPlacedTimesInOneForm_data()
{
    // The rows come from PlacedInputs and must provide the columns "typed" and "stored" that the
    // test fetches. An empty "stored" marks a text the form has to refuse.
    PlacedInputs::addRows();
}

// A placed time typed in a form the program reads is stored in the one form and shown again on
// this computer's clock, OK on the edit keeping it; other text is refused with a box saying how
// to write a time, the form staying open with what was typed.
void tst_BetsWindows::formStoresPlacedTimesInOneForm()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    const NewBetForm f;
    const TestSeason &season = f.season;
    auto *placed = f.box("Placed");
    QVERIFY(placed->text().isEmpty());
    // The stake is a valid one, so a refusal in this test comes down to the placed text.
    QTest::keyClicks(f.box("Stake"), QStringLiteral("10"));
    QTest::keyClicks(placed, typed);
    f.ok();
    if (stored.isEmpty()) {
        QCOMPARE(f.messages.shown.size(), 1);
        const QString &text = f.messages.shown.constFirst().text;
        // The box quotes the text without its outer spaces, while the field checked further down
        // keeps them exactly as typed. The second part is the example time the box gives as a
        // pattern.
        QVERIFY2(text.contains(QStringLiteral("The placed time \"%1\"").arg(typed.trimmed())) &&
                     text.contains(QStringLiteral("2024-09-08 13:00")),
                 qPrintable(text));
        QVERIFY(f.form->isVisible());
        QCOMPARE(placed->text(), typed);
        QVERIFY(BetBook::read(season.db()).isEmpty());
        // A refused text leaves no bet to reopen, so the editing half below applies to accepted
        // rows only.
        return;
    }
    QCOMPARE(f.messages.shown.size(), 0);
    QCOMPARE(f.form->result(), int(QDialog::Accepted));
    QCOMPARE(BetBook::read(season.db()).value(0).placed, stored);

    Bet_Form edit(season.db(), BetBook::read(season.db()).value(0));
    edit.show();
    const QString shown = edit.findChild<QLineEdit *>(QStringLiteral("Placed"))->text();
    // The shown text is in local time and so may differ from the stored one. What counts is that
    // reading it again gives the same stored time, otherwise each OK on an untouched edit would
    // shift the bet.
    QCOMPARE(Bet::placedFrom(shown), std::optional(stored));
    QVERIFY2(!shown.contains(u'T') && !shown.contains(u'Z'), qPrintable(shown));
    edit.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(edit.result(), int(QDialog::Accepted));
    // The second form was confirmed without a change, so the stored time must have survived the
    // trip to local time and back.
    QCOMPARE(BetBook::read(season.db()).value(0).placed, stored);
}

// "My Bets…" of a season made before lists every bet, whatever its placed text, newest first by
// the time it means and a text that is no time last, each shown on this computer's clock or as
// it is; the form edits such a bet's other fields and keeps the text.
void tst_BetsWindows::seasonMadeBeforeListsAndEditsItsPlacedTexts()
{
    WindowTest::MessageCatcher messages;
    messages.start(false);
    TestSeason season;
    withWeekOnesGame(season);
    // Written with plain SQL, because going through the form would turn the times into the one
    // stored form. The four rows mix a text that is no time, UTC times and a local time, and are
    // inserted out of order.
    for (const char *placed :
         {"9/1/2024", "2024-09-01T23:00:00Z", "2024-09-01 20:00", "2024-09-03T12:00:00Z"})
        season.exec(QStringLiteral("INSERT INTO bets (week, away, home, market, side, number, "
                                   "price, stake, book, placed, note, result, net) VALUES (1, "
                                   "'Buffalo', 'Miami', 'spread', 'home', -3, -110, 10, '', ?, "
                                   "'', 'open', 0)"),
                    {QString::fromUtf8(placed)});
    // Opened after the rows are in and declared before the list window, so it outlives the window
    // that refers to it.
    const auto open = season.open();
    My_Bets bets(*open);
    bets.show();
    auto *list = bets.findChild<QTableWidget *>(QStringLiteral("BetsList"));
    // Items are fetched by position, so the heading is checked first: a moved column then fails
    // here and not as a puzzling mismatch of times.
    const int column = 8;
    QCOMPARE(list->horizontalHeaderItem(column)->text(), QStringLiteral("Placed"));
    QStringList shown;
    for (int row = 0; row < list->rowCount(); ++row)
        shown << list->item(row, column)->text();
    // Sorted by moment, not by text. 20:00 local on September 1 is midnight UTC, an hour after
    // 23:00 UTC, which shows as 19:00 and comes below it. Sorted as text, "2024-09-01T23..." would
    // come above "2024-09-01 20..." because T ranks after a space, and "9/1/2024" would lead the
    // list.
    QCOMPARE(shown,
             QStringList({"2024-09-03 08:00", "2024-09-01 20:00", "2024-09-01 19:00", "9/1/2024"}));
    QCOMPARE(messages.shown.size(), 0);

    // BetBook::read puts the text that is no time last, just as the list does, so constLast picks
    // that bet here and again after the edit.
    Bet_Form form(season.db(), BetBook::read(season.db()).constLast());
    form.show();
    QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("Placed"))->text(),
             QStringLiteral("9/1/2024"));
    auto *stake = form.findChild<QLineEdit *>(QStringLiteral("Stake"));
    stake->setText(QStringLiteral("12.50"));
    form.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    // No box comes up for the old text, as the edit changed only the stake.
    QCOMPARE(messages.shown.size(), 0);
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QCOMPARE(BetBook::read(season.db()).constLast().placed, QStringLiteral("9/1/2024"));
    QCOMPARE(BetBook::read(season.db()).constLast().stake, 12.5);
}

// "Delete" asks first, naming the bet: No keeps it, Yes deletes it.
void tst_BetsWindows::deleteAsksFirstNamingTheBet()
{
    WindowTest::MessageCatcher messages;
    // The argument is the answer given to questions, here No. Setting the answer member further
    // down switches it to Yes for the second press.
    messages.start(false);
    TestSeason season;
    withOneBet(season);
    const auto open = season.open();
    My_Bets bets(*open);
    bets.show();
    auto *list = bets.findChild<QTableWidget *>(QStringLiteral("BetsList"));
    auto *remove = bets.findChild<QPushButton *>(QStringLiteral("DeleteBet"));
    QCOMPARE(remove->text(), QStringLiteral("&Delete"));
    list->selectRow(0);
    QTest::mouseClick(remove, Qt::LeftButton);
    // Checked before constFirst is used below, and shows that one press asks one question.
    QCOMPARE(messages.shown.size(), 1);
    const Messages::Shown &asked = messages.shown.constFirst();
    QVERIFY(asked.question);
    QVERIFY2(asked.text.contains(QStringLiteral("week 1, Buffalo at Miami, spread home -3")) &&
                 asked.text.contains(QStringLiteral("25.00")),
             qPrintable(asked.text));
    // Both places are compared, since a row could vanish from the list while its bet stays in the
    // database, or the other way round.
    QCOMPARE(BetBook::read(season.db()).size(), 1);
    QCOMPARE(list->rowCount(), 1);

    messages.answer = true;
    QTest::mouseClick(remove, Qt::LeftButton);
    // The count covers both presses: the second one asked again and did not reuse the earlier No.
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(BetBook::read(season.db()).isEmpty());
    QCOMPARE(list->rowCount(), 0);
}

// The question's own box: Enter, pressed on a key's worth of habit, answers No.
void tst_BetsWindows::deleteIsNotTheDefaultAnswer()
{
    // No MessageCatcher here: it would answer in place of the real message box, and the default
    // button is the very thing tested.
    TestSeason season;
    withOneBet(season);
    const auto open = season.open();
    My_Bets bets(*open);
    bets.show();
    bets.findChild<QTableWidget *>(QStringLiteral("BetsList"))->selectRow(0);
    QString asked;
    // Queued before the click that opens the box, for the click does not return while the box is
    // up. If no box is active, the text stays empty and the check after the click fails.
    QTimer::singleShot(0, &bets, [&asked] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = box->text();
        // The key goes to the box itself and not to a button, so the box's own default decides the
        // answer.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::mouseClick(bets.findChild<QPushButton *>(QStringLiteral("DeleteBet")), Qt::LeftButton);
    QVERIFY2(asked.contains(QStringLiteral("Buffalo at Miami")), qPrintable(asked));
    QCOMPARE(BetBook::read(season.db()).size(), 1);
}

void tst_BetsWindows::sizingHelpTakesOurLineAndTotal_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<int>("market");
    QTest::addColumn<int>("side");
    QTest::addColumn<double>("number");
    // Market and side travel as int and are cast back in the test. The home team is no column,
    // because the test derives it from the away team.
    const auto row = [](const char *name, const char *away, Bet::Market market, Bet::Side side,
                        double number) {
        QTest::newRow(name) << QString::fromLatin1(away) << int(market) << int(side) << number;
    };
    // Over and under take the same number, as do the two spread rows seen from either side (away
    // -3 is home +3), so within each pair the two probabilities add up to 1.
    row("over", "Miami", Bet::Market::Total, Bet::Side::Over, 44.5);
    row("under", "Miami", Bet::Market::Total, Bet::Side::Under, 44.5);
    row("away laying 3", "Miami", Bet::Market::Spread, Bet::Side::Away, -3);
    row("home getting 3", "Miami", Bet::Market::Spread, Bet::Side::Home, 3);
    row("a team without games: no total", "St. Louis", Bet::Market::Total, Bet::Side::Over, 40);
}

// The form's probability is the one of the line and total Predictions shows for the game.
void tst_BetsWindows::sizingHelpTakesOurLineAndTotal()
{
    QFETCH(QString, away);
    QFETCH(int, market);
    QFETCH(int, side);
    QFETCH(double, number);
    TestSeason season;
    fillFixtureSeason(season);
    // These pairs have to match the fixture season's week 3 games: Miami at Green Bay, and Buffalo
    // at home to St. Louis, the team without games.
    const QString home =
        away == QLatin1String("Miami") ? QStringLiteral("Green Bay") : QStringLiteral("Buffalo");
    const ReportTable predictions = Predictions::dataSet(season.db());
    // Both stay invalid if no row has this away team. A QVariant that was not set also counts as
    // null, so the check after the loop is what tells a missing game from a game without a total.
    QVariant ourLine, ourTotal;
    for (const QVector<QVariant> &row : predictions.rows) {
        if (row.at(predictions.column(QStringLiteral("away"))).toString() == away) {
            ourLine = row.at(predictions.column(QStringLiteral("line")));
            ourTotal = row.at(predictions.column(QStringLiteral("total")));
        }
    }
    QVERIFY(ourLine.isValid());

    Bet::Wager start;
    start.week = 3;
    start.away = away;
    start.home = home;
    start.market = Bet::Market(market);
    start.side = Bet::Side(side);
    start.number = number;
    Bet_Form form(season.db(), start);
    // The text is ready once the form is built, so the form is not shown here.
    const QString text = form.findChild<QLabel *>(QStringLiteral("Sizing"))->text();
    if (ourTotal.isNull()) {
        QVERIFY2(text.contains(QStringLiteral("We have no figure of our own")), qPrintable(text));
        return;
    }
    const double sigma = LineEdge::OurDeviation;
    // The line is the home team's expected margin: positive favours the home team, negative the
    // away team, as the wording of the expected text below relies on.
    const double line = ourLine.toDouble(), total = ourTotal.toDouble();
    double p = 0;
    switch (Bet::Side(side)) {
    case Bet::Side::Over:
        // A total above the number helps the over: with, say, a total of 47 against 44.5, the 2.5
        // points in hand put p above one half. The under takes the same distance with its sign
        // turned.
        p = LineEdge::normalBelow((total - number) / sigma);
        break;
    case Bet::Side::Under:
        p = LineEdge::normalBelow((number - total) / sigma);
        break;
    case Bet::Side::Away: // covers when the home margin is below the points taken
        p = LineEdge::normalBelow((number - line) / sigma);
        break;
    case Bet::Side::Home:
        // Home covers when its margin plus the number is above zero. With a line of 4, say, and 3
        // points taken, that leaves 7 points in hand, while the away side laying 3 gets -3 - 4 =
        // -7 and so the remaining probability.
        p = LineEdge::normalBelow((line + number) / sigma);
        break;
    }
    // The sign of the line picks the team named and the text then shows its size, so a line of
    // -2.5 reads as the away team by 2.5.
    const QString from = Bet::Market(market) == Bet::Market::Total
                             ? QStringLiteral("from our total of %1").arg(total, 0, 'f', 1)
                             : QStringLiteral("from our line of %1 by %2")
                                   .arg(line < 0 ? away : home)
                                   .arg(std::abs(line), 0, 'f', 1);
    QVERIFY2(text.startsWith(
                 QStringLiteral("Our probability: %1%, %2\n").arg(100 * p, 0, 'f', 1).arg(from)),
             qPrintable(text));
    // The warning must appear exactly when p falls short, in both directions. -110 is the default
    // price, as the start above does not set one, and puts the limit at about 52.4%.
    QCOMPARE(text.contains(QStringLiteral("below the break-even")), p < Bet::breakEven(-110));
}

// One form rates every game picked in it by that game's own figures, as a form opened on it does.
void tst_BetsWindows::sizingHelpFollowsThePickedGame()
{
    TestSeason season;
    fillFixtureSeason(season);
    const auto startAt = [](const char *away, const char *home) {
        Bet::Wager w;
        w.week = 3;
        w.away = QString::fromLatin1(away);
        w.home = QString::fromLatin1(home);
        w.side = Bet::Side::Home;
        w.number = 3;
        return w;
    };
    const auto sizingOf = [](const Bet_Form &form) {
        return form.findChild<QLabel *>(QStringLiteral("Sizing"))->text();
    };
    // The form is a temporary that lives until the end of this statement, long enough for its text
    // to be copied out.
    const QString first = sizingOf(Bet_Form(season.db(), startAt("Miami", "Green Bay")));
    const QString second = sizingOf(Bet_Form(season.db(), startAt("Buffalo", "Miami")));
    // These three checks give the loop its meaning: were the two texts equal, or both the one for
    // no figure, a form that ignored the picked game would pass.
    QVERIFY2(first.startsWith(QStringLiteral("Our probability")), qPrintable(first));
    QVERIFY2(second.startsWith(QStringLiteral("Our probability")), qPrintable(second));
    QVERIFY2(first != second, qPrintable(first + QLatin1Char('|') + second));

    Bet_Form form(season.db(), startAt("Miami", "Green Bay"));
    auto *game = form.findChild<QComboBox *>(QStringLiteral("Game"));
    // Goes away from the starting game, back to it and away again, so figures left over from an
    // earlier pick would show.
    for (const auto &[shown, sizing] :
         {std::pair("Buffalo at Miami", second), std::pair("Miami at Green Bay", first),
          std::pair("Buffalo at Miami", second)}) {
        game->setCurrentIndex(game->findText(QString::fromLatin1(shown)));
        QCOMPARE(sizingOf(form), sizing);
    }
}

void tst_BetsWindows::listFiltersByWeekAndState()
{
    WindowTest::MessageCatcher messages;
    // Questions are answered Yes, because the delete at the end must go through.
    messages.start(true);
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setGame(2, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    for (int week : {1, 2}) {
        Bet::Wager w = startOf(week);
        w.stake = 10;
        BetBook::add(season.db(), w);
    }
    // Settles week 2's bet straight in the database, leaving week 1's open, before the window
    // reads them.
    season.exec(QStringLiteral("UPDATE bets SET result = 'win' WHERE week = 2"));
    const auto open = season.open();
    My_Bets bets(*open);
    bets.show();
    auto *list = bets.findChild<QTableWidget *>(QStringLiteral("BetsList"));
    QCOMPARE(list->rowCount(), 2);
    // Entry 0 of the filter stands for every week and the weeks follow, so here entry 2 is week 2.
    bets.findChild<QComboBox *>(QStringLiteral("WeekFilter"))->setCurrentIndex(2);
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(list->item(0, 0)->text(), QStringLiteral("2"));
    auto *state = bets.findChild<QComboBox *>(QStringLiteral("StateFilter"));
    // Entry 1 leaves the open bets. Both filters apply together: week 2 holds just the won bet, so
    // nothing is left, and lifting the week filter brings back week 1's open one.
    state->setCurrentIndex(1);
    QCOMPARE(list->rowCount(), 0);
    bets.findChild<QComboBox *>(QStringLiteral("WeekFilter"))->setCurrentIndex(0);
    QCOMPARE(list->rowCount(), 1);
    list->selectRow(0);
    QVERIFY(bets.findChild<QPushButton *>(QStringLiteral("DeleteBet"))->isEnabled());
    // Row 0 of the filtered list is not the first bet of the full one. This checks only that one
    // of the two bets went.
    QTest::mouseClick(bets.findChild<QPushButton *>(QStringLiteral("DeleteBet")), Qt::LeftButton);
    QCOMPARE(BetBook::read(season.db()).size(), 1);
}

// The selection is the bet picked, wherever a new bet or a filter moves its row; once it is
// deleted none is selected, so a second press of "Delete" takes no other bet.
void tst_BetsWindows::listKeepsTheSelectedBetAsItChanges()
{
    WindowTest::MessageCatcher messages;
    messages.start(true);
    TestSeason season;
    for (int week : {1, 2})
        season.setGame(week, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    const auto add = [&](int week, double stake) {
        Bet::Wager w = startOf(week);
        w.stake = stake;
        BetBook::add(season.db(), w);
    };
    add(1, 10);
    add(2, 20);
    const auto open = season.open();
    My_Bets bets(*open);
    bets.show();
    auto *list = bets.findChild<QTableWidget *>(QStringLiteral("BetsList"));
    auto *remove = bets.findChild<QPushButton *>(QStringLiteral("DeleteBet"));
    // Identifies the selected bet by its stake in column 6, which is why the bets here have
    // different stakes. An empty text means that nothing is selected.
    const auto selectedStake = [list] {
        const QList<QTableWidgetItem *> items = list->selectedItems();
        return items.isEmpty() ? QString() : list->item(items.first()->row(), 6)->text();
    };
    QCOMPARE(list->rowCount(), 2);
    QVERIFY(list->verticalHeader()->isHidden());
    // Week 2's bet of 20 is listed above, so the bet of 10 is in the second row.
    list->selectRow(1);
    QCOMPARE(selectedStake(), QStringLiteral("10.00"));

    add(2, 30); // another window's, shown first
    // The bet went straight into the database, so the open season has to be told before the window
    // can catch up. The rows are now 30, 20 and 10: a selection held by row number would have slid
    // onto the 20.
    open->notifyBetsChanged();
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(selectedStake(), QStringLiteral("10.00"));
    auto *week = bets.findChild<QComboBox *>(QStringLiteral("WeekFilter"));
    // Only week 1 is left, which moves the selected bet to the top row; lifting the filter moves
    // it down again.
    week->setCurrentIndex(1);
    QCOMPARE(list->rowCount(), 1);
    QCOMPARE(selectedStake(), QStringLiteral("10.00"));
    week->setCurrentIndex(0);
    QCOMPARE(selectedStake(), QStringLiteral("10.00"));

    list->selectRow(0);
    QCOMPARE(selectedStake(), QStringLiteral("30.00"));
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(list->rowCount(), 2);
    // A table tends to keep its current row, so after a delete the next bet could end up selected
    // in the same place. Here nothing may be selected, and the buttons that act on a selection are
    // off.
    QCOMPARE(selectedStake(), QString());
    QVERIFY(!remove->isEnabled());
    QVERIFY(!bets.findChild<QPushButton *>(QStringLiteral("EditBet"))->isEnabled());
    // The button is disabled, so the click has no effect: of three bets two remain.
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(BetBook::read(season.db()).size(), 2);
}

// File → "Import Bets…" and "Export Bets…" past their file dialogs: a file with a refused row
// stores nothing and one box names its line; a good one is stored, said in the status line and
// shown in an open "My Bets…".
void tst_BetsWindows::frameImportsAndExportsBets()
{
    WindowTest::MessageCatcher messages;
    messages.start(false);
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    auto *frame = new Main_frm(season.path());
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    // Only looked up and not triggered, because a file dialog would hold up the test. The work
    // behind them is called directly with a path.
    for (const char *name : {"ImportBets", "ExportBets"})
        QVERIFY2(frame->findChild<QAction *>(QString::fromLatin1(name)), name);
    // Opened before the import, so the row counts below also show that an open list follows it.
    frame->findChild<QAction *>(QStringLiteral("MyBets"))->trigger();
    auto *list = Windows::find(QStringLiteral("My_Bets"))
                     ->findChild<QTableWidget *>(QStringLiteral("BetsList"));
    QCOMPARE(list->rowCount(), 0);

    const QByteArray header = "week,away,home,market,side,number,price,stake,book\n";
    const QByteArray good = "1,Buffalo,Miami,spread,home,-3,-110,110,Shop\n";
    const QString file = season.filePath(QStringLiteral("mine.csv"));
    TestFiles::write(file, header + good + "4,Buffalo,Miami,total,over,44.5,-110,50,Shop\n");
    frame->importBets(file);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY2(messages.shown.constFirst().text.contains(QStringLiteral("mine.csv")) &&
                 messages.shown.constFirst().text.contains(QStringLiteral("line 3")),
             qPrintable(messages.shown.constFirst().text));
    // The good row above the refused one is not stored either: a file goes in whole or not at all.
    QVERIFY(BetBook::read(season.db()).isEmpty());
    QCOMPARE(list->rowCount(), 0);

    TestFiles::write(file, header + good + "1,Buffalo,Miami,total,over,44.5,-110,50,Shop\n");
    frame->importBets(file);
    // The count is still the one from the refused file, as a successful import speaks in the
    // status line only.
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(frame->statusBar()->currentMessage(),
             QStringLiteral("2 bets of mine.csv were stored."));
    QCOMPARE(BetBook::read(season.db()).size(), 2);
    QCOMPARE(list->rowCount(), 2);
    // The same file again: both rows are recognised as bets already kept, so importing twice adds
    // no duplicates.
    frame->importBets(file);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(frame->statusBar()->currentMessage(),
             QStringLiteral("0 bets of mine.csv were stored. 2 bets already kept were passed "
                            "over."));
    QCOMPARE(BetBook::read(season.db()).size(), 2);
    QCOMPARE(list->rowCount(), 2);

    const QString out = season.filePath(QStringLiteral("out.csv"));
    frame->exportBets(out);
    QCOMPARE(messages.shown.size(), 1);
    QCOMPARE(frame->statusBar()->currentMessage(),
             QStringLiteral("Every bet was written to %1.").arg(out));
    const QList<QByteArray> lines = TestFiles::read(out).split('\n');
    // The file opens with the byte order mark, and the comparison has to include it. Checking only
    // the start leaves room for further columns after "book".
    QVERIFY(lines.value(0).startsWith(
        QByteArray(CsvTable::ByteOrderMark)
            .append("week,away,home,market,side,number,price,stake,book")));
    QCOMPARE(lines.size(), 4); // the header, two bets and the empty end

    // The season's own files are never written over.
    const QString database = season.filePath(QStringLiteral("kv98.mdb"));
    // The bytes are compared before and after, so the test would notice a file that was written
    // and not only a missing box.
    const QByteArray before = TestFiles::read(database);
    frame->exportBets(database);
    QCOMPARE(messages.shown.size(), 2);
    QCOMPARE(TestFiles::read(database), before);
    WindowTest::closeEverything();
}

void tst_BetsWindows::newBetStartsFromTheMatchupSheet_data()
{
    // The table has seven rows: 0 for the column headings, 1 and 4 for the games' headings, 2 and
    // 5 for the away teams, 3 and 6 for the home teams. The expected number is the home side's
    // even on an away row, so row 5 gives 2.5 for a spread of -2.5.
    QTest::addColumn<int>("tableRow");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("week");
    // The sheet's table: the headings, then each game's heading row and its away and home rows.
    QTest::newRow("away row of the second game") << 5 << "St. Louis at Green Bay"
                                                 << "2.5" << 2;
    QTest::newRow("home row of the first game") << 3 << "Buffalo at Miami"
                                                << "-3" << 2;
    // No game: the cursor's week and its first game, without a number.
    QTest::newRow("a game's heading row") << 4 << "Buffalo at Miami"
                                          << "" << 3;
    QTest::newRow("the column headings") << 0 << "Buffalo at Miami"
                                         << "" << 3;
}

// The game of the row under the matchup sheet's cursor, in the sheet's week, at the market's
// spread, even after the season has moved on.
void tst_BetsWindows::newBetStartsFromTheMatchupSheet()
{
    QFETCH(int, tableRow);
    WindowTest::MessageCatcher messages;
    messages.start(false);
    TestSeason season;
    // Week 3 needs a game of its own, because the rows without a game under the cursor fall back
    // on it once the season has moved there.
    for (int week : {1, 3})
        season.setGame(week, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    withWeekTwosLines(season);
    auto *frame = new Main_frm(season.path());
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    frame->findChild<QAction *>(QStringLiteral("Matchups"))->trigger();
    // Held in a QPointer because the window can close by itself, and the pointer then turns null
    // instead of dangling.
    const QPointer<Team_Matchups> wait = Windows::open<Team_Matchups>();
    QVERIFY(wait);
    QTRY_VERIFY(wait && wait->isActiveWindow()); // it goes when it loses the focus before its tick
    // Restarted with no delay, so the test does not sit out the window's own interval.
    wait->findChild<QTimer *>(QStringLiteral("Timer1"))->start(0);
    const QString sheet = QStringLiteral("ReportViewer Kv_match_analysis.rpt");
    // Waits for the sheet or for a message, whichever comes first, so a failed report ends the
    // wait at once and puts its text in the test's output.
    QTRY_VERIFY2(Windows::find(sheet) || !messages.shown.isEmpty(),
                 qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.texts().join(QLatin1Char('\n'))));
    QWidget *viewer = Windows::find(sheet);
    // Moved on only after the sheet was built for week 2. A game picked in the sheet must still
    // give week 2, while a row without a game gives the cursor's week 3.
    season.setCursor(3, 1);

    auto *view = viewer->findChild<QTextBrowser *>(QStringLiteral("ReportView"));
    QTextTable *table = nullptr;
    // The sheet's table is the first one directly under the root frame; frames of other kinds are
    // passed over.
    for (QTextFrame *part : view->document()->rootFrame()->childFrames()) {
        if ((table = qobject_cast<QTextTable *>(part)))
            break;
    }
    QVERIFY(table);
    QCOMPARE(table->rows(), 7);
    // Stands in for the user clicking into the row, and has to come before the form is opened,
    // which reads this position.
    view->setTextCursor(table->cellAt(tableRow, 1).firstCursorPosition());

    const NewBetShown shown = newBetFrom(frame);
    QTEST(shown.week, "week");
    QTEST(shown.game, "game");
    QTEST(shown.number, "number");
    QCOMPARE(shown.price, QStringLiteral("-110"));
    WindowTest::closeEverything();
}

// The selected row of "This Week's Lines", at its spread.
void tst_BetsWindows::newBetStartsFromThisWeeksLines()
{
    TestSeason season;
    withWeekTwosLines(season);
    auto *frame = new Main_frm(season.path());
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame));
    frame->findChild<QAction *>(QStringLiteral("WeeksLines"))->trigger();
    auto *lines = Windows::find(QStringLiteral("This_Weeks_Lines"));
    QVERIFY(lines);
    // The second row is St. Louis at Green Bay. Its spread of -2.5 becomes a number of 2.5 on the
    // home side.
    lines->findChild<QTableWidget *>(QStringLiteral("LinesTable"))->selectRow(1);
    const NewBetShown shown = newBetFrom(frame);
    QCOMPARE(shown.week, 2);
    QCOMPARE(shown.game, QStringLiteral("St. Louis at Green Bay"));
    QCOMPARE(shown.number, QStringLiteral("2.5"));
    WindowTest::closeEverything();
}

// Supplies main with the QApplication that widgets need. The include after it is required because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(tst_BetsWindows)
#include "tst_bets_windows.moc"
