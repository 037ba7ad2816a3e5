#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Reading and writing the files a test arranges or checks.
namespace TestFiles {

// The bytes of the file at `path`; "(unreadable)" when it cannot be read, so that a missing file
// never looks like an empty one.
inline QByteArray read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Makes the file at `path` hold `bytes` and nothing else; returns `path`. A fixture that cannot
// be written ends the run, as nothing after it would mean anything.
inline QString write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

} // namespace TestFiles
