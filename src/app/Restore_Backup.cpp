#include "Restore_Backup.h"

#include "entry/SeasonVerification.h"
#include "store/KelvaroError.h"
#include "store/OpenSeason.h"
#include "store/SeasonBackup.h"
#include "store/SeasonUpgrade.h"
#include "store/ShippedData.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString weekShown(const SeasonBackup::Backup &backup)
{
    if (backup.week)
        return QCoreApplication::translate("Restore_Backup", "Week %1").arg(*backup.week);
    const QString file = QFileInfo(backup.file).fileName();
    if (file == QLatin1String(SeasonBackup::BeforeRestoreName))
        return QCoreApplication::translate("Restore_Backup", "Before the last restore");
    if (file == QLatin1String(SeasonVerification::RepairBackupName))
        return QCoreApplication::translate("Restore_Backup", "Before the last repair");
    return QCoreApplication::translate("Restore_Backup", "Another copy");
}

QString takenBack(int now, int then)
{
    if (now <= then)
        return QCoreApplication::translate("Restore_Backup", "It takes back no posted game.");
    return now - then == 1
               ? QCoreApplication::translate("Restore_Backup", "It takes back 1 posted game.")
               : QCoreApplication::translate("Restore_Backup", "It takes back %1 posted games.")
                     .arg(now - then);
}

QString takenShown(const SeasonBackup::Backup &backup)
{
    return backup.taken.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

} // namespace

Restore_Backup::Restore_Backup(OpenSeason &season) : m_season(season)
{
    setObjectName(QStringLiteral("Restore_Backup"));
    setWindowTitle(tr("Restore Backup"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_Backups = Controls::listTable(this, "Backups", {tr("Week"), tr("Taken"), tr("Games Posted")});
    m_NoBackups = new QLabel(tr("There are no backups yet: one is made each time a week's last "
                                "game is answered."),
                             this);
    m_NoBackups->setObjectName(QStringLiteral("NoBackups"));
    m_NoBackups->setWordWrap(true);
    m_Restore = Controls::commandButton(this, "RestoreButton", tr("&Restore"));
    QPushButton *cancel = Controls::commandButton(this, "CancelButton", tr("&Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_Restore);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_NoBackups);
    layout->addWidget(m_Backups, 1);
    layout->addLayout(buttons);
    connect(m_Restore, &QPushButton::clicked, this, &Restore_Backup::Restore_Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
    Controls::closeOnEscape(this);
    showBackups();
    resize(460, 300);
    Windows::centreOnScreen(this);
}

void Restore_Backup::showBackups()
{
    const QVector<SeasonBackup::Backup> backups = SeasonBackup::list(m_season.folder());
    m_files.clear();
    m_Backups->setRowCount(int(backups.size()));
    for (int row = 0; row < backups.size(); ++row) {
        const SeasonBackup::Backup &backup = backups.at(row);
        m_files << backup.file;
        const QStringList cells = {weekShown(backup), takenShown(backup),
                                   QString::number(backup.gamesPosted)};
        Controls::setRow(m_Backups, row, cells);
    }
    m_Backups->resizeColumnsToContents(); // the time taken on one line
    if (!backups.isEmpty())
        m_Backups->selectRow(0);
    m_NoBackups->setVisible(backups.isEmpty());
    m_Backups->setVisible(!backups.isEmpty());
    m_Restore->setEnabled(!backups.isEmpty());
}

void Restore_Backup::Restore_Click()
{
    const QList<QTableWidgetItem *> picked = m_Backups->selectedItems();
    if (picked.isEmpty())
        return;
    const QString file = m_files.value(picked.first()->row());
    Messages::guard(this, [&] {
        const QVector<SeasonBackup::Backup> backups = SeasonBackup::list(m_season.folder());
        const auto backup =
            std::find_if(backups.cbegin(), backups.cend(),
                         [&](const SeasonBackup::Backup &b) { return b.file == file; });
        if (backup == backups.cend())
            return showBackups(); // gone meanwhile
        const QString name = weekShown(*backup);
        if (!Messages::ask(this, Messages::title(),
                           tr("Restore the season from the backup \"%1\", taken %2 with "
                              "%3 games posted? %4 Bets and lines stored since it was "
                              "taken go back with it too.\n\nThe season as it is now is kept as "
                              "backups/%5 first. Every other window closes.")
                               .arg(name, takenShown(*backup))
                               .arg(backup->gamesPosted)
                               .arg(takenBack(SeasonBackup::gamesPosted(m_season.databasePath()),
                                              backup->gamesPosted),
                                    QString::fromLatin1(SeasonBackup::BeforeRestoreName))))
            return;
        if (!Windows::closeAllBut(this))
            return;
        if (!m_season.lock())
            throw KelvaroError(tr("The season in \"%1\" cannot be restored: its folder cannot "
                                  "be written.")
                                   .arg(m_season.folder()));
        SeasonBackup::restore(*m_season.lock(), *backup);
        // A backup made before an upgrade is in the format of its day.
        SeasonUpgrade::upgrade(m_season.folder(), ShippedData::path(QStringLiteral("reports")));
        Messages::inform(this, QMessageBox::Information, Messages::title(),
                         tr("The season was restored from the backup \"%1\"%2.")
                             .arg(name, backup->progressFile.isEmpty()
                                            ? tr("; it kept no season progress file, "
                                                 "so the cursor stayed where it was")
                                            : QString()));
        showBackups();
    });
}
