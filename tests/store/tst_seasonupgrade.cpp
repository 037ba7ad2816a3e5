#include "support/OldSeason.h"
#include "support/TestFiles.h"

#include "reports/ReportCatalogue.h"
#include "reports/ReportEngine.h"
#include "store/KelvaroError.h"
#include "store/LeagueDatabase.h"
#include "store/NewSeason.h"
#include "store/Schema.h"
#include "store/SeasonUpgrade.h"
#include "store/ShippedData.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

// A season made before seasons had 16 game slots, opened by today's program.
class tst_SeasonUpgrade : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keepsEveryValueAndReadsTheSame();
    void placesPostedGamesInTheirSlots();
    void thirdFormatGainsTheLedger();
    void copiesOnlyTheReportsTheFolderLacks();
    void replacesReportsAsAnEarlierVersionShippedThem();
    void everyShippedReportIsListedAsShipped();
    void secondVersionGainsLinesAndTheNewReports();
    void gamesOfAnEarlierFormatCountWithTheirBoxScores();
    void sixthFormatGainsTheScoreIndex_data();
    void sixthFormatGainsTheScoreIndex();
    void fieldsAreMadeAsDeclared();
    void refusals_data();
    void refusals();

private:
    QString folder() const { return m_dir->path(); }
    QString file(const QString &name) const { return QDir(folder()).filePath(name); }
    QString database() const { return file(QStringLiteral("kv98.mdb")); }
    QString upgrade() const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

namespace {

using Row = QMap<QString, QString>;
using Tables = QMap<QString, QVector<Row>>;

// Every row of every table, field by field, as read with plain SQL.
Tables snapshot(const QString &path)
{
    Tables tables;
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, path);
    QSqlQuery names =
        db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
    LeagueDatabase::exec(names, QStringLiteral("listing the tables"));
    while (names.next()) {
        const QString table = names.value(0).toString();
        QSqlQuery rows = db.prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid")
                                        .arg(LeagueDatabase::quoteIdentifier(table)));
        LeagueDatabase::exec(rows, QStringLiteral("reading %1").arg(table));
        while (rows.next()) {
            Row row;
            for (int c = 0; c < rows.record().count(); ++c)
                row.insert(rows.record().fieldName(c), rows.value(c).toString());
            tables[table] << row;
        }
    }
    return tables;
}

// Every report of the list and the matchup analysis of the season in `folder`, as CSV.
QStringList everyReport(const QString &folder)
{
    QStringList files;
    for (const ReportCatalogue::Entry &entry : ReportCatalogue::entries())
        files << entry.fileName;
    files << QStringLiteral("Kv_match_analysis.rpt");
    QStringList reports;
    for (const QString &file : files)
        reports << QString::fromUtf8(
            ReportEngine::toCsv(ReportEngine::produce(folder, file, QString())));
    return reports;
}

std::optional<Schema::BoxScoreCount> boxScoreCount(const QString &field)
{
    for (const Schema::BoxScoreCount &count : Schema::boxScoreCounts()) {
        if (count.field == field)
            return count;
    }
    return std::nullopt;
}

// Each field of `table` by its name in lower case: its kind, whether it is NOT NULL, its default
// and whether it is the key, as SQLite reads them.
QMap<QString, QString> fieldsOf(const LeagueDatabase &db, const QString &table)
{
    QSqlQuery q = db.prepare(
        QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"));
    q.addBindValue(table);
    LeagueDatabase::exec(q, QStringLiteral("reading the fields"));
    QMap<QString, QString> fields;
    while (q.next())
        fields.insert(q.value(0).toString().toLower(),
                      QStringLiteral("%1 %2 %3 %4")
                          .arg(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                               q.value(4).toString()));
    return fields;
}

const QStringList NewDivisions = {QStringLiteral("afcnorth"), QStringLiteral("afcsouth"),
                                  QStringLiteral("nfcnorth"), QStringLiteral("nfcsouth")};

} // namespace

void tst_SeasonUpgrade::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    OldSeason::create(folder());
}

void tst_SeasonUpgrade::cleanup()
{
    m_dir.reset();
}

QString tst_SeasonUpgrade::upgrade() const
{
    return SeasonUpgrade::upgrade(folder(), ShippedData::path(QStringLiteral("reports")));
}

