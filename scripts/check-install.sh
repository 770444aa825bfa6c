#!/usr/bin/env bash
# Installs a build below its own folder. Against that copy it builds the C example and the README's host, in
# both ways a host would, and starts the latter.
# Usage: check-install.sh BUILD_DIRECTORY
set -euo pipefail
build=$(realpath "$1")
work=$build/check-install
cd "$(dirname "$0")/.."

readme_block() {
    awk -v fence='```' -v language="$1" '$0 == fence { inside = 0 } inside; $0 == fence language { inside = 1 }' \
        README.md
}

build_with_cmake() {
    cmake -S "$1" -B "$2" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix"
    cmake --build "$2"
}

rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix"
mkdir "$work/readme"
readme_block c >"$work/readme/host.c"
readme_block cmake >"$work/readme/CMakeLists.txt"

build_with_cmake tests/package "$work/cmake"
build_with_cmake "$work/readme" "$work/readme/build"

PKG_CONFIG_PATH=$(find "$work/prefix" -name pkgconfig)
export PKG_CONFIG_PATH
read -ra flags <<<"$(pkg-config --cflags --libs kxstack)"
cc -pthread examples/indoor_unit.c "${flags[@]}" -o "$work/indoor_unit"
cc -std=c99 -pedantic -Wall -Werror "$work/readme/host.c" "${flags[@]}" -o "$work/host"

# The host must ask for the library by its soname, and find it.
LD_LIBRARY_PATH=$(pkg-config --variable=libdir kxstack) ldd "$work/indoor_unit" |
    grep -F "libkxstack.so.1 => $work/prefix/"

# With nothing to read, it sends its first request to loopback and ends.
cd "$work/readme"
build/host </dev/null
