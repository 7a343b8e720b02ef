#!/usr/bin/python3
"""Pictures a player must read at a glance, measured on the committed res/texture/ files: every unit kind
and the stairs stand out from the room's floor and carpet, corpses stay washed out, the kinds stay
apart through colour-blindness simulations, the crosshair leaves the stairs visible, the boss heaves.
Usage: pictures_test.py SOURCE_DIR [unittest options]; --report prints the figures instead."""
import os
import sys
import unittest

import numpy as np
from PIL import Image

ROOT = sys.argv[1] if len(sys.argv) > 1 and not sys.argv[1].startswith('-') else '.'
TEXTURES = os.path.join(ROOT, 'res', 'texture')
CELL = 16

# Unit kinds that are ever spawned (12 to 14 are no kind); each row of the sheet holds its walking frames.
KINDS = {0: 'player', 1: 'takoshirataki', 2: 'ghoul', 3: 'lengSpider', 4: 'moonbeast', 5: 'gug',
         6: 'shantak', 7: 'nightgaunt', 8: 'shoggoth', 9: 'blob', 10: 'fork', 11: 'shirataki', 15: 'lifeUp'}
MONSTERS = [1, 2, 3, 4, 5, 6, 7, 8, 9]
LEAST_CONTRAST = 4.5

# Machado, Oliveira and Fernandes (2009), full severity, applied to linear RGB.
SIMULATIONS = {
    'normal': np.eye(3),
    'deuteranopia': np.array([[0.367322, 0.860646, -0.227968],
                              [0.280085, 0.672501, 0.047413],
                              [-0.011820, 0.042940, 0.968881]]),
    'protanopia': np.array([[0.152286, 1.052583, -0.204868],
                            [0.114503, 0.786281, 0.099216],
                            [-0.003882, -0.048116, 1.051998]]),
}


def load(name):
    return np.array(Image.open(os.path.join(TEXTURES, name)).convert('RGBA'), np.float64)


def linear(rgb):
    c = rgb / 255.0
    return np.where(c <= 0.04045, c / 12.92, ((c + 0.055) / 1.055) ** 2.4)


def luminance(rgb):
    return linear(rgb) @ np.array([0.2126, 0.7152, 0.0722])


def lab(lin):
    """CIE L*a*b* (D65) of linear RGB."""
    xyz = lin @ np.array([[0.4124, 0.2126, 0.0193], [0.3576, 0.7152, 0.1192], [0.1805, 0.0722, 0.9505]])
    t = xyz / np.array([0.95047, 1.0, 1.08883])
    f = np.where(t > (6 / 29) ** 3, np.cbrt(t), t / (3 * (6 / 29) ** 2) + 4 / 29)
    return np.stack([116 * f[..., 1] - 16, 500 * (f[..., 0] - f[..., 1]), 200 * (f[..., 1] - f[..., 2])], -1)


SHEET = load('chara.png')
BACK = load('back.png')[..., :3]


