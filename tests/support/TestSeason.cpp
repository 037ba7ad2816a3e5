#include "TestSeason.h"

#include "store/KelvaroError.h"
#include "store/NewSeason.h"
#include "store/OpenSeason.h"
#include "store/Schema.h"
#include "store/SeasonProgress.h"
#include "store/ShippedData.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

TestSeason::TestSeason(const QVector<League::Team> &teams)
{
    NewSeason::create(m_dir.path(), teams, ShippedData::path(QStringLiteral("reports")));
    connect();
}

TestSeason::~TestSeason() = default;

void TestSeason::connect()
{
    m_db = std::make_unique<LeagueDatabase>(QStringList(), LeagueDatabase::Mode::ReadWrite,
                                            databasePath());
}

void TestSeason::withoutConnection(const std::function<void()> &whileClosed)
{
    m_db.reset();
    whileClosed();
    connect();
}

QVector<League::Team> TestSeason::smallLeague()
{
    return {
        {QStringLiteral("Buffalo"), QStringLiteral("BUF"), QStringLiteral("AFC East"),
         QStringLiteral("Turf"), QStringLiteral("https://weather.example/buffalo")},
        {QStringLiteral("Miami"), QStringLiteral("MIA"), QStringLiteral("AFC East"),
         QStringLiteral("Grass"), QStringLiteral("https://weather.example/miami")},
        {QStringLiteral("Green Bay"), QStringLiteral("GB"), QStringLiteral("NFC Central"),
         QStringLiteral("Grass"), QStringLiteral("https://weather.example/green-bay")},
        {QStringLiteral("St. Louis"), QStringLiteral("STL"), QStringLiteral("NFC West"),
         QStringLiteral("Turf"), QStringLiteral("https://weather.example/st-louis")},
    };
}

QVector<League::Team> TestSeason::lookAlikeLeague()
{
    const auto team = [](const char *name, const char *abbr, const char *division) {
        return League::Team{QString::fromLatin1(name), QString::fromLatin1(abbr),
                            QString::fromLatin1(division), QStringLiteral("Grass"),
                            QStringLiteral("https://weather.example/") + QString::fromLatin1(abbr)};
    };
    return {team("A|B", "AB", "AFC East"), team("C", "C", "AFC East"), team("A", "A", "NFC West"),
            team("B|C", "BC", "NFC West")};
}

QVector<League::Team> TestSeason::league(int season)
{
    return League::readLeagueFile(ShippedData::path(League::shippedLeagueFile(season)));
}

QString TestSeason::gamesFile(int season)
{
    const QString name = QStringLiteral("nflverse-games-%1.csv").arg(season);
    const QString kept = QDir(qEnvironmentVariable("KELVARO_SHARED_DATA")).filePath(name);
    return QFile::exists(kept) ? kept : ShippedData::path(QStringLiteral("seasons/") + name);
}

void TestSeason::writeForeignDatabase(const QString &path)
{
    const QString connection = QStringLiteral("foreign");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        QSqlQuery q(db);
        if (!db.open() ||
            !q.exec(QStringLiteral("CREATE TABLE teaminfo (teamname TEXT, notes TEXT)")) ||
            !q.exec(QStringLiteral("INSERT INTO teaminfo VALUES ('Buffalo', 'cold')")))
            qFatal("cannot write the foreign database %s", qPrintable(path));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
}

QString TestSeason::filePath(const QString &name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString TestSeason::databasePath() const
{
    return LeagueDatabase::pathIn(m_dir.path());
}

QVariant TestSeason::value(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q = m_db->prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    LeagueDatabase::exec(q, sql);
    return q.next() ? q.value(0) : QVariant();
}

void TestSeason::exec(const QString &sql, const QVariantList &binds) const
{
    QSqlQuery q = m_db->prepare(sql);
    for (const QVariant &v : binds)
        q.addBindValue(v);
    LeagueDatabase::exec(q, sql);
}

qint64 TestSeason::team(const QString &teamName, const QString &field) const
{
    return value(QStringLiteral("SELECT %1 FROM teaminfo WHERE teamname = ?")
                     .arg(LeagueDatabase::quoteIdentifier(field)),
                 {teamName})
        .toLongLong();
}

std::unique_ptr<OpenSeason> TestSeason::open() const
{
    auto season = std::make_unique<OpenSeason>();
    season->open(path(), ShippedData::path(QStringLiteral("reports")));
    return season;
}

void TestSeason::setGame(int week, int game, const QString &away, const QString &home) const
{
    exec(QStringLiteral("UPDATE Schedule SET %1 = ?, %2 = ? WHERE Week = ?")
             .arg(Schema::awayField(game), Schema::homeField(game)),
         {away, home, week});
}

void TestSeason::setCursor(int week, int game) const
{
    const QString why =
        SeasonProgress::move(LeagueDatabase({}, LeagueDatabase::Mode::ReadWrite, databasePath()),
                             {qint16(week), qint16(game)});
    if (!why.isEmpty())
        qFatal("cannot move the cursor: %s", qPrintable(why));
}
