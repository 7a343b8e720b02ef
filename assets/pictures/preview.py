#!/usr/bin/python3
"""Writes a scaled-up contact sheet of the sprite sheet over a floor colour, for looking at the art."""
import sys
from PIL import Image

src = sys.argv[1] if len(sys.argv) > 1 else 'res/texture/chara.png'
dst = sys.argv[2] if len(sys.argv) > 2 else '/tmp/art-preview.png'
rows = [int(r) for r in sys.argv[3].split(',')] if len(sys.argv) > 3 else list(range(16))
scale = 4
sheet = Image.open(src).convert('RGBA')
out = Image.new('RGBA', (16 * 16 * scale + 15, len(rows) * 16 * scale + len(rows) - 1), (20, 20, 20, 255))
for i, r in enumerate(rows):
    for c in range(16):
        cell = sheet.crop((c * 16, r * 16, c * 16 + 16, r * 16 + 16)).resize((16 * scale, 16 * scale), Image.NEAREST)
        bg = Image.new('RGBA', cell.size, (66, 52, 56, 255) if (r + c) % 2 else (58, 46, 52, 255))
        bg.alpha_composite(cell)
        out.paste(bg, (c * (16 * scale + 1), i * (16 * scale + 1)))
out.convert('RGB').save(dst)
