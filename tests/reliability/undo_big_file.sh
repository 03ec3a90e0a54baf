#!/usr/bin/env bash
# The real editor in tmux on a 100 MB file: M-R of a common word over the
# whole buffer, then ^_ gives back the original bytes (written out and
# compared), the changed mark goes, and ^X^C leaves without a question.
# usage: undo_big_file.sh EDITOR [MEGABYTES]
set -u
ED=$(realpath "$1")
MB=${2:-100}
command -v tmux >/dev/null || { echo "SKIP: tmux is not installed"; exit 77; }
command -v python3 >/dev/null || { echo "SKIP: python3 is not installed"; exit 77; }

T=$(mktemp -d /tmp/ovrel-undo-big.XXXXXX)
SOCK=$T/tmux.sock
SESSION=big
cleanup() { tmux -S "$SOCK" kill-server 2>/dev/null; rm -rf "$T"; }
trap cleanup EXIT
mkdir -p "$T/home"

# Lines of words, "the" among them about three million times in 100 MB.
python3 - "$T/big.txt" "$MB" <<'EOF'
import random, sys
rnd = random.Random(19)
words = b"alpha beta gamma delta the river stone cloud the market walk bright".split()
target = int(sys.argv[2]) * 1_000_000
with open(sys.argv[1], "wb") as f:
    written = 0
    while written < target:
        chunk = []
        for _ in range(10000):
            line = b" ".join(rnd.choice(words) for _ in range(rnd.randint(6, 12))) + b"\n"
            chunk.append(line)
            written += len(line)
        f.write(b"".join(chunk))
EOF
cp "$T/big.txt" "$T/orig.txt"

fail() { echo "FAIL: $*"; tmux -S "$SOCK" capture-pane -p -t "$SESSION" 2>/dev/null; cat "$T/err" 2>/dev/null; exit 1; }
screen() { tmux -S "$SOCK" capture-pane -p -t "$SESSION" || fail "tmux went away"; }
# Waits up to $2 seconds (a loaded machine is slow) for the screen to match
# an extended regular expression.
wait_for() {
  local deadline=$((SECONDS + ${2:-60}))
  until screen | grep -Eq -- "$1"; do
    [ $SECONDS -lt $deadline ] || fail "timed out waiting for: $1"
    sleep 0.1
  done
}
keys() { tmux -S "$SOCK" send-keys -t "$SESSION" "$@"; }
# The editor is blocked reading a key with no timer running.
idle() {
  case $(cut -d' ' -f1,4 "/proc/$PID/syscall" 2>/dev/null) in
  "7 0xffffffff"|"7 0xffffffffffffffff") return 0 ;;
  esac
  return 1
}
reads() { sed -n 's/^syscr: //p' "/proc/$PID/io" 2>/dev/null; }
within() {
  local deadline=$((SECONDS + 30))
  while ! "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.05
  done
}
read_more() { [ "$(reads)" -gt "$1" ]; }
# A lone Esc reaches the editor apart from the next key (else the two read
# as Alt and the key): wait until it has read it and its timer ran out.
lone_esc() {
  local before
  if within idle && before=$(reads) && [ -n "$before" ]; then
    keys Escape
    within read_more "$before" && within idle || fail "the editor did not take the Esc"
  else
    keys Escape
    sleep 0.5
  fi
}

printf 'set -g remain-on-exit on\n' > "$T/tmux.conf"
tmux -S "$SOCK" -f "$T/tmux.conf" new-session -d -s "$SESSION" -x 100 -y 30 \
  "cd '$T' && sh -c 'echo \$\$ > pid; exec env HOME=\"$T/home\" \"$ED\" --font=latin big.txt 2>err'; echo \$? > status"
wait_for '^=+ Ovrelwrite .* big\.txt' 300
PID=$(cat "$T/pid")

# Alt-L: Latin input. Then M-R: "the" becomes "THE" everywhere after point.
keys M-l
lone_esc
keys r
wait_for '<ኤስኬፕ>:'
keys -l the
lone_esc
wait_for '<ኤስኬፕ>:'
keys -l THE
lone_esc
wait_for '^=\*=+ Ovrelwrite' 900
wait_for '^-?[0-9]+ ' 900
grep -q the "$T/big.txt" || fail "the file changed on disk"

# One undo takes back the whole replace, and the text is the saved one.
keys C-_
wait_for '^====+ Ovrelwrite .* big\.txt' 900

keys C-x C-w
within idle || sleep 0.5
keys -l "$T/out.txt"
keys Enter
deadline=$((SECONDS + 300))
until [ -f "$T/out.txt" ] && screen | grep -q '^\['; do
  [ $SECONDS -lt $deadline ] || fail "the buffer was not written"
  sleep 0.1
done
cmp -s "$T/out.txt" "$T/orig.txt" || fail "the undone text differs from the original"
cmp -s "$T/big.txt" "$T/orig.txt" || fail "the file itself changed"

keys C-x C-c
deadline=$((SECONDS + 60))
until [ -f "$T/status" ]; do
  [ $SECONDS -lt $deadline ] || fail "^X^C did not leave at once"
  sleep 0.1
done
[ "$(cat "$T/status")" = 0 ] || fail "exit status $(cat "$T/status")"
echo PASS
