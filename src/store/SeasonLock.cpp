#include "SeasonLock.h"

#include "KelvaroError.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace {

// A process that has just made its lock file writes its number a moment later.
constexpr int WritingGraceMs = 200;

} // namespace

SeasonLock::SeasonLock(const QString &folder)
    : m_lock(QDir(folder).filePath(QString::fromLatin1(FileName))),
      m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
{
    // Only a lock whose process is gone counts as stale, however old it is.
    m_lock.setStaleLockTime(0);
    const QString folderPath = QDir(folder).absolutePath();
    QFileInfo file(m_lock.fileName());
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
            return;
        file.refresh();
        if (file.isDir())
            throw KelvaroError(
                QStringLiteral("The season in \"%1\" cannot be locked: \"%2\" is a "
                               "folder, where the lock file belongs. Remove or rename "
                               "that folder, then start again.")
                    .arg(folderPath, file.absoluteFilePath()));
        if (!file.isReadable())
            throw KelvaroError(
                QStringLiteral("The season in \"%1\" cannot be locked: its lock file "
                               "\"%2\" cannot be read, so whether Kelvaro 98 is open "
                               "on it is unknown. If it is not, remove that file.")
                    .arg(folderPath, file.absoluteFilePath()));
        qint64 pid = 0;
        QString host, application;
        if (m_lock.getLockInfo(&pid, &host, &application))
            throw KelvaroError(
                QStringLiteral("Kelvaro 98 is already open on the season in \"%1\" "
                               "(%4, process %2 on %3). Use that window or let "
                               "that program finish, or close it first.")
                    .arg(folderPath)
                    .arg(pid)
                    .arg(host, application.isEmpty() ? QStringLiteral("kelvaro98") : application));
        // An empty or garbled lock is what a crash between making and writing it leaves; after a
        // moment for a holder still writing, it is taken over as a dead holder's would be.
        if (attempt == 0)
            QThread::msleep(WritingGraceMs);
        else
            m_lock.removeStaleLockFile();
    }
    if (!m_lock.tryLock(0))
        throw KelvaroError(QStringLiteral("The season in \"%1\" cannot be locked: the lock file "
                                          "\"%2\" could not be taken over.")
                               .arg(folderPath, file.absoluteFilePath()));
}