void tst_SeasonUpgrade::keepsEveryValueAndReadsTheSame()
{
    const QString file = QDir(folder()).filePath(QStringLiteral("kv98.mdb"));
    const Tables before = snapshot(file);
    QCOMPARE(before.value(QStringLiteral("teaminfo")).at(1).value(QStringLiteral("pushallgames")),
             QStringLiteral("2075"));
    QCOMPARE(before.value(QStringLiteral("Buffalo")).at(2).value(QStringLiteral("Ties")),
             QStringLiteral("3003"));
    // The reports read a season of the old format as it is, without writing to it.
    const QByteArray bytesBefore = TestFiles::read(file);
    const QStringList reportsBefore = everyReport(folder());
    QCOMPARE(TestFiles::read(file), bytesBefore);
    QVERIFY(reportsBefore.join(QString()).contains(QStringLiteral("Buffalo")));

    QCOMPARE(
        upgrade(),
        QStringLiteral(
            "The season was upgraded for 32 teams, eight divisions and "
            "16 games a week and to keep each game's betting line and to keep "
            "each posted game's box score and to count the games posted with "
            "their box scores and to keep last season's ratings and each "
            "game's moneylines and to find a posted game's score without reading "
            "the whole log and to keep the bettor's bets and to keep the season cursor with the "
            "games posted; the file as it was is kept as "
            "backups/kv98-before-upgrade.mdb."));
    Tables after = snapshot(file);
    // The ledger lists the score log's games as posted without a box score, in its order.
    const QVector<Row> ledger = after.take(QStringLiteral("boxscores"));
    QCOMPARE(ledger.size(), before.value(QStringLiteral("scores")).size());
    for (int r = 0; r < ledger.size(); ++r) {
        const Row &score = before.value(QStringLiteral("scores")).at(r);
        for (auto field = score.cbegin(); field != score.cend(); ++field)
            QCOMPARE(ledger.at(r).value(field.key()), field.value());
        QCOMPARE(ledger.at(r).value(QStringLiteral("awayfirstdowns")), QString());
        QCOMPARE(ledger.at(r).value(QStringLiteral("answer")), QString());
    }
    QCOMPARE(after.keys(), before.keys()); // tables with rows: the new table of lines has none
    for (const QString &table : before.keys()) {
        QCOMPARE(after.value(table).size(),
                 before.value(table).size() + (table == QLatin1String("this_weeks_games")));
        for (int r = 0; r < before.value(table).size(); ++r) {
            const Row &old = before.value(table).at(r);
            const Row &now = after.value(table).at(r);
            for (auto field = old.cbegin(); field != old.cend(); ++field)
                QCOMPARE(table + QLatin1Char('.') + field.key() + QLatin1Char('=') +
                             now.value(field.key()),
                         table + QLatin1Char('.') + field.key() + QLatin1Char('=') + field.value());
            // What the upgrade added starts as a new season's does.
            for (auto field = now.cbegin(); field != now.cend(); ++field) {
                if (old.contains(field.key()))
                    continue;
                if (table == QLatin1String("Schedule")) {
                    QVERIFY2(field.key() == QLatin1String("Away15") ||
                                 field.key() == QLatin1String("Home15"),
                             qPrintable(field.key()));
                    QCOMPARE(field.value(), QStringLiteral("No Game"));
                } else if (const auto count = boxScoreCount(field.key())) {
                    // Every game posted before came with its box score.
                    QCOMPARE(field.value(), old.value(count->beforeScoresOnly));
                } else {
                    QCOMPARE(table, QStringLiteral("teaminfo"));
                    QVERIFY2(NewDivisions.contains(field.key().chopped(
                                 field.key().endsWith(QLatin1String("losses")) ? 6 : 4)),
                             qPrintable(field.key()));
                    QCOMPARE(field.value(), QStringLiteral("0"));
                }
            }
        }
    }
    QCOMPARE(after.value(QStringLiteral("teaminfo")).first().size(), 93);
    const Row sixteenth = after.value(QStringLiteral("this_weeks_games")).last();
    QCOMPARE(sixteenth.value(QStringLiteral("game")), QStringLiteral("16"));
    QCOMPARE(sixteenth.value(QStringLiteral("Away")), QStringLiteral("No Game"));
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
        QCOMPARE(Schema::version(db), LeagueDatabase::SchemaVersion);
        QVERIFY(db.hasTable(QStringLiteral("lines")));
        QSqlQuery ordinal = db.prepare(QStringLiteral("SELECT * FROM Schedule LIMIT 0"));
        LeagueDatabase::exec(ordinal, QStringLiteral("reading Schedule"));
        QCOMPARE(ordinal.record().fieldName(31), QStringLiteral("Away15"));
        QCOMPARE(ordinal.record().fieldName(32), QStringLiteral("Home15"));
    }
    QCOMPARE(everyReport(folder()), reportsBefore);

    // The copy holds the season as it was; a second opening changes nothing.
    QCOMPARE(snapshot(QDir(folder()).filePath(QStringLiteral("backups/kv98-before-upgrade.mdb"))),
             before);
    QCOMPARE(upgrade(), QString());
    after.insert(QStringLiteral("boxscores"), ledger);
    QCOMPARE(snapshot(file), after);
}

