// The table-theme screen: which thumbnails carry the marker, what a click
// stores, the theme page, and one skinSettingChange per change.
#include "app/account/SkinControllerDataSource.h"
#include "app/account/SkinSettingView.h"
#include "app/account/ThemeMockup.h"
#include "app/controls/FittingImage.h"
#include "app/controls/GameModeButton.h"
#include "app/controls/LabelText.h"
#include "app/controls/SectionTitleView.h"
#include "app/controls/SkinImages.h"
#include "app/controls/SkinSettingItem.h"
#include "app/table/TableTheme.h"
#include "engine/foundation/Localization.h"
#include "engine/foundation/NotificationCenter.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"

#include <QTest>

namespace varnel::testing {
namespace {

using tessaly::IndexPath;
using N = tessaly::NotificationNames;
namespace K = tessaly::SettingsKeys;

class TableThemeScreenTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        changes_ = tessaly::NotificationCenter::shared().addObserver(
            N::skinSettingChange, [this](const tessaly::Notification& n) {
                ++changes;
                EXPECT_FALSE(n.object.isValid());
            });
    }

    void TearDown() override
    {
        tessaly::NotificationCenter::shared().removeObserver(changes_);
        EngineFixture::TearDown();
    }

    tessaly::SkinConfiguration& skin() { return tessaly::Skin::shared().config(); }
    tessaly::Settings& settings() { return tessaly::Settings::shared(); }

    static QStringList titles(const SkinSettingView& screen)
    {
        QStringList shown;
        for (SectionTitleView* header : screen.headers())
            shown.append(header->titleLabel()->text());
        return shown;
    }

    static void click(SkinSettingView& screen, const IndexPath& indexPath)
    {
        SkinSettingItem* cell = screen.item(indexPath);
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
    }

    int changes = 0;

private:
    tessaly::NotificationCenter::ObserverId changes_{};
};

TEST_F(TableThemeScreenTest, TheConfigurationPageMarksTheStoredChoices)
{
    skin().themeOptions.clear();
    skin().tableOptions = 3;
    settings().setValue(K::tableSetting, 3);
    SkinSettingView screen;
    EXPECT_EQ(changes, 1) << "the set-up posts once at its end";
    EXPECT_TRUE(screen.segmentButtons().isEmpty());
    EXPECT_EQ(screen.selectedSegmentControlIndex(), SkinSettingView::configurationPage);

    // Four headers: the card size is never shown.
    EXPECT_EQ(titles(screen), (QStringList{tessaly::clean("TEXT.DECK"), tessaly::clean("TEXT.TABLE"),
                                           tessaly::clean("TEXT.CARDSBACK"), tessaly::clean("TEXT.BACKGROUND")}));
    EXPECT_EQ(screen.item(IndexPath{4, 0}), nullptr);
    ASSERT_NE(screen.item(IndexPath{1, 2}), nullptr);
    EXPECT_TRUE(screen.item(IndexPath{1, 2})->selectedSkinSetting());
    EXPECT_FALSE(screen.item(IndexPath{1, 0})->selectedSkinSetting());
    EXPECT_TRUE(screen.item(IndexPath{0, 0})->selectedSkinSetting());
    EXPECT_EQ(screen.item(IndexPath{1, 1})->itemName(), "table_2");
    EXPECT_FALSE(screen.item(IndexPath{1, 1})->accessibleName().isEmpty());
}

TEST_F(TableThemeScreenTest, AClickReplacesTheSectionsChoiceAndPostsOnce)
{
    skin().themeOptions.clear();
    skin().tableOptions = 3;
    settings().setValue(K::tableSetting, 3);
    SkinSettingView screen;
    changes = 0;

    click(screen, IndexPath{1, 0});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings().integerValue(K::tableSetting), 1);
    EXPECT_TRUE(screen.item(IndexPath{1, 0})->selectedSkinSetting());
    EXPECT_FALSE(screen.item(IndexPath{1, 2})->selectedSkinSetting());
    int tableChoices = 0;
    for (const IndexPath& chosen : screen.dataSource().selectedIndexPaths())
        tableChoices += chosen.section == 1;
    EXPECT_EQ(tableChoices, 1);

    // The same thumbnail again stores the same choice and still redraws once.
    click(screen, IndexPath{1, 0});
    EXPECT_EQ(changes, 2);
    click(screen, IndexPath{3, 1});
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(settings().integerValue(K::backgroundSetting), 2);
    EXPECT_EQ(settings().integerValue(K::tableSetting), 1);
    // The card size only ever changes through the settings.
    EXPECT_EQ(settings().integerValue(K::cardSizeSetting), skin().defaultCardSize + 1);
}

