#include "support/TestFiles.h"
#include "support/WindowTest.h"

using WindowTest::child;

#include "app/Main_frm.h"
#include "info/TipList.h"
#include "info/ui/Settings_Dialog.h"
#include "info/ui/frmTip.h"
#include "store/KelvaroError.h"
#include "store/ShippedData.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSettings>
#include <QTemporaryDir>

namespace {
const QString SettingKey = QStringLiteral("Options/Show Tips at Startup");
}

class tst_Tips : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void lineRules_data();
    void lineRules();
    void missingFileIsNotLoaded();
    void emptyFileHasNoTips();
    void oneLineIsEveryDraw();
    void drawsReachEveryTipIncludingBlankOnes();
    void unreadableFileFails();
    void shippedTips();

    void missingFileShowsTheMessage();
    void emptyFileLeavesTheTipBlank();
    void oneLineFileShowsThatLine();
    void captions();
    void setting_data();
    void setting();
    void checkBoxStoresEveryChange();
    void okByKey_data();
    void okByKey();
    void toolBarButtonOpensTheWindow();
    void settingsTurnTipsBackOn();

private:
    QString writeTips(const QByteArray &text);
    frmTip *openTip(const QString &path);

    std::unique_ptr<QTemporaryDir> m_dir;
    WindowTest::MessageCatcher m_messages;
};

void tst_Tips::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QSettings().remove(SettingKey);
    m_messages.start(false);
}

void tst_Tips::cleanup()
{
    WindowTest::closeEverything();
}

QString tst_Tips::writeTips(const QByteArray &text)
{
    return TestFiles::write(m_dir->filePath(TipList::fileName()), text);
}

frmTip *tst_Tips::openTip(const QString &path)
{
    return Windows::show<frmTip>(path);
}

void tst_Tips::lineRules_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("tips");

    QTest::newRow("no text") << QByteArray() << QStringList();
    QTest::newRow("CR LF ends a line") << QByteArray("one\r\ntwo\r\n") << QStringList{"one", "two"};
    QTest::newRow("CR alone ends a line") << QByteArray("one\rtwo\r") << QStringList{"one", "two"};
#ifdef Q_OS_LINUX
    QTest::newRow("a lone LF ends a line")
        << QByteArray("one\ntwo\r\n\nthree\n") << QStringList{"one", "two", "", "three"};
#else
    QTest::newRow("a lone LF belongs to the tip")
        << QByteArray("one\ntwo\r\n\nthree") << QStringList{"one\ntwo", "\nthree"};
#endif
    QTest::newRow("last line without a break")
        << QByteArray("one\r\ntwo") << QStringList{"one", "two"};
    QTest::newRow("blank lines are tips")
        << QByteArray("one\r\n\r\n\rtwo\r\n") << QStringList{"one", "", "", "two"};
    QTest::newRow("CR before CR LF") << QByteArray("one\r\r\n") << QStringList{"one", ""};
    QTest::newRow("one break alone") << QByteArray("\r\n") << QStringList{""};
}

void tst_Tips::lineRules()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, tips);
    QCOMPARE(TipList::splitLines(text), tips);
}

void tst_Tips::missingFileIsNotLoaded()
{
    TipList list;
    QVERIFY(!list.load(QString()));
    QVERIFY(!list.load(m_dir->filePath(TipList::fileName())));
    QCOMPARE(list.count(), 0);
}

void tst_Tips::emptyFileHasNoTips()
{
    TipList list;
    QVERIFY(list.load(writeTips({})));
    list.pickRandom();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.currentNumber(), 1);
    QVERIFY(!list.currentTip());
}

void tst_Tips::oneLineIsEveryDraw()
{
    TipList list;
    QVERIFY(list.load(writeTips("The only tip")));
    for (int draw = 0; draw < 20; ++draw) {
        list.pickRandom();
        QCOMPARE(list.currentTip(), QStringLiteral("The only tip"));
    }
}

void tst_Tips::drawsReachEveryTipIncludingBlankOnes()
{
    TipList list(7);
    QVERIFY(list.load(writeTips("first\r\n\r\nlast\r\n")));
    QSet<QString> seen;
    for (int draw = 0; draw < 200; ++draw) {
        list.pickRandom();
        QVERIFY(list.currentNumber() >= 1 && list.currentNumber() <= 3);
        seen << *list.currentTip();
    }
    QCOMPARE(seen, (QSet<QString>{"first", "", "last"}));
}

void tst_Tips::unreadableFileFails()
{
    // A folder under the tips file's name exists but cannot be read as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(TipList::fileName()));
    TipList list;
    QVERIFY_THROWS_EXCEPTION(KelvaroError, list.load(m_dir->filePath(TipList::fileName())));
}

void tst_Tips::shippedTips()
{
    TipList list;
    QVERIFY(list.load(ShippedData::path(TipList::fileName())));
    QVERIFY2(list.count() >= 30, qPrintable(QString::number(list.count())));
    for (int draw = 0; draw < 100; ++draw) {
        list.pickRandom();
        const QString tip = *list.currentTip();
        QVERIFY(!tip.trimmed().isEmpty());
        QVERIFY2(!tip.contains(QLatin1Char('\n')), qPrintable(tip));
    }
}