// A game the schedule still names that week takes its slot; one posted twice (as an earlier
// program let happen) or whose slot was changed since is listed without one.
void tst_SeasonUpgrade::placesPostedGamesInTheirSlots()
{
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
        db.run(QStringLiteral(
            "UPDATE Schedule SET Away3 = 'Buffalo', Home3 = 'Miami' WHERE Week = 1"));
        db.run(QStringLiteral("INSERT INTO scores VALUES (1, 'Buffalo', 14, 'Miami', 17)"));
    }
    upgrade();
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT Teamaway || ' ' || IFNULL(Game, '-') FROM boxscores ORDER BY rowid"));
    LeagueDatabase::exec(q, QStringLiteral("reading the ledger"));
    QStringList placed;
    while (q.next())
        placed << q.value(0).toString();
    QCOMPARE(placed, (QStringList{QStringLiteral("Buffalo 4"), QStringLiteral("Green Bay -"),
                                  QStringLiteral("Buffalo -")}));
}

// A season that kept lines, made before box scores were kept.
void tst_SeasonUpgrade::thirdFormatGainsTheLedger()
{
    upgrade();
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
        db.run(QStringLiteral("DROP TABLE boxscores"));
        db.run(QStringLiteral("DROP TABLE prior"));
        db.run(QStringLiteral("DROP TABLE bets"));
        db.run(QStringLiteral("DROP TABLE progress"));
        db.run(QStringLiteral("ALTER TABLE lines DROP COLUMN awaymoneyline"));
        db.run(QStringLiteral("ALTER TABLE lines DROP COLUMN homemoneyline"));
        db.run(QStringLiteral("DROP INDEX scores_game"));
        db.run(QStringLiteral("PRAGMA user_version=3"));
    }
    QCOMPARE(upgrade(), QStringLiteral("The season was upgraded to keep each posted game's box "
                                       "score and to count the games posted with their box "
                                       "scores and to keep last season's ratings and each "
                                       "game's moneylines and to find a posted game's score "
                                       "without reading the whole log and to keep the bettor's "
                                       "bets and to keep the season cursor with the games "
                                       "posted; the file as it was is kept as "
                                       "backups/kv98-before-upgrade.mdb."));
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
    QCOMPARE(Schema::version(db), LeagueDatabase::SchemaVersion);
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT COUNT(*) FROM boxscores JOIN scores USING (Week, Teamaway, Teamhome, awayscore, "
        "homescore) WHERE awayfirstdowns IS NULL"));
    QVERIFY(LeagueDatabase::firstRow(q, QStringLiteral("reading the ledger")));
    QCOMPARE(q.value(0).toInt(), 2);
}

void tst_SeasonUpgrade::copiesOnlyTheReportsTheFolderLacks()
{
    QVERIFY(QFile::remove(file(QStringLiteral("Scores.rpt"))));
    const QByteArray own =
        TestFiles::read(file(QStringLiteral("Power.rpt"))).replace("Power", "Our Power");
    TestFiles::write(file(QStringLiteral("Power.rpt")), own);
    upgrade();
    QCOMPARE(TestFiles::read(file(QStringLiteral("Scores.rpt"))),
             TestFiles::read(ShippedData::path(QStringLiteral("reports/Scores.rpt"))));
    QCOMPARE(TestFiles::read(file(QStringLiteral("Power.rpt"))), own);
}

