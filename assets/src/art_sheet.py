"""docs/art-sheet.png: every picture at twice its size on a neutral background, labelled."""

from PIL import Image, ImageDraw, ImageFont

BACKGROUND = (184, 184, 184)
FRAME = (96, 96, 96)
FONT_PATH = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
WIDTH = 1816
MARGIN = 24
SCALE = 2


def art_sheet(sections):
    """sections: list of (title, [(label, PIL image)]). Returns the sheet."""
    font = ImageFont.truetype(FONT_PATH, 14)
    title_font = ImageFont.truetype(FONT_PATH, 22)
    # First pass: place every picture, flowing left to right.
    placed, titles = [], []
    y = MARGIN
    for title, items in sections:
        titles.append((title, y))
        y += 34
        x, row_h = MARGIN, 0
        for label, im in items:
            w, h = im.width * SCALE, im.height * SCALE
            cell_w = max(w, int(font.getlength(label)) + 4)
            if x + cell_w > WIDTH - MARGIN and x > MARGIN:
                x, y = MARGIN, y + row_h + 26
                row_h = 0
            placed.append((label, im, x, y, cell_w))
            x += cell_w + 18
            row_h = max(row_h, h)
        y += row_h + 26 + 20
    sheet = Image.new("RGB", (WIDTH, y + MARGIN), BACKGROUND)
    draw = ImageDraw.Draw(sheet)
    for title, ty in titles:
        draw.text((MARGIN, ty), title, fill=(30, 30, 30), font=title_font)
    for label, im, x, y, cell_w in placed:
        big = im.convert("RGBA").resize((im.width * SCALE, im.height * SCALE), Image.NEAREST)
        draw.rectangle([x - 1, y - 1, x + big.width, y + big.height], outline=FRAME)
        sheet.paste(big, (x, y), big)
        draw.text((x, y + big.height + 4), label, fill=(20, 20, 20), font=font)
    return sheet
