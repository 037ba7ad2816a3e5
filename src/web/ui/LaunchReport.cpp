#include "LaunchReport.h"

#include "store/OpenSeason.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QString launchText(LaunchResult result, const QString &what, const QString &address,
                   const QString &whereToSet)
{
    const QString shown = address.trimmed();
    switch (result) {
    case LaunchResult::Opened:
        return QCoreApplication::translate("LaunchReport", "Opened %1 in the web browser.")
            .arg(webAddress(address).toDisplayString());
    case LaunchResult::Empty:
        return QCoreApplication::translate("LaunchReport", "The %1 is empty; set it in %2.")
            .arg(what, whereToSet);
    case LaunchResult::NotWebAddress:
        return QCoreApplication::translate(
                   "LaunchReport",
                   "The %1 \"%2\" is not a web address (http or https); nothing was opened.")
            .arg(what, shown);
    case LaunchResult::NotOpened:
        return QCoreApplication::translate("LaunchReport",
                                           "No web browser could be started for the %1 %2.")
            .arg(what, webAddress(address).toDisplayString());
    }
    return {};
}
} // namespace

void launchAndReport(OpenSeason &season, const QString &address, const QString &what,
                     const QString &whereToSet)
{
    const QPointer<OpenSeason> told(&season);
    StartURL(address, [=](LaunchResult result) {
        if (told)
            told->showStatus(launchText(result, what, address, whereToSet));
    });
}
