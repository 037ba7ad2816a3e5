#include "TeamRecords.h"

#include "support/TestSeason.h"

#include "app/Main_frm.h"
#include "matchups/ui/Team_Matchups.h"
#include "reports/ui/ReportRunner.h"
#include "store/League.h"
#include "store/SeasonProgress.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

constexpr int Week = 5;
constexpr int NoStop = 16;
constexpr int NoProgressFile = 0;
const QStringList SheetFields = {
    QStringLiteral("game"),  QStringLiteral("Away"),  QStringLiteral("Home"),
    QStringLiteral("SRW"),   QStringLiteral("SRL"),   QStringLiteral("SRT"),
    QStringLiteral("DIVA"),  QStringLiteral("DIVAW"), QStringLiteral("DIVAL"),
    QStringLiteral("DIVAT"), QStringLiteral("DIVH"),  QStringLiteral("DIVHW"),
    QStringLiteral("DIVHL"), QStringLiteral("DIVHT")};

QList<QStringList> sheetOf(const TestSeason &season)
{
    QList<QStringList> rows;
    for (int game = 1; game <= 15; ++game) {
        QStringList row;
        for (const QString &field : SheetFields)
            row << season
                       .value(QStringLiteral("SELECT %1 FROM this_weeks_games WHERE game = ?")
                                  .arg(field),
                              {game})
                       .toString();
        rows << row;
    }
    return rows;
}

// Rows that only an earlier build could have written.
void fillSheetWithOldRows(const TestSeason &season)
{
    season.exec(
        QStringLiteral("UPDATE this_weeks_games SET Away = 'Old away ' || game, Home = 'Old home', "
                       "SRW = 90 + game, SRL = 91, SRT = 92, DIVA = 'Old', DIVAW = 93, DIVAL = 94, "
                       "DIVAT = 95, DIVH = 'Old', DIVHW = 96, DIVHL = 97, DIVHT = 98"));
}

// Slot n holds league team 2n - 1 at team 2n, and the away team's series against the home team is
// n - (20 + n) - (40 + n); the away team of slot `stop` is "No Game", the slots after it keep
// their games, which the walk must not reach.
QList<QStringList> scheduleWeek(const TestSeason &season, const QVector<League::Team> &league,
                                int stop)
{
    QList<QStringList> expected = sheetOf(season);
    const QStringList noRecord = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
    for (int n = 1; n <= 15; ++n) {
        const int a = 2 * (n - 1), h = a + 1;
        const League::Team &away = league.at(a), &home = league.at(h);
        season.exec(
            QStringLiteral("UPDATE %1 SET Wins = ?, Losses = ?, Ties = ? WHERE Opponent = ?")
                .arg(LeagueDatabase::quoteIdentifier(away.name)),
            {n, 20 + n, 40 + n, home.name});
        season.setGame(Week, n, n == stop ? League::noGame() : away.name, home.name);
        if (n < stop)
            expected[n - 1] = QStringList{QString::number(n),
                                          away.name,
                                          home.name,
                                          QString::number(n),
                                          QString::number(20 + n),
                                          QString::number(40 + n),
                                          home.division} +
                              TeamRecords::against(a + 1, home.division) +
                              QStringList{away.division} +
                              TeamRecords::against(h + 1, away.division);
        else if (n == stop)
            expected[n - 1] = QStringList{QString::number(n), League::noGame(), home.name} +
                              noRecord + QStringList{QString()} + noRecord +
                              QStringList{QString()} + noRecord;
    }
    return expected;
}

} // namespace

class tst_TeamMatchups : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void waitMessage();
    void build_data();
    void build();
    void focusLossBeforeTheFirstTick();
    void reportWindowTakesTheFocusAndTheWaitCloses();
    void buildingTwiceGivesTheSameSheet();

private:
    // Opens the window through a command of the main frame and follows its report request.
    QPointer<Team_Matchups> open(const Main_frm &frame, const QString &command);
    // The build's timer, fired at once instead of after its second: the window's one-second
    // delay is checked by waitMessage.
    static QTimer *tickNow(Team_Matchups *window);
    bool waitForTheTick() const;

    struct Request
    {
        QString file, shortTitle, longTitle;
        QWidget *parent = nullptr;
        QList<QStringList> sheet;
    };
    QList<Messages::Shown> m_messages; // shown before any report request
    QList<Request> m_requests;
    const TestSeason *m_season = nullptr;
};

void tst_TeamMatchups::init()
{
    m_messages.clear();
    m_requests.clear();
    // What the report engine does after the request is not the window's concern.
    Messages::setHandler([this](const Messages::Shown &shown) {
        if (m_requests.isEmpty())
            m_messages << shown;
        return false;
    });
}

void tst_TeamMatchups::cleanup()
{
    delete Windows::find(QStringLiteral("Team_Matchups")); // the frame of each test is its own
    Messages::setHandler({});
    m_season = nullptr;
}