// Turning to a page only shows it: the tables keep their design until a
// choice is clicked there, which makes that page's design the one in use.
TEST_F(TableThemeScreenTest, RulingTurningAPageOnlyShowsItAndAChoiceMakesItsDesignTheOneInUse)
{
    skin().themeOptions = {QStringLiteral("classic"), QStringLiteral("midnight")};
    settings().useTheme(false);
    settings().remove(K::selectedTheme);
    SkinSettingView screen;
    EXPECT_EQ(changes, 1) << "the set-up posts once at its end";
    ASSERT_EQ(screen.segmentButtons().size(), 2);
    EXPECT_TRUE(screen.segmentButtons().at(0)->isSelectedLook());
    EXPECT_FALSE(screen.segmentButtons().at(1)->isSelectedLook());
    EXPECT_EQ(screen.segmentButtons().at(1)->titleLabel()->text(), "Custom Theme");

    // Only looking: the page shows, nothing is stored, no table redraws.
    changes = 0;
    QTest::mouseClick(screen.segmentButtons().at(1), Qt::LeftButton);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(settings().isUsingTheme());
    EXPECT_EQ(settings().selectedTheme(), std::nullopt);
    EXPECT_TRUE(screen.segmentButtons().at(1)->isSelectedLook());
    EXPECT_EQ(titles(screen), QStringList{"Custom Theme"});
    ASSERT_NE(screen.item(IndexPath{0, 1}), nullptr);
    EXPECT_EQ(screen.item(IndexPath{0, 1})->itemName(), "theme_mockup_midnight");
    EXPECT_FALSE(screen.item(IndexPath{0, 0})->selectedSkinSetting()) << "no theme is in use to mark";
    EXPECT_FALSE(screen.item(IndexPath{0, 1})->selectedSkinSetting());

    // A theme clicked is the design in use.
    click(screen, IndexPath{0, 1});
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(settings().isUsingTheme());
    EXPECT_EQ(settings().selectedTheme(), "midnight");
    EXPECT_TRUE(screen.item(IndexPath{0, 1})->selectedSkinSetting());
    EXPECT_FALSE(screen.item(IndexPath{0, 0})->selectedSkinSetting());
    // Whatever deck is stored, the theme's preview shows the first one.
    settings().setValue(K::deckSetting, 2);
    EXPECT_EQ(TableTheme::deckPreviewImageName(), "c2_table_1");

    // Back to the configuration page: still only looking.
    QTest::mouseClick(screen.segmentButtons().at(0), Qt::LeftButton);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(settings().isUsingTheme());
    EXPECT_EQ(titles(screen).size(), 4);
    // A table design clicked there is the one in use, the theme kept for later.
    click(screen, IndexPath{1, 0});
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(settings().isUsingTheme());
    EXPECT_EQ(settings().integerValue(K::tableSetting), 1);
    EXPECT_EQ(settings().selectedTheme(), "midnight");

    // A screen made while themes are on opens on the theme page, its theme marked.
    settings().useTheme(true);
    SkinSettingView again;
    EXPECT_EQ(again.selectedSegmentControlIndex(), SkinSettingView::themePage);
    EXPECT_TRUE(again.segmentButtons().at(1)->isSelectedLook());
    EXPECT_TRUE(again.item(IndexPath{0, 1})->selectedSkinSetting());
    EXPECT_EQ(settings().selectedTheme(), "midnight");
}

// A theme the skin ships no mockup picture of is drawn from the theme's own
// pictures, where its frame used to stay empty.
TEST_F(TableThemeScreenTest, RulingAThemeWithoutAMockupIsDrawnRatherThanLeftEmpty)
{
    skin().themeOptions = {QStringLiteral("midnight"), QStringLiteral("velvet")};
    settings().useTheme(true);
    settings().setThemeTo(QStringLiteral("midnight"));
    SkinSettingView screen;
    ASSERT_EQ(screen.selectedSegmentControlIndex(), SkinSettingView::themePage);

    SkinSettingItem* shipped = screen.item(IndexPath{0, 0});
    ASSERT_NE(shipped, nullptr);
    const std::optional<QPixmap> mockup = SkinImages::named(QStringLiteral("theme_mockup_midnight"));
    ASSERT_TRUE(mockup) << "the bundled skin ships a mockup of each of its themes";
    ASSERT_TRUE(shipped->fitImage()->image());
    EXPECT_EQ(shipped->fitImage()->image()->toImage(), mockup->toImage());

    SkinSettingItem* drawn = screen.item(IndexPath{0, 1});
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->itemName(), "theme_mockup_velvet");
    ASSERT_TRUE(drawn->fitImage()->image());
    const QImage picture = drawn->fitImage()->image()->toImage();
    EXPECT_EQ(picture.size(), QSize(160, 160));
    // The card back lies opaque in the middle of the felt.
    EXPECT_EQ(qAlpha(picture.pixel(80, 80)), 255);
}

TEST_F(TableThemeScreenTest, RulingADrawnMockupShowsTheThemesOwnFelt)
{
    // Left of the card back, on the felt: midnight's is blue, the plain
    // felt a theme without pictures falls back to is green.
    const QRgb midnight = ThemeMockup::drawn(QStringLiteral("midnight")).toImage().pixel(40, 80);
    EXPECT_GT(qBlue(midnight), qRed(midnight));
    EXPECT_GT(qBlue(midnight), qGreen(midnight));
    const QRgb plain = ThemeMockup::drawn(QStringLiteral("velvet")).toImage().pixel(40, 80);
    EXPECT_GT(qGreen(plain), qRed(plain));
    EXPECT_GT(qGreen(plain), qBlue(plain));
}

TEST_F(TableThemeScreenTest, ALanguageChangeRenamesTheHeadersAndKeepsTheChoices)
{
    skin().themeOptions.clear();
    SkinSettingView screen;
    click(screen, IndexPath{2, 1});
    settings().setLanguage(QStringLiteral("de"));
    tessaly::postNotification(N::languageChange);
    ASSERT_FALSE(titles(screen).isEmpty());
    EXPECT_EQ(titles(screen).first(), tessaly::clean("TEXT.DECK"));
    EXPECT_NE(tessaly::clean("TEXT.DECK"), tessaly::forceEnglish("TEXT.DECK"));
    EXPECT_TRUE(screen.item(IndexPath{2, 1})->selectedSkinSetting());
}

} // namespace
} // namespace varnel::testing
