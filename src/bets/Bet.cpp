/*
 * Converts bets between stored text and typed values, checks their fields and does the betting
 * arithmetic, without touching the database. Two templates over word tables serve the enum
 * conversions, and placedAt() is the one parser of placed times, on which the checking, storing
 * and showing of them rest. problem() sets the ranges the arithmetic relies on: payout(), and
 * through it netOf(), expectedValue() and kellyFraction(), expects a price it has passed. The
 * closing and winning probabilities turn points into a chance through LineEdge.
 */
#include "Bet.h"

#include "lines/LineEdge.h"
#include "store/CsvTable.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <array>
#include <cmath>
#include <utility>

namespace Bet {

namespace {

// The whole text must match a word, in either case: "HOME" is found, " home" with its space is
// not.
template <typename E, std::size_t N>
std::optional<E> lookUp(const std::array<std::pair<E, const char *>, N> &words, const QString &text)
{
    for (const auto &[value, word] : words) {
        if (text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return value;
    }
    return std::nullopt;
}

// A value without a row in its table gives an empty text, so a new enum value needs a row and a
// larger array size.
template <typename E, std::size_t N>
QString wordOf(const std::array<std::pair<E, const char *>, N> &words, E value)
{
    for (const auto &[candidate, word] : words) {
        if (candidate == value)
            return QLatin1String(word);
    }
    return {};
}

// These words are written to the bets table and read back from it, so changing one leaves the rows
// already stored with a word marketFrom() no longer knows.
constexpr std::array<std::pair<Market, const char *>, 3> marketWords = {
    {{Market::Spread, "spread"}, {Market::Total, "total"}, {Market::Moneyline, "moneyline"}}};
constexpr std::array<std::pair<Side, const char *>, 4> sideWords = {
    {{Side::Away, "away"}, {Side::Home, "home"}, {Side::Over, "over"}, {Side::Under, "under"}}};
constexpr std::array<std::pair<Result, const char *>, 4> resultWords = {
    {{Result::Open, "open"}, {Result::Win, "win"}, {Result::Loss, "loss"}, {Result::Push, "push"}}};

bool isTeamSide(Side side)
{
    return side == Side::Away || side == Side::Home;
}

// Comparing with exactly 0 works because scores are whole and the numbers problem() admits go in
// halves, which a double holds exactly.
Result byMargin(double margin)
{
    return margin > 0 ? Result::Win : margin < 0 ? Result::Loss : Result::Push;
}

} // namespace

QString toText(Market market)
{
    return wordOf(marketWords, market);
}
QString toText(Side side)
{
    return wordOf(sideWords, side);
}
QString toText(Result result)
{
    return wordOf(resultWords, result);
}
std::optional<Market> marketFrom(const QString &text)
{
    return lookUp(marketWords, text);
}
std::optional<Side> sideFrom(const QString &text)
{
    return lookUp(sideWords, text);
}
std::optional<Result> resultFrom(const QString &text)
{
    return lookUp(resultWords, text);
}

std::optional<QDateTime> placedAt(const QString &text)
{
    // Groups 1 to 3 are the date, 4 to 6 the time and 7 the zone. The zone sits inside the
    // optional time, so a date followed by a zone alone does not match. Case is ignored, so "t"
    // and "z" pass too.
    static const QRegularExpression written(
        QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:[T ](\\d{2}):(\\d{2})(?::(\\d{2}))?"
                       "(Z|[+-]\\d{2}:\\d{2})?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = written.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    // A group that took no part is empty and converts to 0, which makes a date alone midnight and
    // a time without seconds :00.
    const auto part = [&match](int n) { return match.capturedView(n).toInt(); };
    const QDate date(part(1), part(2), part(3));
    const QTime time(part(4), part(5), part(6));
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    const QStringView zone = match.capturedView(7);
    // Without a zone the date and time are taken on the computer's clock; the branches below
    // replace this when a zone is given.
    QDateTime at(date, time);
    if (zone.compare(QLatin1String("Z"), Qt::CaseInsensitive) == 0) {
        at = QDateTime(date, time, QTimeZone::utc());
    } else if (!zone.isEmpty()) {
        const int hours = zone.mid(1, 2).toInt();
        const int minutes = zone.mid(4, 2).toInt();
        if (hours > 14 || minutes > 59)
            return std::nullopt;
        // Seconds ahead of UTC: "-04:00" gives -(4 * 3600) = -14400, so 13:00 with it is 17:00 in
        // UTC.
        const int ahead = (hours * 3600 + minutes * 60) * (zone.startsWith(u'-') ? -1 : 1);
        at = QDateTime(date, time, QTimeZone(ahead));
    }
    if (!at.isValid())
        return std::nullopt;
    return at.toUTC();
}

// One moment gives one text however it was written: "2024-09-08 13:00-04:00" and
// "2024-09-08T17:00Z" both become "2024-09-08T17:00:00Z". The bet book compares placed times as
// text and depends on this.
std::optional<QString> placedFrom(const QString &text)
{
    const std::optional<QDateTime> at = placedAt(text);
    return at ? std::optional(at->toString(Qt::ISODate)) : std::nullopt;
}

QString placedShown(const QString &stored)
{
    const std::optional<QDateTime> at = placedAt(stored);
    if (!at)
        return stored;
    // The text shown carries no zone, a form placedAt() reads on the local clock again.
    const QDateTime local = at->toLocalTime();
    return local.toString(local.time().second() == 0 ? QStringLiteral("yyyy-MM-dd HH:mm")
                                                     : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString placedProblem(const QString &text)
{
    return QStringLiteral("The placed time \"%1\" is not a date and time the program reads: write "
                          "the date as year-month-day and the time, if any, in 24 hours "
                          "(2024-09-08, 2024-09-08 13:00, 2024-09-08T17:00:00Z). A time without "
                          "Z or an offset such as -04:00 is on this computer's clock.")
        .arg(CsvTable::shown(text));
}

// Checks run in order and the first failure is returned. The later ones build on the earlier: the
// number is judged only once market and side are known to agree.
std::optional<QString> problem(const Wager &w)
{
    if (w.week < 1)
        return QStringLiteral("The week must be 1 or later.");
    if (w.away.isEmpty() || w.home.isEmpty())
        return QStringLiteral("The game needs both an away and a home team.");
    // The finite test comes first because NaN would pass the comparison with 100. Refusing prices
    // between -100 and +100 also keeps 0 out of the division in payout().
    if (!std::isfinite(w.price) || std::abs(w.price) < 100)
        return QStringLiteral("The price must be American odds of -100 or below, or +100 or above "
                              "(-110, +145).");
    if (!std::isfinite(w.stake) || w.stake <= 0)
        return QStringLiteral("The stake must be more than 0.");
    // Money in cents, as the bets file writes it back.
    if (std::round(w.stake * 100) / 100 != w.stake)
        return QStringLiteral("The stake is money: it has two decimals at most (12.50, not "
                              "12.345).");
    if (!w.placed.isEmpty() && !placedAt(w.placed))
        return placedProblem(w.placed);
    // Both sides true is a total on a team; both false is a spread or moneyline on over or under.
    // Either is refused.
    if ((w.market == Market::Total) == isTeamSide(w.side))
        return w.market == Market::Total ? QStringLiteral("The side of a total is over or under.")
                                         : QStringLiteral("The side of this bet is away or home.");
    if (w.market == Market::Moneyline) {
        if (w.number)
            return QStringLiteral("The number of a moneyline bet stays empty.");
        return std::nullopt;
    }
    const QString market =
        w.market == Market::Spread ? QStringLiteral("spread") : QStringLiteral("total");
    if (!w.number)
        return QStringLiteral("The number taken is needed for a %1 bet.").arg(market);
    if (!std::isfinite(*w.number) || std::abs(*w.number) > 200)
        return QStringLiteral("The number taken of a %1 is not a plausible figure.").arg(market);
    // Twice a half is whole: -3.5 gives -7 and passes, 3.25 gives 6.5 and leaves 0.5. A spread of
    // 0 is allowed, a total of 0 is not.
    if (std::fmod(*w.number * 2, 1.0) != 0)
        return QStringLiteral("The number taken of a %1 goes in halves (3, 3.5, 44.5).")
            .arg(market);
    if (w.market == Market::Total && *w.number <= 0)
        return QStringLiteral("The number taken of a total must be more than 0.");
    return std::nullopt;
}

// A positive price is the win on 100 staked, a negative one the stake that wins 100: +150 gives
// 1.5, -200 gives 0.5.
double payout(double price)
{
    return price > 0 ? price / 100 : 100 / -price;
}

// The net is not rounded to cents: 50 at -110 wins 45.4545...
double netOf(const Wager &wager, Result result)
{
    switch (result) {
    case Result::Win:
        return wager.stake * payout(wager.price);
    case Result::Loss:
        return -wager.stake;
    case Result::Push:
    case Result::Open:
        break;
    }
    return 0;
}

// The margin is seen from the side bet on, then moved by the points taken. With home winning
// 24-20, home -3.5 has 4 - 3.5 = 0.5 and wins, away +3.5 has -0.5 and loses, home -4 has 0 and
// pushes. Over 44.5 has 44 - 44.5 = -0.5 and loses. A moneyline on a tied game is a push.
Result settle(const Wager &w, int awayScore, int homeScore)
{
    const int homeMargin = homeScore - awayScore;
    const double sideMargin = w.side == Side::Home ? homeMargin : -homeMargin;
    switch (w.market) {
    case Market::Spread:
        return byMargin(sideMargin + w.number.value_or(0));
    case Market::Total: {
        const double over = awayScore + homeScore - w.number.value_or(0);
        return byMargin(w.side == Side::Over ? over : -over);
    }
    case Market::Moneyline:
        break;
    }
    return byMargin(sideMargin);
}

double breakEven(double price)
{
    return LineEdge::impliedProbability(price);
}

// At -110 and p = 0.55 this is 0.55 * 0.909 - 0.45 = 0.05 a unit; it reaches 0 at p = 110/210,
// about 0.524.
double expectedValue(double p, double price)
{
    return p * payout(price) - (1 - p);
}

// The edge divided by the payout: p = 0.55 at -110 gives 0.05 / 0.909 = 0.055, and half of that
// with a share of 0.5. A negative edge is raised to 0 before the share applies.
double kellyFraction(double p, double price, double share)
{
    const double b = payout(price);
    return std::max(0.0, (b * p - (1 - p)) / b) * share;
}

// A closing spread of 3.5 has home favoured, so the home side's number is -3.5 and the away side's
// 3.5, the same signs as Wager::number.
std::optional<double> closingNumber(const Wager &w, std::optional<double> closingSpread,
                                    std::optional<double> closingTotal)
{
    switch (w.market) {
    case Market::Spread:
        if (!closingSpread)
            return std::nullopt;
        return w.side == Side::Home ? -*closingSpread : *closingSpread;
    case Market::Total:
        return closingTotal;
    case Market::Moneyline:
        break;
    }
    return std::nullopt;
}

// Home taken at -3 that closes at -3.5 gains -3 + 3.5 = 0.5. Over 45 that closes at 47 gains 2,
// under 45 loses 2.
std::optional<double> closingValuePoints(const Wager &w, std::optional<double> closing)
{
    if (!closing || !w.number)
        return std::nullopt;
    // Under a total and on a side's points more is better; over a total, less.
    return w.side == Side::Over ? *closing - *w.number : *w.number - *closing;
}

// With no points gained the first term is 0.5, so a bet at the closing number and -110 comes to
// about -0.024. `sigma` divides and must be above 0.
std::optional<double> closingValueProbability(const Wager &w, std::optional<double> closing,
                                              double sigma)
{
    const std::optional<double> points = closingValuePoints(w, closing);
    if (!points)
        return std::nullopt;
    return LineEdge::normalBelow(*points / sigma) - breakEven(w.price);
}

// Our line is turned to the side bet on as in settle(): with home by 6, home -3.5 is 2.5 points
// ahead and away +3.5 is 2.5 behind. A moneyline has no number and counts as 0, the chance of
// winning outright.
std::optional<double> winProbability(const Wager &w, std::optional<double> ourLine,
                                     std::optional<double> ourTotal, double sigma)
{
    if (w.market == Market::Total) {
        if (!ourTotal || !w.number)
            return std::nullopt;
        const double over = *ourTotal - *w.number;
        return LineEdge::normalBelow((w.side == Side::Over ? over : -over) / sigma);
    }
    if (!ourLine)
        return std::nullopt;
    const double sideMargin = w.side == Side::Home ? *ourLine : -*ourLine;
    return LineEdge::normalBelow((sideMargin + w.number.value_or(0)) / sigma);
}

} // namespace Bet
