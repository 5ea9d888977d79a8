/*
 * Checks the images and sounds compiled into the Qt resources, each test from a different side.
 * One builds the names that the example skin and the screens can ask for and looks each of them
 * up. Two others start from the manifest in the source tree, comparing it with the bundle and then
 * decoding each listed picture. The last two look at card proportions and at the first bytes of
 * the sound files. The tests share constant lists but no changing state, so their order does not
 * matter.
 */
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every stock image name the themed image accessors can ask for.
const QStringList kStockNames = {
    "AppIcon", "back", "bonus_popup_unlock", "bottom_bar", "bottom_bar_minus",
    "bottom_bar_plus", "bottom_bar_slider_bar_empty", "bottom_bar_slider_bar_full",
    "bottom_bar_slider_pointer", "bounty_button", "buy_chips", "change", "chat", "chat_bubble",
    "chat_field", "chip", "cta_accent", "cta_button", "cta_cancel", "cta_main", "cta_selected",
    "cta_side", "dealer", "deck1", "default_avatar", "deposit_field", "edit_note",
    "edit_note_color", "filter", "hamburger", "hand_id_container", "hand_id_field",
    "hand_id_star_active", "hand_id_star_inactive", "info", "lobby_bg", "lobby_checkmark",
    "lobby_footer", "lobby_game_filter_button", "lobby_icon_anonymous", "lobby_icon_ante",
    "lobby_icon_bounty", "lobby_icon_dealer_bounty", "lobby_icon_double_rebuy",
    "lobby_icon_fast_v1", "lobby_icon_hilo", "lobby_icon_late_registration", "lobby_icon_max",
    "lobby_icon_private", "lobby_icon_re_entry", "lobby_icon_rebuy", "lobby_icon_rock",
    "lobby_icon_slow", "lobby_icon_straddle_v1", "lobby_inactive_tab", "lobby_logo",
    "lobby_play", "login_checkbox_off", "login_checkbox_on", "login_logo", "login_pass_icon",
    "login_user_icon", "mac_avatar_disconnected", "mac_avatar_player", "mac_avatar_sitout",
    "mac_avatar_take_a_seat", "mac_chatBubble", "mac_dealer_button", "mac_login_bg",
    "mac_logout_icon", "mac_player_frame_active", "mac_player_frame_default",
    "mac_player_frame_disconnected", "mac_player_frame_sitout", "mac_sign_up_bg",
    "mac_take_a_seat", "navigation_thin", "note", "player_frame_active",
    "player_frame_disconnected", "player_frame_fold", "player_frame_sitout", "plus",
    "popup_close", "popup_overlay", "portrait_betting_chip_container",
    "portrait_bottom_bar_betting_active_1", "portrait_bottom_bar_betting_active_2",
    "portrait_bottom_bar_betting_active_3", "portrait_bottom_bar_betting_inactive_1",
    "portrait_bottom_bar_betting_inactive_2", "portrait_bottom_bar_betting_inactive_3",
    "portrait_bottom_bar_call_raise", "portrait_bottom_bar_minus", "portrait_bottom_bar_plus",
    "portrait_bottom_bar_slider_bar_empty", "portrait_bottom_bar_slider_bar_full",
    "portrait_bottom_bar_slider_pointer", "portrait_call", "portrait_card_blank",
    "portrait_chat", "portrait_chip", "portrait_chip_slider", "portrait_dealer",
    "portrait_divider", "portrait_hand_id_field", "portrait_player_frame_active",
    "portrait_player_frame_default", "portrait_player_frame_disconnected",
    "portrait_player_frame_fold", "portrait_player_frame_sitout", "portrait_pot_chip",
    "portrait_table_logo", "portrait_table_menu_buy_chips", "portrait_table_menu_container",
    "portrait_table_menu_sitout", "portrait_take_a_seat", "portrait_timebar_empty",
    "portrait_timebar_full", "portrait_top_bar_preview_active",
    "portrait_top_bar_preview_inactive", "portrait_top_bar_settings",
    "portrait_top_bar_table_notification", "pro", "rabbit_overlay", "register", "resizeIcon",
    "rock", "side_drawer_cashier", "side_drawer_container", "side_drawer_logout",
    "side_drawer_ticket", "side_drawer_unlock", "sign_up_bg", "stopwatch", "switch_off",
    "switch_on", "tab_inactive", "table_header", "table_settings_container",
    "table_settings_field", "table_settings_marker", "take_a_seat", "take_a_seat_click",
    "target", "ticket_popup_icon", "timebank", "timebar_empty", "timebar_full",
    "timebar_slider", "top_bar_add", "top_bar_exit", "top_bar_preview_active",
    "top_bar_preview_inactive", "top_bar_preview_overlay", "top_bar_settings",
    "top_bar_table_notification", "tournament_bg", "unregister", "updown", "verified",
    "vertical_classic_slider_close", "vertical_classic_slider_minus",
    "vertical_classic_slider_open", "vertical_classic_slider_plus",
    "vertical_player_frame_active", "vertical_player_frame_default",
    "vertical_player_frame_disconnected", "vertical_player_frame_fold",
    "vertical_player_frame_sitout", "vertical_pot_chip", "vertical_take_a_seat",
};

