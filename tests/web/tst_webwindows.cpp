#include "StandInOpener.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

using WindowTest::child;

#include "app/Main_frm.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

class tst_WebWindows : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void linesCheckOpensTheSavedAddressEachPress();
    void linesCheckTellsWhatTheOpenerSaid_data();
    void linesCheckTellsWhatTheOpenerSaid();
    void linesCheckOpensNothing_data();
    void linesCheckOpensNothing();
    void weatherOpensTheChosenTeamAndWritesNothing();
    void weatherTellsOfAnUnknownTeam();
    void savedWeatherAddressIsTheOneOpened();
    void stepping_data();
    void stepping();
    void saving_data();
    void saving();
    void lineUpdateGivesAMissingRow();
    void cancelStoresNothing();
    void makerSite_data();
    void makerSite();

private:
    void trigger(const QString &action);
    QWidget *openUrlManager();
    QWidget *openWeather();
    void pressLines();
    QString status() const { return m_frame->statusBar()->currentMessage(); }
    QString weatherUrl(const QString &team) const;
    QString allTeamUrls() const;

    std::unique_ptr<TestSeason> m_season;
    std::unique_ptr<StandInOpener> m_browser;
    QPointer<Main_frm> m_frame;
    WindowTest::MessageCatcher m_messages;
};

void tst_WebWindows::init()
{
    m_season = std::make_unique<TestSeason>();
    m_browser = std::make_unique<StandInOpener>();
    m_messages.start(false);
    m_frame = new Main_frm(m_season->path());
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame));
}

void tst_WebWindows::cleanup()
{
    WindowTest::closeEverything();
    m_browser.reset();
    m_season.reset();
}

void tst_WebWindows::trigger(const QString &action)
{
    QAction *a = m_frame->findChild<QAction *>(action);
    QVERIFY2(a, qPrintable(action));
    QVERIFY(a->isEnabled());
    a->trigger();
}

QWidget *tst_WebWindows::openUrlManager()
{
    trigger(QStringLiteral("URLManager"));
    QWidget *manager = Windows::find(QStringLiteral("URL_Manager"));
    if (manager)
        manager->findChild<QTabWidget *>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    return manager;
}

QWidget *tst_WebWindows::openWeather()
{
    trigger(QStringLiteral("Toolbar1_Button4"));
    return Windows::find(QStringLiteral("Weather_frm"));
}

// As a user presses it: the window opens, does its work and is gone before the next press.
void tst_WebWindows::pressLines()
{
    trigger(QStringLiteral("Toolbar1_Button3"));
    QTRY_VERIFY(!Windows::find(QStringLiteral("Line_frm")));
    QVERIFY(m_frame->mdiArea()->subWindowList().isEmpty());
}

QString tst_WebWindows::weatherUrl(const QString &team) const
{
    return m_season->value(QStringLiteral("SELECT URL FROM TeamURL WHERE TeamName = ?"), {team})
        .toString();
}

QString tst_WebWindows::allTeamUrls() const
{
    return m_season
        ->value(QStringLiteral("SELECT group_concat(TeamName || '=' || URL, ';') "
                               "FROM (SELECT * FROM TeamURL ORDER BY rowid)"))
        .toString();
}

void tst_WebWindows::linesCheckOpensTheSavedAddressEachPress()
{
    QWidget *manager = openUrlManager();
    QVERIFY(manager);
    auto *text1 = child<QLineEdit>(manager, "Text1");
    QCOMPARE(text1->text(), League::defaultLinesUrl());
    text1->clear();
    QTest::keyClicks(text1, QStringLiteral("https://lines.example/week1"));
    QTest::mouseClick(child<QPushButton>(manager, "SSCommand3"), Qt::LeftButton);

    pressLines();
    pressLines();
    const QUrl saved(QStringLiteral("https://lines.example/week1"));
    QTRY_COMPARE(m_browser->opened(), (QList<QUrl>{saved, saved}));
    QVERIFY(m_messages.shown.isEmpty());
}

// The status line tells what the opener reported, once it has ended.
void tst_WebWindows::linesCheckTellsWhatTheOpenerSaid_data()
{
    QTest::addColumn<bool>("openerSucceeds");
    QTest::addColumn<QString>("statusLine");
    QTest::newRow("opened") << true << "Opened https://www.espn.com/nfl/lines in the web browser.";
    QTest::newRow("no browser")
        << false
        << "No web browser could be started for the lines address https://www.espn.com/nfl/lines.";
}

