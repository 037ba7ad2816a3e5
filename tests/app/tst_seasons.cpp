#include "support/BoxScoreFixture.h"
#include "support/EntryFormTyping.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"
#include "app/frmFirstRun.h"
#include "app/frmNewSeason.h"
#include "entry/ui/Statistics_Entry.h"
#include "reports/ui/ReportViewer.h"
#include "store/KelvaroError.h"
#include "store/NewSeason.h"
#include "store/Schema.h"
#include "store/SeasonFolders.h"
#include "store/SeasonLock.h"
#include "store/ShippedData.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using WindowTest::child;

class tst_Seasons : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startFolder_data();
    void startFolder();
    void withoutASeasonTheFrameOffersOne();
    void switchingClosesTheWindowsAndMovesTheLock();
    void recentSeasonsAreWrittenOnlyWhenTheyChange();
    void aFolderWithoutASeasonIsRefused();
    void closingTheSeason();
    void newSeasonShowsWhatItFoundBeforeWriting();
    void newSeasonKeepsItsControlsTogether_data();
    void newSeasonKeepsItsControlsTogether();
    void childrenOpenMaximisedOverAMaximisedOne();
    void weatherStripStaysWholeAtTheTopLeft();
    void windowMenu();
    void frameKeepsItsPlace();
    void enterPressesTheFocusedButton();
    void nothingIsWrittenWhereTheProgramRuns();
    void theFrameCarriesTheIcon();

private:
    // The frame, on the season in `folder` when one is given.
    Main_frm *openFrame(const QString &folder = QString());
    QAction *action(const char *name) const { return child<QAction>(m_frame, name); }
    QMdiSubWindow *subOf(QWidget *window) const
    {
        return qobject_cast<QMdiSubWindow *>(window->parentWidget());
    }

    WindowTest::MessageCatcher m_messages;
    QPointer<Main_frm> m_frame;
    QString m_startDir;
};

void tst_Seasons::init()
{
    m_startDir = QDir::currentPath();
    QSettings().clear();
    m_messages.start(true);
}

void tst_Seasons::cleanup()
{
    WindowTest::closeEverything();
    QDir::setCurrent(m_startDir);
}

Main_frm *tst_Seasons::openFrame(const QString &folder)
{
    m_frame = new Main_frm(folder);
    m_frame->show();
    if (!QTest::qWaitForWindowExposed(m_frame))
        qFatal("the frame did not show");
    return m_frame;
}

void tst_Seasons::startFolder_data()
{
    QTest::addColumn<QString>("argument"); // "-": none given
    QTest::addColumn<bool>("hereIsASeason");
    QTest::addColumn<bool>("openedOne");
    QTest::addColumn<QString>("expected"); // "here", "recent", "argument" or "none"
    QTest::newRow("the folder given, season or not") << "given" << true << true << "argument";
    QTest::newRow("this folder when it holds a season") << "-" << true << true << "here";
    QTest::newRow("else the season opened last") << "-" << false << true << "recent";
    QTest::newRow("else none") << "-" << false << false << "none";
}

void tst_Seasons::startFolder()
{
    QFETCH(QString, argument);
    QFETCH(bool, hereIsASeason);
    QFETCH(bool, openedOne);
    QFETCH(QString, expected);
    QTemporaryDir here, given;
    TestSeason recent;
    QDir::setCurrent(here.path());
    if (hereIsASeason)
        NewSeason::create(here.path(), TestSeason::smallLeague(),
                          ShippedData::path(QStringLiteral("reports")));
    if (openedOne)
        SeasonFolders::remember(recent.path());
    const std::optional<QString> folder = SeasonFolders::atStart(
        argument == QLatin1String("-") ? std::nullopt : std::optional<QString>(given.path()));
    const QHash<QString, QString> places = {{QStringLiteral("here"), here.path()},
                                            {QStringLiteral("recent"), recent.path()},
                                            {QStringLiteral("argument"), given.path()}};
    QCOMPARE(folder.has_value(), expected != QLatin1String("none"));
    if (folder)
        QCOMPARE(QDir(*folder).canonicalPath(), QDir(places.value(expected)).canonicalPath());
}

