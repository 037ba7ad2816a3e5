#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

// A comma-separated file with a header line, as the league and schedule files are: blank lines
// skipped, CR LF or LF line ends, an optional UTF-8 byte-order mark, cells in double quotes may
// hold commas ("" for a quote). Cells are read by column name (case-insensitive header).
class CsvTable
{
public:
    struct Row
    {
        int line;
        QStringList cells;
    };

    // Throws KelvaroError "source, line N: ..." for an empty file, a line that is not UTF-8, a
    // header without one of `required` or naming a column twice, or a line whose number of cells
    // differs from the header's.
    CsvTable(const QByteArray &bytes, const QString &source, const QStringList &required);

    const QVector<Row> &rows() const { return m_rows; }
    bool hasColumn(const QString &column) const { return m_column.contains(column); }
    // The trimmed cell of `column` (a required column, or one hasColumn() finds) in `row`.
    QString cell(const Row &row, const QString &column) const;
    // The number of the file's last line, for faults of the file as a whole.
    int lastLine() const { return m_lastLine; }
    [[noreturn]] void fail(int line, const QString &why) const;
    // "source: ...", for a fault of no one line.
    [[noreturn]] void failWhole(const QString &why) const;
    // A cell as a message quotes it: its first MaxShown characters, then an ellipsis.
    static constexpr int MaxShown = 60;
    static QString shown(const QString &cell);
    // The first character of `text` that shows as nothing or turns the text around it (a control
    // character, a direction override, a zero-width space, a line separator), described as
    // "a control character (U+001B)"; empty when there is none.
    static QString hiddenCharacter(const QString &text);
    // `value` as a cell of a written file: quoted when it holds a comma, a quote or a line end,
    // and behind a ' when a spreadsheet would run it as a formula.
    static QString field(QString value);
    // A cell field() put behind a ' read back as it was.
    static QString unguarded(const QString &cell);
    // What a written file starts with, so that a spreadsheet reads it as UTF-8.
    static constexpr char ByteOrderMark[] = "\xEF\xBB\xBF";

private:
    QString m_source;
    QHash<QString, int> m_column;
    QVector<Row> m_rows;
    int m_lastLine = 1;
};
