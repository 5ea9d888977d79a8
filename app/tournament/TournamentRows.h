#pragma once

#include "app/controls/LabelRowsModel.h"
#include "engine/foundation/Currency.h"

#include <QList>
#include <QString>

#include <optional>

namespace tessaly {
class LobbyTable;
class TournamentPlayer;
class TournamentTable;
struct BlindInformation;
struct TournamentPrize;
}

namespace varnel {

// What the tournament window writes in its lists and its countdown, from the
// engine's records: pure functions, one line of texts each.
class TournamentRows {
public:
    // The countdown beside the register button; empty for a sit-and-go or a
    // spin-and-go (which have no timer) and in the stages without a deadline.
    static bool hasCountdown(const tessaly::LobbyTable& entry);
    static QString countdownText(const tessaly::LobbyTable& entry);

    // The currency of the tournament's prizes and bounties: the tournament's
    // own, else the current one.
    static std::optional<tessaly::Currency> moneyCurrency(const tessaly::LobbyTable& entry);
    // A prize or a bounty, written as every amount of money the client shows
    // ("250.00 $" in a currency of two visible decimals); server units alone
    // without a currency.
    static QString prizeAmount(qint64 amount, const std::optional<tessaly::Currency>& currency);

    // Rank, name, chips.
    static LabelRow player(const tessaly::TournamentPlayer& player, bool mine);
    // Rank, name, chips, bounty, bounty won.
    static LabelRow bountyPlayer(const tessaly::TournamentPlayer& player, bool mine,
                                 const std::optional<tessaly::Currency>& currency);
    // Place, share of the pool, amount; the place is the line's id.
    static LabelRow prize(const tessaly::TournamentPrize& prize, const std::optional<tessaly::Currency>& currency);
    // Level (from 1), "blind/twice the blind", ante, whole minutes from the start.
    static LabelRow blindLevel(int level, const tessaly::BlindInformation& blind);
    // Table id, players, low, high; mine when the user sits there.
    static LabelRow table(const tessaly::TournamentTable& table, bool mine);
    // Name, chips.
    static LabelRow tablePlayer(const tessaly::TournamentPlayer& player);
};

} // namespace varnel
