#pragma once

#include <QByteArray>
#include <QString>

namespace WholeFile {

// Replaces the file at `path` with `bytes` atomically (a file beside it, then a rename): a crash or
// a full disk leaves the old file whole. Throws KelvaroError "<what> "<path>" cannot be written".
void replace(const QString &path, const QByteArray &bytes, const QString &what);

} // namespace WholeFile
