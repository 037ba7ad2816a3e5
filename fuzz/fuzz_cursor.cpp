#include "store/KelvaroError.h"
#include "store/SeasonProgress.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const SeasonCursor cursor = SeasonProgress::parse(bytes);
        // What is read back must be written and read again unchanged.
        if (!(SeasonProgress::parse(SeasonProgress::format(cursor)) == cursor))
            __builtin_trap();
    } catch (const KelvaroError &) {
    }
    return 0;
}
