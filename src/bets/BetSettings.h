#pragma once

#include <QString>

// The bettor's own settings: the bankroll the season starts with and the share of Kelly shown.
namespace BetSettings {

inline constexpr const char *StartingBankrollKey = "Bets/StartingBankroll";
inline constexpr double DefaultStartingBankroll = 1000;

// The setting Bets/StartingBankroll, 1000 when unset or not a positive number.
double startingBankroll();
// The share of the full Kelly stake the sizing help shows: Bets/KellyShare, 0.5 (half-Kelly) when
// unset or not a share between 0 and 1.
double kellyShare();

} // namespace BetSettings
