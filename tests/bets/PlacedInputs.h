#pragma once

#include <QByteArray>
#include <QString>
#include <QTest>

// The placed times the bettor may write and those refused, for the import and the form alike.
namespace PlacedInputs {

// The computer's clock of these tables: New York, four hours behind UTC in September, five in
// December. Set before any time is read.
inline void useNewYorksClock()
{
    qputenv("TZ", "EST5EDT,M3.2.0,M11.1.0");
}

// Columns "typed" and "stored" (empty when the text is refused).
inline void addRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const auto row = [](const char *name, const char *typed, const char *stored) {
        QTest::newRow(name) << QString::fromUtf8(typed) << QString::fromUtf8(stored);
    };
    row("as stored", "2024-09-08T17:00:00Z", "2024-09-08T17:00:00Z");
    row("local, a space", "2024-09-08 13:00", "2024-09-08T17:00:00Z");
    row("local, a T", "2024-09-08T13:00", "2024-09-08T17:00:00Z");
    row("local with seconds, a space", "2024-09-08 13:00:05", "2024-09-08T17:00:05Z");
    row("local with seconds, a T", "2024-09-08T13:00:05", "2024-09-08T17:00:05Z");
    row("local in winter", "2024-12-01 13:00", "2024-12-01T18:00:00Z");
    row("local, the next day in UTC", "2024-09-08 22:30", "2024-09-09T02:30:00Z");
    row("a date alone, its local midnight", "2024-09-08", "2024-09-08T04:00:00Z");
    row("a leap day", "2024-02-29", "2024-02-29T05:00:00Z");
    row("an offset behind", "2024-09-08T13:00-04:00", "2024-09-08T17:00:00Z");
    row("an offset ahead, a space", "2024-09-08 19:00:00+02:00", "2024-09-08T17:00:00Z");
    row("Z without seconds", "2024-09-08T17:00Z", "2024-09-08T17:00:00Z");
    row("lower-case t and z", "2024-09-08t17:00:00z", "2024-09-08T17:00:00Z");
    row("spaces around", "  2024-09-08 13:00 ", "2024-09-08T17:00:00Z");

    row("month 13, day 45", "2024-13-45", "");
    row("a leap day of a common year", "2023-02-29", "");
    row("month/day/year", "9/1/2024", "");
    row("day.month.year", "08.09.2024", "");
    row("digits left out", "2024-9-8", "");
    row("hour 24", "2024-09-08 24:00", "");
    row("minute 60", "2024-09-08 13:60", "");
    row("an hour alone", "2024-09-08 13", "");
    row("a time alone", "13:00", "");
    row("a zone by name", "2024-09-08 13:00 EST", "");
    row("an offset past 14 hours", "2024-09-08T13:00+15:00", "");
    row("a zone on a date alone", "2024-09-08Z", "");
    row("words", "Sunday", "");
}

} // namespace PlacedInputs
