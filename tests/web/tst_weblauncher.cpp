#include "StandInOpener.h"

#include "web/WebLauncher.h"

#include <QTest>

class tst_WebLauncher : public QObject
{
    Q_OBJECT
private slots:
    void webAddressRule_data();
    void webAddressRule();
    void startOpensOnlyWebAddresses_data();
    void startOpensOnlyWebAddresses();
};

void tst_WebLauncher::webAddressRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QUrl>("expected"); // empty: refused

    QTest::newRow("https") << "https://www.espn.com/nfl/lines"
                           << QUrl(QStringLiteral("https://www.espn.com/nfl/lines"));
    QTest::newRow("http") << "http://weather.example/miami"
                          << QUrl(QStringLiteral("http://weather.example/miami"));
    QTest::newRow("scheme in capitals")
        << "HTTPS://Weather.Example/x" << QUrl(QStringLiteral("https://weather.example/x"));
    QTest::newRow("www gets http") << "www.weather.example/buffalo"
                                   << QUrl(QStringLiteral("http://www.weather.example/buffalo"));
    QTest::newRow("WWW gets http")
        << "WWW.weather.example" << QUrl(QStringLiteral("http://www.weather.example"));
    QTest::newRow("blanks around")
        << "  https://a.example/  " << QUrl(QStringLiteral("https://a.example/"));
    QTest::newRow("empty") << "" << QUrl();
    QTest::newRow("file url") << "file:///etc/passwd" << QUrl();
    QTest::newRow("local path") << "/usr/bin/xterm" << QUrl();
    QTest::newRow("program name") << "notepad.exe" << QUrl();
    QTest::newRow("windows path") << "C:\\Windows\\notepad.exe" << QUrl();
    QTest::newRow("javascript") << "javascript:alert(1)" << QUrl();
    QTest::newRow("ftp") << "ftp://files.example/" << QUrl();
    QTest::newRow("mailto") << "mailto:me@example.com" << QUrl();
    QTest::newRow("no host") << "http://" << QUrl();
}

void tst_WebLauncher::webAddressRule()
{
    QFETCH(QString, text);
    QFETCH(QUrl, expected);
    QCOMPARE(webAddress(text), expected);
    // An empty address may be stored: it opens nothing and says so.
    QCOMPARE(isStorableAddress(text), expected.isValid() || text.isEmpty());
}

void tst_WebLauncher::startOpensOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("openerSucceeds");
    QTest::addColumn<LaunchResult>("result");
    QTest::addColumn<QUrl>("opened"); // empty: nothing opens

    QTest::newRow("web") << "https://www.espn.com/nfl/lines" << true << LaunchResult::Opened
                         << QUrl(QStringLiteral("https://www.espn.com/nfl/lines"));
    QTest::newRow("www") << "www.weather.example" << true << LaunchResult::Opened
                         << QUrl(QStringLiteral("http://www.weather.example"));
    QTest::newRow("opener fails") << "https://www.espn.com/nfl/lines" << false
                                  << LaunchResult::NotOpened
                                  << QUrl(QStringLiteral("https://www.espn.com/nfl/lines"));
    QTest::newRow("empty") << "" << true << LaunchResult::Empty << QUrl();
    QTest::newRow("blanks") << "   " << true << LaunchResult::Empty << QUrl();
    QTest::newRow("file") << "file:///bin/sh" << true << LaunchResult::NotWebAddress << QUrl();
    QTest::newRow("program") << "xterm" << true << LaunchResult::NotWebAddress << QUrl();
}

void tst_WebLauncher::startOpensOnlyWebAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, openerSucceeds);
    QFETCH(LaunchResult, result);
    QFETCH(QUrl, opened);
    StandInOpener opener;
    opener.succeed(openerSucceeds);
    QList<LaunchResult> heard;
    StartURL(address, [&](LaunchResult outcome) { heard << outcome; });
    QTRY_COMPARE(heard, QList<LaunchResult>{result});
    QCOMPARE(opener.opened(), opened.isValid() ? QList<QUrl>{opened} : QList<QUrl>{});
}

QTEST_MAIN(tst_WebLauncher)
#include "tst_weblauncher.moc"
