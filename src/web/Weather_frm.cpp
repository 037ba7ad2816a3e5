#include "Weather_frm.h"

#include "LaunchReport.h"
#include "app/Messages.h"

#include <QComboBox>
#include <QCompleter>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

Weather_frm::Weather_frm(QWidget *parent)
    : QWidget(parent), m_db({QStringLiteral("TeamURL")}, LeagueDatabase::Mode::ReadOnly),
      m_Data1(m_db, QStringLiteral("TeamURL"))
{
    setObjectName(QStringLiteral("Weather_frm"));
    setWindowTitle(QStringLiteral("Check Weather"));

    m_Label1 = new QLabel(QStringLiteral("Check Weather for"), this);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = m_Label1->font();
    bold.setPointSize(12);
    bold.setBold(true);
    m_Label1->setFont(bold);

    // Typing a name is allowed, so "GO!" checks that it names a team.
    m_DBCombo1 = new QComboBox(this);
    m_DBCombo1->setObjectName(QStringLiteral("DBCombo1"));
    m_DBCombo1->setEditable(true);
    m_DBCombo1->setInsertPolicy(QComboBox::NoInsert);
    m_DBCombo1->setMinimumContentsLength(14);
    m_DBCombo1->completer()->setCaseSensitivity(Qt::CaseSensitive);
    m_Label1->setBuddy(m_DBCombo1);

    m_SSCommand1 = new QPushButton(QStringLiteral("GO!"), this);
    m_SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    connect(m_SSCommand1, &QPushButton::clicked, this, &Weather_frm::SSCommand1_Click);
    connect(m_DBCombo1->lineEdit(), &QLineEdit::returnPressed, this,
            &Weather_frm::SSCommand1_Click);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 4, 6, 4);
    row->addWidget(m_Label1);
    row->addWidget(m_DBCombo1, 1);
    row->addWidget(m_SSCommand1);

    fillTeams();
}

void Weather_frm::fillTeams()
{
    for (m_Data1.moveFirst(); m_Data1.hasCurrentRow(); m_Data1.moveNext())
        m_DBCombo1->addItem(m_Data1.text(QStringLiteral("TeamName")));
    m_Data1.moveFirst();
    m_DBCombo1->setCurrentIndex(m_DBCombo1->count() > 0 ? 0 : -1);
}

void Weather_frm::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void Weather_frm::Form_Load()
{
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame)
        return;
    // A fixed strip with a close box only, at the top left of the work area.
    frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    frame->adjustSize();
    frame->setFixedSize(frame->size());
    frame->move(0, 0);
    m_DBCombo1->setFocus();
}

void Weather_frm::SSCommand1_Click()
{
    Messages::guard(this, [this] {
        const QString team = m_DBCombo1->currentText();
        m_Data1.setIndex(QStringLiteral("TeamName"));
        m_Data1.seek(team);
        if (!m_Data1.hasCurrentRow()) {
            Messages::inform(
                this, QMessageBox::Information, Messages::title(),
                QStringLiteral("There is no team named \"%1\"; pick one from the list.").arg(team));
            return;
        }
        const QString address = m_Data1.text(QStringLiteral("URL"));
        reportLaunch(StartURL(address), QStringLiteral("weather address of %1").arg(team), address,
                     urlManagerPlace());
    });
}
