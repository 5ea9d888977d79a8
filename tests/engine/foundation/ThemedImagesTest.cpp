/*
 * Checks which image name the engine settles on when an operator's "custom_" picture, a
 * "theme_..." picture and the stock picture compete. The first fixture puts a store that knows
 * names but no files into the engine, next to a Settings object; a test fills the store, sets the
 * theme, calls an accessor and compares the name that comes back. Table-theme and seat-frame names
 * are checked in the same way. The second fixture leaves the engine's own image store in place, so
 * names there must lead to pictures that load. Tests that need their own skin write its files
 * first and then call makeEngine() with its path.
 */
#include "engine/foundation/ImageStore.h"
#include "engine/foundation/ResourceImageStore.h"
#include "engine/foundation/Settings.h"
#include "engine/foundation/Skin.h"
#include "engine/foundation/SkinHeaderSection.h"
#include "engine/foundation/ThemedImages.h"
#include "engine/lobby/Player.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogRecorder.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace tessaly;

namespace {

// Images by name only; each is 1 pixel high and as wide as its name is long,
// so a test can tell which name an accessor yielded.
class NamesImageStore : public ImageStore {
public:
    // Read afresh on each lookup, so a name inserted in the middle of a test counts from the next
    // accessor call on.
    QSet<QString> names;

    // Matches the whole name exactly. Trying prefixes and themes is left to the code under test,
    // which is what the tests observe.
    bool contains(const QString& name) const override { return names.contains(name); }
    std::optional<QImage> image(const QString& name) const override
    {
        if (!names.contains(name))
            return std::nullopt;
        // "chat" gives a 4 by 1 image. An empty name would give a null image, as a width of 0
        // holds no pixels.
        QImage image(int(name.size()), 1, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The name travels inside the image as a text entry, and nameOf() reads it back under the
        // same key.
        image.setText(QStringLiteral("name"), name);
        return image;
    }
};

QString nameOf(const std::optional<QImage>& image)
{
    return image ? image->text(QStringLiteral("name")) : QStringLiteral("<none>");
}

// Gives each test an engine with an empty name store and an empty settings directory. The engine
// owns both services; the fixture keeps plain pointers to change them during the test.
class ThemedImagesTest : public tessaly::testing::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // The settings file lies in a temporary directory, so a theme saved by one test can't show
        // up in another or in the settings of whoever runs them.
        settings_ = &engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath("s.json")));
        auto store = std::make_unique<NamesImageStore>();
        // Taken before the move, since the unique_ptr is empty afterwards. The pointer serves the
        // engine built by the base SetUp; the test here that calls makeEngine() doesn't touch it
        // again.
        store_ = store.get();
        engine().provide<ImageStore>(std::move(store));
    }

    // Adds to the names already there and removes none, so successive calls build up a set: after
    // "chat" and then "custom_chat", both are present.
    void images(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            store_->names.insert(QString::fromLatin1(name));
    }
    // The theme's name and the switch are two separate settings. A saved name with the switch off
    // leaves the plain images in use, as the "theme switch off" row of the kinds table shows.
    void theme(const QString& name, bool on)
    {
        settings_->setThemeTo(name);
        settings_->useTheme(on);
    }

    QTemporaryDir settingsDir_;
    Settings* settings_ = nullptr;
    NamesImageStore* store_ = nullptr;
};

// The steps build on each other. The store starts empty, then gains the stock name, then the
// operator's, so the last chat lookup has both to choose from and must take "custom_chat".
TEST_F(ThemedImagesTest, OverrideLookupPrefersTheOperatorsImageAndYieldsNothingWithoutEither)
{
    EXPECT_EQ(nameOf(ThemedImages::chat()), "<none>");
    images({"chat"});
    EXPECT_EQ(nameOf(ThemedImages::chat()), "chat");
    images({"custom_chat"});
    EXPECT_EQ(nameOf(ThemedImages::chat()), "custom_chat");
    // The override lookup never applies a theme.
    images({"cta_main", "theme_cta_main_gold"});
    theme("gold", true);
    EXPECT_EQ(nameOf(ThemedImages::ctaMain()), "cta_main");
}

