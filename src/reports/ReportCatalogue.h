#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The season reports of the main frame's report list, in list order: the nine analyses, then
// Model Record, ATS & Totals and Bet Record.
namespace ReportCatalogue {

struct Entry
{
    QString listText; // what the list shows and a pick is compared with
    QString fileName; // a bare name, of a file in the season folder
    QString title;
};

const QVector<Entry> &entries();
// The entry whose list text equals `text` exactly, case included.
std::optional<Entry> find(const QString &text);
// The same for an entry the program itself names; throws KelvaroError when there is none.
Entry require(const QString &text);
// By list text or by file name, either without regard to case, for the command-line tool.
std::optional<Entry> findByNameOrFile(const QString &name);

} // namespace ReportCatalogue
