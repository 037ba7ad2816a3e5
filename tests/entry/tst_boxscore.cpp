#include "support/BoxScoreFixture.h"

#include <QSet>
#include <QTest>

using BoxScore::Problem;

class tst_BoxScore : public QObject
{
    Q_OBJECT
private slots:
    void rowsAndBoxes();
    void readsEveryBox();
    void blank_data();
    void blank();
    void badEntry_data();
    void badEntry();
    void firstBadBoxInTabOrder();
    void noGame_data();
    void noGame();
    void slips_data();
    void slips();
    void possessionBounds_data();
    void possessionBounds();
};

static BoxScore::Reading readWith(const QString &box, const QString &text,
                                  const QString &away = QStringLiteral("Buffalo"),
                                  const QString &home = QStringLiteral("Miami"))
{
    QHash<QString, QString> texts = validBoxScore();
    if (!box.isEmpty())
        texts.insert(box, text);
    return BoxScore::read(texts, away, home);
}

void tst_BoxScore::rowsAndBoxes()
{
    const auto &boxes = BoxScore::boxes();
    QCOMPARE(boxes.size(), 44);
    QSet<QString> names;
    for (const BoxScore::Box &box : boxes)
        names.insert(box.name);
    QCOMPARE(names.size(), 44);
    // Both scores, then the away column, then the home column.
    QCOMPARE(boxes.at(0).name, QStringLiteral("AwayScore"));
    QCOMPARE(boxes.at(1).name, QStringLiteral("HomeScores"));
    QCOMPARE(boxes.at(2).name, QStringLiteral("AwayFirstDowns"));
    QCOMPARE(boxes.at(22).name, QStringLiteral("MaskEdBox1"));
    QCOMPARE(boxes.at(23).name, QStringLiteral("HomeFirstDowns"));
    QCOMPARE(boxes.at(43).name, QStringLiteral("MaskEdBox2"));

    const auto &rows = BoxScore::rows();
    QCOMPARE(rows.size(), 13);
    QCOMPARE(BoxScore::caption(rows.at(0)),
             QStringLiteral("Score") + QString(65, QLatin1Char('.')));
    QCOMPARE(rows.at(6).label, QStringLiteral("Label12"));
    QCOMPARE(BoxScore::caption(rows.at(6)),
             QStringLiteral("Interception Returns") + QString(40, QLatin1Char('.')));
    QCOMPARE(BoxScore::caption(rows.at(12)),
             QStringLiteral("Time of Possession") + QString(41, QLatin1Char('.')));
    QCOMPARE(rows.at(boxes.at(13).row).label, QStringLiteral("Label7")); // AwayComp
}

void tst_BoxScore::readsEveryBox()
{
    const BoxScore::Reading reading = readWith(QString(), QString());
    QVERIFY(!reading.problem);
    QVERIFY2(reading.slips.isEmpty(), qPrintable(reading.slips.join(QLatin1Char('\n'))));
    const BoxScore::TeamLine &away = reading.game.sides[BoxScore::Away];
    const BoxScore::TeamLine &home = reading.game.sides[BoxScore::Home];
    QCOMPARE(away.stats[BoxScore::Score], qint16(21));
    QCOMPARE(home.stats[BoxScore::Score], qint16(20));
    QCOMPARE(home.stats[BoxScore::RushesYards], qint16(-3));
    QCOMPARE(away.stats[BoxScore::PenaltyYards], qint16(45));
    QCOMPARE(away.possessionSeconds, 31 * 60 + 30);
    QCOMPARE(home.possessionSeconds, 28 * 60 + 30);
}

void tst_BoxScore::blank_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("first box") << "AwayScore"
                               << "";
    QTest::newRow("home score") << "HomeScores"
                                << "";
    QTest::newRow("last text box") << "HomePenaltyYards"
                                   << "";
    QTest::newRow("away time untouched") << "MaskEdBox1"
                                         << "__:__";
    QTest::newRow("home time untouched") << "MaskEdBox2"
                                         << "__:__";
}

