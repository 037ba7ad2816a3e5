#include "ReportDefinition.h"

#include "ReportData.h"
#include "store/KelvaroError.h"
#include "store/WholeFile.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ReportDefinition {

namespace {

[[noreturn]] void fail(const QString &source, const QString &problem)
{
    throw KelvaroError(
        QStringLiteral("The report file \"%1\" cannot be used: %2").arg(source, problem));
}

template <typename E>
E choose(const QString &source, const QString &what, const QString &text,
         const QVector<std::pair<const char *, E>> &choices, E fallback)
{
    if (text.isEmpty())
        return fallback;
    for (const auto &[name, value] : choices) {
        if (text == QLatin1String(name))
            return value;
    }
    fail(source, QStringLiteral("unknown %1 \"%2\".").arg(what, text));
}

// A heading (of the report, a column or a group) of at most MaxHeadingLength characters.
QString headingOf(const QJsonObject &o, const QString &key, const QString &source,
                  const QString &fallback = QString())
{
    const QString heading = o.value(key).toString(fallback);
    if (heading.size() > MaxHeadingLength)
        fail(source, QStringLiteral("its %1 \"%2…\" is longer than %3 characters.")
                         .arg(key, heading.left(40))
                         .arg(MaxHeadingLength));
    return heading;
}

Column parseColumn(const QJsonObject &o, const QString &source, int number)
{
    Column c;
    c.heading = headingOf(o, QStringLiteral("heading"), source);
    c.rank = o.value(QStringLiteral("rank")).toBool();
    c.csvOnly = o.value(QStringLiteral("csvOnly")).toBool();
    if (o.contains(QStringLiteral("field")))
        c.fields << o.value(QStringLiteral("field")).toString();
    for (const QJsonValue &f : o.value(QStringLiteral("fields")).toArray())
        c.fields << f.toString();
    c.format = choose<Format>(source, QStringLiteral("format"),
                              o.value(QStringLiteral("format")).toString(),
                              {{"text", Format::Text},
                               {"integer", Format::Integer},
                               {"decimal", Format::Decimal},
                               {"percent", Format::Percent},
                               {"mm:ss", Format::MinutesSeconds},
                               {"W-L-T", Format::Record}},
                              c.rank ? Format::Integer : Format::Text);
    c.decimals = o.value(QStringLiteral("decimals")).toInt(c.format == Format::Decimal ? 1 : 0);
    // Beyond a few places a figure only grows long; a huge count would stall every rendering.
    if (c.decimals < 0 || c.decimals > MaxDecimals)
        fail(source, QStringLiteral("column %1 (\"%2\") asks for %3 decimals; use 0 to %4.")
                         .arg(number)
                         .arg(c.heading)
                         .arg(c.decimals)
                         .arg(MaxDecimals));
    const bool record = c.format == Format::Record;
    if (!c.rank && (record ? (c.fields.size() < 2 || c.fields.size() > 3) : c.fields.size() != 1))
        fail(source, QStringLiteral("column %1 (\"%2\") needs %3.")
                         .arg(number)
                         .arg(c.heading, record ? QStringLiteral("two or three fields")
                                                : QStringLiteral("one field")));
    if (c.fields.contains(QString()))
        fail(source,
             QStringLiteral("column %1 (\"%2\") names an empty field.").arg(number).arg(c.heading));
    c.align = choose<Align>(
        source, QStringLiteral("alignment"), o.value(QStringLiteral("align")).toString(),
        {{"left", Align::Left}, {"right", Align::Right}, {"center", Align::Center}},
        c.format == Format::Text ? Align::Left : Align::Right);
    return c;
}

Chart parseChart(const QJsonObject &o, const QString &source)
{
    Chart chart;
    chart.kind = choose<ChartKind>(
        source, QStringLiteral("kind of chart"), o.value(QStringLiteral("kind")).toString(),
        {{"bar", ChartKind::Bar}, {"scatter", ChartKind::Scatter}}, ChartKind::None);
    chart.title = o.value(QStringLiteral("title")).toString();
    chart.label = o.value(QStringLiteral("label")).toString();
    chart.x = o.value(QStringLiteral("x")).toString();
    chart.y = o.value(QStringLiteral("y")).toString();
    chart.xTitle = o.value(QStringLiteral("xTitle")).toString();
    chart.yTitle = o.value(QStringLiteral("yTitle")).toString();
    chart.table = o.value(QStringLiteral("table")).toString();
    chart.series = o.value(QStringLiteral("series")).toString();
    chart.averages = o.value(QStringLiteral("averages")).toBool(true);
    chart.diagonal = o.value(QStringLiteral("diagonal")).toBool(false);
    if (chart.kind != ChartKind::None && (chart.label.isEmpty() || chart.x.isEmpty() ||
                                          (chart.kind == ChartKind::Scatter && chart.y.isEmpty())))
        fail(source, QStringLiteral("the chart needs its label and value fields."));
    return chart;
}

} // namespace

QStringList Chart::fieldsUsed() const
{
    QStringList fields = {label, x, y, series};
    fields.removeAll(QString());
    return fields;
}

QStringList Definition::fieldsUsed() const
{
    QStringList fields;
    for (const Column &c : columns)
        fields << c.fields;
    for (const SortKey &k : sort)
        fields << k.field;
    fields << lastWhenZero << groupField;
    for (const Chart &chart : charts) {
        if (chart.table.isEmpty())
            fields << chart.fieldsUsed();
    }
    fields.removeAll(QString());
    return fields;
}

