/*
 * Keeps a cursor on one table and puts off its SQL until a result is needed. refresh() and a plain
 * seek() only note which row is wanted; place() runs the lookup when something first asks for the
 * row. The current row is held by its rowid, and its field values gather in m_row, with m_known
 * telling which of them are there. An edit runs from edit() or addNew() through setValue() and
 * add() to update(), which writes the changes in one statement. Moving to another row before
 * update() drops them.
 */
#include "Recordset.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"

#include <algorithm>

#include <QSqlQuery>

namespace {

const QString firstRowSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1");

} // namespace

Recordset::Recordset(const LeagueDatabase &db, const QString &table) : m_db(db)
{
    // With no table m_fields stays null, so setRecordSource() has to come before any call that
    // works on fields.
    if (!table.isEmpty())
        setRecordSource(table);
}

void Recordset::setRecordSource(const QString &table)
{
    m_quotedTable = m_db.quotedTable(table);
    m_table = table;
    m_fields = &m_db.fields(m_quotedTable);
    // The index is an ordinal among the old table's fields, so the caller sets it again for the
    // new one.
    m_index = -1;
    refresh();
}

// Runs no query: the first row is left for place() to find. The index field stays as it was set.
void Recordset::refresh()
{
    if (m_table.isEmpty())
        throw KelvaroError(QStringLiteral("A record source was used before it was given a table."));
    m_place = Place::First;
    m_seekKey.clear();
    rowMoved();
}

QString Recordset::context(const char *doing) const
{
    return QStringLiteral("%1 table \"%2\"").arg(QLatin1String(doing), m_table);
}

// Fills `sql`'s %1 with the quoted table. On a miss `rowId` keeps its old value, so only the
// returned flag tells whether it is current.
bool Recordset::findRow(const QString &sql, std::optional<qint64> bound, qint64 &rowId) const
{
    CachedStatement statement(m_db, sql.arg(m_quotedTable));
    QSqlQuery &q = statement.query();
    if (bound)
        LeagueDatabase::bind(q, 0, *bound);
    if (!LeagueDatabase::firstRow(q, words("reading")))
        return false;
    rowId = q.value(0).toLongLong();
    return true;
}

// `bound` is a copy, so m_rowId can be both the row to step from and the place the result goes.
// The lookup comes first: if it throws, the cursor and any edit are as they were.
void Recordset::moveTo(const QString &sql, std::optional<qint64> bound, Place otherwise)
{
    m_place = findRow(sql, bound, m_rowId) ? Place::OnRow : otherwise;
    m_seekKey.clear();
    rowMoved();
}

// Settles a First or Sought place into OnRow or AfterLast; later calls then answer without a query
// until the cursor is moved again. It is const because the lookup changes only mutable members.
Recordset::Place Recordset::place() const
{
    if (m_place == Place::First)
        m_place = findRow(firstRowSql, std::nullopt, m_rowId) ? Place::OnRow : Place::AfterLast;
    else if (m_place == Place::Sought)
        findSought({});
    return m_place;
}

int Recordset::rowCount() const
{
    CachedStatement statement(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_quotedTable));
    QSqlQuery &q = statement.query();
    return LeagueDatabase::firstRow(q, words("counting the rows of")) ? q.value(0).toInt() : 0;
}

// Does not move the cursor. An unknown field throws before m_index changes.
void Recordset::setIndex(const QString &field)
{
    m_index = field.isEmpty() ? -1 : ordinalOf(field);
}

void Recordset::seek(const QVariant &key, const QStringList &alsoRead)
{
    if (m_index < 0)
        throw KelvaroError(
            QStringLiteral("Table \"%1\" was sought without an index.").arg(m_table));
    // Names are resolved before anything is reset, so an unknown field throws while the old row is
    // still current.
    const QVector<int> ordinals = ordinalsOf(alsoRead);
    rowMoved();
    m_seekKey = key;
    m_place = Place::Sought;
    if (!ordinals.isEmpty())
        findSought(ordinals);
}

// The first row, in stored order, whose index field equals the key: its rowid, then `columns`.
QString Recordset::soughtRowSql(const QString &columns) const
{
    return QStringLiteral("SELECT rowid%1 FROM %2 WHERE %3 = ? ORDER BY rowid LIMIT 1")
        .arg(columns, m_quotedTable, m_fields->quoted.at(m_index));
}

