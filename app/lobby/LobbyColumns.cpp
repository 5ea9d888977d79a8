/*
 * Answers what the lobby's columns say and how they are placed, from fixed tables and the
 * arguments alone. spans takes its sizes from widths, so edges and sizes cannot drift apart, and
 * whatever is drawn from them lines up as long as it passes the same row width.
 */
#include "app/lobby/LobbyColumns.h"

namespace varnel {

using tessaly::FilterType;
using tessaly::LobbyGameModel;

std::array<LobbyColumns::Title, LobbyColumns::count> LobbyColumns::titles(LobbyGameModel model)
{
    // A column without a title still fills its place, so an index means the same column in titles,
    // widths and spans.
    const Title none;
    const Title name{QStringLiteral("LABEL.NAME"), FilterType::Name};
    switch (model) {
    case LobbyGameModel::ring:
        return {none,
                name,
                Title{QStringLiteral("LABEL.SPEED"), FilterType::Speed},
                Title{QStringLiteral("LABEL.AVGPOT"), FilterType::AvgPot},
                Title{QStringLiteral("LABEL.WAIT"), FilterType::Wait},
                Title{QStringLiteral("LABEL.STAKES"), FilterType::Stakes},
                none};
    case LobbyGameModel::sng:
    case LobbyGameModel::spingngo:
        // No order exists for the variant: its title sorts by players.
        return {none,
                name,
                Title{QStringLiteral("LABEL.VARIANT"), FilterType::Players},
                Title{QStringLiteral("LABEL.PLAYERS"), FilterType::Players},
                Title{QStringLiteral("TEXT.BUYIN"), FilterType::BuyIn},
                Title{QStringLiteral("LABEL.STATUS"), FilterType::Status},
                Title{QStringLiteral("LABEL.LIMIT"), FilterType::Limit}};
    case LobbyGameModel::tournament:
        return {none,
                name,
                Title{QStringLiteral("LABEL.PLAYERS"), FilterType::Players},
                Title{QStringLiteral("TEXT.BUYIN"), FilterType::BuyIn},
                Title{QStringLiteral("LABEL.GTD"), FilterType::Gtd},
                Title{QStringLiteral("LABEL.LIMIT"), FilterType::Limit},
                Title{QStringLiteral("LABEL.SCHEDULER"), FilterType::Scheduler}};
    }
    // Reached only by a value outside the cases above; it gives seven columns without title or
    // order.
    return {};
}

std::array<double, LobbyColumns::count> LobbyColumns::widths(double rowWidth)
{
    // The six shares add up to 100, so the columns take the row width less 18. At 664 the rest is
    // 600, giving 153, 102, 72, 102, 93 and 78 beside the fixed 46. Below 64 only the first column
    // has any width.
    const double rest = qMax(0.0, rowWidth - 64);
    return {46, rest * 25.5 / 100, rest * 17 / 100, rest * 12 / 100, rest * 17 / 100, rest * 15.5 / 100, rest * 13 / 100};
}

std::array<std::pair<double, double>, LobbyColumns::count> LobbyColumns::spans(double rowWidth)
{
    const auto sizes = widths(rowWidth);
    double used = 0;
    for (double w : sizes)
        used += w;
    // At 664 the columns use 646, and the remaining 14 over six gaps gives about 2.33, the same
    // for every width from 64 up. Below 62 the least gap of 2 applies and the columns run past the
    // row's end.
    const double spacing = qMax(2.0, (rowWidth - 4 - used) / (count - 1));
    std::array<std::pair<double, double>, count> result;
    double x = 2;
    for (int column = 0; column < count; ++column) {
        result[size_t(column)] = {x, sizes[size_t(column)]};
        x += sizes[size_t(column)] + spacing;
    }
    return result;
}

} // namespace varnel
