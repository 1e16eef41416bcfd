#!/usr/bin/env bash
# --speak beside a Speech Dispatcher that takes the connection and never answers (as a daemon
# that cannot open its audio does): the window must load the file named on the command line
# and answer the keyboard at once, and the learner is told once that there is no voice.
# usage: silent_speech.sh PELMARTEST WORK_FOLDER
set -uo pipefail
program=$(realpath "$1")
work=$2
for needed in xvfb-run xdotool /usr/bin/python3; do
    command -v "$needed" >/dev/null || { echo "skipped: $needed is not installed"; exit 77; }
done
rm -rf "$work" && mkdir -p "$work/runtime/speech-dispatcher" && chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime SDL_AUDIODRIVER=dummy
# A real X window: the keys are sent to it as the desktop sends them.
unset QT_QPA_PLATFORM
export SPEECHD_ADDRESS=unix_socket:$work/runtime/speech-dispatcher/speechd.sock
exec xvfb-run -a -s "-screen 0 1024x768x24" /usr/bin/python3 - "$program" "$work" <<'PYTHON'
import os, re, socket, subprocess, sys, threading, time

program, work = sys.argv[1], sys.argv[2]
silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
silent.bind(os.path.join(work, "runtime", "speech-dispatcher", "speechd.sock"))
silent.listen(8)  # connections wait in the queue: taken, never answered
question_file = os.path.join(work, "today.dat")
lines = ["Today", "12", "", "5"] + ["apple", "りんご", "book", "本", "cat", "ねこ", "dog", "いぬ"]
with open(question_file, "wb") as out:
    out.write("\r\n".join(lines).encode("cp932") + b"\r\n")


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=20).stdout.split()


def window(name, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        # Captions compared here: xdotool's own search does not compare Japanese text.
        for found in xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", "."):
            if re.search(name, " ".join(xdotool("getwindowname", found))):
                return found
        time.sleep(0.05)
    return None


errors = []


def read_errors():
    for line in child.stderr:
        errors.append(line)
        if "no speech" in line:
            return


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


started = time.monotonic()
child = subprocess.Popen([program, "--speak", question_file], stderr=subprocess.PIPE, text=True)
try:
    loaded = window("^Pelmar .*today.dat$", 10) or fail("no window with the file loaded within 10 s")
    shown = time.monotonic() - started
    xdotool("windowfocus", "--sync", loaded)
    pressed = time.monotonic()
    xdotool("key", "--clearmodifiers", "alt+h", "h")
    window("ヘルプ", 3) or fail("the help window did not open within 3 s of its keys")
    print("window with the file after %.2f s; the help window %.2f s after its keys"
          % (shown, time.monotonic() - pressed))
    xdotool("key", "--clearmodifiers", "Escape")
    time.sleep(0.5)
    before = set(xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", "."))
    said = threading.Thread(target=read_errors, daemon=True)
    said.start()
    said.join(20)
    "pelmartest: no speech: no engine answered within 10 s" in "".join(errors) or fail("stderr: %r" % errors)
    end = time.monotonic() + 3
    while not (set(xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", ".")) - before):
        time.monotonic() < end or fail("no message box about the missing voice")
        time.sleep(0.05)
    box = (set(xdotool("search", "--onlyvisible", "--pid", str(child.pid), "--name", ".")) - before).pop()
    print("%s; the message box %.1f s after the start" % (errors[-1].strip(), time.monotonic() - started))
    xdotool("windowfocus", "--sync", box)
    xdotool("key", "--clearmodifiers", "Return")
    xdotool("windowfocus", "--sync", loaded)
    xdotool("key", "--clearmodifiers", "alt+c")
    child.wait(5)
except subprocess.TimeoutExpired:
    fail("Alt+C did not end the program within 5 s")
finally:
    if child.poll() is None:
        child.kill()
        child.wait()
PYTHON
