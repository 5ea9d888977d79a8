/*
 * Runs Skin::shared() inside a real engine, from loading its configuration to choosing a currency
 * when a list arrives. A choice is followed from Skin into CurrencyManager, the saved
 * default_currency setting and, for a logged-in player, the lobby filters and the reload
 * notification. useSkin writes the operator's file and starts a fresh engine, so tests call it
 * first and fetch the shared objects afterwards.
 */
#include "engine/account/CurrencyManager.h"
#include "engine/account/User.h"
#include "engine/account/UserManager.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/PokerFilters.h"
#include "tests/engine/foundation/SkinFixture.h"
#include "tests/support/LogRecorder.h"

#include <QLoggingCategory>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

// The name is built from the id, and the log test relies on that when it expects "Currency 5".
Currency currency(qint64 id, const char* code)
{
    return Currency{id, QString::fromLatin1(code), QStringLiteral("Currency %1").arg(id), QStringLiteral("$"), 100, 2};
}

class SkinTest : public tessaly::testing::SkinFixture {
protected:
    // Reads the setting itself rather than asking Skin, so a test can tell that a choice was
    // stored and not merely held.
    std::optional<qint64> savedCurrency() const
    {
        return Settings::shared().integerValue(QStringLiteral("default_currency"));
    }
};

TEST_F(SkinTest, BundledSkinPointsAtTheLocalTestServer)
{
    const Skin& skin = Skin::shared();
    EXPECT_EQ(&skin, &Skin::shared());
    EXPECT_EQ(skin.url(), "ws://127.0.0.1:8765");
    EXPECT_TRUE(skin.config().assetURL.startsWith("http://127.0.0.1"));
    EXPECT_EQ(skin.config().checkInName, "Varnel Demo");
    EXPECT_FALSE(skin.config().registerFields.isEmpty());
    // There is no currency until updateCurrencies or setCurrency supplies one; loading the skin
    // does not.
    EXPECT_FALSE(skin.currency());
    EXPECT_EQ(skin.pointExchangeRatePoints(), 0);
}

TEST_F(SkinTest, OperatorFolderReplacesTheBundledSkin)
{
    useSkin(R"({"SockerURL": "wss://poker.example:443/ws", "HideSNG": true})");
    EXPECT_EQ(Skin::shared().url(), "wss://poker.example:443/ws");
    // Only HideSNG is set and the other hide flags default to false, so just the second entry is
    // true.
    EXPECT_EQ(Skin::shared().getLobbyList(), (QList<bool>{false, true, false, false}));
}

TEST_F(SkinTest, SignUpListsKeepTheOrderTheOperatorWrote)
{
    // The keys are out of alphabetical order on purpose of the check: QJsonObject sorts its keys,
    // so reading through it would put Austria before Spain. The "subfields" inside "comment" is a
    // decoy that must not be taken for the field's own, and the escaped quote must neither end a
    // key early nor stay escaped.
    useSkin(R"({"register_fields": [
        {"field_id": 9, "mandatory": true, "comment": {"subfields": {"z": 1}},
         "subfields": {"Spain": "ES", "Austria": "AT", "Co\"te": "CI", "B": "B"}},
        {"field_id": 10, "mandatory": false, "subfields": {}},
        {"field_id": 11, "mandatory": false, "subfields": {"b": "2", "a": "1"}}]})");
    const QList<SkinRegisterField>& fields = Skin::shared().config().registerFields;
    ASSERT_EQ(fields.size(), 3);
    using Choices = QList<QPair<QString, QString>>;
    EXPECT_EQ(fields.at(0).subfields, (Choices{{"Spain", "ES"}, {"Austria", "AT"}, {"Co\"te", "CI"}, {"B", "B"}}));
    // An empty object gives a list that is present and empty; an unset optional would not compare
    // equal to it.
    EXPECT_EQ(fields.at(1).subfields, Choices{});
    EXPECT_EQ(fields.at(2).subfields, (Choices{{"b", "2"}, {"a", "1"}}));
}

TEST_F(SkinTest, BrokenOrMissingFileGivesTheDefaults)
{
    for (const QByteArray& contents : {QByteArray("{broken"), QByteArray("[1, 2]"), QByteArray("")}) {
        useSkin(contents);
        EXPECT_EQ(Skin::shared().url(), "") << contents.constData();
        EXPECT_EQ(Skin::shared().config().defaultLanguage, "en");
    }
}

TEST_F(SkinTest, UpdateCurrenciesChoosesTheSkinDefaultOrTheFirst)
{
    const QList<Currency> list{currency(2, "EUR"), currency(5, "USD"), currency(7, "GBP")};
    struct Case {
        QByteArray skin;
        qint64 expected;
    };
    // The default 5 is in the list and wins; with no default, or with 9, which the list lacks, the
    // first currency, 2, is chosen. The settings path stays the same throughout, so the 5 saved by
    // the first case must not decide the second.
    for (const Case& c : {Case{R"({"DefaultCurrency": 5})", 5}, Case{"{}", 2}, Case{R"({"DefaultCurrency": 9})", 2}}) {
        useSkin(c.skin);
        Skin::shared().updateCurrencies(list);
        EXPECT_EQ(Skin::shared().currencies(), list);
        ASSERT_TRUE(Skin::shared().currency()) << c.skin.constData();
        EXPECT_EQ(Skin::shared().currency()->id, c.expected) << c.skin.constData();
        EXPECT_EQ(CurrencyManager::shared().currentExchangingCurrency().id, c.expected);
        EXPECT_EQ(savedCurrency(), c.expected);
    }
}

