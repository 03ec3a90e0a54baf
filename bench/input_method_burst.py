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
import subprocess
import tempfile
import time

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
    for name in os.listdir(work):
        path = os.path.join(work, name)
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    with open(os.path.join(work, "divivovo.rc"), "w") as f:
        f.write(startup)
    text, words, lines = burst(keys)
    want = expected(words, lines)
    run_once.count = getattr(run_once, "count", 0) + 1
    sock = "ovrel-imb-%d-%d" % (os.getpid(), run_once.count)
    env = dict(os.environ, HOME=work, LANG="C.UTF-8", LC_ALL="C.UTF-8", TERM="tmux-256color")
    t = lambda *a: subprocess.run(["tmux", "-L", sock, *a], env=env, check=True,
                                  capture_output=True, text=True).stdout
    t("new-session", "-d", "-s", "b", "-x", "80", "-y", "25", "-c", work,
      "%s --encoding=utf-8 burst.txt" % binary)
    try:
        deadline = time.monotonic() + 10
        while "burst.txt" not in t("capture-pane", "-p", "-t", "b"):
            if time.monotonic() > deadline:
                raise SystemExit("the editor did not start")
            time.sleep(0.01)
        path = os.path.join(work, "burst.txt")
        start = time.monotonic()
        for i in range(0, len(text), 500):
            t("send-keys", "-t", "b", "-l", "--", text[i:i + 500].replace("\r", "\n"))
        t("send-keys", "-t", "b", "C-x", "C-s")
        deadline = time.monotonic() + 60
        while True:
            try:
                with open(path, "rb") as f:
                    if f.read() == want:
                        break
            except FileNotFoundError:
                pass
            if time.monotonic() > deadline:
                raise SystemExit("%s: the saved file never held what was typed" % scheme)
            time.sleep(0.002)
        elapsed = time.monotonic() - start
        t("send-keys", "-t", "b", "C-x", "C-c")
        return elapsed
    finally:
        subprocess.run(["tmux", "-L", sock, "kill-server"], env=env, capture_output=True)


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
