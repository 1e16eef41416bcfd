#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what the project's .clang-format makes of it;
# names each file and line. Changes nothing: `clang-format -i FILE` applies the format.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
