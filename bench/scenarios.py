#!/usr/bin/env python3
"""Whole-process benchmarks: ovrelwrite and the editors users compare it with,
each run in a real terminal (tmux, 80x25) through the same scenarios.

Usage: bench/scenarios.py [--runs N] [--install-peers] [--editors LIST]
                          [--binary PATH] [--work DIR] [--size-mb N]
                          [--baseline PATH] [--scenarios LIST] [--markdown]

Each run waits for its end state (the screen shows it, or the saved file
holds exactly the bytes it must) before it quits. The editors take turns
run by run. Prints, per scenario, the median and worst wall time and the
peak memory of each editor over N runs, the ratios of each peer to
ovrelwrite, and with --markdown the README's performance table. An editor
without keys for a job skips it. The peers (Vim, Emacs, Kakoune, nano) are
run as they start with no user set-up; bench/setup (or --install-peers)
installs them from the distribution's packages.
"""
import argparse
import os
import random
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import termios
import time

HERE = os.path.dirname(os.path.abspath(__file__))
NEEDLE = b"NEEDLExyzzyNEEDLE"


def generate(work, size_mb):
    """The test files, made deterministically once per work directory."""
    rnd = random.Random(20261222)
    files = {}

    big = os.path.join(work, "big.txt")
    if not os.path.exists(big) or os.path.getsize(big) < size_mb * 1_000_000:
        alphabet = bytes(range(0x61, 0x7B)) * 3 + bytes(range(0x80, 0xFE)) + b"     "
        table = bytes(alphabet[i % len(alphabet)] for i in range(256))
        target = size_mb * 1_000_000
        needle_at = int(target * 0.98)
        with open(big, "wb") as f:
            written = 0
            placed = False
            while written < target:
                chunk = []
                for _ in range(10000):
                    n = rnd.randint(60, 100)
                    line = rnd.randbytes(n).translate(table)
                    if not placed and written >= needle_at:
                        line = line[:20] + NEEDLE + line[20 + len(NEEDLE):]
                        placed = True
                    chunk.append(line + b"\r\n")
                    written += len(line) + 2
                    if written >= target:
                        break
                f.write(b"".join(chunk))
    files["big"] = big

    # The same size of UTF-8 Amharic: syllables of three bytes, Ethiopic
    # punctuation, spaces, LF line ends; the needle near the end.
    big_utf8 = os.path.join(work, "big-utf8.txt")
    if not os.path.exists(big_utf8) or os.path.getsize(big_utf8) < size_mb * 1_000_000:
        syllables = [chr(c).encode() for c in range(0x1200, 0x135A) if chr(c).isalpha()]
        words = [b"".join(rnd.choice(syllables) for _ in range(rnd.randint(2, 6)))
                 for _ in range(5000)]
        target = size_mb * 1_000_000
        needle_at = int(target * 0.98)
        with open(big_utf8, "wb") as f:
            written = 0
            placed = False
            while written < target:
                chunk = []
                for _ in range(10000):
                    line = b" ".join(rnd.choice(words) for _ in range(rnd.randint(5, 9))) + \
                        "\u1362".encode()
                    if not placed and written >= needle_at:
                        line = NEEDLE + b" " + line
                        placed = True
                    chunk.append(line + b"\n")
                    written += len(line) + 1
                    if written >= target:
                        break
                f.write(b"".join(chunk))
    files["big_utf8"] = big_utf8

    long_line = os.path.join(work, "longline.txt")
    if not os.path.exists(long_line):
        with open(long_line, "wb") as f:
            f.write(rnd.randbytes(1_000_000).translate(bytes(b"abcdefgh \x90\xa0\xb0"[i % 11] for i in range(256))) + b"\r\n")
    files["longline"] = long_line

    # Lines of 1 MB and 4 MB for the long-line jobs, made like the 1 MB one.
    long4 = os.path.join(work, "longline4.txt")
    if not os.path.exists(long4):
        with open(long4, "wb") as f:
            f.write(rnd.randbytes(4_000_000).translate(bytes(b"abcdefgh \x90\xa0\xb0"[i % 11] for i in range(256))) + b"\r\n")
    files["longline4"] = long4

    # The first tenth of the big file, cut at a line end, for the 10 MB jobs.
    ten = os.path.join(work, "big10.txt")
    if not os.path.exists(ten) or os.path.getmtime(ten) < os.path.getmtime(big):
        with open(big, "rb") as f:
            head = f.read(size_mb * 100_000)
        with open(ten, "wb") as f:
            f.write(head[:head.rindex(b"\r\n") + 2])
    files["big10"] = ten

    # 100 MB of lowercase Latin syllables, one in about twenty "shi" (over a
    # million of them), CR LF line ends.
    syllables_file = os.path.join(work, "syllables.txt")
    if not os.path.exists(syllables_file) or \
            os.path.getsize(syllables_file) < size_mb * 1_000_000:
        syllables = [c + v for c in ("b", "d", "g", "h", "k", "l", "m", "n", "r", "s", "t", "w")
                     for v in ("a", "e", "o", "u")] + ["shi"] * 3
        target = size_mb * 1_000_000
        with open(syllables_file, "wb") as f:
            written = 0
            while written < target:
                chunk = []
                for _ in range(10000):
                    words = [b"".join(rnd.choice(syllables).encode() for _ in range(rnd.randint(1, 4)))
                             for _ in range(rnd.randint(6, 12))]
                    line = b" ".join(words) + b"\r\n"
                    chunk.append(line)
                    written += len(line)
                    if written >= target:
                        break
                f.write(b"".join(chunk))
    files["syllables"] = syllables_file

    short = os.path.join(work, "short.txt")
    if not os.path.exists(short):
        with open(short, "wb") as f:
            f.write(b"".join(b"l%06d\r\n" % (i % 1000000) for i in range(1_000_000)))
    files["short"] = short
    return files


