#!/usr/bin/env bash
# The save path of the real editor under injected faults. Invariant after
# every run: the target holds exactly the old bytes or exactly the new ones,
# keeps its mode, nothing is left beside it, and a save that failed is
# reported (the start-up file then exits with status 3, the buffer still
# changed).
# usage: save_faults.sh EDITOR CASE    (exit 77: the machine cannot run CASE)
set -u
ED=$(realpath "$1")
CASE=$2
HERE=$(cd "$(dirname "$0")" && pwd)
PTY="python3 $HERE/pty_run.py --timeout 30 --answer n --"
SKIP=77

command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit $SKIP; }
T=$(mktemp -d /tmp/ovrel-faults.XXXXXX)
chmod 755 "$T"
trap 'chmod -R u+w "$T" 2>/dev/null; rm -rf "$T"' EXIT
export HOME=$T/home
mkdir -p "$HOME"
fails=0
runs=0

# Text that survives the file layer unchanged: printable lines, LF ends.
make_text() { head -c "$1" /dev/urandom | base64 -w 76 > "$2"; }
make_text 50000 "$T/old"
make_text 70000 "$T/new"

# The start-up file: the new text into the buffer of the target, saved;
# exit status 0 when the save said so, 3 when it failed.
write_rc() {   # $1 rc path, $2 target, $3 new-text path
  cat > "$1" <<EOF
read-file $3
set \$cfname "$2"
insert-string "x"
delete-previous-character
!force save-file
!if &seq \$status "TRUE"
0 exit-ovrel
!endif
3 exit-ovrel
EOF
}

# $1 label, $2 exit status, $3 target, $4 expected mode, $5 its directory.
check() {
  local label=$1 rc=$2 target=$3 mode=$4 dir=$5 why=""
  runs=$((runs + 1))
  if [ ! -e "$target" ]; then why="target missing"
  elif cmp -s "$target" "$T/new"; then
    [ "$rc" -eq 0 ] || why="new bytes but the save said it failed (rc=$rc)"
  elif cmp -s "$target" "$T/old"; then
    [ "$rc" -ne 0 ] || why="said saved, old content"
    [ "$rc" -eq 3 ] || why="${why:+$why; }editor ended with status $rc"
  else why="partial or corrupt content ($(stat -c %s "$target") bytes)"; fi
  [ -z "$why" ] && [ "$(stat -c %a "$target")" != "$mode" ] && why="mode changed to $(stat -c %a "$target")"
  if [ -z "$why" ]; then
    local extra
    extra=$(ls -A "$dir" | grep -v -x -e "$(basename "$target")" -e save.rc | tr '\n' ' ')
    [ -n "$extra" ] && why="left behind: $extra"
  fi
  if [ -n "$why" ]; then fails=$((fails + 1)); echo "FAIL $label: $why"; fi
}

fresh() {   # a work directory holding the old target, mode 640
  W=$(mktemp -d "$T/w.XXXXXX"); chmod 755 "$W"
  TARGET=$W/doc.txt
  cp "$T/old" "$TARGET"; chmod 640 "$TARGET"
  # An extended attribute, where the file system keeps them, so that copying
  # it fails in turn too.
  python3 -c 'import os, sys; os.setxattr(sys.argv[1], "user.origin", b"kept")' "$TARGET" 2>/dev/null
  write_rc "$W/save.rc" "$TARGET" "$T/new"
}

finish() {
  echo "$CASE: $((runs - fails)) passed, $fails failed"
  [ $fails -eq 0 ]
  exit $?
}

case_matrix() {
  command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit $SKIP; }
  strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit $SKIP; }
  local calls="openat write ftruncate fsync fdatasync close fchmod fchown rename renameat renameat2 unlink unlinkat listxattr getxattr fsetxattr"
  fresh; $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null; check baseline $? "$TARGET" 640 "$W"; rm -rf "$W"
  for sc in $calls; do
    fresh
    $PTY strace -qq -y -e signal=none -o "$T/dry.log" -e trace="$sc" "$ED" --font=latin "@$W/save.rc" >/dev/null
    local idx
    idx=$(grep -v -e '^---' -e '^+++' "$T/dry.log" | grep -n -F "$W" | grep -v -F save.rc | cut -d: -f1 | tr '\n' ' ')
    rm -rf "$W"
    for n in $idx; do
      for err in ENOSPC EIO EDQUOT; do
        fresh
        $PTY strace -qq -o /dev/null -e trace="$sc" -e inject="$sc":error="$err":when="$n" \
          "$ED" --font=latin "@$W/save.rc" >/dev/null
        check "$sc#$n $err" $? "$TARGET" 640 "$W"
        rm -rf "$W"
      done
    done
  done
  finish
}

