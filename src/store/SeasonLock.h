#pragma once

#include <QLockFile>
#include <QString>

// Holds the season folder for one running application, so that two never post into one season.
// A lock left by a crashed run (its process gone) is taken over.
class SeasonLock
{
public:
    static constexpr const char *FileName = ".kelvaro98.lock";

    // Locks `folder`; throws KelvaroError when another running Kelvaro 98 holds it. A folder the
    // user cannot write to is not locked (nothing can be saved there anyway).
    explicit SeasonLock(const QString &folder);
    bool isHeld() const { return m_lock.isLocked(); }
    // The folder locked, absolute.
    QString folder() const { return m_folder; }

private:
    QLockFile m_lock;
    QString m_folder;
};
