#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Which folders hold a season, the seasons opened lately and the one to open at start.
namespace SeasonFolders {

inline constexpr int RecentCount = 5;

// A season folder holds kv98.mdb.
bool holdsSeason(const QString &folder);

// The folders opened last, newest first, at most RecentCount, only those that still hold a season.
QStringList recent();
// Puts `folder` (made absolute) first among the recent seasons.
void remember(const QString &folder);

// The folder to open when the program starts: `argument` when given (made absolute from the
// current folder), whether it holds a season or not; else the current folder when it holds a
// season; else the season opened last; else none. It reads the current folder, so it is asked
// once, at start.
std::optional<QString> atStart(const std::optional<QString> &argument);

} // namespace SeasonFolders
