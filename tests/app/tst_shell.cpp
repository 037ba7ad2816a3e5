#include "support/OldSeason.h"
#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/FocusShownStyle.h"
#include "app/Main_frm.h"
#include "app/frmSplash.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

// A stand-in for a window of the system, to test the window registry alone.
class ProbeChild final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::Child;
    ProbeChild() { ++made; }
    static inline int made = 0;
};

class ProbeTopLevel final : public QWidget
{
    Q_OBJECT
public:
    static constexpr Windows::Placement placement = Windows::Placement::TopLevel;
};

class tst_Shell : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void splashKeys_data();
    void splashKeys();
    void clickOnTheFrameClosesTheSplashAlone();
    void clickOnALabelDoesNothing();
    void mainFrameCaptions();
    void toolBar();
    void extensionButtonIcons_data();
    void extensionButtonIcons();
    void windowExistsOnce();
    void closingReleasesTheWindow();
    void earlierSeasonIsUpgradedOnOpening();

private:
    WindowTest::MessageCatcher m_messages;
};

void tst_Shell::init()
{
    m_messages.start(false);
}

void tst_Shell::cleanup()
{
    WindowTest::closeEverything();
}

static frmSplash *openSplash()
{
    StartUp(QString());
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *splash = qobject_cast<frmSplash *>(w))
            return splash;
    }
    return nullptr;
}

static Main_frm *openFrame()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *frame = qobject_cast<Main_frm *>(w); frame && frame->isVisible())
            return frame;
    }
    return nullptr;
}

void tst_Shell::splashKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("opensFrame");
    QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a") << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << true;
    QTest::newRow("Shift") << int(Qt::Key_Shift) << QString() << false;
    QTest::newRow("arrow") << int(Qt::Key_Down) << QString() << false;
    QTest::newRow("F1") << int(Qt::Key_F1) << QString() << false;
}

void tst_Shell::splashKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, opensFrame);
    TestSeason season;
    QPointer<frmSplash> splash = openSplash();
    QVERIFY(splash);
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QCOMPARE(splash->findChild<QLabel *>(QStringLiteral("lblProductName"))->text(),
             QStringLiteral("Kelvaro 98"));
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(splash, &press);
    QApplication::processEvents();
    QCOMPARE(bool(openFrame()), opensFrame);
    QTRY_COMPARE(splash.isNull(), opensFrame);
}

void tst_Shell::clickOnTheFrameClosesTheSplashAlone()
{
    QPointer<frmSplash> splash = openSplash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    // Closing it counts for ending the application (the signal itself fires only inside exec()).
    QVERIFY(splash->testAttribute(Qt::WA_QuitOnClose));
    auto *frame = splash->findChild<QFrame *>(QStringLiteral("Frame1"));
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(5, frame->height() / 2));
    QTRY_VERIFY(splash.isNull());
    QVERIFY(!openFrame());
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!w->isVisible()); // no window left: the application ends
}

void tst_Shell::clickOnALabelDoesNothing()
{
    QPointer<frmSplash> splash = openSplash();
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTest::mouseClick(splash->findChild<QLabel *>(QStringLiteral("lblVersion")), Qt::LeftButton);
    QApplication::processEvents();
    QVERIFY(!splash.isNull());
    QVERIFY(splash->isVisible());
}

void tst_Shell::mainFrameCaptions()
{
    TestSeason season;
    Main_frm frame(season.path());
    const QFileInfo folder(season.path());
    QCOMPARE(frame.windowTitle(), QStringLiteral("Kelvaro 98 \u2014 %1 (%2/%1)")
                                      .arg(folder.fileName(), folder.dir().dirName()));
    QStringList menus;
    QSet<QKeySequence> keys;
    for (QAction *action : frame.menuBar()->actions()) {
        menus << action->text();
        const QKeySequence alt = QKeySequence::mnemonic(action->text());
        QVERIFY2(!alt.isEmpty() && !keys.contains(alt), qPrintable(action->text()));
        keys.insert(alt);
    }
    QCOMPARE(menus, (QStringList{QStringLiteral("&File"), QStringLiteral("&Menu"),
                                 QStringLiteral("Mai&ntainance"), QStringLiteral("&Window"),
                                 QStringLiteral("&About")}));
    const QStringList items = {QStringLiteral("xit"),      QStringLiteral("ES"),
                               QStringLiteral("Matchups"), QStringLiteral("scores"),
                               QStringLiteral("Schedule"), QStringLiteral("URLManager"),
                               QStringLiteral("gowww"),    QStringLiteral("about")};
    for (const QString &name : items)
        QVERIFY2(frame.findChild<QAction *>(name), qPrintable(name));
    QCOMPARE(frame.findChild<QAction *>(QStringLiteral("Matchups"))->text(),
             QStringLiteral("View This Weeks Matchups"));
    QCOMPARE(frame.findChild<QAction *>(QStringLiteral("xit"))->text(), QStringLiteral("&Exit"));
}