BURST_TEXT = ("the quick brown fox 0123456789 jumps\r" * 200)[:5000]


# Keys per editor and scenario: a list of (kind, value) where kind is
# "keys" (tmux key names), "text" (literal), "esc" (a lone Esc, spaced) or
# "wait" (until the end state shows: WAITS below, given the run). Every
# scenario waits for its result on the screen or in the saved file before
# it quits, so that no editor is timed for work it skipped.
QUIT = {
    "ovrelwrite": [("keys", "C-x C-c")],
    "vim": [("text", ":q!"), ("keys", "Enter")],
    "kak": [("text", ":q!"), ("keys", "Enter")],
    "nano": [("keys", "C-x")],
    "emacs": [("keys", "C-x C-c")],
}
SAVE = {
    "ovrelwrite": [("keys", "C-x C-s")],
    "vim": [("esc", None), ("text", ":w"), ("keys", "Enter")],
    "kak": [("esc", None), ("text", ":w"), ("keys", "Enter")],
    "nano": [("keys", "C-s")],
    "emacs": [("keys", "C-x C-s")],
}
REPLACED = (b"ab", b"xyz")    # the word every replace job replaces
# The whole-buffer replace with over a million matches, in a 100 MB file of
# Latin syllables.
REPLACED_MANY = (b"shi", b"xyzw")
SCENARIOS = ["open_end", "open_end_utf8", "search", "search_utf8", "change_save",
             "change_save_utf8", "long_line", "short_lines", "burst",
             "killyank_1mb", "killyank_4mb", "killyank_10mb", "killyank_100mb",
             "replace_1mb", "replace_4mb", "replace_10mb", "replace_100mb", "open_1gb",
             "replace_many_100mb", "burst_100mb", "burst_100mb_norecovery"]
# ovrelwrite's start-up file for the scenarios that switch its recovery
# files off (the baseline may predate them).
NO_RECOVERY = "set $recovery 0\n"


