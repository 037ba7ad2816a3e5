#include "Main_frm.h"

#include "Restore_Backup.h"
#include "WindowMenu.h"
#include "bets/BetCsv.h"
#include "bets/ui/My_Bets.h"
#include "entry/ui/Go_To_Game.h"
#include "entry/ui/Import_Box_Scores.h"
#include "entry/ui/Posted_Games.h"
#include "entry/ui/Statistics_Entry.h"
#include "entry/ui/Verify_Season.h"
#include "frmFirstRun.h"
#include "frmNewSeason.h"
#include "info/ui/Settings_Dialog.h"
#include "info/ui/frmAbout.h"
#include "info/ui/frmTip.h"
#include "lines/ui/This_Weeks_Lines.h"
#include "matchups/ui/Team_Matchups.h"
#include "reports/ReportCatalogue.h"
#include "reports/ui/Previous_Season.h"
#include "reports/ui/ReportList.h"
#include "reports/ui/ReportRunner.h"
#include "schedule/ui/Schedule_input.h"
#include "schedule/ui/Typed_Lines.h"
#include "store/LeagueDatabase.h"
#include "store/OpenSeason.h"
#include "store/SeasonFolders.h"
#include "store/ShippedData.h"
#include "web/MakerSite.h"
#include "web/ui/LaunchReport.h"
#include "web/ui/Line_frm.h"
#include "web/ui/URL_Manager.h"
#include "web/ui/Weather_frm.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QToolBar>
#include <algorithm>

