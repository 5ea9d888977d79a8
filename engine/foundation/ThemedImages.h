/*
 * Declares the table of interface images and the class that reads them. TESSALY_THEMED_IMAGES
 * takes five macro names, one per way of resolving, and applies the matching one to each line, so
 * a single table yields the declarations here and both the definitions and the runtime list in the
 * source file. The accessors are static and the class has no data members. A new image of an
 * existing kind needs one new line; a new kind needs another macro parameter, an argument wherever
 * the table is expanded, and a case in resolve.
 */
#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

// Every image of the interface that an operator can restyle, with the stock
// name it is drawn from and how that name is resolved. One line per accessor;
// ALIAS names another accessor.
#define TESSALY_THEMED_IMAGES(OVERRIDE, OVERRIDE_THEME, THEME_OVERRIDE, FIXED, ALIAS) \
    OVERRIDE(ctaCancelThemed, "cta_cancel") \
    OVERRIDE(ctaMain, "cta_main") \
    OVERRIDE(ctaSelected, "cta_selected") \
    OVERRIDE(ctaAccent, "cta_accent") \
    OVERRIDE(ctaSide, "cta_side") \
    OVERRIDE(rock, "rock") \
    OVERRIDE(note, "note") \
    OVERRIDE(tabInactive, "tab_inactive") \
    OVERRIDE(plus, "plus") \
    OVERRIDE(back, "back") \
    OVERRIDE(bottomBarSliderEmpty, "bottom_bar_slider_bar_empty") \
    OVERRIDE(bottomBarSliderPointer, "bottom_bar_slider_pointer") \
    OVERRIDE(bottomBar, "bottom_bar") \
    OVERRIDE(chat, "chat") \
    OVERRIDE(deck1, "deck1") \
    OVERRIDE(loginCheckboxOn, "login_checkbox_on") \
    OVERRIDE(chatField, "chat_field") \
    OVERRIDE(loginLogo, "login_logo") \
    OVERRIDE(lobbyGameFilter, "lobby_game_filter_button") \
    OVERRIDE(lobbyLogo, "lobby_logo") \
    OVERRIDE(lobbyPlay, "lobby_play") \
    OVERRIDE(lobbyCheckmark, "lobby_checkmark") \
    OVERRIDE(unregister, "register") \
    OVERRIDE(register_, "unregister") \
    OVERRIDE(chatBubble, "chat_bubble") \
    OVERRIDE(depositField, "deposit_field") \
    OVERRIDE(filter, "filter") \
    OVERRIDE(exclamation, "top_bar_table_notification") \
    OVERRIDE(info, "info") \
    OVERRIDE(hamburger, "hamburger") \
    OVERRIDE(handIdContainer, "hand_id_container") \
    OVERRIDE(handIdField, "hand_id_field") \
    OVERRIDE(handIdStarInactive, "hand_id_star_inactive") \
    OVERRIDE(lobbyBg, "lobby_bg") \
    OVERRIDE(lobbyFooter, "lobby_footer") \
    OVERRIDE(loginPassIcon, "login_pass_icon") \
    OVERRIDE(loginUserIcon, "login_user_icon") \
    OVERRIDE(navigationThin, "navigation_thin") \
    OVERRIDE(popupClose, "popup_close") \
    OVERRIDE(popupOverlay, "popup_overlay") \
    OVERRIDE(resizeIcon, "resizeIcon") \
    OVERRIDE(sideDrawerCashier, "side_drawer_cashier") \
    OVERRIDE(sideDrawerContainer, "side_drawer_container") \
    OVERRIDE(sideDrawerLogout, "side_drawer_logout") \
    OVERRIDE(stopwatch, "stopwatch") \
    OVERRIDE(switchOff, "switch_off") \
    OVERRIDE(tableHeader, "table_header") \
    OVERRIDE(tableSettingsContainer, "table_settings_container") \
    OVERRIDE(tableSettingsField, "table_settings_field") \
    OVERRIDE(ticketPopupIcon, "ticket_popup_icon") \
    OVERRIDE(timebank, "timebank") \
    OVERRIDE(timebarEmpty, "timebar_empty") \
    OVERRIDE(timebarFull, "timebar_full") \
    OVERRIDE(topBarAdd, "top_bar_add") \
    OVERRIDE(topBarExit, "top_bar_exit") \
    OVERRIDE(topBarPreviewActive, "top_bar_preview_active") \
    OVERRIDE(topBarPreviewInactive, "top_bar_preview_inactive") \
    OVERRIDE(topBarPreviewOverlay, "top_bar_preview_overlay") \
    OVERRIDE(topBarSettings, "top_bar_settings") \
    OVERRIDE(bonusPopupUnlock, "bonus_popup_unlock") \
    OVERRIDE(change, "change") \
    OVERRIDE(sideDrawerTicket, "side_drawer_ticket") \
    OVERRIDE(sideDrawerUnlock, "side_drawer_unlock") \
    OVERRIDE(signUpBg, "sign_up_bg") \
    OVERRIDE(switchOn, "switch_on") \
    OVERRIDE(tableSettingsMarker, "table_settings_marker") \
    OVERRIDE(tournamentBg, "tournament_bg") \
    OVERRIDE(updown, "updown") \
    OVERRIDE(verified, "verified") \
    OVERRIDE(portraitBettingChipContainer, "portrait_betting_chip_container") \
    OVERRIDE(portraitBottomBarBettingActive1, "portrait_bottom_bar_betting_active_1") \
    OVERRIDE(portraitBottonmBarBettingActive2, "portrait_bottom_bar_betting_active_2") \
    OVERRIDE(portraitBottomBarBettingActive3, "portrait_bottom_bar_betting_active_3") \
    OVERRIDE(portraitBottomBarBettingInactive1, "portrait_bottom_bar_betting_inactive_1") \
    OVERRIDE(portraitBottomBarBettingInactive2, "portrait_bottom_bar_betting_inactive_2") \
    OVERRIDE(portraitBottomBarBettingInactive3, "portrait_bottom_bar_betting_inactive_3") \
    OVERRIDE(portraitBottomBarCallRaise, "portrait_bottom_bar_call_raise") \
    OVERRIDE(portraitBottomBarMinus, "portrait_bottom_bar_minus") \
    OVERRIDE(portraitBottomBarPlus, "portrait_bottom_bar_plus") \
    OVERRIDE(portraitBottomBarSliderBarEmpty, "portrait_bottom_bar_slider_bar_empty") \
    OVERRIDE(portraitBottomBarSliderBarFull, "portrait_bottom_bar_slider_bar_full") \
    OVERRIDE(portraitBottomBarSliderPointer, "portrait_bottom_bar_slider_pointer") \
    OVERRIDE(portraitCall, "portrait_call") \
    OVERRIDE(portraitCardBlank, "portrait_card_blank") \
    OVERRIDE(portraitChat, "portrait_chat") \
    OVERRIDE(portraitChipSlider, "portrait_chip_slider") \
    OVERRIDE(portraitChip, "portrait_chip") \
    OVERRIDE(portraitDealer, "portrait_dealer") \
    OVERRIDE(portraitDivider, "portrait_divider") \
    OVERRIDE(portraitHandIdField, "portrait_hand_id_field") \
    OVERRIDE(portraitPlayerFrameActive, "portrait_player_frame_active") \
    OVERRIDE(portraitPlayerFrameDefault, "portrait_player_frame_default") \
    OVERRIDE(portaitPlayerFrameDisconnected, "portrait_player_frame_disconnected") \
    OVERRIDE(portraitPlayerFrameFold, "portrait_player_frame_fold") \
    OVERRIDE(portraitPlayerFrameSitout, "portrait_player_frame_sitout") \
    OVERRIDE(portraitPotChip, "portrait_pot_chip") \
    OVERRIDE(portraitTableMenuBuyChips, "portrait_table_menu_buy_chips") \
    OVERRIDE(portraitTableLogo, "portrait_table_logo") \
    OVERRIDE(portraitTableMenuContainer, "portrait_table_menu_container") \
    OVERRIDE(portraitTableMenuSitout, "portrait_table_menu_sitout") \
    OVERRIDE(portraitTakeASeat, "portrait_take_a_seat") \
    OVERRIDE(portraitTimebarEmpty, "portrait_timebar_empty") \
    OVERRIDE(portraitTimebarFull, "portrait_timebar_full") \
    OVERRIDE(portraitTopBarPreviewActive, "portrait_top_bar_preview_active") \
    OVERRIDE(portraitTopBarPreviewInactive, "portrait_top_bar_preview_inactive") \
    OVERRIDE(portraitTopBarSettings, "portrait_top_bar_settings") \
    OVERRIDE(playerFrameActive, "player_frame_active") \
    OVERRIDE(playerFrameDefault, "player_frame_disconnected") \
    OVERRIDE(playerFrameFold, "player_frame_fold") \
    OVERRIDE(playerFrameSitout, "player_frame_sitout") \
    OVERRIDE(verticalClassicSliderClose, "vertical_classic_slider_close") \
    OVERRIDE(verticalPlus, "vertical_classic_slider_plus") \
    OVERRIDE(verticalMinus, "vertical_classic_slider_minus") \
    OVERRIDE(editNote, "edit_note") \
    OVERRIDE(bountyButton, "bounty_button") \
    OVERRIDE(editMacNoteColor, "edit_note_color") \
    OVERRIDE(macDefaultAvatar, "default_avatar") \
    OVERRIDE(macLobbyInactiveTab, "lobby_inactive_tab") \
    OVERRIDE(macLoginCheckboxOff, "login_checkbox_off") \
    OVERRIDE(macTakeASeatclickClick, "take_a_seat_click") \
    OVERRIDE(macAvatarDisconnected, "mac_avatar_disconnected") \
    OVERRIDE(macAvatarPlayer, "mac_avatar_player") \
    OVERRIDE(macAvatarSitout, "mac_avatar_sitout") \
    OVERRIDE(macAvatarTakeASeat, "mac_avatar_take_a_seat") \
    OVERRIDE(macChatBubble, "mac_chatBubble") \
    OVERRIDE(macDealer, "mac_dealer_button") \
    OVERRIDE(macLoginBg, "mac_login_bg") \
    OVERRIDE(macLogoutIcon, "mac_logout_icon") \
    OVERRIDE(macPlayerFrameActive, "mac_player_frame_active") \
    OVERRIDE(macPlayerFrameDefault, "mac_player_frame_default") \
    OVERRIDE(macPlayerFrameDisconnected, "mac_player_frame_disconnected") \
    OVERRIDE(macPlayerFrameSitout, "mac_player_frame_sitout") \
    OVERRIDE(macSignUpBg, "mac_sign_up_bg") \
    OVERRIDE_THEME(ctaMainThemed, "cta_main") \
    OVERRIDE_THEME(ctaSelectedThemed, "cta_selected") \
    OVERRIDE_THEME(ctaAccentThemed, "cta_accent") \
    OVERRIDE_THEME(ctaSideThemed, "cta_side") \
    OVERRIDE_THEME(bottomBarMinus, "bottom_bar_minus") \
    OVERRIDE_THEME(bottomBarPlus, "bottom_bar_plus") \
    OVERRIDE_THEME(botomBarSliderBarFull, "bottom_bar_slider_bar_full") \
    OVERRIDE_THEME(buyChips, "buy_chips") \
    OVERRIDE_THEME(chip, "chip") \
    OVERRIDE_THEME(cta, "cta_button") \
    OVERRIDE_THEME(dealer, "dealer") \
    OVERRIDE_THEME(defaultAvatar, "default_avatar") \
    OVERRIDE_THEME(takeASeatclick, "take_a_seat_click") \
    OVERRIDE_THEME(takeASeat, "take_a_seat") \
    OVERRIDE_THEME(portraitTopBarTableNotification, "portrait_top_bar_table_notification") \
    OVERRIDE_THEME(verticalClassicSliderOpen, "vertical_classic_slider_open") \
    OVERRIDE_THEME(verticalPlayerFrameActive, "vertical_player_frame_active") \
    OVERRIDE_THEME(verticalPlayerFrameDefault, "vertical_player_frame_default") \
    OVERRIDE_THEME(verticalPlayerFrameDisconnected, "vertical_player_frame_disconnected") \
    OVERRIDE_THEME(verticalPlayerFrameFold, "vertical_player_frame_fold") \
    OVERRIDE_THEME(verticalPlayerFrameSitout, "vertical_player_frame_sitout") \
    OVERRIDE_THEME(verticalPotChip, "vertical_pot_chip") \
    OVERRIDE_THEME(verticalTakeASeat, "vertical_take_a_seat") \
    OVERRIDE_THEME(macProMark, "pro") \
    OVERRIDE_THEME(macTakeASeat, "mac_take_a_seat") \
    OVERRIDE_THEME(macEditNote, "edit_note") \
    THEME_OVERRIDE(handIdStarActive, "hand_id_star_active") \
    FIXED(target, "target") \
    FIXED(timebarSlider, "timebar_slider") \
    FIXED(appIcon, "AppIcon") \
    FIXED(lobbyIconLocked, "lobby_icon_private") \
    FIXED(lobbyIconPrivate, "lobby_icon_anonymous") \
    FIXED(lobbyAnteIcon, "lobby_icon_ante") \
    FIXED(lobbyIconBounty, "lobby_icon_bounty") \
    FIXED(rabbitHuntingImage, "rabbit_overlay") \
    FIXED(lobbyIconDealerBounty, "lobby_icon_dealer_bounty") \
    FIXED(lobbyIconDoubleRebuy, "lobby_icon_double_rebuy") \
    FIXED(lobbyIconFast, "lobby_icon_fast_v1") \
    FIXED(lobbyIconSlow, "lobby_icon_slow") \
    FIXED(lobbyIconHilo, "lobby_icon_hilo") \
    FIXED(lobbyIconLateRegistration, "lobby_icon_late_registration") \
    FIXED(lobbyIconMax, "lobby_icon_max") \
    FIXED(lobbyIconStraddle, "lobby_icon_straddle_v1") \
    FIXED(lobbyIconReEntry, "lobby_icon_re_entry") \
    FIXED(lobbyIconRebuy, "lobby_icon_rebuy") \
    FIXED(lobbyIconRock, "lobby_icon_rock") \
    ALIAS(ctaFold, ctaMainThemed) \
    ALIAS(ctaCall, ctaSelectedThemed) \
    ALIAS(ctaRaise, ctaAccentThemed) \
    ALIAS(ctaCancel, ctaCancelThemed) \
    ALIAS(proMark, macProMark) \
    ALIAS(topBarTableNotification, exclamation) \
    ALIAS(editNoteColor, editMacNoteColor) \
    ALIAS(macLoginCheckboxOn, loginCheckboxOn)

