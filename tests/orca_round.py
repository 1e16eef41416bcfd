#!/usr/bin/python3
"""A blind learner's session, judged by what Debian's Orca says.

Run by orca.sh inside a private session bus on a virtual display. Starts Orca with its debug
log, starts pelmartest a few times without a file (Orca must not speak of a file dialog), then
with a question file plays with keys alone: a round with a wrong answer, a time-out and its
end, the result window with 保存's dialog cancelled and used, the help and version windows, an
aborted round and the direction key, all with --speak in E→J and 6 seconds a question; the
teacher's 単語ツール with its class and make tables; then the same file as 今日の復習.
Each step is judged by the "SPEECH OUTPUT" lines of Orca's log. Prints every step with what
Orca said; exits 1 when a step failed.
Usage: orca_round.py PELMARTEST WORK_FOLDER [--start-ups-only] [--wordtool=PELMAR_WORDTOOL]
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
SECONDS = 6
STARTS = 3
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
        self.times = []  # when each line was written, by time.time() as said_aloud.sh writes it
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
                    self.times.append(time.time())
                    self.lines.append(ended.group(1))
                    said = None

    def spoken(self):
        return list(self.lines)

    def set_mark(self):
        self.mark = len(self.spoken())

    def since_mark(self):
        return self.spoken()[self.mark:]

    def timed(self):
        return list(zip(self.times, self.lines))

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


def start_ups(program, work, log):
    """Several bare starts: the unseen warm-up of the file dialog is never spoken."""
    for start in range(1, STARTS + 1):
        log.set_mark()
        child, window = start_program(program, [], work)
        log.wait(r"Torvik", 10)
        time.sleep(2)
        spoke_dialog = any(re.search(r"[Dd]ialog|ダイアログ|Sidebar|Computer", line) for line in log.since_mark())
        step("start %d: the window, no file dialog" % start, window is not None and not spoke_dialog, log)
        if window:
            key("alt+c")
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            step("start %d: Alt+C closes the program" % start, False, log)
            stop(child)


def play_round(child, work, log):
    """START and a time-out, NEXT and a wrong answer, then right or wrong answers to the round's
    end. The program runs with --speak in E→J beside Orca, and Speech Dispatcher's voice takes
    its time (said_aloud.sh): what is queued is heard late, as it would be aloud."""
    log.set_mark()
    since = time.time()
    key("space")
    asked = log.wait(r"(\w+)。 1: (\S+)。 2: (\S+)。 3: (\S+)。 4: (\S+)", 10)
    step("START: the question and the four choices", asked is not None and asked.group(1) in MEANING, log)
    if not asked:
        return False

    log.set_mark()
    time.sleep(SECONDS + 1.5)
    timed_out = log.wait(r"時間切れ.*正解は", 8)
    # The question is on screen as Orca is told of it: a second is heard when that many are left,
    # and the last one at least.
    shown = next((at for at, line in log.timed() if at >= since and asked.group(0) in line), since)
    seconds = [(at - shown, int(found.group(1))) for at, text in said_aloud(work, shown)
               for found in [re.search(r"残り(\d)秒", text)] if found]
    on_time = seconds and all(abs(at - (SECONDS - left)) < 0.9 for at, left in seconds)
    step("a %d-second question: each second heard on its second, then the time-out's verdict" % SECONDS,
         bool(on_time) and timed_out is not None, log,
         ", ".join("残り%d秒 heard at +%.1f s" % (left, at) for at, left in seconds) or "no second heard")

    log.set_mark()
    key("space")
    asked = log.wait(r"(\w+)。 1: (\S+)。 2: (\S+)。 3: (\S+)。 4: (\S+)", 10)
    if not asked:
        step("NEXT: the next question", False, log)
        return False
    wrong = next(k for k, text in enumerate(asked.groups()[1:]) if text != MEANING[asked.group(1)])
    log.set_mark()
    since = time.time()
    key(str(wrong + 1))
    verdict = log.wait(r"ざんねん.*正解は(.+?)。", 10)
    following = log.wait(r"(\w+)。 1: ", 10)
    step("a wrong answer: the verdict, the right answer and the next question",
         verdict is not None and verdict.group(1).strip() == MEANING[asked.group(1)] and following is not None, log)

    # The next English word is heard after the verdict of the answer, and once.
    time.sleep(2)
    texts = [text for at, text in said_aloud(work, since)]
    word = following.group(1) if following else None
    verdict_at = next((k for k, text in enumerate(texts) if "ざんねん" in text), None)
    word_at = [k for k, text in enumerate(texts) if word and re.search(r"\b%s\b" % word, text)]
    step("E→J: the verdict heard before the next word, the word once",
         verdict_at is not None and len(word_at) == 1 and word_at[0] >= verdict_at, log,
         "heard: " + " | ".join(texts)[:500])

    for answer in range(10):
        if visible_window(child, "お疲れ"):
            break
        log.set_mark()
        key("1")
        # Keys reach the program only once Orca has seen them: one answer at a time.
        log.wait(r"。 1: |正解率", 10)
    done = log.wait(r"正解率：?\s*\d+\s*%", 5)
    step("the round's end: the percentage", done is not None, log)
    return done is not None


def visible_window(child, name):
    """A shown window of the program whose caption holds name, or one of names split by "|"
    (xdotool's own search does not compare Japanese text)."""
    for window in xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", ".").split():
        caption = xdotool("getwindowname", window)
        if any(part in caption for part in name.split("|")):
            return window
    return None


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


PHANTOM = r"unfocused dialog"
SAVE_DIALOG = "保存|Save"


def dismiss_completion(child, windows_before):
    """A completion list that opened over a name box while a path was typed would take the
    Enter: Escape closes it (and only it)."""
    time.sleep(0.5)
    if len(xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", "").split()) > windows_before:
        key("Escape")


def type_into_dialog(child, name, text):
    """What a person does in a file dialog: its name box has the focus, the text is typed, Enter.
    Returns once the dialog has closed: each key reaches the program only after Orca has
    echoed it."""
    focus_window(child, name)
    time.sleep(1)
    windows_before = len(xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", "").split())
    key("ctrl+a")
    xdotool("type", "--delay", "15", text)
    dismiss_completion(child, windows_before)
    key("Return")
    end = time.monotonic() + 20
    while visible_window(child, name) and time.monotonic() < end:
        time.sleep(0.2)


def save_dialog(child, work, log):
    """保存's dialog opened and cancelled, then used: the result window comes back with no
    dialog counted open, and the save is confirmed."""
    log.set_mark()
    key("Tab", "space")
    focus_window(child, SAVE_DIALOG)
    opened = log.wait(SAVE_DIALOG, 8)
    time.sleep(1)
    key("Escape")
    time.sleep(1)
    # What a window manager does once a dialog has closed.
    log.set_mark()
    focus_window(child, "お疲れ")
    back = log.wait(r"お疲れ", 5)
    time.sleep(1.5)
    phantom = [line for line in log.since_mark() if re.search(PHANTOM, line)]
    step("保存's dialog cancelled: the result window is back, no dialog said to be open",
         opened is not None and back is not None and not phantom, log)

    log.set_mark()
    key("space")
    type_into_dialog(child, SAVE_DIALOG, "saved.rec")
    focus_window(child, "お疲れ")
    said = log.wait(r"保存しました: (\S*saved\.rec)", 6)
    step("保存 says the file it wrote", said is not None and os.path.exists(said.group(1)), log)


def result_window(child, window, work, log):
    log.set_mark()
    key("Tab", "space")
    step("書込み says the line it wrote", log.wait(r"書き込みました: NAME\S*\s+\d+%", 5) is not None, log)
    first = len(log.spoken())
    save_dialog(child, work, log)
    log.set_mark()
    key("Escape")
    time.sleep(1)
    step("Escape closes the result window", visible_window(child, "お疲れ") is None, log)
    refocus(log, window)
    time.sleep(1)
    phantom = [line for line in log.spoken()[first:] if re.search(PHANTOM, line)]
    step("the windows that came back after 保存's dialog: no dialog said to be open", not phantom, log,
         " | ".join(phantom))


def abort_and_direction(log):
    log.set_mark()
    key("space")
    log.wait(r"。 1: ", 10)
    log.set_mark()
    key("Escape")
    step("Escape during a question stops the round", log.wait(r"中\s*止", 5) is not None, log)

    log.set_mark()
    key("j")
    switched = log.wait(r"問題 Japanese、選択肢 English", 5)
    step("J switches E <-> J between rounds", switched is not None, log)
    log.set_mark()
    key("space")
    japanese = log.wait(r"(\S+)。 1: ([a-z]+)。", 10)
    step("the next round asks in Japanese with English choices",
         japanese is not None and japanese.group(1) in MEANING.values(), log)
    key("Escape")


def said_aloud(work, since):
    """What Speech Dispatcher's voice began to say after since (time.time()), with when, in the
    order said: Orca's speech and the program's own (said_aloud.sh writes it down)."""
    said = []
    try:
        with open(os.path.join(work, "said.txt"), encoding="utf-8", errors="replace") as lines:
            for line in lines:
                at, _, text = line.rstrip("\n").partition(" ")
                if float(at) >= since:
                    said.append((float(at), text))
    except (OSError, ValueError):
        pass
    return said


CELL = r"(Hana|Ken)、(Lesson 7|Animals): \d+% / \d+% / \d+ 回"


def class_table(wordtool, work, question_file, log):
    """単語ツール with keys alone: the class's folder typed into its dialog, then the table read
    cell by cell with each learner's name and test; Tab leaves it, and the make table too."""
    folder = os.path.join(work, "class")
    os.makedirs(folder, exist_ok=True)
    for name, lines in (("hana.rec", ["Hana  70%  10  2026/12/01 Lesson 7", "Hana  90%  10  2026/12/02 Animals"]),
                        ("ken.rec", ["Ken  80%  10  2026/12/01 Lesson 7", "Ken  60%  10  2026/12/02 Animals"])):
        with open(os.path.join(folder, name), "wb") as out:
            out.write("\r\n".join(lines).encode("cp932") + b"\r\n")
    log.set_mark()
    child, window = start_program(wordtool, [question_file], work)
    if window is None or log.wait(r"単語ツール", 15) is None:
        step("単語ツール starts", False, log)
        stop(child)
        return
    try:
        time.sleep(1)
        log.set_mark()
        key("alt+2")
        log.wait(r"クラスの成績", 5)
        key("alt+o")
        time.sleep(1)
        type_into_dialog(child, "記録のフォルダ", folder)
        # No window manager here: nothing but the program gives its window the focus back.
        back = log.wait(r"単語ツール|記録のフォルダを選ぶ", 10)
        step("単語ツール: the window is back after a folder typed into the dialog", back is not None, log)

        time.sleep(1)
        # Orca reads a row's cells as the focus comes to it and as the row changes.
        log.set_mark()
        key("alt+t")
        log.wait(CELL, 5)
        key("Right")
        time.sleep(1)
        key("Down")
        time.sleep(2)
        read = {found.groups() for line in log.since_mark() for found in [re.search(CELL, line)] if found}
        step("the class table read cell by cell, each with its learner and its test",
             {learner for learner, _ in read} == {"Hana", "Ken"} and {test for _, test in read} == {"Lesson 7", "Animals"},
             log)
        log.set_mark()
        key("Tab")
        step("Tab leaves the class table", log.wait(r"確かめること", 4) is not None, log)

        log.set_mark()
        key("alt+1")
        log.wait(r"問題ファイルを作る", 5)
        entered = None
        for press in range(20):
            log.set_mark()
            key("Tab")
            entered = log.wait(r"英語: |^apple|クイズで出る組", 2)
            if entered:
                break
        # Orca names the table as it takes the focus; a move inside reads the cell.
        said = None
        if entered is not None:
            log.set_mark()
            key("Down")
            said = log.wait(r"\d+、(英語|日本語): \S", 4)
        step("the make table: a cell read with its row and column as the arrows move", said is not None, log)
        log.set_mark()
        key("Tab")
        step("Tab leaves the make table", log.wait(r"ファイル全体の問題", 4) is not None, log)
    finally:
        stop(child)


def review(program, work, question_file, log):
    """今日の復習 of the same file: today's count, every pair once, then the next review's day."""
    log.set_mark()
    child, window = start_program(
        program, ["--review", question_file, "--records", os.path.join(work, "records")], work)
    step("the review: the words due today",
         window is not None and log.wait(r"今日の復習\s*%d語" % len(PAIRS), 15) is not None, log)
    if window:
        for answer in range(len(PAIRS) + 1):
            log.set_mark()
            key("space" if answer == 0 else "1")
            log.wait(r"。 1: |正解率|今日の復習は", 10)
        told = log.wait(r"今日の復習はもうありません。\s*次の復習は \d+月\d+日\(.\)、\d+語です。", 15)
        step("the review done: nothing more today, the next review's day and count", told is not None, log)
    stop(child)


def write_questions(path, seconds):
    lines = ["Today", "12", "", str(seconds)] + [line for pair in PAIRS for line in pair]
    with open(path, "wb") as out:
        out.write("\r\n".join(lines).encode("cp932") + b"\r\n")


def main():
    program, work = sys.argv[1], sys.argv[2]
    question_file = os.path.join(work, "today.dat")
    write_questions(question_file, SECONDS)

    orca, log = start_orca(work)
    child = None
    try:
        start_ups(program, work, log)
        if "--start-ups-only" in sys.argv:
            return
        log.set_mark()
        child, window = start_program(program, [question_file], work)
        step("the program with a file", window is not None and log.wait(r"START", 15) is not None, log)
        if window and play_round(child, work, log):
            result_window(child, window, work, log)
            abort_and_direction(log)
        stop(child)
        child = None
        wordtool = next((argument.split("=", 1)[1] for argument in sys.argv if argument.startswith("--wordtool=")),
                        None)
        if wordtool:
            class_table(wordtool, work, question_file, log)
        review(program, work, question_file, log)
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