namespace {
const QString GeometryKey = QStringLiteral("Frame/Geometry");

// Read by Qt's own PNG reader: left to find the format itself, QImageReader first loads every
// image plugin installed to ask it.
QIcon programIcon()
{
    QIcon icon;
    for (const int size : {32, 64}) {
        QImageReader reader(QStringLiteral(":/kelvaro98-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

// Parent window first, run request last: the request starts the report with what is set then.
// Throws KelvaroError, for the caller's guard.
void runCatalogueEntry(Main_frm *frame, const ReportCatalogue::Entry &entry)
{
    ReportRunner *runner = frame->reportRunner();
    runner->setParentWindow(frame);
    runner->setReportFileName(entry.fileName);
    runner->setWindowTitle(entry.title);
    runner->setAction(1);
}
} // namespace

Main_frm::Main_frm(const QString &seasonFolder, QWidget *parent) : QMainWindow(parent)
{
    Windows::setHost(this);
    m_season = new OpenSeason(this);
    connect(m_season, &OpenSeason::statusShown, this, &Main_frm::showStatus);
    setObjectName(QStringLiteral("Main_frm"));
    setWindowTitle(Messages::applicationTitle());
    setWindowIcon(programIcon());
    setAttribute(Qt::WA_DeleteOnClose);

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    // Which child opens maximised is decided when it opens (addChild), not on each activation.
    m_mdi->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    setCentralWidget(m_mdi);

    m_reportRunner = new ReportRunner(*m_season, this);
    m_reportRunner->setObjectName(QStringLiteral("CrystalReport1"));

    buildMenus();
    buildToolBar();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    m_seasonShown = new QLabel(this);
    m_seasonShown->setObjectName(QStringLiteral("SeasonFolder"));
    statusBar()->addPermanentWidget(m_seasonShown);

    // 9360 x 6330 twips at design, centred on the screen, unless a size and place were kept.
    if (!restoreGeometry(QSettings().value(GeometryKey).toByteArray())) {
        resize(960, 660);
        Windows::centreOnScreen(this);
    }

    if (!seasonFolder.isEmpty())
        openSeason(seasonFolder);
    showSeasonState();
}

Main_frm::~Main_frm()
{
    Windows::setHost(nullptr);
}

QString Main_frm::seasonFolder() const
{
    return m_season->folder();
}

QAction *Main_frm::command(QMenu *menu, const QString &name, const QString &caption,
                           void (Main_frm::*handler)())
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, handler);
    return action;
}

void Main_frm::buildMenus()
{
    QMenu *file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("file"));
    buildSeasonMenu(file);
    m_seasonCommands << command(file, QStringLiteral("ImportLines"), tr("Import Lines\u2026"),
                                &Main_frm::ImportLines_Click);
    m_seasonCommands << command(file, QStringLiteral("ImportBoxScores"),
                                tr("Import Box Scores\u2026"), &Main_frm::ImportBoxScores_Click)
                     << command(file, QStringLiteral("ExportBoxScores"),
                                tr("Export Box Scores\u2026"), &Main_frm::ExportBoxScores_Click);
    m_seasonCommands << command(file, QStringLiteral("PreviousSeason"), tr("Previous Season\u2026"),
                                &Main_frm::PreviousSeason_Click);
    m_seasonCommands << command(file, QStringLiteral("ImportBets"), tr("Import Bets\u2026"),
                                &Main_frm::ImportBets_Click)
                     << command(file, QStringLiteral("ExportBets"), tr("Export Bets\u2026"),
                                &Main_frm::ExportBets_Click);
    m_seasonCommands << command(file, QStringLiteral("RestoreBackup"), tr("Restore Backup\u2026"),
                                &Main_frm::RestoreBackup_Click);
    command(file, QStringLiteral("Settings"), tr("Se&ttings\u2026"), &Main_frm::Settings_Click);
    command(file, QStringLiteral("xit"), tr("&Exit"), &Main_frm::xit_Click);

    QMenu *menu = menuBar()->addMenu(tr("&Menu"));
    menu->setObjectName(QStringLiteral("Menu"));
    m_seasonCommands << command(menu, QStringLiteral("ES"), tr("Enter Statistics"),
                                &Main_frm::ES_Click)
                     << command(menu, QStringLiteral("Matchups"), tr("View This Weeks Matchups"),
                                &Main_frm::Matchups_Click)
                     << command(menu, QStringLiteral("scores"), tr("View Scores"),
                                &Main_frm::scores_Click)
                     << command(menu, QStringLiteral("WeeksLines"), tr("This Week's Lines"),
                                &Main_frm::WeeksLines_Click)
                     << command(menu, QStringLiteral("PostedGames"), tr("Posted Games\u2026"),
                                &Main_frm::PostedGames_Click)
                     << command(menu, QStringLiteral("GoToGame"), tr("Go to Game\u2026"),
                                &Main_frm::GoToGame_Click);
    m_seasonCommands << command(menu, QStringLiteral("MyBets"), tr("My Bets\u2026"),
                                &Main_frm::MyBets_Click);

    // Alt+A is About's.
    QMenu *maint = menuBar()->addMenu(tr("Mai&ntainance"));
    maint->setObjectName(QStringLiteral("Maint"));
    m_seasonCommands << command(maint, QStringLiteral("Schedule"), tr("Edit Schedule"),
                                &Main_frm::Schedule_Click)
                     << command(maint, QStringLiteral("URLManager"), tr("URL Manager"),
                                &Main_frm::URLManager_Click)
                     << command(maint, QStringLiteral("VerifySeason"), tr("Verify Season"),
                                &Main_frm::VerifySeason_Click);

    menuBar()->addMenu(new WindowMenu(m_mdi, this));

    QMenu *help = menuBar()->addMenu(tr("&About"));
    help->setObjectName(QStringLiteral("Help"));
    command(help, QStringLiteral("gowww"), MakerSite::caption(), &Main_frm::gowww_Click);
    command(help, QStringLiteral("about"), tr("About"), &Main_frm::about_Click);
}

void Main_frm::buildSeasonMenu(QMenu *file)
{
    command(file, QStringLiteral("NewSeason"), tr("New Season\u2026"), &Main_frm::askNewSeason);
    command(file, QStringLiteral("OpenSeason"), tr("Open Season\u2026"), &Main_frm::askOpenSeason);
    m_recentSeasons = file->addMenu(tr("Recent Seasons"));
    m_recentSeasons->setObjectName(QStringLiteral("RecentSeasons"));
    connect(m_recentSeasons, &QMenu::aboutToShow, this, &Main_frm::listRecentSeasons);
    QAction *closing = file->addAction(tr("Close Season"));
    closing->setObjectName(QStringLiteral("CloseSeason"));
    connect(closing, &QAction::triggered, this, &Main_frm::closeSeason);
    m_seasonCommands << closing;
    file->addSeparator();
}

void Main_frm::listRecentSeasons()
{
    m_recentSeasons->clear();
    for (const QString &folder : SeasonFolders::recent()) {
        QAction *entry = m_recentSeasons->addAction(QDir::toNativeSeparators(folder));
        connect(entry, &QAction::triggered, this, [this, folder] { openSeason(folder); });
    }
    if (m_recentSeasons->isEmpty())
        m_recentSeasons->addAction(tr("(none yet)"))->setEnabled(false);
}

void Main_frm::buildToolBar()
{
    m_toolBar = addToolBar(QStringLiteral("Toolbar1"));
    m_toolBar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolBar->setMovable(false);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct
    {
        const char *caption;
        const char *tooltip;
    } buttons[] = {
        {QT_TR_NOOP("Enter Statistics"), QT_TR_NOOP("Enter Statistics")},
        {QT_TR_NOOP("Matchups"), QT_TR_NOOP("Matchups")},
        {QT_TR_NOOP("Check Lines"), QT_TR_NOOP("Check Lines!")},
        {QT_TR_NOOP("Check Weather"), QT_TR_NOOP("Get Current Weather!")},
        {QT_TR_NOOP("Tips"), QT_TR_NOOP("Tip of The Day!!!!!!")},
    };
    for (int i = 0; i < 5; ++i) {
        QAction *button = m_toolBar->addAction(tr(buttons[i].caption));
        button->setToolTip(tr(buttons[i].tooltip));
        button->setObjectName(QStringLiteral("Toolbar1_Button%1").arg(i + 1));
        const int index = i + 1;
        connect(button, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        if (index != 5) // the tips need no season
            m_seasonCommands << button;
    }

    m_toolBar->addSeparator();
    m_reportList = new QComboBox(m_toolBar);
    m_reportList->setObjectName(QStringLiteral("Combo1"));
    m_reportList->setMinimumWidth(150);
    ReportList::fill(m_reportList);
    // activated fires for list picks and arrow-key steps, never for setCurrentIndex.
    connect(m_reportList, &QComboBox::activated, this, &Main_frm::Combo1_Click);
    m_toolBar->addWidget(m_reportList);
}

QMdiSubWindow *Main_frm::addChild(QWidget *window, Windows::Placement placement)
{
    const QList<QMdiSubWindow *> before = m_mdi->subWindowList();
    const bool overMaximised =
        std::any_of(before.cbegin(), before.cend(), [](const QMdiSubWindow *sub) {
            return sub->isVisible() && sub->isMaximized();
        });
    const QSize chosen = window->testAttribute(Qt::WA_Resized) ? window->size() : QSize();
    QMdiSubWindow *sub = m_mdi->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // The work area sizes a child to its size hint; a window that chose a size keeps it.
    if (chosen.isValid())
        sub->resize(sub->sizeHint() - window->sizeHint() + chosen);
    // A window that closes itself takes its frame in the work area with it.
    connect(window, &QObject::destroyed, sub, [sub] { sub->close(); });
    // The Window menu's Close has the keys; the child's own menu would make them ambiguous.
    if (QMenu *own = sub->systemMenu()) {
        for (QAction *entry : own->actions())
            entry->setShortcuts({});
    }

    if (placement == Windows::Placement::Strip) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                            Qt::WindowStaysOnTopHint);
        sub->adjustSize();
        sub->setFixedSize(sub->size());
        sub->move(0, 0);
        sub->show();
        return sub;
    }
    if (overMaximised) {
        sub->showMaximized();
        return sub;
    }
    const QSize room = m_mdi->viewport()->size();
    sub->resize(sub->size().boundedTo(room));
    sub->show();
    // The work area cascades new windows; pull one back in where the cascade runs off its edge.
    const QRect placed = sub->geometry();
    sub->move(std::max(0, std::min(placed.x(), room.width() - placed.width())),
              std::max(0, std::min(placed.y(), room.height() - placed.height())));
    return sub;
}