void tst_WebWindows::linesCheckTellsWhatTheOpenerSaid()
{
    QFETCH(bool, openerSucceeds);
    QFETCH(QString, statusLine);
    m_browser->succeed(openerSucceeds);
    pressLines();
    QTRY_COMPARE(status(), statusLine);
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_WebWindows::linesCheckOpensNothing_data()
{
    QTest::addColumn<QString>("arrange");
    QTest::addColumn<QString>("statusLine");
    QTest::addColumn<QString>("message");

    const QString empty =
        QStringLiteral("The lines address is empty; set it in Maintainance \u2192 URL Manager.");
    QTest::newRow("empty") << "UPDATE Lineurl SET LineURL = ''" << empty << "";
    QTest::newRow("blanks") << "UPDATE Lineurl SET LineURL = '   '" << empty << "";
    QTest::newRow("local file") << "UPDATE Lineurl SET LineURL = 'file:///bin/sh'"
                                << "The lines address \"file:///bin/sh\" is not a web address "
                                   "(http or https); nothing was opened."
                                << "";
    QTest::newRow("program")
        << "UPDATE Lineurl SET LineURL = 'xterm'"
        << "The lines address \"xterm\" is not a web address (http or https); nothing was opened."
        << "";
    QTest::newRow("no row")
        << "DELETE FROM Lineurl"
        << ""
        << "There is no lines address yet; set one in Maintainance \u2192 URL Manager.";
}

void tst_WebWindows::linesCheckOpensNothing()
{
    QFETCH(QString, arrange);
    QFETCH(QString, statusLine);
    QFETCH(QString, message);
    m_season->exec(arrange);

    pressLines();
    QVERIFY(m_browser->opened().isEmpty());
    QCOMPARE(status(), statusLine);
    QCOMPARE(m_messages.shown.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QCOMPARE(m_messages.shown.first().text, message);
}

void tst_WebWindows::weatherOpensTheChosenTeamAndWritesNothing()
{
    const QString before = allTeamUrls();
    QWidget *weather = openWeather();
    QVERIFY(weather);
    QCOMPARE(weather->parentWidget()->pos(), QPoint(0, 0));
    QCOMPARE(child<QLabel>(weather, "Label1")->text(), QStringLiteral("Check Weather for"));
    auto *combo = child<QComboBox>(weather, "DBCombo1");
    QCOMPARE(combo->count(), 4);
    QTRY_COMPARE(QApplication::focusWidget(), combo); // ready for a team to be typed
    auto *go = child<QPushButton>(weather, "SSCommand1");
    QCOMPARE(go->text(), QStringLiteral("GO!"));

    QTest::mouseClick(go, Qt::LeftButton);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Green Bay")));
    QTest::mouseClick(go, Qt::LeftButton);
    combo->setCurrentIndex(combo->findText(QStringLiteral("Miami")));
    QTest::keyClick(combo, Qt::Key_Return);

    QTRY_COMPARE(m_browser->opened(),
                 (QList<QUrl>{QUrl(QStringLiteral("https://weather.example/buffalo")),
                              QUrl(QStringLiteral("https://weather.example/green-bay")),
                              QUrl(QStringLiteral("https://weather.example/miami"))}));
    QVERIFY(m_messages.shown.isEmpty());
    const QString after = allTeamUrls();
    QCOMPARE(after, before);
}

void tst_WebWindows::weatherTellsOfAnUnknownTeam()
{
    QWidget *weather = openWeather();
    QVERIFY(weather);
    auto *combo = child<QComboBox>(weather, "DBCombo1");
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), QStringLiteral("miami"));
    QTest::mouseClick(child<QPushButton>(weather, "SSCommand1"), Qt::LeftButton);

    QVERIFY(m_browser->opened().isEmpty());
    QCOMPARE(m_messages.shown.size(), 1);
    QCOMPARE(m_messages.shown.first().text,
             QStringLiteral("There is no team named \"miami\"; pick one from the list."));
}

