#!/usr/bin/env bash
# Runs one end-to-end case: the real editor in a detached tmux, keys sent,
# screens and files compared, the terminal checked to be restored.
#   run_case.sh <case_dir> <binary>
# Case folder: keys (required; one action a line), args (command line),
# in.txt (start file), setup (a script run in the work folder before the
# editor starts: files too big to keep), held (the editor starts only at the
# first stop-when-open), out.txt (bytes expected in in.txt at the end),
# home/ (files copied into the work folder, which is also HOME and the
# current folder: start-up files, scripts), out/ (files expected in the work
# folder at the end, byte for byte), size (COLSxROWS of the terminal, default
# 80x25), twice (the editor is started again once it exits: what it kept
# across a restart),
# <name>.screen (expected capture), exit (status, default 0), stderr (text
# the error output must hold).
# Actions: type TEXT | bytes ESCAPED | key TMUX-KEY... | esc | paste TEXT | resize COLSxROWS |
#          wait TEXT | gone TEXT | screen NAME | signal NAME | alt |
#          underlined TEXT | plain TEXT (TEXT shown with, or without, the underline) |
#          cursor COL,ROW (the terminal cursor, counted from 0) |
#          stop-when-open FILE | resume-until-taken | still-open FILE (keys typed
#          while busy, below) | esc-gap (the pause after a lone Esc the editor has taken) |
#          clipboard TEXT (tmux's newest paste buffer, set by the editor's OSC 52)
set -u
case_dir=$(cd "$1" && pwd)
binary=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
here=$(cd "$(dirname "$0")" && pwd)
deadline=${OVREL_E2E_DEADLINE:-10}

command -v tmux >/dev/null || { echo "tmux is missing"; exit 1; }

sock=ovrel-e2e-$$-$RANDOM
work=$(mktemp -d)
stopped=""   # the editor's pid while a case holds it stopped
# The server leaves its socket behind when killed: it goes too.
trap '[ -n "$stopped" ] && kill -CONT "$stopped" 2>/dev/null; tmux -L "$sock" kill-server 2>/dev/null; rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$sock"; rm -rf "$work"' EXIT
[ -f "$case_dir/in.txt" ] && cp "$case_dir/in.txt" "$work/"
[ -d "$case_dir/home" ] && cp -R "$case_dir/home/." "$work/"
if [ -f "$case_dir/setup" ]; then
    (cd "$work" && sh "$case_dir/setup") || { echo "FAIL: the case's setup failed"; exit 1; }
fi
size=80x25
[ -f "$case_dir/size" ] && size=$(cat "$case_dir/size")
args=""
[ -f "$case_dir/args" ] && args=$(cat "$case_dir/args")

# The editor runs under a small shell that records the tty mode before and
# after, its exit status and its error output.
# A ^C typed to a child of the editor reaches this shell too: it must wait.
# A held case's shell waits for a word on a pipe before it starts the editor.
again=""
[ -f "$case_dir/twice" ] && again="\"$binary\" $args 2>> \"$work/stderr\"; echo \$? > \"$work/status\""
hold=""
if [ -f "$case_dir/held" ]; then
    mkfifo "$work/go" || exit 1
    hold="echo \$\$ > '$work/run.pid'; read go < '$work/go'"
