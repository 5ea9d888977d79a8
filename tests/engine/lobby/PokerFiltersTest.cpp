/*
 * Follows filter choices from option text to the lobby request, and maps lobby tabs to game
 * models. pushFilter stores one text under each filter name, empties the lobby list and posts
 * reloadFilters. getServerReadyFilters translates the stored texts into codes, and
 * Filters::createFilterObject produces the map for the request, switching the skin's currency
 * along the way. The choices, currencies and tab settings live in shared objects, so steps within
 * a test build on one another unless the choices are cleared.
 */
#include "LobbyJson.h"

#include "engine/foundation/Currency.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Skin.h"
#include "engine/lobby/Filters.h"
#include "engine/lobby/LobbyFilterCodes.h"
#include "engine/lobby/LobbyList.h"
#include "engine/lobby/PokerFilters.h"
#include "tests/support/EngineFixture.h"

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class PokerFiltersTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Id 1 becomes the skin's current currency, which the currency test relies on as its
        // starting point.
        Skin::shared().updateCurrencies({testCurrency(1, "USD"), testCurrency(2, "EUR"), Currency::tournamentCurrency()});
        NotificationCenter::shared().addObserver(NotificationNames::reloadFilters, [this](const Notification&) {
            ++reloads;
            // Read inside the callback, to record which tab a listener sees while the notification
            // is being delivered.
            modelDuringReload = PokerFilters::shared().selectedGameModel();
        });
    }
    int reloads = 0;
    // Empty until a reload has been posted.
    std::optional<LobbyGameModel> modelDuringReload;
};

// Codes go into the ready map as a list, even when there is just one.
QVariantList one(qint64 value)
{
    return QVariantList{value};
}

TEST_F(PokerFiltersTest, ChoicesBecomeServerCodes)
{
    struct Case {
        const char* name;
        const char* option;
        QVariant expected; // invalid: left out
    };
    // Unknown texts are treated differently by each filter: Limits takes them as fixed (4), Stakes
    // leaves them out, and Variants sends -10. Privacy and names without a translation pass
    // through as text.
    const Case cases[] = {
        {"Limits", "BUTTON.POT", one(2)},      {"Limits", "LABEL.NO", one(1)},
        {"Limits", "LABEL.FIXED", one(4)},     {"Limits", "whatever", one(4)},
        {"Limits", "LABEL.ANY", {}},           {"Stakes", "LABEL.MICRO", one(1)},
        {"Stakes", "LABEL.HIGH", one(4)},      {"Stakes", "LABEL.ANY", {}},
        {"Stakes", "LABEL.HUGE", {}},          {"Speeds", "LABEL.FAST", one(2)},
        {"Speeds", "LABEL.NORMAL", one(1)},    {"Speeds", "LABEL.ANY", {}},
        {"Privacy", "LABEL.PUBLIC", "LABEL.PUBLIC"}, {"Other", "x", "x"},
        {"Variants", "Omaha6", one(14)},       {"Variants", "no such game", one(-10)},
        {"Variants", "LABEL.ALL", one(-10)},
    };
    for (const Case& c : cases) {
        PokerFilters& filters = PokerFilters::shared();
        filters.clearFilters();
        // The localised "All" stands for every variant.
        filters.pushFilter("Variants", clean("LABEL.ALL"));
        EXPECT_TRUE(filters.getServerReadyFilters().isEmpty());
        // Removes the Variants choice just pushed; otherwise it would remain beside the one under
        // test.
        filters.clearFilters();
        filters.pushFilter(c.name, c.option);
        const QVariantMap ready = filters.getServerReadyFilters();
        // A left-out choice must leave the map wholly empty, not merely lack a value under this
        // name.
        if (c.expected.isValid())
            EXPECT_EQ(ready.value(c.name), c.expected) << c.name << " " << c.option;
        else
            EXPECT_TRUE(ready.isEmpty()) << c.name << " " << c.option;
    }
}

TEST_F(PokerFiltersTest, FilterObjectOfTheRequest)
{
    PokerFilters& filters = PokerFilters::shared();
    // Having nothing to filter by gives no object at all, and a lone "any" choice counts as
    // nothing.
    EXPECT_FALSE(Filters::createFilterObject());
    filters.pushFilter("Stakes", "LABEL.ANY");
    EXPECT_FALSE(Filters::createFilterObject());

    // Replaces the earlier "any", since a name holds one choice.
    filters.pushFilter("Stakes", "LABEL.LOW");
    filters.pushFilter("Privacy", "LABEL.PRIVATE");
    filters.pushFilter("Unknown", "x");
    const auto object = Filters::createFilterObject();
    ASSERT_TRUE(object);
    // Privacy is renamed to ShowPrivate with a text value, and the unknown name is dropped.
    EXPECT_EQ(*object, (QVariantMap{{"Stakes", one(2)}, {"ShowPrivate", "true"}}));

    filters.pushFilter("Privacy", "LABEL.PUBLIC");
    EXPECT_EQ(Filters::createFilterObject()->value("ShowPrivate"), "false");
}

