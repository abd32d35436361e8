"""Plays the built app through its automation driver: one JSON command per line in, one out."""

import contextlib
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import unittest


SANITIZER_MARKERS = ("runtime error:", "ERROR: AddressSanitizer", "ERROR: LeakSanitizer")


class App:
    def __init__(self, binary, seed=1, data_dir=None, extra_args=(), preexec_fn=None, env=None):
        self.binary = binary
        self.own_dir = data_dir is None
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="quillmoor-e2e-")
        args = [binary, "--headless", "--drive", "--seed", str(seed), "--data-dir", self.data_dir]
        self.proc = subprocess.Popen(list(args) + list(extra_args), stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                                     bufsize=1, preexec_fn=preexec_fn, env=env)
        # Standard error is read as it comes: a pipe left unread fills after about 64 KB of log
        # lines and the app then stops in write(2) while the client waits for its answer.
        self._stderr_lines = []
        self._stderr_reader = threading.Thread(target=self._drain_stderr, daemon=True)
        self._stderr_reader.start()

    def _drain_stderr(self):
        for line in self.proc.stderr:
            self._stderr_lines.append(line)

    def _stderr_text(self):
        """All of standard error once the app has ended."""
        self.proc.wait(timeout=20)
        self._stderr_reader.join(timeout=20)
        return "".join(self._stderr_lines)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def send(self, op, **fields):
        fields["op"] = op
        return self.send_line(json.dumps(fields))

    def send_line(self, text):
        """Sends one raw line and reads its one answer."""
        self.proc.stdin.write(text + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the app ended; stderr:\n" + self._stderr_text()[-8000:])
        return json.loads(line)

    def ok(self, op, **fields):
        answer = self.send(op, **fields)
        if not answer.get("ok"):
            raise AssertionError(f"{op} {fields} failed: {answer}")
        return answer

    def state(self):
        return self.ok("state")["state"]

    def until_lobby(self):
        """Waits for the lobby to show the player's chips, then lets its opening tweens settle."""
        self.ok("until", state="dashboard.userChip", timeout=20)
        self.ok("wait", seconds=0.5)
        return self

    def press_and_load(self, scene, timeout=30, **address):
        """Presses, then waits for the scene load that press causes: until it lands, the scene
        being left (its table, its result screen) is still what `state` shows."""
        loads = self.state()["sceneLoad"]["count"]
        self.ok("press", **address)
        return self.ok("until", state="sceneLoad", equals={"count": loads + 1, "name": scene},
                       timeout=timeout)

    def continue_last_settlement(self, state):
        """The match's last settlement waits for the player: presses its Continue on to the
        result. Returns whether it did."""
        settlement = state.get("settlement")
        if "result" in state or not (settlement and settlement.get("continue")):
            return False
        self.ok("press", command="continue")
        return True

    def until_real(self, state, equals, seconds=30, step=300):
        """Waits for a state that another thread brings about (a server's answer, a file
        written): frames run far faster than real time here, so the wait is in real seconds."""
        deadline = time.monotonic() + seconds
        while True:
            answer = self.send("until", state=state, equals=equals, timeout=step)
            if answer.get("ok"):
                return answer
            if time.monotonic() > deadline:
                raise AssertionError(f"{state} never became {equals!r}: {answer}")

    def call(self, fn, *args):
        return self.ok("call", fn=fn, args=list(args))["result"]

    def kill(self):
        """Ends the process at once (SIGKILL, by its id), as a phone ends a paused app."""
        os.kill(self.proc.pid, signal.SIGKILL)
        self.proc.stdin.close()
        stderr = self._stderr_text()
        for pipe in (self.proc.stdout, self.proc.stderr):
            pipe.close()
        return stderr

    def close(self):
        if self.proc.poll() is None:
            try:
                self.send("quit")
            except (RuntimeError, BrokenPipeError):
                pass
            self.proc.stdin.close()
        stderr = self._stderr_text()
        for pipe in (self.proc.stdout, self.proc.stderr):
            pipe.close()
        if self.own_dir:
            shutil.rmtree(self.data_dir, ignore_errors=True)
        # A sanitizer build reports faults on standard error; they fail the test that caused them.
        for marker in SANITIZER_MARKERS:
            if marker in stderr:
                raise AssertionError("the app reported a fault:\n" + stderr[-4000:])
        return stderr


def display_free_env():
    """This process's environment without any display: the app then finds no window server."""
    return {k: v for k, v in os.environ.items()
            if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}


def window_env(display, **extra):
    """An environment that opens the app's window on display."""
    env = display_free_env()
    env["DISPLAY"] = display
    # Under a sanitizer build the X and GL driver libraries that SDL loads and unloads again
    # leave allocations LeakSanitizer can only show as "<unknown module>"; memory errors are
    # still reported.
    env["ASAN_OPTIONS"] = "detect_leaks=0"
    env.update(extra)
    return env


@contextlib.contextmanager
def xvfb_display(size="1280x720"):
    """A private Xvfb display (1280 x 720 unless told) on a display number nobody else holds;
    yields its name. It runs no window manager."""
    reader, writer = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(writer), "-screen", "0", size + "x24",
                             "-nolisten", "tcp"], pass_fds=(writer,),
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(writer)
    try:
        # Xvfb writes the number once it accepts clients; a busy machine may take a while.
        with os.fdopen(reader) as numbers:
            number = numbers.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not start")
        yield ":" + number
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


BINARY = None


def main():
    global BINARY
    BINARY = os.path.abspath(sys.argv[1])
    unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2)
