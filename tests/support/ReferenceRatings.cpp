#include "ReferenceRatings.h"

#include "TestSeason.h"

#include "schedule/ScheduleImport.h"
#include "store/CsvTable.h"
#include "store/WholeFile.h"

#include <algorithm>

namespace ReferenceRatings {

QVector<Game> regularSeason2023(const QVector<League::Team> &teams)
{
    QHash<QString, QString> name;
    for (const League::Team &team : teams)
        name.insert(team.abbr, team.name);
    const QString path = TestSeason::gamesFile(2023);
    const CsvTable table(
        WholeFile::read(path, QStringLiteral("The season file"), ScheduleImport::MaxFileBytes),
        path, {QStringLiteral("game_type")});
    QVector<Game> games;
    for (const CsvTable::Row &row : table.rows()) {
        const auto cell = [&](const char *column) {
            return table.cell(row, QString::fromLatin1(column));
        };
        if (cell("game_type") != QLatin1String("REG"))
            continue;
        games << Game{cell("week").toInt(),
                      name.value(cell("away_team")),
                      name.value(cell("home_team")),
                      cell("away_score").toInt(),
                      cell("home_score").toInt(),
                      cell("spread_line").toDouble(),
                      cell("location") == QLatin1String("Neutral")};
    }
    return games;
}

namespace {

// The home team's margin, a blowout counted as 38 points.
double cappedMargin(const Game &g)
{
    return std::clamp(g.homeScore - g.awayScore, -38, 38);
}

} // namespace

double homeEdge(const QVector<Game> &games)
{
    double margins = 0;
    int count = 0;
    for (const Game &g : games) {
        if (!g.neutral) {
            margins += cappedMargin(g);
            ++count;
        }
    }
    const double era = 2.55 + (2023.0 - 2000) / 24 * (1.75 - 2.55);
    return (margins + era * 1e9) / (count + 1e9);
}

QHash<QString, double> power(const QVector<Game> &games, double k, double homeEdge)
{
    QHash<QString, int> index;
    for (const Game &g : games) {
        for (const QString &team : {g.away, g.home}) {
            if (!index.contains(team))
                index.insert(team, int(index.size()));
        }
    }
    const int n = int(index.size());
    QVector<QVector<double>> a(n, QVector<double>(n + 1, 0));
    for (int i = 0; i < n; ++i)
        a[i][i] = k;
    for (const Game &g : games) {
        const int h = index.value(g.home), w = index.value(g.away);
        const double margin = cappedMargin(g) - (g.neutral ? 0 : homeEdge);
        a[h][h] += 1;
        a[w][w] += 1;
        a[h][w] -= 1;
        a[w][h] -= 1;
        a[h][n] += margin;
        a[w][n] -= margin;
    }
    for (int c = 0; c < n; ++c) { // Gauss-Jordan; the matrix is diagonally dominant
        for (int r = 0; r < n; ++r) {
            if (r == c)
                continue;
            const double f = a[r][c] / a[c][c];
            for (int j = c; j <= n; ++j)
                a[r][j] -= f * a[c][j];
        }
    }
    QHash<QString, double> power;
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        power.insert(it.key(), a[it.value()][n] / a[it.value()][it.value()]);
    return power;
}

} // namespace ReferenceRatings
