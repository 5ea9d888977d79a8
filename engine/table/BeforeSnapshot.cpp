#include "engine/table/BeforeSnapshot.h"

#include "engine/account/UserManager.h"
#include "engine/connection/ServerMessage.h"
#include "engine/foundation/RawValue.h"
#include "engine/table/BidType.h"
#include "engine/table/PlayerQuestions.h"

#include <optional>

namespace tessaly {

namespace {

bool isThePlayer(const JsonReader& id)
{
    const std::optional<qint64> player = id.toWholeNumber();
    return player && UserManager::shared().isMyid(*player);
}

} // namespace

bool endsTheTurns(qint64 kind)
{
    using M = ServerMessage;
    return kind == rawValue(M::HandStart) || kind == rawValue(M::EndOfHand) || kind == rawValue(M::MoveToPot) ||
           kind == rawValue(M::CommunityCards);
}

bool endsTheHand(qint64 kind)
{
    return kind == rawValue(ServerMessage::HandStart) || kind == rawValue(ServerMessage::EndOfHand);
}

BeforeSnapshot beforeSnapshot(const JsonReader& message)
{
    using M = ServerMessage;
    const qint64 kind = message["MsgType"].toWholeNumber().value_or(-1);
    // TableManager::handleBidCallObject: the seat's bet and stack, a fold.
    if (bidTypeFrom(kind))
        return BeforeSnapshot::replaced;
    const std::optional<M> known = serverMessageFrom(kind);
    if (!known)
        return BeforeSnapshot::ahead;
    // What asks the player, by the one list of those.
    if (const PlayerQuestion* question = playerQuestion(kind))
        return question->beforeSnapshot;
    switch (*known) {
    // The hand's number, cards, board, pots, marks and winners' stacks.
    case M::HandStart:
    case M::HandStartWithPlayers:
    case M::EndOfHand:
    case M::Rock:
    case M::Dealer:
    case M::SendCardHidden:
    case M::RevealCard:
    case M::MuckCard:
    case M::CardDiscard:
    case M::ReplaceCardsPeriodOver:
    case M::CommunityCards:
    case M::HandType:
    case M::MoveToPot:
    case M::PotSplitted:
    case M::ReturnBackMoney:
    case M::PotDonation:
    case M::PotResult:
    case M::WinnerByFold:
    case M::WinnerByStrongestHand:
    case M::WinnerSplit:
        return BeforeSnapshot::replaced;
    // Another player's seat is the snapshot's; the player's own sit-down
    // also brings the table to the front and marks him seated, his status
    // and leaving are his: they go ahead, and the snapshot then sets the
    // seat.
    case M::PlayerTakeSeat:
        return isThePlayer(message["PlayerData"]["Id"]) ? BeforeSnapshot::ahead : BeforeSnapshot::replaced;
    case M::PlayerLeave:
    case M::PlayerStatus:
        return isThePlayer(message["IdPlayer"]) ? BeforeSnapshot::ahead : BeforeSnapshot::replaced;
    case M::GameStatusChanged:
        return BeforeSnapshot::latestBehind;
    case M::StartedRabbitHunting:
    case M::RunningTwice:
    case M::PlayerSetRunItTwice:
        return BeforeSnapshot::handBehind;
    default:
        return BeforeSnapshot::ahead;
    }
}

} // namespace tessaly
