#!/usr/bin/env bash
# The Windows icons (.ico) of the quiz and the word tool, from the pictures resources/ draws:
# each size that is drawn goes in as it is, and the small sizes Explorer and the Start menu show
# (16 and 24) are scaled down from the largest.
#   make-icons.sh OUTPUT_FOLDER     writes pelmartest.ico and wordtool.ico there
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