// Result column 0 is the rowid and the fields follow from column 1 in the order of `ordinals`.
// With none given, only the row's existence and rowid are found out.
void Recordset::findSought(const QVector<int> &ordinals) const
{
    QString columns;
    for (int ordinal : ordinals)
        columns += QLatin1String(", ") + m_fields->quoted.at(ordinal);
    CachedStatement statement(m_db, soughtRowSql(columns));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bind(q, 0, m_seekKey);
    const bool found = LeagueDatabase::firstRow(q, words("searching"));
    m_place = found ? Place::OnRow : Place::AfterLast; // no current row when not found
    if (found) {
        m_rowId = q.value(0).toLongLong();
        storeRead(q, 1, ordinals);
    }
}

void Recordset::seekEach(const QVector<std::pair<Recordset *, QVariant>> &rows,
                         const QStringList &alsoRead)
{
    if (rows.isEmpty())
        return;
    Recordset &first = *rows.front().first;
    QVector<int> ordinals;
    for (const auto &[row, key] : rows) {
        // One statement text, built from the first row's table and index, serves them all, so a
        // row that differs in either cannot take part.
        if (row->m_quotedTable != first.m_quotedTable || row->m_index != first.m_index)
            throw KelvaroError(
                QStringLiteral("Table \"%1\" was sought together with another.").arg(row->m_table));
        ordinals = row->ordinalsOf(alsoRead);
        row->seek(key);
    }
    // Each row as its own seek finds it, tagged with its place in `rows`.
    QString columns;
    for (int ordinal : ordinals)
        columns += QLatin1String(", ") + first.m_fields->quoted.at(ordinal);
    // Two rows give SELECT 0, * FROM (...) UNION ALL SELECT 1, * FROM (...). Each seek sits in a
    // subquery because SQLite takes ORDER BY and LIMIT only at the end of a compound SELECT.
    QStringList parts;
    for (int i = 0; i < rows.size(); ++i)
        parts << QStringLiteral("SELECT %1, * FROM (%2)").arg(i).arg(first.soughtRowSql(columns));
    CachedStatement statement(first.m_db, parts.join(QStringLiteral(" UNION ALL ")));
    QSqlQuery &q = statement.query();
    for (int i = 0; i < rows.size(); ++i)
        LeagueDatabase::bind(q, i, rows.at(i).second);
    LeagueDatabase::exec(q, first.words("searching"));
    // Done only once the statement has run: if it throws, the rows are still Sought and each can
    // look itself up.
    for (auto &[row, key] : rows)
        row->m_place = Place::AfterLast; // no current row when not found
    while (LeagueDatabase::next(q, first.words("searching"))) {
        // Column 0 is the tag, column 1 the rowid, and the fields start at column 2.
        Recordset &row = *rows.at(q.value(0).toInt()).first;
        row.m_place = Place::OnRow;
        row.m_rowId = q.value(1).toLongLong();
        row.storeRead(q, 2, ordinals);
    }
}

void Recordset::moveFirst()
{
    moveTo(firstRowSql, std::nullopt, Place::AfterLast);
}

// In a table of three rows, position 2 is the last row and position 3 ends after the last.
void Recordset::moveToPosition(int position)
{
    moveTo(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1 OFFSET ?"), position,
           Place::AfterLast);
}

// An empty table ends before the first row here but after the last in moveFirst(), so bof() and
// eof() are not both true for it.
void Recordset::moveLast()
{
    moveTo(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1"), std::nullopt,
           Place::BeforeFirst);
}

void Recordset::moveNext()
{
    // eof() also settles a pending lookup, so m_rowId is the current row's by the time the step
    // below compares with it. Rowids may have gaps: from 3 the next row may be 7.
    if (eof())
        throw KelvaroError(QStringLiteral("Table \"%1\" has no row after the last.").arg(m_table));
    if (bof())
        return moveFirst();
    moveTo(QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1"), m_rowId,
           Place::AfterLast);
}

