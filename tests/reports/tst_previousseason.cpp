#include "ReportFixture.h"

#include "reports/SeasonPrior.h"
#include "reports/ui/Previous_Season.h"
#include "schedule/ScheduleImport.h"
#include "store/OpenSeason.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// File → "Previous Season…": the prior shown from a season folder or a games.csv, and kept on
// "Use" in place of the one before.
class tst_PreviousSeason : public QObject
{
    Q_OBJECT
private slots:
    void fromASeasonFolder();
    void fromAScheduleFile();
    void refusedSources_data();
    void refusedSources();
};

namespace {

struct Shown
{
    QLineEdit *source;
    QLabel *found;
    QTableWidget *table;
    QPushButton *use;
};

Shown controlsOf(const Previous_Season &window)
{
    return {window.findChild<QLineEdit *>(QStringLiteral("Source")),
            window.findChild<QLabel *>(QStringLiteral("Found")),
            window.findChild<QTableWidget *>(QStringLiteral("PriorTable")),
            window.findChild<QPushButton *>(QStringLiteral("Use"))};
}

// Typed into the window's own line, as the user does.
void typeSource(const Shown &shown, const QString &path)
{
    shown.source->setFocus();
    shown.source->setText(path);
    QTest::keyClick(shown.source, Qt::Key_Return);
}

QStringList rowOf(const QTableWidget *table, int row)
{
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column)
        cells << table->item(row, column)->text();
    return cells;
}

} // namespace

void tst_PreviousSeason::fromASeasonFolder()
{
    TestSeason earlier;
    fillFixtureSeason(earlier);
    TestSeason season;
    // A prior kept already is replaced whole, St. Louis's with it.
    SeasonPrior::write(season.db(), {{"St. Louis", 4, "an older source"}});
    const auto open = season.open();
    Previous_Season window(*open);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Shown shown = controlsOf(window);
    QCOMPARE(shown.table->rowCount(), 1); // the prior kept now
    QVERIFY(!shown.use->isEnabled());

    typeSource(shown, earlier.path());
    // The three teams that played in the earlier season, by name; St. Louis did not play.
    QCOMPARE(shown.table->rowCount(), 3);
    const QVector<SeasonPrior::Entry> expected = SeasonPrior::fromSeasonFolder(
        earlier.path(), {"Buffalo", "Miami", "Green Bay", "St. Louis"});
    QCOMPARE(expected.size(), 3);
    for (int row = 0; row < expected.size(); ++row)
        QCOMPARE(
            rowOf(shown.table, row),
            QStringList({expected.at(row).team, QString::number(expected.at(row).rating, 'f', 1),
                         expected.at(row).source}));
    // Shown, not stored, until "Use".
    QCOMPARE(SeasonPrior::read(season.db()).keys(), QList<QString>({QStringLiteral("St. Louis")}));
    QVERIFY(shown.use->isEnabled());
    QTest::mouseClick(shown.use, Qt::LeftButton);

    const Ratings::Prior stored = SeasonPrior::read(season.db());
    QCOMPARE(stored.size(), 3);
    QVERIFY(!stored.contains(QStringLiteral("St. Louis")));
    for (const SeasonPrior::Entry &entry : expected)
        QCOMPARE(stored.value(entry.team), entry.rating);
    // Buffalo won and tied, Green Bay lost and tied.
    QVERIFY(stored.value(QStringLiteral("Buffalo")) > stored.value(QStringLiteral("Green Bay")));
    const Report power = ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), {});
    QCOMPARE(reportRow(power, QStringLiteral("Buffalo")).at(10),
             QString::number(stored.value(QStringLiteral("Buffalo")), 'f', 1));
    QCOMPARE(reportRow(power, QStringLiteral("St. Louis")).at(10), ReportEngine::missing());
}

void tst_PreviousSeason::fromAScheduleFile()
{
    TestSeason season(TestSeason::league(2000));
    ScheduleImport::store(season.db(),
                          ScheduleImport::readSeason(TestSeason::gamesFile(2000), 2000));
    const auto open = season.open();
    Previous_Season window(*open);
    window.setSource(TestSeason::gamesFile(1999));
    const Shown shown = controlsOf(window);
    QCOMPARE(shown.source->text(), TestSeason::gamesFile(1999));
    // The 1999 rows of the file, every one of the 31 teams by its nflverse code.
    QCOMPARE(shown.table->rowCount(), 31);
    const QVector<SeasonPrior::Entry> expected =
        SeasonPrior::fromScheduleFile(TestSeason::gamesFile(1999), TestSeason::league(2000), 1999);
    QCOMPARE(rowOf(shown.table, 0).at(0), expected.at(0).team);
    QVERIFY(rowOf(shown.table, 0).at(2).startsWith(QStringLiteral("1999 season of ")));
    QTest::mouseClick(shown.use, Qt::LeftButton);
    QCOMPARE(season.value(QStringLiteral("SELECT COUNT(*) FROM prior")).toInt(), 31);
    const Ratings::Prior stored = SeasonPrior::read(season.db());
    for (const SeasonPrior::Entry &entry : expected)
        QCOMPARE(stored.value(entry.team), entry.rating);
    const Report power = ReportEngine::produce(season.path(), QStringLiteral("Power.rpt"), {});
    const QString team = expected.at(0).team;
    QCOMPARE(reportRow(power, team).at(10), QString::number(stored.value(team), 'f', 1));
}

void tst_PreviousSeason::refusedSources_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("told");
    QTest::newRow("the season's own folder") << "own"
                                             << "is this season's own folder";
    QTest::newRow("a folder without a season") << "empty"
                                               << "holds no season";
    QTest::newRow("a file, the season's year unknown") << "file"
                                                       << "This season's year is not known";
}

void tst_PreviousSeason::refusedSources()
{
    QFETCH(QString, source);
    QFETCH(QString, told);
    TestSeason season;
    SeasonPrior::write(season.db(), {{"Miami", 1.5, "kept"}});
    QTemporaryDir empty;
    const QString path = source == QLatin1String("own")     ? season.path()
                         : source == QLatin1String("empty") ? empty.path()
                                                            : TestSeason::gamesFile(1999);
    const auto open = season.open();
    Previous_Season window(*open);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const Shown shown = controlsOf(window);
    typeSource(shown, path);
    QVERIFY2(shown.found->text().contains(told), qPrintable(shown.found->text()));
    QCOMPARE(shown.table->rowCount(), 0);
    QVERIFY(!shown.use->isEnabled());
    QCOMPARE(SeasonPrior::read(season.db()).value(QStringLiteral("Miami")), 1.5);
}

QTEST_MAIN(tst_PreviousSeason)
#include "tst_previousseason.moc"
