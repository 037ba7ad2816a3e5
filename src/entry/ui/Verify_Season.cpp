/*
 * Shows where the stored season figures differ from those the box scores give, and repairs them on
 * request. The constructor, Verify_Click() and Repair_Click() all run SeasonVerification::verify()
 * and pass the result to showFindings(), which sets the summary, the table and the Repair button
 * together. All of them work through m_db, which the window holds as a member and opens for
 * writing because the repair uses it too.
 */
#include "Verify_Season.h"

#include "store/OpenSeason.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds up to three independent parts. The first sentence counts differing figures only, so it
// can report agreement while disagreeing spread answers are still listed below it.
QString summaryOf(const SeasonVerification::Findings &findings)
{
    QString text =
        findings.differences.isEmpty()
            ? QCoreApplication::translate("Verify_Season", "The season agrees with its box scores.")
        : findings.differences.size() == 1
            ? QCoreApplication::translate("Verify_Season",
                                          "1 figure differs from what the box scores give.")
            : QCoreApplication::translate("Verify_Season",
                                          "%1 figures differ from what the box scores give.")
                  .arg(findings.differences.size());
    if (findings.gamesWithoutBox > 0)
        text +=
            QLatin1Char(' ') + SeasonVerification::gamesWithoutBoxText(findings.gamesWithoutBox);
    if (!findings.answersAgainstLines.isEmpty())
        text += QCoreApplication::translate("Verify_Season",
                                            "\n\nThese spread answers disagree with their lines; "
                                            "answer them again or change the line:\n") +
                findings.answersAgainstLines.join(QLatin1Char('\n'));
    return text;
}

} // namespace

Verify_Season::Verify_Season(OpenSeason &season)
    : m_db({QStringLiteral("teaminfo"), QStringLiteral("scores"), QStringLiteral("boxscores"),
            QStringLiteral("lines")},
           LeagueDatabase::Mode::ReadWrite, season.databasePath())
{
    setObjectName(QStringLiteral("Verify_Season"));
    setWindowTitle(tr("Verify Season"));
    setWindowFlags(Qt::Window);

    m_Summary = new QLabel(this);
    m_Summary->setObjectName(QStringLiteral("Summary"));
    m_Summary->setWordWrap(true);
    m_Differences = Controls::listTable(
        this, "Differences", {tr("Team"), tr("Field"), tr("Stored"), tr("From the box scores")});

    QPushButton *verify = Controls::commandButton(this, "VerifyButton", tr("Verify Again"));
    m_Repair = Controls::commandButton(this, "RepairButton", tr("Repair"));
    QPushButton *closeButton = Controls::commandButton(this, "CloseButton", tr("Close"));
    auto *commands = new QHBoxLayout;
    commands->addWidget(verify);
    commands->addWidget(m_Repair);
    commands->addStretch(1);
    commands->addWidget(closeButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_Summary);
    layout->addWidget(m_Differences, 1);
    layout->addLayout(commands);
    connect(verify, &QPushButton::clicked, this, &Verify_Season::Verify_Click);
    connect(m_Repair, &QPushButton::clicked, this, &Verify_Season::Repair_Click);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    Controls::closeOnEscape(this);
    // Has to follow the creation of the label, table and Repair button, which showFindings()
    // fills. An exception here leaves the constructor and reaches the caller.
    showFindings(SeasonVerification::verify(m_db));
    resize(640, 420);
    Windows::centreOnScreen(this);
}

void Verify_Season::showFindings(const SeasonVerification::Findings &findings)
{
    m_Summary->setText(summaryOf(findings));
    // Sizing the table first also drops rows of an earlier, longer list: going from five
    // differences to two removes the last three.
    m_Differences->setRowCount(int(findings.differences.size()));
    for (int row = 0; row < findings.differences.size(); ++row)
        Controls::setRow(m_Differences, row,
                         SeasonVerification::describe(findings.differences.at(row)));
    // Only differing figures enable the repair; games without a box score or answers against their
    // lines do not.
    m_Repair->setEnabled(!findings.differences.isEmpty());
}

void Verify_Season::Verify_Click()
{
    // If verify() throws, showFindings() is not reached and the previous findings stay on screen.
    Messages::guard(this, [this] { showFindings(SeasonVerification::verify(m_db)); });
}

void Verify_Season::Repair_Click()
{
    Messages::guard(this, [this] {
        // The returned findings supply the count for the message below, because the list shown
        // next comes from a new check. If repair() throws, neither the refresh nor the message
        // follows.
        const SeasonVerification::Findings repaired = SeasonVerification::repair(m_db);
        const QString backup = QString::fromLatin1(SeasonVerification::RepairBackupName);
        // Checking again, instead of just emptying the table, shows what the database holds after
        // the repair, and the window is up to date before the message box opens.
        showFindings(SeasonVerification::verify(m_db));
        // The plural text fills both places in one arg() call, which takes strings, hence
        // QString::number(); with three repaired figures, %1 becomes 3 and %2 the backup name.
        Messages::inform(this, QMessageBox::Information, Messages::title(),
                         repaired.differences.size() == 1
                             ? tr("1 figure was repaired; the season as it was is kept as "
                                  "backups/%1.")
                                   .arg(backup)
                             : tr("%1 figures were repaired; the season as it was is kept "
                                  "as backups/%2.")
                                   .arg(QString::number(repaired.differences.size()), backup));
    });
}
