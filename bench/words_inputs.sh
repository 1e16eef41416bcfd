#!/bin/sh
# pelmar-words on hostile and large inputs: each case run on a file and on one half its size,
# with the time and peak memory of each (/usr/bin/time), the peak against the input's size
# (about 3 at most, past the Qt runtime's fixed base of some 15 MB) and the full run against
# the half: about 2 for a linear cost.
# usage: bench/words_inputs.sh PELMAR_WORDS DATA_DIR [SCALE]   (SCALE multiplies every size)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
words=$1
data=$2
scale=${3:-1}
mkdir -p "$data"
command -v /usr/bin/time >/dev/null || { echo "words bench: /usr/bin/time is needed (apt-get install time)" >&2; exit 1; }

# case, size, the command's arguments after the input
run() {
    case=$1 size=$2
    shift 2
    case $case in kvtml-*) suffix=kvtml ;; summary | separators) suffix=rec ;; nameless) suffix=d ;; anki-*) suffix=txt ;; *) suffix=csv ;; esac
    input="$data/$case-$size.$suffix"
    [ "$case" != written ] || input="$data/out-rows.dat" # check reads what make wrote
    [ -e "$input" ] || python3 "$here/make_word_inputs.py" "$case" "$size" "$input"
    out="$data/out-$case"
    rm -rf "$out.dat" "$out.svg" "$out.html"
    /usr/bin/time -f '%e %M' -o "$data/time" "$words" "$@" "$input" >/dev/null 2>"$data/err" || true
    # the last line: time notes a failing status on a line of its own before it
    tail -n 1 "$data/time" >"$data/last"
    read -r seconds kilobytes <"$data/last"
    bytes=$(du -sbL "$input" | cut -f1)
    printf '%-13s %12s %11s B %8s s %8s MB %7s  %s\n' "$case" "$size" "$bytes" "$seconds" "$((kilobytes / 1024))" \
        "$(awk -v k="$kilobytes" -v b="$bytes" 'BEGIN { printf "%.1fx", k * 1024 / b }')" \
        "$(tail -n 1 "$data/err" | cut -c1-60)"
}

pair() {
    name=$1 full=$2
    shift 2
    run "$name" $((full / 2)) "$@"
    read -r s1 k1 <"$data/last"
    run "$name" "$full" "$@"
    read -r s2 k2 <"$data/last"
    awk -v s1="$s1" -v s2="$s2" -v k1="$k1" -v k2="$k2" \
        'BEGIN { printf "%-13s ratio to half: time %.2f, memory %.2f\n", "", (s1 > 0 ? s2 / s1 : 0), k2 / k1 }'
}

printf '%-13s %12s %13s %10s %11s %7s  %s\n' case size file time peak "/input" "last message"
pair kvtml-entity $((20000 * scale)) make --columns 0,1 --force -o "$data/out-kvtml-entity.dat"
pair kvtml-entries $((200000 * scale)) make --force -o "$data/out-kvtml-entries.dat"
pair summary $((200000 * scale)) progress
pair separators $((2000000 * scale)) retry --force -o "$data/out-separators.dat"
pair nameless $((10000 * scale)) class --force -o "$data/out-nameless.html"
pair rows $((10000000 * scale)) make --force -o "$data/out-rows.dat"
run written $((10000000 * scale)) check
pair field $((100000000 * scale)) make --force -o "$data/out-field.dat"
pair emoji $((1000000 * scale)) make --force -o "$data/out-emoji.dat"
pair anki-lt $((400000 * scale)) make --force -o "$data/out-anki-lt.dat"
pair anki-amp $((400000 * scale)) make --force -o "$data/out-anki-amp.dat"
# Past the input limit: refused by its size at once, nothing read (a sparse file).
huge="$data/huge.csv"
truncate -s 1G "$huge"
/usr/bin/time -f '%e %M' -o "$data/time" "$words" make --force -o "$data/out-huge.dat" "$huge" >/dev/null 2>"$data/err" || true
tail -n 1 "$data/time" >"$data/last"
read -r seconds kilobytes <"$data/last"
printf '%-13s %12s %11s B %8s s %8s MB %7s  %s\n' "1 GB refused" - "$(stat -c %s "$huge")" "$seconds" \
    "$((kilobytes / 1024))" - "$(tail -n 1 "$data/err" | cut -c1-60)"
rm -f "$huge"