void tst_SeasonUpgrade::replacesReportsAsAnEarlierVersionShippedThem()
{
    // Shipped reports whose list also names an earlier Power.rpt.
    const QTemporaryDir shipped;
    const QDir today(ShippedData::path(QStringLiteral("reports")));
    for (const QString &name : today.entryList(QDir::Files))
        QVERIFY(QFile::copy(today.filePath(name), QDir(shipped.path()).filePath(name)));
    const QByteArray earlier = "an earlier Power Rankings";
    const QString list = QDir(shipped.path()).filePath(QStringLiteral("shipped.sha256"));
    TestFiles::write(list,
                     TestFiles::read(list) +
                         QCryptographicHash::hash(earlier, QCryptographicHash::Sha256).toHex() +
                         "  Power.rpt\n");
    TestFiles::write(file(QStringLiteral("Power.rpt")), earlier);
    const QByteArray own = "the user's own Scores";
    TestFiles::write(file(QStringLiteral("Scores.rpt")), own);

    SeasonUpgrade::upgrade(folder(), shipped.path());
    QCOMPARE(TestFiles::read(file(QStringLiteral("Power.rpt"))),
             TestFiles::read(today.filePath(QStringLiteral("Power.rpt"))));
    QCOMPARE(TestFiles::read(file(QStringLiteral("Scores.rpt"))), own);
}

// A definition changed without its digest listed would never reach the seasons made before.
void tst_SeasonUpgrade::everyShippedReportIsListedAsShipped()
{
    const QDir today(ShippedData::path(QStringLiteral("reports")));
    const QByteArray list = TestFiles::read(today.filePath(QStringLiteral("shipped.sha256")));
    for (const QString &name : today.entryList({QStringLiteral("*.rpt")}, QDir::Files)) {
        const QByteArray digest = QCryptographicHash::hash(TestFiles::read(today.filePath(name)),
                                                           QCryptographicHash::Sha256)
                                      .toHex();
        QVERIFY2(list.contains(QByteArray(digest + "  " + name.toUtf8())), qPrintable(name));
    }
}

void tst_SeasonUpgrade::secondVersionGainsLinesAndTheNewReports()
{
    m_dir = std::make_unique<QTemporaryDir>(); // a season of today, taken back to version 2
    NewSeason::create(folder(),
                      {{QStringLiteral("Buffalo"), QStringLiteral("BUF"),
                        QStringLiteral("AFC East"), QStringLiteral("Turf"), QString()}},
                      ShippedData::path(QStringLiteral("reports")));
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
        db.run(QStringLiteral("DROP TABLE lines"));
        db.run(QStringLiteral("DROP TABLE boxscores"));
        db.run(QStringLiteral("DROP TABLE prior"));
        db.run(QStringLiteral("DROP TABLE bets"));
        db.run(QStringLiteral("DROP TABLE progress"));
        db.run(QStringLiteral("DROP INDEX scores_game"));
        db.run(QStringLiteral("PRAGMA user_version=2"));
    }
    const QStringList newReports = {QStringLiteral("Model_Record.rpt"),
                                    QStringLiteral("ATS_Totals.rpt"),
                                    QStringLiteral("Bet_Record.rpt")};
    for (const QString &report : newReports)
        QVERIFY(QFile::remove(file(report)));

    QCOMPARE(upgrade(),
             QStringLiteral("The season was upgraded to keep each game's betting line "
                            "and to keep each posted game's box score and to count the "
                            "games posted with their box scores and to keep last season's "
                            "ratings and each game's moneylines and to find a posted game's "
                            "score without reading the whole log and to keep the bettor's bets "
                            "and to keep the season cursor with the games posted; "
                            "the file as it was is "
                            "kept as backups/kv98-before-upgrade.mdb."));
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
    QVERIFY(db.hasTable(QStringLiteral("lines")));
    QCOMPARE(Schema::version(db), LeagueDatabase::SchemaVersion);
    for (const QString &report : newReports)
        QVERIFY2(QFile::exists(file(report)), qPrintable(report));
}

