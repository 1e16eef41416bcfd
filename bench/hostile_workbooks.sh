#!/bin/sh
# pelmar-words make on workbooks of a few bytes that describe enormous sheets (see
# make_hostile_workbooks.py): each read or refused, with its time and peak memory. The goal: a
# second or two and 200 MB at most for each.
# usage: bench/hostile_workbooks.sh PELMAR_WORDS DATA_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
words=$1
data=$2
mkdir -p "$data"
command -v /usr/bin/time >/dev/null || { echo "workbook bench: /usr/bin/time is needed (apt-get install time)" >&2; exit 1; }
[ -f "$data/empty-rows.xlsx" ] || python3 "$here/make_hostile_workbooks.py" "$data"

printf '%-19s %9s %8s %9s %6s  %s\n' workbook file time peak status "last message"
for book in far-ref.xlsx xfd-rows.xlsx ods-repeats.ods empty-strings.xlsx empty-rows.xlsx; do
    status=0
    /usr/bin/time -f '%e %M' -o "$data/time" "$words" make --force -o "$data/out.dat" "$data/$book" \
        >"$data/out" 2>"$data/err" || status=$?
    # time notes a failing status on a line of its own before its figures
    read -r seconds kilobytes <<TIME
$(tail -n 1 "$data/time")
TIME
    printf '%-19s %7s B %6s s %6s MB %6s  %s\n' "$book" "$(stat -c %s "$data/$book")" "$seconds" \
        "$((kilobytes / 1024))" "$status" "$(cat "$data/err" "$data/out" | grep -v '^$' | tail -n 1 | cut -c1-160)"
done
rm -f "$data/out.dat" "$data/out" "$data/err" "$data/time"
