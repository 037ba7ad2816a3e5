#include "frmTip.h"

#include "info/TipsSetting.h"
#include "store/ShippedData.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

frmTip::frmTip(const QString &tipsFile)
{
    setObjectName(QStringLiteral("frmTip"));
    setWindowTitle(tr("Tip of the Day"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_tipPanel = new QWidget(this);
    m_tipPanel->setObjectName(QStringLiteral("Picture1"));
    m_tipPanel->setAutoFillBackground(true);
    QPalette white = m_tipPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_tipPanel->setPalette(white);

    auto *picture = new QLabel(m_tipPanel);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    m_heading = new QLabel(tr("Did you know..."), m_tipPanel);
    m_heading->setObjectName(QStringLiteral("Label1"));
    QFont heading = m_heading->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    m_heading->setFont(heading);
    m_tipText = new QLabel(m_tipPanel);
    m_tipText->setObjectName(QStringLiteral("lblTipText"));
    m_tipText->setTextFormat(Qt::PlainText);
    m_tipText->setWordWrap(true);
    m_tipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_tipText->setMinimumSize(217, 109);

    auto *panel = new QHBoxLayout(m_tipPanel);
    panel->addWidget(picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_heading);
    texts->addWidget(m_tipText, 1);
    panel->addLayout(texts, 1);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_nextTip = new QPushButton(tr("&Next Tip"), this);
    m_nextTip->setObjectName(QStringLiteral("cmdNextTip"));
    m_showAtStartup = new QCheckBox(tr("&Show Tips at Startup"), this);
    m_showAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_nextTip);
    buttons->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_tipPanel, 1);
    top->addLayout(buttons);
    // Turned off here, it is turned on again in File → Settings….
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_showAtStartup);

    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_nextTip, &QPushButton::clicked, this, &frmTip::PickRandomTip);
    connect(m_showAtStartup, &QCheckBox::toggled, this, &frmTip::chkLoadTipsAtStartup_Click);

    // 5415 x 3285 twips at design.
    resize(361, 219);
    m_ok->setFocus();
    Form_Load(tipsFile);
}

QString frmTip::defaultTipsFile()
{
    return ShippedData::path(TipList::fileName());
}

void frmTip::setVisible(bool visible)
{
    QDialog::setVisible(visible && !m_closingAtOnce);
}

void frmTip::Form_Load(const QString &tipsFile)
{
    Windows::centreOnScreen(this);
    if (TipsSetting::showTipsAtStartup() == 0) {
        m_closingAtOnce = true;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    m_showAtStartup->setChecked(true);
    if (!LoadTips(tipsFile))
        m_tipText->setText(TipList::notFoundMessage());
}

bool frmTip::LoadTips(const QString &fileName)
{
    if (!m_tips.load(fileName))
        return false;
    PickRandomTip();
    return true;
}

void frmTip::PickRandomTip()
{
    m_tips.pickRandom();
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (const std::optional<QString> tip = m_tips.currentTip())
        m_tipText->setText(*tip);
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    TipsSetting::storeShowTipsAtStartup(m_showAtStartup->isChecked() ? 1 : 0);
}
