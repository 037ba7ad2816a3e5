#include "WholeFile.h"

#include "KelvaroError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace WholeFile {

namespace {

// The rename that put a file in place lives in its folder; until the folder is on disk too, a
// power cut can bring the old file back.
bool syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY);
    if (folder < 0)
        return false;
    const bool synced = ::fsync(folder) == 0;
    ::close(folder);
    return synced;
#else
    Q_UNUSED(path);
    return true; // the platform's rename is durable once the file is flushed
#endif
}

} // namespace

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
    if (!syncFolderOf(path))
        throw KelvaroError(QStringLiteral("%1 \"%2\" was written, but its folder could not be "
                                          "saved to disk: %3")
                               .arg(what, QFileInfo(path).absoluteFilePath(),
                                    QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace WholeFile
