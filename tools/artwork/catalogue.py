"""Every image of the example skin, by the name the client looks it up with.

`catalogue(counts)` returns {image name: SVG text}; each is written to
resources/images/<name>.svg.
"""

from __future__ import annotations

from dataclasses import dataclass, field

from . import cards, room, ui
from .room import FELTS, ROOMS, Palette

STOCK = Palette(felt="#2a8a4f", felt_edge="#125a2e", rail="#3d2618", rail_edge="#1c0f08",
                trim="#c9a24a", accent="#e8b23a", room="#24324a", room_edge="#070b14")

# The looks a theme switches to: the same drawings in other colours. A theme
# the skin names that has no palette here takes one of these in turn.
THEMES = {
    "classic": Palette(felt="#1f7a3f", felt_edge="#0b3d1f", rail="#5a3a22", rail_edge="#24140a",
                       trim="#b08d57", accent="#d9a441", room="#3b2a22", room_edge="#0e0805",
                       panel="#241a14", panel_edge="#0d0906"),
    "midnight": Palette(felt="#2361b0", felt_edge="#0e2f5e", rail="#2a2140", rail_edge="#0f0a1c",
                        trim="#c7ced9", accent="#5fb3ff", room="#1d2450", room_edge="#04061a",
                        panel="#171c33", panel_edge="#080b17"),
    "gold": Palette(felt="#2b2b2b", felt_edge="#0e0e0e", rail="#1a1a1a", rail_edge="#000000",
                    trim="#e0b64f", accent="#f0c14b", room="#3a2f1a", room_edge="#0b0804",
                    panel="#211c12", panel_edge="#0b0904"),
}

# Card back of each theme, an index into cards.BACK_STYLES.
THEME_BACKS = {"classic": 0, "midnight": 1, "gold": 3}


@dataclass
class Counts:
    """How many choices of each kind the example skin offers."""
    decks: int = 4
    tables: int = 4
    card_backs: int = 4
    backgrounds: int = 3
    themes: list[str] = field(default_factory=lambda: ["classic", "midnight"])


# The decks in the order the skin numbers them: classic two-colour,
# large-index four-colour, classic four-colour, large-index two-colour.
# Further decks repeat the cycle.
DECK_STYLES = [
    (cards.classic_face, cards.TWO_COLOUR),
    (cards.jumbo_face, cards.FOUR_COLOUR),
    (cards.classic_face, cards.FOUR_COLOUR),
    (cards.jumbo_face, cards.TWO_COLOUR),
]

CARD_SIZE = (60, 84)         # seat cards
TABLE_CARD_SIZE = (80, 112)  # board cards ("_table")
PREVIEW_CARD_SIZE = (40, 56)


def _card_images(counts: Counts) -> dict[str, str]:
    out = {}
    for n in range(1, counts.decks + 1):
        draw, colours = DECK_STYLES[(n - 1) % len(DECK_STYLES)]
        for s in cards.SUITS:
            for r in cards.RANKS:
                out[f"{s}{r}_{n}"] = draw(r, s, colours, *CARD_SIZE)
                out[f"{s}{r}_table_{n}"] = draw(r, s, colours, *TABLE_CARD_SIZE)
    for s in cards.SUITS:
        for r in cards.RANKS:
            out[f"{s}{r}_preview"] = cards.jumbo_face(r, s, cards.FOUR_COLOUR, *PREVIEW_CARD_SIZE)
            out[f"chat_{s}{r}"] = cards.chat_face(r, s, cards.FOUR_COLOUR)
    return out


def _choice_images(counts: Counts) -> dict[str, str]:
    """Felts, card backs and backgrounds, numbered and plain (the theme's fallback)."""
    out = {}
    for n in range(1, counts.tables + 1):
        felt = FELTS[(n - 1) % len(FELTS)]
        out[f"table_{n}"] = room.felt_table(felt, STOCK, *room.TABLE_FELT, drawing_width=room.TABLE_FELT[0])
    for n in range(1, counts.card_backs + 1):
        out[f"card_back_{n}"] = cards.card_back(cards.BACK_STYLES[(n - 1) % len(cards.BACK_STYLES)])
    for n in range(1, counts.backgrounds + 1):
        r = ROOMS[(n - 1) % len(ROOMS)]
        out[f"mac_table_background_{n}"] = room.room_background(r)
        out[f"table_background_{n}"] = room.room_background(r, 320, 200)
    out["table"] = out["table_1"]
    out["card_back"] = out["card_back_1"]
    out["mac_table_background"] = out["mac_table_background_1"]
    out["table_background"] = out["table_background_1"]
    return out


