#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace tessaly {

class JsonReader;

// The server's site settings ("Settings" reply, one per check-in): links of
// the operator's site, popup and banner texts, turn times, chat rights, club
// and self-exclusion details. Replaced whole by every reply, never merged.
// Every key is optional: a missing or ill-typed one gives "", 0 or false, and
// nothing only for the six fields that say so.
class Setting {
public:
    explicit Setting(const JsonReader& json);

    // The "Banners" text as sent: the banner rotation reads it (a JSON list
    // there replaces the banners, anything else leaves them).
    QString Banners;

    QString AddLink;
    QString AddText;
    QString AddTextTournaments;
    QString Banner1;
    QString Banner2;
    QString BannerMobile;
    QString Currencies;
    QString EmailTemplates;
    bool EnablePoints = false;
    QString Name;
    qint64 PlayMoneyGiven = 0;
    qint64 PointExchangeRatePoints = 0;
    qint64 PointExchangeRateValue = 0;
    QString PointsName;
    QString PopupBannerUrl;
    QString PopupDescription;
    QString ExchangeRates;
    qint64 PopupExpiration = 0;
    // Seconds since 1970-01-01 UTC; 0 when the server omits it (so expired).
    qint64 PopupExpirationDate = 0;
    // The tournament the popup promotes; none when the server names none (a
    // missing key or null is no tournament, not tournament 0).
    std::optional<qint64> PopupIdTournament;
    // "" means there is no popup.
    QString PopupTitle;
    qint64 Port = 0;
    // Seconds to act at fast and normal tables.
    qint64 TimeToPlayFast = 0;
    qint64 TimeToPlayNormal = 0;
    QString TimeZone;
    QString UrlDeposit;
    QString UrlLiveChat;
    QString UrlTOS;
    QString UrlWithdrawal;
    QString WebSite;
    QString WebSocketDomain;
    QString Welcome;
    bool WithdrawalRequireVerification = false;
    qint64 version = 0;
    bool EmailMustBeVerified = false;
    qint64 trustedLevel = 0;
    // Only present when the server sends a text.
    std::optional<QString> skin;
    std::optional<QString> clubName;
    std::optional<QString> clubDesc;
    std::optional<QString> clubImage;
    bool selfExclusion = false;
    bool hasExclusion = false;
    bool ChatDisabled = false;
    bool ChatSitoutPlayerCanChat = false;
    bool ChatObserverCanChat = false;
    bool ChatLobbyEnable = false;
    bool ChatLobbyAdminOnly = false;
    // An external sign-up page; present (even empty) means sign-up happens there.
    std::optional<QString> RegistrationUrl;

    // Whether the promotional popup is due: it has a title and its expiry
    // (compared with the engine clock) has not passed.
    bool showPopup() const;
};

} // namespace tessaly