void Main_frm::showStatus(const QString &text)
{
    statusBar()->showMessage(text, 15000);
}

void Main_frm::Toolbar1_ButtonClick(int index)
{
    switch (index) {
    case 1:
        ES_Click();
        break;
    case 2:
        Matchups_Click();
        break;
    case 3:
        Lines_Click();
        break;
    case 4:
        Weather_Click();
        break;
    case 5:
        Tips_Click();
        break;
    default:
        break;
    }
}

void Main_frm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        m_shownOnce = true;
        showSeasonState();
    }
}

void Main_frm::closeEvent(QCloseEvent *event)
{
    if (!closeForGood()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

bool Main_frm::closeForGood()
{
    if (!Windows::closeAll())
        return false;
    QSettings().setValue(GeometryKey, saveGeometry());
    // The lock goes now: File → Exit leaves the event loop before the frame is deleted.
    releaseSeasonAtExit();
    return true;
}

void Main_frm::releaseSeasonAtExit()
{
    const QSignalBlocker quiet(m_season);
    m_season->close();
}

bool Main_frm::openSeason(const QString &folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (!Windows::closeAll())
        return false;
    const bool opened = Messages::guard(this, [&] {
        const QString upgraded = m_season->open(path, ShippedData::path(QStringLiteral("reports")));
        if (!upgraded.isEmpty())
            showStatus(upgraded);
    });
    showSeasonState();
    return opened;
}

bool Main_frm::closeSeason()
{
    if (!Windows::closeAll())
        return false;
    m_season->close();
    showSeasonState();
    return true;
}

void Main_frm::showSeasonState()
{
    const bool open = m_season->isOpen();
    for (QAction *action : std::as_const(m_seasonCommands))
        action->setEnabled(open);
    m_seasonShown->setText(open ? tr("Season: %1").arg(QDir::toNativeSeparators(m_season->folder()))
                                : tr("No season open"));
    // The season by its folder's name, and where that folder is.
    const QFileInfo folder(m_season->folder());
    setWindowTitle(open ? tr("%1 \u2014 %2 (%3)")
                              .arg(Messages::applicationTitle(), folder.fileName(),
                                   QDir::toNativeSeparators(QFileInfo(folder.path()).fileName() +
                                                            QLatin1Char('/') + folder.fileName()))
                        : Messages::applicationTitle());
    m_reportList->setEnabled(open);
    if (!open && isVisible()) {
        frmFirstRun *firstRun = Windows::show<frmFirstRun>();
        connect(firstRun, &frmFirstRun::newSeasonAsked, this, &Main_frm::askNewSeason,
                Qt::UniqueConnection);
        connect(firstRun, &frmFirstRun::openSeasonAsked, this, &Main_frm::askOpenSeason,
                Qt::UniqueConnection);
    }
}

void Main_frm::askNewSeason()
{
    connect(Windows::show<frmNewSeason>(), &frmNewSeason::created, this, &Main_frm::openSeason,
            Qt::UniqueConnection);
}

void Main_frm::askOpenSeason()
{
    const QString start = m_season->isOpen() ? m_season->folder() : QDir::homePath();
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Open Season"), start);
    if (!folder.isEmpty())
        openSeason(folder);
}

void Main_frm::xit_Click()
{
    // Every window runs its closing steps, so typing not yet saved is asked about first.
    if (closeForGood())
        QCoreApplication::exit(0);
}

void Main_frm::ES_Click()
{
    Messages::guard(this, [this] { Windows::show<Statistics_Entry>(*m_season); });
}

void Main_frm::Matchups_Click()
{
    Messages::guard(this, [this] { Windows::show<Team_Matchups>(*m_season); });
}

void Main_frm::scores_Click()
{
    Messages::guard(this, [this] {
        runCatalogueEntry(this, ReportCatalogue::require(QStringLiteral("Scores")));
    });
}

void Main_frm::WeeksLines_Click()
{
    Messages::guard(this, [this] { Windows::show<This_Weeks_Lines>(*m_season); });
}

void Main_frm::ImportLines_Click()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import Lines"), QString(), tr("Game lists (*.csv)"));
    if (path.isEmpty())
        return;
    Messages::guard(this, [&] { Typed_Lines::importFile(*m_season, path); });
}

void Main_frm::ImportBoxScores_Click()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Import Box Scores"), QString(),
                                                      tr("Box scores (*.csv)"));
    if (path.isEmpty())
        return;
    Messages::guard(this, [&] {
        Import_Box_Scores dialog(*m_season, path, this);
        dialog.exec();
    });
}

