#!/usr/bin/env python3
"""Runs a full-screen program in a pseudo-terminal until it exits.

usage: pty_run.py [--timeout SECONDS] [--answer TEXT] [--pidfile FILE] -- PROGRAM [ARGS...]

The screen output is read and thrown away. --answer types TEXT (Python
escapes allowed) whenever the program asks a y/n question ("[y/n]" on the
screen). The exit status is the program's; 128 + N when signal N ended it;
124 when it was still running at the deadline (it is then killed).
"""
import argparse, codecs, os, pty, select, signal, sys, time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--timeout", type=float, default=30)
    ap.add_argument("--answer")
    ap.add_argument("--pidfile")
    ap.add_argument("cmd", nargs=argparse.REMAINDER)
    a = ap.parse_args()
    cmd = a.cmd[1:] if a.cmd and a.cmd[0] == "--" else a.cmd
    pid, fd = pty.fork()
    if pid == 0:
        os.environ.setdefault("TERM", "xterm")
        try:
            os.execvp(cmd[0], cmd)
        finally:
            os._exit(127)
    if a.pidfile:
        with open(a.pidfile, "w") as f:
            f.write("%d\n" % pid)
    answer = codecs.escape_decode(a.answer.encode())[0] if a.answer else None
    seen = bytearray()
    deadline = time.monotonic() + a.timeout
    status = None
    while status is None:
        left = deadline - time.monotonic()
        if left <= 0:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            print("pty_run: still running at the deadline", file=sys.stderr)
            sys.exit(124)
        r, _, _ = select.select([fd], [], [], min(left, 0.2))
        if r:
            try:
                data = os.read(fd, 65536)
            except OSError:
                data = b""
            seen.extend(data)
            if answer and b"[y/n]" in seen:
                os.write(fd, answer)
                seen.clear()
            del seen[:-64]
        p, st = os.waitpid(pid, os.WNOHANG)
        if p:
            status = st
    if os.WIFEXITED(status):
        sys.exit(os.WEXITSTATUS(status))
    sys.exit(128 + os.WTERMSIG(status))


if __name__ == "__main__":
    main()
