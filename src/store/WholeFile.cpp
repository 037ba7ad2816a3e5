#include "WholeFile.h"

#include "KelvaroError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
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

#ifdef Q_OS_UNIX
namespace {

// Why a file is not one to read whole, from what fstat says of it; empty for a regular file.
QString refusal(const struct stat &status, qint64 limit)
{
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("it is a folder, not a file.");
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))
        return QStringLiteral("it is a pipe, not a regular file.");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("it is a device, not a regular file.");
    if (!S_ISREG(status.st_mode))
        return QStringLiteral("it is not a regular file.");
    if (status.st_size > limit)
        return QStringLiteral("it is larger than %1 (%2 bytes).")
            .arg(sizeText(limit))
            .arg(qint64(status.st_size));
    return QString();
}

} // namespace
#endif

QByteArray read(const QString &path, const QString &what, qint64 limit, const QString &shownAs)
{
    const auto fail = [&](const QString &why) {
        return KelvaroError(QStringLiteral("%1 \"%2\" cannot be read: %3")
                                .arg(what, shownAs.isEmpty() ? path : shownAs, why));
    };
#ifdef Q_OS_UNIX
    // Non-blocking, so that opening a pipe with no writer returns at once instead of hanging.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw fail(QString::fromLocal8Bit(std::strerror(errno)));
    struct stat status = {};
    QString why = ::fstat(fd, &status) == 0 ? refusal(status, limit)
                                            : QString::fromLocal8Bit(std::strerror(errno));
    QByteArray bytes;
    if (why.isEmpty()) {
        // One byte past the limit tells a file that grew since fstat from one that did not.
        bytes.resize(qsizetype(qMin<qint64>(status.st_size, limit) + 1));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                why = QString::fromLocal8Bit(std::strerror(errno));
                break;
            }
            if (n == 0)
                break;
            got += n;
        }
        if (why.isEmpty() && got > limit)
            why = QStringLiteral("it is larger than %1.").arg(sizeText(limit));
        bytes.truncate(got);
    }
    ::close(fd);
    if (!why.isEmpty())
        throw fail(why);
    return bytes;
#else
    QFile file(path);
    QByteArray bytes;
    if (!QFileInfo(path).isFile())
        throw fail(QStringLiteral("it is not a regular file."));
    if (QFileInfo(path).size() > limit)
        throw fail(QStringLiteral("it is larger than %1.").arg(sizeText(limit)));
    if (file.open(QIODevice::ReadOnly))
        bytes = file.read(limit + 1);
    if (!file.isOpen() || file.error() != QFileDevice::NoError)
        throw fail(file.errorString());
    if (bytes.size() > limit)
        throw fail(QStringLiteral("it is larger than %1.").arg(sizeText(limit)));
    return bytes;
#endif
}

