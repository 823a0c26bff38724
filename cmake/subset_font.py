#!/usr/bin/env python3
"""Writes a copy of a TrueType font that keeps only what the game rasterises: the outlines
of the printable ASCII characters (and the glyphs they are built of), with the tables a
rasteriser reads. Glyph numbers, metrics and outlines stay byte for byte as they were, so
every kept glyph comes out with the same pixels; the other glyphs are left empty. As the
font's licence asks of a changed copy, it is renamed ("... derivative tovekin").

    subset_font.py IN.ttf OUT.ttf [CHARACTERS]

CHARACTERS, if given, keeps those characters' glyphs instead of the printable ASCII ones
(the browser's start screen draws only digits).
"""
import struct
import sys

KEPT_TABLES = (b"OS/2", b"cmap", b"glyf", b"head", b"hhea", b"hmtx", b"loca", b"maxp", b"name")
CODEPOINTS = range(32, 127)
DERIVATIVE = " derivative tovekin"


def tables_of(font):
    count = struct.unpack_from(">H", font, 4)[0]
    tables = {}
    for i in range(count):
        tag, _, offset, length = struct.unpack_from(">4sIII", font, 12 + 16 * i)
        tables[tag] = font[offset:offset + length]
    return tables


def glyph_of(cmap, codepoint):
    """The glyph of a codepoint by the Windows Unicode BMP subtable (format 4)."""
    count = struct.unpack_from(">H", cmap, 2)[0]
    for i in range(count):
        platform, encoding, offset = struct.unpack_from(">HHI", cmap, 4 + 8 * i)
        if (platform, encoding) == (3, 1) and struct.unpack_from(">H", cmap, offset)[0] == 4:
            break
    else:
        sys.exit("subset_font: no Unicode BMP character map")
    segments = struct.unpack_from(">H", cmap, offset + 6)[0] // 2
    ends = offset + 14
    starts = ends + 2 * segments + 2
    deltas = starts + 2 * segments
    ranges = deltas + 2 * segments
    for s in range(segments):
        end, start = (struct.unpack_from(">H", cmap, at + 2 * s)[0] for at in (ends, starts))
        if start <= codepoint <= end:
            delta = struct.unpack_from(">h", cmap, deltas + 2 * s)[0]
            range_offset = struct.unpack_from(">H", cmap, ranges + 2 * s)[0]
            if range_offset == 0:
                return (codepoint + delta) & 0xFFFF
            at = ranges + 2 * s + range_offset + 2 * (codepoint - start)
            glyph = struct.unpack_from(">H", cmap, at)[0]
            return (glyph + delta) & 0xFFFF if glyph else 0
    return 0


def components(glyph):
    """The glyphs a composite glyph is made of."""
    if len(glyph) < 10 or struct.unpack_from(">h", glyph, 0)[0] >= 0:
        return []
    found, at = [], 10
    while True:
        flags, index = struct.unpack_from(">HH", glyph, at)
        found.append(index)
        at += 4 + (4 if flags & 0x1 else 2)
        at += 8 if flags & 0x80 else 4 if flags & 0x40 else 2 if flags & 0x8 else 0
        if not flags & 0x20:
            return found


def renamed(name):
    """The name table with the family's names marked as a derivative (UTF-16 names only)."""
    count, strings = struct.unpack_from(">HH", name, 2)
    records, texts = [], []
    for i in range(count):
        platform, encoding, language, name_id, length, offset = struct.unpack_from(
            ">HHHHHH", name, 6 + 12 * i)
        text = name[strings + offset:strings + offset + length]
        if platform != 3:
            continue  # the Windows names are the ones rasterisers and systems read
        if name_id in (1, 3, 4, 16):
            text = (text.decode("utf-16-be") + DERIVATIVE).encode("utf-16-be")
        elif name_id == 6:
            text = (text.decode("utf-16-be") + DERIVATIVE.replace(" ", "-")).encode("utf-16-be")
        records.append((platform, encoding, language, name_id, text))
    head = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    body, offset = b"", 0
    for platform, encoding, language, name_id, text in records:
        head += struct.pack(">HHHHHH", platform, encoding, language, name_id, len(text), offset)
        body += text
        offset += len(text)
    return head + body


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def main(source, target, characters=None):
    font = open(source, "rb").read()
    tables = tables_of(font)
    long_offsets = struct.unpack_from(">h", tables[b"head"], 50)[0] == 1
    glyphs = struct.unpack_from(">H", tables[b"maxp"], 4)[0]
    loca = tables[b"loca"]
    offsets = (struct.unpack_from(">%dI" % (glyphs + 1), loca) if long_offsets else
               [2 * o for o in struct.unpack_from(">%dH" % (glyphs + 1), loca)])
    glyf = tables[b"glyf"]
    glyph = lambda g: glyf[offsets[g]:offsets[g + 1]]

    codepoints = [ord(c) for c in characters] if characters else CODEPOINTS
    wanted = {0} | {glyph_of(tables[b"cmap"], c) for c in codepoints}
    todo = list(wanted)
    while todo:
        for part in components(glyph(todo.pop())):
            if part not in wanted:
                wanted.add(part)
                todo.append(part)

    new_glyf, new_offsets = b"", []
    for g in range(glyphs):
        new_offsets.append(len(new_glyf))
        if g in wanted:
            new_glyf += glyph(g)
    new_offsets.append(len(new_glyf))
    tables[b"glyf"] = new_glyf
    tables[b"loca"] = (struct.pack(">%dI" % len(new_offsets), *new_offsets) if long_offsets else
                       struct.pack(">%dH" % len(new_offsets), *(o // 2 for o in new_offsets)))
    tables[b"name"] = renamed(tables[b"name"])
    head = bytearray(tables[b"head"])
    head[8:12] = b"\0\0\0\0"  # the whole font's checksum adjustment, set below
    tables[b"head"] = bytes(head)

    kept = sorted(tag for tag in tables if tag in KEPT_TABLES)
    power = 1 << (len(kept).bit_length() - 1)
    out = struct.pack(">IHHHH", 0x00010000, len(kept), 16 * power,
                      power.bit_length() - 1, 16 * len(kept) - 16 * power)
    offset = len(out) + 16 * len(kept)
    directory, body = b"", b""
    for tag in kept:
        data = tables[tag]
        directory += struct.pack(">4sIII", tag, checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    out += directory + body
    out = bytearray(out)
    head_offset = struct.unpack_from(">I", out, 12 + 16 * kept.index(b"head") + 8)[0]
    struct.pack_into(">I", out, head_offset + 8, (0xB1B0AFBA - checksum(bytes(out))) & 0xFFFFFFFF)
    open(target, "wb").write(out)


if __name__ == "__main__":
    main(*sys.argv[1:4])
