#include "store/KelvaroError.h"
#include "store/League.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        for (const League::Team &team : League::parseLeague(bytes, QStringLiteral("fuzz.csv"))) {
            if (team.name.isEmpty() || team.name.size() > League::MaxNameLength ||
                !League::divisionCounters(team.division))
                __builtin_trap();
        }
    } catch (const KelvaroError &) {
    }
    return 0;
}
