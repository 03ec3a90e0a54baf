#!/usr/bin/env python3
"""Whole-process benchmark: keys typed one by one at the end of a 1 MB line
of Amharic in the real editor in a real terminal (tmux, 80x25), the window
scrolled sideways ($softwrap FALSE): "selam " again and again, ሰላም and a
blank through the editor's own scheme. Times from the first key sent until the saved file holds
exactly what was typed; prints the median of N runs.

Usage: bench/long_line_burst.py [--runs N] [--keys N] [--chunk N] [--binary PATH]
"""
import argparse
import os
import shutil
import statistics
import tempfile
import time

from tmux_editor import EditorSession, empty, wait_for_file

HERE = os.path.dirname(os.path.abspath(__file__))
KEYS, WORD = "selam ", "ሰላም "
LETTERS = "ሰላምኢትዮጵያቋንመጽሐፍቤልጆችሀገ"


def long_line(size):
    out, n, r = [], 0, 3
    while n < size:
        r = (r * 1103515245 + 12345) % (1 << 31)
        word = "".join(LETTERS[(r >> (k + 3)) % 20] for k in range(2 + (r >> 16) % 5))
        out.append(word + ("፡" if (r >> 8) % 3 else " "))
        n += len(out[-1].encode())
    return "".join(out)


def editor_cpu(pid):
    """User and system seconds the editor (the pane's process, or its one
    child when a shell runs it) has used."""
    children = open("/proc/%s/task/%s/children" % (pid, pid)).read().split()
    if children:
        pid = children[0]
    fields = open("/proc/%s/stat" % pid).read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def run_once(binary, work, line, keys, chunk):
    empty(work)
    path = os.path.join(work, "long.txt")
    with open(path, "w", encoding="utf-8") as f:
        f.write(line + "\n")
    with open(os.path.join(work, "divivovo.rc"), "w") as f:
        f.write("set $softwrap FALSE\n")
    words = keys // len(KEYS)
    want = (line + WORD * words + "\n").encode()
    editor = EditorSession(binary, work, "long.txt", "llb")
    try:
        editor.keys("C-e")
        cpu_before = editor_cpu(editor.pane_pid())
        start = time.monotonic()
        editor.type(KEYS * words, chunk)
        editor.keys("C-x", "C-s")
        wait_for_file(path, want, 600, "long line")
        elapsed = time.monotonic() - start
        cpu = editor_cpu(editor.pane_pid()) - cpu_before
        editor.keys("C-x", "C-c")
        return elapsed, cpu
    finally:
        editor.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--keys", type=int, default=2000)
    # Keys a send-keys call sends: small chunks leave the editor time to
    # bring the screen up to date between them, as a typist does.
    parser.add_argument("--chunk", type=int, default=6)
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "ovrelwrite"))
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    work = tempfile.mkdtemp(prefix="ovrel-llb-")
    line = long_line(1 << 20)
    try:
        runs = [run_once(binary, work, line, args.keys, args.chunk) for _ in range(args.runs)]
        print("%d keys at the end of a 1 MB line, %d a time: %.3f s, editor CPU %.3f s (medians of %d)"
              % (args.keys, args.chunk, statistics.median(r[0] for r in runs),
                 statistics.median(r[1] for r in runs), args.runs))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
