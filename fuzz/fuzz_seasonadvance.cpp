// GTL.kv read into the season cursor, which is then advanced past its game.
#include "FuzzSeason.h"
#include "entry/GameAdvance.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/Recordset.h"
#include "store/SeasonProgress.h"
#include "store/WholeFile.h"

#include <QDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    enterFuzzSeason();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool advanced = false;
    try {
        WholeFile::replace(QString::fromLatin1(SeasonProgress::FileName), bytes,
                           QStringLiteral("The fuzz input"));
        const LeagueDatabase db;
        Recordset schedule(db, QStringLiteral("Schedule"));
        GameAdvance::Cursor cursor;
        GameAdvance::loadCursorSlot(schedule, cursor);
        GameAdvance::advance(schedule, cursor);
        advanced = true;
    } catch (const KelvaroError &) {
    }
    // Whatever the advance stored must read back.
    if (advanced) {
        try {
            SeasonProgress::read(QDir::currentPath());
        } catch (const KelvaroError &) {
            __builtin_trap();
        }
    }
    return 0;
}
