#include "Recordset.h"

#include "KelvaroError.h"
#include "LeagueDatabase.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace {

const QString firstRowSql = QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1");

} // namespace

Recordset::Recordset(const LeagueDatabase &db, const QString &table) : m_db(db)
{
    if (!table.isEmpty())
        setRecordSource(table);
}

void Recordset::setRecordSource(const QString &table)
{
    m_quotedTable = m_db.quotedTable(table);
    m_table = table;
    const LeagueDatabase::Fields &fields = m_db.fields(m_quotedTable);
    m_fields = fields.names;
    m_quotedFields = fields.quoted;
    m_ordinals = fields.ordinals;
    m_indexField.clear();
    refresh();
}

void Recordset::refresh()
{
    if (m_table.isEmpty())
        throw KelvaroError(QStringLiteral("A record source was used before it was given a table."));
    m_place = Place::First;
    m_lastSeekKey.clear();
    rowMoved();
}

bool Recordset::findRow(const QString &sql, From from, qint64 &rowId) const
{
    CachedStatement statement(m_db, sql.arg(m_quotedTable));
    QSqlQuery &q = statement.query();
    if (from == From::CurrentRow)
        q.bindValue(0, m_rowId);
    const QString context = QStringLiteral("reading table \"%1\"").arg(m_table);
    LeagueDatabase::exec(q, context);
    if (!LeagueDatabase::next(q, context))
        return false;
    rowId = q.value(0).toLongLong();
    return true;
}

void Recordset::moveTo(const QString &sql, From from, Place otherwise)
{
    m_place = findRow(sql, from, m_rowId) ? Place::OnRow : otherwise;
    m_lastSeekKey.clear();
    rowMoved();
}

Recordset::Place Recordset::place() const
{
    if (m_place == Place::First)
        m_place = findRow(firstRowSql, From::Ends, m_rowId) ? Place::OnRow : Place::AfterLast;
    return m_place;
}

int Recordset::rowCount() const
{
    CachedStatement statement(m_db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(m_quotedTable));
    QSqlQuery &q = statement.query();
    const QString context = QStringLiteral("counting the rows of table \"%1\"").arg(m_table);
    LeagueDatabase::exec(q, context);
    return LeagueDatabase::next(q, context) ? q.value(0).toInt() : 0;
}

void Recordset::setIndex(const QString &field)
{
    if (!field.isEmpty())
        ordinalOf(field);
    m_indexField = field;
}

void Recordset::seek(const QVariant &key)
{
    if (m_indexField.isEmpty())
        throw KelvaroError(QStringLiteral("Table \"%1\" was sought without an index.").arg(m_table));
    m_editMode = EditMode::None;
    m_lastSeekKey = key.toString();
    {
        CachedStatement statement(
            m_db, QStringLiteral("SELECT rowid FROM %1 WHERE %2 = :key ORDER BY rowid LIMIT 1")
                      .arg(m_quotedTable, LeagueDatabase::quoteIdentifier(m_indexField)));
        QSqlQuery &q = statement.query();
        q.bindValue(QStringLiteral(":key"), key);
        const QString context = QStringLiteral("searching table \"%1\"").arg(m_table);
        LeagueDatabase::exec(q, context);
        if (LeagueDatabase::next(q, context)) {
            m_rowId = q.value(0).toLongLong();
            m_place = Place::OnRow;
        } else {
            m_place = Place::AfterLast; // no current row
        }
    }
    rowMoved();
}

void Recordset::moveFirst()
{
    moveTo(firstRowSql, From::Ends, Place::AfterLast);
}

void Recordset::moveLast()
{
    moveTo(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid DESC LIMIT 1"), From::Ends,
           Place::BeforeFirst);
}

void Recordset::moveNext()
{
    if (eof())
        throw KelvaroError(QStringLiteral("Table \"%1\" has no row after the last.").arg(m_table));
    if (bof())
        return moveFirst();
    moveTo(QStringLiteral("SELECT rowid FROM %1 WHERE rowid > ? ORDER BY rowid LIMIT 1"),
           From::CurrentRow, Place::AfterLast);
}

