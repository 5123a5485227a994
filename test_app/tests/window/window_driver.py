# SPDX-License-Identifier: MIT
"""The dialog's desktop window driven through AT-SPI: its tree, its layout
against the template's dialog units, "Test" against print mode, the keys,
the mouse and every way to close it.
Usage: window_driver.py PROGRAM DUMP_FOLDER"""

import os
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

from x11 import click_close_box, keycode
from window_support import Failure, Window, expect, key, print_rows, run, wait_for

program, dump_folder = sys.argv[1:3]

# The controls' rectangles in dialog units, in template order, as the
# dialog's definition gives them.
TEMPLATE = (
    [
        ("push button", "Test", (237, 18, 54, 15)),
        ("push button", "Close", (237, 42, 54, 15)),
        ("label", "CPUID", (12, 75, 69, 9)),
        ("label", "Manufacturer", (12, 87, 69, 9)),
        ("label", "Processor ID", (12, 99, 69, 9)),
        ("label", "SSE 4.2", (12, 111, 69, 9)),
        ("label", "SSE 4.1", (12, 123, 69, 9)),
        ("label", "SSE 3", (12, 135, 69, 9)),
        ("label", "SSE 2", (12, 147, 69, 9)),
        ("label", "SSE", (12, 159, 69, 9)),
        ("label", "MMX", (12, 171, 69, 9)),
    ]
    + [("label", "-", (93, y, 210, 9)) for y in range(75, 172, 12)]
    + [("image", "", (3, 3, 90, 66))]
)
DIALOG_SIZE = (309, 198)

TAB, RETURN, SPACE, ESCAPE, KP_ENTER = 0xFF09, 0xFF0D, 0x20, 0xFF1B, 0xFF8D
LEFT, UP, RIGHT, DOWN = 0xFF51, 0xFF52, 0xFF53, 0xFF54
SHIFT, ALT, F4 = 0xFFE1, 0xFFE9, 0xFFC1

# A brand of control and high bytes: 'A' 01 'B' 0A ' ' 'C' 1B 'D' '\' ' ' 'E' 80 'F' FF.
ODD_BRAND = (
    "CPUID 00000000: 00000001-756E6547-6C65746E-49656E69\n"
    "CPUID 80000000: 80000004-00000000-00000000-00000000\n"
    "CPUID 80000002: 0A420141-441B4320-8045205C-0000FF46\n"
)


