#pragma once

#include <QByteArray>
#include <QString>
#include <QVector>

namespace WholeFile {

// The whole content of the file at `path`, which must be a regular file (links followed) of at
// most `limit` bytes: a FIFO, a device, a folder or a larger file is refused before anything is
// read. Throws KelvaroError "<what> "<path>" cannot be read: <why>", naming the file `shownAs`,
// else `path` as given, when it is refused, cannot be opened or a read fails part way.
QByteArray read(const QString &path, const QString &what, qint64 limit,
                const QString &shownAs = QString());

// A size as messages and the README give the bounds: "64 KB", "4 MB".
QString sizeText(qint64 bytes);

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
