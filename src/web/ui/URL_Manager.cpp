#include "URL_Manager.h"

#include "LaunchReport.h"
#include "store/OpenSeason.h"
#include "widgets/Messages.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QLabel *explanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    return label;
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

// A stored address must be empty or open in a browser; anything else is refused unstored.
bool refuseAddress(QWidget *parent, const QString &text)
{
    if (isStorableAddress(text))
        return false;
    Messages::inform(
        parent, QMessageBox::Warning, Messages::title(),
        QCoreApplication::translate("URL_Manager",
                                    "\"%1\" is not a web address, so it was not saved.\n\n"
                                    "Enter an address that starts with http://, https:// or www., "
                                    "or leave it empty.")
            .arg(text.trimmed()));
    return true;
}
} // namespace

URL_Manager::URL_Manager(OpenSeason &season, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db({QStringLiteral("Lineurl"), QStringLiteral("TeamURL")}, LeagueDatabase::Mode::ReadWrite,
           season.databasePath()),
      m_lineUrl(m_db, QStringLiteral("Lineurl")), m_teamUrls(m_db, QStringLiteral("TeamURL"))
{
    setObjectName(QStringLiteral("URL_Manager"));
    setWindowTitle(tr("Weather and Line Manager"));

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("SSTab1"));
    m_pages->addTab(buildLinePage(), tr("Line Manager"));
    m_pages->addTab(buildWeatherPage(), tr("Weather Manager"));

    m_cancel = button(QStringLiteral("SSCommand2"), tr("&Cancel"), this);
    connect(m_cancel, &QPushButton::clicked, this, &URL_Manager::SSCommand2_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &URL_Manager::SSCommand2_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addWidget(m_cancel, 0, Qt::AlignHCenter);

    Form_Load();
}

QWidget *URL_Manager::buildLinePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("LineManager"));
    m_lineAddress = new QLineEdit(page);
    m_lineAddress->setObjectName(QStringLiteral("Text1"));
    m_updateLine = button(QStringLiteral("SSCommand3"), tr("Update"), page);
    connect(m_updateLine, &QPushButton::clicked, this, &URL_Manager::SSCommand3_Click);
    connect(m_lineAddress, &QLineEdit::returnPressed, this, &URL_Manager::SSCommand3_Click);

    auto *layout = new QVBoxLayout(page);
    QLabel *lineHint = explanation(
        tr("You can change the current URL to your Favorite URL to Check Lines!!!!"), page);
    lineHint->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(lineHint);
    layout->addStretch();
    layout->addWidget(m_lineAddress);
    layout->addWidget(m_updateLine, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *URL_Manager::buildWeatherPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("WeatherManager"));
    m_teamName = new QLabel(page);
    m_teamName->setObjectName(QStringLiteral("Label2"));
    m_teamName->setAlignment(Qt::AlignCenter);
    QFont font = m_teamName->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setItalic(true);
    m_teamName->setFont(font);
    m_teamAddress = new QLineEdit(page);
    m_teamAddress->setObjectName(QStringLiteral("Text2"));
    m_previousTeam = button(QStringLiteral("SSCommand5"), QStringLiteral("<"), page);
    m_nextTeam = button(QStringLiteral("SSCommand4"), QStringLiteral(">"), page);
    m_updateTeam = button(QStringLiteral("SSCommand1"), tr("Update"), page);
    m_previousTeam->setToolTip(tr("Previous team"));
    m_nextTeam->setToolTip(tr("Next team"));
    connect(m_previousTeam, &QPushButton::clicked, this, &URL_Manager::SSCommand5_Click);
    connect(m_nextTeam, &QPushButton::clicked, this, &URL_Manager::SSCommand4_Click);
    connect(m_updateTeam, &QPushButton::clicked, this, &URL_Manager::SSCommand1_Click);
    connect(m_teamAddress, &QLineEdit::returnPressed, this, &URL_Manager::SSCommand1_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_previousTeam);
    buttons->addWidget(m_updateTeam);
    buttons->addWidget(m_nextTeam);

    auto *layout = new QVBoxLayout(page);
    QLabel *weatherHint =
        explanation(tr("You can change the Weather URL for checking weather in that "
                       "city for the specified team."),
                    page);
    weatherHint->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(weatherHint);
    layout->addWidget(m_teamName);
    layout->addWidget(m_teamAddress);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

