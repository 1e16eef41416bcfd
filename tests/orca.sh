#!/usr/bin/env bash
# Debian's real screen reader against the real program, in a world of their own: their own home
# and runtime folder, a private session bus with its accessibility bus, a virtual display,
# Speech Dispatcher with a voice that writes down what it says, and for Orca a process
# namespace (Orca ends, or refuses to run beside, other Orca processes of the same user, found
# by name). orca_round.py plays and reads Orca's debug log and what was said. Skips (77) only
# when one of the programs it needs is not installed.
# usage: orca.sh PELMARTEST WORK_FOLDER [orca_round.py arguments]
set -uo pipefail
program=$(realpath "$1")
work=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)

for needed in orca xvfb-run Xvfb dbus-run-session xdotool speech-dispatcher /usr/bin/python3 unshare; do
    command -v "$needed" >/dev/null || { echo "skipped: $needed is not installed"; exit 77; }
done
/usr/bin/python3 -c 'import pyatspi, speechd' 2>/dev/null \
    || { echo "skipped: python3-pyatspi and python3-speechd are not installed"; exit 77; }
# Orca alone runs in a process namespace of its own: root makes one at once, anyone else
# inside a user namespace that keeps their own user number (the session bus checks it).
for isolate in "unshare --pid --fork --mount-proc" "unshare --user --map-current-user --pid --fork --mount-proc"; do
    if $isolate true 2>/dev/null; then
        export PELMAR_ORCA_ISOLATE=$isolate
        break
    fi
done
[ -n "${PELMAR_ORCA_ISOLATE:-}" ] || { echo "FAIL: no process namespace can be made for Orca here"; exit 1; }

rm -rf "$work" && mkdir -p "$work/home" "$work/runtime" "$work/config/speech-dispatcher" "$work/prefs"
chmod 700 "$work/runtime"
export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config \
    XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
unset DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
# Speech Dispatcher, started on demand by Orca and by --speak, "speaks" by writing down each
# text with its time, taking a voice's time over it (said_aloud.sh): what is heard, and when.
# PELMAR_ORCA_VOICE=silent gives its silent module instead, for orca_menus.py.
script=orca_round.py
if [ "${PELMAR_ORCA_VOICE:-}" = silent ]; then
    script=orca_menus.py
    printf 'Timeout 0\nAddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' \
        >"$work/config/speech-dispatcher/speechd.conf"
else
cat >"$work/config/speech-dispatcher/speechd.conf" <<EOF
Timeout 0
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "said" "sd_generic" "$work/config/speech-dispatcher/said.conf"
DefaultModule said
EOF
cat >"$work/config/speech-dispatcher/said.conf" <<EOF
GenericExecuteSynth "$here/said_aloud.sh '$work/said.txt' '\$DATA'"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "ja" "ja" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "ja" "MALE1" "ja"
EOF
fi

exec xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- /usr/bin/python3 "$here/$script" "$program" "$work" "$@"