case_tmpfs() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: a private tmpfs needs root"; exit $SKIP; }
  unshare -m true 2>/dev/null || { echo "SKIP: no private mount namespace (unshare -m)"; exit $SKIP; }
  make_text 100000 "$T/new"
  export ED T PTY
  unshare -m bash -s <<'INNER'
set -u
M=$T/mnt; mkdir -p "$M"
mount -t tmpfs -o size=256k tmpfs "$M" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
cp "$T/old" "$M/doc.txt"; chmod 640 "$M/doc.txt"
cat > "$T/save.rc" <<EOF
read-file $T/new
set \$cfname "$M/doc.txt"
insert-string "x"
delete-previous-character
!force save-file
!if &seq \$status "TRUE"
0 exit-ovrel
!endif
3 exit-ovrel
EOF
# Less room than the new text needs, even in place.
head -c 180000 /dev/zero > "$M/filler" 2>/dev/null
$PTY "$ED" --font=latin "@$T/save.rc" >/dev/null; rc=$?; ok=1
[ $rc = 3 ] || { echo "FAIL: the save on a full disk ended with status $rc"; ok=0; }
cmp -s "$M/doc.txt" "$T/old" || { echo "FAIL: the original changed ($(stat -c %s "$M/doc.txt") bytes)"; ok=0; }
left=$(ls -A "$M" | grep -v -x -e doc.txt -e filler)
[ -z "$left" ] || { echo "FAIL: left behind: $left"; ok=0; }
rm -f "$M/filler"
$PTY "$ED" --font=latin "@$T/save.rc" >/dev/null; rc=$?
{ [ $rc = 0 ] && cmp -s "$M/doc.txt" "$T/new"; } || { echo "FAIL: the save after freeing space (status $rc)"; ok=0; }
[ "$(stat -c %a "$M/doc.txt")" = 640 ] || { echo "FAIL: mode $(stat -c %a "$M/doc.txt")"; ok=0; }
umount "$M"
[ $ok = 1 ] && echo "tmpfs: 2 passed, 0 failed"
[ $ok = 1 ]
INNER
  exit $?
}

case_shim() {
  local cc
  cc=$(command -v cc || command -v gcc || command -v clang) || { echo "SKIP: no C compiler for the shim"; exit $SKIP; }
  "$cc" -shared -fPIC -O2 "$HERE/enospc_shim.c" -o "$T/libenospc.so" -ldl 2>"$T/cc.log" ||
    { cat "$T/cc.log"; echo "SKIP: the shim does not build"; exit $SKIP; }
  for setting in FAKE_ENOSPC_AFTER=0 FAKE_ENOSPC_AFTER=1 FAKE_ENOSPC_AFTER=4095 FAKE_ENOSPC_AFTER=4096 \
                 FAKE_ENOSPC_AFTER=65536 FAKE_FSYNC_EIO=1 FAKE_CLOSE_EIO=1; do
    fresh
    env LD_PRELOAD="$T/libenospc.so" "$setting" $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null
    check "$setting" $? "$TARGET" 640 "$W"
    rm -rf "$W"
  done
  finish
}

case_fsize() {
  command -v prlimit >/dev/null || { echo "SKIP: prlimit is not installed"; exit $SKIP; }
  fresh
  # Room for the old text but not the new: the limit stops the write.
  prlimit --fsize=60000 $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null
  check "fsize=60000" $? "$TARGET" 640 "$W"
  finish
}

# Runs the editor as the unprivileged user: root ignores file modes.
as_user() {
  if [ "$(id -u)" = 0 ]; then
    setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$HOME" "$@"
  else
    "$@"
  fi
}

# The checkout may lie where that user cannot enter (a clone in /root, under
# a mktemp -d directory): what it runs is copied to the work directory.
reachable_copies() {
  mkdir -p "$T/bin"; chmod 755 "$T/bin"
  cp "$ED" "$T/bin/ovrelwrite"; cp "$HERE/pty_run.py" "$T/bin/pty_run.py"
  chmod 755 "$T/bin/ovrelwrite" "$T/bin/pty_run.py"
  ED=$T/bin/ovrelwrite
  PTY="python3 $T/bin/pty_run.py --timeout 30 --answer n --"
}

