// kelvaro98-bets DIR --import FILE | --export FILE: brings a season's bets in from a CSV file or
// writes them out ("-" for standard output). Exit 0 when done, 1 when refused, 2 on bad usage.
#include "bets/BetCsv.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/SeasonBackup.h"
#include "store/SeasonFiles.h"
#include "store/SeasonLock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace {

void exportTo(const QString &folder, const QString &file)
{
    const LeagueDatabase db(BetCsv::tablesUsed(), LeagueDatabase::Mode::ReadOnly,
                            LeagueDatabase::pathIn(folder));
    if (file != QLatin1String("-")) {
        BetCsv::exportFile(db, QDir::current().absoluteFilePath(file), folder);
        return;
    }
    const QByteArray bytes = BetCsv::exportAll(db);
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        throw KelvaroError(QStringLiteral("The bets cannot be written to standard output: %1")
                               .arg(out.errorString()));
}

BetBook::Added importFrom(const QString &folder, const QString &file)
{
    const SeasonLock lock(folder);
    SeasonBackup::finishInterrupted(lock);
    const LeagueDatabase db(BetCsv::tablesUsed(), LeagueDatabase::Mode::ReadWrite,
                            LeagueDatabase::pathIn(folder));
    return BetCsv::importFile(db, QDir::current().absoluteFilePath(file), file);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kelvaro98-bets"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Imports a Kelvaro 98 season's bets from a CSV file or exports them."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("DIR"), QStringLiteral("The season folder."));
    const QCommandLineOption importing(
        QStringLiteral("import"),
        QStringLiteral("Store every bet of FILE not kept already, or none when a row is refused."),
        QStringLiteral("FILE"));
    const QCommandLineOption exporting(
        QStringLiteral("export"),
        QStringLiteral("Write every bet with its result, net and closing-line value to FILE (- for "
                       "standard output)."),
        QStringLiteral("FILE"));
    parser.addOption(importing);
    parser.addOption(exporting);
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    if (parser.positionalArguments().size() != 1 ||
        parser.isSet(importing) == parser.isSet(exporting)) {
        err << "Usage: kelvaro98-bets DIR --import FILE | --export FILE\n";
        return 2;
    }
    const QString folder = QDir::current().absoluteFilePath(parser.positionalArguments().first());
    try {
        if (parser.isSet(exporting)) {
            exportTo(folder, parser.value(exporting));
            return 0;
        }
        const BetBook::Added added = importFrom(folder, parser.value(importing));
        out << (added.stored == 1 ? QStringLiteral("1 bet was stored.")
                                  : QStringLiteral("%1 bets were stored.").arg(added.stored))
            << '\n';
        if (added.passedOver > 0)
            out << (added.passedOver == 1 ? QStringLiteral("1 bet already kept was passed over.")
                                          : QStringLiteral("%1 bets already kept were passed over.")
                                                .arg(added.passedOver))
                << '\n';
    } catch (const KelvaroError &error) {
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}
