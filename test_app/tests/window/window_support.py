# SPDX-License-Identifier: MIT
"""Reaching the dialog's desktop window through the accessibility bus."""

import os
import subprocess
import sys
import time

import pyatspi

CAPTION = "Test CPUID Library"
STEPS = 1200  # of 0.05 s: how long anything may take to show before it fails


class Failure(Exception):
    pass


def wait_for(what, probe):
    """Returns probe's first true answer, asking again until STEPS run out."""
    for _ in range(STEPS):
        try:
            answer = probe()
        except Exception:  # an object that went away while it was read
            answer = None
        if answer:
            return answer
        time.sleep(0.05)
    raise Failure(f"never: {what}")


def print_rows(program, arguments, stdin=None):
    """Print mode's nine rows as (caption, text): caption right-aligned to 12
    columns, two blanks, the text."""
    out = subprocess.run(
        [program, "--print", *arguments], stdin=stdin, check=True, stdout=subprocess.PIPE
    ).stdout.decode("ascii")
    return [(line[:12].strip(), line[14:]) for line in out.splitlines()]


class Window:
    """The program started with --window, and its window as AT-SPI shows it."""

    def __init__(self, program, arguments=(), stdin=None, env=None):
        self.process = subprocess.Popen(
            [program, "--window", *arguments], stdin=stdin, stderr=subprocess.PIPE, env=env
        )
        self.frame = wait_for(
            f"a window '{CAPTION}' of process {self.process.pid}", self._find_frame
        )
        self.panel = self.frame.getChildAtIndex(0)
        children = [self.panel.getChildAtIndex(i) for i in range(self.panel.childCount)]
        self.buttons = {c.name: c for c in children if c.getRole() == pyatspi.ROLE_PUSH_BUTTON}
        self.labels = [c for c in children if c.getRole() == pyatspi.ROLE_LABEL]
        self.images = [c for c in children if c.getRole() == pyatspi.ROLE_IMAGE]
        self.children = children

    def _find_frame(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            application = desktop.getChildAtIndex(i)
            if application is None or application.get_process_id() != self.process.pid:
                continue
            for j in range(application.childCount):
                frame = application.getChildAtIndex(j)
                if frame.getRole() == pyatspi.ROLE_FRAME and frame.name == CAPTION:
                    return frame
        return None

    def rows(self):
        """Each right-aligned caption with the label on its row to its right,
        top to bottom: pairs found by place, as a reader of the screen does."""

        def box(label):
            return label.queryComponent().getExtents(pyatspi.WINDOW_COORDS)

        captions = sorted(self.labels[:9], key=lambda label: box(label).y)
        rows = []
        for caption in captions:
            c = box(caption)
            beside = [v for v in self.labels[9:] if box(v).y == c.y and box(v).x > c.x]
            if len(beside) != 1:
                raise Failure(f"{len(beside)} labels beside '{caption.name}'")
            rows.append((caption.name, beside[0].name))
        return rows

    def values(self):
        return [text for _, text in self.rows()]

    def focused(self):
        """The name of the button that has the keyboard focus, or None."""
        for name, button in self.buttons.items():
            if button.getState().contains(pyatspi.STATE_FOCUSED):
                return name
        return None

    def press(self, name):
        action = self.buttons[name].queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        action.doAction(names.index("click"))

    def exit_code(self):
        """Waits for the process to end; its exit code and standard error."""
        wait_for(f"process {self.process.pid} ended", lambda: self.process.poll() is not None)
        return self.process.returncode, self.process.stderr.read().decode("ascii", "replace")

    def x_window(self):
        """The X window's id, found by the process id it is marked with."""
        found = subprocess.run(
            [
                "xdotool",
                "search",
                "--all",
                "--sync",
                "--pid",
                str(self.process.pid),
                "--name",
                CAPTION,
            ],
            check=True,
            stdout=subprocess.PIPE,
        )
        return int(found.stdout.split()[0])

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


def key(code, how=pyatspi.KEY_SYM):
    """Presses and lets go of a key by its keysym, or only presses or lets go
    of one by its keycode."""
    pyatspi.Registry.generateKeyboardEvent(code, None, how)


def run(checks):
    """Runs each check, a name and a function; prints each outcome and exits
    with 1 if any failed."""
    failed = 0
    for name, check in checks:
        try:
            check()
            print(f"ok: {name}")
        except Failure as failure:
            print(f"FAIL: {name}: {failure}")
            failed += 1
    print(f"{len(checks) - failed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


def expect(what, got, expected):
    if got != expected:
        raise Failure(f"{what}: got {got!r}, expected {expected!r}")