QPointer<Team_Matchups> tst_TeamMatchups::open(const Main_frm &frame, const QString &command)
{
    frame.findChild<QAction *>(command)->trigger();
    auto *window = Windows::open<Team_Matchups>();
    if (!window)
        return {};
    auto *report = window->findChild<ReportRunner *>(QStringLiteral("CrystalReport1"));
    connect(report, &ReportRunner::runRequested, this, [this, report] {
        m_requests << Request{report->reportFileName(), report->windowTitle(),
                              report->reportTitle(), report->parentWindow(),
                              m_season ? sheetOf(*m_season) : QList<QStringList>()};
    });
    return window;
}

QTimer *tst_TeamMatchups::tickNow(Team_Matchups *window)
{
    auto *timer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    if (timer && timer->isActive())
        timer->start(0);
    return timer;
}

bool tst_TeamMatchups::waitForTheTick() const
{
    return QTest::qWaitFor([this] { return !m_requests.isEmpty() || !m_messages.isEmpty(); }, 5000);
}

void tst_TeamMatchups::waitMessage()
{
    TestSeason season;
    Main_frm frame(season.path());
    frame.show();
    const QPointer<Team_Matchups> window = open(frame, QStringLiteral("Matchups"));
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Team Matchups"));
    QVERIFY(window->isWindow());
    QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window->windowFlags().testFlag(Qt::Tool)); // not in the task bar
    const QRect screen = window->screen()->geometry();
    QCOMPARE(window->geometry().center(), screen.center());
    auto *label = window->findChild<QLabel *>(QStringLiteral("Label1"));
    QCOMPARE(label->text(), QStringLiteral("Please Wait Retrieving Data............"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(label->font().pointSize(), 18);
    // The message is on screen for a second before the build starts.
    const auto *timer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer);
    QCOMPARE(timer->interval(), 1000);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
}

void tst_TeamMatchups::build_data()
{
    QTest::addColumn<int>("cursorWeek");
    QTest::addColumn<int>("stop");         // the first slot whose away team is "No Game"
    QTest::addColumn<QString>("breakage"); // SQL that takes away what the build needs
    QTest::addColumn<QString>("message");  // empty: the sheet is built and the report requested

    QTest::newRow("fifteen games") << Week << NoStop << QString() << QString();
    QTest::newRow("No Game at slot 11") << Week << 11 << QString() << QString();
    QTest::newRow("No Game at slot 1")
        << Week << 1 << QString() << QStringLiteral("No games are scheduled for week 5.");
    QTest::newRow("missing progress file")
        << NoProgressFile << NoStop << QString()
        << QStringLiteral("The season progress file \"GTL.kv\" was not found");
    QTest::newRow("week without a Schedule row")
        << 30 << NoStop << QString() << QStringLiteral("No games are scheduled for week 30.");
    // Slot 7 is Kansas City at Oakland.
    QTest::newRow("missing series row")
        << Week << NoStop
        << QStringLiteral("DELETE FROM \"Kansas City\" WHERE Opponent = 'Oakland'")
        << QStringLiteral("Game 7 (Kansas City at Oakland): Table \"Kansas City\" has no row whose "
                          "Opponent is \"Oakland\".");
    QTest::newRow("missing series table")
        << Week << NoStop << QStringLiteral("DROP TABLE \"Kansas City\"")
        << QStringLiteral("has no table \"Kansas City\".");
    QTest::newRow("missing teaminfo row")
        << Week << NoStop << QStringLiteral("DELETE FROM teaminfo WHERE teamname = 'Oakland'")
        << QStringLiteral("Table \"teaminfo\" has no row whose teamname is \"Oakland\".");
    QTest::newRow("missing sheet row")
        << Week << NoStop << QStringLiteral("DELETE FROM this_weeks_games WHERE game = 9")
        << QStringLiteral("Table \"this_weeks_games\" has no row whose game is \"9\".");
}

