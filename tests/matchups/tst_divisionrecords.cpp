#include "TeamRecords.h"

#include "support/TestSeason.h"

#include "matchups/DivisionRecords.h"
#include "store/KelvaroError.h"
#include "store/Recordset.h"

#include <QTest>

static QStringList divisionFields(const Recordset &sheet)
{
    QStringList values;
    for (const char *field : {"DIVA", "DIVAW", "DIVAL", "DIVAT", "DIVH", "DIVHW", "DIVHL", "DIVHT"})
        values << sheet.text(QString::fromLatin1(field));
    return values;
}

class tst_DivisionRecords : public QObject
{
    Q_OBJECT
private slots:
    void lookup_data();
    void lookup();
    void teamWithoutTeaminfoRow();
};

void tst_DivisionRecords::lookup_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("homeDivisionStored"); // empty: as the league has it
    QTest::addColumn<QStringList>("expected");       // DIVA, its record, DIVH, its record

    const QString afcEast = QStringLiteral("AFC East");
    QTest::newRow("different divisions")
        << QStringLiteral("Buffalo") << QStringLiteral("St. Louis") << QString()
        << (QStringList{QStringLiteral("NFC West")} +
            TeamRecords::against(1, QStringLiteral("NFC West")) + QStringList{afcEast} +
            TeamRecords::against(4, afcEast));
    QTest::newRow("same division")
        << QStringLiteral("Buffalo") << QStringLiteral("Miami") << QString()
        << (QStringList{afcEast} + TeamRecords::against(1, afcEast) + QStringList{afcEast} +
            TeamRecords::against(2, afcEast));
    // The text is shown as stored; no counters belong to it, so the record is 0-0-0 rather than
    // whatever an earlier build left in the row.
    QTest::newRow("unknown division")
        << QStringLiteral("Buffalo") << QStringLiteral("Miami") << QStringLiteral("afc east")
        << (QStringList{QStringLiteral("afc east"), QStringLiteral("0"), QStringLiteral("0"),
                        QStringLiteral("0"), afcEast} +
            TeamRecords::against(2, afcEast));
}

void tst_DivisionRecords::lookup()
{
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(QString, homeDivisionStored);
    QFETCH(QStringList, expected);

    TestSeason season;
    TeamRecords::giveEveryTeamItsRecords(season);
    if (!homeDivisionStored.isEmpty())
        season.exec(QStringLiteral("UPDATE teaminfo SET division = ? WHERE teamname = ?"),
                    {homeDivisionStored, home});
    const QString stale =
        QStringLiteral("UPDATE this_weeks_games SET DIVA = 'Old', DIVAW = 7, DIVAL = 7, DIVAT = 7, "
                       "DIVH = 'Old', DIVHW = 7, DIVHL = 7, DIVHT = 7");
    season.exec(stale);

    LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.databasePath());
    Recordset sheet(db, QStringLiteral("this_weeks_games"));
    Recordset teams(db, QStringLiteral("teaminfo"));
    sheet.setIndex(QStringLiteral("game"));
    sheet.seek(QStringLiteral("1"));
    sheet.edit();
    LoadDivisionRecords(sheet, teams, away, home);

    QCOMPARE(divisionFields(sheet), expected);
    // Saving is the caller's step: the stored row is untouched until then.
    QCOMPARE(season
                 .value(QStringLiteral(
                     "SELECT DIVA || DIVAW || DIVH || DIVHT FROM this_weeks_games WHERE game = 1"))
                 .toString(),
             QStringLiteral("Old7Old7"));
    sheet.update();
    QCOMPARE(divisionFields(sheet), expected);
}

void tst_DivisionRecords::teamWithoutTeaminfoRow()
{
    TestSeason season;
    LeagueDatabase db({}, LeagueDatabase::Mode::ReadWrite, season.databasePath());
    Recordset sheet(db, QStringLiteral("this_weeks_games"));
    Recordset teams(db, QStringLiteral("teaminfo"));
    sheet.edit();
    try {
        LoadDivisionRecords(sheet, teams, QStringLiteral("Buffalo"), QStringLiteral("Atlantis"));
        QFAIL("a team without a teaminfo row was looked up");
    } catch (const KelvaroError &error) {
        QVERIFY2(error.message().contains(QStringLiteral("teaminfo")) &&
                     error.message().contains(QStringLiteral("Atlantis")),
                 qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(tst_DivisionRecords)
#include "tst_divisionrecords.moc"