case_permissions() {
  if [ "$(id -u)" = 0 ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit $SKIP; }
    setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null ||
      { echo "SKIP: cannot become user 65534"; exit $SKIP; }
  fi
  chmod 755 "$HOME"
  reachable_copies
  as_user test -x "$ED" || { echo "FAIL: user 65534 cannot reach $ED"; exit 1; }
  # A read-only file in a writable directory: refused, unchanged.
  fresh; chown -R 65534:65534 "$W" 2>/dev/null; chmod 444 "$TARGET"
  as_user $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null
  check "file 444" $? "$TARGET" 444 "$W"
  rm -rf "$W"
  # A writable file in a read-only directory: no temporary file can be made.
  fresh; chown -R 65534:65534 "$W" 2>/dev/null; chmod 644 "$TARGET"; chmod 555 "$W"
  as_user $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null
  check "directory 555" $? "$TARGET" 644 "$W"
  chmod 755 "$W"; rm -rf "$W"
  finish
}

case_links() {
  # A symbolic link stays a link; the file it names gets the text.
  fresh
  ln -s doc.txt "$W/link"
  write_rc "$W/save.rc" "$W/link" "$T/new"
  $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null; rc=$?
  runs=$((runs + 1))
  if [ ! -L "$W/link" ] || ! cmp -s "$TARGET" "$T/new" || [ $rc != 0 ]; then
    fails=$((fails + 1)); echo "FAIL symlink: link=$(stat -c %F "$W/link") rc=$rc"
  fi
  rm -rf "$W"
  # A hard link stays one file with the other name.
  fresh
  ln "$TARGET" "$W/hard"
  $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null; rc=$?
  runs=$((runs + 1))
  if ! cmp -s "$TARGET" "$T/new" || ! cmp -s "$W/hard" "$T/new" || [ "$(stat -c %h "$TARGET")" != 2 ] ||
     [ $rc != 0 ] || [ "$(stat -c %a "$TARGET")" != 640 ]; then
    fails=$((fails + 1)); echo "FAIL hard link: links=$(stat -c %h "$TARGET") rc=$rc"
  fi
  left=$(ls -A "$W" | grep -v -x -e doc.txt -e hard -e save.rc)
  [ -z "$left" ] || { fails=$((fails + 1)); echo "FAIL hard link: left behind: $left"; }
  rm -rf "$W"
  # A FIFO is written into, not replaced.
  fresh
  mkfifo "$W/pipe"
  write_rc "$W/save.rc" "$W/pipe" "$T/new"
  cat "$W/pipe" > "$W/out" &
  local reader=$!
  $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null; rc=$?
  wait $reader
  runs=$((runs + 1))
  if [ ! -p "$W/pipe" ] || ! cmp -s "$W/out" "$T/new" || [ $rc != 0 ]; then
    fails=$((fails + 1)); echo "FAIL fifo: type=$(stat -c %F "$W/pipe") rc=$rc"
  fi
  rm -rf "$W"
  finish
}

case_kill9() {
  command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit $SKIP; }
  fresh
  # The save's fsync is held for 20 s: the new text is in the temporary
  # file, not yet in place, when the editor is killed.
  python3 "$HERE/pty_run.py" --timeout 30 --pidfile "$T/pid" -- strace -qq -o /dev/null \
    -e trace=fsync -e inject=fsync:delay_enter=20000000 -e signal=none \
    "$ED" --font=latin "@$W/save.rc" >/dev/null &
  local runner=$!
  local deadline=$((SECONDS + 15)) editor=""
  until [ -n "$editor" ]; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL kill -9: the save never started"; kill $runner; exit 1; }
    if [ -s "$T/pid" ]; then
      for p in $(pgrep -P "$(cat "$T/pid")"); do
        ls -l "/proc/$p/fd" 2>/dev/null | grep -q -F "$W/" && editor=$p
      done
    fi
    [ -n "$editor" ] || sleep 0.05
  done
  kill -9 "$editor"
  # strace would sit out the delay it was holding.
  kill -9 "$(cat "$T/pid")" 2>/dev/null
  wait $runner
  runs=$((runs + 1))
  if ! cmp -s "$TARGET" "$T/old" || [ "$(stat -c %a "$TARGET")" != 640 ]; then
    fails=$((fails + 1)); echo "FAIL kill -9: the target is not the old file"
  fi
  finish
}

case "$CASE" in
  matrix) case_matrix ;;
  tmpfs) case_tmpfs ;;
  shim) case_shim ;;
  fsize) case_fsize ;;
  permissions) case_permissions ;;
  links) case_links ;;
  kill9) case_kill9 ;;
  *) echo "unknown case $CASE"; exit 2 ;;
esac
