/*
 * Checks the store of add-on and rebuy offers, a queue shared by all tables. Offers are added in
 * order of arrival, and looking up or removing by table id acts on the oldest one for that table.
 */
#include "engine/connection/AddonRebuyManager.h"
#include "tests/support/EngineFixture.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace tessaly::testing {
namespace {

ServerMsg offer(qint64 id, std::optional<qint64> table)
{
    QJsonObject json{{"MsgType", 61}, {"Id", id}};
    // Without a table the key is left out altogether rather than sent as null or 0.
    if (table)
        json.insert("IdTable", *table);
    return ServerMsg(JsonReader(json));
}

class AddonOffers : public EngineFixture {
protected:
    AddonRebuyManager& store() { return AddonRebuyManager::shared(); }
};

TEST_F(AddonOffers, OffersOfATableAreTakenInOrderOfArrival)
{
    store().addAddonObject(offer(1, 7));
    store().addAddonObject(offer(2, 8));
    store().addAddonObject(offer(3, 7));
    EXPECT_EQ(store().getForTableID(7)->Id, 1);
    EXPECT_EQ(store().addonObjects().size(), 3) << "reading leaves the offer in place";

    // Takes away only offer 1, the older of table 7's two, so offer 3 is next in line and table 8
    // keeps its own.
    store().removeAddonObjectForTableID(7);
    EXPECT_EQ(store().getForTableID(7)->Id, 3);
    EXPECT_EQ(store().getForTableID(8)->Id, 2);
    EXPECT_EQ(store().addonObjects().size(), 2);

    store().removeAll();
    EXPECT_TRUE(store().addonObjects().isEmpty());
    EXPECT_EQ(store().getForTableID(8), std::nullopt);
}

TEST_F(AddonOffers, AnEmptyStoreHasNothingToGiveOrRemove)
{
    EXPECT_EQ(store().getForTableID(3), std::nullopt);
    store().removeAddonObjectForTableID(3);
    EXPECT_TRUE(store().addonObjects().isEmpty());
}

TEST_F(AddonOffers, AnOfferWithoutATableBelongsToTableZero)
{
    store().addAddonObject(offer(4, std::nullopt));
    EXPECT_EQ(store().getForTableID(0)->Id, 4);
    ServerMsg unread;
    unread.Id = 5;
    store().addAddonObject(unread);
    // Offers 4 and 5 both count as table 0's, one read from JSON without the key and one never
    // read at all. The removal takes 4, the earlier.
    store().removeAddonObjectForTableID(0);
    EXPECT_EQ(store().getForTableID(0)->Id, 5);
}

TEST_F(AddonOffers, EachEngineStartsWithAnEmptyStore)
{
    store().addAddonObject(offer(1, 7));
    makeEngine();
    EXPECT_TRUE(store().addonObjects().isEmpty());
}

} // namespace
} // namespace tessaly::testing