def _look(p: Palette, back_style: tuple[str, str, str, str]) -> dict[str, str]:
    """The images that change with the look (stock or a theme), by stock name."""
    felt = (p.felt, p.felt_edge)
    room_colours = (p.room, p.room_edge)
    out = {
        # Choices that follow the theme.
        "table": room.felt_table(felt, p, *room.TABLE_FELT, drawing_width=room.TABLE_FELT[0]),
        "card_back": cards.card_back(back_style),
        "mac_table_background": room.room_background(room_colours),
        "table_background": room.room_background(room_colours, 320, 200),
        # Call-to-action buttons: fold, call, raise, side and generic.
        "cta_main": ui.button("#b8323a"),
        "cta_selected": ui.button("#2e9a4e"),
        "cta_accent": ui.button(p.accent),
        "cta_side": ui.button("#3d4757"),
        "cta_button": ui.button("#2d6cc6"),
        "bottom_bar_minus": ui.round_button("#3d4757", "minus"),
        "bottom_bar_plus": ui.round_button("#3d4757", "plus"),
        "bottom_bar_slider_bar_full": ui.slider_track(p.accent),
        "buy_chips": ui.buy_chips(p),
        "chip": room.chip_stack(p),
        "dealer": room.dealer_button(p),
        "default_avatar": room.avatar("player", p),
        "take_a_seat_click": room.take_a_seat_button(p, pressed=True),
        "take_a_seat": room.take_a_seat_button(p),
        "mac_take_a_seat": room.take_a_seat_button(p),
        "vertical_take_a_seat": room.take_a_seat_button(p),
        "portrait_top_bar_table_notification": ui.icon("exclamation", p.accent, 28),
        "vertical_classic_slider_open": ui.round_button("#3d4757", "chevron_up"),
        "vertical_pot_chip": room.chip_stack(p),
        "pro": ui.pro_mark(p),
        "edit_note": ui.icon("pencil", "#ffffff", 24),
        "hand_id_star_active": ui.star(True, p),
    }
    for state in ("active", "default", "disconnected", "sitout", "fold"):
        out[f"vertical_player_frame_{state}"] = room.vertical_seat_frame(state, p)
    for state in ("active", "default", "disconnected", "sitout"):
        out[f"mac_player_frame_{state}"] = room.seat_frame(state, p)
    return out


