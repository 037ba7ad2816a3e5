#pragma once

#include "League.h"

#include <QString>

// The names of the teaminfo fields, as the seasons store them: a few are spelled irregularly
// (grasswin, turfwin, coverdallgames, int for the interceptions thrown) and stay so. The counters
// against each division are named by League::divisionCounters.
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

// The figures fed from the box score.
inline QString pointsFor()
{
    return QStringLiteral("pointsfor");
}
inline QString pointsAgainst()
{
    return QStringLiteral("pointsagainst");
}
inline QString pointsForAway()
{
    return QStringLiteral("pointsforaway");
}
inline QString pointsAgainstAway()
{
    return QStringLiteral("pointsagainstaway");
}
inline QString pointsForHome()
{
    return QStringLiteral("pointsforhome");
}
inline QString pointsAgainstHome()
{
    return QStringLiteral("pointsagainsthome");
}
inline QString firstDowns()
{
    return QStringLiteral("firstdowns");
}
inline QString firstDownsAgainst()
{
    return QStringLiteral("firstdownsagainst");
}
inline QString offRushes()
{
    return QStringLiteral("offrushes");
}
inline QString offRushingYards()
{
    return QStringLiteral("offrushingyards");
}
inline QString defRushes()
{
    return QStringLiteral("defrushes");
}
inline QString defRushingYards()
{
    return QStringLiteral("defrushingyards");
}
inline QString passing()
{
    return QStringLiteral("passing");
}
inline QString passingAgainst()
{
    return QStringLiteral("passingagainst");
}
inline QString puntReturns()
{
    return QStringLiteral("puntreturns");
}
inline QString puntReturnYards()
{
    return QStringLiteral("puntreturnyards");
}
inline QString kickoffReturns()
{
    return QStringLiteral("kickoffreturns");
}
inline QString kickoffReturnYards()
{
    return QStringLiteral("kickoffreturnyards");
}
inline QString intMade()
{
    return QStringLiteral("intmade");
}
inline QString intReturnYards()
{
    return QStringLiteral("intreturnyards");
}
inline QString completions()
{
    return QStringLiteral("completions");
}
inline QString attempts()
{
    return QStringLiteral("attempts");
}
inline QString passingAttemptsAgainst()
{
    return QStringLiteral("passingattemptsagainst");
}
inline QString intThrown()
{
    return QStringLiteral("int");
}
inline QString sacked()
{
    return QStringLiteral("sacked");
}
inline QString sacksYardsLost()
{
    return QStringLiteral("sacksyardslost");
}
inline QString sacksGained()
{
    return QStringLiteral("sacksgained");
}
inline QString punts()
{
    return QStringLiteral("punts");
}
inline QString fumbles()
{
    return QStringLiteral("fumbles");
}
inline QString fumblesLost()
{
    return QStringLiteral("fumbleslost");
}
inline QString fumblesRecovered()
{
    return QStringLiteral("fumblesrecovered");
}
inline QString penalties()
{
    return QStringLiteral("penalties");
}
inline QString yardsPenalized()
{
    return QStringLiteral("yardspenalized");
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
