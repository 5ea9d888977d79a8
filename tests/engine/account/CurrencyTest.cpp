/*
 * Pins down how a currency is read from server JSON, how the skin renames it, and how the current
 * currency and exchange rates change. Most tests build a Currency from a JSON text. The manager
 * tests feed messages or a new skin currency into the shared CurrencyManager, then read its rate
 * and the notification names gathered in posted_. ExchangeManager is filled pair by pair before
 * its conversions are checked. The state sits in shared engine objects, so the order of the steps
 * inside a test matters.
 */
#include "engine/account/CurrencyManager.h"
#include "engine/account/ExchangeManager.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "AccountFixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tessaly;
using tessaly::testing::makeCurrency;

namespace {

JsonReader parse(const char* text)
{
    // The result is dereferenced unchecked, so the text has to be well-formed JSON.
    return *JsonReader::parse(QByteArray(text));
}

class CurrencyTest : public tessaly::testing::AccountFixture {};

TEST_F(CurrencyTest, ReadsTheServerObjectLeniently)
{
    // The id arrives as the text "3" and is read as 3, while the multiplier 100.9 is cut to 100.
    const Currency full = Currency::fromJson(parse(R"({"Symbol": "€", "SymbolAfter": true, "Id": "3", "Code": "EUR",
        "Multiplier": 100.9, "NbDecimalVisible": 2, "Name": "Euro", "Iso": "EUR"})"));
    EXPECT_EQ(full.symbol, "€");
    EXPECT_TRUE(full.symbolAfter);
    EXPECT_EQ(full.id, 3);
    EXPECT_EQ(full.multiplier, 100);
    EXPECT_EQ(full.decimalsVisible, 2);
    EXPECT_EQ(full.name, "Euro");
    EXPECT_EQ(full.iso, "EUR");

    // A text that is not a number gives 0 instead of failing the whole object.
    const Currency empty = Currency::fromJson(parse(R"({"Id": 4, "Multiplier": "junk"})"));
    EXPECT_EQ(empty.multiplier, 0);
    EXPECT_EQ(empty.symbol, "");
    EXPECT_FALSE(empty.isTourney());
    // Id 8 makes it the tournament currency even though its code says USD.
    EXPECT_TRUE(Currency::fromJson(parse(R"({"Id": 8, "Code": "USD"})")).isTourney());
}

TEST_F(CurrencyTest, TournamentCurrency)
{
    const Currency chips = Currency::tournamentCurrency();
    EXPECT_EQ(chips.id, 8);
    EXPECT_EQ(chips.code, "Tourney");
    EXPECT_EQ(chips.name, "Tournament");
    EXPECT_EQ(chips.multiplier, 1);
    EXPECT_EQ(chips.decimalsVisible, 0);
    EXPECT_TRUE(chips.isTourney());

    EXPECT_TRUE(withoutTourney({chips}).isEmpty());
    // The chips stand between the two others, which shows that the remaining currencies keep their
    // order: 2, 8, 1 becomes 2, 1.
    const QList<Currency> kept = withoutTourney({makeCurrency(2, 100, 2), chips, makeCurrency(1, 100, 2)});
    ASSERT_EQ(kept.size(), 2);
    EXPECT_EQ(kept[0].id, 2);
    EXPECT_EQ(kept[1].id, 1);
}

TEST_F(CurrencyTest, ClubSkinRenamesCodesButNotSymbolsOrNames)
{
    QTemporaryDir skinDir;
    QFile file(skinDir.filePath("skin-configuration.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"SkinName": 9999})");
    // The file must be closed, and so written out, before the engine is built on this directory.
    file.close();
    makeEngine(skinDir.path());

    const Currency world = Currency::fromJson(parse(R"({"Id": 6, "Code": "W", "Iso": "W", "Symbol": "w", "Name": "Wn"})"));
    EXPECT_EQ(world.code, "World");
    EXPECT_EQ(world.iso, "World");
    EXPECT_EQ(world.symbol, "w");
    EXPECT_EQ(world.name, "Wn");
    EXPECT_EQ(Currency::fromJson(parse(R"({"Id": 2, "Code": "EUR"})")).code, "Club");
    EXPECT_EQ(Currency::tournamentCurrency().code, "Club");
}

TEST_F(CurrencyTest, ManagerFollowsTheSkinCurrencyAndTellsALoggedInPlayer)
{
    useCurrencies({makeCurrency(2, 100, 2), makeCurrency(5, 1000, 3)});
    CurrencyManager& manager = CurrencyManager::shared();
    EXPECT_EQ(manager.currentExchangingCurrency().id, 2);
    // A rate other than 1.0 makes the reset visible when the skin currency changes below.
    manager.setCurrentRate(1.7);

    Skin::shared().setCurrency(makeCurrency(5, 1000, 3));
    EXPECT_EQ(manager.currentExchangingCurrency().id, 5);
    EXPECT_EQ(manager.currentRate(), 1.0);
    EXPECT_TRUE(posted_.isEmpty()) << "nobody logged in";

    // With a player logged in, the same kind of change is announced.
    UserManager::shared().setCurrentUser(User(parse(R"({"Id": 1})")));
    manager.reset();
    EXPECT_EQ(posted_, QStringList{"currencyChanged"});
    // Currency 5 shows three decimals, and the rest is cut: rounding would give 1,234.568.
    EXPECT_EQ(manager.clean(1234.5678), "1,234.567");
}

TEST_F(CurrencyTest, ExchangeRateMessageOnlyActsWithTheLocalCurrencySetting)
{
    CurrencyManager& manager = CurrencyManager::shared();
    manager.handleMessage(parse(R"({"Response": "ExchangeRate", "ExchangeRate": {"Rate": 1.25, "From": 1, "To": 2}})"));
    EXPECT_EQ(manager.currentRate(), 1.0);
    EXPECT_TRUE(posted_.isEmpty());

    Settings::shared().setUseLocalCurrency(true);
    manager.handleMessage(parse(R"({"ExchangeRate": {"Rate": 1.25}})"));
    EXPECT_EQ(manager.currentRate(), 1.25);
    // A malformed rate does not keep the former 1.25 but sets 0.
    manager.handleMessage(parse(R"({"ExchangeRate": "junk"})"));
    EXPECT_EQ(manager.currentRate(), 0.0);
    // Sets a real rate first, so that the 0 below comes from the text "2" and is not left over
    // from the junk message.
    manager.handleMessage(parse(R"({"ExchangeRate": {"Rate": 2}})"));
    manager.handleMessage(parse(R"({"ExchangeRate": {"Rate": "2"}})"));
    EXPECT_EQ(manager.currentRate(), 0.0) << "a text is not a rate";
    // Four messages followed the switch to local currency, and the two malformed ones are
    // announced as well.
    EXPECT_EQ(posted_.size(), 4);
}

TEST_F(CurrencyTest, ExchangeConversionAndARepeatedPairTakesTheNewRate)
{
    ExchangeManager& exchange = ExchangeManager::shared();
    EXPECT_FALSE(exchange.convertToExchangeRate(10, 1));
    EXPECT_FALSE(exchange.apply(10, 1, 2));

    exchange.addRate(ExchangeRate(parse(R"({"Rate": 2.5, "From": 1, "To": 2})")));
    exchange.addRate(ExchangeRate(parse(R"({"Rate": 0.5, "From": 1, "To": 3})")));
    exchange.addRate(ExchangeRate(parse(R"({"Rate": 4, "From": 2, "To": 1})")));
    // No target is given, so the first rate stored from currency 1 applies: 10 * 2.5, not 10 *
    // 0.5.
    EXPECT_EQ(exchange.convertToExchangeRate(10, 1), 25.0);
    EXPECT_EQ(exchange.apply(10, 1, 3), 5.0);
    EXPECT_EQ(exchange.apply(10, 2, 1), 40.0);
    // A rate works one way: 1 to 3 is stored, but its inverse is not derived.
    EXPECT_FALSE(exchange.apply(10, 3, 1));

    // The known pair 1 to 2 is replaced in its place. The count stays 3, and the pair is still the
    // first one found from currency 1.
    exchange.addRate(ExchangeRate(3.0, 1, 2));
    EXPECT_EQ(exchange.rates().size(), 3);
    EXPECT_EQ(exchange.convertToExchangeRate(10, 1), 30.0);
    EXPECT_EQ(exchange.apply(10, 1, 2), 30.0);

    const ExchangeRate missing(parse("{}"));
    EXPECT_EQ(missing.rate, 0.0);
    EXPECT_EQ(missing.fromValue, 0);
    EXPECT_EQ(missing.toValue, 0);
}

} // namespace
