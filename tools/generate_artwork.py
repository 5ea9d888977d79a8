#!/usr/bin/env python3
"""Writes the example skin's artwork to resources/images/<name>.svg.

    tools/generate_artwork.py            # images + tools/artwork-manifest.txt
    tools/generate_artwork.py --sheet    # also tools/contact-sheet.png (needs Qt to build
                                         # the small renderer in tools/contact-sheet/)

The counts of decks, felts, card backs and backgrounds and the theme names are
read from resources/skin-configuration.json when it exists, so that the images
match what the skin offers. Only the Python standard library is needed.
"""

from __future__ import annotations

import argparse
import json
import os
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
sys.dont_write_bytecode = True  # keep tools/ free of __pycache__
sys.path.insert(0, str(Path(__file__).resolve().parent))

from artwork.catalogue import Counts, catalogue  # noqa: E402

IMAGES = ROOT / "resources" / "images"
MANIFEST = ROOT / "tools" / "artwork-manifest.txt"
SHEET = ROOT / "tools" / "contact-sheet.png"


def _int(value, default: int) -> int:
    try:
        return max(0, int(float(value)))
    except (TypeError, ValueError):
        return default


def read_counts() -> Counts:
    counts = Counts()
    skin = ROOT / "resources" / "skin-configuration.json"
    if not skin.exists():
        return counts
    try:
        config = json.loads(skin.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        sys.exit(f"cannot read {skin}: {error}")
    if not isinstance(config, dict):
        return counts
    counts.decks = _int(config.get("CardOptions"), counts.decks) or counts.decks
    counts.tables = _int(config.get("TableOptions"), counts.tables) or counts.tables
    counts.card_backs = _int(config.get("CardBackOptions"), counts.card_backs) or counts.card_backs
    # The card-size section names its images after the background rule, three items.
    counts.backgrounds = max(3, _int(config.get("BackgroundOptions"), counts.backgrounds))
    themes = config.get("Themes")
    if isinstance(themes, list) and all(isinstance(t, str) for t in themes):
        counts.themes = themes
    return counts


def write_images(images: dict[str, str]) -> None:
    IMAGES.mkdir(parents=True, exist_ok=True)
    wanted = {f"{name}.svg" for name in images}
    for old in IMAGES.glob("*.svg"):
        if old.name not in wanted:
            old.unlink()
    for name, svg in images.items():
        target = IMAGES / f"{name}.svg"
        if not target.exists() or target.read_text(encoding="utf-8") != svg:
            target.write_text(svg, encoding="utf-8")
    MANIFEST.write_text("".join(f"{name}\n" for name in sorted(images)), encoding="utf-8")


def sheet_names(images: dict[str, str]) -> list[str]:
    """What the review sheet shows: one suit of each deck, backs, felts, chips, seats…"""
    names = []
    for n in range(1, 5):
        names += [f"{s}{r}_table_{n}" for s, r in (("s", 14), ("h", 13), ("d", 12), ("c", 11),
                                                    ("s", 10), ("h", 7), ("d", 2))]
    names += [f"{s}10_table_2" for s in "hdcs"]
    names += sorted(n for n in images if n.startswith("card_back_"))
    names += sorted(n for n in images if n.startswith("table_") and n[6:].isdigit())
    names += sorted((n for n in images if n.startswith("chip_")), key=lambda n: int(n[5:]))
    names += ["chip", "dealer", "pro", "hand_id_star_active", "note", "verified"]
    names += [f"player_frame_{s}" for s in ("active", "default", "disconnected", "sitout", "fold")]
    names += ["mac_avatar_player", "mac_avatar_take_a_seat", "take_a_seat"]
    names += ["cta_main", "cta_selected", "cta_accent", "cta_side", "cta_cancel"]
    names += sorted(n for n in images if n.startswith("mac_table_background_"))
    names += [n for n in images if n.startswith("theme_table_")]
    names += [n for n in images if n.startswith("theme_mockup_")]
    names += ["login_logo", "AppIcon", "switch_on", "switch_off"]
    names += sorted(n for n in images if n.startswith("lobby_icon_"))
    names += ["chat", "info", "filter", "hamburger", "top_bar_settings", "stopwatch", "timebank",
              "side_drawer_cashier", "side_drawer_ticket", "login_user_icon", "login_pass_icon",
              "chat_h14", "d13_preview"]
    return [n for n in names if n in images]


def make_sheet(images: dict[str, str]) -> None:
    source = ROOT / "tools" / "contact-sheet"
    with tempfile.TemporaryDirectory() as build:
        subprocess.run(["cmake", "-S", str(source), "-B", build, "-G", "Ninja",
                        "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", build], check=True, stdout=subprocess.DEVNULL)
        files = [str(IMAGES / f"{n}.svg") for n in sheet_names(images)]
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([str(Path(build) / "contact-sheet"), str(SHEET), *files], check=True,
                       env=env)


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--sheet", action="store_true", help="also render tools/contact-sheet.png")
    args = parser.parse_args()
    counts = read_counts()
    images = catalogue(counts)
    write_images(images)
    size = sum(len(s.encode()) for s in images.values())
    print(f"{len(images)} images, {size // 1024} KB, decks {counts.decks}, tables {counts.tables}, "
          f"card backs {counts.card_backs}, backgrounds {counts.backgrounds}, "
          f"themes {', '.join(counts.themes) or 'none'}")
    if args.sheet:
        make_sheet(images)
        print(f"wrote {SHEET.relative_to(ROOT)}")


if __name__ == "__main__":
    main()
