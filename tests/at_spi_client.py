#!/usr/bin/python3
"""A screen reader's view of the real program: an AT-SPI client on a real accessibility bus.

Run inside a session bus (dbus-run-session) on an X display; the accessibility bus starts on
demand. Starts pelmartest with --speak (the run goes on whether or not a voice can be heard),
--time-factor 2 and a question file, walks its tree (names, roles, states, values) and presses
choices and menu entries through their AT-SPI actions. What a screen reader says of it is
orca.sh's to check. Prints what it saw; exits 1 on the first thing that is wrong.
Usage: at_spi_client.py PELMARTEST WORK_FOLDER
"""

import os
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PAIRS = [("apple", "りんご"), ("book", "本"), ("cat", "ねこ"), ("dog", "いぬ"), ("egg", "たまご"),
         ("fish", "さかな"), ("green", "みどり"), ("house", "いえ")]
MEANING = dict(PAIRS)
# The value and action interfaces are reached the way at-spi2-core 2.46 documents them.
warnings.simplefilter("ignore", DeprecationWarning)


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def pump(seconds):
    """Lets events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)


def wait_for(condition, seconds, what):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump(0.05)
        result = condition()
        if result:
            return result
    fail("waited %d s for %s" % (seconds, what))


def walk(node, depth=0):
    yield node, depth
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield from walk(child, depth + 1)


def states(node):
    state_set = node.get_state_set()
    return {name for name in ("enabled", "focused", "focusable", "showing")
            if state_set.contains(getattr(Atspi.StateType, name.upper()))}


def press(node):
    action = node.get_action_iface()
    check(action is not None, "%s has no actions" % node.get_name())
    names = [action.get_action_name(k) for k in range(action.get_n_actions())]
    check("Press" in names, "%s offers %s, no Press" % (node.get_name(), names))
    action.do_action(names.index("Press"))


def main():
    program, work = sys.argv[1], sys.argv[2]
    question_file = os.path.join(work, "today.dat")
    lines = ["Today", "12", "", "5"] + [line for pair in PAIRS for line in pair]
    with open(question_file, "wb") as out:
        out.write("\r\n".join(lines).encode("cp932") + b"\r\n")

    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               SDL_AUDIODRIVER="dummy")
    child = subprocess.Popen([program, "--speak", "--time-factor", "2", question_file], env=env)
    try:
        run(child)
    finally:
        child.terminate()
        child.wait(10)


def find_app(child):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        app = desktop.get_child_at_index(index)
        if app is not None and app.get_process_id() == child.pid:
            return app
    return None


def run(child):
    app = wait_for(lambda: find_app(child), 30, "the program on the accessibility bus")
    frame = wait_for(lambda: next((n for n, _ in walk(app) if n.get_role() == Atspi.Role.FRAME
                                   and n.get_name().startswith("Pelmar ")), None),
                     30, "the main window named after the file")
    print("window: %r (%s)" % (frame.get_name(), frame.get_role_name()))

    def by_description(description):
        return next(n for n, _ in walk(frame) if n.get_description() == description)

    def buttons():
        return {n.get_name(): n for n, _ in walk(frame) if n.get_role() == Atspi.Role.PUSH_BUTTON}

    start = wait_for(lambda: buttons().get("START"), 10, "START")
    wait_for(lambda: {"enabled", "focused"} <= states(start), 10, "START enabled and focused after the load")
    print("START: %s" % sorted(states(start)))
    for name in ("1", "2", "3", "4"):
        check(name in buttons(), "choice %s before the round: %s" % (name, sorted(buttons())))
        check("enabled" not in states(buttons()[name]), "choice %s enabled before START" % name)
    countdown = next(n for n, _ in walk(frame) if n.get_name() == "残り時間")
    check(countdown.get_role() == Atspi.Role.PROGRESS_BAR, "countdown role %s" % countdown.get_role_name())
    value = countdown.get_value_iface()
    check(value is not None, "countdown has no value")
    check((value.get_current_value(), value.get_maximum_value()) == (10, 10),
          "countdown %s of %s, not 10 of 10 (5 s times 2)" % (value.get_current_value(), value.get_maximum_value()))
    print("countdown: %r %s, value %g of %g" % (countdown.get_name(), countdown.get_role_name(),
                                              value.get_current_value(), value.get_maximum_value()))
    for description in ("正解数／回答数", "正解率", "問題出題数", "総問題数", "判定", "終了した回数"):
        node = by_description(description)
        print("label %r: %r (%s)" % (description, node.get_name(), node.get_role_name()))
    bar = next(n for n, _ in walk(frame) if n.get_role() == Atspi.Role.MENU_BAR)
    menus = [(n.get_name(), n.get_role_name()) for n, depth in walk(bar) if depth > 0]
    print("menus: %s" % menus)
    named = {name for name, _ in menus}
    for name in ("ファイル (F)", "Load", "出題数(M)", "ヘルプ (H)", "バージョン情報 (V)", "全問記録"):
        # A check-mark item is named with its mark in words ("全問記録 チェックなし").
        check(any(entry == name or entry.startswith(name + " ") for entry in named), "no menu entry %r" % name)

    press(start)
    question = by_description("ここに問題が表示されます。")
    wait_for(lambda: question.get_name() in MEANING, 10, "a question")
    chosen = lambda: {k: v for k, v in buttons().items() if k[:3] in ("1: ", "2: ", "3: ", "4: ")}
    wait_for(lambda: len(chosen()) == 4, 10, "four choices named with number and text")
    print("question %r; choices %s" % (question.get_name(), sorted(chosen())))

    verdict = by_description("判定")
    for round_trip in (1, 2):
        asked = question.get_name()
        pressed, right = next((k, n) for k, n in chosen().items() if k.split(": ", 1)[1] == MEANING[asked])
        press(right)
        wait_for(lambda: question.get_name() != asked and question.get_name() in MEANING, 10, "the next question")
        print("pressed %r for %r: verdict %r, next question %r" % (pressed, asked, verdict.get_name(),
                                                                   question.get_name()))

    # The third question is left to run out; the countdown's value follows it.
    wait_for(lambda: value.get_current_value() <= 5, 10, "the countdown's last five seconds")
    wait_for(lambda: verdict.get_name() == "時間切れ!!", 20, "the time-out")
    print("countdown value %g at the time-out; verdict %r" % (value.get_current_value(), verdict.get_name()))

    # The other two windows, opened from the menu as a screen reader user would, and every
    # control in them named.
    item = lambda name: next(n for n, _ in walk(bar) if n.get_role() == Atspi.Role.MENU_ITEM and n.get_name() == name)
    for entry in ("記録ファイルを表示", "バージョン情報 (V)"):
        press(item(entry))
        window = wait_for(lambda: next((app.get_child_at_index(k) for k in range(app.get_child_count())
                                        if app.get_child_at_index(k).get_name() not in ("", frame.get_name())
                                        and "showing" in states(app.get_child_at_index(k))), None),
                          10, "the window of %s" % entry)
        # What libatspi kept of a window that was built hidden, before its names were set, is
        # read afresh, as a screen reader does when a window comes up.
        for node, _ in walk(window):
            node.clear_cache()
        controls = [(n.get_role_name(), n.get_name()) for n, _ in walk(window)
                    if n.get_role() in (Atspi.Role.PUSH_BUTTON, Atspi.Role.TEXT, Atspi.Role.LABEL)]
        print("%s: window %r, %s" % (entry, window.get_name(), controls))
        check(all(name for role, name in controls if role in ("push button", "text")),
              "an unnamed control: %s" % controls)
        close = next(n for n, _ in walk(window) if n.get_role() == Atspi.Role.PUSH_BUTTON
                     and n.get_name() in ("閉じる(C)", "OK"))
        press(close)
        wait_for(lambda: "showing" not in states(window), 10, "%r closed by its button" % window.get_name())
    print("OK")


if __name__ == "__main__":
    main()
