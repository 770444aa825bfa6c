#!/usr/bin/env bash
# Formats the sources, or with --check fails if that would change anything.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=(-i)
[[ ${1-} != --check ]] || mode=(--dry-run --Werror)
git ls-files -z --cached --others --exclude-standard '*.h' '*.c' '*.cpp' | xargs -0 clang-format "${mode[@]}"
