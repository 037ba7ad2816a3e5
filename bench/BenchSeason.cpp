#include "BenchSeason.h"

#include "store/League.h"
#include "store/NewSeason.h"

#include <QDir>

BenchSeason::BenchSeason() : m_previous(QDir::currentPath())
{
    const QString bin = QStringLiteral(KELVARO_BIN_DIR);
    NewSeason::create(m_dir.path(), League::readLeagueFile(bin + QStringLiteral("/league.csv")),
                      bin + QStringLiteral("/reports"));
    QDir::setCurrent(m_dir.path());
}

BenchSeason::~BenchSeason()
{
    QDir::setCurrent(m_previous);
}