// One lookup to try: the names in the store, the theme settings, and the name the accessor must
// give. A plain function pointer can hold the accessors because they are static and take no
// arguments.
struct KindRow {
    const char* label;
    std::optional<QString> (*accessor)();
    std::vector<const char*> present;
    const char* theme; // nullptr: none saved
    // Applied even where no theme is saved; with the switch on but no name, the plain image must
    // still be chosen.
    bool themeOn;
    const char* expected; // nullptr: nothing
};

// Pins the order in which two kinds of accessor combine their steps. Override then theme:
// "custom_cta_main" is picked first and the theme is tried on that name, so "theme_cta_main_gold"
// is passed over and "theme_custom_cta_main_gold" would be needed. Theme then override:
// "theme_hand_id_star_active_gold" is picked first and "custom_" is then tried in front of it.
TEST_F(ThemedImagesTest, KindsTable)
{
    // Some accessors ask for a name other than their own: register_ reads "unregister", locked
    // reads "private", private reads "anonymous". Their rows hold a tempting wrong name, or just
    // the one that must not match, so tidying such a mapping to the obvious name would fail here.
    const std::vector<KindRow> rows = {
        {"themed button follows the theme", &ThemedImages::ctaMainThemedName, {"cta_main", "theme_cta_main_gold"}, "gold", true, "theme_cta_main_gold"},
        {"its alias too", &ThemedImages::ctaFoldName, {"cta_main", "theme_cta_main_gold"}, "gold", true, "theme_cta_main_gold"},
        {"theme switch off", &ThemedImages::ctaMainThemedName, {"cta_main", "theme_cta_main_gold"}, "gold", false, "cta_main"},
        {"no theme saved", &ThemedImages::ctaMainThemedName, {"cta_main", "theme_cta_main_gold"}, nullptr, true, "cta_main"},
        {"theme image missing", &ThemedImages::ctaMainThemedName, {"cta_main"}, "gold", true, "cta_main"},
        {"override wins over the stock theme", &ThemedImages::ctaMainThemedName, {"cta_main", "custom_cta_main", "theme_cta_main_gold"}, "gold", true, "custom_cta_main"},
        {"override's own theme", &ThemedImages::ctaMainThemedName, {"custom_cta_main", "theme_custom_cta_main_gold"}, "gold", true, "theme_custom_cta_main_gold"},
        {"cancel is never themed", &ThemedImages::ctaCancelName, {"cta_cancel", "theme_cta_cancel_gold"}, "gold", true, "cta_cancel"},
        {"theme then override", &ThemedImages::handIdStarActiveName, {"hand_id_star_active", "theme_hand_id_star_active_gold", "custom_theme_hand_id_star_active_gold"}, "gold", true, "custom_theme_hand_id_star_active_gold"},
        {"theme then override, no override", &ThemedImages::handIdStarActiveName, {"hand_id_star_active", "theme_hand_id_star_active_gold"}, "gold", true, "theme_hand_id_star_active_gold"},
        {"theme then override, theme off", &ThemedImages::handIdStarActiveName, {"hand_id_star_active", "custom_hand_id_star_active"}, "gold", false, "custom_hand_id_star_active"},
        {"register reads unregister", &ThemedImages::register_Name, {"unregister"}, nullptr, false, "unregister"},
        {"unregister reads register", &ThemedImages::unregisterName, {"unregister"}, nullptr, false, nullptr},
        {"register's override", &ThemedImages::register_Name, {"unregister", "custom_unregister"}, nullptr, false, "custom_unregister"},
        {"fixed badge ignores overrides", &ThemedImages::lobbyIconRockName, {"lobby_icon_rock", "custom_lobby_icon_rock"}, nullptr, false, "lobby_icon_rock"},
        {"fixed badge ignores themes", &ThemedImages::lobbyIconFastName, {"lobby_icon_fast_v1", "theme_lobby_icon_fast_v1_gold"}, "gold", true, "lobby_icon_fast_v1"},
        {"locked reads private", &ThemedImages::lobbyIconLockedName, {"lobby_icon_private", "lobby_icon_anonymous"}, nullptr, false, "lobby_icon_private"},
        {"private reads anonymous", &ThemedImages::lobbyIconPrivateName, {"lobby_icon_private", "lobby_icon_anonymous"}, nullptr, false, "lobby_icon_anonymous"},
        {"default frame reads disconnected", &ThemedImages::playerFrameDefaultName, {"player_frame_default", "player_frame_disconnected"}, nullptr, false, "player_frame_disconnected"},
        {"shared stock name, themed", &ThemedImages::macEditNoteName, {"edit_note", "theme_edit_note_gold"}, "gold", true, "theme_edit_note_gold"},
        {"shared stock name, plain", &ThemedImages::editNoteName, {"edit_note", "theme_edit_note_gold"}, "gold", true, "edit_note"},
        {"alias of an override lookup", &ThemedImages::topBarTableNotificationName, {"top_bar_table_notification", "custom_top_bar_table_notification"}, nullptr, false, "custom_top_bar_table_notification"},
    };
    for (const KindRow& row : rows) {
        SCOPED_TRACE(row.label);
        // The rows share one store and one settings object, so names left from the row before
        // could decide this one.
        store_->names.clear();
        // Both keys are removed outright because a row without a theme skips setThemeTo() below;
        // "gold" from an earlier row would otherwise still be saved.
        settings_->remove(QStringLiteral("selected_theme"));
        settings_->remove(QStringLiteral("app_use_theme"));
        for (const char* name : row.present)
            store_->names.insert(QString::fromLatin1(name));
        if (row.theme)
            settings_->setThemeTo(QString::fromLatin1(row.theme));
        settings_->useTheme(row.themeOn);
        const std::optional<QString> got = row.accessor();
        if (row.expected)
            EXPECT_EQ(got.value_or("<none>"), QString::fromLatin1(row.expected));
        else
            EXPECT_FALSE(got.has_value()) << qPrintable(*got);
    }
}

