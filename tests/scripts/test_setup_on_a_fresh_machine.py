"""The README's test command on a machine without the build's packages: it installs them itself
before building. The package manager and the build tools are stand-ins that only record calls."""

import os
import shutil
import subprocess
import tempfile
import unittest

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MISSING = "libgtest-dev"

# Each stand-in appends its name and arguments to $CALLS.
RECORD = 'echo "$(basename "$0") $*" >> "$CALLS"\n'
STAND_INS = {
    # Reports every package asked about as installed, except those listed in $MISSING.
    "dpkg-query": RECORD + """for arg in "$@"; do
  case "$arg" in -*) continue ;; esac
  case " $MISSING " in *" $arg "*) echo "$arg unknown ok not-installed" ;;
  *) echo "$arg install ok installed" ;; esac
done
""",
    "apt-get": RECORD,
    "sudo": RECORD + 'exec "$@"\n',
    "cmake": RECORD,
    "ctest": RECORD,
}


class FreshMachine(unittest.TestCase):
    def setUp(self):
        self.bin = tempfile.mkdtemp(prefix="qm-stand-ins-")
        for name, body in STAND_INS.items():
            path = os.path.join(self.bin, name)
            with open(path, "w") as script:
                script.write("#!/usr/bin/env bash\n" + body)
            os.chmod(path, 0o755)
        self.calls = os.path.join(self.bin, "calls.log")

    def tearDown(self):
        shutil.rmtree(self.bin, ignore_errors=True)

    def run_tests_command(self, missing):
        env = dict(os.environ, PATH=self.bin + os.pathsep + os.environ["PATH"],
                   CALLS=self.calls, MISSING=missing)
        done = subprocess.run(["bash", "scripts/test.sh"], cwd=REPO, env=env,
                              capture_output=True, text=True, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(self.calls) as log:
            return [line.split() for line in log]

    def test_missing_packages_are_installed_before_the_build(self):
        calls = self.run_tests_command(MISSING)
        programs = [call[0] for call in calls]
        installs = [call for call in calls if call[0] == "apt-get" and "install" in call]
        self.assertEqual(len(installs), 1, calls)
        self.assertIn(MISSING, installs[0])
        self.assertEqual(len(installs[0]) - installs[0].index(MISSING), 1)  # only what is missing
        self.assertLess(calls.index(installs[0]), programs.index("cmake"))
        self.assertIn("ctest", programs)

    def test_nothing_is_installed_when_everything_is_present(self):
        programs = [call[0] for call in self.run_tests_command("")]
        self.assertNotIn("apt-get", programs)
        self.assertIn("dpkg-query", programs)
        self.assertEqual(programs[-1], "ctest")


if __name__ == "__main__":
    unittest.main(verbosity=2)
