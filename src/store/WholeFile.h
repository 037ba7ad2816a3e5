#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace WholeFile {

// The whole content of the file at `path`. Throws KelvaroError "<what> "<path>" cannot be read",
// naming the file `shownAs`, else `path` as given, when it cannot be opened or a read fails part
// way.
QByteArray read(const QString &path, const QString &what, const QString &shownAs = QString());

// Replaces the file at `path` with `bytes` atomically (a file beside it, then a rename): a crash or
// a full disk leaves the old file whole. Throws KelvaroError "<what> "<path>" cannot be written".
void replace(const QString &path, const QByteArray &bytes, const QString &what);

struct Replacement
{
    QString path;
    QByteArray bytes;
};
// Replaces several files of one folder together: every new content is written and synced beside
// its file first, then all are renamed into place and the folder synced. A failure before the
// renames leaves every file as it was. Throws KelvaroError "<what> ...".
void replaceAll(const QVector<Replacement> &files, const QString &what);

} // namespace WholeFile
