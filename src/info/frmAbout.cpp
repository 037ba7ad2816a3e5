#include "frmAbout.h"

#include "SystemInformation.h"
#include "app/Messages.h"
#include "web/MakerSite.h"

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

    m_lblTitle = plainLabel(QStringLiteral("lblTitle"), QString(), this);
    QFont title = m_lblTitle->font();
    title.setBold(true);
    title.setPointSizeF(title.pointSizeF() * 1.5);
    m_lblTitle->setFont(title);
    m_lblVersion =
        plainLabel(QStringLiteral("lblVersion"),
                   QStringLiteral("Copyright \u00A9 Kelvaro. All rights reserved."), this);
    m_Label2 = plainLabel(QStringLiteral("Label2"), QStringLiteral("Version 98"), this);
    QFont version = m_Label2->font();
    version.setPointSizeF(9.75);
    version.setBold(true);
    m_Label2->setFont(version);
    QPalette highlighted = m_Label2->palette();
    highlighted.setColor(QPalette::WindowText, highlighted.color(QPalette::Highlight));
    m_Label2->setPalette(highlighted);
    m_Label1 = plainLabel(
        QStringLiteral("Label1"),
        QStringLiteral("For Update's and Bug Fixes Check ") + MakerSite::address(), this);
    m_Line1 = new EtchedRule(this);
    m_Line1->setObjectName(QStringLiteral("Line1"));
    m_Label3 = plainLabel(
        QStringLiteral("Label3"),
        QStringLiteral(
            "Warning: this program is protected by copyright law and international treaties. "
            "Unauthorized reproduction or distribution of this program, or any portion of it, "
            "may result in severe civil and criminal penalties, and will be prosecuted to the "
            "maximum extent possible under the law."),
        this);
    m_Label3->setWordWrap(true);

    m_cmdOK = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);
    m_cmdSysInfo = new QPushButton(QStringLiteral("&System Info..."), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    connect(m_cmdOK, &QPushButton::clicked, this, &QWidget::close);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_lblTitle);
    texts->addWidget(m_lblVersion);
    texts->addWidget(m_Label2);
    texts->addWidget(m_Label1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_Label3, 1);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(m_cmdOK);
    buttons->addWidget(m_cmdSysInfo);
    buttons->addStretch();
    bottom->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts);
    layout->addWidget(m_Line1);
    layout->addLayout(bottom);

    Form_Load();
    // 5730 x 2460 twips at design; grown where the platform's fonts need more room.
    const int width = qMax(382, layout->minimumSize().width());
    setFixedSize(width, qMax(164, layout->totalHeightForWidth(width)));
}

void frmAbout::Form_Load()
{
    setWindowTitle(QStringLiteral("About ") + Messages::applicationTitle());
    m_lblTitle->setText(Messages::applicationTitle());
}

void frmAbout::cmdSysInfo_Click()
{
    if (!SystemInformation::StartSysInfo())
        Messages::inform(this, QMessageBox::NoIcon, Messages::applicationTitle(),
                         SystemInformation::unavailableMessage());
}
