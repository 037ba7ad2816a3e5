#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/Schema.h"

#include <cstdint>

namespace {

const QVector<League::Team> &league()
{
    static const QVector<League::Team> teams =
        League::readLeagueFile(QStringLiteral(KELVARO_LEAGUE_FILE));
    return teams;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const ScheduleImport::Weeks weeks =
            ScheduleImport::parse(bytes, QStringLiteral("fuzz.csv"), league());
        for (auto it = weeks.cbegin(); it != weeks.cend(); ++it) {
            if (it.key() < 1 || it.key() > Schema::ScheduleWeeks ||
                it.value().size() > Schema::GamesPerWeek)
                __builtin_trap();
        }
    } catch (const KelvaroError &) {
    }
    return 0;
}