def keys_for(editor, scenario):
    if editor == "baseline" and scenario.endswith("_norecovery"):
        return None
    if editor == "baseline":
        editor = "ovrelwrite"
    if scenario.endswith("_norecovery") and editor != "ovrelwrite":
        return None
    end_of_file = {
        "ovrelwrite": [("keys", "M->")],
        "vim": [("text", "G")],
        "kak": [("text", "ge")],
        "nano": [("keys", "M-/")],
        "emacs": [("keys", "M->")],
    }
    search = {
        # Alt-L first: search prompts take Ethiopic input like the text.
        "ovrelwrite": [("keys", "M-l"), ("keys", "C-s"), ("wait", "prompt"),
                       ("text", NEEDLE.decode()), ("esc", None)],
        "vim": [("text", "/" + NEEDLE.decode()), ("keys", "Enter")],
        "kak": [("text", "/" + NEEDLE.decode()), ("keys", "Enter")],
        "nano": [("keys", "C-w"), ("text", NEEDLE.decode()), ("keys", "Enter")],
        # Enter on an empty incremental search asks for the whole string
        # first, as the other editors search.
        "emacs": [("keys", "C-s Enter"), ("text", NEEDLE.decode()), ("keys", "Enter")],
    }
    change = {
        "ovrelwrite": [("text", "#")],
        "vim": [("text", "i#")],
        "kak": [("text", "i#")],
        "nano": [("text", "#")],
        "emacs": [("text", "#")],
    }
    burst = {
        # Alt-L (Esc and l at once) switches Ethiopic input off first.
        "ovrelwrite": [("keys", "M-l"), ("text", BURST_TEXT)],
        "vim": [("text", "i" + BURST_TEXT)],
        "kak": [("text", "i" + BURST_TEXT)],
        "nano": [("text", BURST_TEXT)],
        "emacs": [("text", BURST_TEXT)],
    }
    # Typed after the last line: Vim and Kakoune open a line below it.
    append = dict(burst)
    append["vim"] = [("text", "o" + BURST_TEXT)]
    append["kak"] = [("text", "o" + BURST_TEXT)]
    # The line with its line break, so the yank makes the line anew.
    kill_yank_line = {"ovrelwrite": [("keys", "C-k C-k C-y")]}
    kill_yank_all = {"ovrelwrite": [("keys", "M-< M-. M-> C-w C-y")]}
    # replace-string is Esc r (M-R); its prompts end with Esc, which must
    # stay lone.
    # Each prompt is waited for: keys that arrive while the editor is busy
    # are read together, and an Esc read with the next letter is a Meta key.
    def replace_keys(old, new):
        old, new = old.decode(), new.decode()
        return {"ovrelwrite": [("keys", "M-l"), ("esc", None), ("text", "r"), ("wait", "prompt"),
                               ("text", old), ("esc", None), ("wait", "prompt"),
                               ("text", new), ("esc", None)],
                "vim": [("text", ":%%s/%s/%s/g" % (old, new)), ("keys", "Enter")],
                # query-replace, then ! for every match.
                "emacs": [("keys", "M-%"), ("text", old), ("keys", "Enter"), ("text", new),
                          ("keys", "Enter"), ("text", "!")]}
    replace = replace_keys(*REPLACED)
    replace_many = replace_keys(*REPLACED_MANY)
    on_screen = [("wait", "screen")]
    saved = [("wait", "file")]
    table = {
        "open_end": (end_of_file, on_screen),
        "search": (search, on_screen),
        "change_save": (change, SAVE, saved),
        "long_line": (end_of_file, on_screen),
        "short_lines": (end_of_file, on_screen),
        "burst": (burst, on_screen, SAVE, saved),
        # The same keys after the end of the 100 MB file, once it shows.
        "burst_100mb": (end_of_file, [("wait", "end")], append, on_screen, SAVE, saved),
        "killyank_1mb": (kill_yank_line, SAVE, saved),
        "killyank_4mb": (kill_yank_line, SAVE, saved),
        "killyank_10mb": (kill_yank_all, SAVE, saved),
        "killyank_100mb": (kill_yank_all, SAVE, saved),
        "replace_1mb": (replace, SAVE, saved),
        "replace_4mb": (replace, SAVE, saved),
        "replace_10mb": (replace, SAVE, saved),
        "replace_100mb": (replace, SAVE, saved),
        "replace_many_100mb": (replace_many, SAVE, saved),
        "open_1gb": (end_of_file, on_screen),
    }
    steps = []
    # The UTF-8 scenarios do the same on the UTF-8 file.
    for part in table[scenario.replace("_utf8", "").replace("_norecovery", "")]:
        if isinstance(part, dict):
            if editor not in part:
                return None    # this editor has no keys for the job
            steps += part[editor]
        else:
            steps += part
    return steps + QUIT[editor]


