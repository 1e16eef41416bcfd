#!/usr/bin/env bash
# The Windows icons (.ico) of the quiz and the word tool, from the pictures resources/ draws:
# each size that is drawn goes in as it is, and the small sizes Explorer and the Start menu show
# (16 and 24) are scaled down from the largest. Also the installer's side picture (164 x 314,
# the size its welcome and finish pages show): the icon on the icon's navy.
#   make-icons.sh OUTPUT_FOLDER [SIDE_PICTURE]   writes pelmartest.ico and wordtool.ico there
set -euo pipefail
out=${1:?usage: make-icons.sh OUTPUT_FOLDER}
resources=$(cd "$(dirname "$0")/../../resources" && pwd)
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for pair in pelmartest:mainicon wordtool:wordtool; do
    name=${pair%%:*} picture=${pair#*:}
    sizes=()
    for size in 16 24; do
        convert "$resources/$picture-256.png" -filter Lanczos -resize ${size}x$size "$work/$picture-$size.png"
        sizes+=("$work/$picture-$size.png")
    done
    for size in 32 48 64 128 256; do
        sizes+=("$resources/$picture-$size.png")
    done
    convert "${sizes[@]}" "$out/$name.ico"
done
if [ -n "${2:-}" ]; then
    convert -size 164x314 xc:'#000080' "$resources/mainicon-128.png" -gravity center -geometry +0-40 -composite \
        -type TrueColor BMP3:"$2"
fi
