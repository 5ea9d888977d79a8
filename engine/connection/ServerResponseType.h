#pragma once

#include "engine/foundation/RawValue.h"

#include <QString>

#include <array>
#include <optional>

namespace tessaly {

// The kinds of reply frame, named on the wire by the frame's "Response" key.
// Several case names differ from their raw values ("MemberProfile" is login).
enum class ServerResponseType {
    GatewaysInfo,
    CasinosInfo,
    MixTablesDetails,
    blindInformation,
    memberPreferences,
    HandHistory,
    serverMessage,
    tickets,
    login,
    transactionHistory,
    setting,
    tableSummary,
    tournamentSummary,
    ringSummaries,
    tournamentsSummaries,
    sitNGoSummaries,
    spinNGoSummaries,
    tourneyInfo,
    liveLobbyRingSelected,
    liveLobbyRing,
    liveLobbyTourney,
    gifts,
    replayer,
    avatarUploadResponse,
    giftUnlocked,
    exchangeRate,
    playerLevelStatus,
    currenciesInfo,
    unknown,
};

inline constexpr int serverResponseTypeCount = 29;

// Every case in declaration order.
const std::array<ServerResponseType, serverResponseTypeCount>& allServerResponseTypes();

QString rawValue(ServerResponseType type);

// Exact, case-sensitive match against the raw values ("settings" is none).
template <>
std::optional<ServerResponseType> fromRawValue<ServerResponseType>(QStringView text);

} // namespace tessaly
