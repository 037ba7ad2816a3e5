#include "info/TipList.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList tips = TipList::splitLines(bytes);
    // Every byte is either in a tip or a line break; no tip holds a carriage return.
    qsizetype characters = 0;
    for (const QString &tip : tips) {
        if (tip.contains(QLatin1Char('\r')))
            __builtin_trap();
        characters += tip.size();
    }
    if (characters > bytes.size())
        __builtin_trap();
    return 0;
}
