// A report definition run against a small season, within tight limits.
#include "FuzzSeason.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"
#include "store/WholeFile.h"

#include <QDir>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzzSeason();
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        WholeFile::replace(QDir(folder).filePath(QStringLiteral("fuzz.rpt")), bytes,
                           QStringLiteral("The fuzz input"));
        ReportData::Limits limits;
        limits.seconds = 1;
        limits.maxResultBytes = 1024 * 1024;
        const Report report =
            ReportEngine::produce(folder, QStringLiteral("fuzz.rpt"), QString(), limits);
        ReportEngine::toHtml(report);
        ReportEngine::toCsv(report);
    } catch (const KelvaroError &) {
    }
    return 0;
}
