#!/bin/bash
# Speech Dispatcher's voice in the Orca test: each text it is given, with when it began, into a
# file, read as long as a voice that says 10 characters a second would take (the pace of
# Orca's default voice in Japanese, a little quicker), so that what is queued comes late here as
# it would aloud.
# usage: said_aloud.sh FILE TEXT
export LC_ALL=C.UTF-8
printf '%s %s\n' "$(date +%s.%N)" "${2//$'\n'/ }" >>"$1"
sleep "$(awk -v n="${#2}" 'BEGIN { print n / 10 }')"
