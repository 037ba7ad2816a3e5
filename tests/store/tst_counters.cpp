#include "support/OldSeason.h"
#include "support/TestSeason.h"

#include "entry/GamePosting.h"
#include "entry/SeasonLedger.h"
#include "store/BoxCounters.h"
#include "store/SeasonUpgrade.h"
#include "store/ShippedData.h"

#include <QTest>
#include <utility>

using namespace BoxCounters;
using BoxScore::Away;
using BoxScore::Home;
using BoxScore::Side;

// The table of box figures and counters against the seasons: each row has its field where the
// seasons keep it, and a posted game reaches each of them. A new row gets its own test rows.
class tst_Counters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldsInTheirPlace_data();
    void fieldsInTheirPlace();
    void upgradedSeasonHasEveryField();
    void postingFeedsEachCounter_data();
    void postingFeedsEachCounter();
    void ledgerKeepsEachFigure_data();
    void ledgerKeepsEachFigure();

private:
    std::unique_ptr<TestSeason> m_season; // Buffalo at Miami posted in week 1
    BoxScore::Game m_game;
};

namespace {

// A value of its own for each figure of each side, so that a figure fed from the wrong side or
// the wrong box shows.
int figureOf(Side side, int stat)
{
    if (stat == TimeOfPossession)
        return side == Away ? 31 * 60 + 5 : 28 * 60 + 55;
    return (side == Away ? 100 : 200) + stat;
}

QStringList counterFields()
{
    QStringList fields;
    for (const Counter &counter : counters)
        fields << toQString(counter.field);
    return fields;
}

QStringList figureColumns()
{
    QStringList columns;
    for (const QString &side : {QStringLiteral("away"), QStringLiteral("home")}) {
        for (const Figure &figure : figures)
            columns << side + toQString(figure.column);
    }
    return columns;
}

} // namespace

void tst_Counters::initTestCase()
{
    m_season = std::make_unique<TestSeason>();
    m_game.away = QStringLiteral("Buffalo");
    m_game.home = QStringLiteral("Miami");
    for (const Side side : {Away, Home}) {
        for (int stat = 0; stat < StatCount; ++stat)
            m_game.sides[side].stats[std::size_t(stat)] = qint16(figureOf(side, stat));
        m_game.sides[side].possessionSeconds = figureOf(side, TimeOfPossession);
    }
    GamePosting::post(m_season->db(), 1, 1, m_game);
}

void tst_Counters::fieldsInTheirPlace_data()
{
    QTest::addColumn<bool>("firstFormat"); // a season of 1999, else a new one
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("before"); // the fields around them
    QTest::addColumn<QString>("after");
    // After the records, before the surface records.
    QTest::newRow("new teaminfo") << false << "teaminfo" << counterFields() << "hometies"
                                  << "grasswin";
    QTest::newRow("new boxscores") << false << "boxscores" << figureColumns() << "Teamhome"
                                   << "surface";
    QTest::newRow("first-format teaminfo") << true << "teaminfo" << counterFields() << "hometies"
                                           << "grasswin";
}

// A new season has the table's fields as one run in its order; a season of the first format has
// those of its time in that order too, so a row may be added but not moved.
void tst_Counters::fieldsInTheirPlace()
{
    QFETCH(bool, firstFormat);
    QFETCH(QString, table);
    QFETCH(QStringList, fields);
    QFETCH(QString, before);
    QFETCH(QString, after);

    QTemporaryDir dir;
    if (firstFormat)
        OldSeason::create(dir.path());
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly,
                            firstFormat ? LeagueDatabase::pathIn(dir.path())
                                        : m_season->db().path());
    const QStringList stored = db.fields(db.quotedTable(table)).names;
    const qsizetype start = stored.indexOf(before) + 1;
    const QStringList run = stored.mid(start, stored.indexOf(after) - start);
    if (firstFormat)
        fields.removeIf([&](const QString &field) { return !run.contains(field); });
    QCOMPARE(run, fields);
}

void tst_Counters::upgradedSeasonHasEveryField()
{
    QTemporaryDir dir;
    OldSeason::create(dir.path());
    SeasonUpgrade::upgrade(dir.path(), ShippedData::path(QStringLiteral("reports")));
    const LeagueDatabase db({}, LeagueDatabase::Mode::ReadOnly, LeagueDatabase::pathIn(dir.path()));
    for (const auto &[table, fields] : {std::pair(QStringLiteral("teaminfo"), counterFields()),
                                        std::pair(QStringLiteral("boxscores"), figureColumns())}) {
        const QStringList stored = db.fields(db.quotedTable(table)).names;
        for (const QString &field : fields)
            QVERIFY2(stored.contains(field), qPrintable(table + QLatin1Char(' ') + field));
    }
}

void tst_Counters::postingFeedsEachCounter_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("away"); // Buffalo's count after the game
    QTest::addColumn<qint64>("home");
    for (const Counter &counter : counters) {
        qint64 expected[2] = {};
        for (const Side side : {Away, Home}) {
            const Side whose = counter.whose == Whose::Own ? side : BoxScore::opponent(side);
            // The game is posted with its box score.
            const bool played = counter.games == Games::All ||
                                counter.games == Games::WithBoxScore ||
                                (counter.games == Games::Away) == (side == Away);
            expected[side] = played ? figureOf(whose, counter.stat) : 0;
        }
        const QString field = toQString(counter.field);
        QTest::newRow(qPrintable(field)) << field << expected[Away] << expected[Home];
    }
}

void tst_Counters::postingFeedsEachCounter()
{
    QFETCH(QString, field);
    QFETCH(qint64, away);
    QFETCH(qint64, home);
    QCOMPARE(m_season->team(m_game.away, field), away);
    QCOMPARE(m_season->team(m_game.home, field), home);
}

void tst_Counters::ledgerKeepsEachFigure_data()
{
    QTest::addColumn<int>("stat");
    QTest::addColumn<QString>("column");
    for (const Figure &figure : figures) {
        const QString column = toQString(figure.column);
        QTest::newRow(qPrintable(column)) << int(figure.stat) << column;
    }
}

void tst_Counters::ledgerKeepsEachFigure()
{
    QFETCH(int, stat);
    QFETCH(QString, column);
    const SeasonLedger::PostedGame posted = SeasonLedger::all(m_season->db()).value(0);
    for (const Side side : {Away, Home}) {
        const QString field =
            (side == Away ? QStringLiteral("away") : QStringLiteral("home")) + column;
        QCOMPARE(m_season->value(QStringLiteral("SELECT %1 FROM boxscores").arg(field)).toInt(),
                 figureOf(side, stat));
        const BoxScore::TeamLine &line = posted.game.sides[side];
        QCOMPARE(stat == TimeOfPossession ? line.possessionSeconds
                                          : int(line.stats[std::size_t(stat)]),
                 figureOf(side, stat));
    }
}

QTEST_GUILESS_MAIN(tst_Counters)
#include "tst_counters.moc"
