#include "DivisionRecords.h"

#include "store/League.h"
#include "store/Recordset.h"
#include "store/TeamInfo.h"

namespace {

// One side of a matchup row: the opponent's division and a team's record against it.
struct SideFields
{
    const char *division;
    const char *wins;
    const char *losses;
    const char *ties;
};
constexpr SideFields AwaySide = {"DIVA", "DIVAW", "DIVAL", "DIVAT"};
constexpr SideFields HomeSide = {"DIVH", "DIVHW", "DIVHL", "DIVHT"};

QString field(const char *name)
{
    return QString::fromLatin1(name);
}

void writeSide(Recordset &sheet, const SideFields &side, const QString &division,
               const Recordset *team)
{
    sheet.setValue(field(side.division), division);
    const auto counters = team ? League::divisionCounters(division) : std::nullopt;
    sheet.setValue(field(side.wins), counters ? team->value(counters->win) : QVariant(0));
    sheet.setValue(field(side.losses), counters ? team->value(counters->loss) : QVariant(0));
    sheet.setValue(field(side.ties), counters ? team->value(counters->tie) : QVariant(0));
}

QString divisionOf(Recordset &teams, const QString &team)
{
    teams.seek(team);
    return teams.text(TeamInfo::division());
}

} // namespace

void LoadDivisionRecords(Recordset &sheet, Recordset &teams, const QString &AW, const QString &HO)
{
    teams.setIndex(TeamInfo::teamName());
    const QString homeDivision = divisionOf(teams, HO);
    const QString awayDivision = divisionOf(teams, AW);
    writeSide(sheet, AwaySide, homeDivision, &teams);
    teams.seek(HO);
    writeSide(sheet, HomeSide, awayDivision, &teams);
}

void ClearDivisionRecords(Recordset &sheet)
{
    const QString none = QStringLiteral(""); // an empty text, not a missing one
    writeSide(sheet, AwaySide, none, nullptr);
    writeSide(sheet, HomeSide, none, nullptr);
}