void tst_WebWindows::savedWeatherAddressIsTheOneOpened()
{
    QWidget *manager = openUrlManager();
    QVERIFY(manager);
    QTest::mouseClick(child<QPushButton>(manager, "SSCommand4"), Qt::LeftButton);
    QCOMPARE(child<QLabel>(manager, "Label2")->text(), QStringLiteral("Miami"));
    auto *text2 = child<QLineEdit>(manager, "Text2");
    text2->clear();
    QTest::keyClicks(text2, QStringLiteral("www.miami-weather.example/now"));
    QTest::mouseClick(child<QPushButton>(manager, "SSCommand1"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(manager, "SSCommand2"), Qt::LeftButton);
    QTRY_VERIFY(!Windows::find(QStringLiteral("URL_Manager")));

    QWidget *weather = openWeather();
    QVERIFY(weather);
    auto *combo = child<QComboBox>(weather, "DBCombo1");
    combo->setCurrentIndex(combo->findText(QStringLiteral("Miami")));
    QTest::mouseClick(child<QPushButton>(weather, "SSCommand1"), Qt::LeftButton);
    QTRY_COMPARE(m_browser->opened(),
                 QList<QUrl>{QUrl(QStringLiteral("http://www.miami-weather.example/now"))});
    QTRY_COMPARE(status(),
                 QStringLiteral("Opened http://www.miami-weather.example/now in the web browser."));
}

void tst_WebWindows::stepping_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::addColumn<QString>("team"); // empty: before the first or after the last

    QTest::newRow("fresh") << "" << false << true << "Buffalo";
    QTest::newRow("< when fresh is off") << "<" << false << true << "Buffalo";
    QTest::newRow(">") << ">" << true << true << "Miami";
    QTest::newRow("><") << "><" << true << true << "Buffalo";
    QTest::newRow("before first") << "><<" << false << true << "";
    QTest::newRow("> from before first") << "><<>" << true << true << "Buffalo";
    QTest::newRow("last") << ">>>" << true << true << "St. Louis";
    QTest::newRow("after last") << ">>>>" << true << false << "";
    QTest::newRow("> after last is off") << ">>>>>" << true << false << "";
    QTest::newRow("< from after last") << ">>>><" << true << true << "St. Louis";
    QTest::newRow("back to before first") << ">>>><<<<<" << false << true << "";
}

void tst_WebWindows::stepping()
{
    QFETCH(QString, presses);
    QFETCH(bool, previous);
    QFETCH(bool, next);
    QFETCH(QString, team);

    QWidget *manager = openUrlManager();
    QVERIFY(manager);
    auto *back = child<QPushButton>(manager, "SSCommand5");
    auto *forward = child<QPushButton>(manager, "SSCommand4");
    QCOMPARE(back->text(), QStringLiteral("<"));
    QCOMPARE(forward->text(), QStringLiteral(">"));
    for (const QChar press : presses)
        QTest::mouseClick(press == QLatin1Char('<') ? back : forward, Qt::LeftButton);

    QCOMPARE(back->isEnabled(), previous);
    QCOMPARE(forward->isEnabled(), next);
    QCOMPARE(child<QLabel>(manager, "Label2")->text(), team);
    QCOMPARE(child<QLineEdit>(manager, "Text2")->text(),
             team.isEmpty() ? QString() : weatherUrl(team));
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_WebWindows::saving_data()
{
    QTest::addColumn<QString>("page");   // "line" or "weather"
    QTest::addColumn<QString>("button"); // what leaves or saves the edit
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored");

    QTest::newRow("line https") << "line"
                                << "SSCommand3"
                                << "https://lines.example/" << true;
    QTest::newRow("line www") << "line"
                              << "SSCommand3"
                              << "www.lines.example" << true;
    QTest::newRow("line emptied") << "line"
                                  << "SSCommand3"
                                  << "" << true;
    QTest::newRow("line javascript") << "line"
                                     << "SSCommand3"
                                     << "javascript:alert(1)" << false;
    QTest::newRow("line program") << "line"
                                  << "SSCommand3"
                                  << "/usr/bin/xterm" << false;
    QTest::newRow("weather http") << "weather"
                                  << "SSCommand1"
                                  << "http://wx.example/buf" << true;
    QTest::newRow("weather file") << "weather"
                                  << "SSCommand1"
                                  << "file:///etc/passwd" << false;
    QTest::newRow("weather kept by >") << "weather"
                                       << "SSCommand4"
                                       << "https://wx.example/buf" << true;
    QTest::newRow("weather refused by >") << "weather"
                                          << "SSCommand4"
                                          << "C:\\evil.exe" << false;
}

void tst_WebWindows::saving()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(QString, typed);
    QFETCH(bool, stored);

    const bool line = page == QLatin1String("line");
    const QString before = line ? League::defaultLinesUrl() : weatherUrl(QStringLiteral("Buffalo"));
    QWidget *manager = openUrlManager();
    QVERIFY(manager);
    auto *text = child<QLineEdit>(manager, line ? "Text1" : "Text2");
    text->clear();
    QTest::keyClicks(text, typed);
    QTest::mouseClick(child<QPushButton>(manager, qPrintable(button)), Qt::LeftButton);

    const QString now =
        line ? m_season->value(QStringLiteral("SELECT LineURL FROM Lineurl")).toString()
             : weatherUrl(QStringLiteral("Buffalo"));
    QCOMPARE(now, stored ? typed : before);
    QCOMPARE(m_messages.shown.size(), stored ? 0 : 1);
    if (!stored) {
        QCOMPARE(m_messages.shown.first().icon, QMessageBox::Warning);
        QVERIFY(m_messages.shown.first().text.startsWith(
            QStringLiteral("\"%1\" is not a web address").arg(typed)));
        // The refused text stays for mending, on the row it belongs to.
        QCOMPARE(text->text(), typed);
        if (!line)
            QCOMPARE(child<QLabel>(manager, "Label2")->text(), QStringLiteral("Buffalo"));
    }
}

