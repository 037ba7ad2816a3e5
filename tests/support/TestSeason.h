#pragma once

#include "store/League.h"
#include "store/LeagueDatabase.h"

#include <QTemporaryDir>
#include <QVariant>
#include <functional>
#include <memory>

class OpenSeason;

// A fresh season in a temporary folder.
class TestSeason
{
public:
    explicit TestSeason(const QVector<League::Team> &teams = smallLeague());
    ~TestSeason();

    // Buffalo (AFC East, Turf), Miami (AFC East, Grass), Green Bay (NFC Central, Grass),
    // St. Louis (NFC West, Turf).
    static QVector<League::Team> smallLeague();
    // "A|B" and "C" (AFC East), "A" and "B|C" (NFC West): week and teams joined by "|" would key
    // "A|B" at "C" and "A" at "B|C" alike.
    static QVector<League::Team> lookAlikeLeague();
    // The shipped league of the teams that played `season` (1999: 31 teams in six divisions).
    static QVector<League::Team> league(int season);
    // The nflverse games file of `season`: kept with the tests, or shipped with the program.
    static QString gamesFile(int season);
    // An SQLite file of another program at `path`, with a teaminfo table of its own.
    static void writeForeignDatabase(const QString &path);

    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const;
    // kv98.mdb of the season.
    QString databasePath() const;
    const LeagueDatabase &db() const { return *m_db; }

    // First column of the first row, for arranging and checking with plain SQL.
    QVariant value(const QString &sql, const QVariantList &binds = {}) const;
    void exec(const QString &sql, const QVariantList &binds = {}) const;
    qint64 team(const QString &teamName, const QString &field) const;

    // Closes the season's connection, runs `whileClosed` (a restore, which no connection may
    // hold open), and opens it again.
    void withoutConnection(const std::function<void()> &whileClosed);

    // The season opened as the frame opens it, for a window made without the frame.
    std::unique_ptr<OpenSeason> open() const;

    void setGame(int week, int game, const QString &away, const QString &home) const;
    void setCursor(int week, int game) const;

private:
    void connect();

    QTemporaryDir m_dir;
    std::unique_ptr<LeagueDatabase> m_db;
};