QString sizeText(qint64 bytes)
{
    constexpr qint64 KB = 1024;
    if (bytes >= KB * KB && bytes % (KB * KB) == 0)
        return QStringLiteral("%1 MB").arg(bytes / (KB * KB));
    if (bytes >= KB && bytes % KB == 0)
        return QStringLiteral("%1 KB").arg(bytes / KB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

void replace(const QString &path, const QByteArray &bytes, const QString &what)
{
    QSaveFile file(path);
    // Unbuffered: a write that a full disk refuses must fail here, since a buffered one failing
    // later, at commit, still puts the empty file in place.
    const QString shown = QFileInfo(path).absoluteFilePath();
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw KelvaroError(
            QStringLiteral("%1 \"%2\" cannot be written: %3").arg(what, shown, file.errorString()));
    errno = 0;
    const qint64 written = file.write(bytes);
    // A write cut short part way (a full disk) leaves Qt's error unset; the system's says why.
    const QString why = file.error() != QFileDevice::NoError || errno == 0
                            ? file.errorString()
                            : QString::fromLocal8Bit(std::strerror(errno));
    if (written != bytes.size()) {
        file.cancelWriting();
        throw KelvaroError(QStringLiteral("%1 \"%2\" cannot be written: %3 of its %4 bytes went "
                                          "to disk (%5; is the disk full?). A file there before "
                                          "is kept as it was.")
                               .arg(what, shown)
                               .arg(qMax<qint64>(written, 0))
                               .arg(bytes.size())
                               .arg(why));
    }
    if (!file.commit())
        throw KelvaroError(
            QStringLiteral("%1 \"%2\" cannot be written: %3").arg(what, shown, file.errorString()));
    if (!syncFolderOf(path))
        throw KelvaroError(QStringLiteral("%1 \"%2\" was written, but its folder could not be "
                                          "saved to disk: %3")
                               .arg(what, QFileInfo(path).absoluteFilePath(),
                                    QString::fromLocal8Bit(std::strerror(errno))));
}

void replaceUnsynced(const QString &path, const QByteArray &bytes, const QString &what)
{
    const QString shown = QFileInfo(path).absoluteFilePath();
    // A name of its own beside the file, made afresh (never a link someone left there).
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    const auto fail = [&](const QString &why) {
        return KelvaroError(
            QStringLiteral("%1 \"%2\" cannot be written: %3").arg(what, shown, why));
    };
    if (!file.open())
        throw fail(file.errorString());
    errno = 0;
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw fail(errno == 0 ? file.errorString() : QString::fromLocal8Bit(std::strerror(errno)));
    // The file it replaces keeps its permissions; a new one has those QSaveFile would give it.
    const QFileDevice::Permissions permissions =
        QFileInfo::exists(path) ? QFile::permissions(path)
                                : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ReadOther;
    file.setPermissions(permissions);
    file.close();
    if (!renameOver(file.fileName(), path))
        throw fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
}

void overwriteUnsynced(const QString &path, const QByteArray &bytes, const QString &what)
{
#ifdef Q_OS_UNIX
    // Not blocking: a FIFO put there would wait for a reader.
    const int file =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (file >= 0) {
        struct stat status;
        const bool inPlace =
            ::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
        errno = 0;
        const bool written =
            inPlace && ::pwrite(file, bytes.constData(), size_t(bytes.size()), 0) == bytes.size() &&
            ::ftruncate(file, bytes.size()) == 0;
        const int error = errno;
        ::close(file);
        if (written)
            return;
        if (inPlace)
            throw KelvaroError(
                QStringLiteral("%1 \"%2\" cannot be written: %3")
                    .arg(what, QFileInfo(path).absoluteFilePath(),
                         QString::fromLocal8Bit(std::strerror(error == 0 ? EIO : error))));
    }
#endif
    replaceUnsynced(path, bytes, what);
}

QString pendingFileOf(const QString &target)
{
    return target + QStringLiteral(".restore");
}

namespace {

[[noreturn]] void failOnDisk(const QString &what, const QString &path, const QString &step)
{
    throw KelvaroError(QStringLiteral("%1 \"%2\" %3: %4")
                           .arg(what, QFileInfo(path).absoluteFilePath(), step,
                                QString::fromLocal8Bit(std::strerror(errno))));
}

// The renames a journal names, then the journal gone; each step is on disk before the next.
void completeFrom(const QString &journal, const QStringList &names, const QString &what)
{
    const QDir folder = QFileInfo(journal).absoluteDir();
    for (const QString &name : names) {
        const QString target = folder.filePath(name);
        if (QFileInfo::exists(pendingFileOf(target)) && !renameOver(pendingFileOf(target), target))
            failOnDisk(what, target, QStringLiteral("cannot be put in place"));
    }
    if (!syncFolderOf(journal))
        failOnDisk(what, journal, QStringLiteral("is in place, but its folder could not be saved"));
    if (!QFile::remove(journal) || !syncFolderOf(journal))
        failOnDisk(what, journal, QStringLiteral("is done, but its journal cannot be removed"));
}

} // namespace

void replaceAll(const QVector<Replacement> &files, const QString &journal, const QString &what)
{
    QStringList names;
    for (const Replacement &file : files) {
        names << QFileInfo(file.path).fileName();
        if (!writeSynced(pendingFileOf(file.path), file.bytes)) {
            for (const Replacement &written : files)
                QFile::remove(pendingFileOf(written.path));
            throw KelvaroError(
                QStringLiteral("%1 \"%2\" cannot be written beside the file it "
                               "replaces; nothing was changed.")
                    .arg(what, QFileInfo(pendingFileOf(file.path)).absoluteFilePath()));
        }
    }
    // Until the journal is on disk the step has not happened; from then on it is finished.
    replace(journal, names.join(QLatin1Char('\n')).toUtf8() + '\n', what);
    completeFrom(journal, names, what);
}

bool finishReplaceAll(const QString &journal, const QStringList &targets, const QString &what)
{
    if (QFileInfo::exists(journal)) {
        QStringList names;
        for (const QByteArray &line : read(journal, what, 4096).split('\n')) {
            const QString name = QString::fromUtf8(line).trimmed();
            // Only bare names of its own folder: a journal cannot send a rename elsewhere.
            if (!name.isEmpty() && !name.contains(QLatin1Char('/')) &&
                name != QLatin1String("..") && name != QLatin1String("."))
                names << name;
        }
        completeFrom(journal, names, what);
        return true;
    }
    bool removed = false;
    for (const QString &target : targets)
        removed = QFile::remove(pendingFileOf(target)) || removed;
    return removed;
}

} // namespace WholeFile