fi
cat > "$work/run.sh" <<RUN
trap : INT QUIT
stty -g > "$work/stty.before"
$hold
"$binary" $args 2> "$work/stderr"
echo \$? > "$work/status"
$again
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
# Keys typed while the editor is busy, with no race against its speed or
# the machine's load: a held editor is started and stopped the moment it has
# the file open (its read under way); keys are sent while it is stopped; it
# goes on and is stopped again the moment it has taken every byte sent
# (FIONREAD on its terminal, 0x541B on Linux). The watcher spins, so that no
# wake-up of its own lets the editor read on meanwhile.
stop_when_open() {
    within test -s "$work/run.pid" || return 1
    stopped=$(perl -e 'my ($shell, $go, $path) = @ARGV;
        open(my $g, ">", $go) or exit 1;
        print $g "go\n";
        close $g;
        my ($pid, $end) = (undef, time + 10);
        while (time < $end) {
            if (!$pid && open(my $c, "<", "/proc/$shell/task/$shell/children")) {
                ($pid) = (<$c> // "") =~ /(\d+)/;
            }
            for my $fd ($pid ? glob("/proc/$pid/fd/*") : ()) {
                my $link = readlink $fd;
                if (defined $link && $link eq $path) { kill "STOP", $pid; print $pid; exit 0 }
            }
        }
        exit 1' "$(cat "$work/run.pid")" "$work/go" "$work/$1")
}
resume_until_taken() {
    [ -n "$stopped" ] || return 1
    perl -MFcntl -e 'my ($pid, $tty) = @ARGV;
        sysopen(my $f, $tty, O_RDONLY | O_NOCTTY | O_NONBLOCK) or exit 2;
        kill "CONT", $pid;
        my $end = time + 10;
        while (time < $end) {
            my $n = pack("L", 0);
            ioctl($f, 0x541B, $n) or exit 2;
            if (unpack("L", $n) == 0) { kill "STOP", $pid; exit 0 }
        }
        exit 1' "$stopped" "$(t display -p -t ovrel '#{pane_tty}')"
}
has_open() {
    local pid fd
    pid=$(editor_pid) && [ -n "$pid" ] || return 1
    for fd in /proc/"$pid"/fd/*; do
        [ "$(readlink "$fd" 2>/dev/null)" = "$work/$1" ] && return 0
    done
    return 1
}
# Whether TEXT is on the screen with every cell underlined (want 1) or with
# none (want 0), from the attributes tmux keeps (SGR 4 on, 24 or 0 off).
styled() {
    t capture-pane -e -p -t ovrel | perl -CSD -Mutf8 -e '
        my ($want, $text) = (shift, shift);
        utf8::decode($text);
        while (my $line = <STDIN>) {
            chomp $line;
            my ($plain, $marks, $on) = ("", "", 0);
            while ($line =~ /\G(?:\e\[([0-9;]*)m|(.))/gcs) {
                if (defined $1) {
                    my @p = split /;/, $1;
                    @p = (0) unless @p;
                    while (@p) {
                        my $c = shift @p;
                        if ($c eq "" || $c == 0 || $c == 24) { $on = 0 }
                        elsif ($c == 4) { $on = 1 }
                        elsif ($c == 38 || $c == 48) { my $k = shift @p // 0; splice(@p, 0, $k == 5 ? 1 : 3) }
                    }
                } else {
                    $plain .= $2;
                    $marks .= $on ? "1" : "0";
                }
            }
            my $at = -1;
            while (($at = index($plain, $text, $at + 1)) >= 0) {
                my $m = substr($marks, $at, length $text);
                exit 0 if $m eq ($want x length $text);
            }
        }
        exit 1' "$1" "$2"
}
size_is() { [ "$(t display -p -t ovrel '#{pane_width}x#{pane_height}')" = "$1" ]; }
clipboard_is() { [ "$(t show-buffer 2>/dev/null)" = "$1" ]; }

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
    stop-when-open) stop_when_open "$arg" || fail "the editor never opened $arg" ;;
    resume-until-taken) resume_until_taken || fail "the editor did not take the keys" ;;
    still-open) has_open "$arg" || fail "$arg is no longer open: the editor took no key while reading it" ;;
    esc-gap) sleep 0.05 ;;   # longer than the editor's Esc delay (40 ms)
    paste)  printf %s "$arg" | t load-buffer - && t paste-buffer -p -t ovrel ;;
    resize) t resize-window -t ovrel -x "${arg%x*}" -y "${arg#*x}"
            within size_is "$arg" || fail "window not resized to $arg" ;;
    wait)   within shows "$arg" || fail "timeout waiting for: $arg" ;;
    cursor) within cursor_at "$arg" ||
                fail "cursor at $(t display -p -t ovrel '#{cursor_x},#{cursor_y}'), want $arg" ;;
    gone)   within lacks "$arg" || fail "still shown: $arg" ;;
    underlined) within styled 1 "$arg" || fail "not shown underlined: $arg" ;;
    plain)  within styled 0 "$arg" || fail "not shown without the underline: $arg" ;;
    screen) within screen_is "$case_dir/$arg.screen" ||
                { diff -u "$case_dir/$arg.screen" <(capture); fail "screen $arg differs"; } ;;
    signal) kill -"$arg" "$(editor_pid)"; [ "$arg" = CONT ] && stopped="" ;;
    clipboard) within clipboard_is "$arg" ||
                fail "tmux's paste buffer is \"$(t show-buffer 2>/dev/null)\", want \"$arg\"" ;;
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
    for want in "$case_dir"/out/* "$case_dir"/out/.[!.]*; do
        [ -e "$want" ] || continue
        cmp "$want" "$work/$(basename "$want")" || fail "$(basename "$want") differs from out/"
    done
fi
echo PASS
