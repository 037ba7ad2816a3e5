/*
 * Checks the arithmetic of a single bet, with no database: what makes it invalid, how a score
 * settles it, what it pays, what it is worth in advance and how it compares with the closing line.
 * Every bet comes from one helper, and most tests are tables of rows whose expected values can be
 * worked out by hand. Validity comes before the rest, as the settlement test first asks
 * Bet::problem about its bet. Results feed the net, and the closing number feeds both closing
 * values.
 */
#include "bets/Bet.h"

#include <QTest>
#include <cmath>

// Qt Test keeps the cells of its tables by meta type, so these types are declared to it before
// addColumn and QFETCH use them.
Q_DECLARE_METATYPE(Bet::Market)
Q_DECLARE_METATYPE(Bet::Side)
Q_DECLARE_METATYPE(Bet::Result)
Q_DECLARE_METATYPE(std::optional<double>)

using Bet::Market;
using Bet::Result;
using Bet::Side;

// Each _data slot fills the table for the slot it is named after. There is no shared state, so the
// tests may run in any order or alone.
class tst_Bets : public QObject
{
    Q_OBJECT
private slots:
    void settlement_data();
    void settlement();
    void net_data();
    void net();
    void badFieldsAreNamed_data();
    void badFieldsAreNamed();
    void stakesToTheCentAreTaken_data();
    void stakesToTheCentAreTaken();
    void expectedValueAndKelly_data();
    void expectedValueAndKelly();
    void closingLineValue_data();
    void closingLineValue();
    void closingProbabilityAgainstTheBreakEven();
};

// Makes a bet on Buffalo at Miami with sound defaults, so that a test spells out only the fields
// it is about. The stake of 110 at -110 wins a round 100.
static Bet::Wager wager(Market market, Side side, std::optional<double> number, double price = -110,
                        double stake = 110)
{
    Bet::Wager w;
    w.week = 1;
    w.away = QStringLiteral("Buffalo");
    w.home = QStringLiteral("Miami");
    w.market = market;
    w.side = side;
    w.number = number;
    w.price = price;
    w.stake = stake;
    return w;
}

// For a spread the number is added to the score of the side taken, and the sum is compared with
// the other score: more wins, equal pushes, less loses. Home at -3 with 20 to 24 gives 21 against
// 20, a win; 23 gives a push and 22 a loss.
void tst_Bets::settlement_data()
{
    QTest::addColumn<Market>("market");
    QTest::addColumn<Side>("side");
    QTest::addColumn<std::optional<double>>("number");
    QTest::addColumn<int>("awayScore");
    QTest::addColumn<int>("homeScore");
    QTest::addColumn<Result>("expected");
    const std::optional<double> none;
    QTest::newRow("home favourite covers")
        << Market::Spread << Side::Home << std::optional(-3.0) << 20 << 24 << Result::Win;
    QTest::newRow("home favourite by the number")
        << Market::Spread << Side::Home << std::optional(-3.0) << 20 << 23 << Result::Push;
    QTest::newRow("home favourite short")
        << Market::Spread << Side::Home << std::optional(-3.0) << 20 << 22 << Result::Loss;
    // The half point makes a push impossible: 20 + 3.5 = 23.5 against 23.
    QTest::newRow("away underdog on the hook")
        << Market::Spread << Side::Away << std::optional(3.5) << 20 << 23 << Result::Win;
    QTest::newRow("away underdog by the number")
        << Market::Spread << Side::Away << std::optional(3.0) << 20 << 23 << Result::Push;
    QTest::newRow("away underdog short")
        << Market::Spread << Side::Away << std::optional(2.5) << 20 << 23 << Result::Loss;
    QTest::newRow("away favourite covers")
        << Market::Spread << Side::Away << std::optional(-1.5) << 24 << 20 << Result::Win;
    // A side may lose the game and win the bet: 20 + 7 = 27 against 24.
    QTest::newRow("home underdog loses by less")
        << Market::Spread << Side::Home << std::optional(7.0) << 24 << 20 << Result::Win;
    QTest::newRow("tie, home getting points")
        << Market::Spread << Side::Home << std::optional(3.0) << 17 << 17 << Result::Win;
    QTest::newRow("tie, pick'em") << Market::Spread << Side::Away << std::optional(0.0) << 17 << 17
                                  << Result::Push;
    // A total compares the sum of both scores, here 21 + 24 = 45, with the number; over and under
    // then have opposite results, except that both push on 45 exactly.
    QTest::newRow("over") << Market::Total << Side::Over << std::optional(44.5) << 21 << 24
                          << Result::Win;
    QTest::newRow("under lost") << Market::Total << Side::Under << std::optional(44.5) << 21 << 24
                                << Result::Loss;
    QTest::newRow("over by the number")
        << Market::Total << Side::Over << std::optional(45.0) << 21 << 24 << Result::Push;
    QTest::newRow("under by the number")
        << Market::Total << Side::Under << std::optional(45.0) << 21 << 24 << Result::Push;
    QTest::newRow("under") << Market::Total << Side::Under << std::optional(46.0) << 21 << 24
                           << Result::Win;
    QTest::newRow("moneyline favourite wins")
        << Market::Moneyline << Side::Home << none << 10 << 13 << Result::Win;
    QTest::newRow("moneyline underdog wins")
        << Market::Moneyline << Side::Away << none << 27 << 13 << Result::Win;
    QTest::newRow("moneyline loses")
        << Market::Moneyline << Side::Home << none << 27 << 13 << Result::Loss;
    // With no number to part the teams, a tied game gives the stake back.
    QTest::newRow("moneyline tie")
        << Market::Moneyline << Side::Away << none << 20 << 20 << Result::Push;
}

