#!/usr/bin/python3
"""Builds the desktop icons packaging/fukami.png (32 x 32) and packaging/fukami-<size>.png (64, 128, 256)
from the window icon, with its magenta keyed out."""
import os

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SOURCE = os.path.join(ROOT, 'res', 'texture', 'nyar32.bmp')
PACKAGING = os.path.join(ROOT, 'packaging')
# The window icon's own size keeps its historical name; the larger ones carry their size.
TARGETS = {1: 'fukami.png', 2: 'fukami-64.png', 4: 'fukami-128.png', 8: 'fukami-256.png'}

# The window icon marks its transparent pixels with this colour; the desktop wants real alpha instead.
KEY = (255, 0, 255)


def main():
    rgb = np.asarray(Image.open(SOURCE).convert('RGB'))
    keyed = np.all(rgb == KEY, axis=2)
    rgba = np.dstack([rgb, np.full(keyed.shape, 255, np.uint8)])
    # Fully clear rather than clear magenta, so that scaled-down icons get no pink fringe.
    rgba[keyed] = (0, 0, 0, 0)
    for factor, name in TARGETS.items():
        # Whole-pixel enlargement: every drawn pixel becomes a factor x factor block, so the larger
        # icons stay as sharp as the drawing instead of blurring as a resampled picture would.
        big = rgba.repeat(factor, axis=0).repeat(factor, axis=1)
        # No metadata chunks and a fixed compression level keep the bytes identical across runs.
        Image.fromarray(big, 'RGBA').save(os.path.join(PACKAGING, name), 'PNG', optimize=False,
                                          compress_level=9)


if __name__ == '__main__':
    main()
