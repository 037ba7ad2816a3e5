#include "app/FocusShownStyle.h"
#include "app/StartupProbe.h"
#include "app/frmSplash.h"
#include "store/SeasonFolders.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <fontconfig/fontconfig.h>
#include <future>
#include <optional>

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Fontconfig reads its configuration and font caches, a few milliseconds, on another thread
    // while the application is made; the splash's text waits for them.
    std::future<FcBool> fonts = std::async(std::launch::async, FcInit);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kelvaro98"));
    QApplication::setOrganizationName(QStringLiteral("Kelvaro"));
    QApplication::setStyle(new FocusShownStyle);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kelvaro 98: follow a football season."));
    parser.addHelpOption();
    parser.addPositionalArgument(
        QStringLiteral("DIR"),
        QStringLiteral("The season folder to open (default: this folder when it holds a season, "
                       "else the season opened last)."),
        QStringLiteral("[DIR]"));
    parser.process(app);
    std::optional<QString> argument;
    if (!parser.positionalArguments().isEmpty())
        argument = parser.positionalArguments().constFirst();

    // The one reading of the current folder: the argument is taken from it, and a season there is
    // the one to open when none is named.
    QString seasonFolder;
    if (const std::optional<QString> folder = SeasonFolders::atStart(argument)) {
        if (SeasonFolders::holdsSeason(*folder))
            seasonFolder = *folder;
        else
            Messages::inform(nullptr, QMessageBox::Warning, Messages::applicationTitle(),
                             QCoreApplication::translate("main", "There is no season in \"%1\".")
                                 .arg(QDir::toNativeSeparators(*folder)));
    }
    if (seasonFolder.isEmpty() && SeasonFolders::holdsSeason(QDir::currentPath()))
        seasonFolder = QDir::currentPath();
    std::optional<StartupProbe> probe;
    if (StartupProbe::requested())
        probe.emplace(sinceStart);
    fonts.wait();
    StartUp(seasonFolder);
    return QApplication::exec();
}
