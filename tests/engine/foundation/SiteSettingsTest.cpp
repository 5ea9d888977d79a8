/*
 * Checks how the site settings sent by the server are read from JSON and what then follows from
 * them: the popup, banners, registration and turn times, with the cashier's gateways and the
 * skin's orientation alongside. The settings enter by two routes. receive() puts a parsed Setting
 * straight into UserManager, while settingsReply() goes through ResponseHandler, which the banner
 * test needs because the rotation is updated as the reply is handled. Several answers combine the
 * site's settings with the skin's, so the tests vary both.
 */
#include "engine/account/GameSpeedType.h"
#include "engine/account/UserManager.h"
#include "engine/dispatch/ResponseHandler.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Setting.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/BannerManager.h"
#include "tests/support/EngineFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

class SiteSettingsTest : public tessaly::testing::EngineFixture {
protected:
    // The parse result is dereferenced without a check, so the text passed in must be valid JSON.
    static Setting setting(const char* json) { return Setting(*JsonReader::parse(QByteArray(json))); }

    void receive(const char* json) { UserManager::shared().setting = setting(json); }
    // Site settings as the server's reply brings them.
    static void settingsReply(const char* json)
    {
        ResponseHandler::shared().handleSettings(
            QJsonObject{{QStringLiteral("Settings"), QJsonDocument::fromJson(QByteArray(json)).object()}});
    }

    static GatewayResponseInfo gateway(const QString& name, qint64 currencyId)
    {
        GatewayResponseInfo info;
        info.name = name;
        info.currencyId = currencyId;
        return info;
    }
    // Keeps the order of the gateways, so comparing names also compares the sorting.
    static QStringList names(const QList<GatewayResponseInfo>& gateways)
    {
        QStringList list;
        for (const GatewayResponseInfo& g : gateways)
            list.append(g.name);
        return list;
    }
};

TEST_F(SiteSettingsTest, FieldsReadTheirOwnKeysLeniently)
{
    // Keys match by exact case: "Version": 99 does not replace "version": 2, nor does
    // "HasExclusion": false undo "hasExclusion".
    const Setting s = setting(R"({
        "AddLink": 7, "PointExchangeRatePoints": "12", "TimeToPlayFast": 8, "TimeToPlayNormal": 15.9,
        "TrustLevel": 3, "Skin": "Club9", "Club": 4, "ClubDescription": "desc", "version": 2,
        "hasExclusion": "yes", "ChatDisabled": true, "EmailMustBeVerified": 1, "RegistrationUrl": "",
        "Version": 99, "HasExclusion": false, "Unknown": 1})");
    // Values are converted where they can be: the number 7 becomes the text "7" and the text "12"
    // the number 12. 15.9 is cut to 15, not rounded to 16, and "yes" and 1 both count as true.
    EXPECT_EQ(s.AddLink, "7");
    EXPECT_EQ(s.PointExchangeRatePoints, 12);
    EXPECT_EQ(s.TimeToPlayFast, 8);
    EXPECT_EQ(s.TimeToPlayNormal, 15);
    EXPECT_EQ(s.trustedLevel, 3);
    EXPECT_EQ(s.skin, "Club9");
    // Optional texts take only texts.
    EXPECT_EQ(s.clubName, std::nullopt);
    EXPECT_EQ(s.clubDesc, "desc");
    EXPECT_EQ(s.clubImage, std::nullopt);
    EXPECT_EQ(s.version, 2);
    EXPECT_TRUE(s.hasExclusion);
    EXPECT_TRUE(s.ChatDisabled);
    EXPECT_TRUE(s.EmailMustBeVerified);
    // An empty address is kept apart from a missing one, which reads as no value below; the
    // registration rules depend on that difference.
    EXPECT_EQ(s.RegistrationUrl, "");

    const Setting empty = setting("{}");
    EXPECT_EQ(empty.PopupTitle, "");
    EXPECT_EQ(empty.PopupExpirationDate, 0);
    EXPECT_FALSE(empty.selfExclusion);
    EXPECT_EQ(empty.RegistrationUrl, std::nullopt);
    EXPECT_EQ(Setting(JsonReader()).Name, "");
}

TEST_F(SiteSettingsTest, PopupIsShownWhileTitledAndNotExpired)
{
    // Taken from the fixture's clock, so the tests one second either side of the expiry are exact.
    const qint64 now = clock().now().toSecsSinceEpoch();
    const auto popup = [](const QString& title, std::optional<qint64> expiry) {
        QString json = QStringLiteral(R"({"PopupTitle": "%1")").arg(title);
        if (expiry)
            json += QStringLiteral(R"(, "PopupExpirationDate": %1)").arg(*expiry);
        return Setting(*JsonReader::parse((json + u'}').toUtf8())).showPopup();
    };
    EXPECT_FALSE(popup("", now + 100));
    EXPECT_TRUE(popup("Freeroll", now + 100));
    // The expiry second itself still counts as valid; one second later the popup is gone.
    EXPECT_TRUE(popup("Freeroll", now));
    EXPECT_FALSE(popup("Freeroll", now - 1));
    // Without an expiry the popup counts as expired in 1970.
    EXPECT_FALSE(popup("Freeroll", std::nullopt));
}

