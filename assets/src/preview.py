"""Shows pictures enlarged on a neutral background: preview.py OUT.png FILE..."""
import sys
from PIL import Image

scale = 8
ims = [Image.open(p).convert("RGBA") for p in sys.argv[2:]]
w = sum(i.width * scale + 16 for i in ims) + 16
h = max(i.height for i in ims) * scale + 32
out = Image.new("RGBA", (w, h), (150, 150, 150, 255))
x = 16
for i in ims:
    big = i.resize((i.width * scale, i.height * scale), Image.NEAREST)
    out.alpha_composite(big, (x, 16))
    x += big.width + 16
out.convert("RGB").save(sys.argv[1])