Definition parse(const QByteArray &bytes, const QString &source)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        fail(source, QStringLiteral("it is not a report definition (%1 at character %2).")
                         .arg(error.errorString())
                         .arg(error.offset));
    if (!doc.isObject())
        fail(source, QStringLiteral("it is not a report definition."));
    const QJsonObject o = doc.object();

    Definition d;
    d.heading = headingOf(o, QStringLiteral("heading"), source);
    d.orientation = choose<Orientation>(
        source, QStringLiteral("orientation"), o.value(QStringLiteral("orientation")).toString(),
        {{"portrait", Orientation::Portrait}, {"landscape", Orientation::Landscape}},
        Orientation::Portrait);
    d.select = o.value(QStringLiteral("select")).toString();
    d.dataSet = o.value(QStringLiteral("dataSet")).toString();
    if (d.select.isEmpty() == d.dataSet.isEmpty())
        fail(source, QStringLiteral("it must name either one SELECT statement or one data set."));
    if (!d.select.isEmpty() && !isSingleSelect(d.select))
        fail(source, QStringLiteral("its statement is not a single SELECT."));
    if (!d.dataSet.isEmpty() && !ReportData::dataSetNames().contains(d.dataSet))
        fail(source, QStringLiteral("unknown data set \"%1\".").arg(d.dataSet));

    const QJsonArray columns = o.value(QStringLiteral("columns")).toArray();
    if (columns.isEmpty())
        fail(source, QStringLiteral("it has no columns."));
    if (columns.size() > MaxColumns ||
        o.value(QStringLiteral("sort")).toArray().size() > MaxColumns)
        fail(source, QStringLiteral("it has more than %1 columns or sort keys.").arg(MaxColumns));
    for (int i = 0; i < columns.size(); ++i)
        d.columns << parseColumn(columns.at(i).toObject(), source, i + 1);

    for (const QJsonValue &k : o.value(QStringLiteral("sort")).toArray()) {
        const QJsonObject key = k.toObject();
        d.sort << SortKey{key.value(QStringLiteral("field")).toString(),
                          key.value(QStringLiteral("descending")).toBool()};
        if (d.sort.constLast().field.isEmpty())
            fail(source, QStringLiteral("a sort key names no field."));
    }
    d.lastWhenZero = o.value(QStringLiteral("lastWhenZero")).toString();
    d.fromBoxScores = o.value(QStringLiteral("fromBoxScores")).toString();

    const QJsonObject group = o.value(QStringLiteral("group")).toObject();
    d.groupField = group.value(QStringLiteral("field")).toString();
    d.groupHeading = headingOf(group, QStringLiteral("heading"), source, QStringLiteral("%1"));
    d.groupRows = choose<bool>(source, QStringLiteral("group layout"),
                               group.value(QStringLiteral("layout")).toString(),
                               {{"rows", true}, {"sections", false}}, false);

    const QJsonObject summary = o.value(QStringLiteral("summary")).toObject();
    d.summary = choose<Summary>(
        source, QStringLiteral("summary"), summary.value(QStringLiteral("kind")).toString(),
        {{"sum", Summary::Sum}, {"average", Summary::Average}}, Summary::None);
    d.summaryLabel = summary.value(QStringLiteral("label")).toString();

    if (o.contains(QStringLiteral("chart")))
        d.charts << parseChart(o.value(QStringLiteral("chart")).toObject(), source);
    const QJsonArray charts = o.value(QStringLiteral("charts")).toArray();
    if (charts.size() > MaxCharts)
        fail(source, QStringLiteral("it has more than %1 charts.").arg(MaxCharts));
    for (const QJsonValue &chart : charts)
        d.charts << parseChart(chart.toObject(), source);
    d.charts.removeIf([](const Chart &c) { return c.kind == ChartKind::None; });
    d.emptyText = o.value(QStringLiteral("empty")).toString(QStringLiteral("Nothing to show yet."));
    d.orderText = o.value(QStringLiteral("order")).toString();
    return d;
}

Definition read(const QString &path)
{
    // Messages name the file as the report list and the user do, and say where it was looked for.
    const QFileInfo file(path);
    if (!file.exists())
        throw KelvaroError(QStringLiteral("The report file \"%1\" was not found in \"%2\".")
                               .arg(file.fileName(), file.absolutePath()));
    return parse(
        WholeFile::read(path, QStringLiteral("The report file"), MaxFileBytes, file.fileName()),
        file.fileName());
}

bool isSingleSelect(const QString &sql)
{
    // Blank out literals, quoted names and comments, so that only the statement's own
    // words and semicolons are left to look at.
    QString bare;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
            c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            const int end = int(sql.indexOf(close, i + 1));
            if (end < 0)
                return false;
            bare += QLatin1Char(' ');
            i = end;
        } else if (sql.mid(i, 2) == QLatin1String("--")) {
            const int end = int(sql.indexOf(QLatin1Char('\n'), i));
            i = end < 0 ? int(sql.size()) : end;
            bare += QLatin1Char(' ');
        } else if (sql.mid(i, 2) == QLatin1String("/*")) {
            const int end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            if (end < 0)
                return false;
            i = end + 1;
            bare += QLatin1Char(' ');
        } else {
            bare += c;
        }
    }
    bare = bare.trimmed();
    if (bare.endsWith(QLatin1Char(';')))
        bare.chop(1);
    if (bare.contains(QLatin1Char(';')))
        return false;
    int wordEnd = 0;
    while (wordEnd < bare.size() && bare.at(wordEnd).isLetter())
        ++wordEnd;
    return bare.left(wordEnd).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0;
}

} // namespace ReportDefinition
