"""Regenerates every picture and sound in assets/ and docs/art-sheet.png.

Usage: make_assets.py REPOSITORY_ROOT. Deterministic: fixed random seeds, fixed
encoder stream serials.
"""

import sys
from pathlib import Path

from PIL import Image

import art_sheet
import carrot
import critters
import ending
import kitty
import machines
import nibly
import palette as pal
import sounds
import thanks
import tiles
from pixel import save_rgb, save_rgba

# name: (picture maker, opaque)
SPRITES = {
    "carrot": (carrot.carrot, False),
    "crawler": (critters.crawler, False),
    "armored_crawler": (lambda: critters.crawler(armored=True), False),
    "jumper": (critters.jumper, False),
    "armored_jumper": (lambda: critters.jumper(armored=True), False),
    "flyer": (critters.flyer, False),
    "armored_flyer": (lambda: critters.flyer(armored=True), False),
    "turret_base": (machines.turret_base, True),
    "turret_gun": (machines.turret_gun, False),
    "boss_body": (machines.boss_body, True),
    "boss_panel_a": (lambda: machines.boss_panel((0, 0, 0)), False),
    "boss_panel_b": (lambda: machines.boss_panel(pal.MAGENTA[1]), False),
    "nibly": (nibly.nibly, False),
    "kitty": (kitty.kitty, False),
    "kitty_claw": (lambda: kitty.kitty(claw=True), False),
    "bullet": (machines.bullet, False),
    "rocket": (machines.rocket, False),
    "ending_photo": (ending.ending_photo, True),
    "thanks_layer": (thanks.thanks_layer, False),
    "icon": (nibly.icon, False),
}


def main(root):
    assets = root / "assets"
    (assets / "tiles").mkdir(parents=True, exist_ok=True)
    pictures = {}
    for name, (make, is_opaque) in SPRITES.items():
        img = make()
        (save_rgb if is_opaque else save_rgba)(img, assets / f"{name}.png")
        pictures[name] = img
    friends = [nibly.nibly_in(c) for c in (pal.NIBLY_ORANGE, pal.NIBLY_CREAM, pal.NIBLY_GREY)]
    tile_pictures = tiles.all_tiles(pictures["nibly"], pictures["crawler"], friends)
    for name, img in tile_pictures.items():
        save_rgb(img, assets / "tiles" / f"{name}.png")
    sounds.write_ogg(sounds.talk(), assets / "talk.ogg", serial=1)
    sounds.write_ogg(sounds.jump(), assets / "jump.ogg", serial=2)

    def load(path):
        return Image.open(path)

    big = {"boss_body", "ending_photo", "thanks_layer"}
    sections = [
        ("Sprites", [(f"{n}.png", load(assets / f"{n}.png")) for n in SPRITES if n not in big]),
        ("Tiles (the tree kinds show the dirt pictures)",
         [(f"tiles/{n}.png", load(assets / "tiles" / f"{n}.png")) for n in tile_pictures]),
        ("Boss body", [("boss_body.png", load(assets / "boss_body.png"))]),
        ("Ending", [("ending_photo.png", load(assets / "ending_photo.png"))]),
        ("", [("thanks_layer.png", load(assets / "thanks_layer.png"))]),
    ]
    (root / "docs").mkdir(exist_ok=True)
    art_sheet.art_sheet(sections).save(root / "docs" / "art-sheet.png", optimize=True)


if __name__ == "__main__":
    main(Path(sys.argv[1]).resolve())