TEST_F(PokerFiltersTest, CurrencyChoiceMovesTheSkinCurrency)
{
    EXPECT_EQ(Skin::shared().currency()->id, 1);
    PokerFilters::shared().pushFilter("Currency", "2");
    const auto object = Filters::createFilterObject();
    ASSERT_TRUE(object);
    // The object exists but is empty: the currency choice acts on the skin and is not put in the
    // request map.
    EXPECT_TRUE(object->isEmpty());
    EXPECT_EQ(Skin::shared().currency()->id, 2);

    // An id no currency has, or a text that is no id, changes nothing.
    for (const char* value : {"77", "EUR", ""}) {
        PokerFilters::shared().pushFilter("Currency", value);
        EXPECT_TRUE(Filters::createFilterObject()->isEmpty()) << value;
        EXPECT_EQ(Skin::shared().currency()->id, 2) << value;
    }
}

TEST_F(PokerFiltersTest, CurrencySectionShowsNamesAndPicksById)
{
    // Operator naming that gives two currencies one name.
    Currency play = testCurrency(5, "PLY");
    play.name = QStringLiteral("Chips");
    Currency gold = testCurrency(6, "GLD");
    gold.name = QStringLiteral("Chips");
    Currency usd = testCurrency(1, "USD");
    usd.name = QStringLiteral("Dollar");
    // The tournament currency is passed in too, yet the expected section does not offer it.
    Skin::shared().updateCurrencies({usd, play, gold, Currency::tournamentCurrency()});

    const auto& sections = Filters::shared().allFilters();
    // Asserted because the lines below index into the list.
    ASSERT_EQ(sections.size(), 5);
    EXPECT_EQ(sections[0].first, "Currency");
    // Each option pairs the shown name with the id that is pushed, which keeps the two "Chips"
    // apart.
    const QList<Filters::Option> expected{{"Dollar", "1"}, {"Chips", "5"}, {"Chips", "6"}};
    EXPECT_EQ(sections[0].second, expected);
    EXPECT_EQ(sections[4].second.last(), (Filters::Option{"LABEL.ANY", "LABEL.ANY"}));

    // Picking the second "Chips" picks that currency, not the first.
    PokerFilters::shared().pushFilter(sections[0].first, sections[0].second[2].value);
    // Called for its effect on the skin's currency; the returned object is not needed.
    Filters::createFilterObject();
    EXPECT_EQ(Skin::shared().currency()->id, 6);

    // Built once: a later currency list leaves the section as it was.
    Skin::shared().updateCurrencies({testCurrency(3, "GBP")});
    EXPECT_EQ(Filters::shared().allFilters()[0].second, expected);
}

TEST_F(PokerFiltersTest, PushingAChoiceEmptiesTheListAndReloads)
{
    // Something must be listed first, or the empty list below would prove nothing.
    LobbyList::shared().setTables({entry(R"({"Id": 1})")});
    PokerFilters::shared().pushFilter("Speeds", "LABEL.FAST");
    EXPECT_TRUE(LobbyList::shared().isEmpty());
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(PokerFilters::shared().getFilters(), (QMap<QString, QString>{{"Speeds", "LABEL.FAST"}}));
}

TEST_F(PokerFiltersTest, ChangingTheTabClearsChoicesAfterTelling)
{
    PokerFilters& filters = PokerFilters::shared();
    filters.tableSearchText = "abc";
    filters.pushFilter("Speeds", "LABEL.FAST");
    // The push above has already counted one reload.
    reloads = 0;
    filters.setSelectedGameModel(LobbyGameModel::tournament);
    EXPECT_EQ(reloads, 1);
    // Listeners are told before the switch, so they still see the old tab.
    EXPECT_EQ(modelDuringReload, LobbyGameModel::ring);
    EXPECT_EQ(filters.selectedGameModel(), LobbyGameModel::tournament);
    EXPECT_TRUE(filters.getFilters().isEmpty());
    filters.pushFilter("Speeds", "LABEL.FAST");
    // Choosing the tab that is already selected clears the choices as well.
    filters.setSelectedGameModel(LobbyGameModel::tournament);
    EXPECT_TRUE(filters.getFilters().isEmpty());
    // The search text is not one of the choices and survives both tab selections.
    EXPECT_EQ(filters.tableSearchText, "abc");
}

