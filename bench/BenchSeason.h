#pragma once

#include <QString>
#include <QTemporaryDir>

// A season of the shipped 31-team league in a temporary folder (WAL, synchronous=FULL as the
// application runs it), made the current directory while the object lives.
class BenchSeason
{
public:
    BenchSeason();
    ~BenchSeason();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};
