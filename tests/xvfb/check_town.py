#!/usr/bin/env python3
"""Compares a screenshot of the real game window in the town with the headless runner's frame.

Usage: check_town.py WINDOW.png REFERENCE.png
The reference is the same start (play alone, new character) rendered by playtest with the
player standing at (200, 250); the window shows the player after walking right for a moment.
The map must match the reference at fixed places, and the character must be drawn to the
right of where it started.
"""
import subprocess
import sys


def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    magic, dims, maxval, pixels = data.split(b"\n", 3)
    w, h = map(int, dims.split())
    return w, h, pixels


def main():
    win, ref = load(sys.argv[1]), load(sys.argv[2])
    for img, name in ((win, "window"), (ref, "reference")):
        if img[:2] != (640, 480):
            print(f"FAIL: {name} is {img[0]}x{img[1]}, not 640x480")
            return 1

    def at(img, x, y):
        i = (y * img[0] + x) * 3
        return tuple(img[2][i:i + 3])

    fail = 0
    # Hedge, grass, path and pond cells away from anything that moves.
    for x, y in ((20, 20), (100, 150), (300, 100), (120, 380), (600, 250)):
        if at(win, x, y) != at(ref, x, y):
            print(f"FAIL: map pixel ({x}, {y}) is {at(win, x, y)}, the headless frame has {at(ref, x, y)}")
            fail = 1
    # The character's shirt colour, taken from the reference's sprite.
    shirt = at(ref, 220, 278)
    xs = [x for y in range(250, 300) for x in range(16, 624) if at(win, x, y) == shirt]
    ref_xs = [x for y in range(250, 300) for x in range(16, 624) if at(ref, x, y) == shirt]
    if len(xs) < 20 or not ref_xs:
        print(f"FAIL: the character is not drawn ({len(xs)} shirt pixels)")
        return 1
    if min(xs) <= min(ref_xs):
        print(f"FAIL: the character did not walk right (leftmost {min(xs)}, start {min(ref_xs)})")
        fail = 1
    print(f"town: character drawn at x {min(xs)}..{max(xs)}, started at {min(ref_xs)}")
    return fail


if __name__ == "__main__":
    sys.exit(main())
