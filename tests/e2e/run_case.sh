#!/usr/bin/env bash
# Runs one end-to-end case: the real editor in a detached tmux, keys sent,
# screens and files compared, the terminal checked to be restored.
#   run_case.sh <case_dir> <binary>
# Case folder: keys (required; one action a line), args (command line),
# in.txt (start file), out.txt (bytes expected in in.txt at the end),
# home/ (files copied into the work folder, which is also HOME and the
# current folder: start-up files, scripts), out/ (files expected in the work
# folder at the end, byte for byte), size (COLSxROWS of the terminal, default
# 80x25),
# <name>.screen (expected capture), exit (status, default 0), stderr (text
# the error output must hold).
# Actions: type TEXT | bytes ESCAPED | key TMUX-KEY... | esc | paste TEXT | resize COLSxROWS |
#          wait TEXT | gone TEXT | screen NAME | signal NAME | alt |
#          cursor COL,ROW (the terminal cursor, counted from 0)
set -u
case_dir=$(cd "$1" && pwd)
binary=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
deadline=${OVREL_E2E_DEADLINE:-10}

command -v tmux >/dev/null || { echo "tmux is missing"; exit 1; }

sock=ovrel-e2e-$$-$RANDOM
work=$(mktemp -d)
# The server leaves its socket behind when killed: it goes too.
trap 'tmux -L "$sock" kill-server 2>/dev/null; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"; rm -rf "$work"' EXIT
[ -f "$case_dir/in.txt" ] && cp "$case_dir/in.txt" "$work/"
[ -d "$case_dir/home" ] && cp -R "$case_dir/home/." "$work/"
size=80x25
[ -f "$case_dir/size" ] && size=$(cat "$case_dir/size")
args=""
[ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")

# The editor runs under a small shell that records the tty mode before and
# after, its exit status and its error output.
# A ^C typed to a child of the editor reaches this shell too: it must wait.
cat > "$work/run.sh" <<RUN
trap : INT QUIT
stty -g > "$work/stty.before"
"$binary" $args 2> "$work/stderr"
echo \$? > "$work/status"
stty -g > "$work/stty.after"
RUN

t() { tmux -L "$sock" "$@"; }
capture() { t capture-pane -p -t ovrel | sed 's/[[:space:]]*$//'; }
fail() { echo "FAIL: $*"; echo "--- screen"; capture; echo "--- stderr"; cat "$work/stderr" 2>/dev/null; exit 1; }
# Polls until the command succeeds or the deadline passes.
within() {
    local end=$((SECONDS + deadline))
    while ! "$@"; do
        [ $SECONDS -ge $end ] && return 1
        sleep 0.05
    done
}
shows() { capture | grep -qF -- "$1"; }
lacks() { ! capture | grep -qF -- "$1"; }
alt_on() { [ "$(t display -p -t ovrel '#{alternate_on}')" = 1 ]; }
dead() { [ "$(t display -p -t ovrel '#{pane_dead}')" = 1 ]; }
screen_is() { diff -q "$1" <(capture) >/dev/null; }
cursor_at() { [ "$(t display -p -t ovrel '#{cursor_x},#{cursor_y}')" = "$1" ]; }
editor_pid() { pgrep -P "$(t display -p -t ovrel '#{pane_pid}')" -x "$(basename "$binary")" | head -1; }
# The editor is blocked waiting for a key with no timer running: every byte
# sent so far is read and decided (a pending Esc waits with a timeout).
idle() { case $(cut -d' ' -f1,4 "/proc/$1/syscall" 2>/dev/null) in
    "7 0xffffffff"|"7 0xffffffffffffffff") return 0 ;; esac; return 1; }