void tst_Bets::settlement()
{
    QFETCH(Market, market);
    QFETCH(Side, side);
    QFETCH(std::optional<double>, number);
    QFETCH(int, awayScore);
    QFETCH(int, homeScore);
    QFETCH(Result, expected);
    const Bet::Wager w = wager(market, side, number);
    // The bet has to be a valid one, or the result would say nothing about bets that can be
    // stored.
    QVERIFY(!Bet::problem(w));
    QCOMPARE(Bet::settle(w, awayScore, homeScore), expected);
}

// A price below zero is what must be staked to win 100, so 50 at -250 wins 50 x 100 / 250 = 20. A
// price above zero is what 100 wins, so 100 at +145 wins 145. A loss costs the stake whatever the
// price, and a push or an open bet counts 0.
void tst_Bets::net_data()
{
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("stake");
    QTest::addColumn<Result>("result");
    QTest::addColumn<double>("expected");
    QTest::newRow("-110 win") << -110.0 << 110.0 << Result::Win << 100.0;
    QTest::newRow("-110 loss") << -110.0 << 110.0 << Result::Loss << -110.0;
    QTest::newRow("-250 win") << -250.0 << 50.0 << Result::Win << 20.0;
    QTest::newRow("+145 win") << 145.0 << 100.0 << Result::Win << 145.0;
    QTest::newRow("+145 loss") << 145.0 << 100.0 << Result::Loss << -100.0;
    QTest::newRow("+100 win") << 100.0 << 40.0 << Result::Win << 40.0;
    QTest::newRow("push") << 145.0 << 100.0 << Result::Push << 0.0;
    QTest::newRow("open") << -110.0 << 100.0 << Result::Open << 0.0;
}

void tst_Bets::net()
{
    QFETCH(double, price);
    QFETCH(double, stake);
    QFETCH(Result, result);
    QFETCH(double, expected);
    // The moneyline is used because it takes no number, which leaves price, stake and result as
    // the inputs that vary.
    QCOMPARE(Bet::netOf(wager(Market::Moneyline, Side::Home, {}, price, stake), result), expected);
}

// Each row spoils one field and keeps the others sound, so the word looked for in the message
// shows that the right field was found.
void tst_Bets::badFieldsAreNamed_data()
{
    QTest::addColumn<Market>("market");
    QTest::addColumn<std::optional<double>>("number");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("stake");
    QTest::addColumn<QString>("named");
    // Every ordered comparison with NaN is false, so a check that only asks whether the price lies
    // in the refused range would let it pass. Infinity in turn is above any lower limit.
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("price -100 < p < +100")
        << Market::Spread << std::optional(-3.0) << 50.0 << 10.0 << "price";
    QTest::newRow("price zero") << Market::Spread << std::optional(-3.0) << 0.0 << 10.0 << "price";
    QTest::newRow("price not a number")
        << Market::Spread << std::optional(-3.0) << nan << 10.0 << "price";
    QTest::newRow("stake zero") << Market::Spread << std::optional(-3.0) << -110.0 << 0.0
                                << "stake";
    QTest::newRow("stake below zero")
        << Market::Spread << std::optional(-3.0) << -110.0 << -5.0 << "stake";
    QTest::newRow("stake infinite")
        << Market::Spread << std::optional(-3.0) << -110.0 << inf << "stake";
    QTest::newRow("stake past the cent")
        << Market::Spread << std::optional(-3.0) << -110.0 << 12.345 << "two decimals";
    // 0.001 is more than zero, so it must be caught by the rule about cents and not by the one
    // about a positive stake.
    QTest::newRow("stake below a cent")
        << Market::Spread << std::optional(-3.0) << -110.0 << 0.001 << "two decimals";
    // Twice the number must be whole: 3.25 gives 6.5 and is refused, while 3.5 would give 7.
    QTest::newRow("spread not in halves")
        << Market::Spread << std::optional(-3.25) << -110.0 << 10.0 << "number";
    QTest::newRow("spread infinite")
        << Market::Spread << std::optional(inf) << -110.0 << 10.0 << "number";
    QTest::newRow("spread without number")
        << Market::Spread << std::optional<double>() << -110.0 << 10.0 << "number";
    // The rule works both ways: a spread must have a number and a moneyline must not.
    QTest::newRow("moneyline with number")
        << Market::Moneyline << std::optional(3.0) << 120.0 << 10.0 << "number";
}

