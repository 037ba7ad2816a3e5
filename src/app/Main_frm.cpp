#include "Main_frm.h"

#include "Messages.h"
#include "Restore_Backup.h"
#include "Windows.h"
#include "entry/Go_To_Game.h"
#include "entry/Posted_Games.h"
#include "entry/Statistics_Entry.h"
#include "entry/Verify_Season.h"
#include "info/frmAbout.h"
#include "info/frmTip.h"
#include "matchups/Team_Matchups.h"
#include "reports/CrystalReport.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportList.h"
#include "schedule/Schedule_input.h"
#include "store/League.h"
#include "store/LeagueDatabase.h"
#include "store/NewSeason.h"
#include "store/SeasonUpgrade.h"
#include "store/ShippedData.h"
#include "web/LaunchReport.h"
#include "web/Line_frm.h"
#include "web/MakerSite.h"
#include "web/URL_Manager.h"
#include "web/Weather_frm.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {
QPointer<Main_frm> &theFrame()
{
    static QPointer<Main_frm> frame;
    return frame;
}

// Parent window first, run request last: the request starts the report with what is set then.
void runCatalogueEntry(Main_frm *frame, const ReportCatalogue::Entry &entry)
{
    Messages::guard(frame, [&] {
        CrystalReport *engine = frame->reportEngine();
        engine->setParentWindow(frame);
        engine->setReportFileName(entry.fileName);
        engine->setWindowTitle(entry.title);
        engine->setAction(1);
    });
}
} // namespace

Main_frm::Main_frm(QWidget *parent) : QMainWindow(parent)
{
    theFrame() = this;
    setObjectName(QStringLiteral("Main_frm"));
    setWindowTitle(Messages::applicationTitle());
    Q_INIT_RESOURCE(app); // the resources live in a static library
    setWindowIcon(QIcon(QStringLiteral(":/kelvaro98.svg")));
    setAttribute(Qt::WA_DeleteOnClose);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_mdi);

    m_CrystalReport1 = new CrystalReport(this);
    m_CrystalReport1->setObjectName(QStringLiteral("CrystalReport1"));

    buildMenus();
    buildToolBar();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));

    // 9360 x 6330 twips at design, centred on the screen.
    resize(960, 660);
    Windows::centreOnScreen(this);
}

Main_frm::~Main_frm() = default;

Main_frm *Main_frm::instance()
{
    return theFrame().data();
}

void Main_frm::command(QMenu *menu, const QString &name, const QString &caption,
                       void (Main_frm::*handler)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
}

void Main_frm::buildMenus()
{
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("file"));
    command(file, QStringLiteral("RestoreBackup"), QStringLiteral("Restore Backup…"),
            &Main_frm::RestoreBackup_Click);
    command(file, QStringLiteral("xit"), QStringLiteral("&Exit"), &Main_frm::xit_Click);

    QMenu *menu = menuBar()->addMenu(QStringLiteral("&Menu"));
    menu->setObjectName(QStringLiteral("Menu"));
    command(menu, QStringLiteral("ES"), QStringLiteral("Enter Statistics"), &Main_frm::ES_Click);
    command(menu, QStringLiteral("Matchups"), QStringLiteral("View This Weeks Matchups"),
            &Main_frm::Matchups_Click);
    command(menu, QStringLiteral("scores"), QStringLiteral("View Scores"), &Main_frm::scores_Click);
    command(menu, QStringLiteral("PostedGames"), QStringLiteral("Posted Games…"),
            &Main_frm::PostedGames_Click);
    command(menu, QStringLiteral("GoToGame"), QStringLiteral("Go to Game…"),
            &Main_frm::GoToGame_Click);

    QMenu *maint = menuBar()->addMenu(QStringLiteral("M&aintainance"));
    maint->setObjectName(QStringLiteral("Maint"));
    command(maint, QStringLiteral("Schedule"), QStringLiteral("Edit Schedule"), &Main_frm::Schedule_Click);
    command(maint, QStringLiteral("URLManager"), QStringLiteral("URL Manager"),
            &Main_frm::URLManager_Click);
    command(maint, QStringLiteral("VerifySeason"), QStringLiteral("Verify Season"),
            &Main_frm::VerifySeason_Click);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&About"));
    help->setObjectName(QStringLiteral("Help"));
    command(help, QStringLiteral("gowww"), MakerSite::caption(), &Main_frm::gowww_Click);
    command(help, QStringLiteral("about"), QStringLiteral("About"), &Main_frm::about_Click);
}

