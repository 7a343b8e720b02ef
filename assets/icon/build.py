#!/usr/bin/python3
"""Builds the desktop icon packaging/fukami.png from the window icon, with its magenta keyed out."""
import os

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, '..', '..'))
SOURCE = os.path.join(ROOT, 'res', 'texture', 'nyar32.bmp')
TARGET = os.path.join(ROOT, 'packaging', 'fukami.png')

# The window icon marks its transparent pixels with this colour; the desktop wants real alpha instead.
KEY = (255, 0, 255)


def main():
    rgb = np.asarray(Image.open(SOURCE).convert('RGB'))
    keyed = np.all(rgb == KEY, axis=2)
    rgba = np.dstack([rgb, np.full(keyed.shape, 255, np.uint8)])
    # Fully clear rather than clear magenta, so that scaled-down icons get no pink fringe.
    rgba[keyed] = (0, 0, 0, 0)
    # No metadata chunks and a fixed compression level keep the bytes identical across runs.
    Image.fromarray(rgba, 'RGBA').save(TARGET, 'PNG', optimize=False, compress_level=9)


if __name__ == '__main__':
    main()
