#pragma once

#include "engine/connection/PlayerData.h"

#include <QString>

#include <optional>
#include <QtGlobal>

namespace tessaly {

class JsonReader;

// A player's result at the end of a tournament, with the title and text of
// its result popup.
class TournamentEndResult {
public:
    explicit TournamentEndResult(const JsonReader& json);

    qint64 IdPlayer = 0;
    qint64 IdTournament = 0;
    // Defaults when the event carries no "PlayerData".
    PlayerData Player;
    // Finishing place; 1 is the winner.
    qint64 Value = 0;
    // Prize in minor units of the tournament's currency; above 1 is a prize.
    qint64 Value2 = 0;
    qint64 Value3 = 0;

    QString popupTitle() const;
    // Reads the open tables and the skin's currencies at the time of the
    // call: read it while the tournament's table is still open.
    QString popupDescription() const;

private:
    bool wonPrize() const { return Value2 > 1; }
    // The prize with its currency's symbol; the bare amount when the
    // tournament's currency cannot be found.
    std::optional<QString> prizeText() const;
};

} // namespace tessaly
