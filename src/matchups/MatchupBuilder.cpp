#include "MatchupBuilder.h"

#include "DivisionRecords.h"
#include "schedule/ScheduleWeek.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"

#include <QVector>

namespace MatchupBuilder {

namespace {

using Slot = ScheduleWeek::Game;

void setSeriesRecord(Recordset &sheet, const QVariant &wins, const QVariant &losses,
                     const QVariant &ties)
{
    sheet.setValue(QStringLiteral("SRW"), wins);
    sheet.setValue(QStringLiteral("SRL"), losses);
    sheet.setValue(QStringLiteral("SRT"), ties);
}

// The away team's own series table holds its record against the home team.
void copySeriesRecord(Recordset &sheet, Recordset &series, const Slot &slot)
{
    series.setRecordSource(slot.away);
    series.setIndex(QStringLiteral("Opponent"));
    series.seek(slot.home);
    setSeriesRecord(sheet, series.value(QStringLiteral("Wins")),
                    series.value(QStringLiteral("Losses")), series.value(QStringLiteral("Ties")));
}

} // namespace

Outcome build(const QString &seasonFolder)
{
    LeagueDatabase db({QStringLiteral("this_weeks_games"), QStringLiteral("Schedule"),
                       QStringLiteral("teaminfo")},
                      LeagueDatabase::Mode::ReadWrite, LeagueDatabase::pathIn(seasonFolder));
    const qint16 week = SeasonProgress::read(db).week;
    Recordset Data1(db, QStringLiteral("this_weeks_games"));
    Recordset Data2(db, QStringLiteral("Schedule"));
    Recordset Data3(db);
    Recordset Data4(db, QStringLiteral("teaminfo"));

    const QVector<Slot> pairs = ScheduleWeek::readWeek(Data2, week);
    if (pairs.isEmpty() || pairs.first().away == League::noGame())
        return {week, 0};

    ScopedTransaction transaction(db);
    Data1.setIndex(QStringLiteral("game"));
    int games = 0;
    for (int n = 1; n <= int(pairs.size()); ++n) {
        const Slot &slot = pairs.at(n - 1);
        const bool played = slot.away != League::noGame();
        try {
            Data1.seek(QString::number(n));
            Data1.edit();
            Data1.setValue(QStringLiteral("Away"), slot.away);
            Data1.setValue(QStringLiteral("Home"), slot.home);
            if (played) {
                copySeriesRecord(Data1, Data3, slot);
                LoadDivisionRecords(Data1, Data4, slot.away, slot.home);
            } else {
                setSeriesRecord(Data1, 0, 0, 0);
                ClearDivisionRecords(Data1);
            }
            Data1.update();
        } catch (const KelvaroError &error) {
            throw KelvaroError(
                QStringLiteral("The matchups of week %1 were not built. Game %2 (%3 at %4): %5")
                    .arg(week)
                    .arg(n)
                    .arg(slot.away, slot.home, error.message()));
        }
        if (!played)
            break;
        ++games;
    }
    transaction.commit();
    return {week, games};
}

} // namespace MatchupBuilder
