#pragma once

#include "bets/Bet.h"

namespace TestBets {

// A home spread bet on week 1's Buffalo at Miami, the first game of the fixtures' seasons.
inline Bet::Wager onBuffaloAtMiami(double number, double stake = 110)
{
    Bet::Wager w;
    w.week = 1;
    w.away = QStringLiteral("Buffalo");
    w.home = QStringLiteral("Miami");
    w.number = number;
    w.stake = stake;
    return w;
}

} // namespace TestBets
