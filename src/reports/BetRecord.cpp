#include "BetRecord.h"

#include "Ratings.h"
#include "bets/BetBook.h"
#include "bets/BetSettings.h"
#include "store/LeagueDatabase.h"

#include <QLocale>
#include <QMap>

namespace BetRecord {

namespace {

struct Tally
{
    int bets = 0;
    int wins = 0;
    int losses = 0;
    int pushes = 0;
    double staked = 0; // of the settled bets, pushes included
    double net = 0;
    int valued = 0; // bets with a closing-line value
    double closingPoints = 0;

    void add(const BetBook::Reviewed &bet)
    {
        ++bets;
        const Bet::Wager &w = bet.wager;
        wins += w.result == Bet::Result::Win;
        losses += w.result == Bet::Result::Loss;
        pushes += w.result == Bet::Result::Push;
        if (w.result != Bet::Result::Open)
            staked += w.stake;
        net += w.net;
        if (bet.closingPoints) {
            ++valued;
            closingPoints += *bet.closingPoints;
        }
    }
    int open() const { return bets - wins - losses - pushes; }
};

QVector<QVariant> row(const QString &section, const QString &label, const Tally &t,
                      const QVariant &bankroll)
{
    return {section,
            label,
            t.bets,
            t.wins,
            t.losses,
            t.pushes,
            t.open(),
            t.staked,
            t.net,
            Ratings::ratio(t.net, t.staked),
            Ratings::ratio(t.closingPoints, t.valued),
            bankroll};
}

} // namespace

ReportTable dataSet(const LeagueDatabase &db)
{
    ReportTable table;
    table.columns = {
        QStringLiteral("section"), QStringLiteral("label"),  QStringLiteral("bets"),
        QStringLiteral("wins"),    QStringLiteral("losses"), QStringLiteral("pushes"),
        QStringLiteral("open"),    QStringLiteral("staked"), QStringLiteral("net"),
        QStringLiteral("return"),  QStringLiteral("clv"),    QStringLiteral("bankroll")};
    // A season of a format before the bets were kept reads as one without any.
    if (!db.hasTable(QStringLiteral("bets")))
        return table;
    const QVector<BetBook::Reviewed> bets = BetBook::review(db);
    if (bets.isEmpty())
        return table;

    QMap<int, Tally> weeks;
    QMap<Bet::Market, Tally> markets;
    QMap<QString, Tally> books;
    Tally season;
    for (const BetBook::Reviewed &bet : bets) {
        weeks[bet.wager.week].add(bet);
        markets[bet.wager.market].add(bet);
        books[bet.wager.book].add(bet);
        season.add(bet);
    }

    const QString byWeek = QStringLiteral("By week");
    const double start = BetSettings::startingBankroll();
    double bankroll = start;
    for (auto week = weeks.cbegin(); week != weeks.cend(); ++week) {
        bankroll += week.value().net;
        table.rows << row(byWeek, QStringLiteral("Week %1").arg(week.key()), week.value(),
                          bankroll);
    }
    // The season's row has no bankroll, so that the chart shows the weeks alone.
    table.rows << row(byWeek, QStringLiteral("Season"), season, QVariant());
    for (auto market = markets.cbegin(); market != markets.cend(); ++market)
        table.rows << row(QStringLiteral("By market"), Bet::toText(market.key()), market.value(),
                          QVariant());
    for (auto book = books.cbegin(); book != books.cend(); ++book)
        table.rows << row(QStringLiteral("By book"),
                          book.key().isEmpty() ? QStringLiteral("(no book)") : book.key(),
                          book.value(), QVariant());

    const QLocale locale(QLocale::English);
    table.note = QStringLiteral("The bankroll starts at %1 (the setting %2). Staked and the return "
                                "count settled bets, pushes included; %3 of %4 bets are open.")
                     .arg(locale.toString(start, 'f', 2),
                          QString::fromLatin1(BetSettings::StartingBankrollKey))
                     .arg(season.open())
                     .arg(season.bets);
    return table;
}

} // namespace BetRecord
