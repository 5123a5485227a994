# SPDX-License-Identifier: MIT
"""Pictures of the dialog's desktop window after "Test", once at the
display's own scale and once at twice it (GDK_SCALE=2): the clock in the
first as the icon is, in the middle of its control, and in the second the
first's pixel for pixel, each as two by two: no blur.
Usage: window_picture.py PROGRAM DUMP PICTURE PICTURE_AT_TWICE ICON"""

import os
import subprocess
import sys

import pyatspi

from window_support import Failure, Window, expect, print_rows, run, wait_for

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import clock_picture_check  # noqa: E402

program, dump, picture, twice, icon = sys.argv[1:6]
ICON = 64  # the picture control's icon, in pixels at the display's own scale


def take(scale, output):
    """The window after Test as a PNG, and where its clock is, in pixels of the
    picture."""
    env = dict(os.environ, GDK_SCALE=str(scale))
    window = Window(program, ["--replay", dump], env=env)
    try:
        wait_for("the focus on Test", lambda: window.focused() == "Test")
        window.press("Test")
        expected = print_rows(program, ["--replay", dump])
        wait_for("the labels filled", lambda: window.rows() == expected)
        os.makedirs(os.path.dirname(output) or ".", exist_ok=True)
        subprocess.run(["import", "-window", str(window.x_window()), output], check=True)
        image = window.images[0].queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        x = image.x + (image.width - ICON) // 2
        y = image.y + (image.height - ICON) // 2
        return (x * scale, y * scale, ICON * scale)
    finally:
        window.end()


def pixels(path, box=None):
    """The picture's size and its RGB bytes, or those of a square in it."""
    size = subprocess.run(
        ["identify", "-format", "%w %h", path], check=True, stdout=subprocess.PIPE
    ).stdout.split()
    crop = [] if box is None else ["-crop", f"{box[2]}x{box[2]}+{box[0]}+{box[1]}"]
    raw = subprocess.run(
        ["convert", path, *crop, "rgb:-"], check=True, stdout=subprocess.PIPE
    ).stdout
    return (int(size[0]), int(size[1])), raw


def check_pictures():
    one = take(1, picture)
    two = take(2, twice)
    (width, height), _ = pixels(picture)
    expect("size at twice the scale", pixels(twice)[0], (2 * width, 2 * height))
    # The clock against the icon, at the middle of its control, the dialog's
    # background around it.
    x, y, side = one
    _, corner = pixels(picture, (x - 2, y - 2, 1))
    background = "%02x%02x%02x" % tuple(corner[0:3])
    if clock_picture_check.main(picture, icon, x, y, side, side, background) != 0:
        raise Failure("the clock is not the icon at the middle of its control")
    _, small = pixels(picture, one)
    _, large = pixels(twice, two)
    side = ICON
    for y in range(2 * side):
        for x in range(2 * side):
            at = 3 * (y * 2 * side + x)
            source = 3 * ((y // 2) * side + x // 2)
            if large[at : at + 3] != small[source : source + 3]:
                raise Failure(f"the clock at twice the scale differs at ({x}, {y})")
    print(f"  {picture}: {width} x {height}; {twice}: {2 * width} x {2 * height}")


run([("pictures at the display's scale and at twice it", check_pictures)])