void tst_Seasons::withoutASeasonTheFrameOffersOne()
{
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    openFrame();
    QTRY_VERIFY(Windows::open<frmFirstRun>());
    for (const char *name : {"ES", "Matchups", "scores", "Schedule", "URLManager", "CloseSeason",
                             "Toolbar1_Button1", "Toolbar1_Button4"})
        QVERIFY2(!action(name)->isEnabled(), name);
    QVERIFY(action("Toolbar1_Button5")->isEnabled()); // the tips need no season
    QVERIFY(!child<QComboBox>(m_frame, "Combo1")->isEnabled());
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(QDir(empty.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

void tst_Seasons::switchingClosesTheWindowsAndMovesTheLock()
{
    TestSeason first;
    QTemporaryDir secondDir;
    NewSeason::create(secondDir.path(), TestSeason::smallLeague(),
                      ShippedData::path(QStringLiteral("reports")));
    const QString second = QDir(secondDir.path()).absolutePath();
    openFrame(first.path());
    QCOMPARE(m_frame->seasonFolder(), QDir(first.path()).absolutePath());
    QVERIFY_THROWS_EXCEPTION(KelvaroError, SeasonLock(first.path()));
    action("scores")->trigger();
    QVERIFY(m_frame->findChild<ReportViewer *>());

    QVERIFY(m_frame->openSeason(second));
    QTRY_VERIFY(!m_frame->findChild<ReportViewer *>());
    QCOMPARE(QDir::currentPath(), m_startDir); // the season is not worked in from there
    QCOMPARE(m_frame->seasonFolder(), second);
    QVERIFY(SeasonLock(first.path()).isHeld()); // released
    QVERIFY_THROWS_EXCEPTION(KelvaroError, SeasonLock(secondDir.path()));
    QCOMPARE(SeasonFolders::recent(), (QStringList{second, QDir(first.path()).absolutePath()}));

    auto *recent = child<QMenu>(m_frame, "RecentSeasons");
    emit recent->aboutToShow();
    QCOMPARE(recent->actions().size(), 2);
    recent->actions().at(1)->trigger();
    QCOMPARE(m_frame->seasonFolder(), QDir(first.path()).absolutePath());
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_Seasons::recentSeasonsAreWrittenOnlyWhenTheyChange()
{
    // The settings file is replaced whole when written, so its inode tells a write.
    const auto settingsFile = [] {
        struct stat info
        {
        };
        return ::stat(QFile::encodeName(QSettings().fileName()).constData(), &info) == 0
                   ? info.st_ino
                   : ino_t(0);
    };
    TestSeason first, second;
    const QString a = QDir(first.path()).absolutePath();
    const QString b = QDir(second.path()).absolutePath();
    SeasonFolders::remember(a);
    SeasonFolders::remember(b);
    const ino_t written = settingsFile();
    QVERIFY(written != 0);

    SeasonFolders::remember(b); // the season opened last, again
    QCOMPARE(settingsFile(), written);
    QCOMPARE(SeasonFolders::recent(), (QStringList{b, a}));

    SeasonFolders::remember(a);
    QVERIFY(settingsFile() != written);
    QCOMPARE(SeasonFolders::recent(), (QStringList{a, b}));

    // A season gone from the list kept is dropped from it when the first is opened again.
    QVERIFY(QFile::remove(second.databasePath()));
    const ino_t before = settingsFile();
    SeasonFolders::remember(a);
    QVERIFY(settingsFile() != before);
    QCOMPARE(QSettings().value(QStringLiteral("Seasons/Recent")).toStringList(), QStringList{a});
}

void tst_Seasons::aFolderWithoutASeasonIsRefused()
{
    TestSeason season;
    QTemporaryDir empty;
    openFrame(season.path());
    QVERIFY(!m_frame->openSeason(empty.path()));
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.constFirst().text.startsWith(QStringLiteral("There is no season in")),
             qPrintable(m_messages.shown.constFirst().text));
    QCOMPARE(m_frame->seasonFolder(), QDir(season.path()).absolutePath());
    QVERIFY(action("ES")->isEnabled());
}

void tst_Seasons::closingTheSeason()
{
    TestSeason season;
    openFrame(season.path());
    action("ES")->trigger();
    QTRY_VERIFY(Windows::open<Statistics_Entry>());
    action("CloseSeason")->trigger();
    QTRY_VERIFY(!Windows::open<Statistics_Entry>());
    QVERIFY(m_frame->seasonFolder().isEmpty());
    QVERIFY(!action("ES")->isEnabled());
    QVERIFY(Windows::open<frmFirstRun>());
    QVERIFY(SeasonLock(season.path()).isHeld());
}

void tst_Seasons::newSeasonShowsWhatItFoundBeforeWriting()
{
    TestSeason current;
    QTemporaryDir place;
    const QString folder = QDir(place.path()).filePath(QStringLiteral("1999"));
    openFrame(current.path());
    action("NewSeason")->trigger();
    auto *dialog = Windows::open<frmNewSeason>();
    QVERIFY(dialog);
    auto *create = child<QPushButton>(dialog, "Create");
    QVERIFY(!create->isEnabled()); // no folder yet
    WindowTest::typeInto(child<QLineEdit>(dialog, "Folder"), folder);
    auto *schedule = child<QLineEdit>(dialog, "ScheduleFile");
    WindowTest::typeInto(schedule, qEnvironmentVariable("KELVARO_SHARED_DATA") +
                                       QStringLiteral("/nflverse-games-1999.csv"));
    emit schedule->editingFinished();
    const QString found = child<QLabel>(dialog, "Found")->text();
    QVERIFY2(found.contains(QStringLiteral("Season 1999. League: 31 teams in 6 divisions")) &&
                 found.contains(QStringLiteral("weeks (1 to")),
             qPrintable(found));
    // The league follows the schedule's season unless one is picked.
    schedule->clear();
    WindowTest::typeInto(schedule, TestSeason::gamesFile(2023));
    emit schedule->editingFinished();
    QVERIFY2(
        child<QLabel>(dialog, "Found")
            ->text()
            .startsWith(QStringLiteral("Season 2023. League: 32 teams in 8 divisions.\nSchedule: "
                                       "22 weeks (1 to 22), 285 games.")),
        qPrintable(child<QLabel>(dialog, "Found")->text()));
    schedule->clear();
    WindowTest::typeInto(schedule, qEnvironmentVariable("KELVARO_SHARED_DATA") +
                                       QStringLiteral("/nflverse-games-1999.csv"));
    emit schedule->editingFinished();
    QVERIFY(!QFileInfo::exists(folder)); // nothing written yet
    QVERIFY(create->isEnabled());

    QTest::mouseClick(create, Qt::LeftButton);
    QCOMPARE(m_frame->seasonFolder(), QDir::cleanPath(folder));
    QTRY_VERIFY(!Windows::open<frmNewSeason>());
    QVERIFY(SeasonFolders::holdsSeason(folder));
    // The file's lines come in with its schedule.
    const LeagueDatabase season({}, LeagueDatabase::Mode::ReadWrite,
                                LeagueDatabase::pathIn(m_frame->seasonFolder()));
    QVERIFY(season.prepare(QStringLiteral("SELECT Away FROM Schedule WHERE Week = 1")).exec());
    QSqlQuery lines = season.prepare(QStringLiteral("SELECT COUNT(*) FROM lines"));
    QVERIFY(lines.exec() && lines.next());
    QVERIFY2(lines.value(0).toInt() > 200, qPrintable(lines.value(0).toString()));
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_Seasons::newSeasonKeepsItsControlsTogether_data()
{
    QTest::addColumn<QSize>("size"); // 0 by 0: as it opens; negative: maximised
    QTest::newRow("as it opens") << QSize(0, 0);
    QTest::newRow("maximised") << QSize(-1, -1);
    QTest::newRow("wide and low") << QSize(1300, 250);
    QTest::newRow("narrow and tall") << QSize(560, 700);
    QTest::newRow("below its least size") << QSize(120, 60);
}

// However big the window is made, its controls stay whole, apart and together in its middle, as
// they were when it opened.
void tst_Seasons::newSeasonKeepsItsControlsTogether()
{
    QFETCH(QSize, size);
    openFrame();
    action("NewSeason")->trigger();
    QDialog *dialog = Windows::open<frmNewSeason>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const auto controls = [dialog] {
        QList<QWidget *> found;
        for (const char *name : {"Folder", "BrowseFolder", "League", "ScheduleFile",
                                 "BrowseSchedule", "Season", "Found", "Create", "Cancel"})
            found << child<QWidget>(dialog, name);
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (label->buddy())
                found << label;
        }
        return found;
    };
    const auto placeOf = [dialog](const QWidget *control) {
        return QRect(control->mapTo(dialog, QPoint()), control->size());
    };
    const auto nameOf = [](const QWidget *control) {
        const auto *caption = qobject_cast<const QLabel *>(control);
        return caption && caption->buddy() ? caption->text() : control->objectName();
    };
    const auto extent = [&] {
        QRect all;
        for (const QWidget *control : controls())
            all |= placeOf(control);
        return all;
    };
    const QRect opened = extent();
    const int openedWidth = dialog->width();
    if (size.width() < 0)
        dialog->showMaximized();
    else if (!size.isEmpty())
        dialog->resize(size);
    QTRY_VERIFY(size.width() >= 0 || dialog->isMaximized());
    QCoreApplication::processEvents();

    const QList<QWidget *> placed = controls();
    QCOMPARE(placed.size(), 13);
    for (int i = 0; i < placed.size(); ++i) {
        const QRect place = placeOf(placed.at(i));
        QVERIFY2(placed.at(i)->isVisible() && dialog->rect().contains(place),
                 qPrintable(nameOf(placed.at(i))));
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(
                !place.intersects(placeOf(placed.at(j))),
                qPrintable(nameOf(placed.at(i)) + QStringLiteral(" over ") + nameOf(placed.at(j))));
    }
    const QRect all = extent();
    const QRect window = dialog->rect();
    QVERIFY2(std::abs(all.left() - (window.right() - all.right())) <= 1 &&
                 std::abs(all.top() - (window.bottom() - all.bottom())) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                            .arg(all.left())
                            .arg(all.top())
                            .arg(all.width())
                            .arg(all.height())
                            .arg(window.width())
                            .arg(window.height())));
    if (window.width() >= openedWidth)
        QVERIFY(all.width() >= opened.width());
    QVERIFY(all.height() <= opened.height());
}

void tst_Seasons::childrenOpenMaximisedOverAMaximisedOne()
{
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    openFrame(season.path());
    action("ES")->trigger();
    QTRY_VERIFY(Windows::open<Statistics_Entry>());
    QMdiSubWindow *entry = subOf(Windows::open<Statistics_Entry>());
    QTRY_VERIFY(entry->isMaximized());

    action("scores")->trigger();
    QMdiSubWindow *report = subOf(m_frame->findChild<ReportViewer *>());
    QTRY_VERIFY(report->isMaximized());
    QCOMPARE(report->size(), m_frame->mdiArea()->viewport()->size());
    QVERIFY(entry->isMaximized());

    report->showNormal();
    QTRY_VERIFY(!report->isMaximized());
    QVERIFY(entry->isMaximized());
    report->close();
    QTRY_VERIFY(!m_frame->findChild<ReportViewer *>());
    QVERIFY(entry->isMaximized());
    QCOMPARE(entry->size(), m_frame->mdiArea()->viewport()->size());

    // Over a window that is not maximised, a report opens at its own size.
    action("CloseAll")->trigger();
    QTRY_VERIFY(m_frame->mdiArea()->subWindowList().isEmpty());
    action("scores")->trigger();
    QVERIFY(!subOf(m_frame->findChild<ReportViewer *>())->isMaximized());
}

void tst_Seasons::weatherStripStaysWholeAtTheTopLeft()
{
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    openFrame(season.path());
    action("ES")->trigger();
    QTRY_VERIFY(Windows::open<Statistics_Entry>());
    action("Toolbar1_Button4")->trigger();
    QWidget *weather = Windows::find(QStringLiteral("Weather_frm"));
    QVERIFY(weather);
    QMdiSubWindow *strip = subOf(weather);
    QCOMPARE(strip->pos(), QPoint(0, 0));
    QVERIFY(!strip->isMaximized());
    QVERIFY(strip->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(weather->width() >= weather->sizeHint().width());
    QVERIFY(subOf(Windows::open<Statistics_Entry>())->isMaximized());
}

void tst_Seasons::windowMenu()
{
    TestSeason season;
    openFrame(season.path());
    auto *menu = child<QMenu>(m_frame, "Window");
    QCOMPARE(menu->title(), QStringLiteral("&Window"));
    QCOMPARE(action("CloseWindow")->shortcuts(),
             (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4),
                                  QKeySequence(Qt::CTRL | Qt::Key_W)}));
    action("scores")->trigger();
    child<QComboBox>(m_frame, "Combo1")->setCurrentIndex(0);
    emit child<QComboBox>(m_frame, "Combo1")->activated(0);
    QCOMPARE(m_frame->mdiArea()->subWindowList().size(), 2);

    emit menu->aboutToShow();
    QStringList listed;
    for (QAction *entry : menu->actions()) {
        if (entry->isCheckable())
            listed << entry->text();
    }
    QCOMPARE(listed,
             (QStringList{QStringLiteral("&1 Scores"), QStringLiteral("&2 Power Rankings")}));

    QMdiSubWindow *active = m_frame->mdiArea()->activeSubWindow();
    QTest::keyClick(active->widget(), Qt::Key_Tab, Qt::ControlModifier);
    QVERIFY(m_frame->mdiArea()->activeSubWindow() != active);
    QTest::keyClick(m_frame->mdiArea()->activeSubWindow()->widget(), Qt::Key_W,
                    Qt::ControlModifier);
    QTRY_COMPARE(m_frame->mdiArea()->subWindowList().size(), 1);
    action("CloseAll")->trigger();
    QTRY_VERIFY(m_frame->mdiArea()->subWindowList().isEmpty());
}

void tst_Seasons::frameKeepsItsPlace()
{
    TestSeason season;
    openFrame(season.path());
    m_frame->setGeometry(QRect(40, 50, 800, 600));
    m_frame->close();
    QTRY_VERIFY(m_frame.isNull());
    openFrame(season.path());
    QCOMPARE(m_frame->size(), QSize(800, 600));
}

void tst_Seasons::enterPressesTheFocusedButton()
{
    QTemporaryDir empty;
    QDir::setCurrent(empty.path());
    openFrame();
    QTRY_VERIFY(Windows::open<frmFirstRun>());
    auto *newSeason = child<QPushButton>(Windows::open<frmFirstRun>(), "NewSeason");
    newSeason->setFocus();
    QTest::keyClick(newSeason, Qt::Key_Return);
    auto *dialog = Windows::open<frmNewSeason>();
    QVERIFY(dialog);
    auto *cancel = child<QPushButton>(dialog, "Cancel");
    cancel->setFocus();
    QTest::keyClick(cancel, Qt::Key_Return);
    QTRY_VERIFY(!Windows::open<frmNewSeason>());
}

// The season's windows write in its folder only, whatever folder the program was started in.
void tst_Seasons::nothingIsWrittenWhereTheProgramRuns()
{
    QTemporaryDir here;
    QDir::setCurrent(here.path());
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    openFrame(season.path());

    action("Schedule")->trigger();
    QWidget *schedule = Windows::find(QStringLiteral("Schedule_input"));
    QVERIFY(schedule);
    WindowTest::scheduleBox(schedule, 2)->setEditText(QStringLiteral("Green Bay"));
    WindowTest::scheduleBox(schedule, 3)->setEditText(QStringLiteral("St. Louis"));
    QTest::mouseClick(child<QPushButton>(schedule, "SSCommand3"), Qt::LeftButton);
    schedule->close();

    action("ES")->trigger();
    QTRY_VERIFY(Windows::open<Statistics_Entry>());
    EntryFormTyping::saveBoxScore(Windows::open<Statistics_Entry>(), validBoxScore());
    QWidget *spread = Windows::find(QStringLiteral("Spread_Coverage"));
    QVERIFY(spread);
    QTest::mouseClick(child<QPushButton>(spread, "SSCommand1"), Qt::LeftButton);

    action("scores")->trigger();
    auto *viewer = m_frame->findChild<ReportViewer *>();
    QVERIFY(viewer);
    QString savedTo;
    viewer->setFileNameAnswer([&](const QString &suggested) { return savedTo = suggested; });
    viewer->saveAsCsv();
    m_frame->close();
    QTRY_VERIFY(m_frame.isNull());

    QCOMPARE(
        season
            .value(
                QStringLiteral("SELECT %1 FROM Schedule WHERE Week = 1").arg(Schema::homeField(2)))
            .toString(),
        QStringLiteral("St. Louis"));
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM scores")).toInt(), 1);
    QCOMPARE(QFileInfo(savedTo).absolutePath(), QDir(season.path()).absolutePath());
    QVERIFY(QFile::exists(savedTo));
    QCOMPARE(QDir::current(), QDir(here.path()));
    QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
    QVERIFY(m_messages.shown.isEmpty());
}

// The icon is rendered at build time; a size missing or drawn empty would pass unseen.
void tst_Seasons::theFrameCarriesTheIcon()
{
    openFrame();
    const QIcon icon = m_frame->windowIcon();
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}}));
    for (const QSize &size : icon.availableSizes()) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        // The green field near its left edge, between two lines; the corners clear.
        QCOMPARE(image.pixelColor(size.width() / 16, size.height() * 3 / 8).name(),
                 QStringLiteral("#1d5c2e"));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }
}

QTEST_MAIN(tst_Seasons)
#include "tst_seasons.moc"
