#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// One of the bettor's wagers and the arithmetic of betting: settling, the net, the break-even
// probability of a price, expected value, Kelly sizing and closing-line value.
namespace Bet {

enum class Market { Spread, Total, Moneyline };
enum class Side { Away, Home, Over, Under };
enum class Result { Open, Win, Loss, Push };

inline constexpr double DefaultPrice = -110;

struct Wager
{
    qint64 id = 0; // 0 until stored
    int week = 0;
    QString away;
    QString home;
    Market market = Market::Spread;
    Side side = Side::Home;
    // A spread as the points the side gets (-3.5: lays 3.5); a total's points; none for a
    // moneyline.
    std::optional<double> number;
    double price = DefaultPrice; // American odds
    double stake = 0;            // money: two decimals at most
    QString book;
    QString placed; // as placedFrom() writes it; a season made before may hold other text
    QString note;
    Result result = Result::Open;
    double net = 0;
};

// The stored words of each kind ("spread", "home", "win", ...) and back; none for another word.
QString toText(Market market);
QString toText(Side side);
QString toText(Result result);
std::optional<Market> marketFrom(const QString &text);
std::optional<Side> sideFrom(const QString &text);
std::optional<Result> resultFrom(const QString &text);

// When a bet was placed, from a date (2024-09-08) or a date and time (13:00 or 13:00:05 after a
// space or a 'T'), with a zone (Z, -04:00) or else on this computer's clock; a date alone is its
// midnight. None for other text, or a date or time that does not exist (2024-13-45).
std::optional<QDateTime> placedAt(const QString &text);
// That time as the bets are stored: ISO 8601 in UTC to the second ("2024-09-08T17:00:00Z").
std::optional<QString> placedFrom(const QString &text);
// A stored time as the bettor reads it, on this computer's clock ("2024-09-08 13:00", seconds
// when not :00); a text placedAt() cannot read is shown as it is.
QString placedShown(const QString &stored);
// Why `text` is not a placed time, with the forms that are.
QString placedProblem(const QString &text);

// Why the bet's own fields cannot be stored, naming the field; none when they can. The game's
// place on the schedule is the bet book's to check.
std::optional<QString> problem(const Wager &wager);

// What one unit staked returns on a win at `price`, the stake not counted (-110: 0.909,
// +145: 1.45).
double payout(double price);
// The bet's net for `result`: stake x payout on a win, -stake on a loss, 0 on a push or open.
double netOf(const Wager &wager, Result result);

// The bet settled by the final score.
Result settle(const Wager &wager, int awayScore, int homeScore);

// The probability a bet at `price` must win with to break even.
double breakEven(double price);
// Expected net per unit staked when the bet wins with probability `p`.
double expectedValue(double p, double price);
// The fraction of the bankroll the Kelly criterion stakes at `p`, times `share` (0.5 for
// half-Kelly); 0 when the bet has no edge.
double kellyFraction(double p, double price, double share);

// The closing number of the bet's side from a game's closing spread (points the home team is
// favoured by) or total; none for a moneyline or a market without a closing figure.
std::optional<double> closingNumber(const Wager &wager, std::optional<double> closingSpread,
                                    std::optional<double> closingTotal);
// Points by which the number taken beat the close (positive: better than the close).
std::optional<double> closingValuePoints(const Wager &wager, std::optional<double> closing);
// The closing line's no-vig probability of the bet winning at its number (0.5 on the closing
// number, moved by the points beaten through a normal margin of deviation `sigma`) minus the
// break-even probability of the bettor's price.
std::optional<double> closingValueProbability(const Wager &wager, std::optional<double> closing,
                                              double sigma);

// Our probability of the bet winning: the edge of our line (home margin) or our total over the
// number taken, through a normal margin of deviation `sigma`; none without our figure.
std::optional<double> winProbability(const Wager &wager, std::optional<double> ourLine,
                                     std::optional<double> ourTotal, double sigma);

} // namespace Bet
