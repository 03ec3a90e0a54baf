#!/usr/bin/env bash
# Typing into a file, then kill -9 at ten timings (some while the recovery
# file is being brought up to date); reopening with --recover must give the
# typed text up to at most the last seconds before the kill, never a mix,
# and the file itself untouched. Then one kill -9 of a buffer under a key:
# its recovery file holds no typed text in the clear, another key is refused
# and the file's key gives the text back. Last, a normal save and exit leave
# no recovery file behind.
# usage: recovery_kill9.sh EDITOR
set -u
ED=$(realpath "$1")
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

T=$(mktemp -d /tmp/ovrel-rec.XXXXXX)
SOCK=$T/tmux.sock
SESSION=rec
cleanup() { tmux -S "$SOCK" kill-server 2>/dev/null; rm -rf "$T"; }
trap cleanup EXIT
mkdir -p "$T/home"

fail() { echo "FAIL: $*"; tmux -S "$SOCK" capture-pane -p -t "$SESSION" 2>/dev/null; exit 1; }
screen() { tmux -S "$SOCK" capture-pane -p -t "$SESSION" || fail "tmux went away"; }
# Waits up to 20 s (a loaded machine) for the screen to match a regular expression.
wait_for() {
  local deadline=$((SECONDS + 20))
  until screen | grep -Eq -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $1"
    sleep 0.05
  done
}
wait_file_has() {  # file, text
  local deadline=$((SECONDS + 20))
  until [ -f "$1" ] && grep -aq -- "$2" "$1"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for $2 in $1"
    sleep 0.05
  done
}
starts=0
start() {  # arguments of the editor; a server of its own each time
  tmux -S "$SOCK" kill-server 2>/dev/null
  starts=$((starts + 1))
  SOCK=$T/tmux.$starts.sock
  rm -f "$T/pid"
  tmux -S "$SOCK" new-session -d -s "$SESSION" -x 100 -y 25 \
    "cd '$T' && sh -c 'echo \$\$ > pid; exec env HOME=\"$T/home\" XDG_STATE_HOME=\"$T/state\" \"$ED\" --font=latin $*'"
  local deadline=$((SECONDS + 20))
  until [ -s "$T/pid" ]; do
    [ $SECONDS -lt $deadline ] || fail "the editor did not start"
    sleep 0.05
  done
  wait_for 'Ovrelwrite .* a\.txt'
  PID=$(cat "$T/pid")
}
keys() { tmux -S "$SOCK" send-keys -t "$SESSION" "$@"; }

# The kill comes this long after the last burst of typing began (seconds).
TIMINGS="0 0.15 0.4 0.8 1.2 1.7 1.95 2.05 2.2 3"
run=0
for when in $TIMINGS; do
  run=$((run + 1))
  rm -f "$T"/.a.txt.recover "$T/out.txt"
  rm -rf "$T/state"
  printf 'base line\n' > "$T/a.txt"
  cp "$T/a.txt" "$T/a.orig"
  start a.txt
  keys M-l
  # Settled text: the journal must hold it before the last burst starts.
  keys -l "settled$run "
  wait_file_has "$T/.a.txt.recover" "settled$run"
  burst=""
  for k in 1 2 3 4 5 6; do burst="${burst}b${k}x "; done
  keys -l "$burst"
  sleep "$when"
  kill -9 "$PID"
  deadline=$((SECONDS + 20))
  while kill -0 "$PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "run $run: the killed editor is still there"
    sleep 0.05
  done
  cmp -s "$T/a.txt" "$T/a.orig" || fail "run $run: the file itself changed"
  [ -f "$T/.a.txt.recover" ] || fail "run $run: no recovery file after the kill"
  start --recover a.txt
  wait_for 'ተመለሰ፣'
  keys M-l
  keys C-x C-w
  wait_for 'የሚጻፍበት'
  keys -l out.txt
  keys Enter
  deadline=$((SECONDS + 20))
  until [ -s "$T/out.txt" ]; do
    [ $SECONDS -lt $deadline ] || fail "run $run: the recovered text was not written"
    sleep 0.05
  done
  sleep 0.2 # the write is one call; let it finish before reading
  cmp -s "$T/a.txt" "$T/a.orig" || fail "run $run: the file itself changed on recovery"
  python3 - "$T/out.txt" "settled$run " "$burst" "base line" <<'PY' || fail "run $run (kill after $when s): wrong recovered text"
