#include "lines/LineEntry.h"
#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/Schema.h"

#include <cmath>
#include <cstdint>

namespace {

const QVector<League::Team> &league()
{
    static const QVector<League::Team> teams =
        League::readLeagueFile(QStringLiteral(KELVARO_LEAGUE_FILE));
    return teams;
}

bool within(const std::optional<double> &value, double lowest, double highest)
{
    return !value || (std::isfinite(*value) && *value >= lowest && *value <= highest);
}

} // namespace

// Every line taken from a schedule file is finite and within a typed line's bounds, in a week of
// the schedule, and keeps only short facts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        for (const GameLines::Line &line :
             ScheduleImport::lines(bytes, QStringLiteral("fuzz.csv"), league(), std::nullopt)) {
            if (line.week < 1 || line.week > Schema::ScheduleWeeks ||
                !within(line.spread, -LineEntry::MaxPoints, LineEntry::MaxPoints) ||
                !within(line.total, LineEntry::MinTotal, LineEntry::MaxTotal) ||
                line.gameday.size() > 10 || line.surface.size() > 30 || line.roof.size() > 30)
                __builtin_trap();
        }
    } catch (const KelvaroError &) {
    }
    return 0;
}