TEST_F(SiteSettingsTest, BannersTextReplacesTheRotationOnlyWhenItIsAList)
{
    // The value is a text that itself contains JSON, so it is parsed a second time. The 5 is no
    // banner object but still counts as an entry, hence two.
    settingsReply(R"({"Banners": "[{\"Position\": \"left\", \"Url\": \"https://a.example\"}, 5]"})");
    ASSERT_TRUE(BannerManager::shared().banners());
    EXPECT_EQ(BannerManager::shared().banners()->size(), 2);
    // Not JSON, an object in place of a list, no key at all, and a number: each leaves the two
    // earlier banners where they are.
    for (const char* text : {R"({"Banners": "not json"})", R"({"Banners": "{\"a\": 1}"})", R"({})",
                             R"({"Banners": 12})"}) {
        settingsReply(text);
        EXPECT_EQ(BannerManager::shared().banners()->size(), 2) << text;
    }
    // An empty list is still a list, so it does clear the rotation.
    settingsReply(R"({"Banners": "[]"})");
    EXPECT_TRUE(BannerManager::shared().banners()->isEmpty());
}

TEST_F(SiteSettingsTest, RegistrationFollowsTheSiteThenTheSkin)
{
    const UserManager& user = UserManager::shared();
    SkinConfiguration& config = Skin::shared().config();
    config.registerFields.clear();
    EXPECT_TRUE(user.registrationDisabled());
    EXPECT_EQ(user.registrationURL(), "");

    // An address that is present but empty is enough to open registration; it just leaves no page
    // to send the player to.
    receive(R"({"RegistrationUrl": ""})");
    EXPECT_FALSE(user.registrationDisabled());
    EXPECT_EQ(user.registrationURL(), "");

    receive(R"({"RegistrationUrl": "https://join.example"})");
    EXPECT_EQ(user.registrationURL(), "https://join.example");

    receive("{}");
    EXPECT_TRUE(user.registrationDisabled());
    // Without a site address the skin decides, and a single register field, even a blank one,
    // opens registration.
    config.registerFields.append(SkinRegisterField{});
    EXPECT_FALSE(user.registrationDisabled());
    EXPECT_EQ(user.registrationURL(), "");
}

TEST_F(SiteSettingsTest, CashierAnswersFollowTheGateways)
{
    const UserManager& user = UserManager::shared();
    EXPECT_FALSE(user.depositEnabled());
    EXPECT_FALSE(user.withdrawEnabled());
    EXPECT_TRUE(user.withdrawOptions().isEmpty());
    EXPECT_TRUE(user.getWithdrawForCurrentCurrency().isEmpty());

    UserManager::shared().depositResponse = {gateway("card", 1)};
    // The gateway with currency -1 sits between the other two on purpose, so that a change of
    // order shows up below.
    UserManager::shared().withdrawResponse = {gateway("one", 1), gateway("any", -1), gateway("one-b", 1)};
    EXPECT_TRUE(user.depositEnabled());
    EXPECT_EQ(names(user.getDepositOptions()), QStringList{"card"});
    EXPECT_TRUE(user.withdrawEnabled());
    EXPECT_EQ(names(user.withdrawOptions()), QStringList({"one", "any", "one-b"}));

    Currency second;
    second.id = 2;
    Skin::shared().setCurrency(second);
    // No gateway has currency 2, so what remains is the one marked -1, which is offered for either
    // currency.
    EXPECT_EQ(names(user.getWithdrawForCurrentCurrency()), QStringList{"any"});
    Currency first;
    first.id = 1;
    Skin::shared().setCurrency(first);
    // Those of the chosen currency come first in their original order, and the -1 gateway moves to
    // the end.
    EXPECT_EQ(names(user.getWithdrawForCurrentCurrency()), QStringList({"one", "one-b", "any"}));
}

TEST_F(SiteSettingsTest, PortraitUnlessLandscapeOnly)
{
    SkinConfiguration& config = Skin::shared().config();
    config.orientation = SupportedUIOrientation::landscape;
    EXPECT_FALSE(config.hasPortrait());
    config.orientation = SupportedUIOrientation::all;
    EXPECT_TRUE(config.hasPortrait());
    config.orientation = SupportedUIOrientation::portrait;
    EXPECT_TRUE(config.hasPortrait());
}

TEST_F(SiteSettingsTest, TurnTimesComeFromTheSiteSettings)
{
    // Before any site settings have arrived there is no turn time, and none is made up.
    EXPECT_EQ(getTimeToPlay(GameSpeedType::fast), std::nullopt);
    receive(R"({"TimeToPlayFast": 8, "TimeToPlayNormal": 15})");
    EXPECT_EQ(getTimeToPlay(GameSpeedType::fast), 8);
    EXPECT_EQ(getTimeToPlay(GameSpeedType::medium), 15);
    // The new settings replace the old ones as a whole, so the 8 seconds from before do not
    // linger.
    receive(R"({"TimeToPlayNormal": 15})");
    EXPECT_EQ(getTimeToPlay(GameSpeedType::fast), std::nullopt);
    EXPECT_EQ(getName(GameSpeedType::fast), "Fast");
    // The medium speed goes by the label for normal, just as its time comes from TimeToPlayNormal.
    EXPECT_EQ(getName(GameSpeedType::medium), clean("LABEL.NORMAL"));
}

} // namespace
