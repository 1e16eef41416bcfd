#!/usr/bin/env bash
# A real screen reader's bus: a private session bus (the accessibility bus starts from it on
# demand, as on a desktop) on a virtual display, and the AT-SPI client of at_spi_client.py
# against the real program. Skips (77) only when the client's libraries are missing.
set -uo pipefail
program=$1
work=$2
if ! /usr/bin/python3 -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' 2>/dev/null \
   || ! command -v dbus-run-session >/dev/null || [ ! -x /usr/libexec/at-spi-bus-launcher ]; then
    echo "skipped: needs gir1.2-atspi-2.0, python3-gi, dbus and at-spi2-core"
    exit 77
fi
client=$(dirname "$0")/at_spi_client.py
run() {
    rm -rf "$work" && mkdir -p "$work"
    xvfb-run -a -s "-screen 0 1024x768x24" \
        dbus-run-session -- /usr/bin/python3 "$client" "$program" "$work" 2>&1 | tee "$work.log"
    return "${PIPESTATUS[0]}"
}
run
status=$?
# xvfb-run -a can hand out a display whose server is not there (two runs racing for one number):
# that says nothing of the program, so the client gets one more display.
if [ "$status" -ne 0 ] && grep -q "could not connect to display" "$work.log"; then
    echo "the virtual display was not there; once more on another"
    run
    status=$?
fi
exit "$status"