def command_for(editor, binary, path, baseline=None, startup=None):
    return {
        "ovrelwrite": [binary] + (["@" + startup] if startup else []) + [path],
        "baseline": [baseline, path],
        # Each peer as it starts with no user set-up, its line number shown
        # (what tells that it is at the end of the file).
        "vim": ["vim", "-u", "NONE", "-i", "NONE", "-n", "--noplugin",
                "--cmd", "set nocompatible noswapfile ruler", path],
        "kak": ["kak", "-n", path],
        "nano": ["nano", "--ignorercfiles", "--constantshow", path],
        # No question before a file over 10 MB is opened.
        "emacs": ["emacs", "-nw", "-Q", "--eval", "(setq large-file-warning-threshold nil)",
                  path],
    }[editor]


class Tmux:
    def __init__(self, sock):
        self.sock = sock

    def run(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.sock, *args], check=check,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def alive(self):
        return self.run("has-session", check=False).returncode == 0 and \
            self.run("display", "-p", "#{pane_dead}", check=False).stdout.strip() == "0"


def wait_until(pred, deadline, step=0.005):
    end = time.monotonic() + deadline
    while time.monotonic() < end:
        if pred():
            return True
        time.sleep(step)
    return False


def tty_is_raw(tmux):
    """Whether the editor has put its terminal in raw mode: asked of the
    pane's terminal directly, so the check itself adds next to no delay."""
    if not hasattr(tmux, "tty_fd"):
        tty = tmux.run("display", "-p", "#{pane_tty}", check=False).stdout.strip()
        if not tty:
            return False
        try:
            tmux.tty_fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
        except OSError:
            return False
    try:
        return not termios.tcgetattr(tmux.tty_fd)[3] & termios.ICANON
    except termios.error:
        return False


RUN_NUMBER = 0
# A command ours runs under (--wrap), such as a profiler.
WRAP = []


def screen_rows(tmux):
    return [r.rstrip() for r in tmux.run("capture-pane", "-p", check=False).stdout.split("\n")]


def letters(text):
    """The Latin letters and digits of a code-page text (what a row shows of
    a line whatever the font draws for the other bytes); every character but
    blanks of a UTF-8 one."""
    if isinstance(text, bytes):
        try:
            return "".join(c for c in text.decode("utf-8") if not c.isspace() and c != "$")
        except UnicodeDecodeError:
            text = text.decode("latin-1")
    if any(ord(c) >= 0x1200 for c in text) and not any("a" <= c <= "z" for c in text):
        return "".join(c for c in text if not c.isspace() and c != "$")
    return "".join(c for c in text if "a" <= c <= "z" or "0" <= c <= "9")


def last_line_shown(tmux, last_line):
    """Whether the row above the cursor shows the file's last line (point at
    the end of the buffer, after it)."""
    at = tmux.run("display", "-p", "#{cursor_y}", check=False).stdout.strip()
    if not at.isdigit() or int(at) < 1:
        return False
    rows = screen_rows(tmux)
    row = int(at) - 1
    if row >= len(rows):
        return False
    shown = letters(rows[row])
    return len(shown) > 0 and letters(last_line).startswith(shown)


def line_count(path):
    count = 0
    with open(path, "rb") as f:
        while True:
            block = f.read(1 << 24)
            if not block:
                return count
            count += block.count(b"\n")


def peer_at_end(editor, lines):
    """A test of the screen for a peer at the end of a file of so many lines:
    the line number its status shows (the peers draw the bytes that are not
    text each their own way, so the text rows cannot be compared)."""
    pattern = {
        "vim": r"\b%d," % lines,                          # the ruler: line,column
        "kak": r"\b%d:" % lines,                          # the mode line: line:column
        "nano": r"line\s+%d/%d\b" % (lines + 1, lines + 1),
        # After the last line break; a line too long to count shows L??.
        "emacs": r"\bL(%d|\?\?)\s" % (lines + 1),
    }[editor]
    regex = re.compile(pattern)
    done = {"emacs": "Mark set"}.get(editor)

    def shown(tmux):
        rows = [r for r in screen_rows(tmux) if r]
        return any(regex.search(r) for r in rows[-3:]) and (done is None or done in rows[-1])
    return shown


