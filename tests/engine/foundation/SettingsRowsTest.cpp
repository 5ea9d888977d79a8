/*
 * Checks the functions that turn settings rows and support links into what a player sees: a row's
 * number, text and visibility, and a link's address, text, icon and colour. The answers depend on
 * shared state as well as on the enum value: the skin configuration, the chosen language and the
 * table that TableManager holds as current. The tests therefore change that state and ask again.
 * One test rebuilds the engine on an empty skin to reach the fallbacks, and the last checks that a
 * warning survives a trip through QVariant.
 */
#include "engine/foundation/ImageStore.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/SupportLinkType.h"
#include "engine/foundation/WarningMessage.h"
#include "engine/lobby/LobbyTable.h"
#include "engine/table/ActiveTableModel.h"
#include "engine/table/GameSettingsRow.h"
#include "engine/table/TableManager.h"
#include "tests/support/EngineFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

using namespace tessaly;

namespace {

class SettingsRowsTest : public tessaly::testing::EngineFixture {
protected:
    // A table in front with the given straddle mark and players holding cards.
    void tableInFront(bool straddle, int holding, bool withInfo = true)
    {
        auto summary = std::make_shared<LobbyTable>(JsonReader());
        summary->isStraddle = straddle;
        auto table = std::make_shared<ActiveTableModel>(summary);
        table->tableID = 42;
        if (withInfo) {
            table->info = std::make_shared<TableInfo>(JsonReader());
            // Six players sit down whatever the count asked for. With holding = 2, players 1 and 2
            // get two cards, player 3 an explicitly empty list, and players 4 to 6 keep the
            // default. The cards are null pointers, so the count cannot rest on their faces.
            for (int i = 0; i < 6; ++i) {
                Player player;
                player.id = i + 1;
                if (i < holding)
                    player.cards = QList<std::shared_ptr<Card>>{nullptr, nullptr};
                else if (i == holding)
                    player.cards = QList<std::shared_ptr<Card>>{};
                table->info->players.append(player);
            }
        }
        // Replaces the whole list, so a second call in the same test leaves one table and not two.
        // The current id has to equal the table's id for the table to be found in front.
        TableManager::shared().activeTables = {table};
        TableManager::shared().setCurrentTableId(42);
    }
};

TEST_F(SettingsRowsTest, RowsByNumberAndTheirTexts)
{
    EXPECT_EQ(gameSettingsRowFrom(12), std::nullopt);
    EXPECT_EQ(gameSettingsRowFrom(-1), std::nullopt);
    EXPECT_EQ(gameSettingsRowFrom(4), GameSettingsRow::neverRabbitHunting);
    // The round trip through the raw number catches a row that the lookup by number leaves out.
    for (GameSettingsRow row : allGameSettingsRows())
        EXPECT_EQ(gameSettingsRowFrom(rawValue(row)), row);
    EXPECT_EQ(stringValue(GameSettingsRow::neverRabbitHunting), "Never Rabbit Hunting");
    // Like every other row, it reads in the language chosen.
    Settings::shared().setLanguage(QStringLiteral("de"));
    EXPECT_EQ(stringValue(GameSettingsRow::neverRabbitHunting), "Kein Rabbit Hunting");
    Settings::shared().setLanguage(QStringLiteral("en"));
    EXPECT_EQ(stringValue(GameSettingsRow::warnWhenFolding), clean("LABEL.WARNWHENOLDING"));
    // The equality above would also hold if both sides gave back the bare key; this rules that
    // out.
    EXPECT_NE(stringValue(GameSettingsRow::warnWhenFolding), "LABEL.WARNWHENOLDING");
    EXPECT_EQ(secondaryString(GameSettingsRow::r2tWorld), clean("LABEL.RUN2TIMESWORLD"));
    for (GameSettingsRow row : {GameSettingsRow::keepScreenOn, GameSettingsRow::autoMuck,
                                GameSettingsRow::neverRabbitHunting, GameSettingsRow::mute,
                                GameSettingsRow::showEmptySeat, GameSettingsRow::straddle,
                                GameSettingsRow::showWinningMessage})
        EXPECT_EQ(secondaryString(row), std::nullopt) << rawValue(row);
}

TEST_F(SettingsRowsTest, StraddleRowNeedsAStraddleTableWithMoreThanTwoPlayersInTheHand)
{
    SkinConfiguration& skin = Skin::shared().config();
    skin.r2tEnabled = false;
    // No table is in front yet, so the skin's switch alone decides.
    EXPECT_FALSE(showCell(GameSettingsRow::straddle));
    EXPECT_FALSE(showCell(GameSettingsRow::r2tTable));
    skin.r2tEnabled = true;
    EXPECT_TRUE(showCell(GameSettingsRow::straddle));

    tableInFront(true, 2);
    // Two players with cards are too few, even at a straddle table; the r2tTable row does not
    // depend on that count.
    EXPECT_FALSE(showCell(GameSettingsRow::straddle));
    EXPECT_TRUE(showCell(GameSettingsRow::r2tTable));
    tableInFront(true, 3);
    EXPECT_TRUE(showCell(GameSettingsRow::straddle));
    tableInFront(false, 3);
    EXPECT_FALSE(showCell(GameSettingsRow::straddle));
    tableInFront(true, 3, false);
    // Without table info there are no players to count, and the row is hidden although the
    // straddle mark is set.
    EXPECT_FALSE(showCell(GameSettingsRow::straddle));
    // Another table in front: the rule does not apply.
    TableManager::shared().setCurrentTableId(7);
    // Id 7 matches nothing in the list, which still holds just table 42, so the skin's switch
    // decides again.
    EXPECT_TRUE(showCell(GameSettingsRow::straddle));
}

TEST_F(SettingsRowsTest, SkinHidesFoldWarningAndCallValue)
{
    SkinConfiguration& skin = Skin::shared().config();
    skin.skinName = 146;
    skin.portraitCustom = false;
    EXPECT_FALSE(showCell(GameSettingsRow::warnWhenFolding));
    EXPECT_FALSE(showCell(GameSettingsRow::showCallValue));
    // The mute row serves as a control: the same skin leaves it visible.
    EXPECT_TRUE(showCell(GameSettingsRow::mute));
    skin.skinName = 145;
    skin.portraitCustom = true;
    EXPECT_TRUE(showCell(GameSettingsRow::warnWhenFolding));
    EXPECT_TRUE(showCell(GameSettingsRow::showCallValue));
}

TEST_F(SettingsRowsTest, SupportLinksComeFromTheSkin)
{
    const SkinConfiguration::SupportLinks& links = Skin::shared().config().supportLinks;
    // With an empty address the comparisons below would check little more than the prefixes.
    ASSERT_FALSE(links.contactEmail.isEmpty());
    EXPECT_EQ(url(SupportLinkType::generalInfo), "mailto:" + links.contactEmail);
    EXPECT_EQ(text(SupportLinkType::generalInfo), "General: " + links.contactEmail);
    EXPECT_EQ(url(SupportLinkType::learnEverything), links.help);
    EXPECT_EQ(url(SupportLinkType::liveSupport), links.webSite);
    for (SupportLinkType type : allSupportLinkTypes()) {
        EXPECT_FALSE(url(type).isEmpty());
        EXPECT_TRUE(imageToShow(type)) << int(type);
    }
    EXPECT_EQ(text(SupportLinkType::learnEverything), "New? Learn everything here!");
    EXPECT_EQ(color(SupportLinkType::twitter), QColor(1, 149, 236));
}

TEST_F(SettingsRowsTest, SkinWithoutLinksOrIconsStillGivesTextsAndColours)
{
    QTemporaryDir skin;
    QFile file(skin.filePath("skin-configuration.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}");
    file.close();
    // The file is closed first so that its bytes are on disk when the skin is read. The image
    // store is provided afterwards, because it has to go into the engine made here.
    makeEngine(skin.path());
    class NoImages : public ImageStore {
        bool contains(const QString&) const override { return false; }
        std::optional<QImage> image(const QString&) const override { return std::nullopt; }
    };
    engine().provide<ImageStore>(std::make_unique<NoImages>());
    EXPECT_EQ(imageToShow(SupportLinkType::learnEverything), std::nullopt);
    // A missing address gives an empty link, not a bare "mailto:".
    EXPECT_EQ(url(SupportLinkType::generalInfo), "");
    EXPECT_EQ(url(SupportLinkType::twitter), "");
    EXPECT_EQ(text(SupportLinkType::liveSupport), "Live Support");
    EXPECT_EQ(color(SupportLinkType::learnEverything), QColor(Qt::yellow));
}

TEST(WarningMessageTest, TravelsAsABusObject)
{
    const WarningMessage warning{"Title", "Body", "OK"};
    const QVariant object = QVariant::fromValue(warning);
    EXPECT_EQ(object.value<WarningMessage>(), warning);
}

} // namespace
