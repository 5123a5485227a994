#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The terminal dialog in a pseudo-terminal of the test's own, where every
byte the program writes can be seen:

- a terminal that stops reading must not hold up the dialog: the terminal
  is read until the dialog shows, then never again, while it is resized
  until the program's output has filled it; each signal that closes or ends
  the dialog must then take effect within a second;
- after a stop and SIGCONT the program must send the keypad, mouse and
  bracketed-paste modes again, which a shell may have reset meanwhile (a
  paste would then act as keys);
- a stop by SIGTSTP, or by the suspend key (Ctrl+Z), gives the terminal
  back first;
- every other signal that ends a process ends the dialog by that signal.

    terminal_pty_test.py PROGRAM DUMP
"""

import fcntl
import os
import select
import signal
import struct
import sys
import termios
import time

# What each signal must do: close the dialog (exit status 0) or end the
# process by that signal once the terminal is given back.
EXPECTED = [
    (signal.SIGTERM, 0),
    (signal.SIGINT, 0),
    (signal.SIGHUP, 0),
    (signal.SIGQUIT, -signal.SIGQUIT),
    (signal.SIGSEGV, -signal.SIGSEGV),
]


def set_size(fd, rows, columns):
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))


def run_program(slave, program, dump):
    """In a child: the program on the terminal's side, as a user's terminal
    runs it."""
    for fd in (0, 1, 2):
        os.dup2(slave, fd)
    os.environ.update(TERM="xterm-256color", LANG="C.UTF-8")
    os.execv(program, [program, "--replay", dump])


def start(program, dump):
    master, slave = os.openpty()
    set_size(master, 30, 100)
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        os.close(master)
        run_program(slave, program, dump)
    os.close(slave)
    return pid, master


def wait_for_dialog(master):
    seen = b""
    end = time.monotonic() + 10
    while b"Test CPUID Library" not in seen and time.monotonic() < end:
        ready, _, _ = select.select([master], [], [], 0.5)
        if ready:
            seen += os.read(master, 65536)
    return b"Test CPUID Library" in seen


def stall(master):
    """Resizes the terminal, never reading it, until its buffer is full:
    then a write of the program's would wait."""
    for i in range(400):
        set_size(master, 30 + i % 20, 100 + i % 37)
        time.sleep(0.002)
    time.sleep(0.3)


