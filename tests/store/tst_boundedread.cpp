/*
 * Feeds bad input to the program's file readers and expects each to throw a KelvaroError instead
 * of reading on. One data-driven test pairs every reader kind with every hazard: it puts the
 * hazard where the reader will look, calls the reader through a common function type, and checks
 * that the error names the file and the reason. The other builds report definitions in memory and
 * checks the limits on column count and heading length from both sides.
 */
#include "support/TestFiles.h"
#include "support/TestSeason.h"

#include "info/TipList.h"
#include "reports/ReportDefinition.h"
#include "schedule/LineImport.h"
#include "schedule/ScheduleImport.h"
#include "store/KelvaroError.h"
#include "store/League.h"
#include "store/SeasonProgress.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <functional>
#include <sys/stat.h>

// Every file the program reads whole is refused, with its path and the reason, when it is not a
// regular file of a sensible size: nothing may hang on a pipe or fill memory from a device.
class tst_BoundedRead : public QObject
{
    Q_OBJECT
public:
    enum Hazard { Pipe, Device, LinkToDevice, HugeSparse, Folder };
    Q_ENUM(Hazard)

private slots:
    void refused_data();
    void refused();
    void reportColumnsBounded_data();
    void reportColumnsBounded();
};

namespace {

using Reader = std::function<void(const QString &path)>;

// The readers by kind, each reading the file at `path`; the season is the one lines go into.
Reader readerOf(const QString &kind, const TestSeason &season)
{
    if (kind == QLatin1String("league"))
        return [](const QString &path) { League::readLeagueFile(path); };
    if (kind == QLatin1String("schedule"))
        return [](const QString &path) {
            ScheduleImport::readFile(path, TestSeason::league(2025), 2025);
        };
    // This reader holds the season by reference, so it must not outlive the season passed in.
    if (kind == QLatin1String("lines"))
        return [&season](const QString &path) {
            LineImport::importFile(season.db(), path, LineImport::TypedLines::Keep);
        };
    if (kind == QLatin1String("report"))
        return [](const QString &path) { ReportDefinition::read(path); };
    if (kind == QLatin1String("tips"))
        return [](const QString &path) { TipList().load(path); };
    // Any kind not matched above ends up here, so a new kind without its own branch would be
    // tested as a progress file.
    return [](const QString &path) {
        // The progress file is found by its season folder.
        SeasonProgress::read(QFileInfo(path).absolutePath());
    };
}

// Makes the hazard at `path`; false when this system cannot make it.
bool make(tst_BoundedRead::Hazard hazard, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    switch (hazard) {
    // Opening a pipe for reading normally blocks until something opens it for writing, and nothing
    // here does. A reader that opened it before checking would hang the test, not fail it.
    case tst_BoundedRead::Pipe:
        return ::mkfifo(name.constData(), 0600) == 0;
    case tst_BoundedRead::Device:
    case tst_BoundedRead::LinkToDevice:
        return QFile::link(QStringLiteral("/dev/zero"), path);
    case tst_BoundedRead::HugeSparse: {
        QFile file(path);
        // The cast comes before the shift because 3 << 30 is 3,221,225,472, more than a 32-bit int
        // holds. Resizing sets the length without writing that much data.
        return file.open(QIODevice::WriteOnly) && file.resize(qint64(3) << 30);
    }
    case tst_BoundedRead::Folder:
        return QDir().mkdir(path);
    }
    return false;
}

} // namespace