def mul_div(number, numerator, denominator):
    return (number * numerator + denominator // 2) // denominator


def box(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return (e.x, e.y, e.width, e.height)


def with_held(modifier, keysym):
    """Holds the modifier down (pressed by its key, as AT-SPI presses and
    lets go of keys) for the key."""
    key(keycode(modifier), pyatspi.KEY_PRESS)
    key(keysym)
    key(keycode(modifier), pyatspi.KEY_RELEASE)


def shift_tab():
    with_held(SHIFT, TAB)


def alt_f4():
    with_held(ALT, F4)


def opened(arguments=(), **options):
    window = Window(program, arguments, **options)
    wait_for("the focus on Test", lambda: window.focused() == "Test")
    return window


def filled(window, expected):
    wait_for("the labels filled", lambda: window.values() != ["-"] * 9)
    expect("rows", window.rows(), expected)


ICON = os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "clock.ico"
)


def window_icon(x_window):
    """The largest icon of the window's _NET_WM_ICON, as its side and its
    pixels (alpha, red, green, blue)."""
    listed = subprocess.run(
        ["xprop", "-id", str(x_window), "-notype", "32c", "_NET_WM_ICON"],
        check=True,
        stdout=subprocess.PIPE,
        text=True,
    ).stdout
    values = [int(v) for v in listed.split("=", 1)[1].replace(",", " ").split()]
    best = (0, [])
    while len(values) >= 2:
        width, height = values[0], values[1]
        pixels = values[2 : 2 + width * height]
        if width == height and width > best[0]:
            best = (
                width,
                [((p >> 24) & 255, (p >> 16) & 255, (p >> 8) & 255, p & 255) for p in pixels],
            )
        values = values[2 + width * height :]
    return best


def check_window_icon():
    """The window's icon is the clock resource's, colour for colour: red
    and blue, say, not swapped."""
    window = opened()
    try:
        side, shown = window_icon(window.x_window())
        if side == 0:
            raise Failure("the window has no icon")
        raw = subprocess.run(
            [
                "convert",
                ICON + "[0]",
                "-background",
                "none",
                "-resize",
                f"{side}x{side}!",
                "rgba:-",
            ],
            check=True,
            stdout=subprocess.PIPE,
        ).stdout
        icon = [(raw[i + 3], raw[i], raw[i + 1], raw[i + 2]) for i in range(0, len(raw), 4)]
        opaque = [(a, b) for a, b in zip(icon, shown) if a[0] == 255 and b[0] == 255]
        close = sum(all(abs(x - y) <= 24 for x, y in zip(a[1:], b[1:])) for a, b in opaque)
        if not opaque or close * 100 < len(opaque) * 95:
            raise Failure(
                f"the window's icon is not the clock's colours: "
                f"{close} of {len(opaque)} opaque pixels alike"
            )
        print(f"  {side} x {side}: {close} of {len(opaque)} opaque pixels as the icon's")
    finally:
        window.end()


def check_tree():
    window = opened()
    try:
        got = [(c.getRoleName(), c.name) for c in window.children]
        expect("controls", got, [(role, name) for role, name, _ in TEMPLATE])
        expect(
            "window",
            (window.frame.getRoleName(), window.frame.name),
            ("frame", "Test CPUID Library"),
        )
        expect(
            "rows before Test",
            window.rows(),
            [(caption, "-") for caption, _ in print_rows(program, [])],
        )
    finally:
        window.end()


def check_layout():
    """Every control where its dialog units put it, mapped by one pair of
    base units, and the captions' texts ending at their right edges."""
    window = opened()
    try:
        boxes = [box(c) for c in window.children]
        origin = box(window.panel)
        relative = [(x - origin[0], y - origin[1], w, h) for x, y, w, h in boxes]
        width, height = origin[2], origin[3]

        def matches(bx, by):
            mapped = [
                (mul_div(x, bx, 4), mul_div(y, by, 8), mul_div(w, bx, 4), mul_div(h, by, 8))
                for _, _, (x, y, w, h) in TEMPLATE
            ]
            return (
                mapped == relative
                and width == mul_div(DIALOG_SIZE[0], bx, 4)
                and height == mul_div(DIALOG_SIZE[1], by, 8)
            )

        units = [(bx, by) for bx in range(3, 40) for by in range(6, 80) if matches(bx, by)]
        if not units:
            raise Failure(f"no base units map the template to {relative} in {width}x{height}")
        for label in window.labels[:9]:
            text = label.queryText()
            last = text.getCharacterExtents(text.characterCount - 1, pyatspi.WINDOW_COORDS)
            x, _, w, _ = box(label)
            if abs(last[0] + last[2] - (x + w)) > 1:
                raise Failure(f"'{label.name}' ends at {last[0] + last[2]}, not at {x + w}")
        for label in window.labels[9:]:
            first = label.queryText().getCharacterExtents(0, pyatspi.WINDOW_COORDS)
            expect(f"start of a value", first[0], box(label)[0])
        print(f"  base units {units[0][0]} x {units[0][1]}, client area {width} x {height}")
    finally:
        window.end()


def check_test_matches_print_mode(arguments):
    def check():
        window = opened(arguments)
        try:
            window.press("Test")
            filled(window, print_rows(program, arguments))
        finally:
            window.end()

    return check


def check_replay_from_standard_input():
    dump = os.path.join(dump_folder, "AuthenticAMD0000562_K6_CPUID.txt")
    with open(dump, "rb") as stdin:
        window = opened(["--replay", "-"], stdin=stdin)
    try:
        window.press("Test")
        filled(window, print_rows(program, ["--replay", dump]))
    finally:
        window.end()


def check_keys():
    """Focus moves as on Windows, wrapping; Escape changes nothing; Enter
    presses the button the keys moved the focus to."""
    window = opened()
    try:
        for name, press, focus in [
            ("Tab", lambda: key(TAB), "Close"),
            ("Tab wraps", lambda: key(TAB), "Test"),
            ("Shift+Tab wraps", shift_tab, "Close"),
            ("Shift+Tab", shift_tab, "Test"),
            ("Down", lambda: key(DOWN), "Close"),
            ("Up", lambda: key(UP), "Test"),
            ("Right", lambda: key(RIGHT), "Close"),
            ("Left", lambda: key(LEFT), "Test"),
        ]:
            press()
            wait_for(f"{name}: the focus on {focus}", lambda: window.focused() == focus)
        key(ESCAPE)
        key(TAB)
        wait_for("Tab after Escape: the focus on Close", lambda: window.focused() == "Close")
        expect("still open after Escape", window.process.poll(), None)
        expect("values after Escape", window.values(), ["-"] * 9)
        shift_tab()
        wait_for("the focus back on Test", lambda: window.focused() == "Test")
        key(RETURN)
        filled(window, print_rows(program, []))
    finally:
        window.end()


def check_space_presses_test():
    window = opened()
    try:
        key(SPACE)
        filled(window, print_rows(program, []))
    finally:
        window.end()


def drawn_as_default(window):
    return [n for n, b in window.buttons.items() if b.getState().contains(pyatspi.STATE_IS_DEFAULT)]


def check_enter_as_windows():
    """Neither button is a default push button: the first Enter sends IDOK,
    which the dialog ignores; Tab and Shift+Tab make Test the default, which
    the window draws as such, and Enter on the keypad then presses it."""
    window = opened()
    try:
        expect("the buttons drawn as the default at first", drawn_as_default(window), [])
        key(RETURN)
        time.sleep(0.5)
        expect("values after the first Enter", window.values(), ["-"] * 9)
        expect("still open after the first Enter", window.process.poll(), None)
        key(TAB)
        wait_for("Close drawn as the default", lambda: drawn_as_default(window) == ["Close"])
        shift_tab()
        wait_for("the focus back on Test", lambda: window.focused() == "Test")
        wait_for("Test drawn as the default", lambda: drawn_as_default(window) == ["Test"])
        key(KP_ENTER)
        filled(window, print_rows(program, []))
    finally:
        window.end()


def centre(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x + e.width // 2, e.y + e.height // 2


def check_mouse():
    """A click on Test runs the test; a press on Close that is let go
    elsewhere moves the focus there without pressing it, as on Windows."""
    window = opened()
    try:
        x, y = centre(window.buttons["Test"])
        pyatspi.Registry.generateMouseEvent(x, y, "b1c")
        filled(window, print_rows(program, []))
        x, y = centre(window.buttons["Close"])
        pyatspi.Registry.generateMouseEvent(x, y, "b1p")
        pyatspi.Registry.generateMouseEvent(x - 200, y, "abs")
        pyatspi.Registry.generateMouseEvent(x - 200, y, "b1r")
        wait_for("the focus on Close", lambda: window.focused() == "Close")
        expect("still open", window.process.poll(), None)
        # The mouse moved the focus: Close is not the default, as on Windows.
        key(RETURN)
        time.sleep(0.5)
        expect("still open after Enter on the clicked Close", window.process.poll(), None)
        key(SPACE)
        expect("exit code, stderr after Space on Close", window.exit_code(), (0, ""))
    finally:
        window.end()


def close_by(action):
    def check():
        window = opened()
        try:
            action(window)
            expect("exit code, stderr", window.exit_code(), (0, ""))
        finally:
            window.end()

    return check


def mouse_on_close(window):
    x, y = centre(window.buttons["Close"])
    pyatspi.Registry.generateMouseEvent(x, y, "b1c")


def tab_then(press):
    def act(window):
        key(TAB)
        wait_for("the focus on Close", lambda: window.focused() == "Close")
        press()

    return act


def check_no_display(display):
    def check():
        env = dict(os.environ)
        if display is None:
            env.pop("DISPLAY", None)
        else:
            env["DISPLAY"] = display
        result = subprocess.run([program, "--window"], env=env, capture_output=True)
        lines = result.stderr.decode("ascii", "replace").splitlines()
        expect("exit code", result.returncode, 255)
        expect("lines on stderr", len(lines), 1)
        if not lines[0].startswith("test_cpuid: cannot create the dialog: ") or (
            display is not None and display not in lines[0]
        ):
            raise Failure(f"the reason: {lines[0]!r}")
        expect("stdout", result.stdout, b"")

    return check


def unused_display():
    number = next(n for n in range(1000, 2000) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
    return f":{number}"


work = tempfile.TemporaryDirectory()
odd = os.path.join(work.name, "odd brand.txt")
with open(odd, "w") as f:
    f.write(ODD_BRAND)
dumps = sorted(name for name in os.listdir(dump_folder) if name != "README.md")

run(
    [
        ("tree: roles, names, '-' before Test", check_tree),
        ("layout: dialog units by the font's base units", check_layout),
        ("Test by AT-SPI on this processor", check_test_matches_print_mode([])),
    ]
    + [
        (
            f"Test on {name}",
            check_test_matches_print_mode(["--replay", os.path.join(dump_folder, name)]),
        )
        for name in dumps
    ]
    + [
        (
            "Test on a brand of control and high bytes",
            check_test_matches_print_mode(["--replay", odd]),
        ),
        ("--replay - with the window", check_replay_from_standard_input),
        ("Tab, Shift+Tab, arrows, Escape, Enter", check_keys),
        ("Space", check_space_presses_test),
        ("the window's icon", check_window_icon),
        ("Enter as on Windows, keypad Enter", check_enter_as_windows),
        ("mouse", check_mouse),
        ("Close by AT-SPI", close_by(lambda w: w.press("Close"))),
        ("Close by the mouse", close_by(mouse_on_close)),
        ("Close by Enter", close_by(tab_then(lambda: key(RETURN)))),
        ("Close by Space", close_by(tab_then(lambda: key(SPACE)))),
        ("close box", close_by(lambda w: click_close_box(w.x_window()))),
        ("Alt+F4", close_by(lambda w: alt_f4())),
        ("SIGINT", close_by(lambda w: w.process.send_signal(signal.SIGINT))),
        ("SIGTERM", close_by(lambda w: w.process.send_signal(signal.SIGTERM))),
        ("SIGHUP", close_by(lambda w: w.process.send_signal(signal.SIGHUP))),
        ("a display that cannot be opened", check_no_display(unused_display())),
        ("no display at all", check_no_display(None)),
    ]
)