void tst_Bets::badFieldsAreNamed()
{
    QFETCH(Market, market);
    QFETCH(std::optional<double>, number);
    QFETCH(double, price);
    QFETCH(double, stake);
    QFETCH(QString, named);
    const auto why = Bet::problem(wager(market, Side::Home, number, price, stake));
    // A failed QVERIFY returns from the test, so the reason is there when the next statement reads
    // it.
    QVERIFY(why);
    QVERIFY2(why->contains(named), qPrintable(*why));
}

// The text is kept in the table and turned into a double in the test, as with typed input. In
// doubles 0.29 x 100 is 28.999999999999996, so a test for whole cents has to allow for the tiny
// difference. 110 and 1e3 are whole amounts written in other ways.
void tst_Bets::stakesToTheCentAreTaken_data()
{
    QTest::addColumn<QString>("typed");
    // Cents a double holds only nearly: x 100 they fall just short of a whole number.
    for (const char *typed : {"0.29", "4.35", "0.07", "0.01", "12.35", "1234567.89", "110", "1e3"})
        QTest::newRow(typed) << QString::fromLatin1(typed);
}

// A stake to the cent is taken, and the two decimals the bets file writes give it back.
void tst_Bets::stakesToTheCentAreTaken()
{
    QFETCH(QString, typed);
    const double stake = typed.toDouble();
    const auto why = Bet::problem(wager(Market::Spread, Side::Home, -3, -110, stake));
    // value_or keeps the message valid when there is no reason to show, which is the expected
    // case.
    QVERIFY2(!why, qPrintable(why.value_or(QString())));
    // Writing two decimals and reading them back must give the stake again, or an exported bet
    // would not match the stored one.
    QCOMPARE(QString::number(stake, 'f', 2).toDouble(), stake);
}

// The expected value is for one unit staked: 0.55 x 10/11 - 0.45 = 0.05. The full Kelly share is
// that value divided by what a unit wins, 0.05 / (10/11) = 0.055, and half of it is 0.0275.
void tst_Bets::expectedValueAndKelly_data()
{
    QTest::addColumn<double>("p");
    QTest::addColumn<double>("price");
    QTest::addColumn<double>("breakEven");
    QTest::addColumn<double>("ev");
    QTest::addColumn<double>("halfKelly");
    // -110: wins 10/11 a unit, breaks even at 110/210; +145 at 100/245.
    QTest::newRow("55% at -110") << 0.55 << -110.0 << 110.0 / 210 << 0.05 << 0.0275;
    QTest::newRow("50% at +145") << 0.50 << 145.0 << 100.0 / 245 << 0.225 << 0.225 / 1.45 / 2;
    // The value is 0.5 x 10/11 - 0.5 = -1/22. Below zero there is nothing to stake, so the share
    // stops at 0 and does not turn negative.
    QTest::newRow("50% at -110, no edge") << 0.50 << -110.0 << 110.0 / 210 << -1.0 / 22 << 0.0;
}

void tst_Bets::expectedValueAndKelly()
{
    QFETCH(double, p);
    QFETCH(double, price);
    QFETCH(double, breakEven);
    QFETCH(double, ev);
    QFETCH(double, halfKelly);
    QCOMPARE(Bet::breakEven(price), breakEven);
    // A fixed tolerance is used because the fuzzy comparison of QCOMPARE is relative, and against
    // an expected 0 it would accept nothing but 0 itself.
    QVERIFY(std::abs(Bet::expectedValue(p, price) - ev) < 1e-12);
    QVERIFY(std::abs(Bet::kellyFraction(p, price, 0.5) - halfKelly) < 1e-12);
    // The last argument scales the share, so the whole is twice the half, also where both are 0.
    QVERIFY(std::abs(Bet::kellyFraction(p, price, 1.0) - 2 * halfKelly) < 1e-12);
}

