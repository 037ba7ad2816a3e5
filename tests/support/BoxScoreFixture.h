#pragma once

#include "entry/BoxScore.h"

#include <QHash>
#include <QString>

// A box score that passes every check: Buffalo 21, Miami 20, the interceptions of each side
// matching the other's returns, the two times of possession adding up to 60:00.
inline QHash<QString, QString> validBoxScore()
{
    const char *away[] = {"21", "18", "30", "120", "210", "3", "25", "4", "80", "1",  "15",
                          "20", "31", "2",  "2",   "14",  "5", "2",  "1", "6",  "45", "31:30"};
    const char *home[] = {"20", "16", "25", "-3", "180", "2", "12", "5", "101", "2",  "30",
                          "17", "29", "1",  "3",  "21",  "6", "1",  "0", "4",   "30", "28:30"};
    QHash<QString, QString> texts;
    int a = 0, h = 0;
    for (const BoxScore::Box &box : BoxScore::boxes())
        texts.insert(box.name,
                     QString::fromLatin1(box.side == BoxScore::Away ? away[a++] : home[h++]));
    return texts;
}