namespace tessaly {

// The operator brands a build by adding images: "custom_" + N replaces the
// stock image N wherever it is read, and "theme_" + N + "_" + theme is the
// look of N under the table theme the player chose (while themes are on).
// Every read resolves afresh, so a new theme or skin image shows at the next
// read. A missing image is nothing, never an error and never logged.
//
// `register_` is the accessor the lobby calls "register" (a reserved word
// here); like it, it reads the "unregister" image and `unregister` the
// "register" one.
class ThemedImages {
public:
    // The order of the two steps decides which name is looked for. Take a theme called "blue". For
    // bottom_bar_minus, an overrideThenTheme image with a custom_bottom_bar_minus present, the
    // variant sought is theme_custom_bottom_bar_minus_blue, and theme_bottom_bar_minus_blue is
    // passed over. For hand_id_star_active, a themeThenOverride image, a present
    // theme_hand_id_star_active_blue is taken first and the override sought is
    // custom_theme_hand_id_star_active_blue; custom_hand_id_star_active counts only when that
    // theme variant is absent.
    enum class Kind {
        // "custom_" + N, else N.
        overrideLookup,
        // "custom_" + N, else N; then that name's theme variant when present.
        overrideThenTheme,
        // N's theme variant T, else N; then "custom_" + T, else T.
        themeThenOverride,
        // N only.
        fixedName,
        // Whatever the target accessor yields.
        alias,
    };

