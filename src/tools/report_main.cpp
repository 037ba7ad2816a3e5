// kelvaro98-report [--season DIR] NAME [--pdf|--html|--csv FILE]: renders one report without a
// window; without an output, as CSV on standard output.
#include "reports/PageFaces.h"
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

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

// The fonts a run needs, read from its raw arguments before an application exists: CSV measures
// no text and needs no fonts at all, a PDF only the page faces. An argument the tool does not
// know itself (a Qt option such as -platform, --help-all) is left to the GUI application, so it
// is taken as it always was.
enum class Fonts { None, PageFaces, All };

Fonts fontsFor(int argc, char *argv[])
{
    bool pdf = false;
    for (int i = 1; i < argc; ++i) {
        const char *arg = argv[i];
        const auto is = [arg](const char *option) { return std::strcmp(arg, option) == 0; };
        const auto joined = [arg](const char *option) {
            return std::strncmp(arg, option, std::strlen(option)) == 0;
        };
        if (is("--"))
            break; // the rest are names
        if (is("--season") || is("--csv") || is("--pdf")) {
            pdf = pdf || is("--pdf");
            ++i; // its value, whatever it looks like
        } else if (joined("--pdf=")) {
            pdf = true;
        } else if (!joined("--season=") && !joined("--csv=") && !is("-h") && !is("--help") &&
                   arg[0] == '-' && !is("-")) {
            return Fonts::All;
        }
    }
    return pdf ? Fonts::PageFaces : Fonts::None;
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
    // Pages and charts need fonts and painting but never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessages = qInstallMessageHandler(withoutRuntimeDirNote);
    const Fonts fonts = fontsFor(argc, argv);
    const std::unique_ptr<QCoreApplication> app =
        fonts == Fonts::None ? std::make_unique<QCoreApplication>(argc, argv)
                             : std::make_unique<QGuiApplication>(argc, argv);
    if (fonts == Fonts::PageFaces)
        PageFaces::loadAlone();
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro98-report"));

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
    parser.process(*app);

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
    // The report is written and flushed, and the season closed: the process ends here rather
    // than take down the GUI application, its plugin and fonts, which the system frees at once.
    std::fflush(nullptr);
    std::_Exit(0);
}
