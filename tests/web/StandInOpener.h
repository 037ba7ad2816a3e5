#pragma once

#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>

// A stand-in for the desktop's xdg-open, first on PATH for as long as it lives: it notes each
// address it is given and ends with the exit code set, so no browser is ever started.
class StandInOpener final
{
public:
    StandInOpener() : m_previousPath(qgetenv("PATH"))
    {
        TestFiles::write(program(),
                         QByteArray("#!/bin/sh\n"
                                    "printf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/opened\"\n"
                                    "exit $(cat \"$(dirname \"$0\")/exitcode\")\n"));
        QFile::setPermissions(program(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        succeed(true);
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_previousPath);
    }
    ~StandInOpener() { qputenv("PATH", m_previousPath); }
    StandInOpener(const StandInOpener &) = delete;
    StandInOpener &operator=(const StandInOpener &) = delete;

    // Whether the opener reports success (exit code 0) or that nothing could open the page.
    void succeed(bool success)
    {
        TestFiles::write(m_dir.filePath(QStringLiteral("exitcode")), success ? "0" : "3");
    }

    // The addresses handed over, sorted: openers started one after another run side by side.
    QList<QUrl> opened() const
    {
        QList<QUrl> urls;
        QFile log(m_dir.filePath(QStringLiteral("opened")));
        if (log.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : log.readAll().split('\n')) {
                if (!line.isEmpty())
                    urls << QUrl(QString::fromUtf8(line));
            }
        }
        std::sort(urls.begin(), urls.end(),
                  [](const QUrl &a, const QUrl &b) { return a.toString() < b.toString(); });
        return urls;
    }

private:
    QString program() const { return m_dir.filePath(QStringLiteral("xdg-open")); }

    QTemporaryDir m_dir;
    QByteArray m_previousPath;
};
