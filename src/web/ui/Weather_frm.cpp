#include "Weather_frm.h"

#include "LaunchReport.h"
#include "store/OpenSeason.h"
#include "widgets/Controls.h"
#include "widgets/Messages.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Weather_frm::Weather_frm(OpenSeason &season, QWidget *parent)
    : QWidget(parent), m_season(season),
      m_db({QStringLiteral("TeamURL")}, LeagueDatabase::Mode::ReadOnly, season.databasePath()),
      m_teamUrls(m_db, QStringLiteral("TeamURL"))
{
    setObjectName(QStringLiteral("Weather_frm"));
    setWindowTitle(tr("Check Weather"));
    Controls::closeOnEscape(this);

    m_caption = new QLabel(tr("Check Weather for"), this);
    m_caption->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_caption->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_caption->setFont(bold);

    // Typing a name is allowed, so "GO!" checks that it names a team.
    m_team = new QComboBox(this);
    m_team->setObjectName(QStringLiteral("DBCombo1"));
    m_team->setEditable(true);
    m_team->setInsertPolicy(QComboBox::NoInsert);
    m_team->setMinimumContentsLength(14);
    m_team->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_caption->setBuddy(m_team);

    m_go = new QPushButton(tr("GO!"), this);
    m_go->setObjectName(QStringLiteral("SSCommand1"));
    connect(m_go, &QPushButton::clicked, this, &Weather_frm::SSCommand1_Click);
    connect(m_team->lineEdit(), &QLineEdit::returnPressed, this, &Weather_frm::SSCommand1_Click);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_caption);
    row->addWidget(m_team, 1);
    row->addWidget(m_go);

    fillTeams();
    m_team->setFocus();
}

void Weather_frm::fillTeams()
{
    for (m_teamUrls.moveFirst(); m_teamUrls.hasCurrentRow(); m_teamUrls.moveNext())
        m_team->addItem(m_teamUrls.text(QStringLiteral("TeamName")));
    m_teamUrls.moveFirst();
    m_team->setCurrentIndex(m_team->count() > 0 ? 0 : -1);
}

void Weather_frm::SSCommand1_Click()
{
    Messages::guard(this, [this] {
        const QString team = m_team->currentText();
        m_teamUrls.setIndex(QStringLiteral("TeamName"));
        m_teamUrls.seek(team);
        if (!m_teamUrls.hasCurrentRow()) {
            Messages::inform(
                this, QMessageBox::Information, Messages::title(),
                tr("There is no team named \"%1\"; pick one from the list.").arg(team));
            return;
        }
        const QString address = m_teamUrls.text(QStringLiteral("URL"));
        launchAndReport(m_season, address, tr("weather address of %1").arg(team),
                        urlManagerPlace());
    });
}