// Every game of a season made before a game could be posted with its scores alone came with its
// box score, so the yardage averages keep counting them all, and its points are those games'.
void tst_SeasonUpgrade::gamesOfAnEarlierFormatCountWithTheirBoxScores()
{
    upgrade();
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
        for (const Schema::BoxScoreCount &count : Schema::boxScoreCounts())
            db.run(QStringLiteral("ALTER TABLE teaminfo DROP COLUMN %1").arg(count.field));
        db.run(QStringLiteral("DROP TABLE prior"));
        db.run(QStringLiteral("DROP TABLE bets"));
        db.run(QStringLiteral("DROP TABLE progress"));
        db.run(QStringLiteral("ALTER TABLE lines DROP COLUMN awaymoneyline"));
        db.run(QStringLiteral("ALTER TABLE lines DROP COLUMN homemoneyline"));
        db.run(QStringLiteral("DROP INDEX scores_game"));
        db.run(QStringLiteral("ALTER TABLE boxscores DROP COLUMN scoresonly"));
        db.run(QStringLiteral("PRAGMA user_version=4"));
    }
    const QStringList reportsBefore = everyReport(folder());
    QCOMPARE(upgrade(), QStringLiteral("The season was upgraded to count the games posted with "
                                       "their box scores and to keep last season's ratings and "
                                       "each game's moneylines and to find a posted game's score "
                                       "without reading the whole log and to keep the bettor's "
                                       "bets and to keep the season cursor with the games "
                                       "posted; the file as it was is kept "
                                       "as backups/kv98-before-upgrade.mdb."));
    QCOMPARE(everyReport(folder()), reportsBefore);
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
    for (const Schema::BoxScoreCount &count : Schema::boxScoreCounts()) {
        QSqlQuery q = db.prepare(QStringLiteral("SELECT COUNT(*), SUM(%1 = %2), SUM(%2 > 0) "
                                                "FROM teaminfo")
                                     .arg(count.field, count.beforeScoresOnly));
        QVERIFY(LeagueDatabase::firstRow(q, QStringLiteral("reading the counts")));
        QCOMPARE(q.value(1).toInt(), q.value(0).toInt());
        QVERIFY2(q.value(2).toInt() > 0, qPrintable(count.beforeScoresOnly));
    }
}

namespace {

QString planOf(const LeagueDatabase &db, const QString &sql)
{
    QSqlQuery q = db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    LeagueDatabase::exec(q, QStringLiteral("planning"));
    QStringList steps;
    while (q.next())
        steps << q.value(3).toString();
    return steps.join(QLatin1Char('\n'));
}

} // namespace

// The look-ups of a game's score log row, by the correction, the removal and the spread
// question, go through the index in a new season and in one brought up from the sixth format.
void tst_SeasonUpgrade::sixthFormatGainsTheScoreIndex_data()
{
    QTest::addColumn<QString>("lookUp");
    const QString game = QStringLiteral("Week = 1 AND Teamaway = 'Buffalo' AND Teamhome = 'Miami'");
    QTest::newRow("correction and removal")
        << QStringLiteral("SELECT rowid FROM scores WHERE %1 AND awayscore = 14 AND "
                          "homescore = 17 ORDER BY rowid LIMIT 1")
               .arg(game);
    QTest::newRow("spread question")
        << QStringLiteral("SELECT awayscore, homescore FROM scores WHERE %1 ORDER BY rowid DESC "
                          "LIMIT 1")
               .arg(game);
}

