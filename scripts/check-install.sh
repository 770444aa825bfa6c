#!/usr/bin/env bash
# Installs a build below its own folder and builds the C example against that copy, in both ways a host would.
# Usage: check-install.sh BUILD_DIRECTORY
set -euo pipefail
build=$(realpath "$1")
work=$build/check-install
cd "$(dirname "$0")/.."

rm -rf "$work"
cmake --install "$build" --prefix "$work/prefix"

cmake -S tests/package -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix"
cmake --build "$work/cmake"

PKG_CONFIG_PATH=$(find "$work/prefix" -name pkgconfig)
export PKG_CONFIG_PATH
read -ra flags <<<"$(pkg-config --cflags --libs kxstack)"
cc -pthread examples/indoor_unit.c "${flags[@]}" -o "$work/indoor_unit"

# The host must ask for the library by its soname, and find it.
LD_LIBRARY_PATH=$(pkg-config --variable=libdir kxstack) ldd "$work/indoor_unit" |
    grep -F "libkxstack.so.1 => $work/prefix/"
