#include "SeasonLock.h"

#include "KelvaroError.h"

#include <QDir>

SeasonLock::SeasonLock(const QString &folder)
    : m_lock(QDir(folder).filePath(QString::fromLatin1(FileName)))
{
    // Only a lock whose process is gone counts as stale, however old it is.
    m_lock.setStaleLockTime(0);
    if (m_lock.tryLock(0) || m_lock.error() != QLockFile::LockFailedError)
        return;
    qint64 pid = 0;
    QString host, application;
    m_lock.getLockInfo(&pid, &host, &application);
    throw KelvaroError(QStringLiteral("Kelvaro 98 is already open on the season in \"%1\" "
                                      "(process %2 on %3). Use that window, or close it first.")
                           .arg(QDir(folder).absolutePath())
                           .arg(pid)
                           .arg(host));
}
