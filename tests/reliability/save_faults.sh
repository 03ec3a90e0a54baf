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
  if [ -z "$why" ] && [ "${LINKED:-0}" = 1 ] &&
     [ "$(stat -c %i "$target")" != "$(stat -c %i "$dir/hard" 2>/dev/null)" ]; then
    why="the hard link was broken"
  fi
  if [ -z "$why" ]; then
    local extra
    extra=$(ls -A "$dir" | grep -v -x -e "$(basename "$target")" -e save.rc -e hard | tr '\n' ' ')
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
  # With LINKED=1 a second name makes the save rewrite the file in place.
  [ "${LINKED:-0}" = 1 ] && ln "$TARGET" "$W/hard"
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
  # A rewrite in place removes its two helper files after the text is whole;
  # a removal that fails then leaves one of them, and cannot be undone.
  [ "${LINKED:-0}" = 1 ] && calls=${calls/ unlink unlinkat/}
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

# A file rewritten in place (a second hard link; with "owner", a file of
# another user that the editor's user may write, whose owner a new file
# could not keep) on a full tmpfs, at every amount of room from too little
# for the new text to enough for everything: the temporary file, the copy
# of the old text or the rewrite itself runs out. The target (and its other
# name) holds the old or the new bytes, and nothing is left beside it.
case_tmpfs_inplace() {
  [ "$(id -u)" = 0 ] || { echo "SKIP: a private tmpfs needs root"; exit $SKIP; }
  unshare -m true 2>/dev/null || { echo "SKIP: no private mount namespace (unshare -m)"; exit $SKIP; }
  HOW=$1 RUN=""
  if [ "$HOW" = owner ]; then
    command -v setpriv >/dev/null || { echo "SKIP: setpriv is not installed"; exit $SKIP; }
    setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null ||
      { echo "SKIP: cannot become user 65534"; exit $SKIP; }
    reachable_copies
    RUN="setpriv --reuid=65534 --regid=65534 --clear-groups env HOME=$HOME"
  fi
  make_text 60000 "$T/new"
  export ED T PTY HOW RUN
  unshare -m bash -s <<'INNER'
set -u
M=$T/mnt; mkdir -p "$M"
mount -t tmpfs -o size=1m tmpfs "$M" || { echo "SKIP: cannot mount a tmpfs"; exit 77; }
runs=0; fails=0
for free_kb in $(seq 4 6 300); do
  rm -rf "${M:?}"/*
  cp "$T/old" "$M/doc.txt"; chmod 640 "$M/doc.txt"
  if [ "$HOW" = owner ]; then
    chown 1:1 "$M/doc.txt"; chmod 666 "$M/doc.txt"; chmod 1777 "$M"; ln -s doc.txt "$M/hard"
  else
    ln "$M/doc.txt" "$M/hard"
  fi
  mode=$(stat -c %a "$M/doc.txt")
  cat > "$M/save.rc" <<EOF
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
  avail=$(df --output=avail -B1 "$M" | tail -1)
  head -c $((avail - free_kb * 1024)) /dev/zero > "$M/filler" 2>/dev/null
  chmod 644 "$M/save.rc"
  $RUN $PTY "$ED" --font=latin "@$M/save.rc" >/dev/null; rc=$?
  runs=$((runs + 1)); why=""
  if cmp -s "$M/doc.txt" "$T/new"; then [ $rc = 0 ] || why="new bytes, status $rc"
  elif cmp -s "$M/doc.txt" "$T/old"; then [ $rc = 3 ] || why="old bytes, status $rc"
  else why="partial or corrupt content ($(stat -c %s "$M/doc.txt") bytes)"; fi
  [ -z "$why" ] && [ "$(stat -L -c %i "$M/doc.txt")" != "$(stat -L -c %i "$M/hard")" ] && why="the hard link was broken"
  [ -z "$why" ] && [ "$(stat -c %a "$M/doc.txt")" != "$mode" ] && why="mode $(stat -c %a "$M/doc.txt")"
  [ -z "$why" ] && [ "$HOW" = owner ] && [ "$(stat -c %u "$M/doc.txt")" != 1 ] && why="owner $(stat -c %u "$M/doc.txt")"
  left=$(ls -A "$M" | grep -v -x -e doc.txt -e hard -e filler -e save.rc | tr '\n' ' ')
  [ -z "$why" ] && [ -n "$left" ] && why="left behind: $left"
  [ -n "$why" ] && { fails=$((fails + 1)); echo "FAIL ${free_kb}k free: $why"; }
done
umount "$M"
echo "tmpfs_inplace $HOW: $((runs - fails)) passed, $fails failed"
[ $fails = 0 ]
INNER
  exit $?
}

# The 477 names the macro language's random generator gives from its first
# seed, each planted in the directory before the save (its first values
# were once the temporary names): the save still succeeds, and every
# planted file stays as it was.
case_planted() {
  fresh
  python3 - "$W" "$T/planted.count" <<'PY'
import os, sys
seed, names = 0, set()
wrap = lambda v: (v + 32768) % 65536 - 32768
for _ in range(1000):
    seed = wrap(seed * 1721 + 10007)
    if seed < 0:
        seed = wrap(-seed)
    names.add("d%d" % seed)
for n in names:
    with open(os.path.join(sys.argv[1], n), "w") as f:
        f.write("planted\n")
with open(sys.argv[2], "w") as f:
    print(len(names), file=f)
PY
  $PTY "$ED" --font=latin "@$W/save.rc" >/dev/null; rc=$?
  runs=$((runs + 1))
  local bad
  bad=$(grep -L -x planted "$W"/d[0-9]* | wc -l)
  if [ $rc != 0 ] || ! cmp -s "$TARGET" "$T/new" || [ "$bad" != 0 ]; then
    fails=$((fails + 1)); echo "FAIL planted $(cat "$T/planted.count") names: rc=$rc, $bad planted files changed"
  fi
  rm -rf "$W"
  finish
}

# kill -9 while a file with a second hard link is saved, the save held in
# turn at each of its fsync and ftruncate calls (before the rewrite starts,
# and once every byte of it is written): the target holds the old or the new
# bytes, and stays one file with its other name. Held at a write in the
# middle of the rewrite, where no file rewritten in place can be whole, the
# old text is whole in the copy beside it.
case_kill9_inplace() {
  command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit $SKIP; }
  strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit $SKIP; }
  LINKED=1
  local sc n points
  for sc in fsync ftruncate write; do
    fresh
    $PTY strace -qq -y -o "$T/dry.log" -e trace="$sc" -e signal=none "$ED" --font=latin "@$W/save.rc" >/dev/null
    if [ $sc = write ]; then
      # The second write into the target, of the editor's own writes.
      points=$(grep -v -e "^---" -e "^+++" "$T/dry.log" |
               grep -n "$sc(" | grep -F "$TARGET>" | sed -n 2p | cut -d: -f1)
      [ -n "$points" ] || { runs=$((runs + 1)); fails=$((fails + 1)); echo "FAIL: no rewrite seen"; }
    else
      points=$(seq 1 "$(grep -c "$sc(" "$T/dry.log")")
    fi
    rm -rf "$W"
    for n in $points; do
      fresh
      rm -f "$T/pid"
      python3 "$HERE/pty_run.py" --timeout 60 --pidfile "$T/pid" -- strace -qq -o /dev/null \
        -e trace="$sc" -e inject="$sc":delay_enter=30000000:when="$n" -e signal=none \
        "$ED" --font=latin "@$W/save.rc" >/dev/null &
      local runner=$! deadline=$((SECONDS + 20)) editor="" state=""
      # The editor is held once it sleeps inside the chosen call.
      until [ -n "$editor" ]; do
        [ $SECONDS -lt $deadline ] || break
        if [ -s "$T/pid" ]; then
          for p in $(pgrep -P "$(cat "$T/pid")"); do
            state=$(cat "/proc/$p/syscall" 2>/dev/null | cut -d' ' -f1)
            # 1 write, 74 fsync, 77 ftruncate: the call strace holds.
            case "$sc:$state" in write:1|fsync:74|ftruncate:77) editor=$p ;; esac
          done
        fi
        [ -n "$editor" ] || sleep 0.05
      done
      runs=$((runs + 1))
      if [ -z "$editor" ]; then
        fails=$((fails + 1)); echo "FAIL kill -9 at $sc#$n: the editor never got there"
        kill -9 "$(cat "$T/pid")" 2>/dev/null; wait $runner; rm -rf "$W"; continue
      fi
      kill -9 "$editor"
      kill -9 "$(cat "$T/pid")" 2>/dev/null
      wait $runner
      local why=""
      if ! cmp -s "$TARGET" "$T/old" && ! cmp -s "$TARGET" "$T/new"; then
        why="partial or corrupt content ($(stat -c %s "$TARGET") bytes)"
        if [ $sc = write ]; then
          for f in "$W"/*; do
            case "$f" in "$TARGET"|"$W/hard"|"$W/save.rc") ;; *) cmp -s "$f" "$T/old" && why="" ;; esac
          done
          [ -n "$why" ] && why="$why, and no whole copy of the old text beside it"
        fi
      elif [ "$(stat -c %i "$TARGET")" != "$(stat -c %i "$W/hard")" ]; then why="the hard link was broken"
      elif [ "$(stat -c %a "$TARGET")" != 640 ]; then why="mode $(stat -c %a "$TARGET")"; fi
      [ -n "$why" ] && { fails=$((fails + 1)); echo "FAIL kill -9 at $sc#$n: $why"; }
      rm -rf "$W"
    done
  done
  finish
}

# SIGTERM while a start-up file is saving (the save held in its fsync): the
# save ends, the file holds the old or the new bytes, and the editor ends
# with 128 + SIGTERM, not with the status the start-up file asks for next.
case_term_startup() {
  command -v strace >/dev/null || { echo "SKIP: strace is not installed"; exit $SKIP; }
  strace -qq -o /dev/null true 2>/dev/null || { echo "SKIP: strace cannot trace here"; exit $SKIP; }
  fresh
  rm -f "$T/pid"
  python3 "$HERE/pty_run.py" --timeout 60 --pidfile "$T/pid" -- strace -qq -o /dev/null \
    -e trace=fsync -e inject=fsync:delay_enter=5000000:when=1 -e signal=none \
    "$ED" --font=latin "@$W/save.rc" >/dev/null &
  local runner=$! deadline=$((SECONDS + 20)) editor=""
  until [ -n "$editor" ]; do
    [ $SECONDS -lt $deadline ] || { echo "FAIL: the save never started"; kill $runner; exit 1; }
    if [ -s "$T/pid" ]; then
      for p in $(pgrep -P "$(cat "$T/pid")"); do
        [ "$(cut -d' ' -f1 "/proc/$p/syscall" 2>/dev/null)" = 74 ] && editor=$p
      done
    fi
    [ -n "$editor" ] || sleep 0.05
  done
  kill -TERM "$editor"
  wait $runner; local rc=$?
  runs=$((runs + 1))
  if [ $rc != 143 ] || { ! cmp -s "$TARGET" "$T/new" && ! cmp -s "$TARGET" "$T/old"; }; then
    fails=$((fails + 1)); echo "FAIL: status $rc after SIGTERM during the save ($(stat -c %s "$TARGET") bytes)"
  fi
  finish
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
  matrix_inplace) LINKED=1 case_matrix ;;
  tmpfs_inplace) case_tmpfs_inplace link ;;
  foreign_owner) case_tmpfs_inplace owner ;;
  planted) case_planted ;;
  tmpfs) case_tmpfs ;;
  shim) case_shim ;;
  fsize) case_fsize ;;
  permissions) case_permissions ;;
  links) case_links ;;
  kill9) case_kill9 ;;
  term_startup) case_term_startup ;;
  kill9_inplace) case_kill9_inplace ;;
  *) echo "unknown case $CASE"; exit 2 ;;
esac