// Names whose look changes with a theme ("theme_" + name + "_" + theme).
const QStringList kThemedNames = {
    "cta_main", "cta_selected", "cta_accent", "cta_side", "cta_button", "bottom_bar_minus",
    "bottom_bar_plus", "bottom_bar_slider_bar_full", "buy_chips", "chip", "dealer",
    "default_avatar", "take_a_seat_click", "take_a_seat", "mac_take_a_seat",
    "vertical_take_a_seat", "portrait_top_bar_table_notification", "vertical_classic_slider_open",
    "vertical_player_frame_active", "vertical_player_frame_default",
    "vertical_player_frame_disconnected", "vertical_player_frame_fold",
    "vertical_player_frame_sitout", "vertical_pot_chip", "pro", "edit_note", "hand_id_star_active",
    "table", "card_back", "mac_table_background", "table_background", "mac_player_frame_active",
    "mac_player_frame_default", "mac_player_frame_disconnected", "mac_player_frame_sitout"};

// Pictures the table, lobby and account screens look up by their plain name.
QStringList screenNames()
{
    // Fixed names come first, then two numbered families are added: note_1 to note_12 and the
    // seat-count pictures.
    QStringList names = {"spin_logo", "spin_slot_frame_1", "spin_slot_frame_2", "spin_rayo",
                         "table_logo", "avatar_player", "r2t_on", "r2t_off", "btc_icon", "eth_icon",
                         "custom_lobby_preview_table", "custom_lobby_preview_player",
                         "custom_icon_chat", "custom_icon_support", "custom_icon_twitter",
                         "custom_icon_email", "custom_icon_learn"};
    for (int colour = 1; colour <= 12; ++colour)
        names << QStringLiteral("note_%1").arg(colour);
    // The seated count comes before the table size in the name, and both an empty and a full table
    // are included. Two seats give players_0_2, players_1_2 and players_2_2; sizes 2 to 10 give 63
    // names in all.
    for (int seats = 2; seats <= 10; ++seats)
        for (int seated = 0; seated <= seats; ++seated)
            names << QStringLiteral("players_%1_%2").arg(seated).arg(seats);
    return names;
}

// These names also stand in the stock and themed lists. A repeat is harmless, because the names
// are only looked up.
const QStringList kSeatFrames = {"mac_player_frame_active", "mac_player_frame_default",
                                 "mac_player_frame_disconnected", "mac_player_frame_sitout"};

// The ":/" prefix makes Qt read from the compiled-in resources and not from the disk.
QString imagePath(const QString& name) { return QStringLiteral(":/images/%1.svg").arg(name); }

// What the example skin offers: read from the bundled skin file when there is
// one, otherwise the choices the artwork was drawn for.
struct SkinChoices {
    // These defaults hold only when the bundled skin file cannot be opened.
    int decks = 2;
    int tables = 2;
    int cardBacks = 2;
    int backgrounds = 2;
    QStringList themes = {"classic", "midnight"};
};

