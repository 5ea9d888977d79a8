/*
 * Maps the number of a pushed message to its ServerMessage case. allServerMessages holds the cases
 * in a constant list, and serverMessageFrom builds a hash from that list at its first call and
 * answers from it afterwards. The list is therefore the single source: a case left out of it
 * cannot be found by number, even though the enum has it.
 */
#include "engine/connection/ServerMessage.h"

#include <QHash>

namespace tessaly {

const std::array<ServerMessage, serverMessageCount>& allServerMessages()
{
    // The list lives for the whole program, so callers may keep the reference. Its length is fixed
    // by serverMessageCount, and the two must change together. An entry too many does not compile;
    // an entry too few does, and std::array then fills the places left over with the value 0,
    // which serverMessageFrom would take for a known code even if no case has it.
    static constexpr std::array<ServerMessage, serverMessageCount> all{
    ServerMessage::Info,
    ServerMessage::GameStart,
    ServerMessage::GameEnd,
    ServerMessage::HandStart,
    ServerMessage::GameStatusChanged,
    ServerMessage::HandStartWithPlayers,
    ServerMessage::TimeBankStatus,
    ServerMessage::TimeBankUsing,
    ServerMessage::Fold,
    ServerMessage::BidAnte,
    ServerMessage::BidSmallBlind,
    ServerMessage::BidBigBlind,
    ServerMessage::BidCheck,
    ServerMessage::BidBet,
    ServerMessage::BidCall,
    ServerMessage::BidRock,
    ServerMessage::BidRaise,
    ServerMessage::BidAllIn,
    ServerMessage::Rock,
    ServerMessage::BidStraddle,
    ServerMessage::Dealer,
    ServerMessage::PlayerTurnChange,
    ServerMessage::SendCardHidden,
    ServerMessage::RevealCard,
    ServerMessage::MuckCard,
    ServerMessage::CardDiscard,
    ServerMessage::ReturnBackMoney,
    ServerMessage::MoveToPot,
    ServerMessage::RunningTwice,
    ServerMessage::CommunityCards,
    ServerMessage::PotResult,
    ServerMessage::WinnerByFold,
    ServerMessage::WinnerByStrongestHand,
    ServerMessage::WinnerSplit,
    ServerMessage::PotDonation,
    ServerMessage::PlayerTurnCardsReturnChange,
    ServerMessage::SkipNextHand,
    ServerMessage::AskShowCard,
    ServerMessage::ReplaceCardsPeriodOver,
    ServerMessage::PlayerBuyChips,
    ServerMessage::PlayerLeave,
    ServerMessage::PlayerStatus,
    ServerMessage::PlayerTakeSeat,
    ServerMessage::PlayerSetRunItTwice,
    ServerMessage::PrivateTablePasswordResponse,
    ServerMessage::TournamentCanceled,
    ServerMessage::TournamentEndResult,
    ServerMessage::BlindLevel,
    ServerMessage::GamePause,
    ServerMessage::VariantChanged,
    ServerMessage::LimitChanged,
    ServerMessage::BlindChanged,
    ServerMessage::MixTableHandIndex,
    ServerMessage::HandType,
    ServerMessage::OfferRabbitHunting,
    ServerMessage::StartedRabbitHunting,
    ServerMessage::PotSplitted,
    ServerMessage::EndOfHand,
    ServerMessage::PlayerPlayStatistic,
    ServerMessage::MTTTableAssigned,
    ServerMessage::AskPlayerRebuy,
    ServerMessage::PlayerDoNotRebuy,
    ServerMessage::AskPlayerAddOn,
    ServerMessage::DealerTipStatus,
    ServerMessage::AskMakeDeal,
    ServerMessage::AskPlayerReEntry,
    ServerMessage::BountyRingCollect,
    ServerMessage::BountyRingAward,
    ServerMessage::DepositInitiateResponse,
    ServerMessage::TDSTransferPreviewResponse,
    ServerMessage::TDSTransferResponse,
    ServerMessage::HandReplay,
    ServerMessage::AuthToken,
    ServerMessage::SpinNGoMultiplier,
    ServerMessage::PRIORITY_MESSAGE,
    ServerMessage::Chat,
    ServerMessage::StatsPlayerOnline,
    ServerMessage::PlayerBalance,
    ServerMessage::Reinstall,
    ServerMessage::PlayerWaiting,
    ServerMessage::MTTStarting,
    ServerMessage::MTTBlindChanged,
    ServerMessage::ImageUploadResponse,
    ServerMessage::AccountCreateResponse,
    ServerMessage::AccountUsernameUniqueResponse,
    ServerMessage::AccountEmailUniqueResponse,
    ServerMessage::AccountSecurityCodeVerified,
    ServerMessage::AccountPasswordChangeResponse,
    ServerMessage::AccountUpdateResponse,
    ServerMessage::CheckPromoCodeResponse,
    ServerMessage::AccountRequestSecurityCodeResponse,
    ServerMessage::AccountValidateReferralCodeResponse,
    ServerMessage::SetMTTAutoRebuyReponse,
    ServerMessage::SetMTTAutoAddOnReponse,
    ServerMessage::RequestPhoneCodeResponse,
    ServerMessage::SubmitPhoneCodeResponse,
    ServerMessage::TipUpgradeResponse,
    ServerMessage::TipChangeResponse,
    ServerMessage::TransferMoneyResponse,
    ServerMessage::RequestWithdrawalResponse,
    ServerMessage::Error,
    ServerMessage::AdminMsg,
    ServerMessage::AdminShuttingDown,
    ServerMessage::Debug,
    ServerMessage::MessageInfo,
    ServerMessage::Pong,
    ServerMessage::TournamentAddChipsResult,
    ServerMessage::ConnectResponse,
    ServerMessage::InfoTable,
    ServerMessage::InfoTournament,
    ServerMessage::InfoPlayer,
    ServerMessage::AccountSetReferral,
    ServerMessage::RequestSelfExclusionResponse,
    ServerMessage::Unknown,
    };
    return all;
}

std::optional<ServerMessage> serverMessageFrom(qint64 raw)
{
    // A function-local static is initialised once, also when several threads make the first call
    // together, and the lambda lets the finished map be const. Later calls pay for one hash lookup
    // instead of a walk through more than a hundred entries.
    static const QHash<qint64, ServerMessage> byCode = [] {
        QHash<qint64, ServerMessage> map;
        // insert() replaces the value of a key that is already there, so if two cases shared a
        // number, the one later in the list would be the one found.
        for (ServerMessage message : allServerMessages())
            map.insert(rawValue(message), message);
        return map;
    }();
    // The key is the full 64-bit number, so a value beyond the range of int is looked up as it is
    // and cannot be cut down to another message's code.
    const auto it = byCode.constFind(raw);
    // An unlisted number gives nothing, not ServerMessage::Unknown: choosing a fallback is left to
    // the caller. Unknown itself comes back only for its own number, because it is an entry of the
    // list like the others.
    if (it == byCode.cend())
        return std::nullopt;
    return *it;
}

} // namespace tessaly
