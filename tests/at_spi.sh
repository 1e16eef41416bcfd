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
rm -rf "$work" && mkdir -p "$work"
exec xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/at_spi_client.py" "$program" "$work"