    // One row of the list that accessors returns, for code that walks the images instead of
    // calling one by name. The rows are filled by position in the source file, so changing the
    // order of the fields here means changing both entry macros there. A row describes how an
    // image is found, not what was found: it stays the same when the theme or the store's images
    // change, and only calling its functions gives a current result.
    struct Accessor {
        // The accessor's identifier as text, a string literal that lives for the whole run and
        // needs no freeing. Use it to tell rows apart, since stock names repeat: ctaMain and
        // ctaMainThemed both have "cta_main", editNote and macEditNote both have "edit_note". It
        // follows the identifier exactly, so register_ keeps its underscore and renaming an
        // accessor changes this text too.
        const char* name;
        // For an alias this says only that the row forwards; the rule that applies is the kind of
        // the row named by target. ctaCancel, for example, leads to ctaCancelThemed, whose kind is
        // overrideLookup, so no theme step takes place in spite of the name.
        Kind kind;
        // The stock name; for an alias, the target's.
        QString stockName;
        // For an alias, the target accessor; otherwise null.
        const char* target;
        // A plain function pointer, possible because the accessors are static: no ThemedImages
        // object is needed to call it. Prefer it to passing kind and stockName to resolve, which
        // gives nothing for an alias. For ctaFold, with kind alias and stock name "cta_main",
        // resolve returns nothing, while this function goes on to ctaMainThemedName and resolves
        // "cta_main" as overrideThenTheme. Walking code can therefore treat aliases like the other
        // rows.
        std::optional<QString> (*imageName)();
        // Works out the name again by itself, so imageName need not be called first. If the theme
        // or the images change between the two calls, the picture may belong to another name than
        // the one read before. The result is empty when no name resolves; otherwise it is whatever
        // the store returns for that name.
        std::optional<QImage> (*image)();
    };