void tst_WebWindows::lineUpdateGivesAMissingRow()
{
    m_season->exec(QStringLiteral("DELETE FROM Lineurl"));
    QWidget *manager = openUrlManager();
    QVERIFY(manager);
    auto *text1 = child<QLineEdit>(manager, "Text1");
    QVERIFY(text1->text().isEmpty());
    QTest::keyClicks(text1, QStringLiteral("https://lines.example/"));
    QTest::mouseClick(child<QPushButton>(manager, "SSCommand3"), Qt::LeftButton);
    QCOMPARE(m_season->value(QStringLiteral("SELECT count(*) FROM Lineurl")).toInt(), 1);
    QCOMPARE(m_season->value(QStringLiteral("SELECT LineURL FROM Lineurl")).toString(),
             QStringLiteral("https://lines.example/"));
}

void tst_WebWindows::cancelStoresNothing()
{
    QWidget *manager = openUrlManager();
    QVERIFY(manager);
    auto *button = child<QPushButton>(manager, "SSCommand2");
    QCOMPARE(button->text(), QStringLiteral("&Cancel"));
    QCOMPARE(manager->windowTitle(), QStringLiteral("Weather and Line Manager"));
    auto *tabs = child<QTabWidget>(manager, "SSTab1");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Line Manager"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Weather Manager"));
    child<QLineEdit>(manager, "Text2")->setText(QStringLiteral("https://other.example/"));
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!Windows::find(QStringLiteral("URL_Manager")));
    QCOMPARE(weatherUrl(QStringLiteral("Buffalo")),
             QStringLiteral("https://weather.example/buffalo"));
}

void tst_WebWindows::makerSite_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QList<QUrl>>("opened");
    QTest::addColumn<QString>("statusLine");

    QTest::newRow("web") << "https://maker.example.org/"
                         << QList<QUrl>{QUrl(QStringLiteral("https://maker.example.org/"))}
                         << "Opened https://maker.example.org/ in the web browser.";
    QTest::newRow("program")
        << "notepad.exe" << QList<QUrl>{}
        << "The maker's site address \"notepad.exe\" is not a web address (http or https); "
           "nothing was opened.";
    QTest::newRow("empty")
        << "" << QList<QUrl>{}
        << "The maker's site address is empty; set it in the setting Web/MakerSiteAddress.";
}

void tst_WebWindows::makerSite()
{
    QFETCH(QString, address);
    QFETCH(QList<QUrl>, opened);
    QFETCH(QString, statusLine);
    QSettings().setValue(QStringLiteral("Web/MakerSiteAddress"), address);

    trigger(QStringLiteral("gowww"));
    QTRY_COMPARE(status(), statusLine);
    QCOMPARE(m_browser->opened(), opened);
    QSettings().remove(QStringLiteral("Web/MakerSiteAddress"));
}

QTEST_MAIN(tst_WebWindows)
#include "tst_webwindows.moc"