def message_row(tmux):
    """The last row that holds anything: the message row."""
    rows = [r for r in screen_rows(tmux) if r]
    return rows[-1] if rows else None


def prompt_waiting(tmux, answered=None):
    """Whether the message row holds a prompt with nothing typed yet, other
    than the one answered last. A baseline built before the prompts were
    Amharic ends them with <META>."""
    row = message_row(tmux)
    return (row is not None and row.endswith(("<ኤስኬፕ>:", "<META>:")) and
            row != answered)


def needle_shown(tmux):
    """Whether a text row (not the prompt on the last row) shows the needle."""
    rows = screen_rows(tmux)
    return any(NEEDLE.decode() in r for r in rows[:-2])


def burst_on_screen(tmux):
    """Whether the last two typed lines of the burst show, one above the other."""
    rows = screen_rows(tmux)
    tail = BURST_TEXT.split("\r")[-2:]
    return any(rows[i] == tail[0] and rows[i + 1] == tail[1] for i in range(len(rows) - 1))


class SavedFile:
    """Waits for a file to be written with the wanted bytes: want, or what
    the job's check accepts."""

    def __init__(self, path, want=None, check=None):
        self.path = path
        self.want = want
        self.check = check
        self.before = self.identity()
        self.checked = None
        self.right = False
        self.since = 0.0

    def identity(self):
        try:
            st = os.stat(self.path)
            return (st.st_ino, st.st_mtime_ns, st.st_size)
        except OSError:
            return None

    def ready(self):
        """True once the file holds the wanted bytes, or once a save that
        does not has stood for a second (the run is then wrong)."""
        now = self.identity()
        if now is None or now == self.before:
            return False
        if now != self.checked:
            self.checked = now
            self.since = time.monotonic()
            if self.want is not None and now[2] != len(self.want):
                self.right = False
            else:
                with open(self.path, "rb") as f:
                    data = f.read()
                self.right = data == self.want if self.want is not None else self.check(data)
        return self.right or time.monotonic() - self.since > 1.0


