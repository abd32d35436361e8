#!/usr/bin/env python3
"""Start to the settled first screen, under Xvfb: from launching a program to the first moment the
screen shows what it shows SETTLE seconds later (the whole screen grabbed from the X server as
fast as it goes, about every 10 ms). Builds of the app, each on its renderer paths, and optionally
a peer program are measured in turns, each run on a fresh display with a fresh data folder (the
peer with a fresh home folder); medians of the runs are printed last.

Usage: benchmarks/window_start.py [--runs N] [--paths window,software,gl] [--peer COMMAND]
                                  BUILD [BUILD ...]
e.g.   benchmarks/window_start.py --peer /usr/games/sol /work/perf-old build
Needs Xvfb and libX11."""

import argparse
import ctypes
import ctypes.util
import hashlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from xwindow import PATHS, Display

SETTLE = 6.0


class XImage(ctypes.Structure):
    pass


XImage._fields_ = [
    ("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
    ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
    ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
    ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
    ("bits_per_pixel", ctypes.c_int), ("red_mask", ctypes.c_ulong),
    ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
    ("create_image", ctypes.c_void_p),
    ("destroy_image", ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))),
    ("get_pixel", ctypes.c_void_p), ("put_pixel", ctypes.c_void_p),
    ("sub_image", ctypes.c_void_p), ("add_pixel", ctypes.c_void_p)]


class Screen:
    """Grabs of a display's whole screen, as digests."""
    ALL_PLANES = 0xFFFFFFFF
    Z_PIXMAP = 2

    def __init__(self, name):
        self.x = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = self.x.XOpenDisplay(name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {name}")
        self.root = self.x.XDefaultRootWindow(self.display)

    def digest(self):
        image = self.x.XGetImage(self.display, self.root, 0, 0, 1280, 720, self.ALL_PLANES,
                                 self.Z_PIXMAP)
        if not image:
            raise RuntimeError("cannot grab the screen")
        shown = image.contents
        data = ctypes.string_at(shown.data, shown.bytes_per_line * shown.height)
        shown.destroy_image(image)
        return hashlib.blake2b(data, digest_size=16).digest()

    def close(self):
        self.x.XCloseDisplay(self.display)


def settled_start(command, env_extra, fresh_home):
    """Seconds from launch to the first grab equal to the grab SETTLE seconds on."""
    display = Display()
    screen = Screen(display.name)
    scratch = tempfile.mkdtemp(prefix="quillmoor-start-")
    env = display.env(env_extra)
    args = list(command)
    if fresh_home:
        env["HOME"] = scratch
        env["XDG_CONFIG_HOME"] = os.path.join(scratch, "config")
        env["XDG_DATA_HOME"] = os.path.join(scratch, "data")
        env["XDG_CACHE_HOME"] = os.path.join(scratch, "cache")
    else:
        args += ["--data-dir", scratch, "--seed", "3"]
    grabs = []
    try:
        started = time.monotonic()
        proc = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        try:
            while True:
                at = time.monotonic() - started
                grabs.append((at, screen.digest()))
                if at >= SETTLE:
                    break
            if proc.poll() is not None:
                raise RuntimeError(f"{args[0]} ended with {proc.returncode}")
        finally:
            proc.terminate()
            try:
                proc.wait(timeout=20)
            except subprocess.TimeoutExpired:
                proc.kill()
    finally:
        screen.close()
        display.close()
        shutil.rmtree(scratch, ignore_errors=True)
    final = grabs[-1][1]
    return next(at for at, digest in grabs if digest == final)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--paths", default="window,software,gl")
    parser.add_argument("--peer", help="a program measured alike, e.g. /usr/games/sol")
    parser.add_argument("builds", nargs="+")
    options = parser.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("Xvfb is needed")
    subjects = [(f"{path} {build}", [os.path.abspath(os.path.join(build, "quillmoor"))],
                 PATHS[path], False)
                for build in options.builds for path in options.paths.split(",")]
    if options.peer:
        subjects.append((os.path.basename(options.peer), options.peer.split(), {}, True))
    times = {name: [] for name, *_ in subjects}
    for run in range(options.runs):
        for name, command, env, fresh_home in subjects:
            times[name].append(settled_start(command, env, fresh_home))
            print(f"run {run + 1} {name:<40} {times[name][-1]:.3f} s", flush=True)
    print(f"medians of {options.runs} runs (min - max), start to the settled first screen")
    for name, values in times.items():
        print(f"  {name:<40} {statistics.median(values):.3f} s ({min(values):.3f} - "
              f"{max(values):.3f})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
