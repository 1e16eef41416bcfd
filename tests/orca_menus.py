#!/usr/bin/python3
"""The menus and the windows they open, judged by what Debian's Orca says.

Run by orca.sh with Speech Dispatcher's silent voice (PELMAR_ORCA_VOICE=silent): a voice that
takes its time over each text holds Orca, and a key Orca holds reaches the program after Alt is
up, which closes the menu it opened. With a question file and keys alone: a round with a wrong
answer and a time-out, the result window, the help and version windows, a check-mark item.
Each step is judged by the "SPEECH OUTPUT" lines of Orca's log; exits 1 when a step failed.
Usage: orca_menus.py PELMARTEST WORK_FOLDER
"""

import os
import re
import signal
import subprocess
import sys
import threading
import time
import tty

PAIRS = [("apple", "りんご"), ("book", "本"), ("cat", "ねこ"), ("dog", "いぬ"), ("egg", "たまご"),
         ("fish", "さかな"), ("green", "みどり"), ("house", "いえ")]
MEANING = dict(PAIRS)
SECONDS = 8
failures = []


class OrcaLog:
    """What Orca has spoken, from its debug log as it is written. Orca writes the log through a
    buffer that it flushes only when full, except to a terminal: it writes to a pseudo-terminal
    here, read beside the test and copied into a file."""

    def __init__(self, path):
        self.master, self.terminal = os.openpty()
        tty.setraw(self.terminal)
        self.name = os.ttyname(self.terminal)
        self.lines = []
        self.mark = 0
        self.copy = open(path, "wb")
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        rest = b""
        said = None  # a spoken text that runs over several lines of the log
        while True:
            try:
                chunk = os.read(self.master, 1 << 16)
            except OSError:
                return
            if not chunk:
                return
            self.copy.write(chunk)
            self.copy.flush()
            *whole, rest = (rest + chunk).split(b"\n")
            for line in whole:
                line = line.decode("utf-8", "replace")
                if said is not None:
                    said += "\n" + line
                elif "SPEECH OUTPUT: '" in line:
                    said = line.split("SPEECH OUTPUT: '", 1)[1]
                # The text ends where Orca's voice settings or a blank and them follow.
                ended = re.match(r"(.*?)' ?(?:\{|$)", said, re.DOTALL) if said is not None else None
                if ended:
                    self.lines.append(ended.group(1))
                    said = None

    def spoken(self):
        return list(self.lines)

    def set_mark(self):
        self.mark = len(self.spoken())

    def since_mark(self):
        return self.spoken()[self.mark:]

    def wait(self, pattern, seconds):
        """The first line since the mark that matches pattern, or None after seconds."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for line in self.since_mark():
                found = re.search(pattern, line)
                if found:
                    return found
            time.sleep(0.1)
        return None


def step(name, passed, log, detail=""):
    heard = " | ".join(log.since_mark()) or "(nothing)"
    print("%s %s%s\n    Orca: %s" % ("ok  " if passed else "FAIL", name, (": " + detail) if detail else "",
                                      heard[:600]), flush=True)
    if not passed:
        failures.append(name)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout.strip()


def window_of(pid, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = xdotool("search", "--onlyvisible", "--pid", str(pid), "--name", ".")
        if found:
            return found.split()[0]
        time.sleep(0.2)
    return None


def key(*keys):
    for name in keys:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(0.25)


def start_program(program, arguments, work):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("QT_QPA_PLATFORM", None)
    child = subprocess.Popen([program, *arguments], env=env, cwd=work,
                             stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "program.err"), "a"))
    window = window_of(child.pid)
    if window:
        xdotool("windowfocus", "--sync", window)
    return child, window


def stop(child):
    if child.poll() is None:
        child.terminate()
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


def start_orca(work):
    log = OrcaLog(os.path.join(work, "orca-debug.out"))
    isolate = os.environ.get("PELMAR_ORCA_ISOLATE", "").split()
    orca = subprocess.Popen([*isolate, "orca", "--disable", "braille", "--disable", "main-window",
                             "--debug", "--debug-file", log.name, "-u", os.path.join(work, "prefs")],
                            stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "orca.err"), "w"),
                            start_new_session=True)
    if log.wait(r"Screen reader on", 60) is None or orca.poll() is not None:
        print("FAIL: Orca did not start; see orca-debug.out and orca.err in %s" % work)
        os.killpg(orca.pid, signal.SIGKILL)
        sys.exit(1)
    # Its listeners are registered after it has said so.
    time.sleep(3)
    return orca, log


def play_round(child, log):
    """START, a wrong answer, a time-out, then right or wrong answers to the round's end."""
    log.set_mark()
    key("space")
    asked = log.wait(r"(\w+)。 1: (\S+)。 2: (\S+)。 3: (\S+)。 4: (\S+)", 10)
    step("START: the question and the four choices", asked is not None and asked.group(1) in MEANING, log)
    if not asked:
        return False
    choices = asked.groups()[1:]
    wrong = next(k for k, text in enumerate(choices) if text != MEANING[asked.group(1)])

    log.set_mark()
    key(str(wrong + 1))
    verdict = log.wait(r"ざんねん.*正解は(.+?)。", 10)
    following = log.wait(r"(\w+)。 1: ", 10)
    step("a wrong answer: the verdict, the right answer and the next question",
         verdict is not None and verdict.group(1).strip() == MEANING[asked.group(1)] and following is not None, log)

    log.set_mark()
    time.sleep(SECONDS + 1.5)
    timed_out = log.wait(r"時間切れ.*正解は", 8)
    step("a time-out: the verdict and the right answer", timed_out is not None, log)

    for answer in range(10):
        if visible_window(child, "お疲れ"):
            break
        log.set_mark()
        key("space" if answer == 0 else "1")
        # Keys reach the program only once Orca has seen them: one answer at a time.
        log.wait(r"。 1: |正解率", 10)
    done = log.wait(r"正解率：?\s*\d+\s*%", 5)
    step("the round's end: the percentage", done is not None, log)
    return done is not None