// The mirror of moveNext(). A seek that found nothing counts as after the last, so stepping back
// from it lands on the table's last row.
void Recordset::movePrevious()
{
    if (bof())
        throw KelvaroError(
            QStringLiteral("Table \"%1\" has no row before the first.").arg(m_table));
    if (eof())
        return moveLast();
    moveTo(QStringLiteral("SELECT rowid FROM %1 WHERE rowid < ? ORDER BY rowid DESC LIMIT 1"),
           m_rowId, Place::BeforeFirst);
}

// Forgets the old row's values and any edit not stored, and sizes the four per-field lists to the
// table. Place, rowid and seek key are left to the caller.
void Recordset::rowMoved()
{
    const int count = fieldCount();
    m_row.fill(QVariant(), count);
    m_known.fill(false, count);
    m_dirty.resize(count);
    m_delta.resize(count);
    clearEdit();
    m_editMode = EditMode::None;
}

// Leaves m_row, m_known and the edit mode alone, so update() can keep the values it has just
// stored.
void Recordset::clearEdit()
{
    m_dirty.fill(false);
    m_delta.fill(std::nullopt);
}

// Fields are read when first asked for: the windows and the posting use a few fields of wide
// rows, and reading a whole teaminfo row costs more than the few it needs.
void Recordset::read(const QVector<int> &ordinals) const
{
    // Settles a pending lookup, so m_rowId is valid for the query below. In a new row each field
    // counts as known, and no query follows.
    requireCurrentRow();
    QVector<int> unread;
    QString columns;
    for (const int ordinal : ordinals) {
        requireOrdinal(ordinal);
        if (m_known.at(ordinal) || unread.contains(ordinal))
            continue;
        columns +=
            (unread.isEmpty() ? QString() : QStringLiteral(", ")) + m_fields->quoted.at(ordinal);
        unread << ordinal;
    }
    if (unread.isEmpty())
        return;
    CachedStatement statement(
        m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(columns, m_quotedTable));
    QSqlQuery &q = statement.query();
    LeagueDatabase::bind(q, 0, m_rowId);
    if (!LeagueDatabase::firstRow(q, words("reading")))
        throw KelvaroError(missingRowMessage());
    storeRead(q, 0, unread);
}

// The fields in `ordinals` from the columns of `q` that start at `firstColumn`.
void Recordset::storeRead(const QSqlQuery &q, int firstColumn, const QVector<int> &ordinals) const
{
    for (int column = 0; column < ordinals.size(); ++column) {
        const int ordinal = ordinals.at(column);
        // A counter raised in this edit reads back with its new value.
        const std::optional<qint64> delta = m_delta.at(ordinal);
        // With 5 stored and a pending raise of 2, the field reads as 7. The raise then becomes a
        // plain set of 7, so that update() does not add the 2 again.
        const QVariant stored = q.value(firstColumn + column);
        m_row[ordinal] = delta ? QVariant(stored.toLongLong() + *delta) : stored;
        if (delta) {
            m_dirty[ordinal] = true;
            m_delta[ordinal].reset();
        }
        m_known[ordinal] = true;
    }
}

// A field named twice is kept once, at its first mention, so the column list built from the result
// and the values read back stay in step.
QVector<int> Recordset::ordinalsOf(const QStringList &fields) const
{
    QVector<int> ordinals;
    for (const QString &field : fields) {
        const int ordinal = ordinalOf(field);
        if (!ordinals.contains(ordinal))
            ordinals << ordinal;
    }
    return ordinals;
}

// Nothing deletes rows, so a row that the index or a move found and the table lacks is damage.
QString Recordset::missingRowMessage() const
{
    return QStringLiteral("Table \"%1\" cannot be read: a row it lists is missing (%2).")
        .arg(m_table, LeagueDatabase::damageNote());
}

int Recordset::ordinalOf(const QString &field) const
{
    const auto &ordinals = m_fields->ordinals;
    auto it = ordinals.find(field);
    // The name as given is tried first; a lower-case copy is made only when that misses.
    if (it == ordinals.end())
        it = ordinals.find(field.toLower());
    if (it == ordinals.end())
        throw KelvaroError(QStringLiteral("Table \"%1\" has no field \"%2\".").arg(m_table, field));
    return it->second;
}

