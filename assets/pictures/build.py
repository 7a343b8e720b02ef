#!/usr/bin/python3
"""Builds every picture of res/texture/ from the text sources beside this script; same output on every run."""
import math
import os
import re
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
OUT = os.path.join(ROOT, 'res', 'texture')

CELL = 16
FONT_JP = '/usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf'
FONT_LATIN = '/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf'


# ---------------------------------------------------------------- helpers

def save_png(img, name):
    # No metadata chunks and a fixed compression level keep the bytes identical across runs.
    img.save(os.path.join(OUT, name), 'PNG', optimize=False, compress_level=9)


def parse_colour(text):
    text = text.strip().lstrip('#')
    if len(text) == 6:
        text += 'ff'
    if len(text) != 8:
        raise ValueError('bad colour ' + text)
    return tuple(int(text[i:i + 2], 16) for i in range(0, 8, 2))


def read_palette_lines(lines):
    pal = {}
    for line in lines:
        line = line.split('#', 1)[0].rstrip() if not line.startswith('#') else ''
        if not line.strip():
            continue
        ch, col = line.split()[:2]
        pal[ch] = parse_colour(col)
    return pal


def rgba(array):
    return Image.fromarray(np.clip(array, 0, 255).astype(np.uint8), 'RGBA')


# ---------------------------------------------------------------- sprite sheet from character grids

def outline(grid, colour):
    """Rings the opaque pixels of a 16 x 16 RGBA array with one pixel of colour (4-neighbourhood)."""
    alpha = grid[:, :, 3] > 0
    ring = np.zeros_like(alpha)
    ring[1:, :] |= alpha[:-1, :]
    ring[:-1, :] |= alpha[1:, :]
    ring[:, 1:] |= alpha[:, :-1]
    ring[:, :-1] |= alpha[:, 1:]
    ring &= ~alpha
    out = grid.copy()
    out[ring] = colour
    return out


def load_sprite_file(path, base_palette):
    """Returns {cell number: 16 x 16 x 4 uint8 array} for one sprite source file."""
    palette = dict(base_palette)
    edge = parse_colour('1a1020')
    fills = {}      # cell -> char grid (list of 16 strings) before outlining
    edges = {}      # cell -> outline colour or None
    faded = set()   # cells drawn washed out (the remains of a defeated unit)
    lines = open(path, encoding='utf-8').read().split('\n')
    i = 0
    current = None
    row = 0
    while i < len(lines):
        line = lines[i].rstrip()
        i += 1
        if not line or line.startswith('#'):
            continue
        words = line.split()
        if words[0] == 'outline':
            edge = None if words[1] == 'none' else parse_colour(words[1])
        elif words[0] == 'palette':
            block = []
            while lines[i].strip() != 'end':
                block.append(lines[i])
                i += 1
            i += 1
            palette.update(read_palette_lines(block))
        elif words[0] == 'cell':
            current = int(words[1])
            grid = [['.'] * CELL for _ in range(CELL)]
            row = 0
            w = 2
            while w < len(words):
                op = words[w]
                if op == 'from':
                    grid = [list(r) for r in fills[int(words[w + 1])]]
                    w += 2
                elif op == 'shift':
                    dx, dy = int(words[w + 1]), int(words[w + 2])
                    moved = [['.'] * CELL for _ in range(CELL)]
                    for y in range(CELL):
                        for x in range(CELL):
                            sy, sx = y - dy, x - dx
                            if 0 <= sy < CELL and 0 <= sx < CELL:
                                moved[y][x] = grid[sy][sx]
                    grid = moved
                    w += 3
                elif op == 'fliph':
                    grid = [r[::-1] for r in grid]
                    w += 1
                elif op == 'flipv':
                    grid = grid[::-1]
                    w += 1
                elif op == 'fade':
                    faded.add(current)
                    w += 1
                elif op == 'rows':
                    row = int(words[w + 1])
                    w += 2
                else:
                    raise ValueError(f'{path}: unknown operation {op}')
            fills[current] = grid
            edges[current] = edge
        elif len(line) == CELL and ' ' not in line and current is not None:
            if row >= CELL:
                raise ValueError(f'{path}: cell {current} has more than {CELL} rows')
            fills[current][row] = list(line)
            row += 1
        else:
            raise ValueError(f'{path}: cannot read line {i}: {line!r}')
    cells = {}
    for n, grid in fills.items():
        arr = np.zeros((CELL, CELL, 4), np.uint8)
        for y in range(CELL):
            for x in range(CELL):
                arr[y, x] = palette[grid[y][x]]
        if edges[n] is not None:
            arr = outline(arr, edges[n])
        if n in faded:
            # The rim fades with the body, or a light rim would keep the remains as bright as the living.
            rgb = arr[:, :, :3].astype(np.float64)
            grey = rgb.mean(axis=2, keepdims=True)
            arr[:, :, :3] = (0.5 * rgb + 0.3 * grey).astype(np.uint8)
        cells[n] = arr
    return cells


