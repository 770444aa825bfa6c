#!/usr/bin/env bash
# Runs the checks of .clang-tidy over the library, as a configured build folder compiles it.
# Usage: tidy.sh BUILD_DIRECTORY
set -euo pipefail
build=$(realpath "$1")
cd "$(dirname "$0")/.."

find src -name '*.cpp' -not -path 'src/platform/windows/*' -print0 |
    xargs -0 -n 1 -P "$(nproc)" clang-tidy -p "$build" --quiet --extra-arg=-fno-caret-diagnostics