QString Recordset::noRowMessage() const
{
    // Moves and refresh() clear the key, so a valid one means the row was last looked for by
    // seek().
    if (m_seekKey.isValid())
        return QStringLiteral("Table \"%1\" has no row whose %2 is \"%3\".")
            .arg(m_table, m_fields->names.at(m_index), m_seekKey.toString());
    return QStringLiteral("Table \"%1\" has no current row.").arg(m_table);
}

void Recordset::requireCurrentRow() const
{
    // A row being added has no place in the table yet, so the cursor is not asked about it.
    if (m_editMode != EditMode::Add && place() != Place::OnRow)
        throw KelvaroError(noRowMessage());
}

QVariant Recordset::value(const QString &field) const
{
    return value(ordinalOf(field));
}

void Recordset::requireOrdinal(int ordinal) const
{
    if (ordinal < 0 || ordinal >= fieldCount())
        throw KelvaroError(
            QStringLiteral("Table \"%1\" has no field number %2.").arg(m_table).arg(ordinal));
}

QVariant Recordset::value(int ordinal) const
{
    requireCurrentRow();
    requireOrdinal(ordinal);
    // Costs one statement the first time; the value is then kept until the row changes.
    if (!m_known.at(ordinal))
        read({ordinal});
    return m_row.at(ordinal);
}

void Recordset::edit()
{
    if (m_place != Place::Sought) // else the update finds the row, or says it is missing
        requireCurrentRow();
    // Values set in an edit that was never stored are read again from the row.
    for (int i = 0; i < fieldCount(); ++i) {
        // Raised counters need no such step: their fields were never marked known, and clearEdit()
        // drops the raises.
        if (m_dirty.at(i))
            m_known[i] = false;
    }
    clearEdit();
    m_editMode = EditMode::Edit;
}

void Recordset::addNew()
{
    rowMoved();
    // This also keeps reads from querying the row the cursor was on. add() on a field not yet set
    // finds null and throws.
    m_known.fill(true); // a new row holds nothing until it is set
    m_editMode = EditMode::Add;
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    setValue(ordinalOf(field), field, value);
}

void Recordset::setValue(int ordinal, const QString &field, const QVariant &value)
{
    if (m_editMode == EditMode::None)
        throw KelvaroError(QStringLiteral("Field \"%1\" of table \"%2\" was set outside an edit.")
                               .arg(field, m_table));
    m_row[ordinal] = value;
    m_dirty[ordinal] = true;
    m_known[ordinal] = true;
    // A set value replaces an earlier raise: add 3, then set 10, stores 10.
    m_delta[ordinal].reset();
}

void Recordset::add(const QString &field, qint64 amount)
{
    const int ordinal = ordinalOf(field);
    // The field is not read for this. Raises add up, so 2 and then 3 are stored as field + 5. A
    // field already known takes the path below, where 7 raised by 2 is set to 9.
    if (m_editMode == EditMode::Edit && !m_known.at(ordinal)) {
        // Stored as field = field + amount.
        m_delta[ordinal] = m_delta.at(ordinal).value_or(0) + amount;
        return;
    }
    const QVariant stored = value(ordinal);
    if (stored.isNull())
        throw KelvaroError(QStringLiteral("Field \"%1\" of table \"%2\" holds no value to add to.")
                               .arg(field, m_table));
    setValue(ordinal, field, stored.toLongLong() + amount);
}

