// kelvaro98-report [--season DIR] NAME [--pdf|--html|--csv FILE]: renders one report without a
// window; without an output, as CSV on standard output.
#include "reports/ReportCatalogue.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"
#include "store/SeasonBackup.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>

namespace {

QtMessageHandler qtMessages = nullptr;

// Qt notes a missing XDG_RUNTIME_DIR, which a tool run from a plain shell or cron never has and
// never needs; every other message goes on as Qt would show it.
void withoutRuntimeDirNote(QtMsgType type, const QMessageLogContext &context,
                           const QString &message)
{
    if (message.contains(QLatin1String("XDG_RUNTIME_DIR")))
        return;
    qtMessages(type, context, message);
}

QString reportList()
{
    QString list;
    for (const ReportCatalogue::Entry &e : ReportCatalogue::entries())
        list += QStringLiteral("  %1 (%2)\n").arg(e.listText, e.fileName);
    return list;
}

void writeToStdout(const QByteArray &bytes)
{
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        throw KelvaroError(QStringLiteral("The report cannot be written to standard output: %1")
                               .arg(out.errorString()));
}

} // namespace

int main(int argc, char *argv[])
{
    // Batch rendering needs fonts and painting but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(withoutRuntimeDirNote);
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("kelvaro98-report"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders one Kelvaro 98 report. NAME is a report list text (\"Power "
                       "Rankings\") or a report file name (\"Power.rpt\"), in any case; "
                       "without an output option the report goes to standard output as CSV. "
                       "The reports are:\n") +
        reportList());
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("NAME"), QStringLiteral("The report to render."));
    const QCommandLineOption season(
        QStringLiteral("season"),
        QStringLiteral("The season folder (default: the current directory)."),
        QStringLiteral("DIR"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("Write a PDF file."),
                                 QStringLiteral("FILE"));
    const QCommandLineOption html(QStringLiteral("html"), QStringLiteral("Write an HTML file."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("Write a CSV file."),
                                 QStringLiteral("FILE"));
    parser.addOptions({season, pdf, html, csv});
    parser.process(app);

    QTextStream err(stderr);
    const int outputs = int(parser.isSet(pdf)) + int(parser.isSet(html)) + int(parser.isSet(csv));
    if (parser.positionalArguments().size() != 1 || outputs > 1) {
        err << "Usage: kelvaro98-report [--season DIR] NAME [--pdf|--html|--csv FILE]\n";
        return 2;
    }
    const QString name = parser.positionalArguments().constFirst();
    const auto entry = ReportCatalogue::findByNameOrFile(name);
    if (!entry && !name.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) {
        err << "kelvaro98-report: no such report \"" << name << "\". The reports are:\n"
            << reportList();
        return 2;
    }
    // Paths given are taken from the current directory; "-" is standard output. A report file
    // named by a path is found from the season folder.
    const QCommandLineOption &chosen = parser.isSet(pdf) ? pdf : parser.isSet(html) ? html : csv;
    const bool toStdout = outputs == 0 || parser.value(chosen) == QLatin1String("-");
    const QString output = QDir::current().absoluteFilePath(parser.value(chosen));
    const QString folder = QDir::current().absoluteFilePath(
        parser.isSet(season) ? parser.value(season) : QStringLiteral("."));
    if (!QFileInfo(folder).isDir()) {
        err << "Cannot open the season folder \"" << parser.value(season) << "\".\n";
        return 1;
    }
    try {
        SeasonBackup::settle(folder);
        const Report report = entry ? ReportEngine::produce(folder, entry->fileName, entry->title)
                                    : ReportEngine::produce(folder, name, QString());
        const QByteArray bytes = &chosen == &pdf    ? ReportEngine::toPdf(report)
                                 : &chosen == &html ? ReportEngine::toHtml(report).toUtf8()
                                                    : ReportEngine::toCsv(report);
        if (toStdout)
            writeToStdout(bytes);
        else
            ReportEngine::writeFile(bytes, output, report.seasonFolder);
    } catch (const KelvaroError &e) {
        err << e.message() << '\n';
        return 1;
    }
    return 0;
}
