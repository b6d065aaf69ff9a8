#!/usr/bin/python3
"""Ink box and coverage of a word-cloud picture inside its mask.

fill_measure.py PICTURE [MASK.jpg]   prints: ink box width and height as shares of the mask's
box, the share of the mask's pixels that are ink, and the share of ink outside the mask.
The mask is stretched to the picture (white takes words); without one the whole picture is
the shape. Ink is every pixel that is not the background (the colour of the corners).
"""
import sys

import numpy as np
from PIL import Image


def shape_of(mask_file, size):
    if not mask_file:
        return np.ones((size[1], size[0]), dtype=bool)
    mask = Image.open(mask_file).convert("RGB").resize(size, Image.NEAREST)
    return np.asarray(mask)[:, :, 0] >= 186


def box(flags):
    ys, xs = np.nonzero(flags)
    if len(xs) == 0:
        return 0, 0, 0, 0
    return xs.min(), xs.max() + 1, ys.min(), ys.max() + 1


def measure(picture_file, mask_file=None):
    picture = np.asarray(Image.open(picture_file).convert("RGB")).astype(np.int16)
    height, width = picture.shape[:2]
    background = picture[0, 0]
    ink = np.abs(picture - background).max(axis=2) > 24
    shape = shape_of(mask_file, (width, height))
    ix0, ix1, iy0, iy1 = box(ink)
    mx0, mx1, my0, my1 = box(shape)
    return {
        "box_w": (ix1 - ix0) / max(1, mx1 - mx0),
        "box_h": (iy1 - iy0) / max(1, my1 - my0),
        "coverage": (ink & shape).sum() / max(1, shape.sum()),
        "outside": (ink & ~shape).sum() / max(1, ink.sum()),
    }


if __name__ == "__main__":
    m = measure(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
    print("box %.1f%% x %.1f%%  coverage %.1f%%  outside %.2f%%" % (100 * m["box_w"], 100 * m["box_h"], 100 * m["coverage"], 100 * m["outside"]))