SkinChoices exampleSkinChoices()
{
    SkinChoices choices;
    QFile file(QStringLiteral(":/skin-configuration.json"));
    if (!file.open(QIODevice::ReadOnly))
        return choices;
    // Once the file opens, its values replace every default. A missing or non-numeric count reads
    // as 0, and a broken document acts like an empty object, so the matching loops in
    // choiceNames() add nothing for it.
    const QJsonObject skin = QJsonDocument::fromJson(file.readAll()).object();
    choices.decks = skin.value("CardOptions").toInt();
    choices.tables = skin.value("TableOptions").toInt();
    choices.cardBacks = skin.value("CardBackOptions").toInt();
    choices.backgrounds = skin.value("BackgroundOptions").toInt();
    // Without this the themes of the file would be added to the two default ones.
    choices.themes.clear();
    for (const auto& theme : skin.value("Themes").toArray())
        choices.themes << theme.toString();
    return choices;
}

// Builds 4 suits times 13 ranks, 52 stems from h2 to s14. The suit letter comes first and ranks
// run from 2 to 14 with no letters.
QStringList cardStems()
{
    QStringList stems;
    for (const QChar suit : QStringLiteral("hdcs"))
        for (int rank = 2; rank <= 14; ++rank)
            stems << QStringLiteral("%1%2").arg(suit).arg(rank);
    return stems;
}

// The names the table-theme settings and the cards build for the example skin.
QStringList choiceNames(const SkinChoices& skin)
{
    // The plain names are asked for whatever the skin offers, so they do not depend on any count.
    QStringList names = {"table", "card_back", "mac_table_background", "table_background"};
    names << kSeatFrames;
    // Every deck has two pictures of each card: for deck 1, s14 gives s14_1 and s14_table_1. The
    // card loop also builds the c2_table name again, which costs no more than a second lookup.
    for (int n = 1; n <= skin.decks; ++n) {
        names << QStringLiteral("c2_table_%1").arg(n);
        for (const auto& stem : cardStems())
            names << QStringLiteral("%1_%2").arg(stem).arg(n) << QStringLiteral("%1_table_%2").arg(stem).arg(n);
    }
    // Previews and chat cards exist once per card and not per deck, so they stay outside the deck
    // loop: s14_preview and chat_s14.
    for (const auto& stem : cardStems())
        names << stem + "_preview" << "chat_" + stem;
    for (int n = 1; n <= skin.tables; ++n)
        names << QStringLiteral("table_%1").arg(n);
    for (int n = 1; n <= skin.cardBacks; ++n)
        names << QStringLiteral("card_back_%1").arg(n);
    // The card-size section (three sizes) names its images like the backgrounds.
    for (int n = 1; n <= std::max(skin.backgrounds, 3); ++n)
        names << QStringLiteral("mac_table_background_%1").arg(n) << QStringLiteral("table_background_%1").arg(n);
    // Each themed name is combined with each theme, for example theme_cta_main_midnight. The
    // two-argument arg() fills both places in one pass, so a percent sign in a name would not be
    // taken for a placeholder.
    for (const auto& theme : skin.themes) {
        for (const auto& name : kThemedNames)
            names << QStringLiteral("theme_%1_%2").arg(name, theme);
        // The theme page's thumbnail of each theme.
        names << QStringLiteral("theme_mockup_%1").arg(theme);
    }
    return names;
}

