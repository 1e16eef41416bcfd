#!/usr/bin/env bash
# Runs each fuzz harness in <dir> for <seconds>, starting from the committed seeds. New inputs
# go to <dir>/corpus, a finding to <dir>/findings; the first harness with a finding fails the run.
set -euo pipefail
dir=$1
seconds=${2:-30}
source=$(cd "$(dirname "$0")/.." && pwd)
# The record and session harnesses write a file per input: on tmpfs that costs no disk flush.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
status=0
for harness in fuzz_lines fuzz_number fuzz_cp932 fuzz_log fuzz_draw fuzz_record fuzz_review fuzz_session fuzz_table fuzz_kvtml fuzz_retry fuzz_summary fuzz_class fuzz_anki fuzz_lookalikes fuzz_options fuzz_workbook; do
    mkdir -p "$dir/corpus/$harness" "$dir/findings"
    echo "== $harness: $seconds s"
    if ! ASAN_OPTIONS=detect_leaks=1 "$dir/$harness" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$dir/findings/$harness-" "$dir/corpus/$harness" "$source/fuzz/corpus/$harness" \
        > "$dir/$harness.log" 2>&1; then
        tail -n 40 "$dir/$harness.log"
        echo "== $harness found a fault; the input is in $dir/findings"
        status=1
    else
        grep -E '^stat::(number_of_executed_units|new_units_added|peak_rss_mb)|cov: ' "$dir/$harness.log" | tail -n 4
    fi
done
exit $status
