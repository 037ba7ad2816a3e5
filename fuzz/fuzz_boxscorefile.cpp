#include "FuzzSeason.h"
#include "entry/BoxScoreFile.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/Schema.h"

#include <cstdint>

// A box score file read against a small season: only games of its schedule come out, and nothing
// is changed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const LeagueDatabase db(
        {QStringLiteral("Schedule"), QStringLiteral("teaminfo"), QStringLiteral("scores"),
         QStringLiteral("boxscores"), QStringLiteral("lines")},
        LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(fuzzSeason()));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const BoxScoreFile::Plan plan = BoxScoreFile::read(db, bytes, QStringLiteral("fuzz.csv"));
        for (const BoxScoreFile::FileGame &game : plan.games) {
            if (game.week < 1 || game.week > 2 || game.slot < 1 || game.slot > Schema::GamesPerWeek)
                __builtin_trap();
        }
    } catch (const KelvaroError &) {
    }
    return 0;
}
