#!/usr/bin/env bash
# Fails unless the library exports exactly what the list names, and a DLL needs only system DLLs.
# Usage: check-exports.sh LIBRARY LIST OBJDUMP [DEF]
# A module-definition file DEF adds the names of its exports to those of the list.
set -euo pipefail
library=$1 list=$2 objdump=$3 def=${4-}

if [[ $library == *.dll ]]; then
    headers=$("$objdump" --private-headers "$library")
    symbols=$(sed -n '/^\[Ordinal\/Name Pointer\] Table/,/^$/p' <<<"$headers" | awk '/^\t/ { print $NF }')
    if grep 'DLL Name:' <<<"$headers" | grep -iEv ' (kernel32|msvcrt|ws2_32)\.dll$'; then
        echo "$library needs the DLLs above, which are not on the list of system DLLs." >&2
        exit 1
    fi
else
    symbols=$(nm --dynamic --defined-only --format=just-symbols "$library")
fi

listed() {
    grep '^[^#]' "$list"
    # After EXPORTS, the first word of each row that is not a comment.
    [[ -z $def ]] || awk '$1 == "EXPORTS" { rows = 1; next } rows && NF && $1 !~ /^;/ { print $1 }' "$def"
}

diff --unified=0 --label listed --label exported <(listed | sort) <(c++filt <<<"$symbols" | sort -u)
echo "$(basename "$library") exports exactly what is listed."
