#include "WholeFile.h"

#include "KelvaroError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace WholeFile {

QByteArray read(const QString &path, const QString &what)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be read: %3")
                               .arg(what, path, file.errorString()));
    return bytes;
}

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
