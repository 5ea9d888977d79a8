#pragma once

#include "engine/foundation/RawValue.h"

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tessaly {

// The names of the event bus. Each travels under its raw value, which for a
// few cases differs from the case name (goToLogin travels as "openLogin").
enum class NotificationNames {
    showWarning,
    authToken,
    currentTableChange,
    verticalAssistanceSettingChange,
    playerBalanceUpdate,
    playerLevelChange,
    iapNotif,
    settingsChanged,
    reloadAvatar,
    loadPopupTournament,
    governmentIdUploaded,
    currencyChanged,
    withdrawResponse,
    languageChange,
    lobbyTablesRecieved,
    loggedIn,
    connectResponse,
    goToLogin,
    loginNotVerified,
    onTablesChanged,
    reloadClubInfo,
    availableChanged,
    loginFromAnother,
    registerSuccess,
    serverExlusionResponse,
    logout,
    startReplayer,
    cashierHistory,
    activeTablesChanged,
    tickSecond,
    handHistoryReceived,
    updateDealer,
    updateRock,
    playerTurnChanged,
    reloadFilters,
    leaveTournamentInfoAndOpenTable,
    goToTournamentTable,
    openPokerWindow,
    openTournamentWindow,
    tournamentBlindSchedule,
    tournamentInfoReceived,
    liveLobbyTournament,
    liveLobbyRingSelected,
    liveLobbyRing,
    mttTableAssigned,
    unpauseTournament,
    phoneCodeStatusResponse,
    payUMoneyDeposit,
    tableSummary,
    giftsUpdate,
    giftsReload,
    skinSettingChange,
    orientationChange,
    showFold,
    dealerChatMessageRecieved,
    showToast,
    hideToast,
    handleJumpToTable,
    spinNGoMultiplier,
    updatedGameSetting,
    requestSecurityCodeResponse,
    updateBanners,
    resetReplayerButtons,
    statsPlayerOnline,
    reloadActiveTable,
    betValueChange,
    recievedMixTableDetails,
    searchTextChange,
    variantChanged,
    hideLoader,
    socketConnecting,
    socketConnected,
    socketDisconnected,
    loginDetectedInAnotherDevice,
    validationResponseReferal,
    validationResponseEmail,
    validationResponseUsername,
    validationResponsePromo,
    checkValidTextAmount,
    currenciesLoaded,
    clearTableMemory,
    networkChange,
    reconnectFailed,
    wrongPassword,
    loginLost,
    wrongTournamentPassword,
    wrongTablePassword,
    lobbyRecievedMessage
};

inline constexpr int notificationNamesCount = 88;

// Every case in declaration order.
const std::array<NotificationNames, notificationNamesCount>& allNotificationNames();

QString rawValue(NotificationNames name);

// Exact, case-sensitive match against the raw values; a case name whose raw
// value differs ("goToLogin") is no raw value.
template <>
std::optional<NotificationNames> fromRawValue<NotificationNames>(QStringView text);

} // namespace tessaly
