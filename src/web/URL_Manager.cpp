#include "URL_Manager.h"

#include "LaunchReport.h"
#include "app/Messages.h"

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
    Messages::inform(parent, QMessageBox::Warning, Messages::title(),
                     QStringLiteral("\"%1\" is not a web address, so it was not saved.\n\n"
                                    "Enter an address that starts with http://, https:// or www., "
                                    "or leave it empty.")
                         .arg(text.trimmed()));
    return true;
}
} // namespace

URL_Manager::URL_Manager(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_db({QStringLiteral("Lineurl"), QStringLiteral("TeamURL")}),
      m_Data1(m_db, QStringLiteral("Lineurl")), m_Data2(m_db, QStringLiteral("TeamURL"))
{
    setObjectName(QStringLiteral("URL_Manager"));
    setWindowTitle(QStringLiteral("Weather and Line Manager"));

    m_SSTab1 = new QTabWidget(this);
    m_SSTab1->setObjectName(QStringLiteral("SSTab1"));
    m_SSTab1->addTab(buildLinePage(), QStringLiteral("Line Manager"));
    m_SSTab1->addTab(buildWeatherPage(), QStringLiteral("Weather Manager"));

    m_SSCommand2 = button(QStringLiteral("SSCommand2"), QStringLiteral("&Cancel"), this);
    connect(m_SSCommand2, &QPushButton::clicked, this, &URL_Manager::SSCommand2_Click);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &URL_Manager::SSCommand2_Click);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_SSTab1);
    layout->addWidget(m_SSCommand2, 0, Qt::AlignHCenter);

    Form_Load();
}

QWidget *URL_Manager::buildLinePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("LineManager"));
    m_Text1 = new QLineEdit(page);
    m_Text1->setObjectName(QStringLiteral("Text1"));
    m_SSCommand3 = button(QStringLiteral("SSCommand3"), QStringLiteral("Update"), page);
    connect(m_SSCommand3, &QPushButton::clicked, this, &URL_Manager::SSCommand3_Click);
    connect(m_Text1, &QLineEdit::returnPressed, this, &URL_Manager::SSCommand3_Click);

    auto *layout = new QVBoxLayout(page);
    QLabel *label1 = explanation(
        QStringLiteral("You can change the current URL to your Favorite URL to Check Lines!!!!"),
        page);
    label1->setObjectName(QStringLiteral("Label1"));
    layout->addWidget(label1);
    layout->addStretch();
    layout->addWidget(m_Text1);
    layout->addWidget(m_SSCommand3, 0, Qt::AlignHCenter);
    layout->addStretch();
    return page;
}

QWidget *URL_Manager::buildWeatherPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("WeatherManager"));
    m_Label2 = new QLabel(page);
    m_Label2->setObjectName(QStringLiteral("Label2"));
    m_Label2->setAlignment(Qt::AlignCenter);
    QFont font = m_Label2->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setItalic(true);
    m_Label2->setFont(font);
    m_Text2 = new QLineEdit(page);
    m_Text2->setObjectName(QStringLiteral("Text2"));
    m_SSCommand5 = button(QStringLiteral("SSCommand5"), QStringLiteral("<"), page);
    m_SSCommand4 = button(QStringLiteral("SSCommand4"), QStringLiteral(">"), page);
    m_SSCommand1 = button(QStringLiteral("SSCommand1"), QStringLiteral("Update"), page);
    m_SSCommand5->setToolTip(QStringLiteral("Previous team"));
    m_SSCommand4->setToolTip(QStringLiteral("Next team"));
    connect(m_SSCommand5, &QPushButton::clicked, this, &URL_Manager::SSCommand5_Click);
    connect(m_SSCommand4, &QPushButton::clicked, this, &URL_Manager::SSCommand4_Click);
    connect(m_SSCommand1, &QPushButton::clicked, this, &URL_Manager::SSCommand1_Click);
    connect(m_Text2, &QLineEdit::returnPressed, this, &URL_Manager::SSCommand1_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_SSCommand5);
    buttons->addWidget(m_SSCommand1);
    buttons->addWidget(m_SSCommand4);

    auto *layout = new QVBoxLayout(page);
    QLabel *label3 =
        explanation(QStringLiteral("You can change the Weather URL for checking weather in that "
                                   "city for the specified team."),
                    page);
    label3->setObjectName(QStringLiteral("Label3"));
    layout->addWidget(label3);
    layout->addWidget(m_Label2);
    layout->addWidget(m_Text2);
    layout->addLayout(buttons);
    layout->addStretch();
    return page;
}

void URL_Manager::Form_Load()
{
    // 5550 x 4680 twips at design; grown if the fonts need more.
    setFixedSize(QSize(370, 312).expandedTo(sizeHint()));
    Windows::centreOnScreen(this);
    m_SSCommand5->setEnabled(false);
    // With no teams at all there is nowhere to step.
    m_SSCommand4->setEnabled(m_Data2.rowCount() > 0);
    showLine();
    showTeam();
}

void URL_Manager::showLine()
{
    m_Text1->setText(m_Data1.hasCurrentRow() ? m_Data1.text(QStringLiteral("LineURL")) : QString());
    m_Text1->setCursorPosition(0);
    m_Text1->setModified(false);
}

void URL_Manager::showTeam()
{
    const bool onTeam = m_Data2.hasCurrentRow();
    m_Label2->setText(onTeam ? m_Data2.text(QStringLiteral("TeamName")) : QString());
    m_Text2->setText(onTeam ? m_Data2.text(QStringLiteral("URL")) : QString());
    m_Text2->setCursorPosition(0);
    m_Text2->setModified(false);
    m_Text2->setReadOnly(!onTeam);
}

void URL_Manager::saveLine()
{
    const QString address = m_Text1->text().trimmed();
    if (refuseAddress(this, address))
        return;
    // A season without its one row gets it on the first save.
    if (m_Data1.hasCurrentRow())
        m_Data1.edit();
    else
        m_Data1.addNew();
    m_Data1.setValue(QStringLiteral("LineURL"), address);
    m_Data1.update();
    showLine();
}

bool URL_Manager::saveTeam()
{
    if (!m_Data2.hasCurrentRow()) {
        Messages::inform(this, QMessageBox::Information, Messages::title(),
                         QStringLiteral("No team is shown; press \"<\" or \">\" to show one."));
        return false;
    }
    const QString address = m_Text2->text().trimmed();
    if (refuseAddress(this, address))
        return false;
    m_Data2.edit();
    m_Data2.setValue(QStringLiteral("URL"), address);
    m_Data2.update();
    showTeam();
    return true;
}

bool URL_Manager::keepTeamEdit()
{
    return !m_Text2->isModified() || !m_Data2.hasCurrentRow() || saveTeam();
}

void URL_Manager::stepTeam(int step)
{
    Messages::guard(this, [this, step] {
        if (!keepTeamEdit())
            return;
        QPushButton *const back = step > 0 ? m_SSCommand5 : m_SSCommand4;
        QPushButton *const onward = step > 0 ? m_SSCommand4 : m_SSCommand5;
        back->setEnabled(true);
        if (step > 0)
            m_Data2.moveNext();
        else
            m_Data2.movePrevious();
        if (step > 0 ? m_Data2.eof() : m_Data2.bof())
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
