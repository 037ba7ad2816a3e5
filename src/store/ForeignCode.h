#pragma once

#include <QSqlDatabase>
#include <QStringList>

class LeagueDatabase;

// What a season file may hold that the program never puts there and that would run or change
// things unseen: triggers, views, virtual tables (whose module is code) and tables under SQLite's
// reserved "sqlite_" names other than SQLite's own.
namespace ForeignCode {

struct Object
{
    QString kind; // "trigger", "view", "virtual table" or "table"
    QString name;
};

// Every such object of the connection's main database.
QVector<Object> find(QSqlDatabase &connection);
// "the trigger "bonus", the view "standings"".
QString describe(const QVector<Object> &objects);
// Keeps the connection from firing a trigger or reading through a view, whatever the file holds,
// and from running functions with side effects out of its schema.
void disarm(QSqlDatabase &connection);
// Removes every such object in one transaction; returns what was removed.
QVector<Object> drop(const LeagueDatabase &db);

} // namespace ForeignCode