void tst_TeamMatchups::build()
{
    QFETCH(int, cursorWeek);
    QFETCH(int, stop);
    QFETCH(QString, breakage);
    QFETCH(QString, message);

    const QVector<League::Team> league = TestSeason::league(1999);
    TestSeason season(league);
    m_season = &season;
    TeamRecords::giveEveryTeamItsRecords(season);
    fillSheetWithOldRows(season);
    const QList<QStringList> built = scheduleWeek(season, league, stop);
    if (cursorWeek == NoProgressFile) {
        // A season made before its database kept the cursor, opened read-only: the file is all.
        season.exec(QStringLiteral("DELETE FROM progress"));
        QVERIFY(QFile::remove(season.filePath(QStringLiteral("GTL.kv"))));
    } else
        season.setCursor(cursorWeek, 7); // the game of the cursor plays no part

    Main_frm frame(season.path());
    frame.show();
    // Broken while the season is open: opening it would have refused a missing table already.
    if (!breakage.isEmpty())
        season.exec(breakage);
    const QList<QStringList> before = sheetOf(season);
    const QPointer<Team_Matchups> window = open(frame, QStringLiteral("Matchups"));
    QVERIFY(window);
    QVERIFY(m_requests.isEmpty() && m_messages.isEmpty()); // nothing before the first tick
    QVERIFY(tickNow(window));
    QVERIFY(waitForTheTick());

    if (message.isEmpty()) {
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
        QCOMPARE(m_requests.size(), 1);
        const Request &request = m_requests.first();
        QCOMPARE(request.file, QStringLiteral("Kv_match_analysis.rpt"));
        QCOMPARE(request.shortTitle, QStringLiteral("Matchups"));
        QCOMPARE(request.longTitle, QStringLiteral("Kelvaro Team Matchups"));
        QCOMPARE(request.parent, &frame);
        QCOMPARE(request.sheet, built); // saved before the engine reads it
    } else {
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().text.contains(message), qPrintable(m_messages.first().text));
        QCOMPARE(sheetOf(season), before);
        QTRY_VERIFY(window.isNull()); // the message was its last word
        QVERIFY(m_requests.isEmpty());
    }
}

void tst_TeamMatchups::focusLossBeforeTheFirstTick()
{
    TestSeason season;
    m_season = &season;
    fillSheetWithOldRows(season);
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setCursor(1, 1);
    const QList<QStringList> before = sheetOf(season);

    Main_frm frame(season.path());
    frame.show();
    const QPointer<Team_Matchups> window = open(frame, QStringLiteral("Matchups"));
    QVERIFY(window);
    QTRY_VERIFY(window->isActiveWindow());
    const QPointer<QTimer> timer = window->findChild<QTimer *>(QStringLiteral("Timer1"));
    QVERIFY(timer && timer->isActive());
    frame.activateWindow();
    QTRY_VERIFY(window.isNull());
    QVERIFY(timer.isNull()); // gone with the window, so no tick can come
    QCoreApplication::processEvents();
    QVERIFY(m_requests.isEmpty());
    QVERIFY(m_messages.isEmpty());
    QCOMPARE(sheetOf(season), before);
}

void tst_TeamMatchups::reportWindowTakesTheFocusAndTheWaitCloses()
{
    TestSeason season;
    season.setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season.setCursor(1, 1);
    Main_frm frame(season.path());
    frame.show();
    const QPointer<Team_Matchups> window = open(frame, QStringLiteral("Matchups"));
    QVERIFY(window);
    QTRY_VERIFY(window->isActiveWindow());
    QVERIFY(tickNow(window));
    QVERIFY(waitForTheTick());
    QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
    QTRY_VERIFY(window.isNull());
    QVERIFY(Windows::find(QStringLiteral("ReportViewer Kv_match_analysis.rpt")));
    QVERIFY(frame.isActiveWindow());
}

void tst_TeamMatchups::buildingTwiceGivesTheSameSheet()
{
    TestSeason season;
    m_season = &season;
    season.setGame(2, 1, QStringLiteral("Buffalo"), QStringLiteral("St. Louis"));
    season.setGame(2, 2, QStringLiteral("Green Bay"), QStringLiteral("Miami"));
    season.exec(
        QStringLiteral("UPDATE \"Buffalo\" SET Wins = 2, Losses = 1 WHERE Opponent = 'St. Louis'"));
    season.exec(QStringLiteral("UPDATE teaminfo SET afceastwins = 3, nfccentralties = 1"));
    season.setCursor(2, 1);

    Main_frm frame(season.path());
    frame.show();
    QList<QList<QStringList>> sheets;
    for (const char *command : {"Matchups", "Toolbar1_Button2"}) {
        m_requests.clear();
        const QPointer<Team_Matchups> window = open(frame, QString::fromLatin1(command));
        QVERIFY(window);
        const QPointer<QTimer> timer = tickNow(window);
        QVERIFY(timer);
        QVERIFY(waitForTheTick());
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.value(0).text));
        QVERIFY(!timer || !timer->isActive()); // no second tick, no second request
        QCoreApplication::processEvents();
        QCOMPARE(m_requests.size(), 1);
        sheets << sheetOf(season);
        QEvent deactivate(QEvent::WindowDeactivate);
        if (window) // a report window may have taken the focus already
            QApplication::sendEvent(window, &deactivate);
        QTRY_VERIFY(window.isNull());
    }
    QCOMPARE(sheets.at(1), sheets.at(0));
    QCOMPARE(sheets.at(0).at(0).mid(1, 5),
             (QStringList{QStringLiteral("Buffalo"), QStringLiteral("St. Louis"),
                          QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}));
}

QTEST_MAIN(tst_TeamMatchups)
#include "tst_team_matchups.moc"
