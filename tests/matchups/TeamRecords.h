#pragma once

#include "support/TestSeason.h"

#include "store/League.h"

#include <QStringList>

// Division counters that tell whose they are: the team stored t-th (from 1) has against division d
// (from 1, league order) the record t*100 + d*10 + 1, + 2, + 3.
namespace TeamRecords {

inline QStringList against(int team, const QString &division)
{
    const int base = team * 100 + (int(League::divisionNames().indexOf(division)) + 1) * 10;
    return {QString::number(base + 1), QString::number(base + 2), QString::number(base + 3)};
}

inline void giveEveryTeamItsRecords(const TestSeason &season)
{
    const QStringList divisions = League::divisionNames();
    for (int d = 0; d < divisions.size(); ++d) {
        const League::Counters c = *League::divisionCounters(divisions.at(d));
        season.exec(QStringLiteral(
                        "UPDATE teaminfo SET %1 = rowid * 100 + %4 + 1, %2 = rowid * 100 + %4 + 2, "
                        "%3 = rowid * 100 + %4 + 3")
                        .arg(c.win, c.loss, c.tie)
                        .arg((d + 1) * 10));
    }
}

} // namespace TeamRecords
