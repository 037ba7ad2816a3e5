#include "frmTip.h"

#include "TipsSetting.h"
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
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_Picture1 = new QWidget(this);
    m_Picture1->setObjectName(QStringLiteral("Picture1"));
    m_Picture1->setAutoFillBackground(true);
    QPalette white = m_Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    m_Picture1->setPalette(white);

    auto *picture = new QLabel(m_Picture1);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    picture->setAlignment(Qt::AlignTop);
    m_Label1 = new QLabel(QStringLiteral("Did you know..."), m_Picture1);
    m_Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = m_Label1->font();
    heading.setBold(true);
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    m_Label1->setFont(heading);
    m_lblTipText = new QLabel(m_Picture1);
    m_lblTipText->setObjectName(QStringLiteral("lblTipText"));
    m_lblTipText->setTextFormat(Qt::PlainText);
    m_lblTipText->setWordWrap(true);
    m_lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lblTipText->setMinimumSize(217, 109);

    auto *panel = new QHBoxLayout(m_Picture1);
    panel->addWidget(picture, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    texts->addWidget(m_Label1);
    texts->addWidget(m_lblTipText, 1);
    panel->addLayout(texts, 1);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    m_cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    m_chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    m_chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    m_chkLoadTipsAtStartup->setVisible(false);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdNextTip);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_Picture1, 1);
    layout->addLayout(buttons);

    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdNextTip, &QPushButton::clicked, this, &frmTip::PickRandomTip);
    connect(m_chkLoadTipsAtStartup, &QCheckBox::toggled, this, &frmTip::chkLoadTipsAtStartup_Click);

    // 5415 x 3285 twips at design.
    resize(361, 219);
    m_cmdOK->setFocus();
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
    m_chkLoadTipsAtStartup->setChecked(true);
    if (!LoadTips(tipsFile))
        m_lblTipText->setText(TipList::notFoundMessage());
}

bool frmTip::LoadTips(const QString &fileName)
{
    if (!m_TipList.load(fileName))
        return false;
    PickRandomTip();
    return true;
}

void frmTip::PickRandomTip()
{
    m_TipList.pickRandom();
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip()
{
    if (const std::optional<QString> tip = m_TipList.currentTip())
        m_lblTipText->setText(*tip);
}

void frmTip::chkLoadTipsAtStartup_Click()
{
    TipsSetting::storeShowTipsAtStartup(m_chkLoadTipsAtStartup->isChecked() ? 1 : 0);
}