// Points above zero mean that the bet got a better number than the close. A closing spread counts
// what the home team gives, so 3.5 is -3.5 for home and +3.5 for away. Home at -3 then gains 0.5,
// and away at +3 loses 0.5.
void tst_Bets::closingLineValue_data()
{
    QTest::addColumn<Market>("market");
    QTest::addColumn<Side>("side");
    QTest::addColumn<std::optional<double>>("number");
    QTest::addColumn<std::optional<double>>("closingSpread");
    QTest::addColumn<std::optional<double>>("closingTotal");
    QTest::addColumn<std::optional<double>>("points");
    const std::optional<double> none;
    // Closing spread 3.5: Miami (home) favoured by 3.5.
    QTest::newRow("home laid less than the close")
        << Market::Spread << Side::Home << std::optional(-3.0) << std::optional(3.5) << none
        << std::optional(0.5);
    QTest::newRow("away got less than the close")
        << Market::Spread << Side::Away << std::optional(3.0) << std::optional(3.5) << none
        << std::optional(-0.5);
    QTest::newRow("away got more than the close")
        << Market::Spread << Side::Away << std::optional(7.0) << std::optional(6.0) << none
        << std::optional(1.0);
    // An over gains when the total closes higher, 45 - 44 = 1, and the same move costs the under
    // 1.
    QTest::newRow("over below the close") << Market::Total << Side::Over << std::optional(44.0)
                                          << none << std::optional(45.0) << std::optional(1.0);
    QTest::newRow("under below the close") << Market::Total << Side::Under << std::optional(44.0)
                                           << none << std::optional(45.0) << std::optional(-1.0);
    QTest::newRow("on the close") << Market::Total << Side::Under << std::optional(44.0) << none
                                  << std::optional(44.0) << std::optional(0.0);
    // The total is filled in here to show that it is not taken in place of the missing spread.
    QTest::newRow("no closing spread") << Market::Spread << Side::Home << std::optional(-3.0)
                                       << none << std::optional(45.0) << none;
    QTest::newRow("moneyline") << Market::Moneyline << Side::Home << none << std::optional(3.5)
                               << std::optional(45.0) << none;
}

void tst_Bets::closingLineValue()
{
    QFETCH(Market, market);
    QFETCH(Side, side);
    QFETCH(std::optional<double>, number);
    QFETCH(std::optional<double>, closingSpread);
    QFETCH(std::optional<double>, closingTotal);
    QFETCH(std::optional<double>, points);
    const Bet::Wager w = wager(market, side, number);
    const auto closing = Bet::closingNumber(w, closingSpread, closingTotal);
    QCOMPARE(Bet::closingValuePoints(w, closing), points);
    // The probability must be there exactly when the points are, including where the points are 0:
    // a bet on the close has a value, and one without a closing number has none.
    QCOMPARE(Bet::closingValueProbability(w, closing, 13.86).has_value(), points.has_value());
}

void tst_Bets::closingProbabilityAgainstTheBreakEven()
{
    // On the closing number the close says 50%, short of the 52.4% that -110 needs.
    const Bet::Wager onClose = wager(Market::Total, Side::Over, 44.0);
    // The expected value is 0.5 - 110/210, about -0.024: the price alone makes the bet a losing
    // one.
    QVERIFY(std::abs(*Bet::closingValueProbability(onClose, 44.0, 13.86) - (0.5 - 110.0 / 210)) <
            1e-12);
    // At +100 on the closing number nothing is lost or won.
    const Bet::Wager even = wager(Market::Total, Side::Over, 44.0, 100);
    // +100 breaks even at 100/200, the same 50% that the close gives, so the difference is exactly
    // 0.
    QCOMPARE(*Bet::closingValueProbability(even, 44.0, 13.86), 0.0);
    // Three points better than the close beat even the -110.
    QVERIFY(*Bet::closingValueProbability(onClose, 47.0, 13.86) > 0);
    // With the close at 41 the over at 44 is three points worse, which puts it under the 50% it
    // needs at +100.
    QVERIFY(*Bet::closingValueProbability(even, 41.0, 13.86) < 0);
}

// Nothing here draws a window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(tst_Bets)
#include "tst_bets.moc"
