#include "FuzzSeason.h"
#include "bets/Bet.h"
#include "bets/BetBook.h"
#include "bets/BetCsv.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"

#include <cstdint>

// A bets file stored into a small season: all of it or none, and every bet kept is a whole one,
// with finite numbers.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const LeagueDatabase db({QStringLiteral("bets"), QStringLiteral("Schedule"),
                                    QStringLiteral("scores"), QStringLiteral("lines")},
                                   LeagueDatabase::Mode::ReadWrite,
                                   LeagueDatabase::pathIn(fuzzSeason()));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype before = BetBook::read(db).size();
    int stored = 0;
    try {
        stored = BetCsv::import(db, bytes, QStringLiteral("fuzz.csv")).stored;
    } catch (const KelvaroError &) {
    }
    const QVector<Bet::Wager> bets = BetBook::read(db);
    if (bets.size() != before + stored)
        __builtin_trap();
    for (const Bet::Wager &bet : bets) {
        if (Bet::problem(bet))
            __builtin_trap();
    }
    return 0;
}