void tst_SeasonUpgrade::sixthFormatGainsTheScoreIndex()
{
    QFETCH(QString, lookUp);
    m_dir = std::make_unique<QTemporaryDir>();
    NewSeason::create(folder(),
                      {{QStringLiteral("Buffalo"), QStringLiteral("BUF"),
                        QStringLiteral("AFC East"), QStringLiteral("Turf"), QString()}},
                      ShippedData::path(QStringLiteral("reports")));
    const QString byIndex = QStringLiteral("USING INDEX scores_game");
    {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
        const QString plan = planOf(db, lookUp);
        QVERIFY2(plan.contains(byIndex), qPrintable(plan));
        QVERIFY2(!plan.contains(QStringLiteral("TEMP B-TREE")), qPrintable(plan));
        db.run(QStringLiteral("DROP INDEX scores_game"));
        db.run(QStringLiteral("DROP TABLE bets"));
        db.run(QStringLiteral("DROP TABLE progress"));
        db.run(QStringLiteral("PRAGMA user_version=6"));
        QVERIFY(!planOf(db, lookUp).contains(byIndex));
    }
    QCOMPARE(upgrade(), QStringLiteral("The season was upgraded to find a posted game's score "
                                       "without reading the whole log and to keep the bettor's "
                                       "bets and to keep the season cursor with the games "
                                       "posted; the file as it was is kept "
                                       "as backups/kv98-before-upgrade.mdb."));
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, database());
    QCOMPARE(Schema::version(db), LeagueDatabase::SchemaVersion);
    QVERIFY2(planOf(db, lookUp).contains(byIndex), qPrintable(planOf(db, lookUp)));
}

// The season check measures every season by the declared tables: a new season is made of them
// alone, in their order, and an upgraded one gains each field with its declared definition.
void tst_SeasonUpgrade::fieldsAreMadeAsDeclared()
{
    QTemporaryDir made;
    NewSeason::create(made.path(),
                      {{QStringLiteral("Buffalo"), QStringLiteral("BUF"),
                        QStringLiteral("AFC East"), QStringLiteral("Turf"), QString()}},
                      ShippedData::path(QStringLiteral("reports")));
    upgrade();
    const LeagueDatabase fresh({}, LeagueDatabase::Mode::ReadOnly,
                               LeagueDatabase::pathIn(made.path()));
    const LeagueDatabase upgraded({}, LeagueDatabase::Mode::ReadOnly, database());
    QSqlQuery tables = fresh.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    LeagueDatabase::exec(tables, QStringLiteral("listing the tables"));
    QStringList madeTables;
    while (tables.next())
        madeTables << tables.value(0).toString();
    QStringList declared;
    for (const Schema::Table &table : Schema::tables())
        declared << table.name;
    QCOMPARE(madeTables, declared << QStringLiteral("Buffalo"));
    for (const Schema::Table &table : Schema::tables()) {
        QStringList names;
        for (const Schema::Field &field : table.fields)
            names << field.name;
        QCOMPARE(fresh.fields(fresh.quotedTable(table.name)).names, names);
        QCOMPARE(fieldsOf(upgraded, table.name), fieldsOf(fresh, table.name));
    }
    QCOMPARE(fieldsOf(upgraded, QStringLiteral("Buffalo")),
             fieldsOf(fresh, QStringLiteral("Buffalo")));
}

void tst_SeasonUpgrade::refusals_data()
{
    QTest::addColumn<QString>("damage"); // SQL run on the old file, or "bytes" to overwrite pages
    QTest::addColumn<QString>("message");
    QTest::newRow("damaged") << QStringLiteral("bytes") << QStringLiteral("damaged");
    const int newer = LeagueDatabase::SchemaVersion + 1;
    QTest::newRow("newer than the program")
        << QStringLiteral("PRAGMA user_version=%1").arg(newer)
        << QStringLiteral("made by a newer Kelvaro 98: its format is version %1, and this program "
                          "reads versions up to %2.")
               .arg(newer)
               .arg(LeagueDatabase::SchemaVersion);
}

void tst_SeasonUpgrade::refusals()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    const QString file = QDir(folder()).filePath(QStringLiteral("kv98.mdb"));
    if (damage == QLatin1String("bytes")) {
        QFile season(file);
        QVERIFY(season.open(QIODevice::ReadWrite));
        season.seek(8 * 4096); // pages of the tables, past the file's header
        season.write(QByteArray(16 * 4096, '\x5a'));
    } else {
        const LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, file);
        db.run(damage);
    }
    const QByteArray bytes = TestFiles::read(file);
    try {
        upgrade();
        QFAIL("the upgrade should be refused");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    QCOMPARE(TestFiles::read(file), bytes);
    QVERIFY(
        !QFile::exists(QDir(folder()).filePath(QStringLiteral("backups/kv98-before-upgrade.mdb"))));
}

QTEST_GUILESS_MAIN(tst_SeasonUpgrade)
#include "tst_seasonupgrade.moc"
