/*
 * Keeps one table of the message kinds that put a question to the player and answers lookups on
 * it. asksThePlayer and countsDown both go through playerQuestion, so a kind absent from the table
 * asks nothing and has no countdown.
 */
#include "engine/table/PlayerQuestions.h"

#include "engine/account/UserManager.h"

#include <algorithm>
#include <array>

namespace tessaly {

namespace {

using M = ServerMessage;
using Clock = PlayerQuestion::Clock;

// One entry per kind: the lookup stops at the first match, so a second entry for the same kind
// would never be read.
constexpr std::array questions{
    PlayerQuestion{M::PlayerTurnChange, true, Clock::turnsOwn, BeforeSnapshot::latestBehind},
    PlayerQuestion{M::TimeBankUsing, true, Clock::value, BeforeSnapshot::latestBehind},
    PlayerQuestion{M::PlayerTurnCardsReturnChange, true, Clock::firstOfValues, BeforeSnapshot::latestBehind},
    PlayerQuestion{M::AskShowCard, true, Clock::value, BeforeSnapshot::handBehind},
    PlayerQuestion{M::AskPlayerRebuy, false, Clock::value2, BeforeSnapshot::ahead},
    PlayerQuestion{M::AskPlayerAddOn, false, Clock::value, BeforeSnapshot::ahead},
    PlayerQuestion{M::AskPlayerReEntry, false, Clock::readsTheWait, BeforeSnapshot::ahead},
    PlayerQuestion{M::AskMakeDeal, false, Clock::none, BeforeSnapshot::ahead},
    PlayerQuestion{M::OfferRabbitHunting, false, Clock::none, BeforeSnapshot::handBehind},
};

} // namespace

std::span<const PlayerQuestion> playerQuestions()
{
    return questions;
}

const PlayerQuestion* playerQuestion(qint64 kind)
{
    const auto found = std::find_if(questions.begin(), questions.end(),
                                    [kind](const PlayerQuestion& q) { return rawValue(q.kind) == kind; });
    // Points into the static array, so callers may keep it and must not delete it.
    return found == questions.end() ? nullptr : &*found;
}

bool asksThePlayer(qint64 kind, std::optional<qint64> player)
{
    const PlayerQuestion* question = playerQuestion(kind);
    if (!question)
        return false;
    // A kind that names its player but comes without one asks nobody.
    return !question->namesThePlayer || (player && UserManager::shared().isMyid(*player));
}

bool countsDown(qint64 kind)
{
    const PlayerQuestion* question = playerQuestion(kind);
    // The turn's own clock is left to its handler, so PlayerTurnChange gives false while
    // AskPlayerReEntry gives true.
    return question && question->clock != Clock::none && question->clock != Clock::turnsOwn;
}

} // namespace tessaly