reads() { sed -n 's/^syscr: //p' "/proc/$1/io" 2>/dev/null; }
read_more() { [ "$(reads "$1")" -gt "$2" ]; }
# A lone Esc must reach the editor apart from the next key, or the two read
# as Alt and that key. Where /proc shows the editor's system calls, wait
# until it has read the Esc and its timer has run out; elsewhere fall back
# to a pause longer than the timer.
send_lone_esc() {
    local pid before
    pid=$(editor_pid)
    if [ -n "$pid" ] && within idle "$pid" && before=$(reads "$pid") && [ -n "$before" ]; then
        t send-keys -t ovrel Escape
        within read_more "$pid" "$before" && within idle "$pid" || fail "the editor did not take the Esc"
    else
        t send-keys -t ovrel Escape
        sleep 0.2
    fi
}
size_is() { [ "$(t display -p -t ovrel '#{pane_width}x#{pane_height}')" = "$1" ]; }

cd "$work" || exit 1
export HOME="$work" LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=tmux-256color
unset OVRELWRITE_FONT
# The cases were written for code-page files; a case about UTF-8 files sets
# OVRELWRITE_ENCODING in its own env file.
export OVRELWRITE_ENCODING=codepage
[ -f "$case_dir/env" ] && set -a && . "$case_dir/env" && set +a
t -f "$here/tmux.conf" new-session -d -s ovrel -x "${size%x*}" -y "${size#*x}" -c "$work" "sh $work/run.sh" ||
    fail "tmux did not start"

while IFS= read -r line || [ -n "$line" ]; do
    verb=${line%% *}
    arg=${line#"$verb"}
    arg=${arg# }
    case $verb in
    ''|'#'*) ;;
    alt)    within alt_on || fail "the editor never took the screen" ;;
    type)   t send-keys -t ovrel -l -- "$arg" ;;
    bytes)  t send-keys -t ovrel -l -- "$(printf '%b' "$arg")" ;;  # \e[<0;3;2M and the like
    key)    # shellcheck disable=SC2086
            t send-keys -t ovrel $arg ;;
    esc)    send_lone_esc ;;
    paste)  printf %s "$arg" | t load-buffer - && t paste-buffer -p -t ovrel ;;
    resize) t resize-window -t ovrel -x "${arg%x*}" -y "${arg#*x}"
            within size_is "$arg" || fail "window not resized to $arg" ;;
    wait)   within shows "$arg" || fail "timeout waiting for: $arg" ;;
    cursor) within cursor_at "$arg" ||
                fail "cursor at $(t display -p -t ovrel '#{cursor_x},#{cursor_y}'), want $arg" ;;
    gone)   within lacks "$arg" || fail "still shown: $arg" ;;
    screen) within screen_is "$case_dir/$arg.screen" ||
                { diff -u "$case_dir/$arg.screen" <(capture); fail "screen $arg differs"; } ;;
    signal) kill -"$arg" "$(editor_pid)" ;;
    *)      fail "unknown action: $line" ;;
    esac
done < "$case_dir/keys"

within dead || fail "the editor did not exit"
want_status=$(cat "$case_dir/exit" 2>/dev/null || echo 0)
[ "$(t display -p -t ovrel '#{alternate_on}')" = 0 ] || fail "the alternate screen was left on"
[ "$(cat "$work/status" 2>/dev/null)" = "$want_status" ] ||
    fail "exit status $(cat "$work/status" 2>/dev/null), want $want_status"
cmp -s "$work/stty.before" "$work/stty.after" || fail "the tty mode was not restored"
if [ -f "$case_dir/stderr" ]; then
    grep -qF -- "$(cat "$case_dir/stderr")" "$work/stderr" || fail "error output lacks: $(cat "$case_dir/stderr")"
fi
if [ -f "$case_dir/out.txt" ]; then
    cmp "$case_dir/out.txt" "$work/in.txt" || fail "in.txt differs from out.txt"
fi
if [ -d "$case_dir/out" ]; then
    for want in "$case_dir"/out/*; do
        cmp "$want" "$work/$(basename "$want")" || fail "$(basename "$want") differs from out/"
    done
fi
echo PASS
