#pragma once

#include <QString>

// The files that make up a season folder, and the checks made before one is opened or written.
namespace SeasonFiles {

// True when `path` names one of the season's own files in `folder`: kv98.mdb and its -wal, -shm
// and -journal, GTL.kv, a report definition (.rpt), the lock file or anything under backups/.
// A symbolic link is judged by what it points to.
bool isSeasonFile(const QString &path, const QString &folder);

// True when the file at `path`, wherever it is, is a season database (a SQLite file that carries
// the program's application id, a backup too) or is named as a season database, its logs or a
// progress file. A symbolic link is judged by its own name and by what it points to.
bool isAnySeasonsFile(const QString &path);

// Throws KelvaroError when `path` is a season file of `folder` or of any season, exists and
// cannot be read (so what it is stays unknown), or exists and is not a regular file (a folder, a
// device, a FIFO, a socket), since a write renames a new file over it.
void refuseAsOutput(const QString &path, const QString &folder);

// What every report, CSV, PDF and export is written by: refuseAsOutput, then an atomic replace.
// `what` names the output in messages ("The report output").
void writeOutput(const QString &path, const QByteArray &bytes, const QString &folder,
                 const QString &what);

// Throws KelvaroError when `path` exists and is not a regular file: reading a FIFO would block
// and a device or folder is no season file. `what` names it ("The season database").
void refuseUnlessRegular(const QString &path, const QString &what);

// Throws KelvaroError when whether `path` exists cannot be told because a folder on its way
// denies this user entry: such a file is not missing, it cannot be read. `what` names it.
void refuseUnreachable(const QString &path, const QString &what);

} // namespace SeasonFiles