def run_once(editor, binary, scenario, job, work, baseline=None):
    """One timed run of a job: its file, and how its end state is known."""
    # A server of its own per run: a dying one must not meet the next run.
    global RUN_NUMBER
    RUN_NUMBER += 1
    sock = "ovrel-bench-%d-%d" % (os.getpid(), RUN_NUMBER)
    tmux = Tmux(sock)
    # Its own per bench process, so that two benches may share the files.
    timing = os.path.join(work, "time-%d.out" % os.getpid())
    if os.path.exists(timing):
        os.remove(timing)
    cmd = [sys.executable, os.path.join(HERE, "timed.py"), timing] + \
        (WRAP if editor == "ovrelwrite" else []) + \
        command_for(editor, binary, job["path"], baseline, job.get("startup"))
    shell_cmd = " ".join("'%s'" % c.replace("'", "'\\''") for c in cmd)
    env_home = os.path.join(work, "home")
    os.makedirs(env_home, exist_ok=True)
    # The text shows in the Latin font, so that the screen can be compared
    # with the file and with what was typed.
    font = "OVRELWRITE_FONT=latin " if editor in ("ovrelwrite", "baseline") else ""
    saved = SavedFile(job["path"], job.get("want"), job.get("check"))
    tmux.run("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-c", work,
             "env HOME=%s TERM=tmux-256color %s%s" % (env_home, font, shell_cmd))
    tmux.run("set", "-g", "remain-on-exit", "on")
    tmux.run("set", "-g", "escape-time", "0")
    spaced = 0.0
    shown = True
    answered = None    # the prompt the keys last answered
    try:
        if not wait_until(lambda: tty_is_raw(tmux), 60, step=0.0005):
            raise RuntimeError("%s did not enter raw mode" % editor)
        if editor in ("ovrelwrite", "baseline") and keys_for(editor, scenario)[0][0] == "esc":
            # A lone Esc sent while the file is still being read would meet
            # the next key in the input: wait for the first screen.
            name = "== %s ==" % os.path.basename(job["path"])
            if not wait_until(lambda: any(name in r for r in screen_rows(tmux)), 300, step=0.001):
                raise RuntimeError("%s did not show its first screen" % editor)
        for kind, value in keys_for(editor, scenario):
            if kind == "text":
                tmux.run("send-keys", "-l", "--", value)
            elif kind == "keys":
                tmux.run("send-keys", *value.split())
            elif kind == "esc":
                tmux.run("send-keys", "Escape")
                time.sleep(0.1)   # a lone Esc must not merge with the next key
                spaced += 0.1
            elif kind == "wait" and value == "file":
                shown = wait_until(saved.ready, 300, step=0.0005) and saved.right and shown
                if not saved.right and saved.since:
                    # The second a wrong save is given to stand is the harness's.
                    spaced += time.monotonic() - saved.since
            elif kind == "wait" and value == "end":
                shown = wait_until(lambda: job["at_end"](tmux), 300, step=0.001) and shown
            elif kind == "wait" and value == "prompt":
                # A prompt that follows another must be the new one: the
                # answered one may still be on the screen, and keys typed on
                # too soon would meet a lone Esc and become a Meta key.
                shown = wait_until(lambda: prompt_waiting(tmux, answered), 300, step=0.001) and shown
                answered = message_row(tmux)
            elif kind == "wait":
                shown = wait_until(lambda: job["shown"](tmux), 300, step=0.001) and shown
        if not wait_until(lambda: os.path.exists(timing) and os.path.getsize(timing) > 0, 300,
                          step=0.01):
            raise RuntimeError("%s did not finish %s" % (editor, scenario))
    finally:
        if hasattr(tmux, "tty_fd"):
            os.close(tmux.tty_fd)
        tmux.run("kill-server", check=False)
        try:
            os.remove(os.path.join("/tmp", "tmux-%d" % os.getuid(), sock))
        except OSError:
            pass
    with open(timing) as f:
        last = f.read().strip().splitlines()[-1].split()
    cpu = "user %s s, system %s s" % (last[2], last[3]) if len(last) >= 4 else ""
    # The pauses that keep a lone Esc apart are the harness's, not the editor's.
    return max(0.0, float(last[0]) - spaced), int(last[1]) / 1024.0, shown, cpu


def last_line_of(path):
    """The start of the file's last line (what its row shows)."""
    size = os.path.getsize(path)
    with open(path, "rb") as f:
        end = size - 1     # the last line's own line end is not searched
        start = 0
        while end > 0:
            at = max(0, end - (1 << 20))
            f.seek(at)
            block = f.read(end - at)
            nl = block.rfind(b"\n")
            if nl >= 0:
                start = at + nl + 1
                break
            end = at
        f.seek(start)
        return f.read(4096).split(b"\n")[0].rstrip(b"\r")


def gigabyte_file(work, files):
    """Ten copies of the big file, made once."""
    path = os.path.join(work, "big1g.txt")
    size = os.path.getsize(files["big"]) * 10
    if not os.path.exists(path) or os.path.getsize(path) != size:
        with open(path + ".part", "wb") as out:
            for _ in range(10):
                with open(files["big"], "rb") as f:
                    shutil.copyfileobj(f, out, 1 << 24)
        os.rename(path + ".part", path)
    return path


