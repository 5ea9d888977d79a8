// The player's table-design choices: first-run defaults, what a stored
// choice draws, and the theme page's names.
#include "app/account/SkinControllerDataSource.h"
#include "app/table/TableTheme.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/SettingsKeys.h"
#include "engine/foundation/Skin.h"
#include "tests/support/EngineFixture.h"

namespace varnel {
namespace {

using tessaly::IndexPath;
namespace K = tessaly::SettingsKeys;

class TableThemeChoicesTest : public tessaly::testing::EngineFixture {
protected:
    tessaly::Settings& settings() { return tessaly::Settings::shared(); }
};

TEST_F(TableThemeChoicesTest, FirstRunWritesEveryDefaultInSectionOrder)
{
    // The card size has no fixed default; it comes from the skin's configuration.
    const qint64 cardSize = tessaly::Skin::shared().config().defaultCardSize;
    // Making the object is enough to load the choices and write the missing defaults.
    SkinControllerDataSource choices;
    EXPECT_EQ(settings().integerValue(K::deckSetting), 1);
    EXPECT_EQ(settings().integerValue(K::tableSetting), 1);
    EXPECT_EQ(settings().integerValue(K::cardsBackSetting), 1);
    EXPECT_EQ(settings().integerValue(K::backgroundSetting), 1);
    // Settings count from 1 and rows from 0, so row cardSize is stored as cardSize + 1, and a
    // stored 1 means row 0.
    EXPECT_EQ(settings().integerValue(K::cardSizeSetting), cardSize + 1);
    EXPECT_EQ(choices.selectedIndexPaths(),
              (QList<IndexPath>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, cardSize}}));
    EXPECT_EQ(choices.headerArray().size(), 5);

    // A stored choice is kept; one that is not a number is replaced.
    settings().setValue(K::tableSetting, 2);
    settings().setValue(K::deckSetting, QStringLiteral("two"));
    // Reads the settings again: the stored 2 becomes row 1, while the text falls back to row 0 and
    // is written over with 1.
    choices.loadSelections();
    EXPECT_EQ(choices.selectedIndexPaths().at(0), (IndexPath{0, 0}));
    EXPECT_EQ(choices.selectedIndexPaths().at(1), (IndexPath{1, 1}));
    EXPECT_EQ(settings().integerValue(K::deckSetting), 1);
}

TEST_F(TableThemeChoicesTest, SelectingReplacesTheSectionsChoice)
{
    SkinControllerDataSource choices;
    choices.select(IndexPath{3, 1});
    choices.select(IndexPath{3, 2});
    int background = 0;
    // Adds one for each choice in section 3; a second entry would mean that the first selection
    // had not been removed.
    for (const IndexPath& chosen : choices.selectedIndexPaths())
        background += chosen.section == 3;
    EXPECT_EQ(background, 1);
    // The new choice goes to the end of the list, so after a selection the list's position no
    // longer tells the section.
    EXPECT_EQ(choices.selectedIndexPaths().constLast(), (IndexPath{3, 2}));
    EXPECT_EQ(settings().integerValue(K::backgroundSetting), 3);
    // Any other section is the card size.
    EXPECT_EQ(TableTheme::keyFor(9), K::cardSizeSetting);
}

TEST_F(TableThemeChoicesTest, ImageNamesOfTheChoices)
{
    settings().useTheme(false);
    struct Row {
        const char* key;
        int value;
        // A function pointer, so the name is worked out only after the row's value has been
        // stored.
        QString (*name)();
        QString expected;
    };
    // The background's name has a prefix that its preview's name lacks, so the two are not
    // interchangeable.
    const Row rows[] = {
        {"table_setting", 2, &TableTheme::tableImageName, QStringLiteral("table_2")},
        {"table_setting", 2, &TableTheme::tablePreviewImageName, QStringLiteral("table_2")},
        {"background_setting", 2, &TableTheme::backgroundImageName, QStringLiteral("mac_table_background_2")},
        {"background_setting", 3, &TableTheme::backgroundPreviewImageName,
         QStringLiteral("table_background_3")},
        {"cards_back_setting", 2, &TableTheme::cardBackImageName, QStringLiteral("card_back_2")},
        {"deck_setting", 2, &TableTheme::deckPreviewImageName, QStringLiteral("c2_table_2")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        settings().setValue(QString::fromLatin1(row.key), row.value);
        EXPECT_EQ(row.name(), row.expected);
    }
    // The loop leaves table 2 and background 3 stored, and pictures for these have to exist.
    EXPECT_TRUE(TableTheme::tableImage().has_value());
    EXPECT_TRUE(TableTheme::backgroundImage().has_value());

    // On the theme page the theme decides, and the deck preview is always
    // the first.
    settings().useTheme(true);
    settings().setThemeTo(QStringLiteral("midnight"));
    EXPECT_EQ(TableTheme::tableImageName(), QStringLiteral("theme_table_midnight"));
    EXPECT_EQ(TableTheme::backgroundImageName(), QStringLiteral("theme_mac_table_background_midnight"));
    // The stored deck is still 2 from the loop above, so the 1 in this name comes from the theme
    // being on.
    EXPECT_EQ(TableTheme::deckPreviewImageName(), QStringLiteral("c2_table_1"));
}

TEST_F(TableThemeChoicesTest, NothingSavedYetDrawsTheFirstDesign)
{
    settings().useTheme(false);
    // No data source is made in this test, as that would write the default; the name has to fall
    // back to the first design by itself.
    settings().remove(K::tableSetting);
    EXPECT_EQ(TableTheme::tableImageName(), QStringLiteral("table_1"));
}

} // namespace
} // namespace varnel
