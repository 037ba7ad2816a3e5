#include "Restore_Backup.h"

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
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QString weekShown(const SeasonBackup::Backup &backup)
{
    return backup.week ? QCoreApplication::translate("Restore_Backup", "Week %1").arg(*backup.week)
                       : QFileInfo(backup.file).completeBaseName();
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
    QPushButton *restore = Controls::commandButton(this, "RestoreButton", tr("Restore"));
    QPushButton *cancel = Controls::commandButton(this, "CancelButton", tr("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(restore);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Backups, 1);
    layout->addLayout(buttons);
    connect(restore, &QPushButton::clicked, this, &Restore_Backup::Restore_Click);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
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
    if (!backups.isEmpty())
        m_Backups->selectRow(0);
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
                              "%3 games posted?\n\nThe season as it is now is kept as "
                              "backups/%4 first. Every other window closes.")
                               .arg(name, takenShown(*backup))
                               .arg(backup->gamesPosted)
                               .arg(QString::fromLatin1(SeasonBackup::BeforeRestoreName))))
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