    // Exactly the image of that name: no override, no theme.
    static std::optional<QImage> named(const QString& name);
    // The name a kind resolves stock name N to; nothing when no such image
    // exists. Not for aliases.
    static std::optional<QString> resolve(Kind kind, const QString& stockName);
    // Every accessor in declaration order.
    static const QList<Accessor>& accessors();

// A declaration has no use for the second argument of a table line, be it a stock name or an alias
// target, so the variadic part takes it and one macro serves all five kinds. ctaMain gives
// ctaMain() and ctaMainName(); register_ gives register_() and register_Name(). No accessor may be
// called accessors, nor be another accessor's name with Name added: either would declare the same
// function twice with different return types.
#define TESSALY_DECLARE_THEMED_IMAGE(accessor, ...) \
    static std::optional<QImage> accessor(); \
    static std::optional<QString> accessor##Name();
    // Aliases are declared together with the rest, so their definitions can call the target
    // wherever it stands in the table; it is the list built by accessors that needs the target
    // first. The helper macro is undefined afterwards to keep it from files that include this
    // header, while TESSALY_THEMED_IMAGES stays defined because the source file expands it again.
    TESSALY_THEMED_IMAGES(TESSALY_DECLARE_THEMED_IMAGE, TESSALY_DECLARE_THEMED_IMAGE, TESSALY_DECLARE_THEMED_IMAGE,
                          TESSALY_DECLARE_THEMED_IMAGE, TESSALY_DECLARE_THEMED_IMAGE)
#undef TESSALY_DECLARE_THEMED_IMAGE
};

} // namespace tessaly