void Recordset::update()
{
    if (m_editMode == EditMode::None)
        throw KelvaroError(
            QStringLiteral("Table \"%1\" was updated without an edit.").arg(m_table));
    // The test is whether a raise is pending, not whether it is nonzero, so a raise by 0 is still
    // written.
    const bool changes =
        m_dirty.contains(true) ||
        std::any_of(m_delta.cbegin(), m_delta.cend(),
                    [](const std::optional<qint64> &delta) { return bool(delta); });
    // An edit that changed nothing runs no statement, and a sought row is not looked up for it. A
    // new row with no fields set is still inserted.
    if (m_editMode == EditMode::Edit && !changes) {
        m_editMode = EditMode::None;
        return;
    }
    CachedStatement statement(m_db, saveShape(), [this] { return saveSql(); });
    QSqlQuery &q = statement.query();
    // The values in the order of the statement's placeholders.
    int position = 0;
    // Must visit the fields as saveSql() does. With fields 0 set and 2 raised, their values take
    // positions 0 and 1, and the row's key or rowid takes position 2.
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_dirty.at(i))
            LeagueDatabase::bind(q, position++, m_row.at(i));
        else if (m_delta.at(i))
            LeagueDatabase::bind(q, position++, *m_delta.at(i));
    }
    if (m_editMode == EditMode::Add) {
        LeagueDatabase::exec(q, words("saving a row of"));
        // For SQLite the last insert id is the new row's rowid, which later reads find it by.
        m_rowId = q.lastInsertId().toLongLong();
        rowMoved(); // the new row is read back for the defaults of the fields it did not set
        m_place = Place::OnRow;
        return;
    }
    LeagueDatabase::bind(q, position, m_place == Place::Sought ? m_seekKey : QVariant(m_rowId));
    LeagueDatabase::exec(q, words("saving a row of"));
    // A row still to be looked up is looked up now: a key the index lacks too is only a miss.
    if (q.numRowsAffected() != 1)
        throw KelvaroError(place() == Place::OnRow ? missingRowMessage() : noRowMessage());
    // The row in memory is the row as stored, but for counters raised in the table itself, which
    // stay unread: reading the row back would cost a query per save.
    if (m_place == Place::Sought && m_dirty.at(m_index))
        m_seekKey = m_row.at(m_index); // found again by its key, as just written
    // Reached only when exactly one row was written; after an exception above, the edit and its
    // values are still pending.
    clearEdit();
    m_editMode = EditMode::None;
}

// What a save writes, a character a field ('=' set, '+' raised, '.' untouched), with the table and
// the way the row is found: it names the statement, and costs less to make than the statement.
QString Recordset::saveShape() const
{
    // In a table T of five fields, with the second set and the fourth raised on a found row, this
    // gives "save T row .=.+.". Amounts and values are bound, so they do not appear. Whatever
    // changes the text of saveSql() has to show here too.
    QString shape = QLatin1String("save ") + m_quotedTable;
    shape += m_editMode == EditMode::Add ? QStringLiteral(" new ")
             : m_place == Place::Sought ? QLatin1String(" by ") + m_fields->names.at(m_index) + u' '
                                        : QStringLiteral(" row ");
    for (int i = 0; i < fieldCount(); ++i)
        shape += m_dirty.at(i) ? u'=' : m_delta.at(i) ? u'+' : u'.';
    return shape;
}

QString Recordset::saveSql() const
{
    if (m_editMode == EditMode::Edit) {
        QString sql;
        for (int i = 0; i < fieldCount(); ++i) {
            if (!m_dirty.at(i) && !m_delta.at(i))
                continue;
            const QString &column = m_fields->quoted.at(i);
            sql += sql.isEmpty() ? QLatin1String("UPDATE ") + m_quotedTable + QLatin1String(" SET ")
                                 : QStringLiteral(", ");
            sql += column;
            // The database does the adding, so a raise needs no read of the old value.
            sql += m_dirty.at(i) ? QStringLiteral(" = ?")
                                 : QLatin1String(" = ") + column + QLatin1String(" + ?");
        }
        // The subquery picks the same row a seek would, even when several share the key. With no
        // match it is NULL, which equals no rowid, so no row is changed and update() throws.
        return sql + (m_place == Place::Sought
                          ? QLatin1String(" WHERE rowid = (") + soughtRowSql() + u')'
                          : QStringLiteral(" WHERE rowid = ?"));
    }
    QString columns, placeholders;
    for (int i = 0; i < fieldCount(); ++i) {
        // Fields left out take their column defaults. Raises cannot occur here, since add() keeps
        // them only for an edit.
        if (!m_dirty.at(i))
            continue;
        columns += (columns.isEmpty() ? QString() : QStringLiteral(", ")) + m_fields->quoted.at(i);
        placeholders += placeholders.isEmpty() ? QLatin1String("?") : QLatin1String(", ?");
    }
    // SQL has no INSERT with an empty column list, hence the separate form.
    return columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
                             : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(m_quotedTable, columns, placeholders);
}
