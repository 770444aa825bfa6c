#!/usr/bin/env bash
# Runs a Windows program under Wine, in a network namespace with loopback only where the system allows.
# Usage: wine.sh PROGRAM.exe [ARGUMENT...]
#
# Sockets belong to the Wine server, and there is one server to a prefix. So each run gets a prefix of its
# own, hard-linked from one that is set up once, and programs that run together do not hear each other.
set -euo pipefail

if [[ ! -v KXSTACK_TEST_PRIVATE_NETWORK ]]; then
    unshare=(unshare --net)
    ((EUID == 0)) || unshare+=(--map-current-user --keep-caps)
    if "${unshare[@]}" true 2>/dev/null; then
        KXSTACK_TEST_PRIVATE_NETWORK=1 PATH=$PATH:/usr/sbin exec "${unshare[@]}" sh -ec '
            ip link set lo up multicast on
            ip route add 224.0.0.0/4 dev lo src 127.0.0.1
            exec "$@"' sh "$0" "$@"
    fi
fi

export WINEDEBUG=${WINEDEBUG--all}
# No offers to download runtimes, no menu entries, and no debugger that would wait after a crash.
export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe,winedbg.exe="
unset DISPLAY

prefixes=$(realpath "$(dirname "$1")")/wine
mkdir -p "$prefixes"
(
    flock 9
    if [[ ! -d $prefixes/template ]]; then
        export WINEPREFIX=$prefixes/unfinished
        wine wineboot --init &>"$prefixes/wineboot.log"
        wineserver --wait
        rm -f "$WINEPREFIX/wineserver" # Debian's note of the server's socket, which must not be shared
        mv "$WINEPREFIX" "$prefixes/template"
    fi
) 9>"$prefixes/lock"

WINEPREFIX=$(mktemp --directory "$prefixes/run-XXXXXX")
export WINEPREFIX TMPDIR=$WINEPREFIX # the server's socket then goes with the prefix
cp --archive --link "$prefixes/template/." "$WINEPREFIX"

status=0
wine "$@" || status=$?
wineserver --kill || true
wineserver --wait
# After a failure the program's temporary files may be wanted.
((status != 0)) || rm -rf "$WINEPREFIX"
exit $status