def visible_window(child, name):
    """A shown window of the program whose caption holds name (xdotool's own search does not
    compare Japanese text)."""
    for window in xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", ".").split():
        if name in xdotool("getwindowname", window):
            return window
    return None


def open_menu_entry(log, letter):
    """ヘルプ (Alt+H) and an entry by its letter, once Orca has said the menu is up."""
    for attempt in range(3):
        log.set_mark()
        key("alt+h")
        if log.wait(r"^Help", 8):
            break
        key("Escape")
    time.sleep(0.5)
    key(letter)


def focus_window(child, name):
    """What a window manager does when a window opens: it gets the keyboard focus."""
    end = time.monotonic() + 5
    while time.monotonic() < end:
        window = visible_window(child, name)
        if window:
            xdotool("windowfocus", "--sync", window)
            return
        time.sleep(0.1)


def refocus(log, window):
    """What a window manager does when a window closes: the main window has the focus again,
    once Orca has said so."""
    for attempt in range(3):
        time.sleep(0.5)
        log.set_mark()
        xdotool("windowfocus", "--sync", window)
        if log.wait(r"Pelmar|START|NEXT", 5):
            return


def result_and_windows(child, window, log):
    log.set_mark()
    key("Tab", "space")
    step("書込み says the line it wrote", log.wait(r"書き込みました: NAME\S*\s+\d+%", 5) is not None, log)
    log.set_mark()
    key("Escape")
    time.sleep(1)
    step("Escape closes the result window", visible_window(child, "お疲れ") is None, log)
    refocus(log, window)

    log.set_mark()
    open_menu_entry(log, "h")
    focus_window(child, "ヘルプ")
    help_text = log.wait(r"(?s)notification .*出題", 8)
    step("the help window reads its text when it opens", help_text is not None, log)
    log.set_mark()
    key("Down", "Down")
    moved = log.wait(r"^(?!notification)\S", 4)
    step("Down reads the help line by line", moved is not None, log)
    key("Escape")
    refocus(log, window)

    log.set_mark()
    open_menu_entry(log, "v")
    focus_window(child, "ﾊﾞｰｼﾞｮﾝ情報")
    about = log.wait(r"(?s)notification .*Version", 8)
    step("the version window reads its text when it opens", about is not None, log)
    log.set_mark()
    key("Down")
    moved = log.wait(r"Version", 4)
    step("Down reads the version window line by line", moved is not None, log)
    key("Return")
    refocus(log, window)


def check_mark(log, window):
    """全問記録 in the ヘルプ menu: read with its mark in words, and its new mark said once chosen."""
    log.set_mark()
    open_menu_entry(log, "Down")
    key("Down", "Down", "Down")
    unmarked = log.wait(r"全問記録 チェックなし", 4)
    log.set_mark()
    # Enter only on the item: anywhere else it would press START.
    key("Return" if unmarked else "Escape")
    marked = log.wait(r"全問記録 チェックあり", 4) if unmarked else None
    step("a check-mark item read with its mark, and its new mark said", unmarked and marked, log)
    refocus(log, window)


def main():
    program, work = sys.argv[1], sys.argv[2]
    question_file = os.path.join(work, "today.dat")
    lines = ["Today", "12", "", str(SECONDS)] + [line for pair in PAIRS for line in pair]
    with open(question_file, "wb") as out:
        out.write("\r\n".join(lines).encode("cp932") + b"\r\n")

    orca, log = start_orca(work)
    child = None
    try:
        log.set_mark()
        child, window = start_program(program, [question_file], work)
        step("the program with a file", window is not None and log.wait(r"START", 15) is not None, log)
        if window and play_round(child, log):
            result_and_windows(child, window, log)
            check_mark(log, window)
    finally:
        if child:
            stop(child)
        os.killpg(orca.pid, signal.SIGTERM)
        try:
            orca.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(orca.pid, signal.SIGKILL)
    print("FAILED: %s" % ", ".join(failures) if failures else "OK", flush=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
