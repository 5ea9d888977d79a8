/*
 * Translates between the reply kinds and the words the server uses for them, with one table as the
 * single source. The list of all cases, the case-to-text lookup and the text-to-case lookup read
 * that same table, so a spelling is changed in one place.
 */
#include "engine/connection/ServerResponseType.h"

namespace tessaly {

namespace {

// Declaration order; the raw values are the wire spellings.
constexpr RawEntry<ServerResponseType> entries[] = {
    {ServerResponseType::GatewaysInfo, u"GatewaysInfo"},
    {ServerResponseType::CasinosInfo, u"CasinosInfo"},
    {ServerResponseType::MixTablesDetails, u"MixTablesDetails"},
    {ServerResponseType::blindInformation, u"BlindInformation"},
    {ServerResponseType::memberPreferences, u"MemberPreference"},
    {ServerResponseType::HandHistory, u"HandHistory"},
    {ServerResponseType::serverMessage, u"ServerMsg"},
    {ServerResponseType::tickets, u"Tickets"},
    {ServerResponseType::login, u"MemberProfile"},
    {ServerResponseType::transactionHistory, u"TransactionsHistory"},
    {ServerResponseType::setting, u"Settings"},
    {ServerResponseType::tableSummary, u"TableSummary"},
    {ServerResponseType::tournamentSummary, u"TournamentSummary"},
    {ServerResponseType::ringSummaries, u"TableSummaries"},
    {ServerResponseType::tournamentsSummaries, u"TournamentsSummaries"},
    {ServerResponseType::sitNGoSummaries, u"SitNGoSummaries"},
    {ServerResponseType::spinNGoSummaries, u"SpinNGoSummaries"},
    {ServerResponseType::tourneyInfo, u"TournamentInformation"},
    {ServerResponseType::liveLobbyRingSelected, u"LiveLobbyRingSelected"},
    {ServerResponseType::liveLobbyRing, u"LiveLobbyRing"},
    {ServerResponseType::liveLobbyTourney, u"LiveLobbyTournament"},
    {ServerResponseType::gifts, u"Gifts"},
    {ServerResponseType::replayer, u"HandReplayData"},
    {ServerResponseType::avatarUploadResponse, u"AvatarUploadResponse"},
    {ServerResponseType::giftUnlocked, u"GiftUnlocked"},
    {ServerResponseType::exchangeRate, u"ExchangeRate"},
    {ServerResponseType::playerLevelStatus, u"PlayerLevelStatus"},
    {ServerResponseType::currenciesInfo, u"CurrenciesInfo"},
    {ServerResponseType::unknown, u"unknown"},
};
// A new kind needs its enum case, its row above and a raised count. This compares only the rows
// with the count (29 each now), so it cannot notice an enum case that has no row.
static_assert(std::size(entries) == serverResponseTypeCount);

} // namespace

const std::array<ServerResponseType, serverResponseTypeCount>& allServerResponseTypes()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const auto all = casesOf(entries);
    return all;
}

QString rawValue(ServerResponseType type)
{
    return rawValueIn(entries, type);
}

template <>
std::optional<ServerResponseType> fromRawValue<ServerResponseType>(QStringView text)
{
    // "MemberProfile" gives login, but a word without a row gives an empty optional, not the
    // unknown case; only the literal text "unknown" gives that one.
    return findRawValue(entries, text);
}

} // namespace tessaly
