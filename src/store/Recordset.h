#pragma once

#include "LeagueDatabase.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <optional>

// A table connection with a current row, as the windows use it: seek through an index field,
// step in stored order (with before-first and after-last states), read and write fields by name
// (case-insensitive) or by ordinal, edit in place, append.
// A seek that finds nothing leaves no current row; reading, or storing an edit, then throws
// KelvaroError naming the table and the key sought.
class Recordset
{
public:
    // Opens on `table`, first row current; an empty name opens with no table. The first row is
    // looked up when first used, since most record sources are sought at once.
    Recordset(const LeagueDatabase &db, const QString &table = QString());

    const LeagueDatabase &database() const { return m_db; }

    // Reopens on another table (a team's series table), first row current.
    void setRecordSource(const QString &table);
    void refresh();

    // The field that later seeks compare with; empty means stored order (no seek possible).
    void setIndex(const QString &field);
    // The row is looked up when first needed, and an edit of it is stored by one statement that
    // finds it. Fields named in `alsoRead` are read at once in the same statement, for a caller
    // that needs several fields of a wide row (one by one, each costs a statement).
    void seek(const QVariant &key, const QStringList &alsoRead = {});

    // seek() on each of `rows` (one table, one index) with its key, the fields named in
    // `alsoRead` read for all of them in one statement.
    static void seekEach(const QVector<std::pair<Recordset *, QVariant>> &rows,
                         const QStringList &alsoRead);

    void moveFirst();
    void moveLast();
    // The row at `position` (from 0) in stored order, in one statement; after the last when the
    // table holds fewer rows.
    void moveToPosition(int position);
    void moveNext();
    void movePrevious();
    bool bof() const { return place() == Place::BeforeFirst; }
    bool eof() const { return place() == Place::AfterLast; }
    bool hasCurrentRow() const { return place() == Place::OnRow; }
    int rowCount() const;

    QStringList fieldNames() const { return m_fields->names; }
    QVariant value(const QString &field) const;
    QVariant value(int ordinal) const;
    QString text(const QString &field) const { return value(field).toString(); }
    QString text(int ordinal) const { return value(ordinal).toString(); }
    // Reads the fields of the current row that are not read yet in one statement, for a caller
    // that needs several of them (one by one, each costs a statement).
    void read(const QVector<int> &ordinals) const;

    void edit();
    void addNew();
    void setValue(const QString &field, const QVariant &value);
    // Raises a counter of the row in edit by `amount` (0 included).
    void add(const QString &field, qint64 amount);
    // Stores the row in edit or the new row; the new row becomes current.
    void update();

private:
    enum class EditMode { None, Edit, Add };
    // First and Sought: the first row or the sought one, not looked up yet.
    enum class Place { First, Sought, BeforeFirst, OnRow, AfterLast };
    int ordinalOf(const QString &field) const;
    QVector<int> ordinalsOf(const QStringList &fields) const;
    int fieldCount() const { return int(m_fields->names.size()); }
    // The words of a failure; made only when there is one (see `words`).
    QString context(const char *doing) const;
    auto words(const char *doing) const
    {
        return [this, doing] { return context(doing); };
    }
    // The rowid the statement gives (its one parameter `bound`, when given); false when it gives
    // none.
    bool findRow(const QString &sql, std::optional<qint64> bound, qint64 &rowId) const;
    // Puts the cursor on the row the statement gives, or on `otherwise` when it gives none.
    void moveTo(const QString &sql, std::optional<qint64> bound, Place otherwise);
    Place place() const;
    QString soughtRowSql(const QString &columns = QString()) const;
    void findSought(const QVector<int> &ordinals) const;
    void rowMoved();
    void clearEdit();
    void requireOrdinal(int ordinal) const;
    // `field` as the caller named it, for the message of a failure.
    void setValue(int ordinal, const QString &field, const QVariant &value);
    void storeRead(const QSqlQuery &q, int firstColumn, const QVector<int> &ordinals) const;
    QString saveShape() const;
    QString saveSql() const;
    void requireCurrentRow() const;
    QString noRowMessage() const;
    QString missingRowMessage() const;

    const LeagueDatabase &m_db;
    QString m_table;
    QString m_quotedTable;
    const LeagueDatabase::Fields *m_fields = nullptr; // kept by the connection
    // Stored order is rowid order; moves ask the table, so rows added meanwhile are seen.
    mutable Place m_place = Place::AfterLast;
    mutable qint64 m_rowId = 0;
    mutable QVariantList m_row; // the fields known so far
    mutable QVector<bool> m_known;
    mutable QVector<bool> m_dirty; // fields set in this edit
    // Counters raised in this edit before the row was read; a raise by 0 still names the field,
    // so that a caller can keep one statement whatever it adds.
    mutable QVector<std::optional<qint64>> m_delta;
    EditMode m_editMode = EditMode::None;
    int m_index = -1;   // ordinal of the field seeks compare with; -1 for none
    QVariant m_seekKey; // of the last seek; none after a move
};