void tst_BoxScore::blank()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    const BoxScore::Reading reading = readWith(box, text);
    QVERIFY(reading.problem);
    QCOMPARE(reading.problem->kind, Problem::Blank);
    QCOMPARE(reading.problem->box, box);
    QCOMPARE(reading.problem->message,
             QStringLiteral("You have left a blank entry please fix and try again!\r"));
}

void tst_BoxScore::badEntry_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); // empty: accepted

    QTest::newRow("letter") << "AwayRushesYards"
                            << "1o4"
                            << "Rushes-Yards (Buffalo): \"1o4\" is not a whole number.";
    QTest::newRow("fraction") << "HomePunts"
                              << "4.5"
                              << "Punts (Miami): \"4.5\" is not a whole number.";
    QTest::newRow("plus sign") << "AwayPunts"
                               << "+4"
                               << "Punts (Buffalo): \"+4\" is not a whole number.";
    QTest::newRow("negative count") << "HomeScores"
                                    << "-3"
                                    << "Score (Miami): \"-3\" cannot be below 0.";
    QTest::newRow("negative yards lost")
        << "AwaySackedYards"
        << "-7"
        << "Sacked-Yards Lost (Buffalo): \"-7\" cannot be below 0.";
    QTest::newRow("negative rushing yards") << "AwayRushesYards"
                                            << "-12"
                                            << "";
    QTest::newRow("negative passing") << "HomePassing"
                                      << "-2"
                                      << "";
    QTest::newRow("negative return yards") << "AwayIntYards"
                                           << "-1"
                                           << "";
    QTest::newRow("blanks around") << "AwayScore"
                                   << " 21 "
                                   << "";
    QTest::newRow("above 16 bits") << "AwayScore"
                                   << "32768"
                                   << "Score (Buffalo): \"32768\" is out of range (0 to 32767).";
    QTest::newRow("16 bits") << "AwayPassing"
                             << "32767"
                             << "";
    QTest::newRow("below 16 bits")
        << "AwayPassing"
        << "-32769"
        << "Passing (Buffalo): \"-32769\" is out of range (-32768 to 32767).";
    QTest::newRow("time partly typed")
        << "MaskEdBox1"
        << "3_:__"
        << "Time of Possession (Buffalo): \"3_:__\" is not a time in minutes and seconds (mm:ss).";
    QTest::newRow("minutes above 59")
        << "MaskEdBox2"
        << "60:00"
        << "Time of Possession (Miami): \"60:00\" has more than 59 minutes or seconds.";
    QTest::newRow("seconds above 59")
        << "MaskEdBox1"
        << "29:60"
        << "Time of Possession (Buffalo): \"29:60\" has more than 59 minutes or seconds.";
}

void tst_BoxScore::badEntry()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const BoxScore::Reading reading = readWith(box, text);
    if (message.isEmpty()) {
        QVERIFY2(!reading.problem, reading.problem ? qPrintable(reading.problem->message) : "");
        return;
    }
    QVERIFY(reading.problem);
    QCOMPARE(reading.problem->kind, Problem::BadEntry);
    QCOMPARE(reading.problem->box, box);
    QCOMPARE(reading.problem->message, message);
}

void tst_BoxScore::firstBadBoxInTabOrder()
{
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("HomeFirstDowns"), QStringLiteral("x"));
    texts.insert(QStringLiteral("MaskEdBox1"), QStringLiteral("99:99"));
    const BoxScore::Reading reading =
        BoxScore::read(texts, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    QCOMPARE(reading.problem->box, QStringLiteral("MaskEdBox1"));
    // A blank anywhere comes first: the blank message, then the rest.
    texts.insert(QStringLiteral("HomePenaltyYards"), QString());
    QCOMPARE(
        BoxScore::read(texts, QStringLiteral("Buffalo"), QStringLiteral("Miami")).problem->kind,
        Problem::Blank);
}

void tst_BoxScore::noGame_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("refused");
    QTest::newRow("away") << "No Game"
                          << "Miami" << true;
    QTest::newRow("home alone") << "Buffalo"
                                << "No Game" << true;
    QTest::newRow("exact text only") << "no game"
                                     << "Miami" << false;
}

