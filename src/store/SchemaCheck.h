#pragma once

#include <QString>
#include <QStringList>

class LeagueDatabase;

// Whether a season database has the tables and fields the program reads, each of the kind that
// a new season's has (Schema::tables, which Schema::create makes, is the measure). Each throws
// KelvaroError naming the first table or field that is missing or of another kind; extra tables and
// fields are let be.
namespace SchemaCheck {

// Every table and field of a season, a series table for every team of teaminfo included.
void verifySeason(const LeagueDatabase &db);
// Every field of `table` (not a series table).
void verifyTable(const LeagueDatabase &db, const QString &table);
// Only `fields` of `table`, for a reader that needs no more.
void verifyFields(const LeagueDatabase &db, const QString &table, const QStringList &fields);

} // namespace SchemaCheck