void URL_Manager::Form_Load()
{
    // 5550 x 4680 twips at design; grown if the fonts need more.
    setFixedSize(QSize(370, 312).expandedTo(sizeHint()));
    Windows::centreOnScreen(this);
    m_previousTeam->setEnabled(false);
    // With no teams at all there is nowhere to step.
    m_nextTeam->setEnabled(m_teamUrls.rowCount() > 0);
    showLine();
    showTeam();
}

void URL_Manager::showLine()
{
    m_lineAddress->setText(m_lineUrl.hasCurrentRow() ? m_lineUrl.text(QStringLiteral("LineURL"))
                                                     : QString());
    m_lineAddress->setCursorPosition(0);
    m_lineAddress->setModified(false);
}

void URL_Manager::showTeam()
{
    const bool onTeam = m_teamUrls.hasCurrentRow();
    m_teamName->setText(onTeam ? m_teamUrls.text(QStringLiteral("TeamName")) : QString());
    m_teamAddress->setText(onTeam ? m_teamUrls.text(QStringLiteral("URL")) : QString());
    m_teamAddress->setCursorPosition(0);
    m_teamAddress->setModified(false);
    m_teamAddress->setReadOnly(!onTeam);
}

void URL_Manager::saveLine()
{
    const QString address = m_lineAddress->text().trimmed();
    if (refuseAddress(this, address))
        return;
    // A season without its one row gets it on the first save.
    if (m_lineUrl.hasCurrentRow())
        m_lineUrl.edit();
    else
        m_lineUrl.addNew();
    m_lineUrl.setValue(QStringLiteral("LineURL"), address);
    m_lineUrl.update();
    showLine();
}

bool URL_Manager::saveTeam()
{
    if (!m_teamUrls.hasCurrentRow()) {
        Messages::inform(this, QMessageBox::Information, Messages::title(),
                         tr("No team is shown; press \"<\" or \">\" to show one."));
        return false;
    }
    const QString address = m_teamAddress->text().trimmed();
    if (refuseAddress(this, address))
        return false;
    m_teamUrls.edit();
    m_teamUrls.setValue(QStringLiteral("URL"), address);
    m_teamUrls.update();
    showTeam();
    return true;
}

bool URL_Manager::keepTeamEdit()
{
    return !m_teamAddress->isModified() || !m_teamUrls.hasCurrentRow() || saveTeam();
}

void URL_Manager::stepTeam(int step)
{
    Messages::guard(this, [this, step] {
        if (!keepTeamEdit())
            return;
        QPushButton *const back = step > 0 ? m_previousTeam : m_nextTeam;
        QPushButton *const onward = step > 0 ? m_nextTeam : m_previousTeam;
        back->setEnabled(true);
        if (step > 0)
            m_teamUrls.moveNext();
        else
            m_teamUrls.movePrevious();
        if (step > 0 ? m_teamUrls.eof() : m_teamUrls.bof())
            onward->setEnabled(false);
        showTeam();
    });
}

void URL_Manager::SSCommand5_Click()
{
    stepTeam(-1);
}

void URL_Manager::SSCommand4_Click()
{
    stepTeam(+1);
}

void URL_Manager::SSCommand3_Click()
{
    Messages::guard(this, [this] { saveLine(); });
}

void URL_Manager::SSCommand1_Click()
{
    Messages::guard(this, [this] { saveTeam(); });
}

void URL_Manager::SSCommand2_Click()
{
    close();
}
