#!/usr/bin/env python3
"""Whole-process benchmarks: ovrelwrite and the editors users compare it with,
each run in a real terminal (tmux, 80x25) through the same scenarios.

Usage: bench/scenarios.py [--runs N] [--install-peers] [--editors LIST]
                          [--binary PATH] [--work DIR] [--size-mb N]

Prints, per scenario, the median wall time and peak memory of each editor
over N runs, and the ratio of each peer to ovrelwrite.
"""
import argparse
import os
import random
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

    short = os.path.join(work, "short.txt")
    if not os.path.exists(short):
        with open(short, "wb") as f:
            f.write(b"".join(b"l%06d\r\n" % (i % 1000000) for i in range(1_000_000)))
    files["short"] = short
    return files


BURST_TEXT = ("the quick brown fox 0123456789 jumps\r" * 200)[:5000]


# Keys per editor and scenario: a list of (kind, value) where kind is
# "keys" (tmux key names), "text" (literal) or "esc" (a lone Esc, spaced).
def keys_for(editor, scenario):
    end_of_file = {
        "ovrelwrite": [("keys", "M-> C-x C-c")],
        "vim": [("text", "G:q!"), ("keys", "Enter")],
        "kak": [("text", "ge:q!"), ("keys", "Enter")],
        "nano": [("keys", "M-/ C-x")],
    }
    search = {
        # Esc ends the search; followed at once by a control key it stays a
        # lone Esc, so it needs no pause.
        "ovrelwrite": [("keys", "C-s"), ("text", NEEDLE.decode()), ("keys", "Escape C-x C-c")],
        "vim": [("text", "/" + NEEDLE.decode()), ("keys", "Enter"), ("text", ":q!"),
                ("keys", "Enter")],
        "kak": [("text", "/" + NEEDLE.decode()), ("keys", "Enter"), ("text", ":q!"),
                ("keys", "Enter")],
        "nano": [("keys", "C-w"), ("text", NEEDLE.decode()), ("keys", "Enter C-x")],
    }
    change_save = {
        "ovrelwrite": [("text", "#"), ("keys", "C-x C-s C-x C-c")],
        "vim": [("text", "i#"), ("esc", None), ("text", ":wq"), ("keys", "Enter")],
        "kak": [("text", "i#"), ("esc", None), ("text", ":w"), ("keys", "Enter"),
                ("text", ":q"), ("keys", "Enter")],
        "nano": [("text", "#"), ("keys", "C-s C-x")],
    }
    burst = {
        # Alt-L (Esc and l at once) switches Ethiopic input off first.
        "ovrelwrite": [("keys", "M-l"), ("text", BURST_TEXT),
                       ("keys", "C-x C-s C-x C-c")],
        "vim": [("text", "i" + BURST_TEXT), ("esc", None), ("text", ":wq"), ("keys", "Enter")],
        "kak": [("text", "i" + BURST_TEXT), ("esc", None), ("text", ":w"), ("keys", "Enter"),
                ("text", ":q"), ("keys", "Enter")],
        "nano": [("text", BURST_TEXT), ("keys", "C-s C-x")],
    }
    if editor == "baseline":
        editor = "ovrelwrite"
    table = {"open_end": end_of_file, "search": search, "change_save": change_save,
             "long_line": end_of_file, "short_lines": end_of_file, "burst": burst}
    # The UTF-8 scenarios do the same on the UTF-8 file.
    return table[scenario.replace("_utf8", "")][editor]