void tst_Shell::toolBar()
{
    TestSeason season;
    Main_frm frame(season.path());
    auto *bar = frame.findChild<QToolBar *>(QStringLiteral("Toolbar1"));
    QVERIFY(bar);
    QStringList captions, tips;
    for (int i = 1; i <= 5; ++i) {
        auto *button = frame.findChild<QAction *>(QStringLiteral("Toolbar1_Button%1").arg(i));
        captions << button->text();
        tips << button->toolTip();
    }
    QCOMPARE(captions, (QStringList{QStringLiteral("Enter Statistics"), QStringLiteral("Matchups"),
                                    QStringLiteral("Check Lines"), QStringLiteral("Check Weather"),
                                    QStringLiteral("Tips")}));
    QCOMPARE(tips,
             (QStringList{QStringLiteral("Enter Statistics"), QStringLiteral("Matchups"),
                          QStringLiteral("Check Lines!"), QStringLiteral("Get Current Weather!"),
                          QStringLiteral("Tip of The Day!!!!!!")}));
    auto *combo = frame.findChild<QComboBox *>(QStringLiteral("Combo1"));
    QCOMPARE(combo->placeholderText(), QStringLiteral("Reports:"));
    QCOMPARE(combo->currentIndex(), -1);
    frame.Toolbar1_ButtonClick(0); // no such button: nothing happens
    frame.Toolbar1_ButtonClick(6);
}

void tst_Shell::extensionButtonIcons_data()
{
    QTest::addColumn<int>("icon");
    QTest::addColumn<Qt::LayoutDirection>("direction");
    for (const auto direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        const char *way = direction == Qt::LeftToRight ? "left to right" : "right to left";
        QTest::addRow("horizontal, %s", way)
            << int(QStyle::SP_ToolBarHorizontalExtensionButton) << direction;
        QTest::addRow("vertical, %s", way)
            << int(QStyle::SP_ToolBarVerticalExtensionButton) << direction;
    }
}

// Made on first use, a bar's extension icon is still the one the style would have given at once,
// for the direction the bar asked with.
void tst_Shell::extensionButtonIcons()
{
    QFETCH(int, icon);
    QFETCH(Qt::LayoutDirection, direction);
    FocusShownStyle ours;
    QProxyStyle plain;
    QStyleOption option;
    option.direction = direction;
    const auto which = QStyle::StandardPixmap(icon);
    const QIcon deferred = ours.standardIcon(which, &option);
    const QIcon atOnce = plain.standardIcon(which, &option);
    QVERIFY(!atOnce.isNull());
    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.availableSizes(), atOnce.availableSizes());
    for (const int size : {16, 32})
        QCOMPARE(deferred.pixmap(size).toImage(), atOnce.pixmap(size).toImage());
}

void tst_Shell::windowExistsOnce()
{
    TestSeason season;
    auto *frame = new Main_frm(season.path());
    frame->show();
    ProbeChild::made = 0;
    ProbeChild *first = Windows::show<ProbeChild>();
    ProbeChild *second = Windows::show<ProbeChild>();
    QCOMPARE(first, second);
    QCOMPARE(ProbeChild::made, 1);
    QCOMPARE(frame->mdiArea()->subWindowList().size(), 1);
    QCOMPARE(frame->mdiArea()->subWindowList().constFirst()->widget(), first);

    ProbeTopLevel *top = Windows::show<ProbeTopLevel>();
    QVERIFY(top->isWindow());
    QCOMPARE(Windows::show<ProbeTopLevel>(), top);
}

void tst_Shell::closingReleasesTheWindow()
{
    TestSeason season;
    auto *frame = new Main_frm(season.path());
    frame->show();
    QPointer<ProbeChild> child = Windows::show<ProbeChild>();
    child->close();
    QTRY_VERIFY(child.isNull());
    QTRY_COMPARE(frame->mdiArea()->subWindowList().size(), 0);
    ProbeChild::made = 0;
    Windows::show<ProbeChild>();
    QCOMPARE(ProbeChild::made, 1); // a fresh window
}

void tst_Shell::earlierSeasonIsUpgradedOnOpening()
{
    QTemporaryDir dir;
    OldSeason::create(dir.path());
    auto *frame = new Main_frm;
    frame->show();
    QVERIFY(frame->openSeason(dir.path()));
    QVERIFY(frame->statusBar()->currentMessage().startsWith(
        QStringLiteral("The season was upgraded for 32 teams")));
    QVERIFY(m_messages.shown.isEmpty());
    QVERIFY(QFile::exists(
        QDir(dir.path()).filePath(QStringLiteral("backups/kv98-before-upgrade.mdb"))));
    delete frame;
}

QTEST_MAIN(tst_Shell)
#include "tst_shell.moc"