// Guards the accessor table against entries that are lost, doubled or filed under the wrong kind.
// Adding an accessor means raising the total, the number of distinct names and the count of its
// kind together.
TEST_F(ThemedImagesTest, AccessorTableHasEveryKindInItsCountAndImagesMatchNames)
{
    std::map<ThemedImages::Kind, int> counts;
    QSet<QString> names;
    for (const ThemedImages::Accessor& accessor : ThemedImages::accessors()) {
        ++counts[accessor.kind];
        names.insert(QString::fromLatin1(accessor.name));
        EXPECT_FALSE(accessor.stockName.isEmpty()) << accessor.name;
    }
    // The five counts below add up to this total: 133 + 26 + 1 + 19 + 8 = 187. An entry of some
    // further kind would therefore break the sum.
    EXPECT_EQ(ThemedImages::accessors().size(), 187);
    // The names were gathered in a set, so this equals the table's size only if no name is listed
    // twice.
    EXPECT_EQ(names.size(), 187);
    EXPECT_EQ(counts[ThemedImages::Kind::overrideLookup], 133);
    EXPECT_EQ(counts[ThemedImages::Kind::overrideThenTheme], 26);
    EXPECT_EQ(counts[ThemedImages::Kind::themeThenOverride], 1);
    EXPECT_EQ(counts[ThemedImages::Kind::fixedName], 19);
    EXPECT_EQ(counts[ThemedImages::Kind::alias], 8);

    // chat() finds the operator's picture though the stock one is absent, and ctaCall() doesn't
    // fall back to "cta_main". named() takes its argument literally: "chat" finds nothing here,
    // while "custom_chat" does.
    images({"custom_chat", "cta_main"});
    EXPECT_EQ(nameOf(ThemedImages::chat()), "custom_chat");
    EXPECT_EQ(nameOf(ThemedImages::ctaCall()), "<none>");
    EXPECT_EQ(nameOf(ThemedImages::named("chat")), "<none>");
    EXPECT_EQ(nameOf(ThemedImages::named("custom_chat")), "custom_chat");
}

// A 200 by 100 image drawn 30 high is 30 * 200 / 100 = 60 wide. A null image has height 0 and must
// give 0 instead of a division by it.
TEST_F(ThemedImagesTest, WidthForHeightKeepsProportions)
{
    EXPECT_DOUBLE_EQ(ImageStore::widthForHeight(QImage(200, 100, QImage::Format_ARGB32), 30), 60);
    EXPECT_DOUBLE_EQ(ImageStore::widthForHeight(QImage(), 30), 0);
}