def _stock() -> dict[str, str]:
    p = STOCK
    grey = "#3d4757"
    out = _look(p, cards.BACK_STYLES[0])
    del out["table"], out["card_back"], out["mac_table_background"], out["table_background"]
    out.update({
        "cta_cancel": ui.button("#5b6472"),
        "rock": ui.icon("rock", "#c7ced9", 24),
        "note": ui.note_marker(),
        "tab_inactive": ui.field(160, 40, "#1b1f26", "#2c3340", 8),
        "lobby_inactive_tab": ui.field(160, 40, "#1b1f26", "#2c3340", 8),
        "plus": ui.icon("plus"),
        "back": ui.icon("back"),
        "bottom_bar_slider_bar_empty": ui.slider_track("#2c3340"),
        "bottom_bar_slider_pointer": ui.slider_pointer(p.accent),
        "bottom_bar": ui.bar(1280, 96, "#1f242d", "#0b0d11", p.trim),
        "chat": ui.icon("chat"),
        "deck1": ui.icon("cards"),
        "login_checkbox_on": ui.checkbox(True, p.accent),
        "login_checkbox_off": ui.checkbox(False, p.accent),
        "chat_field": ui.field(300, 36),
        "login_logo": ui.logo(p),
        "lobby_logo": ui.logo(p, 200, 60),
        "lobby_game_filter_button": ui.button(grey, 140, 36, radius=8),
        "lobby_play": ui.icon("play", p.accent),
        "lobby_checkmark": ui.icon("check", "#2ecc71", 24),
        # The lobby shows "register" for an entry without a checkmark.
        "register": ui.round_button("#2e9a4e", "plus", 28),
        "unregister": ui.round_button("#b8323a", "minus", 28),
        "chat_bubble": ui.chat_bubble(),
        "mac_chatBubble": ui.chat_bubble(),
        "deposit_field": ui.field(280, 44),
        "filter": ui.icon("filter"),
        "top_bar_table_notification": ui.icon("exclamation", p.accent, 28),
        "info": ui.icon("info"),
        "hamburger": ui.icon("hamburger"),
        "hand_id_container": ui.field(220, 32, "#0f1319", "#2c3340", 16, 0.85),
        "hand_id_field": ui.field(160, 26, "#1b1f26", "#3a4352", 13),
        "hand_id_star_inactive": ui.star(False, p),
        "lobby_bg": room.room_background((p.room, p.room_edge)),
        "lobby_footer": ui.bar(1280, 48, "#151920", "#0b0d11", p.trim),
        "login_pass_icon": ui.icon("lock", "#c7ced9", 24),
        "login_user_icon": ui.icon("user", "#c7ced9", 24),
        "navigation_thin": ui.bar(1280, 44, "#1f242d", "#12151b"),
        "popup_close": ui.round_button("#5b6472", "close", 30),
        "popup_overlay": ui.field(64, 64, "#000000", "none", 0, 0.6),
        "resizeIcon": ui.icon("resize", "#8a93a3", 16),
        "side_drawer_cashier": ui.icon("wallet"),
        "side_drawer_container": ui.field(300, 600, "#151920", "#2c3340", 0),
        "side_drawer_logout": ui.icon("logout"),
        "stopwatch": ui.icon("stopwatch"),
        "switch_off": ui.switch(False, p.accent),
        "switch_on": ui.switch(True, "#2e9a4e"),
        "table_header": ui.bar(1280, 40, "#1f242d", "#12151b"),
        "table_settings_container": ui.field(420, 300, "#151920", "#2c3340", 12),
        "table_settings_field": ui.field(120, 90, "#1b1f26", "#3a4352", 8),
        "table_settings_marker": ui.field(120, 90, "#1b1f26", p.accent, 8),
        "ticket_popup_icon": ui.icon("ticket", p.accent, 64),
        "timebank": ui.icon("hourglass", p.accent),
        "timebar_empty": ui.timebar("#2c3340"),
        "timebar_full": ui.timebar("#2ecc71"),
        "top_bar_add": ui.icon("square_plus"),
        "top_bar_exit": ui.icon("door"),
        "top_bar_preview_active": ui.table_preview(FELTS[0], p, True),
        "top_bar_preview_inactive": ui.table_preview(FELTS[0], p, False),
        "top_bar_preview_overlay": ui.table_preview(FELTS[0], p, True, overlay=True),
        "top_bar_settings": ui.icon("gear"),
        "bonus_popup_unlock": ui.icon("unlock", p.accent, 64),
        "change": ui.icon("swap"),
        "side_drawer_ticket": ui.icon("ticket"),
        "side_drawer_unlock": ui.icon("unlock"),
        "sign_up_bg": room.room_background((p.room, p.room_edge)),
        "tournament_bg": room.room_background(ROOMS[1]),
        "updown": ui.icon("updown", "#ffffff", 20),
        "verified": ui.badge("check", "#2e9a4e", 20),
        "edit_note_color": ui.icon("palette", "#ffffff", 24),
        "bounty_button": ui.badge("target", "#b8323a", 36),
        "mac_avatar_disconnected": room.avatar("disconnected", p),
        "mac_avatar_player": room.avatar("player", p),
        "mac_avatar_sitout": room.avatar("sitout", p),
        "mac_avatar_take_a_seat": room.avatar("take_a_seat", p),
        "mac_dealer_button": room.dealer_button(p),
        "mac_login_bg": room.room_background((p.room, p.room_edge)),
        "mac_logout_icon": ui.icon("logout"),
        "mac_sign_up_bg": room.room_background((p.room, p.room_edge)),
        # Seat frames of the wide table.
        "player_frame_active": room.seat_frame("active", p),
        "player_frame_disconnected": room.seat_frame("disconnected", p),
        "player_frame_fold": room.seat_frame("fold", p),
        "player_frame_sitout": room.seat_frame("sitout", p),
        "player_frame_default": room.seat_frame("default", p),
        "vertical_classic_slider_close": ui.round_button(grey, "chevron_down"),
        "vertical_classic_slider_plus": ui.round_button(grey, "plus"),
        "vertical_classic_slider_minus": ui.round_button(grey, "minus"),
        # Fixed names.
        "target": ui.icon("target", "#e74c3c"),
        "timebar_slider": ui.slider_pointer("#2ecc71", 16),
        "AppIcon": ui.app_icon(p),
        "rabbit_overlay": ui.rabbit_overlay(),
    })
    # Portrait (tall window) variants.
    out.update({
        "portrait_betting_chip_container": ui.field(200, 44, "#0f1319", "#2c3340", 22, 0.85),
        "portrait_bottom_bar_call_raise": ui.button(p.accent, 140, 48),
        "portrait_bottom_bar_minus": ui.round_button(grey, "minus"),
        "portrait_bottom_bar_plus": ui.round_button(grey, "plus"),
        "portrait_bottom_bar_slider_bar_empty": ui.slider_track("#2c3340", 240, 10),
        "portrait_bottom_bar_slider_bar_full": ui.slider_track(p.accent, 240, 10),
        "portrait_bottom_bar_slider_pointer": ui.slider_pointer(p.accent),
        "portrait_call": ui.button("#2e9a4e", 140, 48),
        "portrait_card_blank": cards.blank_card(*CARD_SIZE),
        "portrait_chat": ui.icon("chat"),
        "portrait_chip_slider": ui.slider_pointer(p.accent, 30),
        "portrait_chip": room.chip_stack(p),
        "portrait_dealer": room.dealer_button(p, 32),
        "portrait_divider": ui.divider(),
        "portrait_hand_id_field": ui.field(160, 26, "#1b1f26", "#3a4352", 13),
        "portrait_pot_chip": room.chip_stack(p),
        "portrait_table_menu_buy_chips": ui.buy_chips(p),
        "portrait_table_logo": ui.logo(p, 96, 96, wordmark=False),
        "portrait_table_menu_container": ui.field(260, 220, "#151920", "#2c3340", 12),
        "portrait_table_menu_sitout": ui.icon("pause"),
        "portrait_take_a_seat": room.take_a_seat_button(p),
        "portrait_timebar_empty": ui.timebar("#2c3340", 120, 6),
        "portrait_timebar_full": ui.timebar("#2ecc71", 120, 6),
        "portrait_top_bar_preview_active": ui.table_preview(FELTS[0], p, True, 72, 44),
        "portrait_top_bar_preview_inactive": ui.table_preview(FELTS[0], p, False, 72, 44),
        "portrait_top_bar_settings": ui.icon("gear"),
    })
    for state in ("active", "default", "disconnected", "fold", "sitout"):
        out[f"portrait_player_frame_{state}"] = room.seat_frame(state, p, 140, 56)
    for i in (1, 2, 3):
        out[f"portrait_bottom_bar_betting_active_{i}"] = ui.button(p.accent, 88, 40, radius=10)
        out[f"portrait_bottom_bar_betting_inactive_{i}"] = ui.button(grey, 88, 40, radius=10)
    # Lobby badges (fixed names, never themed).
    out.update({
        "lobby_icon_private": ui.badge("lock", "#7f8c8d"),
        "lobby_icon_anonymous": ui.badge("mask", "#34495e"),
        "lobby_icon_ante": ui.letter_badge("A", "#8e44ad"),
        "lobby_icon_bounty": ui.badge("target", "#c0392b"),
        "lobby_icon_dealer_bounty": ui.letter_badge("D", "#d35400"),
        "lobby_icon_double_rebuy": ui.letter_badge("2R", "#16a085"),
        "lobby_icon_fast_v1": ui.badge("fast", "#e67e22"),
        "lobby_icon_slow": ui.badge("slow", "#2980b9"),
        "lobby_icon_hilo": ui.badge("hilo", "#27ae60"),
        "lobby_icon_late_registration": ui.letter_badge("LR", "#2c3e50"),
        "lobby_icon_max": ui.badge("max", "#c0392b"),
        "lobby_icon_straddle_v1": ui.letter_badge("S", "#7d3c98"),
        "lobby_icon_re_entry": ui.badge("repeat", "#1f8a86"),
        "lobby_icon_rebuy": ui.letter_badge("R", "#16a085"),
        "lobby_icon_rock": ui.badge("rock", "#6d4c41"),
    })
    return out


