#!/usr/bin/env python3
"""Whole-process benchmark: a burst of 5,000 typed keys into the real editor
in a real terminal (tmux, 80x25), once through the editor's own scheme and
once through m17n's am-sera, both typing the same words (ሰላም ኢትዮጵያ) into
a UTF-8 file. Times each from the first key sent until the saved file holds
exactly what was typed; prints the median of N runs and the ratio.

Usage: bench/input_method_burst.py [--runs N] [--binary PATH]
"""
import argparse
import os
import shutil
import statistics
import tempfile
import time

from tmux_editor import EditorSession, empty, wait_for_file

HERE = os.path.dirname(os.path.abspath(__file__))
KEYS = 5000
WORDS = "ሰላም ኢትዮጵያ"
SCHEMES = {
    # name: (start-up file, keys for the words and a blank: fifteen both)
    "own": ("", "selam aitIoPIa "),
    "am-sera": ("set $inputmethod am-sera\n", "selam ityoP'ya "),
}


def burst(keys_for_words):
    """KEYS keys: the words again and again, a line ended after every fifth."""
    line = keys_for_words * 5 + "\r"
    text = (line * (KEYS // len(line) + 1))[:KEYS]
    # Whole words only, so that what is saved is known.
    cut = text.rindex(" ") + 1
    text = text[:cut]
    words = text.count(" ")
    lines = text.count("\r")
    return text, words, lines


def expected(words, lines):
    out, n = [], 0
    for i in range(words):
        out.append(WORDS.split(" ")[i % 2])
        out.append(" ")
        if (i + 1) % 10 == 0 and n < lines:
            out.append("\n")
            n += 1
    return ("".join(out) + ("\n" if not "".join(out).endswith("\n") else "")).encode()


def run_once(binary, scheme, work):
    startup, keys = SCHEMES[scheme]
    empty(work)
    with open(os.path.join(work, "divivovo.rc"), "w") as f:
        f.write(startup)
    text, words, lines = burst(keys)
    want = expected(words, lines)
    editor = EditorSession(binary, work, "burst.txt", "imb")
    try:
        start = time.monotonic()
        editor.type(text.replace("\r", "\n"), 500)
        editor.keys("C-x", "C-s")
        wait_for_file(os.path.join(work, "burst.txt"), want, 60, scheme)
        elapsed = time.monotonic() - start
        editor.keys("C-x", "C-c")
        return elapsed
    finally:
        editor.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--binary", default=os.path.join(HERE, "..", "build", "ovrelwrite"))
    args = parser.parse_args()
    binary = os.path.abspath(args.binary)
    work = tempfile.mkdtemp(prefix="ovrel-imb-")
    try:
        medians = {}
        for scheme in SCHEMES:
            times = [run_once(binary, scheme, work) for _ in range(args.runs)]
            medians[scheme] = statistics.median(times)
            print("%-8s %.3f s (median of %d)" % (scheme, medians[scheme], args.runs))
        print("am-sera / own: %.2f" % (medians["am-sera"] / medians["own"]))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
