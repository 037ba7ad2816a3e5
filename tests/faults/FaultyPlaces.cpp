#include "FaultyPlaces.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>

namespace FaultyPlaces {

namespace {

QString g_mountProblem = QStringLiteral("the mount namespace was not taken");

QString lastError(const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what),
                                        QString::fromLocal8Bit(std::strerror(errno)));
}

} // namespace

QString takePrivateMounts()
{
    if (unshare(CLONE_NEWNS) != 0)
        g_mountProblem = lastError("unshare(CLONE_NEWNS)");
    else if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        g_mountProblem = lastError("making / private");
    else
        g_mountProblem.clear();
    return g_mountProblem;
}

bool canMount()
{
    return g_mountProblem.isEmpty();
}

ReadOnly::ReadOnly(const QString &path) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    if (canMount()) {
        if (mount(native.constData(), native.constData(), nullptr, MS_BIND, nullptr) != 0) {
            m_problem = lastError("bind mount");
            return;
        }
        m_mounted = true;
        if (mount(native.constData(), native.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                  nullptr) != 0)
            m_problem = lastError("read-only remount");
        return;
    }
    QFile::setPermissions(path,
                          QFile::permissions(path) & ~(QFile::WriteOwner | QFile::WriteUser |
                                                       QFile::WriteGroup | QFile::WriteOther));
    if (QFileInfo(path).isWritable())
        m_problem =
            QStringLiteral("permission bits do not stop this user, and %1").arg(g_mountProblem);
}

ReadOnly::~ReadOnly()
{
    if (m_mounted)
        umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    else
        QFile::setPermissions(m_path,
                              QFile::permissions(m_path) | QFile::WriteOwner | QFile::WriteUser);
}

SmallDisk::SmallDisk(const QString &path, int kilobytes) : m_path(path)
{
    if (!canMount()) {
        m_problem = g_mountProblem;
        return;
    }
    const QByteArray size = "size=" + QByteArray::number(kilobytes) + "k";
    if (mount("tmpfs", QFile::encodeName(path).constData(), "tmpfs", 0, size.constData()) != 0)
        m_problem = lastError("mount -t tmpfs");
}

SmallDisk::~SmallDisk()
{
    if (m_problem.isEmpty())
        umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
}

void SmallDisk::fill(const QString &name) const
{
    QFile filler(m_path + QLatin1Char('/') + name);
    if (!filler.open(QIODevice::Append | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
}

} // namespace FaultyPlaces