// The recorder is in place before both lookups, and the comparison is with the full list of lines:
// the accessor's miss must add nothing, and imageOrReport() exactly one line.
TEST_F(ThemedImagesTest, MissingImageIsReportedOnlyWhenAskedForByPlainName)
{
    const tessaly::testing::LogRecorder log;
    EXPECT_FALSE(ThemedImages::chat());
    EXPECT_FALSE(ImageStore::current().imageOrReport("lobby_logo"));
    EXPECT_EQ(log.lines, QStringList{"Cant find image named: lobby_logo"});
}

// Table-theme names.

Player playerWith(std::optional<PlayerStatus> status, bool folded)
{
    // Everything but the status and the folded flag keeps its default, so the frame tests vary
    // just these two.
    Player player;
    player.status = status;
    player.hasFolded = folded;
    return player;
}

// Positions are {section, item} with items counted from 0, while the names count from 1: {0, 4} is
// "c2_5". The preview may differ from the name in use: cards take "c2_table_", and sections 3 and
// 4 drop the "mac_" prefix.
TEST_F(ThemedImagesTest, TableThemeNamesWithTheThemeOff)
{
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({2, 0}), "card_back_1");
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({2, 0}), "card_back_1");
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({0, 4}), "c2_5");
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({0, 4}), "c2_table_5");
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({3, 1}), "mac_table_background_2");
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({3, 1}), "table_background_2");
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({4, 2}), "mac_table_background_3");
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({4, 2}), "table_background_3");

    // Only the preview looks for the operator's picture; the name in use stays "table_3" although
    // "custom_table_3" is in the store.
    images({"custom_table_3"});
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({1, 2}), "custom_table_3");
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({1, 2}), "table_3");
}

// With a theme on, the table's name no longer depends on the item. Cards are the exception: they
// keep their numbered names, and their preview is the first card's whatever the item.
TEST_F(ThemedImagesTest, TableThemeNamesWithTheThemeOn)
{
    theme("gold", true);
    images({"theme_table_gold"});
    for (qint64 item : {0, 1, 5}) {
        EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({1, item}), "theme_table_gold");
        EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({1, item}), "theme_table_gold");
        EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({0, item}), "c2_table_1");
        // The item number still counts here, so item 5 gives "c2_6".
        EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({0, item}), QStringLiteral("c2_%1").arg(item + 1));
    }
    // No theme image: the plain base names, without a number.
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({2, 3}), "card_back");
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({2, 3}), "card_back");
    EXPECT_EQ(SkinHeaderSection::nameForItemAtIP({3, 3}), "mac_table_background");
    EXPECT_EQ(SkinHeaderSection::previewNameForItemAtIP({3, 3}), "table_background");
}

// The rows show which condition wins. Folding turns a ready player's frame to sitout even when he
// is active, and disconnected beats active. Without a status the frame is the default one,
// although that row is both folded and active.
TEST_F(ThemedImagesTest, SeatFrameFollowsTheStatusAndTheTheme)
{
    const struct {
        std::optional<PlayerStatus> status;
        bool folded;
        bool active;
        const char* frame;
    } rows[] = {
        {PlayerStatus::ready, true, true, "mac_player_frame_sitout"},
        {PlayerStatus::ready, false, true, "mac_player_frame_active"},
        {PlayerStatus::ready, false, false, "mac_player_frame_default"},
        {PlayerStatus::disconnected, false, true, "mac_player_frame_disconnected"},
        {PlayerStatus::cashier, false, true, "mac_player_frame_default"},
        {std::nullopt, true, true, "mac_player_frame_default"},
        {PlayerStatus::sitout, false, false, "mac_player_frame_sitout"},
        {PlayerStatus::sitoutNextHand, false, false, "mac_player_frame_sitout"},
        {PlayerStatus::leftNextHand, false, false, "mac_player_frame_sitout"},
        {PlayerStatus::leaveSeat, false, false, "mac_player_frame_sitout"},
        {PlayerStatus::sitOutNextBB, false, false, "mac_player_frame_sitout"},
    };
    // Run before a theme is set and with an empty store, so these are the plain names.
    for (const auto& row : rows)
        EXPECT_EQ(Player::backgroundImageNameFor(playerWith(row.status, row.folded), row.active), row.frame);

    theme("gold", true);
    images({"theme_mac_player_frame_active_gold", "custom_mac_player_frame_sitout"});
    EXPECT_EQ(Player::backgroundImageNameFor(playerWith(PlayerStatus::ready, false), true),
              "theme_mac_player_frame_active_gold");
    // Seat frames know no operator override.
    EXPECT_EQ(Player::backgroundImageNameFor(playerWith(PlayerStatus::sitout, false), true),
              "mac_player_frame_sitout");
}

