#!/usr/bin/env bash
# The real editor in tmux with two changed buffers, then a hang-up: both
# buffers must be in NAME.save files (exact text, mode 0600), the original
# files byte-identical, and the exit status non-zero.
# usage: hangup_e2e.sh EDITOR [HUP|TERM|SEGV|close|child]
#   close: the terminal itself goes away (the pane is killed);
#   child: SIGHUP while a program started with ^X! runs.
set -u
ED=$(realpath "$1")
HOW=${2:-HUP}
set -- "$1" "$HOW"
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }

T=$(mktemp -d /tmp/ovrel-hup.XXXXXX)
SOCK=$T/tmux.sock
SESSION=hup
cleanup() { tmux -S "$SOCK" kill-server 2>/dev/null; rm -rf "$T"; }
trap cleanup EXIT
mkdir -p "$T/home"
printf 'alpha line\nsecond of a\n' > "$T/a.txt"
printf 'beta line\n' > "$T/b.txt"
cp "$T/a.txt" "$T/a.orig"; cp "$T/b.txt" "$T/b.orig"

fail() { echo "FAIL: $*"; tmux -S "$SOCK" capture-pane -p -t "$SESSION" 2>/dev/null; cat "$T/err" 2>/dev/null; exit 1; }
screen() { tmux -S "$SOCK" capture-pane -p -t "$SESSION" || fail "tmux went away"; }
# Waits up to 10 s for the screen to match an extended regular expression.
wait_for() {
  local deadline=$((SECONDS + 10))
  until screen | grep -Eq -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $1"
    sleep 0.05
  done
}

printf 'set -g remain-on-exit on\n' > "$T/tmux.conf"
tmux -S "$SOCK" -f "$T/tmux.conf" new-session -d -s "$SESSION" -x 80 -y 25 \
  "cd '$T' && sh -c 'echo \$\$ > pid; exec env HOME=\"$T/home\" \"$ED\" --font=latin a.txt b.txt 2>err'; echo \$? > status"
wait_for '^=+ Ovrelwrite .* a\.txt'
PID=$(cat "$T/pid")

# Alt-L: plain Latin input, then text into each buffer.
tmux -S "$SOCK" send-keys -t "$SESSION" M-l
tmux -S "$SOCK" send-keys -t "$SESSION" -l 'typed into a. '
wait_for '^=\*=+ Ovrelwrite .* a\.txt'
tmux -S "$SOCK" send-keys -t "$SESSION" C-x X
wait_for '^=+ Ovrelwrite .* b\.txt'
tmux -S "$SOCK" send-keys -t "$SESSION" -l 'and into b! '
wait_for '^=\*=+ Ovrelwrite .* b\.txt'

if [ "$HOW" = child ]; then
  tmux -S "$SOCK" send-keys -t "$SESSION" C-x '!'
  tmux -S "$SOCK" send-keys -t "$SESSION" -l 'sleep 100'
  tmux -S "$SOCK" send-keys -t "$SESSION" Enter
  deadline=$((SECONDS + 10))
  until pgrep -P "$PID" >/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the program did not start"
    sleep 0.05
  done
  HOW=HUP
fi
if [ "$HOW" = close ]; then
  tmux -S "$SOCK" kill-pane -t "$SESSION"
  deadline=$((SECONDS + 10))
  while kill -0 "$PID" 2>/dev/null; do
    [ $SECONDS -lt $deadline ] || fail "the editor did not exit after its terminal went away"
    sleep 0.05
  done
  status=gone
else
  kill -"$HOW" "$PID"
  deadline=$((SECONDS + 10))
  until [ "$(tmux -S "$SOCK" display-message -p -t "$SESSION" '#{pane_dead}')" = 1 ]; do
    [ $SECONDS -lt $deadline ] || fail "the editor did not exit after SIG$HOW"
    sleep 0.05
  done
  until [ -s "$T/status" ]; do
    [ $SECONDS -lt $deadline ] || fail "no exit status"
    sleep 0.05
  done
  status=$(cat "$T/status")
fi
ok=1
case $HOW in
  HUP) want=129 ;; TERM) want=143 ;; SEGV) want=139 ;; *) want=gone ;;
esac
[ "$status" = "$want" ] || { echo "FAIL: exit status $status, not $want"; ok=0; }
printf 'typed into a. alpha line\nsecond of a\n' > "$T/a.expected"
printf 'and into b! beta line\n' > "$T/b.expected"
for f in a b; do
  [ -f "$T/$f.txt.save" ] || { echo "FAIL: no $f.txt.save"; ok=0; continue; }
  cmp -s "$T/$f.txt.save" "$T/$f.expected" || { echo "FAIL: $f.txt.save differs:"; od -c "$T/$f.txt.save" | head; ok=0; }
  [ "$(stat -c %a "$T/$f.txt.save")" = 600 ] || { echo "FAIL: $f.txt.save mode $(stat -c %a "$T/$f.txt.save")"; ok=0; }
  cmp -s "$T/$f.txt" "$T/$f.orig" || { echo "FAIL: $f.txt was changed"; ok=0; }
done
[ $ok = 1 ] || exit 1
echo "hangup ($2): both buffers saved (status $status)"
