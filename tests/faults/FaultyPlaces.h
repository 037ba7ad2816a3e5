#pragma once

#include <QString>

// Places on disk that refuse to be written, for the fault tests. As root, whom permission bits do
// not stop, they are mounts; each test process first takes a mount namespace of its own, so
// that nothing it mounts is seen outside it or outlives it.
namespace FaultyPlaces {

// Call before the first thread starts. Empty when mounting is possible, else why not.
QString takePrivateMounts();
bool canMount();

// A folder or a file made read-only until the object goes: a read-only bind mount, or without
// mounts its write permission bits taken away.
class ReadOnly
{
public:
    explicit ReadOnly(const QString &path);
    ~ReadOnly();
    ReadOnly(const ReadOnly &) = delete;
    ReadOnly &operator=(const ReadOnly &) = delete;
    // Empty when the path now refuses writes.
    QString problem() const { return m_problem; }

private:
    QString m_path;
    QString m_problem;
    bool m_mounted = false;
};

// A small, empty file system of `kilobytes` at the folder `path` until the object goes.
class SmallDisk
{
public:
    SmallDisk(const QString &path, int kilobytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    QString problem() const { return m_problem; }
    // Adds to `name` in it until the disk is full.
    void fill(const QString &name) const;

private:
    QString m_path;
    QString m_problem;
};

} // namespace FaultyPlaces