// Reads from the source tree through a path fixed at build time, so the tests that use it need
// that tree present. A file that cannot be opened gives an empty list, and it is up to the caller
// to notice.
QStringList manifestNames()
{
    QFile file(QStringLiteral(VARNEL_SOURCE_DIR "/tools/artwork-manifest.txt"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Skipping empty parts drops the blank entry after the last newline. Names are not trimmed, so
    // the file must hold one bare name per line.
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Tells a picture that drew something from one that decoded to full transparency. One pixel with
// alpha above 0 is enough, and an image without rows gives false.
bool hasVisiblePixels(const QImage& image)
{
    // The conversion guarantees 32 bits per pixel, which is what makes the cast to QRgb below
    // valid.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        // Each row is fetched by itself, so the code does not rely on rows lying back to back in
        // memory.
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (std::any_of(line, line + argb.width(), [](QRgb p) { return qAlpha(p) > 0; }))
            return true;
    }
    return false;
}

} // namespace

TEST(ArtworkResources, EveryImageTheExampleSkinCanAskForIsBundled)
{
    // Misses are gathered before the check, so that one run names every absent picture and not
    // just the first.
    QStringList missing;
    for (const auto& name : kStockNames + choiceNames(exampleSkinChoices()) + screenNames())
        if (!QFile::exists(imagePath(name)))
            missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(", ").toStdString();
}

TEST(ArtworkResources, BundleHoldsExactlyTheGeneratedImages)
{
    const QStringList manifest = manifestNames();
    // Stops here when the manifest could not be read, since the set comparison would only bury the
    // cause under a long list of names.
    ASSERT_FALSE(manifest.isEmpty()) << "tools/artwork-manifest.txt is missing";
    // Sets make the order of the directory listing and of the manifest irrelevant.
    QSet<QString> bundled;
    // completeBaseName() removes only the last suffix, so table_1.svg becomes table_1.
    for (const auto& file : QDir(QStringLiteral(":/images")).entryList({"*.svg"}, QDir::Files))
        bundled.insert(QFileInfo(file).completeBaseName());
    const QSet<QString> generated(manifest.begin(), manifest.end());
    // Equality works both ways: a listed image that was not bundled fails, and so does a bundled
    // one that is not listed.
    EXPECT_EQ(bundled, generated) << "re-run tools/generate_artwork.py and re-configure";
}

TEST(ArtworkResources, EveryImageRendersWithContent)
{
    QStringList broken;
    // An unreadable manifest leaves nothing to loop over here; the bundle test above is the one
    // that reports it.
    for (const auto& name : manifestNames()) {
        // Decoding an SVG through QImage needs Qt's SVG image plugin at run time. Without it each
        // image comes back null and is listed as broken.
        const QImage image(imagePath(name));
        // The null test goes first, so the pixel scan runs only on a decoded image. The low height
        // limit of 2 leaves room for very flat pictures such as bars and dividers.
        if (image.isNull() || image.width() < 8 || image.height() < 2 || !hasVisiblePixels(image))
            broken << name;
    }
    EXPECT_TRUE(broken.isEmpty()) << broken.join(", ").toStdString();
}

TEST(ArtworkResources, CardFacesKeepTheCardShape)
{
    // A sample that covers all four suits, both decks, and the plain and the table variant.
    for (const auto& name : {"s14_1", "h10_table_1", "d12_2", "c11_table_2"}) {
        const QImage image(imagePath(name));
        // Also protects the division below from a width of zero.
        ASSERT_FALSE(image.isNull()) << name;
        // The cast avoids whole-number division, where 140 / 100 would give 1. Height over width
        // may lie between 1.35 and 1.45.
        EXPECT_NEAR(double(image.height()) / image.width(), 1.4, 0.05) << name;
    }
}

TEST(ArtworkResources, TheTenSoundsAreBundledAndSmall)
{
    const QStringList sounds = {"allin.mp3",   "check.mp3",         "chip.wav",
                                "raise.mp3",   "fold.mp3",          "WhenYouWinPot.mp3",
                                "ka-ching.wav", "TimeRunning.wav",  "timeBank.mp3",
                                "waitingover.mp3"};
    for (const auto& name : sounds) {
        QFile file(":/sounds/" + name);
        // Fatal, because the size and header checks below mean nothing without the data.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QByteArray data = file.readAll();
        // The lower limit catches empty or cut-off files and the upper one keeps the bundle small:
        // sizes from 1001 to 102399 bytes pass.
        EXPECT_GT(data.size(), 1000) << name.toStdString();
        EXPECT_LT(data.size(), 100 * 1024) << name.toStdString();
        if (name.endsWith(".wav")) {
            // A WAV file opens with RIFF, then a four-byte length, then WAVE, which is why the
            // second mark is read at offset 8.
            EXPECT_TRUE(data.startsWith("RIFF") && data.mid(8, 4) == "WAVE") << name.toStdString();
        } else {
            // An MP3 without an ID3 tag starts directly with a frame, whose first 11 bits are all
            // set: 0xFF, then a byte such as 0xFB, where 0xFB & 0xE0 is 0xE0. The casts are needed
            // because char may be signed, and the size is tested before the second byte is read.
            const bool frameSync = data.size() > 1 && uchar(data[0]) == 0xFF && (uchar(data[1]) & 0xE0) == 0xE0;
            EXPECT_TRUE(data.startsWith("ID3") || frameSync) << name.toStdString();
        }
    }
}
