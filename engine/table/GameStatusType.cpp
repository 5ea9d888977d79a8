/*
 * Converts the server's round numbers into the enum, names the rounds for the log and the player,
 * and answers which rounds belong to drawing. Numbers from outside should enter through
 * gameStatusTypeFrom, since the other functions expect one of the enum's values.
 */
#include "engine/table/GameStatusType.h"

#include "engine/foundation/Localization.h"

namespace tessaly {

std::optional<GameStatusType> gameStatusTypeFrom(qint64 raw)
{
    // The range has two holes, 7 and 10, which no enumerator uses; without these tests the cast
    // would yield a round that has no name.
    if (raw < 1 || raw > 16 || raw == 7 || raw == 10)
        return std::nullopt;
    return static_cast<GameStatusType>(raw);
}

QString stringValue(GameStatusType status)
{
    // These names are fixed English and bypass the translation that streetName uses.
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
    // Reached just for a value cast from an unlisted number; the result is then a null string.
    return {};
}

QString streetName(GameStatusType status)
{
    // The lambda lets the switch return a key directly and keeps the text lookup in one place;
    // nullptr marks a value without a key.
    const auto key = [status]() -> const char* {
        switch (status) {
        case GameStatusType::waitingPlayers: return "TEXT.STREET.WAITINGPLAYERS";
        case GameStatusType::preFlop: return "TEXT.STREET.PREFLOP";
        case GameStatusType::Flop: return "TEXT.STREET.FLOP";
        case GameStatusType::Turn: return "TEXT.STREET.TURN";
        case GameStatusType::River: return "TEXT.STREET.RIVER";
        case GameStatusType::Showdown: return "TEXT.STREET.SHOWDOWN";
        case GameStatusType::SeventhStreet: return "TEXT.STREET.SEVENTH";
        case GameStatusType::TripleDrawBettingRound1: return "TEXT.STREET.BETTING1";
        case GameStatusType::ReplaceCards1: return "TEXT.STREET.DRAWING1";
        case GameStatusType::TripleDrawBettingRound2: return "TEXT.STREET.BETTING2";
        case GameStatusType::ReplaceCards2: return "TEXT.STREET.DRAWING2";
        case GameStatusType::TripleDrawBettingRound3: return "TEXT.STREET.BETTING3";
        case GameStatusType::ReplaceCards3: return "TEXT.STREET.DRAWINGLAST";
        case GameStatusType::TripleDrawBettingRound4: return "TEXT.STREET.BETTINGLAST";
        }
        return nullptr;
    }();
    return key ? clean(QString::fromLatin1(key)) : QString();
}

bool isReplaceCardsMode(GameStatusType status)
{
    // The drawing rounds are 11, 13 and 15, with betting rounds between them, so a range test
    // would not do.
    return status == GameStatusType::ReplaceCards1 || status == GameStatusType::ReplaceCards2 ||
           status == GameStatusType::ReplaceCards3;
}

bool replaceCardsEnabled(GameStatusType status)
{
    // This spans 9 to 15 and so takes in the betting rounds 9, 12 and 14 as well; the last betting
    // round, 16, is out because no drawing follows it.
    return rawValue(status) >= rawValue(GameStatusType::TripleDrawBettingRound1) &&
           rawValue(status) <= rawValue(GameStatusType::ReplaceCards3);
}

} // namespace tessaly
