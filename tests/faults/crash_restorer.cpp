// Restores the backup named by its second argument into the season folder of its first, as
// "Restore Backup…" and kelvaro98-verify --restore do; tst_restorekill kills it at chosen calls.
#include "store/KelvaroError.h"
#include "store/SeasonBackup.h"
#include "store/SeasonLock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString folder = app.arguments().value(1);
    try {
        const SeasonLock lock(folder);
        SeasonBackup::finishInterrupted(lock);
        for (const SeasonBackup::Backup &backup : SeasonBackup::list(folder)) {
            if (QFileInfo(backup.file).fileName() == app.arguments().value(2)) {
                SeasonBackup::restore(lock, backup);
                return 0;
            }
        }
        std::fputs("no such backup\n", stderr);
    } catch (const KelvaroError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
    }
    return 1;
}
