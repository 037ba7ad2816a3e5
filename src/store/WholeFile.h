#pragma once

#include <QByteArray>
#include <QString>

namespace WholeFile {

// The whole content of the file at `path`. Throws KelvaroError "<what> "<path>" cannot be read",
// naming `path` as given, when it cannot be opened or a read fails part way.
QByteArray read(const QString &path, const QString &what);

// Replaces the file at `path` with `bytes` atomically (a file beside it, then a rename): a crash or
// a full disk leaves the old file whole. Throws KelvaroError "<what> "<path>" cannot be written".
void replace(const QString &path, const QByteArray &bytes, const QString &what);

} // namespace WholeFile
