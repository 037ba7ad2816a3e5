#include "WholeFile.h"

#include "KelvaroError.h"

#include <QFileInfo>
#include <QSaveFile>

namespace WholeFile {

void replace(const QString &path, const QByteArray &bytes, const QString &what)
{
    QSaveFile file(path);
    // Unbuffered: a write that a full disk refuses must fail here, since a buffered one failing
    // later, at commit, still puts the empty file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes) != bytes.size()
        || !file.commit())
        throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be written: %3")
                               .arg(what, QFileInfo(path).absoluteFilePath(), file.errorString()));
}

} // namespace WholeFile