void tst_Tips::missingFileShowsTheMessage()
{
    frmTip *window = openTip(m_dir->filePath(TipList::fileName()));
    QVERIFY(window->isVisible());
    QCOMPARE(child<QLabel>(window, "Label1")->text(), QStringLiteral("Did you know..."));
    auto *tip = child<QLabel>(window, "lblTipText");
    const QString expected = QStringLiteral(
        "That the TIPOFDAY.TXT file was not found? \r\n\r\nCreate a text file named TIPOFDAY.TXT "
        "using NotePad "
        "with 1 tip per line. Then place it in the same directory as the application. ");
    QCOMPARE(tip->text(), expected);
    QTest::mouseClick(child<QPushButton>(window, "cmdNextTip"), Qt::LeftButton);
    QCOMPARE(tip->text(), expected);
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_Tips::emptyFileLeavesTheTipBlank()
{
    frmTip *window = openTip(writeTips({}));
    QVERIFY(window->isVisible());
    QCOMPARE(child<QLabel>(window, "lblTipText")->text(), QString());
    QVERIFY(m_messages.shown.isEmpty());
}

void tst_Tips::oneLineFileShowsThatLine()
{
    frmTip *window = openTip(writeTips("Bet early when the line is soft."));
    auto *tip = child<QLabel>(window, "lblTipText");
    QCOMPARE(tip->text(), QStringLiteral("Bet early when the line is soft."));
    for (int press = 0; press < 3; ++press) {
        QTest::mouseClick(child<QPushButton>(window, "cmdNextTip"), Qt::LeftButton);
        QCOMPARE(tip->text(), QStringLiteral("Bet early when the line is soft."));
    }
}

void tst_Tips::captions()
{
    frmTip *window = openTip(writeTips("tip"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tip of the Day"));
    auto *panel = child<QWidget>(window, "Picture1");
    QCOMPARE(child<QLabel>(window, "Label1")->parentWidget(), panel);
    QCOMPARE(child<QLabel>(window, "lblTipText")->parentWidget(), panel);
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(child<QPushButton>(window, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(window, "cmdNextTip")->text(), QStringLiteral("&Next Tip"));
    auto *check = child<QCheckBox>(window, "chkLoadTipsAtStartup");
    QCOMPARE(check->text(), QStringLiteral("&Show Tips at Startup"));
    QVERIFY(check->isVisible()); // the tips can be turned off where they show
}

void tst_Tips::setting_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("after");

    QTest::newRow("missing") << QVariant() << true << "1";
    QTest::newRow("1") << QVariant(QStringLiteral("1")) << true << "1";
    QTest::newRow("0") << QVariant(QStringLiteral("0")) << false << "0";
    QTest::newRow("not a number") << QVariant(QStringLiteral("yes")) << true << "1";
    QTest::newRow("not a whole number") << QVariant(QStringLiteral("0.5")) << true << "1";
}

void tst_Tips::setting()
{
    QFETCH(QVariant, stored);
    QFETCH(bool, shown);
    QFETCH(QString, after);
    if (stored.isValid())
        QSettings().setValue(SettingKey, stored);

    QPointer<frmTip> window = openTip(writeTips("tip"));
    QCOMPARE(window->isVisible(), shown);
    if (shown) {
        QCOMPARE(child<QLabel>(window, "lblTipText")->text(), QStringLiteral("tip"));
    } else {
        QTRY_VERIFY(window.isNull());
        QVERIFY(!Windows::find(QStringLiteral("frmTip")));
    }
    QCOMPARE(QSettings().value(SettingKey).toString(), after);
}

void tst_Tips::checkBoxStoresEveryChange()
{
    frmTip *window = openTip(writeTips("tip"));
    auto *check = child<QCheckBox>(window, "chkLoadTipsAtStartup");
    QVERIFY(check->isChecked());
    check->setChecked(false);
    QCOMPARE(QSettings().value(SettingKey).toString(), QStringLiteral("0"));
    check->setChecked(true);
    QCOMPARE(QSettings().value(SettingKey).toString(), QStringLiteral("1"));
}

void tst_Tips::okByKey_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Esc") << int(Qt::Key_Escape);
}

void tst_Tips::okByKey()
{
    QFETCH(int, key);
    QPointer<frmTip> window = openTip(writeTips("tip"));
    QVERIFY(QTest::qWaitForWindowActive(window));
    QCOMPARE(window->focusWidget(), child<QPushButton>(window, "cmdOK"));
    QTest::keyClick(window->focusWidget(), Qt::Key(key));
    QTRY_VERIFY(window.isNull());
}

void tst_Tips::toolBarButtonOpensTheWindow()
{
    auto *frame = new Main_frm;
    auto *button = frame->findChild<QAction *>(QStringLiteral("Toolbar1_Button5"));
    QVERIFY(button->isEnabled());
    button->trigger();
    auto *window = Windows::open<frmTip>();
    QVERIFY(window && window->isVisible());
    QVERIFY(m_messages.shown.isEmpty());
}

// Once the tips are off their window never shows; the settings dialog turns them on again.
void tst_Tips::settingsTurnTipsBackOn()
{
    QSettings().setValue(SettingKey, QStringLiteral("0"));
    auto *frame = new Main_frm;
    frame->findChild<QAction *>(QStringLiteral("Settings"))->trigger();
    auto *settings = Windows::open<Settings_Dialog>();
    QVERIFY(settings);
    auto *tips = child<QCheckBox>(settings, "ShowTipsAtStartup");
    QVERIFY(!tips->isChecked());
    QTest::mouseClick(tips, Qt::LeftButton);
    QCOMPARE(QSettings().value(SettingKey).toString(), QStringLiteral("1"));
    QTest::keyClick(settings, Qt::Key_Escape);
    QTRY_VERIFY(!Windows::open<Settings_Dialog>());
    frame->findChild<QAction *>(QStringLiteral("Toolbar1_Button5"))->trigger();
    auto *window = Windows::open<frmTip>();
    QVERIFY(window && window->isVisible());
}

QTEST_MAIN(tst_Tips)
#include "tst_tips.moc"
