#include "LineEdge.h"

#include <cmath>

namespace LineEdge {

Pick pick(double ourLine, double marketLine, double threshold)
{
    const double edge = ourLine - marketLine;
    return edge >= threshold ? Pick::Home : -edge >= threshold ? Pick::Away : Pick::None;
}

QString lean(double ourTotal, double marketTotal)
{
    if (ourTotal == marketTotal)
        return QString();
    return ourTotal > marketTotal ? QStringLiteral("Over") : QStringLiteral("Under");
}

double impliedProbability(double moneyline)
{
    return moneyline < 0 ? -moneyline / (100 - moneyline) : 100 / (100 + moneyline);
}

double homeWinProbability(double awayMoneyline, double homeMoneyline)
{
    const double home = impliedProbability(homeMoneyline);
    return home / (home + impliedProbability(awayMoneyline));
}

double normalBelow(double x)
{
    return 0.5 * std::erfc(-x / std::sqrt(2.0));
}

} // namespace LineEdge