void Main_frm::buildToolBar()
{
    m_Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    m_Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    m_Toolbar1->setMovable(false);
    m_Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct
    {
        const char *caption;
        const char *tooltip;
    } buttons[] = {
        {"Enter Statistics", "Enter Statistics"},
        {"Matchups", "Matchups"},
        {"Check Lines", "Check Lines!"},
        {"Check Weather", "Get Current Weather!"},
        {"Tips", "Tip of The Day!!!!!!"},
    };
    for (int i = 0; i < 5; ++i) {
        QAction *button = m_Toolbar1->addAction(QString::fromLatin1(buttons[i].caption));
        button->setToolTip(QString::fromLatin1(buttons[i].tooltip));
        button->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(i + 1));
        const int index = i + 1;
        connect(button, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
    }

    m_Toolbar1->addSeparator();
    m_Combo1 = new QComboBox(m_Toolbar1);
    m_Combo1->setObjectName(QStringLiteral("Combo1"));
    m_Combo1->setMinimumWidth(150);
    ReportList::fill(m_Combo1);
    // activated fires for list picks and arrow-key steps, never for setCurrentIndex.
    connect(m_Combo1, &QComboBox::activated, this, &Main_frm::Combo1_Click);
    m_Toolbar1->addWidget(m_Combo1);
}

QMdiSubWindow *Main_frm::addChild(QWidget *window)
{
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closes itself takes its frame in the work area with it.
    connect(window, &QObject::destroyed, sub, [sub] { sub->close(); });
    return sub;
}

void Main_frm::showStatus(const QString &text)
{
    statusBar()->showMessage(text, 15000);
}

void Main_frm::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1: ES_Click(); break;
    case 2: Matchups_Click(); break;
    case 3: Lines_Click(); break;
    case 4: Weather_Click(); break;
    case 5: Tips_Click(); break;
    default: break;
    }
}

void Main_frm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_seasonChecked) {
        m_seasonChecked = true;
        QTimer::singleShot(0, this, &Main_frm::checkSeason);
    }
}

void Main_frm::checkSeason()
{
    if (QFileInfo::exists(QString::fromLatin1(LeagueDatabase::FileName))) {
        Messages::guard(this, [this] {
            const QString upgraded = SeasonUpgrade::upgrade(
                QDir::currentPath(), ShippedData::path(QStringLiteral("reports")));
            if (!upgraded.isEmpty())
                showStatus(upgraded);
        });
        return;
    }
    const QString here = QDir::current().absolutePath();
    if (!Messages::ask(this, Messages::applicationTitle(),
                       QStringLiteral("There is no season database (kv98.mdb) in \"%1\".\n\n"
                                      "Create a new season here with the default league?")
                           .arg(here)))
        return;
    Messages::guard(this, [&] {
        NewSeason::create(here, League::readLeagueFile(ShippedData::path(League::shippedLeagueFile())),
                          ShippedData::path(QStringLiteral("reports")));
        showStatus(QStringLiteral("A new season was created in %1.").arg(here));
    });
}

void Main_frm::xit_Click()
{
    // Ends at once: no window runs its closing steps and nothing is written.
    QCoreApplication::exit(0);
}

void Main_frm::ES_Click()
{
    Messages::guard(this, [] { Windows::show<Statistics_Entry>(); });
}

void Main_frm::Matchups_Click()
{
    Messages::guard(this, [] { Windows::show<Team_Matchups>(); });
}

void Main_frm::scores_Click()
{
    runCatalogueEntry(this, ReportCatalogue::entries().constLast());
}

void Main_frm::PostedGames_Click()
{
    Messages::guard(this, [] { Windows::show<Posted_Games>(); });
}

void Main_frm::GoToGame_Click()
{
    Messages::guard(this, [] { Windows::show<Go_To_Game>(); });
}

void Main_frm::VerifySeason_Click()
{
    Messages::guard(this, [] { Windows::show<Verify_Season>(); });
}

void Main_frm::RestoreBackup_Click()
{
    Messages::guard(this, [] { Windows::show<Restore_Backup>(); });
}

void Main_frm::Schedule_Click()
{
    Messages::guard(this, [] { Windows::show<Schedule_input>(); });
}

void Main_frm::URLManager_Click()
{
    Messages::guard(this, [] { Windows::show<URL_Manager>(); });
}

void Main_frm::gowww_Click()
{
    const QString address = MakerSite::address();
    reportLaunch(StartURL(address), QStringLiteral("maker's site address"), address,
                 QStringLiteral("the setting Web/MakerSiteAddress"));
}

void Main_frm::about_Click()
{
    Messages::guard(this, [] { Windows::show<frmAbout>(); });
}

void Main_frm::Lines_Click()
{
    Messages::guard(this, [] { Windows::show<Line_frm>(); });
}

void Main_frm::Weather_Click()
{
    Messages::guard(this, [] { Windows::show<Weather_frm>(); });
}

void Main_frm::Tips_Click()
{
    Messages::guard(this, [] { Windows::show<frmTip>(); });
}

void Main_frm::Combo1_Click(int)
{
    if (const auto entry = ReportCatalogue::find(m_Combo1->currentText()))
        runCatalogueEntry(this, *entry);
}
