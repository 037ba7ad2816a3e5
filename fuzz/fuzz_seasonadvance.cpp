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
    const QString folder = fuzzSeason();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    bool advanced = false;
    try {
        WholeFile::replace(QDir(folder).filePath(QString::fromLatin1(SeasonProgress::FileName)),
                           bytes, QStringLiteral("The fuzz input"));
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite,
                                LeagueDatabase::pathIn(folder));
        Recordset schedule(db, QStringLiteral("Schedule"));
        GameAdvance::Cursor cursor;
        GameAdvance::loadCursorSlot(schedule, cursor);
        GameAdvance::advance(db, cursor.place);
        advanced = true;
    } catch (const KelvaroError &) {
    }
    // Whatever the advance stored must read back.
    if (advanced) {
        try {
            SeasonProgress::read(folder);
        } catch (const KelvaroError &) {
            __builtin_trap();
        }
    }
    return 0;
}
