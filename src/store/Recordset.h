#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class LeagueDatabase;

// A table connection with a current row, as the windows use it: seek through an index field,
// step in stored order (with before-first and after-last states), read and write fields by name
// (case-insensitive) or by ordinal, edit in place, append.
// A seek that finds nothing leaves no current row; reading or editing then throws KelvaroError
// naming the table and the key sought.
class Recordset
{
public:
    // Opens on `table`, first row current; an empty name opens with no table.
    Recordset(const LeagueDatabase &db, const QString &table = QString());

    // Reopens on another table (a team's series table), first row current.
    void setRecordSource(const QString &table);
    void refresh();

    // The field that later seeks compare with; empty means stored order (no seek possible).
    void setIndex(const QString &field);
    void seek(const QVariant &key);

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool bof() const { return m_place == Place::BeforeFirst; }
    bool eof() const { return m_place == Place::AfterLast; }
    bool hasCurrentRow() const { return m_place == Place::OnRow; }
    int rowCount() const;

    QStringList fieldNames() const { return m_fields; }
    QVariant value(const QString &field) const;
    QVariant value(int ordinal) const;
    QString text(const QString &field) const { return value(field).toString(); }
    QString text(int ordinal) const { return value(ordinal).toString(); }

    void edit();
    void addNew();
    void setValue(const QString &field, const QVariant &value);
    // Raises a counter of the row in edit by `amount`.
    void add(const QString &field, qint64 amount);
    // Stores the row in edit or the new row; the new row becomes current.
    void update();

private:
    enum class EditMode { None, Edit, Add };
    enum class Place { BeforeFirst, OnRow, AfterLast };
    int ordinalOf(const QString &field) const;
    enum class From { Ends, CurrentRow };
    // Puts the cursor on the row the statement gives (its one parameter the current rowid when
    // `from` is CurrentRow), or on `otherwise` when it gives none.
    void moveTo(const QString &sql, From from, Place otherwise);
    void rowMoved();
    void readField(int ordinal) const;
    void requireCurrentRow() const;
    QString noRowMessage() const;
    QString missingRowMessage() const;

    const LeagueDatabase &m_db;
    QString m_table;
    QString m_quotedTable;
    QStringList m_fields;
    QHash<QString, int> m_ordinals; // name as stored and lower-cased -> ordinal
    // Stored order is rowid order; moves ask the table, so rows added meanwhile are seen.
    Place m_place = Place::AfterLast;
    qint64 m_rowId = 0;
    mutable QVariantList m_row;     // the fields known so far
    mutable QVector<bool> m_known;
    mutable QVector<bool> m_dirty;  // fields set in this edit
    mutable QVector<qint64> m_delta; // counters raised in this edit before the row was read
    EditMode m_editMode = EditMode::None;
    QString m_indexField;
    QString m_lastSeekKey;
};
