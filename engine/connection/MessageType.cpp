/*
 * Turns a raw number into a MessageType by searching a written-out list of enumerators, so that a
 * number none of them has gives nothing instead of an enum value without a name.
 */
#include "engine/connection/MessageType.h"

#include <algorithm>
#include <array>

namespace tessaly {

namespace {

// C++ cannot walk the enumerators of an enum, so they are named here by hand. An enumerator added
// to MessageType must be added here as well: left out, it still compiles, but messageTypeFrom
// answers nothing for its number. The array takes its size from the entries, and their order
// matters only if two had the same raw value, when the first would win. As unknown is an entry
// itself, its own number gives MessageType::unknown, which callers must tell from no answer at
// all.
constexpr std::array allMessageTypes{
    MessageType::unknown,
    MessageType::login,
    MessageType::logout,
    MessageType::version,
    MessageType::ping,
    MessageType::registerUser,
    MessageType::takeSeat,
    MessageType::changeStatus,
    MessageType::buyChips,
    MessageType::bid,
    MessageType::muck,
    MessageType::payBBOnNextHand,
    MessageType::setRunItTwice,
    MessageType::chat,
    MessageType::tableSetWaiting,
    MessageType::sitoutOnNextBb,
    MessageType::playStatisticsReset,
    MessageType::tipUpgrade,
    MessageType::tipChange,
    MessageType::ReturnCards,
    MessageType::AskRabbitHunting,
    MessageType::subscribeExchangeRate,
    MessageType::unsubscribeExchangeRate,
    MessageType::SetStraddle,
    MessageType::getTables,
    MessageType::getTableSummary,
    MessageType::getTournamentSummary,
    MessageType::getTableDetail,
    MessageType::joinTable,
    MessageType::leaveTable,
    MessageType::privateTablePassword,
    MessageType::setAutoReload,
    MessageType::subscribeStatsPlayerOnline,
    MessageType::mTTView,
    MessageType::mTTRegister,
    MessageType::setMTTAutoRebuy,
    MessageType::setMTTAutoAddOn,
    MessageType::subscribeLiveLobby,
    MessageType::subscribeLiveLobbySelected,
    MessageType::requestBlindSchedule,
    MessageType::requestMixedTablesDetails,
    MessageType::getLobbyChat,
    MessageType::accountVerifyUsernameUnique,
    MessageType::accountVerifyEmailUnique,
    MessageType::accountRequestSecurityCode,
    MessageType::accountChangePassword,
    MessageType::ImageUpload,
    MessageType::avatarUpload,
    MessageType::accountValidateReferralCode,
    MessageType::checkPromoCode,
    MessageType::RequestPhoneCode,
    MessageType::SubmitPhoneCode,
    MessageType::requestPlayMoney,
    MessageType::giftUnlock,
    MessageType::depositNetTeller,
    MessageType::depositInitiate,
    MessageType::withdrawalRequest,
    MessageType::withdrawalCancel,
    MessageType::tDSTransferPreview,
    MessageType::tDSTransfer,
    MessageType::requestTransactionHistory,
    MessageType::transferMoney,
    MessageType::getReplayer,
    MessageType::HandHistory,
    MessageType::HandStrength,
    MessageType::FindPlayer,
    MessageType::errorLog,
    MessageType::SetAutoMuck,
    MessageType::SetJumpToTable,
    MessageType::SetPlayerNotes,
    MessageType::SetPlayerColor,
    MessageType::RequestSelfExclusion,
    MessageType::AccountSetReferral,
    MessageType::GetAuthToken,
    MessageType::InvalidateAuthToken,
};

} // namespace

std::optional<MessageType> messageTypeFrom(int raw)
{
    // Compares raw values instead of casting raw to the enum, since a cast would also let through
    // numbers that have no enumerator. The time grows with the list, as each call scans from its
    // start.
    const auto* found = std::find_if(allMessageTypes.begin(), allMessageTypes.end(),
                                     [raw](MessageType type) { return rawValue(type) == raw; });
    // Checked before the dereference below: end() points at no entry.
    if (found == allMessageTypes.end())
        return std::nullopt;
    return *found;
}

} // namespace tessaly