// A count of 0 in the skin's file must come through as 0 and its section must stay in the list,
// since positions address sections by their index.
TEST_F(ThemedImagesTest, SectionsCarryTheSkinsCountsEvenWhenZero)
{
    QTemporaryDir skin;
    QFile file(skin.filePath("skin-configuration.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"CardOptions": 4, "TableOptions": 0, "CardBackOptions": 2, "BackgroundOptions": 3})");
    file.close();
    // The file is closed first, so that its text is on disk when the new engine reads the skin.
    makeEngine(skin.path());
    const QList<SkinHeaderSection> sections = SkinHeaderSection::generate();
    // Stops the test here if the list is shorter, because the lines below index into it.
    ASSERT_EQ(sections.size(), 5);
    EXPECT_EQ(sections[0].itemCount, 4);
    EXPECT_EQ(sections[1].itemCount, 0);
    EXPECT_EQ(sections[2].itemCount, 2);
    EXPECT_EQ(sections[3].itemCount, 3);
    // The file gives four counts for five sections. The fifth comes out with 3, the same as the
    // backgrounds.
    EXPECT_EQ(sections[4].itemCount, 3);
    EXPECT_EQ(sections[4].name, "Card Size");
    EXPECT_TRUE(sections[0].image.isNull());
}

// The example skin: every accessor and every table-theme name resolves to an
// image that loads, with and without each of its themes.
class ExampleSkinImages : public tessaly::testing::EngineFixture {
protected:
    // Provides Settings but no image store, so lookups go to the store the engine came with and
    // must find pictures that exist.
    void SetUp() override
    {
        EngineFixture::SetUp();
        settings_ = &engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath("s.json")));
    }
    QTemporaryDir settingsDir_;
    Settings* settings_ = nullptr;
};

TEST_F(ExampleSkinImages, OperatorPicturesWinInEitherFormat)
{
    QTemporaryDir skin;
    ASSERT_TRUE(QDir(skin.path()).mkpath("images"));
    // The odd size of 7 by 3 is what tells the operator's picture from the bundled one in the
    // checks below.
    QImage picture(7, 3, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(skin.filePath("images/chat.png")));
    ASSERT_TRUE(picture.save(skin.filePath("images/custom_lobby_logo.png")));
    // The pictures are saved before the engine is made with this skin, and that engine then gets a
    // Settings of its own. settings_ still points to the object from SetUp, so this test leaves it
    // alone.
    makeEngine(skin.path());
    engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath("s.json")));

    // The bundle's chat.svg gives way to the operator's chat.png.
    const std::optional<QImage> chat = ThemedImages::chat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->size(), QSize(7, 3));
    EXPECT_EQ(ThemedImages::lobbyLogoName(), "custom_lobby_logo");
    EXPECT_EQ(ThemedImages::lobbyLogo()->size(), QSize(7, 3));
    // Asked twice, the same picture.
    EXPECT_EQ(ThemedImages::lobbyLogo()->size(), QSize(7, 3));
    EXPECT_FALSE(ThemedImages::named("no_such_picture"));
    EXPECT_FALSE(ThemedImages::named("../skin-configuration"));
}