void tst_BoundedRead::refused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<Hazard>("hazard");
    QTest::addColumn<QString>("reason");

    const QVector<std::pair<const char *, const char *>> kinds = {
        {"league", "league.csv"}, {"schedule", "games.csv"}, {"lines", "lines.csv"},
        {"report", "hazard.rpt"}, {"tips", "TIPOFDAY.TXT"},  {"progress", "GTL.kv"}};
    const QVector<std::tuple<const char *, Hazard, const char *>> hazards = {
        {"a pipe", Pipe, "pipe"},
        {"/dev/zero", Device, "device"},
        {"a link to /dev/zero", LinkToDevice, "device"},
        {"a 3 GB sparse file", HugeSparse, "larger than"},
        {"a folder", Folder, "folder"}};
    // Crosses the two lists, giving rows such as "league as a pipe"; a new reader or hazard needs
    // one entry in its list.
    for (const auto &[kind, fileName] : kinds)
        for (const auto &[what, hazard, reason] : hazards)
            QTest::addRow("%s as %s", kind, what)
                << QString::fromLatin1(kind) << QString::fromLatin1(fileName) << hazard
                << QString::fromLatin1(reason);
}

void tst_BoundedRead::refused()
{
    QFETCH(QString, kind);
    QFETCH(QString, fileName);
    QFETCH(Hazard, hazard);
    QFETCH(QString, reason);

    TestSeason season;
    // The device is read under its own path, so fileName goes unused in that row.
    const QString path = hazard == Device ? QStringLiteral("/dev/zero") : season.filePath(fileName);
    if (hazard != Device) {
        // mkfifo, link and mkdir all fail on a name already taken, so a file the season may have
        // there goes first. Having nothing to remove does no harm.
        QFile::remove(path);
        if (!make(hazard, path))
            QSKIP("this system cannot make the file");
    }
    // Given /dev/zero, that reader would look in the folder /dev and never open the device itself.
    if (hazard == Device && kind == QLatin1String("progress"))
        QSKIP("the progress file is found by its folder; the link row covers it");
    const Reader read = readerOf(kind, season);
    try {
        read(path);
        QFAIL("the file was read");
    } catch (const KelvaroError &error) {
        // The bare file name is enough, as a reader may write the path in another form than the
        // one passed in.
        QVERIFY2(error.message().contains(QDir::toNativeSeparators(path)) ||
                     error.message().contains(QFileInfo(path).fileName()),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
}

void tst_BoundedRead::reportColumnsBounded_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("headingLength");
    QTest::addColumn<QString>("refusal");

    QTest::newRow("a page's columns") << 12 << 30 << QString();
    QTest::newRow("as many as allowed")
        << ReportDefinition::MaxColumns << ReportDefinition::MaxHeadingLength << QString();
    // Each refused row breaks one limit only: 5,000 columns with short headings, then two columns
    // with long ones. The numbers in the expected texts are typed out, unlike the row above, which
    // follows the constants.
    QTest::newRow("5,000 columns") << 5000 << 10 << QStringLiteral("more than 64 columns");
    QTest::newRow("a heading of a page")
        << 2 << 5000 << QStringLiteral("is longer than 200 characters");
}

void tst_BoundedRead::reportColumnsBounded()
{
    QFETCH(int, columns);
    QFETCH(int, headingLength);
    QFETCH(QString, refusal);

    QJsonArray list;
    for (int i = 0; i < columns; ++i)
        list.append(
            QJsonObject{{QStringLiteral("heading"), QString(headingLength, QLatin1Char('H'))},
                        {QStringLiteral("field"), QStringLiteral("name")}});
    const QJsonObject rpt{{QStringLiteral("heading"), QStringLiteral("Wide")},
                          {QStringLiteral("select"), QStringLiteral("SELECT name FROM teaminfo")},
                          {QStringLiteral("columns"), list}};
    const QByteArray bytes = QJsonDocument(rpt).toJson();
    try {
        const ReportDefinition::Definition d =
            ReportDefinition::parse(bytes, QStringLiteral("wide.rpt"));
        QVERIFY2(refusal.isEmpty(), "the report was taken");
        QCOMPARE(d.columns.size(), columns);
    } catch (const KelvaroError &error) {
        // The isEmpty check is needed because every message contains the empty string; without it,
        // refusing an allowed report would pass.
        QVERIFY2(!refusal.isEmpty() && error.message().contains(refusal),
                 qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(tst_BoundedRead)
#include "tst_boundedread.moc"
