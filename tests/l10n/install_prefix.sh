#!/usr/bin/env bash
# Installs the build under a scratch prefix and runs the installed editor
# from there: it must use the start-up file installed beside it
# (PREFIX/share/ovrelwrite), not one of the build's fixed directories. The
# installed start-up file is given a last line that ends the editor with
# status 42, which only that file can give.
#   install_prefix.sh <build_dir>
set -u
build=$1
here=$(cd "$(dirname "$0")/../.." && pwd)
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
data=$root/prefix/share/ovrelwrite
[ -f "$data/divivovo.rc" ] || { echo "FAIL: no start-up file in $data"; exit 1; }
printf '42 exit-ovrel\n' >> "$data/divivovo.rc"
mkdir -p "$root/home" "$root/work"
cd "$root/work" || exit 1
env -i HOME="$root/home" PATH=/usr/bin:/bin TERM=xterm \
  python3 "$here/tests/reliability/pty_run.py" --timeout 20 -- "$root/prefix/bin/ovrelwrite" >/dev/null
rc=$?
[ $rc = 42 ] || { echo "FAIL: the installed editor did not run its own start-up file (status $rc)"; exit 1; }
echo PASS
