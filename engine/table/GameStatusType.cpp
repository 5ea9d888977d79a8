#include "engine/table/GameStatusType.h"

namespace tessaly {

std::optional<GameStatusType> gameStatusTypeFrom(qint64 raw)
{
    if (raw < 1 || raw > 16 || raw == 7 || raw == 10)
        return std::nullopt;
    return static_cast<GameStatusType>(raw);
}

QString stringValue(GameStatusType status)
{
    switch (status) {
    case GameStatusType::waitingPlayers: return QStringLiteral("Waiting on players");
    case GameStatusType::preFlop: return QStringLiteral("PreFlop");
    case GameStatusType::Flop: return QStringLiteral("Flop");
    case GameStatusType::Turn: return QStringLiteral("Turn");
    case GameStatusType::River: return QStringLiteral("River");
    case GameStatusType::Showdown: return QStringLiteral("Showdown");
    case GameStatusType::SeventhStreet: return QStringLiteral("SeventhStreet");
    case GameStatusType::TripleDrawBettingRound1: return QStringLiteral("1st betting round");
    case GameStatusType::ReplaceCards1: return QStringLiteral("1st drawing round");
    case GameStatusType::TripleDrawBettingRound2: return QStringLiteral("2nd betting round");
    case GameStatusType::ReplaceCards2: return QStringLiteral("2nd drawing round");
    case GameStatusType::TripleDrawBettingRound3: return QStringLiteral("3rd betting round");
    case GameStatusType::ReplaceCards3: return QStringLiteral("Last drawing round");
    case GameStatusType::TripleDrawBettingRound4: return QStringLiteral("Last betting round");
    }
    return {};
}

bool isReplaceCardsMode(GameStatusType status)
{
    return status == GameStatusType::ReplaceCards1 || status == GameStatusType::ReplaceCards2 ||
           status == GameStatusType::ReplaceCards3;
}

bool replaceCardsEnabled(GameStatusType status)
{
    return rawValue(status) >= rawValue(GameStatusType::TripleDrawBettingRound1) &&
           rawValue(status) <= rawValue(GameStatusType::ReplaceCards3);
}

} // namespace tessaly
