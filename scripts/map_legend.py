"""The map legend of the levels drawn as text (levels/src/map-legend), for the scripts that
draw levels: scripts/make-levels and tests/fuzz/make-seeds."""

import pathlib

LEGEND = pathlib.Path(__file__).resolve().parent.parent / "levels" / "src" / "map-legend"


class LegendError(Exception):
    pass


def read_legend(path=LEGEND):
    """{char: kind} of the tiles, {char: suffix} of the solid tiles (the level's top or fill
    kind, then the suffix), {char: kind} of the enemies, and {role: char} of the start, the
    finish and the carrot."""
    fixed, skinned, enemies, roles = {}, {}, {}, {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        if not line or line.startswith("//"):
            continue
        ch, what = line[0], line[1:].split()
        if what[0] == "tile":
            fixed[ch] = what[1]
        elif what[0] == "solid":
            skinned[ch] = "" if what[1] == "-" else what[1]
        elif what[0] == "enemy":
            enemies[ch] = what[1]
        elif what[0] in ("start", "finish", "carrot"):
            roles[what[0]] = ch
        else:
            raise LegendError(f"{path.name}:{number}: unknown legend entry {line!r}")
    return fixed, skinned, enemies, roles
