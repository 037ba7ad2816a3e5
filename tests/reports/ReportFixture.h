#pragma once

#include "reports/ReportEngine.h"
#include "support/TestSeason.h"

#include <QStringList>

// A small season worked out by hand: three teams have played, St. Louis has not.
//   week 1: Buffalo 24 at Miami 16
//   week 2: Green Bay 13 at Miami 27, Buffalo 20 at Green Bay 20
// Week 3 (the cursor) schedules St. Louis at Buffalo and Miami at Green Bay, then "No Game",
// then a game that must not show; the market has Miami by 3 at Green Bay, total 44.5.
void fillFixtureSeason(const TestSeason &season);

// The cell texts of the row whose `keyHeading` column reads `key`.
QStringList reportRow(const Report &report, const QString &key,
                      const QString &keyHeading = QStringLiteral("Team"));
// One column's texts from top to bottom.
QStringList reportColumn(const Report &report, const QString &heading);
