#pragma once

#include "BoxCounters.h"
#include "League.h"

#include <QString>

// The names of the teaminfo fields, as the seasons store them: a few are spelled irregularly
// (grasswin, turfwin, coverdallgames, int for the interceptions thrown) and stay so. The counters
// of the box figures are named by BoxCounters, those against each division by
// League::divisionCounters.
namespace TeamInfo {

// The team's own fields, set when the season is made.
inline QString teamName()
{
    return QStringLiteral("teamname");
}
inline QString division()
{
    return QStringLiteral("division");
}
inline QString fieldType()
{
    return QStringLiteral("fieldtype");
}

// The record, overall and by venue.
inline QString wins()
{
    return QStringLiteral("wins");
}
inline QString losses()
{
    return QStringLiteral("losses");
}
inline QString ties()
{
    return QStringLiteral("ties");
}
inline QString totalGamesPlayed()
{
    return QStringLiteral("totalgamesplayed");
}
// The games posted with their box score: what the per-game yardage is averaged over, since a
// game posted with its scores alone adds no yards.
inline QString boxScoreGames()
{
    return QStringLiteral("boxscoregames");
}
inline QString awayWins()
{
    return QStringLiteral("awaywins");
}
inline QString awayLosses()
{
    return QStringLiteral("awaylosses");
}
inline QString awayTies()
{
    return QStringLiteral("awayties");
}
inline QString homeWins()
{
    return QStringLiteral("homewins");
}
inline QString homeLosses()
{
    return QStringLiteral("homelosses");
}
inline QString homeTies()
{
    return QStringLiteral("hometies");
}

// The box counters read by name; BoxCounters::counters holds them all.
inline QString pointsFor()
{
    return BoxCounters::field<BoxCounters::Score, BoxCounters::Whose::Own>();
}
inline QString pointsAgainst()
{
    return BoxCounters::field<BoxCounters::Score, BoxCounters::Whose::Opponent>();
}
inline QString intMade()
{
    return BoxCounters::field<BoxCounters::IntReturns, BoxCounters::Whose::Own>();
}
inline QString intThrown()
{
    return BoxCounters::field<BoxCounters::Interceptions, BoxCounters::Whose::Own>();
}
inline QString fumblesLost()
{
    return BoxCounters::field<BoxCounters::FumblesLost, BoxCounters::Whose::Own>();
}
inline QString fumblesRecovered()
{
    return BoxCounters::field<BoxCounters::FumblesLost, BoxCounters::Whose::Opponent>();
}

// The record on each surface.
inline QString grassWins()
{
    return QStringLiteral("grasswin");
}
inline QString grassLosses()
{
    return QStringLiteral("grasslosses");
}
inline QString grassTies()
{
    return QStringLiteral("grassties");
}
inline QString turfWins()
{
    return QStringLiteral("turfwin");
}
inline QString turfLosses()
{
    return QStringLiteral("turflosses");
}
inline QString turfTies()
{
    return QStringLiteral("turfties");
}

// The answers to the spread, this season to date and over all games.
inline QString coveredYtd()
{
    return QStringLiteral("coveredytd");
}
inline QString coveredAllGames()
{
    return QStringLiteral("coverdallgames");
}
inline QString notCoveredYtd()
{
    return QStringLiteral("dncoverytd");
}
inline QString notCoveredAllGames()
{
    return QStringLiteral("dncoverallgames");
}
inline QString pushYtd()
{
    return QStringLiteral("pushytd");
}
inline QString pushAllGames()
{
    return QStringLiteral("pushallgames");
}

// Averages: the margin of victory, and the time of possession in days.
inline QString mov()
{
    return QStringLiteral("mov");
}
inline QString top()
{
    return QStringLiteral("top");
}

// The three counters of a record.
inline League::Counters record()
{
    return {wins(), losses(), ties()};
}
inline League::Counters awayRecord()
{
    return {awayWins(), awayLosses(), awayTies()};
}
inline League::Counters homeRecord()
{
    return {homeWins(), homeLosses(), homeTies()};
}
inline League::Counters grassRecord()
{
    return {grassWins(), grassLosses(), grassTies()};
}
inline League::Counters turfRecord()
{
    return {turfWins(), turfLosses(), turfTies()};
}

} // namespace TeamInfo
