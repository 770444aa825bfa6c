#!/usr/bin/env bash
# Installs those Debian packages of the named groups that are missing. Elsewhere it only lists them.
# Usage: install-packages.sh build|lint|fuzz|windows...
set -euo pipefail

wanted=()
for group in "$@"; do
    case $group in
    build) wanted+=(g++ make cmake ninja-build pkgconf libtinyxml-dev libgtest-dev libgmock-dev) ;;
    lint) wanted+=(git clang-format clang-tidy) ;;
    fuzz) wanted+=(clang libclang-rt-dev llvm dpkg-dev) ;;
    windows) wanted+=(g++-mingw-w64-x86-64-posix googletest dpkg-dev wine wine64 iproute2 clang lld llvm) ;;
    *) echo "Unknown group of packages: $group" >&2 && exit 2 ;;
    esac
done

if ! grep -qsx 'ID=debian' /etc/os-release; then
    echo "This is not Debian, so nothing is installed. You need the equivalents of: ${wanted[*]}"
    exit 0
fi

missing=()
for package in "${wanted[@]}"; do
    dpkg-query --show --showformat='${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
        missing+=("$package")
done
((${#missing[@]})) || exit 0

echo "Installing missing packages: ${missing[*]}"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -qq -o DPkg::Lock::Timeout=300)
((EUID == 0)) || apt=(sudo "${apt[@]}")
# One unreachable source fails the update, although the others may have all that is needed.
"${apt[@]}" update || true
"${apt[@]}" install --yes --no-install-recommends "${missing[@]}" >/dev/null