def scenario_job(scenario, files, work, editor):
    """The file a run opens and how its end state is known: "shown" (a
    screen test) or "want" (the bytes the saved file must hold)."""
    def copy_of(source, want):
        path = os.path.join(work, "%s-%s.txt" % (scenario, editor))
        shutil.copyfile(source, path)
        with open(source, "rb") as f:
            data = f.read()
        return {"path": path, "want": want(data)}

    def shows_end(path):
        if editor not in ("ovrelwrite", "baseline"):
            return {"path": path, "shown": peer_at_end(editor, line_count(path))}
        last = last_line_of(path)
        return {"path": path, "shown": lambda tmux: last_line_shown(tmux, last)}

    source = {"killyank_1mb": "longline", "killyank_4mb": "longline4", "killyank_10mb": "big10",
              "killyank_100mb": "big", "replace_1mb": "longline", "replace_4mb": "longline4",
              "replace_10mb": "big10", "replace_100mb": "big"}
    if scenario in ("open_end", "long_line", "short_lines"):
        return shows_end(files[{"open_end": "big", "long_line": "longline",
                                "short_lines": "short"}[scenario]])
    if scenario == "open_1gb":
        return shows_end(gigabyte_file(work, files))
    if scenario == "open_end_utf8":
        return shows_end(files["big_utf8"])
    if scenario in ("search", "search_utf8"):
        return {"path": files["big_utf8" if scenario.endswith("_utf8") else "big"],
                "shown": needle_shown}
    if scenario in ("change_save", "change_save_utf8"):
        return copy_of(files["big_utf8" if scenario.endswith("_utf8") else "big"],
                       lambda data: b"#" + data)
    if scenario.startswith("killyank"):
        return copy_of(files[source[scenario]], lambda data: data)
    if scenario == "replace_many_100mb":
        return copy_of(files["syllables"], lambda data: data.replace(*REPLACED_MANY))
    if scenario.startswith("replace"):
        return copy_of(files[source[scenario]], lambda data: data.replace(*REPLACED))
    if scenario.startswith("burst_100mb"):
        path = os.path.join(work, "%s-%s.txt" % (scenario, editor))
        shutil.copyfile(files["big"], path)
        with open(files["big"], "rb") as f:
            before = f.read()
        size = len(before)
        job = {"path": path, "shown": burst_on_screen, "at_end": shows_end(path)["shown"],
               "check": lambda data: data[:size] == before and burst_saved(data[size:])}
        if scenario.endswith("_norecovery"):
            job["startup"] = os.path.join(work, "no-recovery.rc")
            with open(job["startup"], "w") as f:
                f.write(NO_RECOVERY)
        return job
    out = os.path.join(work, "burst-%s.txt" % editor)
    if os.path.exists(out):
        os.remove(out)
    return {"path": out, "shown": burst_on_screen, "check": burst_saved}


def burst_saved(data):
    data = data.replace(b"\r\n", b"\n").replace(b"\r", b"\n")
    want = BURST_TEXT.replace("\r", "\n").encode()
    return data.rstrip(b"\n") == want.rstrip(b"\n")


def check_result(scenario, job):
    """The saved files must hold exactly what was typed."""
    if "want" in job or "check" in job:
        with open(job["path"], "rb") as f:
            data = f.read()
        return data == job["want"] if "want" in job else job["check"](data)
    return True


