#include "frmAbout.h"

#include "info/SystemInformation.h"
#include "web/MakerSite.h"
#include "widgets/Messages.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// An etched horizontal rule: a white line two pixels wide just above a grey one.
class EtchedRule final : public QWidget
{
public:
    explicit EtchedRule(QWidget *parent) : QWidget(parent) { setFixedHeight(3); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(0, 0, width(), 2, Qt::white);
        painter.fillRect(0, 2, width(), 1, QColor(128, 128, 128));
    }
};

QLabel *plainLabel(const QString &name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

frmAbout::frmAbout()
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    m_title = plainLabel(QStringLiteral("lblTitle"), QString(), this);
    QFont title = m_title->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    m_title->setFont(title);
    m_copyright = plainLabel(QStringLiteral("lblVersion"),
                             tr("Copyright \u00A9 Kelvaro. All rights reserved."), this);
    m_version = plainLabel(QStringLiteral("Label2"), tr("Version 98"), this);
    QFont version = m_version->font();
    version.setPointSizeF(9.75);
    version.setBold(true);
    m_version->setFont(version);
    QPalette highlighted = m_version->palette();
    highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));
    m_version->setPalette(highlighted);
    m_updates = plainLabel(QStringLiteral("Label1"),
                           tr("For Update's and Bug Fixes Check ") + MakerSite::address(), this);
    m_rule = new EtchedRule(this);
    m_rule->setObjectName(QStringLiteral("Line1"));
    m_warning = plainLabel(
        QStringLiteral("Label3"),
        tr("Warning: this program is protected by copyright law and international treaties. "
           "Unauthorized reproduction or distribution of this program, or any portion of it, "
           "may result in severe civil and criminal penalties, and will be prosecuted to the "
           "maximum extent possible under the law."),
        this);
    m_warning->setWordWrap(true);

    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_systemInfo = new QPushButton(tr("&System Info..."), this);
    m_systemInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(m_ok, &QPushButton::clicked, this, &QWidget::close);
    connect(m_systemInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_title);
    texts->addWidget(m_copyright);
    texts->addWidget(m_version);
    texts->addWidget(m_updates);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_warning, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_systemInfo);
    buttons->addStretch();
    bottom->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(m_rule);
    layout->addLayout(bottom);

    Form_Load();
    // 5730 x 2460 twips at design; grown where the platform's fonts need more room.
    const int width = qMax(382, layout->minimumSize().width());
    setFixedSize(width, qMax(164, layout->totalHeightForWidth(width)));
}

void frmAbout::Form_Load()
{
    setWindowTitle(tr("About ") + Messages::applicationTitle());
    m_title->setText(Messages::applicationTitle());
}

void frmAbout::cmdSysInfo_Click()
{
    if (!SystemInformation::StartSysInfo())
        Messages::inform(this, QMessageBox::NoIcon, Messages::applicationTitle(),
                         SystemInformation::unavailableMessage());
}