// The same 20 by 10 drawing is read in two ways. The plain lookup gives 20 by 10 pixels;
// sharpImage() gives 40 by 20 pixels that still count as 20 by 10 points, so a layout measured in
// points doesn't change.
TEST_F(ExampleSkinImages, VectorPicturesDrawnStretchedComeAtTwiceTheirPixels)
{
    QTemporaryDir skin;
    ASSERT_TRUE(QDir(skin.path()).mkpath("images"));
    QFile svg(skin.filePath("images/chat.svg"));
    ASSERT_TRUE(svg.open(QIODevice::WriteOnly));
    svg.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect width="20" height="10"/></svg>)");
    svg.close();
    makeEngine(skin.path());
    engine().provide<Settings>(std::make_unique<Settings>(settingsDir_.filePath("s.json")));

    // Read for the engine's own use at its pixels (cheap to keep)...
    const std::optional<QImage> chat = ThemedImages::chat();
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->size(), QSize(20, 10));
    // ...and sharp for drawing stretched, at the same size in points.
    const std::optional<QImage> sharp = ImageStore::current().sharpImage(QStringLiteral("chat"));
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->size(), QSize(40, 20));
    EXPECT_EQ(sharp->deviceIndependentSize(), QSizeF(20, 10));
    // 5 * 20 / 10 = 10: doubling the pixels leaves the proportions, and so the drawn width, as
    // they were.
    EXPECT_DOUBLE_EQ(ImageStore::widthForHeight(*sharp, 5), 10);
    EXPECT_FALSE(ImageStore::current().sharpImage(QStringLiteral("no_such_picture")));
    // A background a screen wide stays at its own pixels.
    const std::optional<QImage> background = ImageStore::current().sharpImage(QStringLiteral("mac_login_bg"));
    ASSERT_TRUE(background);
    EXPECT_EQ(background->size(), QSize(1280, 800));
}

TEST_F(ExampleSkinImages, EveryAccessorAndTableThemeNameHasAnImage)
{
    const SkinConfiguration& config = Skin::shared().config();
    // Without themes the loop would run once with the theme off and pass, having checked no themed
    // picture.
    ASSERT_FALSE(config.themeOptions.isEmpty());
    QStringList themes = config.themeOptions;
    themes.prepend(QString()); // themes off
    // One store serves all passes, as the theme changes through the settings and not by a new
    // engine.
    const ImageStore& store = ImageStore::current();
    for (const QString& theme : themes) {
        SCOPED_TRACE(theme.isEmpty() ? std::string("no theme") : theme.toStdString());
        // The empty entry stands first in the list, so the pass with the theme off runs before
        // this loop has saved a theme name.
        settings_->useTheme(!theme.isEmpty());
        if (!theme.isEmpty())
            settings_->setThemeTo(theme);
        for (const ThemedImages::Accessor& accessor : ThemedImages::accessors()) {
            // Two things can go wrong: no image under that name, or one that is found but holds no
            // picture. Both are checked.
            const std::optional<QImage> image = accessor.image();
            EXPECT_TRUE(image && !image->isNull()) << accessor.name << " (" << qPrintable(accessor.stockName) << ")";
        }
        const QList<SkinHeaderSection> sections = SkinHeaderSection::generate();
        // Positions come from the generated sections and their counts, so raising a count in the
        // skin's configuration without adding the pictures fails here.
        for (qint64 s = 0; s < sections.size(); ++s) {
            for (qint64 item = 0; item < sections[s].itemCount; ++item) {
                for (const QString& name : {SkinHeaderSection::nameForItemAtIP({s, item}),
                                            SkinHeaderSection::previewNameForItemAtIP({s, item})})
                    EXPECT_TRUE(store.image(name)) << "section " << s << " item " << item << ": " << qPrintable(name);
            }
        }
        // With both values of active, these statuses reach the four frames: ready gives active or
        // default, sitout and disconnected their own, and cashier the default again.
        for (PlayerStatus status : {PlayerStatus::ready, PlayerStatus::sitout, PlayerStatus::disconnected,
                                    PlayerStatus::cashier}) {
            for (bool active : {false, true}) {
                const QString name = Player::backgroundImageNameFor(playerWith(status, false), active);
                EXPECT_TRUE(store.image(name)) << qPrintable(name);
            }
        }
    }
}

} // namespace