TEST(LobbyGameModelTest, TabsAndServerValues)
{
    EXPECT_EQ(serverGetValue(LobbyGameModel::ring), 1);
    EXPECT_EQ(serverGetValue(LobbyGameModel::sng), 2);
    EXPECT_EQ(serverGetValue(LobbyGameModel::tournament), 4);
    EXPECT_EQ(serverGetValue(LobbyGameModel::spingngo), 16);
    // 4 is the server's value for tournament but no valid input here, so the two numberings must
    // not be mixed.
    EXPECT_FALSE(lobbyGameModelFrom(4));
    // The flags hide ring, sng, tournament and spingngo in that order, and the index counts only
    // visible tabs. With sng hidden, position 1 is tournament and position 3 is past the end.
    EXPECT_EQ(lobbyGameModelFromIndex(1, {false, true, false, false}), LobbyGameModel::tournament);
    EXPECT_EQ(lobbyGameModelFromIndex(0, {true, true, true, false}), LobbyGameModel::spingngo);
    EXPECT_FALSE(lobbyGameModelFromIndex(3, {false, true, false, false}));
    EXPECT_FALSE(lobbyGameModelFromIndex(-1, {}));
    // An empty flag list hides nothing.
    EXPECT_EQ(lobbyGameModelFromIndex(3, {}), LobbyGameModel::spingngo);
}

TEST_F(PokerFiltersTest, TabPositionsFollowTheSkinsHiddenTabs)
{
    // Held by reference, so each flag set below affects the next lookup.
    SkinConfiguration& config = Skin::shared().config();
    EXPECT_EQ(createFromIndex(1), LobbyGameModel::sng);
    config.hideSNG = true;
    EXPECT_EQ(createFromIndex(1), LobbyGameModel::tournament);
    config.hideRing = true;
    EXPECT_EQ(createFromIndex(0), LobbyGameModel::tournament);
    // With ring and sng hidden only two tabs remain, so position 2 has no model.
    EXPECT_EQ(createFromIndex(1), LobbyGameModel::spingngo);
    EXPECT_FALSE(createFromIndex(2));
}

TEST_F(PokerFiltersTest, TheFirstTabIsTheSkinsUnlessItHidesIt)
{
    struct Case {
        qint64 field;
        QList<bool> hidden;
        LobbyGameModel first;
    };
    // The field counts all tabs from 0, hidden or not. If it names a hidden tab or none at all,
    // the first visible tab is used: field 1 with sng hidden goes back to ring, not on to
    // tournament. When every tab is hidden the answer is still ring.
    const Case cases[] = {
        {2, {false, false, false, false}, LobbyGameModel::tournament},
        {1, {false, true, false, false}, LobbyGameModel::ring},
        {0, {true, false, false, false}, LobbyGameModel::sng},
        {7, {false, false, false, false}, LobbyGameModel::ring},
        {-1, {true, true, false, false}, LobbyGameModel::tournament},
        {3, {true, true, true, true}, LobbyGameModel::ring},
    };
    for (const Case& c : cases)
        EXPECT_EQ(firstLobbyGameModel(c.field, c.hidden), c.first) << c.field;
}

TEST(LobbyFilterCodesTest, OptionTexts)
{
    EXPECT_EQ(stakeTypeFilterFromString("LABEL.MEDIUM"), StakeTypeFilter::med);
    // Option texts are matched by exact case.
    EXPECT_FALSE(stakeTypeFilterFromString("label.medium"));
    EXPECT_EQ(limitTypeFilterFromString("LABEL.NO"), LimitTypeFilter::noLimit);
    EXPECT_EQ(speedTypeFilterFromString("LABEL.NORMAL"), SpeedTypeFilter::normal);
    // A text that is not the exact label reads as fast rather than giving an empty result, unlike
    // the stakes above.
    EXPECT_EQ(speedTypeFilterFromString("Normal"), SpeedTypeFilter::fast);
    // The limit codes seen here are 1, 2 and 4, so 3 has no match.
    EXPECT_FALSE(limitTypeFilterFrom(3));
    EXPECT_EQ(variantTypeFilterFrom(100), VariantTypeFilter::mixTable);
    EXPECT_FALSE(variantTypeFilterFrom(21));
}

} // namespace
