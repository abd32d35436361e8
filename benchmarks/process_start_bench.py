#!/usr/bin/env python3
"""Cold start of the built app, headless: wall time from launch to exit, and the peak memory of
each process. Several builds are measured in turns, so the machine's load falls on all alike.
The peak comes from GNU time: a child forked from this script would count the script's own pages
in its peak (Linux keeps the peak across exec), while time's are few.
Usage: benchmarks/process_start_bench.py [--runs N] BINARY [BINARY ...]
e.g.   benchmarks/process_start_bench.py build-old/quillmoor build/quillmoor"""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

CASES = [
    # Exits as soon as the options are read: what loading the libraries costs.
    ("start and exit at once (--help)", ["--help"], True, 2),
    ("engine demo, first frame", ["--headless", "--scene", "Demo", "--frames", "1"], True, 0),
    ("lobby, first frame, fresh data folder", ["--headless", "--frames", "3"], True, 0),
    ("lobby, first frame, second run", ["--headless", "--frames", "3"], False, 0),
    ("lobby, 10 s of frames", ["--headless", "--frames", "600"], False, 0),
]


GNU_TIME = "/usr/bin/time"


def run_once(binary, args, data_dir, expected_status, peak_file):
    """Wall milliseconds and peak resident megabytes of one run of binary."""
    command = [binary] + args
    if args != ["--help"]:
        command += ["--data-dir", data_dir]
    start = time.perf_counter()
    status = subprocess.run([GNU_TIME, "-f", "%M", "-o", peak_file] + command,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
    elapsed = (time.perf_counter() - start) * 1000
    if status != expected_status:
        raise SystemExit(f"{command} ended with {status}")
    with open(peak_file) as report:
        kilobytes = int(report.read().split()[-1])
    return elapsed, kilobytes / 1024


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("binaries", nargs="+")
    options = parser.parse_args()
    if not os.access(GNU_TIME, os.X_OK):
        raise SystemExit(f"{GNU_TIME} is needed for the peak memory (Debian package time)")
    handle, peak_file = tempfile.mkstemp(prefix="quillmoor-bench-peak-")
    os.close(handle)
    labels = [os.path.basename(os.path.dirname(os.path.abspath(b))) or b for b in options.binaries]
    shared = {b: tempfile.mkdtemp(prefix="quillmoor-bench-") for b in options.binaries}
    print(f"{'case':40} {'build':>12} {'min ms':>8} {'median':>8} {'peak MB':>8}")
    try:
        for name, args, fresh, expected in CASES:
            times = {b: [] for b in options.binaries}
            peaks = {b: [] for b in options.binaries}
            for _ in range(options.runs):
                for binary in options.binaries:
                    data_dir = tempfile.mkdtemp(prefix="quillmoor-bench-") if fresh else shared[binary]
                    elapsed, peak = run_once(binary, args, data_dir, expected, peak_file)
                    if fresh:
                        shutil.rmtree(data_dir, ignore_errors=True)
                    times[binary].append(elapsed)
                    peaks[binary].append(peak)
            for binary, label in zip(options.binaries, labels):
                print(f"{name:40} {label:>12} {min(times[binary]):8.1f} "
                      f"{statistics.median(times[binary]):8.1f} "
                      f"{statistics.median(peaks[binary]):8.1f}")
    finally:
        for folder in shared.values():
            shutil.rmtree(folder, ignore_errors=True)
        if os.path.exists(peak_file):
            os.remove(peak_file)


if __name__ == "__main__":
    main()
