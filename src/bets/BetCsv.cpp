/*
 * Turns the season's bets into CSV text and back. On the way in, the table is parsed with its
 * required columns, each row becomes a wager, and the wagers go to BetBook::addAll() in one call,
 * so that one refused row stores nothing. On the way out, BetBook::review() supplies the bets with
 * their closing-line values, and a header line goes before them. Result, net and closing-line
 * value are written but not read back. The two file functions wrap reading and writing around
 * this.
 */
#include "BetCsv.h"

#include "BetBook.h"

#include "store/CsvTable.h"
#include "store/SeasonFiles.h"
#include "store/WholeFile.h"

namespace BetCsv {

namespace {

const QStringList required = {QStringLiteral("week"), QStringLiteral("away"),
                              QStringLiteral("home"), QStringLiteral("market"),
                              QStringLiteral("side"), QStringLiteral("stake")};
// The bet's fields in the order written; the others may be left out of an imported file.
const QStringList fields = {
    QStringLiteral("week"),   QStringLiteral("away"),  QStringLiteral("home"),
    QStringLiteral("market"), QStringLiteral("side"),  QStringLiteral("number"),
    QStringLiteral("price"),  QStringLiteral("stake"), QStringLiteral("book"),
    QStringLiteral("placed"), QStringLiteral("note")};
const QStringList outcome = {QStringLiteral("result"), QStringLiteral("net"),
                             QStringLiteral("clv_points"), QStringLiteral("clv_probability")};

const QString what = QStringLiteral("The bets file");

// Reads the cells of one row by column name. It holds references, so the table and the row must
// outlive it.
class RowReader
{
public:
    RowReader(const CsvTable &table, const CsvTable::Row &row) : m_table(table), m_row(row) {}

    // A column the file lacks reads as an empty cell, so callers treat both alike.
    QString text(const QString &column) const
    {
        return m_table.hasColumn(column) ? m_table.cell(m_row, column) : QString();
    }
    double number(const QString &column) const
    {
        bool ok = false;
        const double value = text(column).toDouble(&ok);
        // An empty cell is not a number either, so an optional column has to be tested for
        // emptiness before it is read here.
        if (!ok)
            m_table.fail(m_row.line, QStringLiteral("the %1 \"%2\" is not a number")
                                         .arg(column, CsvTable::shown(text(column))));
        return value;
    }
    template <typename E>
    E word(const QString &column, std::optional<E> (*from)(const QString &)) const
    {
        const std::optional<E> value = from(text(column));
        if (!value)
            m_table.fail(m_row.line, QStringLiteral("the %1 \"%2\" is not one the program knows")
                                         .arg(column, CsvTable::shown(text(column))));
        return *value;
    }

private:
    const CsvTable &m_table;
    const CsvTable::Row &m_row;
};

Bet::Wager wagerOf(const CsvTable &table, const CsvTable::Row &row)
{
    const RowReader r(table, row);
    Bet::Wager w;
    const double week = r.number(QStringLiteral("week"));
    // The range is tested before the conversion, as int() of a double too large for it is
    // undefined. 3 stays 3; 2.5, -1 and "nan" become 0, which is below the first week.
    w.week = week >= 1 && week <= 1000 && week == int(week) ? int(week) : 0;
    w.away = r.text(QStringLiteral("away"));
    w.home = r.text(QStringLiteral("home"));
    w.market = r.word(QStringLiteral("market"), Bet::marketFrom);
    w.side = r.word(QStringLiteral("side"), Bet::sideFrom);
    // Number and price are read only when given; otherwise they stay as a new Bet::Wager has them.
    if (!r.text(QStringLiteral("number")).isEmpty())
        w.number = r.number(QStringLiteral("number"));
    if (!r.text(QStringLiteral("price")).isEmpty())
        w.price = r.number(QStringLiteral("price"));
    w.stake = r.number(QStringLiteral("stake"));
    // As the export wrote them, so that its file read back is the bets it came from.
    w.book = CsvTable::unguarded(r.text(QStringLiteral("book")));
    w.placed = r.text(QStringLiteral("placed"));
    w.note = CsvTable::unguarded(r.text(QStringLiteral("note")));
    return w;
}

// No value gives an empty cell, so it cannot be taken for a zero, which with one decimal is "0.0".
QString figure(std::optional<double> value, int decimals)
{
    return value ? QString::number(*value, 'f', decimals) : QString();
}

} // namespace

BetBook::Added import(const LeagueDatabase &db, const QByteArray &bytes, const QString &source)
{
    const CsvTable table(bytes, source, required);
    QVector<Bet::Wager> wagers;
    QStringList where;
    for (const CsvTable::Row &row : table.rows()) {
        wagers << wagerOf(table, row);
        where << QStringLiteral("%1, line %2").arg(source).arg(row.line);
    }
    return BetBook::addAll(db, wagers, where);
}

QByteArray exportAll(const LeagueDatabase &db)
{
    QString csv = (fields + outcome).join(QLatin1Char(',')) + QStringLiteral("\r\n");
    for (const BetBook::Reviewed &r : BetBook::review(db)) {
        const Bet::Wager &w = r.wager;
        // The cells must keep the order of `fields` and then `outcome`, since the header line is
        // made from those two lists.
        const QStringList cells = {QString::number(w.week),
                                   w.away,
                                   w.home,
                                   Bet::toText(w.market),
                                   Bet::toText(w.side),
                                   figure(w.number, 1),
                                   QString::number(w.price),
                                   QString::number(w.stake, 'f', 2),
                                   w.book,
                                   w.placed,
                                   w.note,
                                   Bet::toText(w.result),
                                   QString::number(w.net, 'f', 2),
                                   figure(r.closingPoints, 1),
                                   figure(r.closingProbability, 4)};
        QStringList written;
        for (const QString &cell : cells)
            written << CsvTable::field(cell);
        csv += written.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    // The mark at the front lets spreadsheet programs recognise the text as UTF-8.
    return QByteArray(CsvTable::ByteOrderMark) + csv.toUtf8();
}

QStringList tablesUsed()
{
    return {QStringLiteral("bets"), QStringLiteral("Schedule"), QStringLiteral("scores"),
            QStringLiteral("lines")};
}

BetBook::Added importFile(const LeagueDatabase &db, const QString &path, const QString &shownAs)
{
    return import(db, WholeFile::read(path, what, MaxFileBytes, shownAs), shownAs);
}

void exportFile(const LeagueDatabase &db, const QString &path, const QString &seasonFolder)
{
    // exportAll() has finished before writeOutput() is called, so a failure to read the bets
    // leaves the file at `path` untouched.
    SeasonFiles::writeOutput(path, exportAll(db), seasonFolder, what);
}

} // namespace BetCsv