def _extras() -> dict[str, str]:
    """Chips of every denomination, for stacks drawn chip by chip."""
    return {f"chip_{d}": room.chip(d) for d in room.CHIP_COLOURS}


def _screens() -> dict[str, str]:
    """Images the table, lobby and account screens look up by their plain name."""
    p = STOCK
    out = {f"note_{i + 1}": ui.note_marker(c) for i, c in enumerate(ui.NOTE_COLOURS)}
    for seats in range(2, 11):
        for seated in range(seats + 1):
            out[f"players_{seated}_{seats}"] = ui.seats_ring(seated, seats)
    out.update({
        "spin_logo": ui.spin_logo(p),
        "spin_slot_frame_1": ui.slot_frame(p, True),
        "spin_slot_frame_2": ui.slot_frame(p, False),
        "spin_rayo": ui.sunburst(p.accent),
        "table_logo": ui.logo(p, 200, 60),
        "avatar_player": room.avatar("player", p),
        "r2t_on": ui.button("#2e9a4e", 120, 36, radius=8),
        "r2t_off": ui.button("#3d4757", 120, 36, radius=8),
        "btc_icon": ui.coin("M12,8 V24 M12,8 H18 C22,8 22,15.5 18,15.5 H12 M12,15.5 H19 C23.5,15.5 "
                            "23.5,24 19,24 H12 M14,5.5 V8 M17,5.5 V8 M14,24 V26.5 M17,24 V26.5",
                            "#f7931a"),
        "eth_icon": ui.coin("M16,5 L23,16.5 L16,20.5 L9,16.5 Z M9,16.5 L16,12.5 L23,16.5 "
                            "M9,18.5 L16,27 L23,18.5 L16,22.5 Z", "#627eea"),
        # The operator's own lobby pictures and footer icons (this skin is the operator).
        "custom_lobby_preview_table": room.felt_table(FELTS[0], p, 400, 224),
        "custom_lobby_preview_player": room.avatar("player", p, 80),
        "custom_icon_chat": ui.icon("chat"),
        "custom_icon_support": ui.icon("headset"),
        "custom_icon_twitter": ui.icon("at"),
        "custom_icon_email": ui.icon("mail"),
        "custom_icon_learn": ui.icon("cap"),
    })
    return out


# Names whose look follows the theme ("theme_" + name + "_" + theme).
THEMED = list(_look(STOCK, cards.BACK_STYLES[0]).keys())


def catalogue(counts: Counts) -> dict[str, str]:
    out: dict[str, str] = {}
    out.update(_card_images(counts))
    out.update(_choice_images(counts))
    out.update(_stock())
    out.update(_extras())
    out.update(_screens())
    spare = list(THEMES)
    for i, theme in enumerate(counts.themes):
        known = theme if theme in THEMES else spare[i % len(spare)]
        back = cards.BACK_STYLES[THEME_BACKS[known]]
        for name, svg in _look(THEMES[known], back).items():
            out[f"theme_{name}_{theme}"] = svg
        # The theme's thumbnail on the table-theme screen.
        out[f"theme_mockup_{theme}"] = room.theme_mockup(THEMES[known], back)
    return out
