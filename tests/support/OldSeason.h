#pragma once

#include <QString>

// A season folder as the program made it before seasons had 16 game slots (format version 1):
// the file is built by the SQL script tests/data/season-v1.sql (the 1999 league, its schedule
// imported), then every count of every table is given a value of its own, so that an upgrade
// that loses or moves one shows. The folder also gets GTL.kv and the shipped report files.
namespace OldSeason {

void create(const QString &folder);

} // namespace OldSeason
