#include "WholeFile.h"

#include "KelvaroError.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdio>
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

// Writes `bytes` to `path` and puts them on disk.
bool writeSynced(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size())
        return false;
#ifdef Q_OS_UNIX
    return ::fsync(file.handle()) == 0;
#else
    return file.flush();
#endif
}

bool renameOver(const QString &from, const QString &to)
{
#ifdef Q_OS_UNIX
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    QFile::remove(to);
    return QFile::rename(from, to);
#endif
}

} // namespace

QByteArray read(const QString &path, const QString &what, const QString &shownAs)
{
    QFile file(path);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be read: %3")
                               .arg(what, shownAs.isEmpty() ? path : shownAs, file.errorString()));
    return bytes;
}

void replace(const QString &path, const QByteArray &bytes, const QString &what)
{
    QSaveFile file(path);
    // Unbuffered: a write that a full disk refuses must fail here, since a buffered one failing
    // later, at commit, still puts the empty file in place.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) ||
        file.write(bytes) != bytes.size() || !file.commit())
        throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be written: %3")
                               .arg(what, QFileInfo(path).absoluteFilePath(), file.errorString()));
    if (!syncFolderOf(path))
        throw KelvaroError(QStringLiteral("%1 \"%2\" was written, but its folder could not be "
                                          "saved to disk: %3")
                               .arg(what, QFileInfo(path).absoluteFilePath(),
                                    QString::fromLocal8Bit(std::strerror(errno))));
}

void replaceAll(const QVector<Replacement> &files, const QString &what)
{
    const auto partOf = [](const QString &path) -> QString {
        return path + QStringLiteral(".restore");
    };
    for (const Replacement &file : files) {
        if (!writeSynced(partOf(file.path), file.bytes)) {
            for (const Replacement &written : files)
                QFile::remove(partOf(written.path));
            throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be written beside the file it "
                                              "replaces; nothing was changed.")
                                   .arg(what, QFileInfo(partOf(file.path)).absoluteFilePath()));
        }
    }
    for (const Replacement &file : files) {
        if (!renameOver(partOf(file.path), file.path))
            throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be put in place: %3")
                                   .arg(what, QFileInfo(file.path).absoluteFilePath(),
                                        QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (!files.isEmpty() && !syncFolderOf(files.first().path))
        throw KelvaroError(QStringLiteral("%1 is in place, but its folder could not be saved to "
                                          "disk: %2")
                               .arg(what, QString::fromLocal8Bit(std::strerror(errno))));
}

} // namespace WholeFile
