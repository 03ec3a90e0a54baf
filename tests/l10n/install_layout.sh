#!/usr/bin/env bash
# Installs the build into a scratch root and checks that the help file, the
# start-up file and the font maps land in the data directory the editor
# searches, and the man page in section 1.
#   install_layout.sh <build_dir> <data_install_dir> <man_dir>
set -u
build=$1 data=$2 man=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR="$root" cmake --install "$build" >/dev/null || { echo "FAIL: install"; exit 1; }
status=0
for f in divivovo.hlp divivovo.rc ethiopic-font.map ethiopic-latin.map; do
    [ -f "$root$data/$f" ] || { echo "FAIL: $data/$f not installed"; status=1; }
done
[ -f "$root$man/man1/ovrelwrite.1" ] || { echo "FAIL: man page not installed"; status=1; }
here=$(cd "$(dirname "$0")/../.." && pwd)
cmp -s "$root$data/divivovo.hlp" "$here/data/divivovo.hlp" || { echo "FAIL: help file differs"; status=1; }
[ $status = 0 ] && echo PASS
exit $status
