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
// The same without putting the file or its folder on disk: a crash of the program still leaves
// the old file or the new one whole, a power cut may leave either, or an empty file. For a file
// that follows what is kept durably elsewhere.
void replaceUnsynced(const QString &path, const QByteArray &bytes, const QString &what);
// Writes `bytes` over the start of the file at `path` and cuts the file there, in place and not
// synced: no file is made, which costs more than the write (a new inode, a rename, the old one
// freed). A crash between the two steps leaves `bytes` followed by the old content's tail; a power
// cut may leave anything. For a small file that follows what is kept durably elsewhere and whose
// readers take only the part `bytes` holds. A path that is not a regular file of one name (a
// second name of a file kept elsewhere is not written through) or cannot be opened for writing
// is replaced as replaceUnsynced does. Throws KelvaroError as replaceUnsynced does.
void overwriteUnsynced(const QString &path, const QByteArray &bytes, const QString &what);

struct Replacement
{
    QString path;
    QByteArray bytes;
};
// Replaces several files of one folder as one step that a crash cannot split: every new content
// is written and synced beside its file (<file>.restore), then the journal at `journal` names
// the files, then all are renamed into place and the journal removed. A failure before the
// journal leaves every file as it was; after it, finishReplaceAll completes the step. Throws
// KelvaroError "<what> ...".
void replaceAll(const QVector<Replacement> &files, const QString &journal, const QString &what);
// Completes a replaceAll that a crash cut short: with its journal, the files still beside their
// places are renamed in and the journal removed; without one, the new contents written for
// `targets` before a journal existed are removed. False when there was nothing to do.
bool finishReplaceAll(const QString &journal, const QStringList &targets, const QString &what);
// Where replaceAll writes the new content of `target`.
QString pendingFileOf(const QString &target);

} // namespace WholeFile