def command_for(editor, binary, path, baseline=None):
    return {
        "ovrelwrite": [binary, path],
        "baseline": [baseline, path],
        "vim": ["vim", "-u", "NONE", "-i", "NONE", "-n", "--noplugin",
                "--cmd", "set nocompatible noswapfile", path],
        "kak": ["kak", "-n", path],
        "nano": ["nano", "--ignorercfiles", path],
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


def burst_on_screen(tmux):
    """Whether the last two typed lines of the burst show, one above the other."""
    rows = [r.rstrip() for r in tmux.run("capture-pane", "-p", check=False).stdout.split("\n")]
    tail = BURST_TEXT.split("\r")[-2:]
    return any(rows[i] == tail[0] and rows[i + 1] == tail[1] for i in range(len(rows) - 1))


def run_once(editor, binary, scenario, path, work, check_screen=False, baseline=None):
    """One timed run; with check_screen the burst must show on screen before
    the editor is told to save (that run's time is not used)."""
    # A server of its own per run: a dying one must not meet the next run.
    global RUN_NUMBER
    RUN_NUMBER += 1
    sock = "ovrel-bench-%d-%d" % (os.getpid(), RUN_NUMBER)
    tmux = Tmux(sock)
    timing = os.path.join(work, "time.out")
    if os.path.exists(timing):
        os.remove(timing)
    cmd = [sys.executable, os.path.join(HERE, "timed.py"), timing] + \
        command_for(editor, binary, path, baseline)
    shell_cmd = " ".join("'%s'" % c.replace("'", "'\\''") for c in cmd)
    env_home = os.path.join(work, "home")
    os.makedirs(env_home, exist_ok=True)
    # The check run shows the text in the Latin font, so that the screen
    # can be compared with what was typed.
    font = "OVRELWRITE_FONT=latin " if check_screen and editor in ("ovrelwrite", "baseline") \
        else ""
    tmux.run("-f", "/dev/null", "new-session", "-d", "-x", "80", "-y", "25", "-c", work,
             "env HOME=%s TERM=tmux-256color %s%s" % (env_home, font, shell_cmd))
    tmux.run("set", "-g", "remain-on-exit", "on")
    tmux.run("set", "-g", "escape-time", "0")
    spaced = 0.0
    on_screen = True
    try:
        if not wait_until(lambda: tty_is_raw(tmux), 60, step=0.0005):
            raise RuntimeError("%s did not enter raw mode" % editor)
        for kind, value in keys_for(editor, scenario):
            if kind == "text":
                tmux.run("send-keys", "-l", "--", value)
                if check_screen and value == BURST_TEXT:
                    on_screen = wait_until(lambda: burst_on_screen(tmux), 30)
            elif kind == "keys":
                tmux.run("send-keys", *value.split())
            elif kind == "esc":
                tmux.run("send-keys", "Escape")
                time.sleep(0.1)   # a lone Esc must not merge with the next key
                spaced += 0.1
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
    # The pauses that keep a lone Esc apart are the harness's, not the editor's.
    return max(0.0, float(last[0]) - spaced), int(last[1]) / 1024.0, on_screen


def scenario_file(scenario, files, work, editor):
    if scenario in ("open_end", "search"):
        return files["big"]
    if scenario in ("open_end_utf8", "search_utf8"):
        return files["big_utf8"]
    if scenario in ("change_save", "change_save_utf8"):
        copy = os.path.join(work, "change-%s.txt" % editor)
        shutil.copyfile(files["big_utf8" if scenario.endswith("_utf8") else "big"], copy)
        return copy
    if scenario == "long_line":
        return files["longline"]
    if scenario == "short_lines":
        return files["short"]
    out = os.path.join(work, "burst-%s.txt" % editor)
    if os.path.exists(out):
        os.remove(out)
    return out


def check_result(scenario, editor, path):
    """The saved files must hold exactly what was typed."""
    if scenario in ("change_save", "change_save_utf8"):
        with open(path, "rb") as f:
            head = f.read(1)
        return head == b"#"
    if scenario == "burst":
        with open(path, "rb") as f:
            data = f.read().replace(b"\r\n", b"\n").replace(b"\r", b"\n")
        want = BURST_TEXT.replace("\r", "\n").encode()
        return data.rstrip(b"\n") == want.rstrip(b"\n")
    return True


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--install-peers", action="store_true")
    ap.add_argument("--editors", default="ovrelwrite,vim,kak,nano")
    ap.add_argument("--binary", default=os.path.join(HERE, "..", "build", "ovrelwrite"))
    ap.add_argument("--work", default=os.path.join(tempfile.gettempdir(), "ovrel-bench"))
    ap.add_argument("--size-mb", type=int, default=100)
    ap.add_argument("--baseline", help="an earlier ovrelwrite binary, run as the editor "
                    "'baseline' in the same run, to compare before and after a change")
    ap.add_argument("--scenarios", default="open_end,open_end_utf8,search,search_utf8,change_save,"
                    "change_save_utf8,long_line,short_lines,burst")
    args = ap.parse_args()

    if args.install_peers:
        subprocess.run(["apt-get", "install", "-y", "-qq", "vim", "kakoune", "nano"], check=False)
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
    print("generating files in", args.work, flush=True)
    files = generate(args.work, args.size_mb)

    floor = []
    for _ in range(args.runs):
        t0 = time.monotonic()
        subprocess.run(["wc", "-l", files["big"]], stdout=subprocess.DEVNULL)
        floor.append(time.monotonic() - t0)
    print("floor: wc -l on the big file: %.3f s (median of %d)" % (statistics.median(floor),
                                                                   args.runs))

    results = {}
    for scenario in args.scenarios.split(","):
        for editor in editors:
            times, mems, ok = [], [], True
            for _ in range(args.runs):
                path = scenario_file(scenario, files, args.work, editor)
                t, m, _ = run_once(editor, binary, scenario, path, args.work,
                                   baseline=args.baseline)
                ok = ok and check_result(scenario, editor, path)
                times.append(t)
                mems.append(m)
            if scenario == "burst":
                # One more, untimed run: the whole burst must reach the screen.
                path = scenario_file(scenario, files, args.work, editor)
                _, _, shown = run_once(editor, binary, scenario, path, args.work, True,
                                       args.baseline)
                ok = ok and shown and check_result(scenario, editor, path)
            results[(scenario, editor)] = (statistics.median(times), max(mems), ok)
            print("%-12s %-11s %8.3f s %8.1f MiB %s" % (scenario, editor, statistics.median(times),
                                                       max(mems), "" if ok else "WRONG RESULT"),
                  flush=True)

    print("\nratios (peer time / ovrelwrite time; above 1 means ovrelwrite is faster)")
    for scenario in args.scenarios.split(","):
        base = results.get((scenario, "ovrelwrite"))
        if not base:
            continue
        row = ["%-12s" % scenario]
        for editor in editors:
            if editor == "ovrelwrite":
                continue
            peer = results.get((scenario, editor))
            if peer:
                row.append("%s %.2f" % (editor, peer[0] / base[0] if base[0] else float("inf")))
        print("  ".join(row))
    return 0


if __name__ == "__main__":
    sys.exit(main())
