#!/usr/bin/env bash
# The private directory of the pipe and filter commands ($TMP/ovrelwrite-*)
# is gone after the editor ends: by exit-ovrel, terminated, hung up, or
# crashing on a fatal signal.
# usage: private_dir.sh EDITOR exit|TERM|HUP|SEGV
set -u
ED=$(realpath "$1")
HOW=$2
HERE=$(cd "$(dirname "$0")" && pwd)
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }
T=$(mktemp -d /tmp/ovrel-private.XXXXXX)
trap 'rm -rf "$T"' EXIT
mkdir -p "$T/tmp" "$T/home"
cat > "$T/s.rc" <<RC
insert-string "x"
filter-buffer "cat"
pipe-command "echo hi"
shell-command "touch $T/ready"
RC
[ "$HOW" = exit ] && printf '1 exit-ovrel\n' >> "$T/s.rc"
cd "$T" || exit 1
env TMP="$T/tmp" HOME="$T/home" python3 "$HERE/pty_run.py" --timeout 30 --answer n --pidfile "$T/pid" -- \
  "$ED" --font=latin "@$T/s.rc" >/dev/null 2>"$T/err" &
runner=$!
if [ "$HOW" != exit ]; then
  deadline=$((SECONDS + 20))
  until [ -e "$T/ready" ]; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: the commands never ran"; kill $runner; exit 1; }
    sleep 0.05
  done
  kill -"$HOW" "$(cat "$T/pid")"
fi
wait $runner; rc=$?
[ -e "$T/ready" ] || { echo "FAIL: the commands never ran (status $rc)"; exit 1; }
left=$(ls -A "$T/tmp")
[ -z "$left" ] || { echo "FAIL ($HOW, status $rc): left behind in TMP: $left $(ls -A "$T/tmp"/* 2>/dev/null)"; exit 1; }
echo "$HOW: status $rc, nothing left in TMP"