void Main_frm::ExportBoxScores_Click()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Box Scores"), QString(),
                                                      tr("Box scores (*.csv)"));
    if (path.isEmpty())
        return;
    Messages::guard(this, [&] {
        const LeagueDatabase db({QStringLiteral("boxscores"), QStringLiteral("lines")},
                                LeagueDatabase::Mode::ReadOnly, m_season->databasePath());
        BoxScoreFile::writeFile(db, path);
        showStatus(tr("Every posted game was written to %1.").arg(path));
    });
}

void Main_frm::PreviousSeason_Click()
{
    Messages::guard(this, [this] { Windows::show<Previous_Season>(*m_season); });
}

void Main_frm::ImportBets_Click()
{
    const QString path =
        QFileDialog::getOpenFileName(this, tr("Import Bets"), QString(), tr("Bets (*.csv)"));
    if (!path.isEmpty())
        importBets(path);
}

void Main_frm::ExportBets_Click()
{
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Export Bets"), QString(), tr("Bets (*.csv)"));
    if (!path.isEmpty())
        exportBets(path);
}

void Main_frm::importBets(const QString &path)
{
    Messages::guard(this, [&] {
        const LeagueDatabase db(BetCsv::tablesUsed(), LeagueDatabase::Mode::ReadWrite,
                                m_season->databasePath());
        const QString name = QFileInfo(path).fileName();
        const BetBook::Added added = BetCsv::importFile(db, path, name);
        m_season->notifyBetsChanged();
        QString outcome = added.stored == 1
                              ? tr("1 bet of %1 was stored.").arg(name)
                              : tr("%1 bets of %2 were stored.").arg(added.stored).arg(name);
        if (added.passedOver > 0)
            outcome += QLatin1Char(' ') +
                       (added.passedOver == 1
                            ? tr("1 bet already kept was passed over.")
                            : tr("%1 bets already kept were passed over.").arg(added.passedOver));
        m_season->showStatus(outcome);
    });
}

