#pragma once

#include "schedule/ScheduleImport.h"
#include "store/League.h"
#include "store/NewSeason.h"

#include <QGuiApplication>
#include <QTemporaryDir>

// One small season for a whole fuzzing run, in a scratch folder: the shipped league with two weeks
// of games, the second ending early. Returns the folder.
inline QString fuzzSeason()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    static QTemporaryDir dir;
    static const bool made = [] {
        const QVector<League::Team> teams =
            League::readLeagueFile(QStringLiteral(KELVARO_LEAGUE_FILE));
        ScheduleImport::Weeks weeks;
        weeks[1] = {{teams.at(0).name, teams.at(1).name}, {teams.at(2).name, teams.at(3).name}};
        weeks[2] = {{teams.at(1).name, teams.at(2).name}};
        NewSeason::create(dir.path(), teams, QString(),
                          [&](const LeagueDatabase &db) { ScheduleImport::store(db, weeks); });
        return true;
    }();
    Q_UNUSED(made);
    return dir.path();
}
