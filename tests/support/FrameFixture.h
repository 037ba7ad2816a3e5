#pragma once

#include "support/TestSeason.h"
#include "support/WindowTest.h"

#include "app/Main_frm.h"

#include <QTest>
#include <functional>
#include <memory>

namespace WindowTest {

// The start of a window test: messages caught, each question answered Yes; a fresh `season`
// whose week 1 has Buffalo at Miami and Green Bay at St. Louis, arranged further by `arrange`
// before the frame reads it; and the main `frame`, shown and active. The league is `teams`.
inline void openWeekOne(MessageCatcher &messages, std::unique_ptr<TestSeason> &season,
                        Main_frm *&frame, const std::function<void(TestSeason &)> &arrange = {},
                        const QVector<League::Team> &teams = TestSeason::smallLeague())
{
    messages.start(true);
    season = std::make_unique<TestSeason>(teams);
    season->setGame(1, 1, QStringLiteral("Buffalo"), QStringLiteral("Miami"));
    season->setGame(1, 2, QStringLiteral("Green Bay"), QStringLiteral("St. Louis"));
    if (arrange)
        arrange(*season);
    frame = new Main_frm(season->path());
    frame->show();
    QVERIFY(QTest::qWaitForWindowActive(frame));
}

} // namespace WindowTest
