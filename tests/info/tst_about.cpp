#include "support/TestFiles.h"
#include "support/WindowTest.h"

using WindowTest::child;

#include "app/Main_frm.h"
#include "info/Registry.h"
#include "info/SystemInformation.h"
#include "info/ui/frmAbout.h"
#include "web/MakerSite.h"
#include "widgets/Messages.h"
#include "widgets/Windows.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace SI = SystemInformation;

class tst_About : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void decode_data();
    void decode();
    void getKeyValueClearsOnFailure();
    void startSysInfo_data();
    void startSysInfo();
    void standInFallsBackToACommonTool();

    void captions();
    void sysInfoButton_data();
    void sysInfoButton();
    void aboutEntryOpensTheBox();

private:
    // A stand-in registry file; "<dir>" in `text` stands for the temporary folder.
    QString writeRegistry(const QString &text);
    QString trueProgram() const { return QStandardPaths::findExecutable(QStringLiteral("true")); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_emptyPath; // a search path holding no programs
    WindowTest::MessageCatcher m_messages;
};

void tst_About::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QDir(m_dir->path()).mkdir(QStringLiteral("empty"));
    m_emptyPath = m_dir->filePath(QStringLiteral("empty"));
    m_messages.start(false);
}

void tst_About::cleanup()
{
    WindowTest::closeEverything();
}

QString tst_About::writeRegistry(const QString &text)
{
    return TestFiles::write(m_dir->filePath(QStringLiteral("registry.ini")),
                            QString(text).replace(QStringLiteral("<dir>"), m_dir->path()).toUtf8());
}

void tst_About::decode_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QString>("text");

    const QByteArray path("C:\\Program Files\\Common Files\\msinfo32.exe");
    QTest::newRow("text ending in a zero byte")
        << 1u << path + '\0' << true << QString::fromLatin1(path);
    QTest::newRow("text without a zero byte") << 1u << path << true << QString::fromLatin1(path);
    QTest::newRow("empty text") << 1u << QByteArray() << true << QString();
    QTest::newRow("number, last byte first")
        << 4u << QByteArray("\x78\x56\x34\x12", 4) << true << "&h12345678";
    QTest::newRow("number ending in a zero byte")
        << 4u << QByteArray("\x01\x0a\x00\x00", 4) << true << "&h000A01";
    QTest::newRow("expandable text is another type")
        << 2u << QByteArray("%SystemRoot%\0", 13) << true << QString();
    QTest::newRow("binary is another type") << 3u << QByteArray("\x01\x02", 2) << true << QString();
    QTest::newRow("1024 bytes fit")
        << 1u << QByteArray(1024, 'a') << true << QString(1024, QLatin1Char('a'));
    QTest::newRow("1025 bytes do not") << 1u << QByteArray(1025, 'a') << false << QString();
}

void tst_About::decode()
{
    QFETCH(uint, type);
    QFETCH(QByteArray, data);
    QFETCH(bool, read);
    QFETCH(QString, text);
    const std::optional<QString> decoded = Registry::decode({type, data});
    QCOMPARE(decoded.has_value(), read);
    if (read)
        QCOMPARE(*decoded, text);
}

void tst_About::getKeyValueClearsOnFailure()
{
    const Registry::Reader missing = [](const QString &, const QString &) { return std::nullopt; };
    const Registry::Reader tooLong = [](const QString &, const QString &) {
        return Registry::Value{Registry::TextType, QByteArray(2000, 'x')};
    };
    QString value = QStringLiteral("left over");
    QVERIFY(!Registry::GetKeyValue(missing, SI::pathKey(), SI::pathValue(), value));
    QCOMPARE(value, QString());
    value = QStringLiteral("left over");
    QVERIFY(!Registry::GetKeyValue(tooLong, SI::pathKey(), SI::pathValue(), value));
    QCOMPARE(value, QString());
}

void tst_About::startSysInfo_data()
{
    QTest::addColumn<QString>("registry");
    QTest::addColumn<bool>("toolInFolder");
    QTest::addColumn<QString>("attempted"); // the start tried, "" for none
    QTest::addColumn<bool>("folderRead");
    QTest::addColumn<bool>("started");

    const QString folder =
        QStringLiteral("[SOFTWARE\\Microsoft\\Shared Tools Location]\nMSINFO=<dir>\n");
    const QString program =
        QStringLiteral("[SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=%1\n");
    QTest::newRow("program value names a program")
        << program.arg(trueProgram()) + folder << true << trueProgram() << false << true;
    QTest::newRow("program value names nothing to start")
        << program.arg(QStringLiteral("<dir>/no-such-tool")) + folder << true
        << "<dir>/no-such-tool" << false << false;
    QTest::newRow("folder holds the tool")
        << folder << true << "<dir>/MSINFO32.EXE" << true << true;
    QTest::newRow("folder lacks the tool") << folder << false << "" << true << false;
    QTest::newRow("neither value") << QString() << false << "" << true << false;
}

