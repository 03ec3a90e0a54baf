#!/usr/bin/env python3
"""Runs a command and writes "seconds peak-KiB user system" to a file when
it ends: wall time from the fork to the reap (finer than /usr/bin/time's
hundredths), peak resident memory as /usr/bin/time reports it (a forked
Python's own memory would otherwise count as the command's), and the CPU
seconds it spent (so that a slow run shows whether the time went in the
command or waiting for the machine).

Usage: bench/timed.py OUTPUT COMMAND [ARG...]
"""
import os
import sys
import time


def main():
    out, argv = sys.argv[1], sys.argv[2:]
    memory = out + ".mem"
    argv = ["/usr/bin/time", "-f", "%M", "-o", memory] + argv
    start = time.monotonic()
    pid = os.fork()
    if pid == 0:
        try:
            os.execvp(argv[0], argv)
        finally:
            os._exit(127)
    _, status, usage = os.wait4(pid, 0)
    elapsed = time.monotonic() - start
    with open(memory) as f:
        peak = int(f.read().split()[-1])
    with open(out + ".part", "w") as f:
        f.write("%.4f %d %.4f %.4f\n" % (elapsed, peak, usage.ru_utime, usage.ru_stime))
    os.rename(out + ".part", out)
    return os.waitstatus_to_exitcode(status)


if __name__ == "__main__":
    sys.exit(main())