void Recordset::movePrevious()
{
    if (bof())
        throw KelvaroError(QStringLiteral("Table \"%1\" has no row before the first.").arg(m_table));
    if (eof())
        return moveLast();
    moveTo(QStringLiteral("SELECT rowid FROM %1 WHERE rowid < ? ORDER BY rowid DESC LIMIT 1"),
           From::CurrentRow, Place::BeforeFirst);
}

void Recordset::rowMoved()
{
    m_editMode = EditMode::None;
    m_row = QVariantList(m_fields.size());
    m_known = QVector<bool>(m_fields.size(), false);
    m_dirty = QVector<bool>(m_fields.size(), false);
    m_delta = QVector<std::optional<qint64>>(m_fields.size());
}

// Fields are read when first asked for: the windows and the posting use a few fields of wide
// rows, and reading a whole teaminfo row costs more than the few it needs.
void Recordset::readFields(const QVector<int> &ordinals) const
{
    QStringList columns;
    for (int ordinal : ordinals)
        columns << m_quotedFields.at(ordinal);
    CachedStatement statement(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                        .arg(columns.join(QStringLiteral(", ")), m_quotedTable));
    QSqlQuery &q = statement.query();
    q.bindValue(0, m_rowId);
    const QString context = QStringLiteral("reading table \"%1\"").arg(m_table);
    LeagueDatabase::exec(q, context);
    if (!LeagueDatabase::next(q, context))
        throw KelvaroError(missingRowMessage());
    for (int column = 0; column < ordinals.size(); ++column) {
        const int ordinal = ordinals.at(column);
        // A counter raised in this edit reads back with its new value.
        const std::optional<qint64> delta = m_delta.at(ordinal);
        m_row[ordinal] = delta ? QVariant(q.value(column).toLongLong() + *delta) : q.value(column);
        if (delta) {
            m_dirty[ordinal] = true;
            m_delta[ordinal].reset();
        }
        m_known[ordinal] = true;
    }
}

void Recordset::prefetch(const QStringList &fields) const
{
    requireCurrentRow();
    QVector<int> unknown;
    for (const QString &field : fields) {
        const int ordinal = ordinalOf(field);
        if (!m_known.at(ordinal) && !m_dirty.at(ordinal) && !unknown.contains(ordinal))
            unknown << ordinal;
    }
    if (!unknown.isEmpty())
        readFields(unknown);
}

// Nothing deletes rows, so a row that the index or a move found and the table lacks is damage.
QString Recordset::missingRowMessage() const
{
    return QStringLiteral("Table \"%1\" cannot be read: a row it lists is missing (%2).")
        .arg(m_table, LeagueDatabase::damageNote());
}

int Recordset::ordinalOf(const QString &field) const
{
    auto it = m_ordinals.constFind(field);
    if (it == m_ordinals.constEnd())
        it = m_ordinals.constFind(field.toLower());
    if (it == m_ordinals.constEnd())
        throw KelvaroError(QStringLiteral("Table \"%1\" has no field \"%2\".").arg(m_table, field));
    return it.value();
}

QString Recordset::noRowMessage() const
{
    if (!m_lastSeekKey.isNull())
        return QStringLiteral("Table \"%1\" has no row whose %2 is \"%3\".")
            .arg(m_table, m_indexField, m_lastSeekKey);
    return QStringLiteral("Table \"%1\" has no current row.").arg(m_table);
}

void Recordset::requireCurrentRow() const
{
    if (m_editMode != EditMode::Add && place() != Place::OnRow)
        throw KelvaroError(noRowMessage());
}

QVariant Recordset::value(const QString &field) const
{
    return value(ordinalOf(field));
}

QVariant Recordset::value(int ordinal) const
{
    requireCurrentRow();
    if (ordinal < 0 || ordinal >= m_fields.size())
        throw KelvaroError(QStringLiteral("Table \"%1\" has no field number %2.").arg(m_table).arg(ordinal));
    if (!m_known.at(ordinal) && !m_dirty.at(ordinal))
        readFields({ordinal});
    return m_row.at(ordinal);
}