TEST_F(SkinTest, EveryUpdateBringsTheDefaultBackAndResetsTheRate)
{
    useSkin(R"({"DefaultCurrency": 5})");
    Skin& skin = Skin::shared();
    skin.updateCurrencies({currency(2, "EUR"), currency(5, "USD")});
    // Stands for a player's own choice, which reaches the manager and the settings at once.
    skin.setCurrency(currency(2, "EUR"));
    CurrencyManager::shared().setCurrentRate(1.7);
    EXPECT_EQ(CurrencyManager::shared().currentExchangingCurrency().id, 2);
    EXPECT_EQ(savedCurrency(), 2);

    // The same list again is enough to replace the chosen 2 with the skin's 5 and to put the rate
    // back from 1.7 to 1.0.
    skin.updateCurrencies({currency(2, "EUR"), currency(5, "USD")});
    EXPECT_EQ(skin.currency()->id, 5);
    EXPECT_EQ(CurrencyManager::shared().currentRate(), 1.0);
    EXPECT_EQ(CurrencyManager::shared().currentExchangingCurrency().id, 5);
    EXPECT_EQ(savedCurrency(), 5);
}

TEST_F(SkinTest, UpdateReloadsTheLobbyOnlyForALoggedInPlayer)
{
    useSkin(R"({"DefaultCurrency": 5})");
    int reloads = 0;
    NotificationCenter::shared().addObserver(NotificationNames::reloadFilters, [&](const Notification&) { ++reloads; });
    const QList<Currency> list{currency(2, "EUR"), currency(5, "USD")};

    const QString chosen = QStringLiteral("[Debug]: Main Currency set to: Currency 5");
    auto log = std::make_unique<tessaly::testing::LogRecorder>();
    // Nobody is logged in yet: a currency is chosen, but no filter is written and no reload is
    // announced.
    Skin::shared().updateCurrencies(list);
    EXPECT_TRUE(log->lines.filter(QStringLiteral("Main Currency")).isEmpty()) << "the debug line waits for debug logging";
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(PokerFilters::shared().getFilters().contains(PokerFilters::currency));

    UserManager::shared().setCurrentUser(User(JsonReader(QJsonObject{{"Id", 7}})));
    log = std::make_unique<tessaly::testing::LogRecorder>();
    // Filter rules apply to the whole process, so they are set for this one call and cleared
    // straight after it.
    QLoggingCategory::setFilterRules(QStringLiteral("tessaly.skin.debug=true"));
    Skin::shared().updateCurrencies(list);
    QLoggingCategory::setFilterRules(QString());
    // Building the lobby request makes the chosen currency current once more.
    EXPECT_EQ(log->lines.filter(QStringLiteral("Main Currency")), (QStringList{chosen, chosen}));
    EXPECT_EQ(reloads, 1);
    // The filter holds the currency's id as text.
    EXPECT_EQ(PokerFilters::shared().getFilters().value(PokerFilters::currency), "5");
    EXPECT_EQ(Skin::shared().currency()->id, 5);
}

TEST_F(SkinTest, EmptyCurrencyListKeepsTheCurrentCurrency)
{
    Skin& skin = Skin::shared();
    skin.updateCurrencies({currency(2, "EUR")});
    skin.updateCurrencies({});
    ASSERT_TRUE(skin.currency());
    EXPECT_EQ(skin.currency()->id, 2);
}

TEST_F(SkinTest, CurrencyWithIdAnswersTheFirstMatchOrNothing)
{
    Skin& skin = Skin::shared();
    // Two currencies share id 3, so a lookup that kept the last match would answer "C".
    skin.updateCurrencies({currency(3, "A"), currency(4, "B"), currency(3, "C")});
    EXPECT_EQ(skin.currencyWithID(3)->code, "A");
    EXPECT_EQ(skin.currencyWithID(4)->code, "B");
    EXPECT_FALSE(skin.currencyWithID(9));
}

TEST_F(SkinTest, WritingNoCurrencyLeavesTheManagerAlone)
{
    Skin& skin = Skin::shared();
    skin.updateCurrencies({currency(2, "EUR")});
    // Any rate other than 1.0 serves as a marker, because choosing a currency through an update
    // resets it.
    CurrencyManager::shared().setCurrentRate(3.0);
    skin.setCurrency(std::nullopt);
    EXPECT_FALSE(skin.currency());
    EXPECT_EQ(CurrencyManager::shared().currentRate(), 3.0);
    // Clearing the currency empties Skin's own value only; the setting keeps the last real choice.
    EXPECT_EQ(savedCurrency(), 2);
}

} // namespace
