#include "reports/ReportDefinition.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ReportDefinition::isSingleSelect(QString::fromUtf8(bytes));
    try {
        const ReportDefinition::Definition d =
            ReportDefinition::parse(bytes, QStringLiteral("fuzz.rpt"));
        if (d.columns.isEmpty() || d.select.isEmpty() == d.dataSet.isEmpty())
            __builtin_trap();
        // Every accepted column must print, and print short: a row holding each field the
        // definition reads.
        ReportTable table;
        table.columns = d.fieldsUsed();
        table.rows << QVector<QVariant>(table.columns.size(), QVariant(-1234.5678));
        for (const ReportDefinition::Column &column : d.columns) {
            if (!column.rank && column.fields.isEmpty())
                __builtin_trap();
            if (ReportEngine::cellText(column, table, 0).size() > 64)
                __builtin_trap();
        }
    } catch (const KelvaroError &) {
    }
    return 0;
}