def markdown_table(results, scenarios, editors):
    """The README's performance table: median time, worst time and peak
    memory of each editor in each job; a dash where it has no keys for it."""
    lines = ["| job | " + " | ".join(editors) + " |",
             "| --- |" + " --- |" * len(editors)]
    for scenario in scenarios:
        if not any((scenario, e) in results for e in editors):
            continue
        cells = []
        for editor in editors:
            r = results.get((scenario, editor))
            if r is None:
                cells.append("-")
            elif r[3] != "ok":
                cells.append(r[3])
            else:
                cells.append("%.3f s (worst %.3f), %.0f MiB" % (r[0], r[1], r[2]))
        lines.append("| %s | %s |" % (scenario, " | ".join(cells)))
    return "\n".join(lines)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--install-peers", action="store_true",
                    help="install the peers first (bench/setup)")
    ap.add_argument("--editors", default="ovrelwrite,vim,emacs,kak,nano")
    ap.add_argument("--binary", default=os.path.join(HERE, "..", "build", "ovrelwrite"))
    ap.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "ovrel-bench"))
    ap.add_argument("--size-mb", type=int, default=100)
    ap.add_argument("--baseline", help="an earlier ovrelwrite binary, run as the editor "
                    "'baseline' in the same run, to compare before and after a change")
    ap.add_argument("--scenarios", default=",".join(SCENARIOS))
    ap.add_argument("--wrap", default="",
                    help="a command to run ovrelwrite under, such as 'perf record -g -o F': "
                    "its times and memory are then not the editor's alone")
    ap.add_argument("--each", action="store_true",
                    help="also print every run: its wall time and the CPU time it spent")
    ap.add_argument("--markdown", action="store_true",
                    help="also print the results as the README's performance table")
    args = ap.parse_args()
    WRAP[:] = args.wrap.split()

    if args.install_peers:
        subprocess.run([os.path.join(HERE, "setup")], check=False)
    os.makedirs(args.work, exist_ok=True)
    binary = os.path.abspath(args.binary)
    names = args.editors.split(",")
    if args.baseline:
        args.baseline = os.path.abspath(args.baseline)
        names.insert(1, "baseline")
    editors = [e for e in names
               if e == "ovrelwrite" and os.access(binary, os.X_OK) or
               e == "baseline" and os.access(args.baseline, os.X_OK) or
               e not in ("ovrelwrite", "baseline") and shutil.which(e)]
    missing = [e for e in names if e not in editors]
    if missing:
        print("not installed (bench/setup installs the peers):", ", ".join(missing))
    print("generating files in", args.work, flush=True)
    files = generate(args.work, args.size_mb)

    floor = []
    for _ in range(args.runs):
        t0 = time.monotonic()
        subprocess.run(["wc", "-l", files["big"]], stdout=subprocess.DEVNULL)
        floor.append(time.monotonic() - t0)
    print("floor: wc -l on the big file: %.3f s (median of %d)" % (statistics.median(floor),
                                                                   args.runs))
    print("load average at the start: %.1f %.1f %.1f" % os.getloadavg())
    print("%-18s %-11s %9s %9s %10s" % ("job", "editor", "median", "worst", "peak"))

    scenarios = args.scenarios.split(",")
    results = {}
    for scenario in scenarios:
        # The editors take turns run by run, so that a change in the load of
        # the machine falls on all of them alike.
        runners = [e for e in editors if keys_for(e, scenario) is not None]
        times = {e: [] for e in runners}
        mems = {e: [] for e in runners}
        verdict = {e: "ok" for e in runners}
        for _ in range(args.runs):
            for editor in runners:
                if verdict[editor] == "FAILED":
                    continue
                job = scenario_job(scenario, files, args.work, editor)
                try:
                    t, m, shown, cpu = run_once(editor, binary, scenario, job, args.work,
                                                baseline=args.baseline)
                except RuntimeError as e:
                    # One editor stuck must not stop the others' runs.
                    print("  %s" % e, flush=True)
                    verdict[editor] = "FAILED"
                    continue
                if not (shown and check_result(scenario, job)):
                    verdict[editor] = "WRONG RESULT"
                times[editor].append(t)
                mems[editor].append(m)
                if args.each:
                    print("  %-16s %-11s %7.3f s  %s" % (scenario, editor, t, cpu), flush=True)
        for editor in runners:
            if not times[editor] or verdict[editor] == "FAILED":
                results[(scenario, editor)] = (0.0, 0.0, 0.0, "FAILED")
                print("%-18s %-11s %s" % (scenario, editor, "FAILED"), flush=True)
                continue
            t, m = times[editor], mems[editor]
            results[(scenario, editor)] = (statistics.median(t), max(t), max(m), verdict[editor])
            print("%-18s %-11s %7.3f s %7.3f s %6.1f MiB %s" % (
                scenario, editor, statistics.median(t), max(t), max(m),
                "" if verdict[editor] == "ok" else verdict[editor]), flush=True)
    print("load average at the end: %.1f %.1f %.1f" % os.getloadavg())

    print("\nratios (peer / ovrelwrite, time and peak memory; above 1 means ovrelwrite "
          "is faster or leaner)")
    for scenario in scenarios:
        base = results.get((scenario, "ovrelwrite"))
        if not base or base[3] != "ok":
            continue
        row = ["%-18s" % scenario]
        for editor in editors:
            if editor == "ovrelwrite":
                continue
            peer = results.get((scenario, editor))
            if peer and peer[3] == "ok":
                row.append("%s %.2f/%.2f" % (editor, peer[0] / base[0] if base[0] else
                                             float("inf"), peer[2] / base[2]))
        print("  ".join(row))
    if args.markdown:
        print()
        print(markdown_table(results, scenarios, editors))
    return 0


if __name__ == "__main__":
    sys.exit(main())