import sys
text = open(sys.argv[1], 'rb').read().decode('latin-1')
settled, burst, base = sys.argv[2], sys.argv[3], sys.argv[4]
if not text.startswith(settled) or not text.rstrip('\r\n').endswith(base):
    print(repr(text)); sys.exit(1)
middle = text[len(settled):len(text.rstrip('\r\n')) - len(base)]
if not burst.startswith(middle):
    print(repr(text)); sys.exit(1)
PY
done

# A whole update (a frame that its length covers) stands in a journal.
has_frame() {
  python3 - "$1" <<'PY'
import sys
data = open(sys.argv[1], 'rb').read()
at = data.find(b"\n\n")
sys.exit(0 if at >= 0 and len(data) >= at + 2 + 9 and
         len(data) >= at + 2 + 9 + int.from_bytes(data[at + 3:at + 7], 'little') else 1)
PY
}
wait_exit() {
  local deadline=$((SECONDS + 20))
  while kill -0 "$PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "$1"
    sleep 0.05
  done
}

# Under a key: the file itself enciphered, written by the editor.
rm -f "$T"/.a.txt.recover "$T/a.txt"
start -ksecret a.txt
keys M-l
keys -l "base line"
keys C-x C-s
deadline=$((SECONDS + 20))
until [ -s "$T/a.txt" ]; do
  [ $SECONDS -lt $deadline ] || fail "the enciphered file was not written"
  sleep 0.05
done
keys C-x C-c
wait_exit "the editor did not exit after saving under the key"
grep -q 'base' "$T/a.txt" && fail "the file under the key holds its text in the clear"
cp "$T/a.txt" "$T/a.orig"
start -ksecret a.txt
wait_for '^base line'
keys M-l
keys -l "hidden words "
deadline=$((SECONDS + 20))
until [ -f "$T/.a.txt.recover" ] && has_frame "$T/.a.txt.recover"; do
  [ $SECONDS -lt $deadline ] || fail "no recovery file under the key"
  sleep 0.05
done
kill -9 "$PID"
wait_exit "the killed editor under the key is still there"
cmp -s "$T/a.txt" "$T/a.orig" || fail "the file under the key changed"
grep -aq -e 'hidden' -e 'words' "$T/.a.txt.recover" && fail "the recovery file holds typed text in the clear"
start -kwrong --recover a.txt
wait_for 'ቁልፉ የመመለሻ'
screen | grep -q 'hidden' && fail "another key recovered the text"
keys C-x C-c
wait_exit "the editor did not exit after the refused recovery"
[ -f "$T/.a.txt.recover" ] || fail "the refused recovery file was removed"
start -ksecret --recover a.txt
wait_for 'ተመለሰ፣'
wait_for '^hidden words base line'
cmp -s "$T/a.txt" "$T/a.orig" || fail "the file under the key changed on recovery"
kill -9 "$PID"
wait_exit "the recovering editor is still there"

# A normal save and exit: no recovery file stays.
rm -f "$T"/.a.txt.recover
printf 'base line\n' > "$T/a.txt"
start a.txt
keys M-l
keys -l "kept "
wait_file_has "$T/.a.txt.recover" "kept"
keys C-x C-s
wait_file_has "$T/a.txt" "kept"
keys C-x C-c
deadline=$((SECONDS + 20))
while kill -0 "$PID" 2>/dev/null; do
  [ $SECONDS -lt $deadline ] || fail "the editor did not exit"
  sleep 0.05
done
[ -e "$T/.a.txt.recover" ] && fail "a recovery file stayed after save and exit"
grep -q '^kept base line' "$T/a.txt" || fail "the save did not write the text"
echo "PASS"