def result(pid, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        done, status = os.waitpid(pid, os.WNOHANG)
        if done == pid:
            if os.WIFSIGNALED(status):
                return -os.WTERMSIG(status)
            return os.WEXITSTATUS(status)
        time.sleep(0.01)
    return None


def read_for(master, seconds):
    seen = b""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ready, _, _ = select.select([master], [], [], 0.1)
        if ready:
            try:
                seen += os.read(master, 65536)
            except OSError:
                break
    return seen


# The signals whose default action ends a process ("Term" or "Core" in
# signal(7)), but for those that close the dialog: each must end it by that
# signal, as the shell then sees it, after the terminal is given back.
# SIGPIPE and SIGXFSZ are ignored, so that a failed write is told instead.
ENDING = [
    signal.SIGQUIT,
    signal.SIGUSR1,
    signal.SIGUSR2,
    signal.SIGALRM,
    signal.SIGVTALRM,
    signal.SIGPROF,
    signal.SIGXCPU,
    signal.SIGPWR,
    signal.SIGSTKFLT,
    signal.SIGIO,
    signal.SIGSYS,
    signal.SIGTRAP,
    signal.SIGABRT,
    signal.SIGSEGV,
    signal.SIGBUS,
    signal.SIGFPE,
    signal.SIGILL,
] + list(range(signal.SIGRTMIN, signal.SIGRTMAX + 1))
IGNORED = [signal.SIGPIPE, signal.SIGXFSZ]

# xterm-256color's end of the alternate screen (tput rmcup).
SCREEN_GIVEN_BACK = b"\x1b[?1049l"


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return "SIGRTMIN+%d" % (number - signal.SIGRTMIN)


def check_signals_that_end_it(program, dump):
    failed = False
    for sent in ENDING + IGNORED:
        name = signal_name(sent)
        pid, master = start(program, dump)
        got = None
        if not wait_for_dialog(master):
            print("FAIL: %s: no dialog" % name)
            failed = True
        else:
            os.kill(pid, sent)
            after = read_for(master, 0.3 if sent in IGNORED else 2.0)
            got = result(pid, 0.1)
            if sent in IGNORED:
                if got is not None:
                    print("FAIL: %s: ended the dialog with %d" % (name, got))
                    failed = True
            elif got != -sent:
                print("FAIL: %s: ended with %r, not by the signal" % (name, got))
                failed = True
            elif SCREEN_GIVEN_BACK not in after:
                print("FAIL: %s: the terminal's screen was not given back" % name)
                failed = True
        if got is None:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
        os.close(master)
    if not failed:
        print(
            "ok: %d signals end the dialog by themselves, the screen given back; %s ignored"
            % (len(ENDING), " and ".join(signal_name(s) for s in IGNORED))
        )
    return failed


# xterm-256color's keypad mode, and the mouse and paste modes.
MODES = [b"\x1b[?1h\x1b=", b"\x1b[?1000h", b"\x1b[?1006h", b"\x1b[?2004h"]


def check_modes_after_resume(program, dump):
    pid, master = start(program, dump)
    failed = False
    if not wait_for_dialog(master):
        print("FAIL: resume: no dialog")
        failed = True
    else:
        read_for(master, 0.3)
        os.kill(pid, signal.SIGSTOP)
        time.sleep(0.2)
        os.kill(pid, signal.SIGCONT)
        after = read_for(master, 1.0)
        for mode in MODES:
            if mode not in after:
                print("FAIL: after SIGCONT the mode %r is not sent again" % mode)
                failed = True
        if not failed:
            print("ok: after SIGCONT the keypad, mouse and paste modes are sent again")
    os.kill(pid, signal.SIGTERM)
    result(pid, 2.0)
    os.close(master)
    return failed


def start_in_job(program, dump):
    """The program as a shell with job control runs it: in a process group of
    its own, in the foreground of the terminal, under a session leader that
    waits for it; only then is a stop not discarded. The session leader
    ends when the program does."""
    master, slave = os.openpty()
    set_size(master, 30, 100)
    pid = os.fork()
    if pid == 0:
        os.setsid()
        fcntl.ioctl(slave, termios.TIOCSCTTY, 0)
        child = os.fork()
        if child == 0:
            os.setpgid(0, 0)
            signal.signal(signal.SIGTTOU, signal.SIG_IGN)
            os.tcsetpgrp(slave, os.getpgrp())
            signal.signal(signal.SIGTTOU, signal.SIG_DFL)
            run_program(slave, program, dump)
        while True:
            _, status = os.waitpid(child, os.WUNTRACED | os.WCONTINUED)
            if os.WIFEXITED(status) or os.WIFSIGNALED(status):
                os._exit(0)
    os.close(slave)
    for _ in range(100):
        found = [p for p in os.listdir("/proc") if p.isdigit() and stat_of(int(p))[1] == pid]
        if found:
            return pid, int(found[0]), master
        time.sleep(0.05)
    return pid, None, master


def stat_of(pid):
    """A process's state letter and parent, from /proc."""
    try:
        with open("/proc/%d/stat" % pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return fields[0], int(fields[1])
    except (OSError, IndexError, ValueError):
        return None, None


def check_stop(program, dump, how, ask):
    """A stop asked for, by SIGTSTP or by the terminal's suspend character
    (which reaches the dialog as a key, its terminal's signals being off),
    gives the terminal back first: its modes, the main screen, mouse and
    paste off; SIGCONT puts them back."""
    leader, pid, master = start_in_job(program, dump)
    failed = False
    if pid is None or not wait_for_dialog(master):
        print("FAIL: %s: no dialog" % how)
        failed = True
    else:
        read_for(master, 0.3)
        ask(pid, master)
        given_back = read_for(master, 1.0)
        lflag = termios.tcgetattr(master)[3]
        for what, ok in [
            ("the process stopped", stat_of(pid)[0] == "T"),
            ("the main screen back", b"\x1b[?1049l" in given_back),
            ("mouse reports off", b"\x1b[?1000l" in given_back),
            ("bracketed paste off", b"\x1b[?2004l" in given_back),
            ("echo and lines back", lflag & termios.ECHO and lflag & termios.ICANON),
        ]:
            if not ok:
                print("FAIL: after %s: not %s" % (how, what))
                failed = True
        os.kill(pid, signal.SIGCONT)
        resumed = read_for(master, 1.0)
        if b"\x1b[?1049h" not in resumed or b"\x1b[?1000h" not in resumed:
            print("FAIL: %s: after SIGCONT the dialog's screen and modes are not back" % how)
            failed = True
        if not failed:
            print("ok: %s gives the terminal back before the stop, SIGCONT takes it again" % how)
    if pid is not None:
        os.kill(pid, signal.SIGCONT)
        os.kill(pid, signal.SIGTERM)
    if result(leader, 3.0) is None:
        os.kill(leader, signal.SIGKILL)
        os.waitpid(leader, 0)
    os.close(master)
    return failed


def suspend_character(master):
    """The character that asks the terminal's foreground job to stop, as
    `stty susp` sets it (^Z by default)."""
    return termios.tcgetattr(master)[6][termios.VSUSP]


STOPS = [
    ("SIGTSTP", lambda pid, master: os.kill(pid, signal.SIGTSTP)),
    ("the suspend key", lambda pid, master: os.write(master, suspend_character(master))),
]


def main(program, dump):
    failed = check_modes_after_resume(program, dump)
    for how, ask in STOPS:
        failed = check_stop(program, dump, how, ask) or failed
    failed = check_signals_that_end_it(program, dump) or failed
    for sent, expected in EXPECTED:
        pid, master = start(program, dump)
        if not wait_for_dialog(master):
            print("FAIL: %s: no dialog" % sent.name)
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            failed = True
            continue
        stall(master)
        os.kill(pid, sent)
        got = result(pid, 1.0)
        if got is None:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            print("FAIL: %s: still running a second after it, the terminal not reading" % sent.name)
            failed = True
        elif got != expected:
            print("FAIL: %s: ended with %d, not %d" % (sent.name, got, expected))
            failed = True
        else:
            print("ok: %s acted on at once with a terminal that does not read" % sent.name)
        os.close(master)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
