/*
 * Checks how the lobby's banners are read and rotated. Banner text arrives directly or inside the
 * site settings, replaces the current list if it is a JSON array, and a timer then moves one index
 * per rotating place and posts a notification. The tests drive that timer through the fixture's
 * clock and count the notifications, so they take no real time.
 */
#include "engine/dispatch/ResponseHandler.h"
#include "engine/foundation/JsonReader.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Setting.h"
#include "engine/lobby/BannerManager.h"
#include "tests/support/EngineFixture.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

class BannerManagerTest : public EngineFixture {
protected:
    // The observer goes in before a test applies banners, so the count starts at the first
    // rotation.
    void SetUp() override
    {
        EngineFixture::SetUp();
        NotificationCenter::shared().addObserver(NotificationNames::updateBanners,
                                                 [this](const Notification&) { ++rotations; });
    }
    int rotations = 0;
};

// A bad element costs its own fields, not the list: the bare 7 still becomes a banner without a
// place. Place and action match by exact case, so "top" and "SNG" aren't recognised, and the
// number 5 is read as the text "5".
TEST_F(BannerManagerTest, ReadsBannersLeniently)
{
    BannerManager& manager = BannerManager::shared();
    manager.applyBannersText(R"([{"Position": "Top", "Action": "SnG", "Url": "https://a", "Img": "https://a.png"},
        {"Position": "top", "Action": "SNG"}, {"Action": "Tournament", "Url": 5}, 7])");
    ASSERT_TRUE(manager.banners());
    const QList<Banner>& banners = *manager.banners();
    ASSERT_EQ(banners.size(), 4);
    EXPECT_EQ(banners[0].position, BannerPosition::top);
    EXPECT_EQ(banners[0].action, BannerAction::sng);
    EXPECT_EQ(banners[0].image, "https://a.png");
    EXPECT_EQ(banners[1].position, BannerPosition::none);
    EXPECT_FALSE(banners[1].action);
    EXPECT_EQ(banners[2].action, BannerAction::singleTournament);
    EXPECT_EQ(banners[2].url, "5");
    EXPECT_EQ(banners[3].position, BannerPosition::none);
    EXPECT_TRUE(manager.hasTopBanners());
    EXPECT_FALSE(manager.hasLeftBanners());
}

TEST_F(BannerManagerTest, TextThatIsNoArrayKeepsTheList)
{
    BannerManager& manager = BannerManager::shared();
    manager.applyBannersText("");
    // No list yet, which is not the same as an empty one: the optional has no value until an array
    // has been read.
    EXPECT_FALSE(manager.banners());
    manager.applyBannersText(R"([{"Position": "Left"}])");
    for (const QByteArray text : {QByteArray(""), QByteArray("{}"), QByteArray("not json"), QByteArray("[")})
        manager.applyBannersText(text);
    ASSERT_TRUE(manager.banners());
    EXPECT_EQ(manager.banners()->size(), 1);
}

// The settings carry the banners as JSON text within a string, hence the escaped quotes. "[]" is a
// valid array and empties the list; a number or an absent key afterwards leaves it as it is.
TEST_F(BannerManagerTest, SiteSettingsReplaceTheList)
{
    // Site settings as the server's reply brings them.
    const auto settings = [](const char* text) {
        ResponseHandler::shared().handleSettings(
            QJsonObject{{QStringLiteral("Settings"), QJsonDocument::fromJson(QByteArray(text)).object()}});
    };
    settings(R"({"Banners": "[{\"Position\": \"Right\", \"Img\": \"a.png\"}]"})");
    ASSERT_TRUE(BannerManager::shared().banners());
    EXPECT_TRUE(BannerManager::shared().hasRightBanners());
    settings(R"({"Banners": "[]"})");
    EXPECT_TRUE(BannerManager::shared().banners()->isEmpty());
    settings(R"({"Banners": 5})");
    settings(R"({})");
    EXPECT_TRUE(BannerManager::shared().banners()->isEmpty());
}

TEST_F(BannerManagerTest, EachPlaceRotatesEveryFifteenSeconds)
{
    BannerManager& manager = BannerManager::shared();
    manager.applyBannersText(R"([{"Position": "Top"}, {"Position": "Left"}, {"Position": "Top"},
        {"Position": "Top"}, {"Position": "Lobby"}])");
    std::vector<int> top{manager.currentTopIndex};
    for (int step = 0; step < 4; ++step) {
        // Stops one millisecond short of the 15 seconds, where nothing may have moved, and then
        // takes the last one.
        clock().advance(14'999);
        EXPECT_EQ(manager.currentTopIndex, top.back()) << step;
        clock().advance(1);
        top.push_back(manager.currentTopIndex);
        EXPECT_EQ(manager.currentLeftIndex, 0);
        EXPECT_EQ(manager.currentRightIndex, 0);
    }
    // Three top banners wrap round after index 2. The single left banner stays at 0, and four
    // rotations post four times, not once per place.
    EXPECT_EQ(top, (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(rotations, 4);
}

TEST_F(BannerManagerTest, NewListRestartsTheCountAndKeepsIndicesInRange)
{
    BannerManager& manager = BannerManager::shared();
    manager.applyBannersText(R"([{"Position": "Bottom"}, {"Position": "Bottom"}, {"Position": "Bottom"}])");
    // Two full rotations, so the index is 2, the last of three.
    clock().advance(30'000);
    EXPECT_EQ(manager.currentBottomIndex, 2);
    // Leaves 10 of 15 seconds counted. The new list has one bottom banner, for which index 2 would
    // be out of range, and it starts the count anew: the old count would have fired 5 seconds
    // later, but after 14 there are still two rotations.
    clock().advance(10'000);
    manager.applyBannersText(R"([{"Position": "Bottom"}, {"Position": "Right"}])");
    EXPECT_EQ(manager.currentBottomIndex, 0);
    clock().advance(14'000);
    EXPECT_EQ(rotations, 2);
    clock().advance(1'000);
    EXPECT_EQ(rotations, 3);

    // No rotating place at all still posts once per rotation.
    manager.applyBannersText(R"([{"Position": "Lobby"}])");
    clock().advance(15'000);
    EXPECT_EQ(rotations, 4);
}

} // namespace
