/*
 * Translates between the cases of the event bus vocabulary and the texts they travel under, with
 * one constant table as the source for both directions. From case to text the table is indexed by
 * the case's underlying value; from text to case it is scanned from the top. The list of cases is
 * copied from the same table. The templates in RawValue.h do the generic work, so what a
 * maintainer has to keep right here is the table: its rows must follow the order of the enum, and
 * a new case needs a row at the matching position and a higher count.
 */
#include "engine/foundation/NotificationNames.h"

namespace tessaly {

namespace {

// Declaration order; the raw values are the wire names, misspellings included.
constexpr RawEntry<NotificationNames> entries[] = {
    {NotificationNames::showWarning, u"showWarning"},
    {NotificationNames::authToken, u"authToken"},
    {NotificationNames::currentTableChange, u"currentTableChange"},
    {NotificationNames::verticalAssistanceSettingChange, u"verticalAssistanceSettingChange"},
    {NotificationNames::playerBalanceUpdate, u"playerBalanceUpdate"},
    {NotificationNames::playerLevelChange, u"playerLevelChange"},
    {NotificationNames::iapNotif, u"IAPHelperPurchaseNotification"},
    {NotificationNames::settingsChanged, u"settingsChanged"},
    {NotificationNames::reloadAvatar, u"reloadAvatar"},
    {NotificationNames::loadPopupTournament, u"loadPopupTournament"},
    {NotificationNames::governmentIdUploaded, u"governmentIdUploaded"},
    {NotificationNames::currencyChanged, u"currencyChanged"},
    {NotificationNames::withdrawResponse, u"withdrawResponse"},
    {NotificationNames::languageChange, u"languageChange"},
    {NotificationNames::lobbyTablesRecieved, u"RecievedTables"},
    {NotificationNames::loggedIn, u"openLobbyController"},
    {NotificationNames::connectResponse, u"connectResponse"},
    {NotificationNames::goToLogin, u"openLogin"},
    {NotificationNames::loginNotVerified, u"showVerifiedWarning"},
    {NotificationNames::onTablesChanged, u"onTablesChanged"},
    {NotificationNames::reloadClubInfo, u"reloadClubInfo"},
    {NotificationNames::availableChanged, u"availableChanged"},
    {NotificationNames::loginFromAnother, u"loginFromAnother"},
    {NotificationNames::registerSuccess, u"RegisterSuccess"},
    {NotificationNames::serverExlusionResponse, u"serverExlusionResponse"},
    {NotificationNames::logout, u"LogoutUser"},
    {NotificationNames::startReplayer, u"startReplayer"},
    {NotificationNames::cashierHistory, u"CashierHistoryReceived"},
    {NotificationNames::activeTablesChanged, u"activeTablesReload"},
    {NotificationNames::tickSecond, u"tickSecond"},
    {NotificationNames::handHistoryReceived, u"handHistoryReceived"},
    {NotificationNames::updateDealer, u"updateDealerChange"},
    {NotificationNames::updateRock, u"updateRockChange"},
    {NotificationNames::playerTurnChanged, u"playerTurnChangedCall"},
    {NotificationNames::reloadFilters, u"reloadFilters"},
    {NotificationNames::leaveTournamentInfoAndOpenTable, u"leaveTournamentScreen"},
    {NotificationNames::goToTournamentTable, u"startTableOnNewTournament"},
    {NotificationNames::openPokerWindow, u"openPokerWindow"},
    {NotificationNames::openTournamentWindow, u"openTournamentWindow"},
    {NotificationNames::tournamentBlindSchedule, u"tournamentBlindSchedule"},
    {NotificationNames::tournamentInfoReceived, u"tournamentInfo"},
    {NotificationNames::liveLobbyTournament, u"liveLobbyTournamentUpdated"},
    {NotificationNames::liveLobbyRingSelected, u"liveLobbyRingSelected"},
    {NotificationNames::liveLobbyRing, u"liveLobbyRing"},
    {NotificationNames::mttTableAssigned, u"asignTableForTournament"},
    {NotificationNames::unpauseTournament, u"unpauseTournament"},
    {NotificationNames::phoneCodeStatusResponse, u"phoneCodeResponse"},
    {NotificationNames::payUMoneyDeposit, u"payUMoneyUrl"},
    {NotificationNames::tableSummary, u"tableSummary"},
    {NotificationNames::giftsUpdate, u"giftsUpdate"},
    {NotificationNames::giftsReload, u"giftsReload"},
    {NotificationNames::skinSettingChange, u"skinSettingChange"},
    {NotificationNames::orientationChange, u"orientationChange"},
    {NotificationNames::showFold, u"showFold"},
    {NotificationNames::dealerChatMessageRecieved, u"dealerChatMessageRecieved"},
    {NotificationNames::showToast, u"showToast"},
    {NotificationNames::hideToast, u"hideToast"},
    {NotificationNames::handleJumpToTable, u"handleJumpToTable"},
    {NotificationNames::spinNGoMultiplier, u"spinNGoMultiplier"},
    {NotificationNames::updatedGameSetting, u"updatedGameSetting"},
    {NotificationNames::requestSecurityCodeResponse, u"requestSecurityCodeResponse"},
    {NotificationNames::updateBanners, u"updateBanners"},
    {NotificationNames::resetReplayerButtons, u"resetReplayerButtons"},
    {NotificationNames::statsPlayerOnline, u"statsPlayerOnline"},
    {NotificationNames::reloadActiveTable, u"reloadActiveTable"},
    {NotificationNames::betValueChange, u"betValueChange"},
    {NotificationNames::recievedMixTableDetails, u"recievedMixTableDetails"},
    {NotificationNames::searchTextChange, u"searchTextChange"},
    {NotificationNames::variantChanged, u"variantChanged"},
    {NotificationNames::hideLoader, u"hideLoader"},
    {NotificationNames::socketConnecting, u"socketConnecting"},
    {NotificationNames::socketConnected, u"socketConnected"},
    {NotificationNames::socketDisconnected, u"socketDisconnected"},
    {NotificationNames::loginDetectedInAnotherDevice, u"loginDetectedInAnotherDevice"},
    {NotificationNames::validationResponseReferal, u"ValidationResponseReferal"},
    {NotificationNames::validationResponseEmail, u"ValidationResponseEmail"},
    {NotificationNames::validationResponseUsername, u"ValidationResponseUsername"},
    {NotificationNames::validationResponsePromo, u"ValidationResponsePromo"},
    {NotificationNames::checkValidTextAmount, u"checkValidTextAmount"},
    {NotificationNames::currenciesLoaded, u"currenciesLoaded"},
    {NotificationNames::clearTableMemory, u"clearTableMemory"},
    {NotificationNames::networkChange, u"networkChange"},
    {NotificationNames::reconnectFailed, u"reconnectFailed"},
    {NotificationNames::wrongPassword, u"wrongPassword"},
    {NotificationNames::loginLost, u"loginLost"},
    {NotificationNames::wrongTournamentPassword, u"wrongTournamentPassword"},
    {NotificationNames::wrongTablePassword, u"wrongTablePassword"},
    {NotificationNames::lobbyRecievedMessage, u"lobbyRecievedMessage"},
};
// Compares only the number of rows with the count in the header, so a row added or dropped without
// touching the count stops the build. Two rows in swapped places still pass: that shows up in
// rawValueIn, whose Q_ASSERT compares the row's case with the requested one, and only in builds
// that keep assertions.
static_assert(std::size(entries) == notificationNamesCount);

} // namespace

// Returns a reference to one shared constant array, so a caller may hold on to it and loop over it
// without copying.
const std::array<NotificationNames, notificationNamesCount>& allNotificationNames()
{
    // Filled by casesOf on the first call and kept from then on; the language runs this
    // initialisation once even when several threads arrive together.
    static const auto all = casesOf(entries);
    return all;
}

// The case itself is the row number, so the lookup takes the same time wherever the row stands:
// goToLogin has the underlying value 17, and row 17 holds "openLogin".
QString rawValue(NotificationNames name)
{
    // The returned text points into the table's string literal, which stays valid because literals
    // live as long as the program. The name has to be a declared case: a number cast to the enum
    // from outside the range would index past the table.
    return rawValueIn(entries, name);
}

// The inverse of rawValue: a case sent through rawValue and back comes out unchanged, which holds
// only while the raw values differ from one another.
template <>
std::optional<NotificationNames> fromRawValue<NotificationNames>(QStringView text)
{
    // The first matching row wins, so a raw value entered twice would make the later case
    // unreachable from text. "LogoutUser" gives logout, while "logout" matches no row and gives
    // nothing.
    return findRawValue(entries, text);
}

} // namespace tessaly
