#pragma once

#include <QString>

class LeagueDatabase;

// Brings a season file made by an earlier version of the program to today's format, once, when
// the application opens it.
namespace SeasonUpgrade {

inline constexpr const char *BackupName = "kv98-before-upgrade.mdb";

// Does nothing and returns an empty text for a season of today's format. Otherwise copies the
// season to backups/kv98-before-upgrade.mdb, upgrades it in one transaction, copies in the report
// definitions of `reportsDir` that the folder lacks or holds as an earlier version shipped them
// (a definition the user changed stays), and returns a line saying so. Throws
// KelvaroError saying why (read-only, damaged, the copy failed) with the season left as it was.
QString upgrade(const QString &seasonFolder, const QString &reportsDir);
// The same for the season `db` is open on, its format read on that connection; the upgrade
// itself goes through a connection of its own.
QString upgrade(const LeagueDatabase &db, const QString &reportsDir);

} // namespace SeasonUpgrade