void tst_About::startSysInfo()
{
    QFETCH(QString, registry);
    QFETCH(bool, toolInFolder);
    QFETCH(QString, attempted);
    QFETCH(bool, folderRead);
    QFETCH(bool, started);
    if (toolInFolder)
        QVERIFY(QFile::link(trueProgram(), m_dir->filePath(SI::programFile())));

    const Registry::Reader standIn = SI::standIn(writeRegistry(registry), {m_emptyPath});
    QStringList keysRead;
    const Registry::Reader recording = [&](const QString &key, const QString &name) {
        keysRead << key;
        return standIn(key, name);
    };
    QStringList starts;
    const SI::Starter starter = [&](const QString &program) {
        starts << program;
        return SI::startDetached(program);
    };

    QCOMPARE(SI::StartSysInfo(recording, starter), started);
    const QStringList expectedStarts =
        attempted.isEmpty()
            ? QStringList()
            : QStringList{QDir(attempted.replace(QStringLiteral("<dir>"), m_dir->path())).path()};
    QCOMPARE(starts, expectedStarts);
    QCOMPARE(keysRead.contains(SI::folderKey()), folderRead);
}

void tst_About::standInFallsBackToACommonTool()
{
    const QString tools = m_dir->filePath(QStringLiteral("tools"));
    QVERIFY(QDir().mkpath(tools));
    QVERIFY(QFile::link(trueProgram(), tools + QStringLiteral("/hardinfo")));
    QString value;

    const Registry::Reader noFile =
        SI::standIn(m_dir->filePath(QStringLiteral("absent.ini")), {tools});
    QVERIFY(Registry::GetKeyValue(noFile, SI::pathKey(), SI::pathValue(), value));
    QCOMPARE(value, tools + QStringLiteral("/hardinfo"));
    QVERIFY(!Registry::GetKeyValue(noFile, SI::folderKey(), SI::folderValue(), value));

    const Registry::Reader named =
        SI::standIn(writeRegistry(QStringLiteral(
                        "[SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=/opt/tool\n")),
                    {tools});
    QVERIFY(Registry::GetKeyValue(named, SI::pathKey(), SI::pathValue(), value));
    QCOMPARE(value, QStringLiteral("/opt/tool"));
}

void tst_About::captions()
{
    frmAbout *window = Windows::show<frmAbout>();
    QCOMPARE(window->windowTitle(), QStringLiteral("About Kelvaro 98"));
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(child<QLabel>(window, "lblTitle")->text(), QStringLiteral("Kelvaro 98"));
    QVERIFY(!child<QLabel>(window, "lblVersion")->text().isEmpty());
    auto *version = child<QLabel>(window, "Label2");
    QCOMPARE(version->text(), QStringLiteral("Version 98"));
    QVERIFY(version->font().bold());
    QCOMPARE(version->font().pointSizeF(), 9.75);
    QCOMPARE(version->palette().color(QPalette::WindowText),
             window->palette().color(QPalette::Highlight));
    QCOMPARE(child<QLabel>(window, "Label1")->text(),
             QStringLiteral("For Update's and Bug Fixes Check ") + MakerSite::address());
    QVERIFY(child<QWidget>(window, "Line1"));
    QVERIFY(!child<QLabel>(window, "Label3")->text().isEmpty());
    QCOMPARE(child<QPushButton>(window, "cmdOK")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(window, "cmdSysInfo")->text(), QStringLiteral("&System Info..."));
}

void tst_About::sysInfoButton_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("message");
    QTest::newRow("tool starts") << trueProgram() << false;
    QTest::newRow("tool cannot start") << QStringLiteral("<dir>/no-such-tool") << true;
}

void tst_About::sysInfoButton()
{
    QFETCH(QString, program);
    QFETCH(bool, message);
    QSettings().setValue(
        QStringLiteral("SystemInfo/RegistryFile"),
        writeRegistry(QStringLiteral("[SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\nPATH=") +
                      program));
    frmAbout *window = Windows::show<frmAbout>();
    QTest::mouseClick(child<QPushButton>(window, "cmdSysInfo"), Qt::LeftButton);
    if (message) {
        QCOMPARE(m_messages.shown.size(), 1);
        QCOMPARE(m_messages.shown[0].text,
                 QStringLiteral("System Information Is Unavailable At This Time"));
        QCOMPARE(m_messages.shown[0].title, QStringLiteral("Kelvaro 98"));
        QCOMPARE(m_messages.shown[0].icon, QMessageBox::NoIcon);
    } else {
        QVERIFY(m_messages.shown.isEmpty());
    }
    QVERIFY(window->isVisible());
}

void tst_About::aboutEntryOpensTheBox()
{
    auto *frame = new Main_frm;
    auto *about = frame->findChild<QAction *>(QStringLiteral("about"));
    QVERIFY(about->isEnabled());
    about->trigger();
    auto *window = Windows::open<frmAbout>();
    QVERIFY(window && window->isVisible());
    QTest::mouseClick(child<QPushButton>(window, "cmdOK"), Qt::LeftButton);
    QTRY_VERIFY(!Windows::find(QStringLiteral("frmAbout")));
}

QTEST_MAIN(tst_About)
#include "tst_about.moc"