void Main_frm::exportBets(const QString &path)
{
    Messages::guard(this, [&] {
        const LeagueDatabase db(BetCsv::tablesUsed(), LeagueDatabase::Mode::ReadOnly,
                                m_season->databasePath());
        BetCsv::exportFile(db, path, m_season->folder());
        m_season->showStatus(tr("Every bet was written to %1.").arg(path));
    });
}

void Main_frm::PostedGames_Click()
{
    Messages::guard(this, [this] { Windows::show<Posted_Games>(*m_season); });
}

void Main_frm::MyBets_Click()
{
    Messages::guard(this, [this] { Windows::show<My_Bets>(*m_season); });
}

void Main_frm::GoToGame_Click()
{
    Messages::guard(this, [this] { Windows::show<Go_To_Game>(*m_season); });
}

void Main_frm::VerifySeason_Click()
{
    Messages::guard(this, [this] { Windows::show<Verify_Season>(*m_season); });
}

void Main_frm::RestoreBackup_Click()
{
    Messages::guard(this, [this] { Windows::show<Restore_Backup>(*m_season); });
}

void Main_frm::Schedule_Click()
{
    Messages::guard(this, [this] { Windows::show<Schedule_input>(*m_season); });
}

void Main_frm::URLManager_Click()
{
    Messages::guard(this, [this] { Windows::show<URL_Manager>(*m_season); });
}

void Main_frm::gowww_Click()
{
    const QString address = MakerSite::address();
    launchAndReport(*m_season, address, tr("maker's site address"),
                    tr("the setting Web/MakerSiteAddress"));
}

void Main_frm::about_Click()
{
    Messages::guard(this, [] { Windows::show<frmAbout>(); });
}

void Main_frm::Lines_Click()
{
    Messages::guard(this, [this] { Windows::show<Line_frm>(*m_season); });
}

void Main_frm::Weather_Click()
{
    Messages::guard(this, [this] { Windows::show<Weather_frm>(*m_season); });
}

void Main_frm::Settings_Click()
{
    Windows::show<Settings_Dialog>();
}

void Main_frm::Tips_Click()
{
    Messages::guard(this, [] { Windows::show<frmTip>(); });
}

void Main_frm::Combo1_Click(int)
{
    if (const auto entry = ReportCatalogue::find(m_reportList->currentText()))
        Messages::guard(this, [&] { runCatalogueEntry(this, *entry); });
}