void tst_BoxScore::noGame()
{
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(bool, refused);
    const BoxScore::Reading reading = readWith(QString(), QString(), away, home);
    QCOMPARE(bool(reading.problem), refused);
    if (!refused)
        return;
    QCOMPARE(reading.problem->kind, Problem::NoGame);
    QCOMPARE(reading.problem->message,
             QStringLiteral("There is no game Scheduled!! Please go to Maintenace, "
                            "Input Schedule\rto insert the Schedule!"));
}

void tst_BoxScore::slips_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("slip"); // empty: none

    QTest::newRow("interceptions against returns")
        << "AwayInterceptions"
        << "3"
        << "Buffalo threw 3 interceptions, but Miami has 2 interception returns.";
    QTest::newRow("returns against interceptions")
        << "AwayInt"
        << "0"
        << "Miami threw 1 interception, but Buffalo has 0 interception returns.";
    QTest::newRow("completions above attempts") << "HomeComp"
                                                << "30"
                                                << "Miami has 30 completions in 29 attempts.";
    QTest::newRow("completions equal attempts") << "HomeComp"
                                                << "29"
                                                << "";
    QTest::newRow("fumbles lost above fumbles") << "AwayLost"
                                                << "3"
                                                << "Buffalo lost 3 fumbles of 2.";
    QTest::newRow("times short")
        << "MaskEdBox2"
        << "23:29"
        << "The two times of possession add up to 54:59, not between 60:00 and 75:00.";
    QTest::newRow("times long")
        << "MaskEdBox1"
        << "46:31"
        << "The two times of possession add up to 75:01, not between 60:00 and 75:00.";
    QTest::newRow("overtime") << "MaskEdBox1"
                              << "46:30"
                              << "";
    QTest::newRow("a score above 99") << "HomeScores"
                                      << "100"
                                      << "Miami has 100 points, more than the 99 any game has had.";
    QTest::newRow("a score of 99") << "HomeScores"
                                   << "99"
                                   << "";
    QTest::newRow("first downs above 50")
        << "AwayFirstDowns"
        << "51"
        << "Buffalo has 51 first downs, more than the 50 any game has had.";
    QTest::newRow("rushing yards above 500")
        << "HomeRushesYards"
        << "501"
        << "Miami has 501 rushing yards, more than the 500 any game has had.";
    QTest::newRow("rushing yards of 500") << "HomeRushesYards"
                                          << "500"
                                          << "";
    QTest::newRow("passing above 700")
        << "AwayPassing"
        << "701"
        << "Buffalo has 701 passing yards, more than the 700 any game has had.";
}

void tst_BoxScore::possessionBounds_data()
{
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("slip"); // empty: none

    // Each pair adds up to between 60:00 and 75:00.
    QTest::newRow("above 50 minutes")
        << "50:01"
        << "19:59"
        << "Buffalo had the ball for 50:01, not between 10:00 and 50:00.";
    QTest::newRow("50 minutes") << "50:00"
                                << "10:00"
                                << "";
    QTest::newRow("below 10 minutes")
        << "55:00"
        << "09:59"
        << QString("Buffalo had the ball for 55:00, not between 10:00 and 50:00.\n"
                   "Miami had the ball for 09:59, not between 10:00 and 50:00.");
}

void tst_BoxScore::possessionBounds()
{
    QFETCH(QString, away);
    QFETCH(QString, home);
    QFETCH(QString, slip);
    QHash<QString, QString> texts = validBoxScore();
    texts.insert(QStringLiteral("MaskEdBox1"), away);
    texts.insert(QStringLiteral("MaskEdBox2"), home);
    const BoxScore::Reading reading =
        BoxScore::read(texts, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    QVERIFY(!reading.problem);
    QCOMPARE(reading.slips.join(QLatin1Char('\n')), slip);
}

void tst_BoxScore::slips()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(QString, slip);
    const BoxScore::Reading reading = readWith(box, text);
    QVERIFY(!reading.problem);
    QCOMPARE(reading.slips, slip.isEmpty() ? QStringList() : QStringList{slip});
}

QTEST_GUILESS_MAIN(tst_BoxScore)
#include "tst_boxscore.moc"
