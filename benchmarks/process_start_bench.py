#!/usr/bin/env python3
"""Cold start of the built app, headless: wall time from launch to exit after the first frames,
and the peak memory of the process. Usage: benchmarks/process_start_bench.py build/quillmoor [runs]"""

import resource
import statistics
import subprocess
import sys
import tempfile
import time


def measure(binary, args, runs, fresh):
    times, peaks = [], []
    shared = tempfile.mkdtemp(prefix="quillmoor-bench-")
    for _ in range(runs):
        data_dir = tempfile.mkdtemp(prefix="quillmoor-bench-") if fresh else shared
        before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
        start = time.perf_counter()
        subprocess.run([binary, "--headless", "--data-dir", data_dir] + args, check=True,
                       stderr=subprocess.DEVNULL)
        times.append((time.perf_counter() - start) * 1000)
        peaks.append(max(before, resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss))
    return min(times), statistics.median(times), max(peaks) / 1024


def main():
    binary = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    cases = [
        ("engine demo, first frame", ["--scene", "Demo", "--frames", "1"], True),
        ("lobby, first frame, fresh data folder", ["--frames", "3"], True),
        ("lobby, first frame, second run", ["--frames", "3"], False),
        ("lobby, 10 s of frames", ["--frames", "600"], False),
    ]
    print(f"{'case':45} {'min ms':>8} {'median':>8} {'peak MB':>8}")
    for name, args, fresh in cases:
        best, median, peak = measure(binary, args, runs, fresh)
        print(f"{name:45} {best:8.1f} {median:8.1f} {peak:8.1f}")


if __name__ == "__main__":
    main()