void Recordset::edit()
{
    requireCurrentRow();
    m_dirty.fill(false);
    m_delta.fill(std::nullopt);
    m_editMode = EditMode::Edit;
}

void Recordset::addNew()
{
    rowMoved();
    m_known.fill(true); // a new row holds nothing until it is set
    m_editMode = EditMode::Add;
}

void Recordset::setValue(const QString &field, const QVariant &value)
{
    const int ordinal = ordinalOf(field);
    if (m_editMode == EditMode::None)
        throw KelvaroError(QStringLiteral("Field \"%1\" of table \"%2\" was set outside an edit.")
                               .arg(field, m_table));
    m_row[ordinal] = value;
    m_dirty[ordinal] = true;
    m_known[ordinal] = true;
    m_delta[ordinal].reset();
}

void Recordset::add(const QString &field, qint64 amount)
{
    const int ordinal = ordinalOf(field);
    if (m_editMode == EditMode::Edit && !m_known.at(ordinal) && !m_dirty.at(ordinal)) {
        // Stored as field = field + amount.
        m_delta[ordinal] = m_delta.at(ordinal).value_or(0) + amount;
        return;
    }
    const QVariant stored = value(field);
    if (stored.isNull())
        throw KelvaroError(QStringLiteral("Field \"%1\" of table \"%2\" holds no value to add to.")
                               .arg(field, m_table));
    setValue(field, stored.toLongLong() + amount);
}

void Recordset::update()
{
    if (m_editMode == EditMode::None)
        throw KelvaroError(QStringLiteral("Table \"%1\" was updated without an edit.").arg(m_table));
    QStringList columns, assignments;
    bool added = false;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_dirty.at(i) && !m_delta.at(i))
            continue;
        const QString &column = m_quotedFields.at(i);
        if (m_dirty.at(i)) {
            columns << column;
            assignments << column + QStringLiteral(" = ?");
        } else if (m_delta.at(i)) {
            assignments << column + QStringLiteral(" = ") + column + QStringLiteral(" + ?");
            added = true;
        }
    }
    if (m_editMode == EditMode::Edit && assignments.isEmpty()) {
        m_editMode = EditMode::None;
        return;
    }
    // Placeholders by position: binding by name costs a search per value.
    const QString sql =
        m_editMode == EditMode::Edit
            ? QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                  .arg(m_quotedTable, assignments.join(QStringLiteral(", ")))
        : columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(m_quotedTable)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(m_quotedTable, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    {
        CachedStatement statement(m_db, sql);
        QSqlQuery &q = statement.query();
        int position = 0;
        for (int i = 0; i < m_fields.size(); ++i) {
            if (m_dirty.at(i))
                q.bindValue(position++, m_row.at(i));
            else if (m_delta.at(i))
                q.bindValue(position++, *m_delta.at(i));
        }
        if (m_editMode == EditMode::Edit)
            q.bindValue(position, m_rowId);
        LeagueDatabase::exec(q, QStringLiteral("saving a row of table \"%1\"").arg(m_table));

        if (m_editMode == EditMode::Edit && q.numRowsAffected() != 1)
            throw KelvaroError(missingRowMessage());
        if (m_editMode == EditMode::Edit) {
            // The row in memory is the row as stored, unless counters were raised in the table
            // itself; reading it back would cost a query per save.
            m_editMode = EditMode::None;
            if (added) {
                for (int i = 0; i < m_fields.size(); ++i) {
                    if (m_delta.at(i))
                        m_known[i] = false; // raised in the table; read again when asked
                }
            }
            m_dirty.fill(false);
            m_delta.fill(std::nullopt);
            return;
        }
        m_rowId = q.lastInsertId().toLongLong();
        m_place = Place::OnRow;
    }
    // A new row is read back for the defaults of the fields it did not set.
    rowMoved();
}