def shadow_cell():
    """A soft translucent ellipse resting on the bottom rows, under a unit's feet."""
    arr = np.zeros((CELL, CELL, 4), np.float64)
    for y in range(CELL):
        for x in range(CELL):
            d = ((x + 0.5 - 8) / 6.5) ** 2 + ((y + 0.5 - 13) / 2.6) ** 2
            a = max(0.0, 1 - d) ** 0.7
            arr[y, x] = (10, 4, 14, 150 * a)
    return arr.astype(np.uint8)


def star_cell(angle, points, inner, outer, core, tip, glow):
    """One frame of a spinning star, drawn at 8x and reduced so the edges stay clean."""
    s = 8
    img = Image.new('RGBA', (CELL * s, CELL * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    c = CELL * s / 2
    d.ellipse([c - 5.5 * s, c - 5.5 * s, c + 5.5 * s, c + 5.5 * s], fill=glow)
    poly = []
    for k in range(points * 2):
        r = outer if k % 2 == 0 else inner
        a = angle + k * math.pi / points
        poly.append((c + r * s * math.cos(a), c + r * s * math.sin(a)))
    d.polygon(poly, fill=tip)
    poly2 = [(c + (px - c) * 0.55, c + (py - c) * 0.55) for px, py in poly]
    d.polygon(poly2, fill=core)
    return np.array(img.resize((CELL, CELL), Image.LANCZOS))


def shot_cells():
    """Row 0, cells 8-15: a golden four-pointed spark turning an eighth of its symmetry per frame."""
    cells = {}
    for k in range(8):
        a = k * (math.pi / 2) / 8
        cells[8 + k] = star_cell(a, 4, 1.6, 7.0 - (k % 2) * 0.6, (255, 255, 240, 255),
                                 (255, 210, 80, 255), (255, 170, 60, 70))
    return cells


def special_cells():
    """Row 1, cells 8-15: a pale cyan orb with two sparks circling it, half a turn over the eight frames."""
    cells = {}
    s = 8
    for k in range(8):
        img = Image.new('RGBA', (CELL * s, CELL * s), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        c = CELL * s / 2
        pulse = 0.4 * math.sin(k * 2 * math.pi / 8)
        d.ellipse([c - 7.4 * s, c - 7.4 * s, c + 7.4 * s, c + 7.4 * s], fill=(110, 220, 255, 60))
        r = (4.6 + pulse) * s
        d.ellipse([c - r, c - r, c + r, c + r], fill=(60, 170, 240, 255))
        r = (3.2 + pulse) * s
        d.ellipse([c - r, c - r, c + r, c + r], fill=(170, 240, 255, 255))
        d.ellipse([c - 1.6 * s, c - 2.2 * s, c + 0.4 * s, c - 0.4 * s], fill=(255, 255, 255, 255))
        for j in range(2):
            a = k * math.pi / 8 + j * math.pi
            px, py = c + 6.0 * s * math.cos(a), c + 6.0 * s * math.sin(a)
            d.ellipse([px - 1.5 * s, py - 1.5 * s, px + 1.5 * s, py + 1.5 * s], fill=(255, 255, 255, 255))
        cells[24 + k] = np.array(img.resize((CELL, CELL), Image.LANCZOS))
    return cells


def build_sheet():
    base = read_palette_lines(open(os.path.join(HERE, 'palette.txt'), encoding='utf-8').read().split('\n'))
    cells = {}
    folder = os.path.join(HERE, 'sprites')
    for name in sorted(os.listdir(folder)):
        if name.endswith('.txt'):
            cells.update(load_sprite_file(os.path.join(folder, name), base))
    cells.update(shot_cells())
    cells.update(special_cells())
    cells[192] = shadow_cell()
    sheet = np.zeros((CELL * 16, CELL * 16, 4), np.uint8)
    for n, arr in cells.items():
        y, x = (n // 16) * CELL, (n % 16) * CELL
        sheet[y:y + CELL, x:x + CELL] = arr
    save_png(Image.fromarray(sheet, 'RGBA'), 'chara.png')
    return cells


# ---------------------------------------------------------------- small pictures made from sprite cells

def single_cell_picture(path):
    base = read_palette_lines(open(os.path.join(HERE, 'palette.txt'), encoding='utf-8').read().split('\n'))
    return load_sprite_file(path, base)[0]


def upscale(arr, factor):
    return Image.fromarray(arr, 'RGBA').resize((arr.shape[1] * factor, arr.shape[0] * factor), Image.NEAREST)


HINTS = {1: 'takoshirataki.png', 2: 'ghoul.png', 3: 'lengspider.png', 4: 'moonbeast.png', 5: 'gug.png',
         6: 'shantak.png', 7: 'nightgaunt.png', 8: 'shoggoth.png'}


def build_hints(cells):
    # Inline pictures of the end-screen hints: the first walking frame, doubled to 32 x 32.
    for kind, name in HINTS.items():
        save_png(upscale(cells[16 * kind], 2), name)


def build_icon(cells):
    # Window icon: a takoshirataki on magenta, which the program keys out.
    img = Image.new('RGB', (32, 32), (255, 0, 255))
    sprite = upscale(cells[16], 2)
    img.paste(sprite.convert('RGB'), (0, -2), sprite.getchannel('A').point(lambda a: 255 if a > 127 else 0))
    img.save(os.path.join(OUT, 'nyar32.bmp'), 'BMP')


def build_hud_icon(cells):
    # Shirataki counter icon: the bundle at double size followed by a multiplication sign.
    img = Image.new('RGBA', (64, 32), (0, 0, 0, 0))
    img.alpha_composite(upscale(cells[176], 2), (0, 2))
    d = ImageDraw.Draw(img)
    for w, col in ((6, (20, 14, 24, 255)), (3, (246, 242, 234, 255))):
        d.line([(40, 10), (54, 24)], fill=col, width=w)
        d.line([(40, 24), (54, 10)], fill=col, width=w)
    save_png(img, 'shirataki.png')


# ---------------------------------------------------------------- procedural pictures

def smoothstep(e0, e1, x):
    t = np.clip((x - e0) / (e1 - e0), 0, 1)
    return t * t * (3 - 2 * t)


def build_back():
    """The room: wooden floor with a worn rug, stone walls, a dark band at the top for the HUD."""
    W, H = 640, 480
    rng = np.random.default_rng(1234)
    img = np.zeros((H, W, 3), np.float64)
    yy, xx = np.mgrid[0:H, 0:W]
    # Floor planks, 16 high, staggered seams, each plank its own shade with a lengthwise grain.
    floor = np.zeros((H, W, 3))
    base = np.array([80, 58, 54], np.float64)
    for row in range(H // 16):
        y0 = row * 16
        x = -int(rng.integers(0, 160))
        while x < W:
            length = int(rng.integers(96, 200))
            shade = rng.uniform(0.85, 1.1)
            tint = np.array([rng.uniform(0.97, 1.03), 1.0, rng.uniform(0.96, 1.04)])
            x0, x1 = max(x, 0), min(x + length, W)
            if x1 > x0:
                seg = floor[y0:y0 + 16, x0:x1]
                seg[:] = base * shade * tint
                grain = rng.normal(0, 1, 16)
                grain = np.convolve(grain, [0.25, 0.5, 0.25], 'same')
                seg *= (1 + 0.05 * grain)[:, None, None]
                seg[:, :1] *= 0.55          # seam between planks along the row
                if x > 0 and x0 == x:
                    seg[:, :1] = base * 0.45
            x += length
        floor[y0:y0 + 1] *= 0.5             # gap between rows of planks
        floor[y0 + 1:y0 + 2] *= 1.08        # lit edge of the next plank
    knots = rng.normal(0, 1, (H, W))
    floor *= (1 + 0.025 * knots)[:, :, None]
    img[:] = floor
    # A worn rug in the middle of the room.
    rx0, ry0, rx1, ry1 = 136, 150, 504, 402
    inside = (xx >= rx0) & (xx < rx1) & (yy >= ry0) & (yy < ry1)
    rug = np.array([70, 30, 42], np.float64)
    border = inside & ~((xx >= rx0 + 12) & (xx < rx1 - 12) & (yy >= ry0 + 12) & (yy < ry1 - 12))
    trim = inside & ~border & ~((xx >= rx0 + 16) & (xx < rx1 - 16) & (yy >= ry0 + 16) & (yy < ry1 - 16))
    rug_img = np.broadcast_to(rug, (H, W, 3)).copy()
    # Diamond lattice woven into the field of the rug.
    lattice = (np.abs(((xx - 320) + (yy - 276)) % 32 - 16) < 1) | (np.abs(((xx - 320) - (yy - 276)) % 32 - 16) < 1)
    rug_img[lattice] = rug * 1.18
    medallion = ((xx - 320) / 70.0) ** 2 + ((yy - 276) / 46.0) ** 2
    rug_img[(medallion < 1) & (medallion > 0.9)] = np.array([116, 86, 52])
    rug_img[medallion <= 0.9] = rug * 0.85
    rug_img[border] = np.array([52, 24, 40])
    rug_img[trim] = np.array([124, 92, 56])
    # Diamonds along the border.
    bpat = border & ((np.abs((xx - rx0) % 24 - 12) + np.abs(np.minimum(yy - ry0, ry1 - 1 - yy).clip(0, 12) - 6)) < 5)
    bpat |= border & ((np.abs((yy - ry0) % 24 - 12) + np.abs(np.minimum(xx - rx0, rx1 - 1 - xx).clip(0, 12) - 6)) < 5)
    rug_img[bpat] = np.array([100, 52, 62])
    wear = rng.normal(0, 1, (H, W))
    wear = np.array(Image.fromarray(((wear * 30) + 128).clip(0, 255).astype(np.uint8)).filter(ImageFilter.GaussianBlur(6)),
                    np.float64) / 128.0
    rug_img *= (0.82 + 0.18 * wear)[:, :, None] * (1 + 0.05 * knots)[:, :, None]
    img[inside] = rug_img[inside]
    # Fringe at the short ends of the rug.
    for fx0, fx1 in ((rx0 - 5, rx0), (rx1, rx1 + 5)):
        fr = (xx >= fx0) & (xx < fx1) & (yy >= ry0 + 2) & (yy < ry1 - 2) & (yy % 3 != 0)
        img[fr] = np.array([170, 150, 120])
    # Stone walls: left, right and bottom rims, and the top band that carries the HUD.
    stone = np.array([40, 34, 48], np.float64)
    noise = rng.normal(0, 1, (H, W))

    def bricks(mask, bw, bh, colour, offset):
        region = np.broadcast_to(colour, (H, W, 3)).copy()
        row = (yy + offset) // bh
        joint = ((yy + offset) % bh == 0) | (((xx + (row % 2) * (bw // 2)) % bw) == 0)
        shade = 1 + 0.06 * np.sin(row * 12.9898 + ((xx + (row % 2) * (bw // 2)) // bw) * 78.233)
        region *= shade[:, :, None]
        region[joint] *= 0.6
        region *= (1 + 0.04 * noise)[:, :, None]
        img[mask] = region[mask]

    top = yy < 48
    side = (xx < 16) | (xx >= 624) | (yy >= 472)
    bricks(top, 48, 12, stone * 0.8, 0)
    bricks(side & ~top, 16, 16, stone, 0)
    # Top band darkens upward so the HUD text stays readable.
    fade = np.clip(yy / 48.0, 0, 1)
    img[top] *= (0.45 + 0.4 * fade[top])[:, None]
    # Skirting board between the top wall and the floor, and shadows cast by the walls.
    skirt = (yy >= 44) & (yy < 50) & (xx >= 16) & (xx < 624)
    img[skirt] = np.array([60, 40, 34]) * np.where(yy[skirt] == 44, 1.4, 1.0)[:, None]
    inner = (xx >= 16) & (xx < 624) & (yy >= 50) & (yy < 472) & ~inside
    shadow = np.minimum.reduce([np.clip((xx - 16) / 10.0, 0, 1), np.clip((623 - xx) / 10.0, 0, 1),
                                np.clip((yy - 50) / 12.0, 0, 1), np.clip((471 - yy) / 8.0, 0, 1)])
    img[(xx >= 16) & (xx < 624) & (yy >= 50) & (yy < 472)] *= (0.55 + 0.45 * shadow[(xx >= 16) & (xx < 624) & (yy >= 50) & (yy < 472)])[:, None]
    del inner
    # Edges of the walls catch a little light.
    img[(xx == 15) & (yy >= 48) & (yy < 472)] = stone * 1.5
    img[(xx == 624) & (yy >= 48) & (yy < 472)] = stone * 1.5
    img[(yy == 472) & (xx >= 15) & (xx <= 624)] = stone * 1.5
    # Room light: brighter in the middle, dim in the corners.
    d = np.sqrt(((xx - 320) / 420.0) ** 2 + ((yy - 270) / 330.0) ** 2)
    img *= (1.12 - 0.55 * d ** 2)[:, :, None].clip(0.5, 1.2)
    room = rgba(np.dstack([img, np.full((H, W), 255.0)]))
    room.alpha_composite(supersampled((W, H), cobwebs))
    save_png(room.convert('RGB'), 'back.png')


def cobwebs(d, f):
    # Faint webs in the two upper corners of the room: spokes from the corner joined by sagging threads.
    thread = (210, 206, 220, 80)
    for cx, sign in ((16, 1), (623, -1)):
        cy = 50
        spokes = [math.radians(a) for a in (0, 22, 45, 68, 90)]
        ends = [(cx + sign * 54 * math.cos(a), cy + 54 * math.sin(a)) for a in spokes]
        for ex, ey in ends:
            d.line([(cx * f, cy * f), (ex * f, ey * f)], fill=thread, width=f)
        for r in (12, 24, 36, 48):
            pts = [(cx + sign * r * math.cos(a), cy + r * math.sin(a)) for a in spokes]
            for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
                mx, my = (x0 + x1) / 2, (y0 + y1) / 2
                sag = 0.18
                mx -= sign * sag * (mx - cx)
                my -= sag * (my - cy)
                d.line([(x0 * f, y0 * f), (mx * f, my * f), (x1 * f, y1 * f)], fill=thread, width=f)


def build_curtain():
    """A heavy red stage curtain with folds, a valance and a golden fringe; fully opaque."""
    W, H = 640, 480
    yy, xx = np.mgrid[0:H, 0:W].astype(np.float64)
    fold = (0.5 + 0.5 * np.sin(xx * 2 * np.pi / 40.0 + 1.3 * np.sin(xx / 53.0))) ** 1.5
    fold = 0.35 + 0.65 * fold
    sway = 1 + 0.08 * np.sin(yy / 37.0 + xx / 90.0)
    img = np.array([150, 22, 40], np.float64) * (fold * sway)[:, :, None]
    img *= (0.75 + 0.25 * (yy / H))[:, :, None]
    gold = np.array([220, 176, 80], np.float64)
    # Valance across the top with a scalloped lower edge, gold-trimmed.
    scallop = 60 + 10 * np.abs(np.sin(xx * np.pi / 80.0))
    val = yy < scallop
    valance = np.array([110, 14, 30], np.float64) * (0.8 + 0.2 * np.cos(yy / 8.0))[:, :, None]
    img[val] = valance[val]
    img[(yy >= scallop - 4) & (yy < scallop)] = gold
    img[(yy >= 8) & (yy < 12)] = gold * 0.9
    # Tassels hanging from the valance points.
    for cx in range(0, W + 1, 80):
        t = (np.abs(xx - cx) < 2 + (yy - 62) / 5.0) & (yy >= 62) & (yy < 84)
        img[t] = gold * (0.75 + 0.25 * np.cos((xx[t] - cx) / 3.0))[:, None]
    # Golden fringe along the bottom edge.
    img[(yy >= H - 22) & (yy < H - 18)] = gold
    fringe = (yy >= H - 18) & (xx.astype(int) % 4 < 2)
    img[(yy >= H - 18) & ~fringe] = np.array([60, 8, 18])
    img[fringe] = gold * 0.8
    out = np.dstack([img, np.full((H, W), 255.0)])
    save_png(rgba(out).convert('RGB'), 'curtain.png')


def build_blackring():
    """A black ring with soft edges; clear inside and outside."""
    S = 256
    yy, xx = np.mgrid[0:S, 0:S]
    r = np.sqrt((xx + 0.5 - S / 2) ** 2 + (yy + 0.5 - S / 2) ** 2)
    a = smoothstep(96, 104, r) * (1 - smoothstep(120, 127, r))
    glow = 0.35 * np.exp(-((r - 96) / 6.0) ** 2) * (r < 100)
    out = np.zeros((S, S, 4))
    out[..., 0] = 60 * glow / np.maximum(a + glow, 1e-6)
    out[..., 1] = 20 * glow / np.maximum(a + glow, 1e-6)
    out[..., 2] = 90 * glow / np.maximum(a + glow, 1e-6)
    out[..., 3] = 255 * np.clip(a + glow, 0, 1)
    save_png(rgba(out), 'blackring.png')


def supersampled(size, draw, factor=4):
    big = Image.new('RGBA', (size[0] * factor, size[1] * factor), (0, 0, 0, 0))
    draw(ImageDraw.Draw(big), factor)
    return big.resize(size, Image.LANCZOS)


def build_timer():
    """The countdown dial (ring, ticks, a lit quarter) and its hand, which points up at rest."""
    S = 192
    c = S / 2

    def dial(d, f):
        d.ellipse([(c - 90) * f, (c - 90) * f, (c + 90) * f, (c + 90) * f], fill=(20, 14, 30, 255))
        d.ellipse([(c - 84) * f, (c - 84) * f, (c + 84) * f, (c + 84) * f], fill=(240, 236, 250, 255))
        d.ellipse([(c - 76) * f, (c - 76) * f, (c + 76) * f, (c + 76) * f], fill=(60, 44, 90, 255))
        for k in range(12):
            a = k * math.pi / 6
            r0 = 56 if k % 3 == 0 else 64
            w = 8 if k % 3 == 0 else 4
            d.line([((c + r0 * math.sin(a)) * f, (c - r0 * math.cos(a)) * f),
                    ((c + 72 * math.sin(a)) * f, (c - 72 * math.cos(a)) * f)], fill=(240, 236, 250, 255), width=w * f)

    def hand(d, f):
        pts = [(c - 7, c + 14), (c - 4, c - 64), (c, c - 74), (c + 4, c - 64), (c + 7, c + 14)]
        d.polygon([(x * f, y * f) for x, y in pts], fill=(20, 14, 30, 255))
        inner = [(c - 4, c + 11), (c - 2, c - 62), (c, c - 68), (c + 2, c - 62), (c + 4, c + 11)]
        d.polygon([(x * f, y * f) for x, y in inner], fill=(255, 210, 80, 255))
        d.ellipse([(c - 11) * f, (c - 11) * f, (c + 11) * f, (c + 11) * f], fill=(20, 14, 30, 255))
        d.ellipse([(c - 7) * f, (c - 7) * f, (c + 7) * f, (c + 7) * f], fill=(255, 210, 80, 255))

    save_png(supersampled((S, S), dial), 'timer.png')
    save_png(supersampled((S, S), hand), 'timerhand.png')


def build_target():
    """The aim beam: a faint dotted line, clear at its bottom so it does not cover the player."""
    W, H = 16, 256
    out = np.zeros((H, W, 4))
    y = np.arange(H, dtype=np.float64)[:, None]          # 0 at the top, the far end of the beam
    x = np.arange(W, dtype=np.float64)[None, :]
    along = (H - y) / H                                    # 0 at the player, 1 at the tip
    core = np.exp(-((x + 0.5 - W / 2) / 1.0) ** 2)
    halo = np.exp(-((x + 0.5 - W / 2) / 3.5) ** 2)
    fade = smoothstep(0.06, 0.14, along) * (1 - smoothstep(0.6, 1.0, along))
    dash = 0.55 + 0.45 * (((H - y) % 16) < 10)
    out[..., 0] = 255
    out[..., 1] = 250
    out[..., 2] = 200
    out[..., 3] = 255 * fade * (0.45 * core * dash + 0.12 * halo)
    save_png(rgba(out), 'target.png')


def build_targetcross():
    """The mouse crosshair: a white ring with four ticks pointing inward, edged in black. Its centre stays
    open wider than the 16 x 16 stairs, corners included, so that pointing at them leaves them in view."""
    S = 32
    c = S / 2

    def draw(d, f):
        for col, r, w, tick in (((16, 10, 22, 255), 15.9, 4, 10.0), ((250, 248, 240, 255), 14.8, 2, 11.0)):
            d.ellipse([(c - r) * f, (c - r) * f, (c + r) * f, (c + r) * f], outline=col, width=w * f)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                d.line([((c + dx * tick) * f, (c + dy * tick) * f), ((c + dx * 13.4) * f, (c + dy * 13.4) * f)],
                       fill=col, width=(w if w == 2 else 4) * f)

    cross = np.array(supersampled((S, S), draw))
    # The reduction leaves a faint haze of ringing around the strokes; the open centre must stay clear.
    cross[cross[..., 3] < 8] = 0
    save_png(Image.fromarray(cross, 'RGBA'), 'targetcross.png')


def build_marks():
    """The assists' marks, white so that the game tints them, edged in black to stand on any floor:
    cell 0 a ring round a unit, cell 1 a pip, cell 2 an arrow pointing up (the game turns it)."""
    S = 32
    c = S / 2

    def ring(d, f):
        for col, r, w in (((16, 10, 22, 255), 15.5, 4), ((255, 255, 255, 255), 14.5, 2)):
            d.ellipse([(c - r) * f, (c - r) * f, (c + r) * f, (c + r) * f], outline=col, width=w * f)

    def pip(d, f):
        d.ellipse([(c - 9) * f, (c - 9) * f, (c + 9) * f, (c + 9) * f], fill=(16, 10, 22, 255))
        d.ellipse([(c - 7) * f, (c - 7) * f, (c + 7) * f, (c + 7) * f], fill=(255, 255, 255, 255))

    def arrow(d, f):
        for col, pts in (((16, 10, 22, 255), [(c, 1), (S - 2, S - 3), (c, S - 10), (2, S - 3)]),
                         ((255, 255, 255, 255), [(c, 5), (S - 6, S - 5), (c, S - 12), (6, S - 5)])):
            d.polygon([(x * f, y * f) for x, y in pts], fill=col)

    sheet = Image.new('RGBA', (2 * S, 2 * S), (0, 0, 0, 0))
    for n, draw in enumerate((ring, pip, arrow)):
        sheet.alpha_composite(supersampled((S, S), draw), ((n % 2) * S, (n // 2) * S))
    save_png(sheet, 'marks.png')


# ---------------------------------------------------------------- pictures with words

SOURCE = 'ja'   # the language of the texts without a [language] mark, and of res/texture/ itself


def read_texts():
    """{language: {name: [lines]}} from texts.txt: "name = text" in the source language, "name[xx] = text"
    in language xx."""
    texts = {SOURCE: {}}
    for number, line in enumerate(open(os.path.join(HERE, 'texts.txt'), encoding='utf-8'), 1):
        if line.startswith('#') or '=' not in line:
            continue
        key, value = line.split('=', 1)
        m = re.fullmatch(r'(\w+)(?:\[([a-z]{2,3}(?:_[A-Z]{2})?)\])?', key.strip())
        if m is None:
            raise ValueError(f'texts.txt:{number}: cannot read the name {key.strip()!r}')
        texts.setdefault(m.group(2) or SOURCE, {})[m.group(1)] = value.strip().split('|')
    return texts


def glyphs_of(font_path):
    from fontTools.ttLib import TTFont
    return set(TTFont(font_path, fontNumber=0).getBestCmap())


GLYPHS = {}


def covers(font_path, lines):
    if font_path not in GLYPHS:
        GLYPHS[font_path] = glyphs_of(font_path)
    return all(ord(ch) in GLYPHS[font_path] for ch in ''.join(lines) if ch != ' ')


def drawn_with(font_path, lines):
    """font_path, after making sure it has a glyph for every character: a missing one would be drawn as a box."""
    if not covers(font_path, lines):
        missing = sorted({ch for ch in ''.join(lines) if ch != ' ' and ord(ch) not in GLYPHS[font_path]})
        raise ValueError(f'{os.path.basename(font_path)} has no glyph for {"".join(missing)} in {"|".join(lines)}')
    return font_path


def words_font(lines):
    """Words wholly in the Latin font's alphabet are drawn with it; the rest with the Japanese font, whose
    regular weight gets a stroke of the fill's own colour (bold) to stand beside them."""
    if covers(FONT_LATIN, lines):
        return FONT_LATIN, 0
    return drawn_with(FONT_JP, lines), 2


def fitted_size(font_path, lines, size, width, stroke):
    """The largest font size up to size at which every line, edge included, is at most width wide."""
    while size > 8:
        font = ImageFont.truetype(font_path, size)
        if max(font.getbbox(t, stroke_width=stroke)[2] - font.getbbox(t, stroke_width=stroke)[0]
               for t in lines) <= width:
            return size
        size -= 1
    return size


def gradient_text(size, lines, font_path, font_size, top, bottom, edge, stroke, shadow=None, spacing=0, offsets=None,
                  bold=0):
    """Words filled with a vertical colour gradient, edged, optionally dropped onto a shadow; centred."""
    W, H = size
    font = ImageFont.truetype(drawn_with(font_path, lines), font_size)
    mask = Image.new('L', size, 0)
    edge_mask = Image.new('L', size, 0)
    boxes = [font.getbbox(t, stroke_width=stroke + bold) for t in lines]
    heights = [b[3] - b[1] for b in boxes]
    total = sum(heights) + spacing * (len(lines) - 1)
    y = (H - total) / 2
    shade = np.zeros(H)            # gradient position per row, restarting on every line
    for n, (t, b) in enumerate(zip(lines, boxes)):
        rows = np.arange(H)
        band = (rows >= y) & (rows < y + heights[n])
        shade[band] = (rows[band] - y) / max(heights[n], 1)
        dx = offsets[n] if offsets else 0
        x = (W - (b[2] - b[0])) / 2 - b[0] + dx
        # A stroke in the fill's own colour thickens the regular-weight strokes of the font.
        ImageDraw.Draw(mask).text((x, y - b[1]), t, font=font, fill=255, stroke_width=bold, stroke_fill=255)
        ImageDraw.Draw(edge_mask).text((x, y - b[1]), t, font=font, fill=255, stroke_width=stroke + bold, stroke_fill=255)
        y += heights[n] + spacing
    t = shade[:, None]
    fill = np.zeros((H, W, 4))
    for ch in range(3):
        fill[..., ch] = top[ch] * (1 - t) + bottom[ch] * t
    fill[..., 3] = np.array(mask, np.float64)
    out = np.zeros((H, W, 4))
    if shadow is not None:
        sh = np.array(edge_mask.filter(ImageFilter.GaussianBlur(2)), np.float64)
        sh = np.roll(np.roll(sh, shadow[1], 0), shadow[0], 1)
        out[..., :3] = 0
        out[..., 3] = sh * 0.8
    em = np.array(edge_mask, np.float64) / 255
    for ch in range(3):
        out[..., ch] = out[..., ch] * (1 - em) + edge[ch] * em
    out[..., 3] = np.maximum(out[..., 3], em * 255)
    fa = fill[..., 3:4] / 255
    out[..., :3] = out[..., :3] * (1 - fa) + fill[..., :3] * fa
    return rgba(out)


def build_title(texts):
    title = Image.new('RGBA', (256, 128), (0, 0, 0, 0))
    title.alpha_composite(supersampled((256, 128), title_moon))
    title.alpha_composite(gradient_text((256, 128), texts['title'], FONT_JP, 52, (246, 236, 255), (150, 90, 220),
                                        (26, 12, 40), 3, shadow=(3, 4), spacing=4, offsets=[-18, 24], bold=2))
    return title


def end_words(lines, top, bottom, edge):
    """GAME OVER and the clear: two lines across the 256 x 128 picture."""
    font, bold = words_font(lines)
    size = fitted_size(font, lines, 50, 256 - 12, 3 + bold)
    return gradient_text((256, 128), lines, font, size, top, bottom, edge, 3, shadow=(3, 4), spacing=4, bold=bold)


def build_ready_go(texts):
    sheet = Image.new('RGBA', (256, 256), (0, 0, 0, 0))
    sheet.alpha_composite(gradient_text((256, 128), texts['ready'], FONT_LATIN, 64, (255, 255, 220), (255, 200, 60),
                                        (30, 16, 6), 5, shadow=(3, 4)), (0, 0))
    sheet.alpha_composite(gradient_text((256, 128), texts['go'], FONT_LATIN, 92, (255, 230, 200), (240, 80, 40),
                                        (30, 8, 6), 6, shadow=(3, 4)), (0, 128))
    return sheet


# Each picture with words: its file, the texts it is drawn from, and how. A language that has its own
# version of any of those texts gets its own picture, res/texture/<language>/<file>, of the same size.
WORD_PICTURES = [
    ('title.png', lambda t: ['title'], build_title),
    ('gameover.png', lambda t: ['gameover'],
     lambda t: end_words(t['gameover'], (255, 170, 150), (190, 20, 40), (24, 6, 10))),
    ('gameclear.png', lambda t: ['gameclear'],
     lambda t: end_words(t['gameclear'], (255, 252, 200), (240, 150, 30), (40, 20, 6))),
    ('easymode.png', lambda t: ['easymode'], lambda t: badge((128, 32), t['easymode'][0], (60, 150, 90), (30, 80, 50), 17)),
    ('endless.png', lambda t: ['endless'], lambda t: badge((128, 32), t['endless'][0], (130, 70, 190), (70, 30, 110), 19)),
    ('ready_go.png', lambda t: ['ready', 'go'], build_ready_go),
    ('setumeisho.png', lambda t: sorted(k for k in t if k.startswith('howto')), lambda t: build_howto(t)),
]


def build_words(texts):
    source = texts[SOURCE]
    for name, keys, build in WORD_PICTURES:
        save_png(build(source), name)
    for language in sorted(texts):
        if language == SOURCE:
            continue
        folder = os.path.join(OUT, language)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            os.remove(os.path.join(folder, old))
        own = texts[language]
        for name, keys, build in WORD_PICTURES:
            needed = keys(source)
            given = [k for k in needed if k in own]
            if not given:
                continue
            if len(given) != len(needed):
                missing = ', '.join(f'{k}[{language}]' for k in needed if k not in own)
                raise ValueError(f'texts.txt: {name} in {language} needs {missing} too')
            save_png(build(dict(source, **own)), os.path.join(language, name))
        unknown = sorted(set(own) - set(source))
        if unknown:
            raise ValueError(f'texts.txt: {", ".join(unknown)} in {language} have no text in the source language')


def title_moon(d, f):
    # A crescent moon and two small stars in the free corner beside the first line of the title.
    cx, cy, r = 224, 24, 15
    d.ellipse([(cx - r - 2) * f, (cy - r - 2) * f, (cx + r + 2) * f, (cy + r + 2) * f], fill=(26, 12, 40, 255))
    d.ellipse([(cx - r) * f, (cy - r) * f, (cx + r) * f, (cy + r) * f], fill=(255, 240, 170, 255))
    d.ellipse([(cx - r + 7) * f, (cy - r - 5) * f, (cx + r + 7) * f, (cy + r - 5) * f], fill=(0, 0, 0, 0))
    for sx, sy, sr in ((196, 12, 2.5), (246, 52, 2)):
        d.polygon([((sx + dx * sr) * f, (sy + dy * sr) * f) for dx, dy in
                   ((0, -2), (0.5, -0.5), (2, 0), (0.5, 0.5), (0, 2), (-0.5, 0.5), (-2, 0), (-0.5, -0.5))],
                  fill=(255, 250, 220, 255))


def badge(size, text, light, dark, font_size):
    W, H = size
    img = Image.new('RGBA', size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([1, 2, W - 2, H - 3], radius=8, fill=dark + (230,), outline=(240, 236, 230, 255), width=2)
    d.rounded_rectangle([4, 5, W - 5, H // 2], radius=5, fill=light + (200,))
    font_path, bold = words_font([text])
    font = ImageFont.truetype(font_path, fitted_size(font_path, [text], font_size, W - 4, 2))
    b = font.getbbox(text)
    x = (W - (b[2] - b[0])) / 2 - b[0]
    y = (H - (b[3] - b[1])) / 2 - b[1]
    d.text((x, y), text, font=font, fill=(255, 255, 255, 255), stroke_width=2, stroke_fill=(20, 12, 24, 255))
    return img


def build_howto(texts):
    """The instructions, low on the title room below the stairs: what the mouse and W A S D do on the left,
    the keys of the window and the modes on the right. Only a soft shade hugs the letters, so the room and the
    player walking under the words stay in view. In each line the keys to press, each between two '*', are
    yellow."""
    W, H = 640, 480
    lines = [texts[f'howto{n}'][0] for n in range(1, 1 + sum(k.startswith('howto') for k in texts))]
    font = ImageFont.truetype(drawn_with(FONT_JP, [line.replace('*', '') for line in lines]), 16)
    step = 18
    top = 371
    columns = (lines[:4], lines[4:])
    widths = [max(font.getlength(t.replace('*', '')) for t in column) for column in columns]
    gap = 28
    lefts = [W / 2 - (sum(widths) + gap) / 2, W / 2 - (sum(widths) + gap) / 2 + widths[0] + gap]
    if lefts[0] < 20 or lefts[1] + widths[1] > W - 20:
        raise ValueError(f'the instructions are {sum(widths) + gap:.0f} pixels wide, wider than the room')
    text = Image.new('RGBA', (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(text)
    for column, left in zip(columns, lefts):
        for n, t in enumerate(column):
            x = left
            for k, part in enumerate(t.split('*')):
                col = (255, 220, 90, 255) if k % 2 else (250, 246, 236, 255)
                d.text((x, top + n * step), part, font=font, fill=col, stroke_width=2, stroke_fill=(16, 10, 22, 255))
                x += font.getlength(part)
    # The shade: the letters' own shape, widened and blurred, dark under the words and gone between lines.
    shade = text.getchannel('A').filter(ImageFilter.MaxFilter(5)).filter(ImageFilter.GaussianBlur(3))
    img = Image.new('RGBA', (W, H), (12, 8, 18, 0))
    img.putalpha(shade.point(lambda a: min(170, a)))
    img.alpha_composite(text)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    cells = build_sheet()
    build_hints(cells)
    build_icon(cells)
    build_hud_icon(cells)
    save_png(upscale(single_cell_picture(os.path.join(HERE, 'stairs.txt')), 1), 'downstair.png')
    save_png(upscale(single_cell_picture(os.path.join(HERE, 'mute.txt')), 2), 'mute.png')
    build_back()
    build_curtain()
    build_blackring()
    build_timer()
    build_target()
    build_targetcross()
    build_marks()
    build_words(read_texts())

if __name__ == '__main__':
    main()
