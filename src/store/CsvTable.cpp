#include "CsvTable.h"

#include "KelvaroError.h"

#include <QStringDecoder>
#include <algorithm>

namespace {

QStringList splitCells(const QString &line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != QLatin1Char('"'))
                cell += c;
            else if (i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                cell += line.at(++i);
            else
                quoted = false;
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    cells << cell;
    return cells;
}

} // namespace

CsvTable::CsvTable(const QByteArray &bytes, const QString &source, const QStringList &required)
    : m_source(source)
{
    QByteArray text = bytes;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // Lines may end CR LF, LF or, as old Mac programs save them, CR alone.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    const QList<QByteArray> lines = text.split('\n');
    m_lastLine = int(lines.size());
    int headerWidth = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const int lineNo = i + 1;
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString line = utf8(lines.at(i));
        if (utf8.hasError())
            fail(lineNo,
                 QStringLiteral("the text is not UTF-8; save the file as UTF-8 and try again."));
        if (line.trimmed().isEmpty())
            continue;
        const QStringList cells = splitCells(line);
        if (m_column.isEmpty()) {
            for (int c = 0; c < cells.size(); ++c) {
                const QString name = cells.at(c).trimmed().toLower();
                if (m_column.contains(name))
                    fail(lineNo, QStringLiteral("the header names the column \"%1\" twice.")
                                     .arg(shown(name)));
                m_column.insert(name, c);
            }
            for (const QString &name : required) {
                if (!m_column.contains(name))
                    fail(lineNo, QStringLiteral("the header has no column \"%1\".").arg(name));
            }
            headerWidth = int(cells.size());
            continue;
        }
        if (cells.size() != headerWidth)
            fail(lineNo, QStringLiteral("%1 columns where the header has %2.")
                             .arg(cells.size())
                             .arg(headerWidth));
        m_rows << Row{lineNo, cells};
    }
    if (m_column.isEmpty())
        fail(1, QStringLiteral("the file is empty."));
}

QString CsvTable::cell(const Row &row, const QString &column) const
{
    return row.cells.at(m_column.value(column)).trimmed();
}

QString CsvTable::shown(const QString &cell)
{
    return cell.size() <= MaxShown ? cell : cell.left(MaxShown) + QStringLiteral("\u2026");
}

QString CsvTable::hiddenCharacter(const QString &text)
{
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        const auto described = [c](const char *kind) {
            return QStringLiteral("%1 (U+%2)")
                .arg(QLatin1String(kind),
                     QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
        };
        if (category == QChar::Other_Control)
            return described("a control character");
        if (category == QChar::Other_Format || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            return described("an invisible character");
    }
    return {};
}

void CsvTable::fail(int line, const QString &why) const
{
    throw KelvaroError(QStringLiteral("%1, line %2: %3").arg(m_source).arg(line).arg(why));
}

namespace {

// A spreadsheet runs a cell that starts with one of these as a formula, unless it reads as a
// number.
bool looksLikeFormula(const QString &text)
{
    if (text.isEmpty() || !QStringLiteral("=+-@").contains(text.at(0)))
        return false;
    bool number = false;
    (text.endsWith(QLatin1Char('%')) ? text.chopped(1) : text).toDouble(&number);
    return !number;
}

} // namespace

// A spreadsheet reads "−3.5" with the typographic minus as text; the hyphen-minus makes it a
// number.
QString CsvTable::field(QString value)
{
    value.replace(QChar(0x2212), QLatin1Char('-'));
    const QString text = looksLikeFormula(value) ? QLatin1Char('\'') + value : value;
    static const QString special = QStringLiteral(",\"\r\n");
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return special.contains(c); }))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvTable::unguarded(const QString &cell)
{
    const QString rest = cell.mid(1);
    return cell.startsWith(QLatin1Char('\'')) && looksLikeFormula(rest) ? rest : cell;
}

void CsvTable::failWhole(const QString &why) const
{
    throw KelvaroError(QStringLiteral("%1: %2").arg(m_source, why));
}
