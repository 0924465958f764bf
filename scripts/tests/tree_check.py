"""What the tests of the tree's checks share: a temporary folder to write files into, the check run
over paths, and the places it flagged ("<file>:<line>: ..." lines, exit 1 where there is one)."""
import os
import subprocess
import sys
import tempfile
import unittest


class TreeCheckTest(unittest.TestCase):
    CHECK = None  # the check program, set by each test

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix=os.path.basename(self.CHECK) + "-")

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder])

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def run_check(self, *arguments):
        return subprocess.run([sys.executable, self.CHECK, *arguments], capture_output=True, text=True)

    def assertFlagsLines(self, path, lines):
        result = self.run_check(path)
        flagged = [int(line.split(":")[1]) for line in result.stdout.splitlines()]
        self.assertEqual(flagged, lines, result.stdout)
        self.assertEqual(result.returncode, 1 if lines else 0)

    def assertFlagsFiles(self, folder, files):
        result = self.run_check(folder)
        self.assertEqual(result.returncode, 1)
        self.assertEqual([line.split(":")[0] for line in result.stdout.splitlines()],
                         [os.path.join(self.folder, name) for name in files])