def cell(n):
    return SHEET[(n // 16) * CELL:(n // 16 + 1) * CELL, (n % 16) * CELL:(n % 16 + 1) * CELL]


def grounds():
    """Median colour and luminance of the wooden floor and of the carpet inside the walls."""
    yy, xx = np.mgrid[0:BACK.shape[0], 0:BACK.shape[1]]
    carpet = (xx >= 136) & (xx < 504) & (yy >= 150) & (yy < 402)
    field = (xx >= 16) & (xx < 624) & (yy >= 50) & (yy < 472)
    floor = field & ~((xx >= 130) & (xx < 510) & (yy >= 150) & (yy < 402))   # the rug and its fringe
    lum = luminance(BACK)
    return {name: (np.median(BACK[mask], axis=0), float(np.median(lum[mask])))
            for name, mask in (('floor', floor), ('carpet', carpet))}


GROUNDS = grounds()


def contrast(picture, ground_luminance):
    """Mean contrast ratio of the most visible quarter of the opaque pixels against the ground."""
    lum = luminance(picture[picture[..., 3] >= 128][:, :3])
    ratio = (np.maximum(lum, ground_luminance) + 0.05) / (np.minimum(lum, ground_luminance) + 0.05)
    return float(np.sort(ratio)[-max(1, len(ratio) // 4):].mean())


def walking_contrast(kind, ground):
    return min(contrast(cell(16 * kind + f), GROUNDS[ground][1]) for f in range(4))


def saturation(picture):
    rgb = picture[picture[..., 3] >= 128][:, :3]
    return float((rgb.max(axis=1) - rgb.min(axis=1)).mean())


def seen(picture, simulation, ground):
    """The picture laid on a ground colour as a viewer with the given colour vision sees it, in L*a*b*."""
    a = picture[..., 3:4] / 255.0
    lin = linear(picture[..., :3]) * a + linear(GROUNDS[ground][0]) * (1 - a)
    return lab(np.clip(lin @ SIMULATIONS[simulation].T, 0, 1))


def difference(a, b, simulation, ground):
    """Mean colour difference (CIE76) over the cell of two pictures laid on the ground."""
    return float(np.linalg.norm(seen(a, simulation, ground) - seen(b, simulation, ground), axis=-1).mean())


def proportions(picture):
    """Height over width of the opaque pixels' bounding box."""
    rows, cols = np.nonzero(picture[..., 3] >= 128)
    return (rows.max() - rows.min() + 1) / (cols.max() - cols.min() + 1)


# Two kinds whose first walking frames differ by less than this, on average over the cell, are too easily
# taken for each other; the pale takoshirataki and moonbeast, which players confused, differed by 17.5.
LEAST_DIFFERENCE = 20.0


class Pictures(unittest.TestCase):
    def test_every_unit_kind_stands_out_from_floor_and_carpet(self):
        for kind, name in KINDS.items():
            for ground in GROUNDS:
                with self.subTest(kind=name, ground=ground):
                    self.assertGreaterEqual(walking_contrast(kind, ground), LEAST_CONTRAST)

    def test_stairs_stand_out_from_floor_and_carpet(self):
        stairs = load('downstair.png')
        for ground in GROUNDS:
            with self.subTest(ground=ground):
                self.assertGreaterEqual(contrast(stairs, GROUNDS[ground][1]), LEAST_CONTRAST)

    def test_corpses_look_washed_out_beside_the_living(self):
        for kind in range(10):
            with self.subTest(kind=KINDS[kind]):
                living, corpse = cell(16 * kind), cell(16 * kind + 6)
                self.assertLess(saturation(corpse), 0.75 * saturation(living))
                for ground in GROUNDS:
                    self.assertLess(contrast(corpse, GROUNDS[ground][1]), contrast(living, GROUNDS[ground][1]))

    def test_kinds_stay_apart_through_colour_blindness(self):
        for simulation in SIMULATIONS:
            for ground in GROUNDS:
                for i, a in enumerate(MONSTERS):
                    for b in MONSTERS[i + 1:]:
                        with self.subTest(simulation=simulation, ground=ground, pair=(KINDS[a], KINDS[b])):
                            self.assertGreaterEqual(difference(cell(16 * a), cell(16 * b), simulation, ground),
                                                    LEAST_DIFFERENCE)

    def test_pale_kinds_have_silhouettes_of_their_own(self):
        # Colour alone may fail a colour-blind player: the takoshirataki stands upright, the moonbeast crouches.
        for f in range(4):
            with self.subTest(frame=f):
                self.assertGreater(proportions(cell(16 * 1 + f)), 1.0)
                self.assertLess(proportions(cell(16 * 4 + f)), 0.7)

    def test_crosshair_leaves_a_stairs_wide_centre_open(self):
        cross = load('targetcross.png')
        c = cross.shape[0] // 2
        self.assertEqual(cross[c - 8:c + 8, c - 8:c + 8, 3].max(), 0)
        self.assertGreater((cross[..., 3] > 0).sum(), 100)

    def test_boss_heaves_across_its_walking_frames(self):
        masks = [cell(16 * 8 + f)[..., 3] >= 128 for f in range(4)]
        for i in range(4):
            for j in range(i + 1, 4):
                with self.subTest(frames=(i, j)):
                    self.assertGreater((masks[i] ^ masks[j]).sum(), 8)
        # The boss is a mass that fills most of its cell, not a small ball within it.
        self.assertGreaterEqual(min(m.sum() for m in masks), 150)


def report():
    print('contrast of the most visible quarter (least of the four walking frames):')
    for kind, name in KINDS.items():
        print(f'  {name:14s} floor {walking_contrast(kind, "floor"):5.2f}  carpet {walking_contrast(kind, "carpet"):5.2f}')
    stairs = load('downstair.png')
    print(f'  {"stairs":14s} floor {contrast(stairs, GROUNDS["floor"][1]):5.2f}  '
          f'carpet {contrast(stairs, GROUNDS["carpet"][1]):5.2f}')
    print('smallest difference between two kinds (mean CIE76 over the cell):')
    for simulation in SIMULATIONS:
        for ground in GROUNDS:
            pairs = [(difference(cell(16 * a), cell(16 * b), simulation, ground), KINDS[a], KINDS[b])
                     for i, a in enumerate(MONSTERS) for b in MONSTERS[i + 1:]]
            d, a, b = min(pairs)
            print(f'  {simulation:12s} on {ground:6s} {d:5.1f} ({a} / {b})')
    print(f'height / width: takoshirataki {proportions(cell(16)):.2f}, moonbeast {proportions(cell(64)):.2f}')


if __name__ == '__main__':
    if '--report' in sys.argv:
        report()
    else:
        unittest.main(argv=[sys.argv[0]] + [a for a in sys.argv[2:]], verbosity=2)
