/*
 * Gives the text under which each setting is stored, so code that reads a value and code that
 * writes it share one spelling. The constants are inline: all sources that include them refer to
 * the same QString objects. The texts mix underscores, hyphens and capitals, and a constant's own
 * name can differ from its text, so go by the text when looking at a stored file.
 */
#pragma once

#include <QString>

// The keys of the saved settings. Stored files of earlier runs rely on them:
// never rename one.
namespace tessaly::SettingsKeys {

inline const QString username = QStringLiteral("username");
// Only ever removed: passwords live in the keychain.
inline const QString password = QStringLiteral("password");
inline const QString rememberLoginCredentials = QStringLiteral("rememberLoginCredentials");
inline const QString freshLogin = QStringLiteral("fresh_login");
inline const QString appState = QStringLiteral("app_state");
// With nothing stored here, Settings::currentLanguage answers with the skin's default language,
// which is "en" when the skin names none.
inline const QString appLanguage = QStringLiteral("app_language");
inline const QString muteSettings = QStringLiteral("mute_settings");
// A missing value does not mean off: autoMuck() is true until a boolean is stored.
inline const QString autoMuck = QStringLiteral("auto-muck");
inline const QString r2t = QStringLiteral("r2t");
inline const QString jumpToTable = QStringLiteral("jump_to_table");
inline const QString showWinningAnimation = QStringLiteral("show_winning_animation");
inline const QString warnWhenFolding = QStringLiteral("warn_when_folding");
inline const QString showCallValue = QStringLiteral("show_call_value");
inline const QString showEmptySeat = QStringLiteral("show_empty_seat");
inline const QString neverRabbitHunting = QStringLiteral("never_rabbit_hunting");
inline const QString dontShowPopup = QStringLiteral("dont_show_popup");
inline const QString serverNeedsEmailVerification = QStringLiteral("ServerNeedsEmailVerification");
inline const QString lobbyLoading = QStringLiteral("lobby_loading");
inline const QString localCurrency = QStringLiteral("local-currency");
// Skin::setCurrency saves the id of the current currency here, but Settings::defaultCurrency
// answers from the skin's own list, so the stored id does not pick the currency.
inline const QString defaultCurrency = QStringLiteral("default_currency");
inline const QString appUseTheme = QStringLiteral("app_use_theme");
inline const QString selectedTheme = QStringLiteral("selected_theme");
inline const QString isPortrait = QStringLiteral("isPortrait");
inline const QString deckSetting = QStringLiteral("deck_setting");
inline const QString tableSetting = QStringLiteral("table_setting");
inline const QString cardsBackSetting = QStringLiteral("cards_back_setting");
inline const QString backgroundSetting = QStringLiteral("background_setting");
inline const QString cardSizeSetting = QStringLiteral("card_size_setting");
inline const QString tempTourneyPassPrefix = QStringLiteral("temp_tourney_pass_");
inline const QString realTourneyPassPrefix = QStringLiteral("real_tourney_pass_");

// Keys other parts read and write directly.
inline const QString successGift = QStringLiteral("success_gift");
inline const QString justReentry = QStringLiteral("just_reentry");
inline const QString openingTournamentSummary = QStringLiteral("opening_tournament_summary");
inline const QString fromAvatar = QStringLiteral("from_avatar");
// This installation's own id, made on first use; the check-in carries it.
inline const QString deviceId = QStringLiteral("device_id");

} // namespace tessaly::SettingsKeys
