#!/usr/bin/env python3
"""Times a desktop program's window from the outside, the same way whatever the program, under an X server.

    xvfb-run -a bench/desktop_window.py [--rounds N] [--watch SECONDS] -- PROGRAM ARGUMENTS...

For each round it starts the program and reports, as medians: when its first window is mapped; when, the window
mapped, the program's main thread first waits for input, which is when it would answer a key; the longest time that
thread then ran without waiting, while it is watched; and, as the largest, the program's peak resident memory.
The main thread's state is read from /proc about every millisecond.
"""

import argparse
import statistics
import subprocess
import sys
import time


def mapped_window_of(pid):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True, text=True)
    return found.stdout.split()[-1] if found.stdout.split() else None


def main_thread_state(pid):
    with open(f"/proc/{pid}/stat") as stat:
        return stat.read().rsplit(")", 1)[1].split()[0]


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def one_round(command, watch):
    start = time.monotonic()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while mapped_window_of(program.pid) is None:
        if program.poll() is not None:
            sys.exit(f"{command[0]} ended before showing a window")
    mapped = time.monotonic() - start

    answers = None
    longest = 0.0
    running_since = None
    end = None
    while end is None or time.monotonic() < end:
        now = time.monotonic()
        waiting = main_thread_state(program.pid) in ("S", "D")
        if waiting and answers is None:
            answers = now - start
            end = now + watch
        if answers is not None:
            if not waiting and running_since is None:
                running_since = now
            elif waiting and running_since is not None:
                longest = max(longest, now - running_since)
                running_since = None
        time.sleep(0.001)
    if running_since is not None:
        longest = max(longest, time.monotonic() - running_since)
    peak = peak_kb(program.pid)
    program.terminate()
    try:
        program.wait(10)
    except subprocess.TimeoutExpired:
        program.kill()
        program.wait()
    return mapped, answers, longest, peak


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--watch", type=float, default=5.0, help="seconds watched after the first wait")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    arguments = parser.parse_args()
    command = arguments.command[1:] if arguments.command[:1] == ["--"] else arguments.command
    rounds = [one_round(command, arguments.watch) for _ in range(arguments.rounds)]
    mapped, answers, longest, _ = (statistics.median(values) for values in zip(*rounds))
    print(f"mapped_ms={mapped * 1e3:.0f} answers_ms={answers * 1e3:.0f} longest_busy_ms={longest * 1e3:.0f} "
          f"peak_MB={max(r[3] for r in rounds) / 1024:.0f}")


if __name__ == "__main__":
    main()
