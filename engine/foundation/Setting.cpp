/*
 * Copies one reply of site settings out of its JSON into plain fields, then answers from them
 * whether the promotional popup is due. The constructor does all the reading, and nothing here
 * changes a field afterwards. showPopup() is the one part that depends on the time: it asks the
 * engine's scheduler, so it needs a current engine.
 */
#include "engine/foundation/Setting.h"

#include "engine/foundation/Engine.h"
#include "engine/foundation/JsonReader.h"

namespace tessaly {

// Some keys differ from their fields: TrustLevel fills trustedLevel, ClubDescription fills
// clubDesc and LobbyClubLogo fills clubImage, so a search for the field's name misses the key.
Setting::Setting(const JsonReader& json)
    : AddLink(json["AddLink"].toText())
    , AddText(json["AddText"].toText())
    , AddTextTournaments(json["AddTextTournaments"].toText())
    , Banner1(json["Banner1"].toText())
    , Banner2(json["Banner2"].toText())
    , BannerMobile(json["BannerMobile"].toText())
    , Currencies(json["Currencies"].toText())
    , EmailTemplates(json["EmailTemplates"].toText())
    , EnablePoints(json["EnablePoints"].toBool())
    , Name(json["Name"].toText())
    , PlayMoneyGiven(json["PlayMoneyGiven"].toInt())
    , PointExchangeRatePoints(json["PointExchangeRatePoints"].toInt())
    , PointExchangeRateValue(json["PointExchangeRateValue"].toInt())
    , PointsName(json["PointsName"].toText())
    , PopupBannerUrl(json["PopupBannerUrl"].toText())
    , PopupDescription(json["PopupDescription"].toText())
    , ExchangeRates(json["ExchangeRates"].toText())
    , PopupExpiration(json["PopupExpiration"].toInt())
    , PopupExpirationDate(json["PopupExpirationDate"].toInt())
    , PopupIdTournament(json["PopupIdTournament"].isNull() ? std::nullopt
                                                           : std::optional(json["PopupIdTournament"].toInt()))
    , PopupTitle(json["PopupTitle"].toText())
    , Port(json["Port"].toInt())
    , TimeToPlayFast(json["TimeToPlayFast"].toInt())
    , TimeToPlayNormal(json["TimeToPlayNormal"].toInt())
    , TimeZone(json["TimeZone"].toText())
    , UrlDeposit(json["UrlDeposit"].toText())
    , UrlLiveChat(json["UrlLiveChat"].toText())
    , UrlTOS(json["UrlTOS"].toText())
    , UrlWithdrawal(json["UrlWithdrawal"].toText())
    , WebSite(json["WebSite"].toText())
    , WebSocketDomain(json["WebSocketDomain"].toText())
    , Welcome(json["Welcome"].toText())
    , WithdrawalRequireVerification(json["WithdrawalRequireVerification"].toBool())
    , version(json["version"].toInt())
    , EmailMustBeVerified(json["EmailMustBeVerified"].toBool())
    , trustedLevel(json["TrustLevel"].toInt())
    , skin(json["Skin"].toOptionalText())
    , clubName(json["Club"].toOptionalText())
    , clubDesc(json["ClubDescription"].toOptionalText())
    , clubImage(json["LobbyClubLogo"].toOptionalText())
    , selfExclusion(json["SelfExclusion"].toBool())
    , hasExclusion(json["hasExclusion"].toBool())
    , ChatDisabled(json["ChatDisabled"].toBool())
    , ChatSitoutPlayerCanChat(json["ChatSitoutPlayerCanChat"].toBool())
    , ChatObserverCanChat(json["ChatObserverCanChat"].toBool())
    , ChatLobbyEnable(json["ChatLobbyEnable"].toBool())
    , ChatLobbyAdminOnly(json["ChatLobbyAdminOnly"].toBool())
    , RegistrationUrl(json["RegistrationUrl"].toOptionalText())
{
    Banners = json["Banners"].toText();
}

bool Setting::showPopup() const
{
    // Tested first, so without a title the engine clock is not asked.
    if (PopupTitle.isEmpty())
        return false;
    // Whole seconds are compared and the last one counts: with an expiry of 1000 the popup shows
    // at 1000 and is gone at 1001.
    return Engine::current().scheduler().now().toSecsSinceEpoch() <= PopupExpirationDate;
}

} // namespace tessaly
