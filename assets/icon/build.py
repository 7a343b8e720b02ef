#!/usr/bin/python3
"""Builds the desktop icons packaging/fukami.png (32 x 32) and packaging/fukami-<size>.png (16, 22, 24,
48, 64, 128, 256) from the window icon, with its magenta keyed out."""
import os

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SOURCE = os.path.join(ROOT, 'res', 'texture', 'nyar32.bmp')
PACKAGING = os.path.join(ROOT, 'packaging')
# The window icon's own size keeps its historical name; the others carry their size. Each is the
# sprite's pixels at a whole factor, so every icon stays as sharp as the drawing instead of blurring
# as a resampled picture would.
SCALED = {1: 'fukami-16.png', 2: 'fukami.png', 3: 'fukami-48.png', 4: 'fukami-64.png', 8: 'fukami-128.png',
          16: 'fukami-256.png'}
# Panel and toolbar sizes between two whole factors: the sprite's own pixels, centred on the canvas.
FRAMED = {22: 'fukami-22.png', 24: 'fukami-24.png'}

# The window icon marks its transparent pixels with this colour; the desktop wants real alpha instead.
KEY = (255, 0, 255)


def sprite():
    """The drawing at one pixel a sprite pixel: the window icon is it doubled, two by two."""
    rgb = np.asarray(Image.open(SOURCE).convert('RGB'))
    keyed = np.all(rgb == KEY, axis=2)
    rgba = np.dstack([rgb, np.full(keyed.shape, 255, np.uint8)])
    # Fully clear rather than clear magenta, so that scaled-down icons get no pink fringe.
    rgba[keyed] = (0, 0, 0, 0)
    half = rgba[::2, ::2]
    if not np.array_equal(half.repeat(2, axis=0).repeat(2, axis=1), rgba):
        raise SystemExit(f'{SOURCE} is not a 16 x 16 drawing doubled: the icons need one')
    return half


def save(rgba, name):
    # No metadata chunks and a fixed compression level keep the bytes identical across runs.
    Image.fromarray(rgba, 'RGBA').save(os.path.join(PACKAGING, name), 'PNG', optimize=False, compress_level=9)


def framed(drawing, size):
    rows, cols = np.nonzero(drawing[:, :, 3])
    top, left = rows.min(), cols.min()
    height, width = rows.max() + 1 - top, cols.max() + 1 - left
    canvas = np.zeros((size, size, 4), np.uint8)
    y, x = (size - height) // 2, (size - width) // 2
    canvas[y:y + height, x:x + width] = drawing[top:top + height, left:left + width]
    return canvas


def main():
    drawing = sprite()
    for factor, name in SCALED.items():
        save(drawing.repeat(factor, axis=0).repeat(factor, axis=1), name)
    for size, name in FRAMED.items():
        save(framed(drawing, size), name)


if __name__ == '__main__':
    main()
