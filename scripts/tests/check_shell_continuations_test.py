#!/usr/bin/env python3
"""scripts/check-shell-continuations over small scripts, and bash itself on the faulty one: the
comment really cuts the command (the program runs without the assignment before it)."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check-shell-continuations")

CUT = 'X=set \\\n  # why the program runs\n  sh -c \'echo "${X:-unset}"\'\n'

CASES = [  # name, script, lines flagged
    ("comment inside a continued command", CUT, [2]),
    ("comment above the command", '# why\nX=set \\\n  sh -c \'echo "$X"\'\n', []),
    ("comment after the command ended", "echo a \\\n  b\n# next\n", []),
    ("here-document text", "cat <<'EOF'\nline \\\n# data\nEOF\necho \\\n  # flagged\n  x\n", [6]),
    ("a backslash that is the text's own", "echo a\\\\\n# next\n", []),
    ("a comment ending in a backslash", "# see \\\n# next\necho x\n", []),
]


def run_check(*arguments):
    return subprocess.run([sys.executable, CHECK, *arguments], capture_output=True, text=True)


class Continuations(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="check-shell-continuations-")

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder])

    def script(self, name, text):
        path = os.path.join(self.folder, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_cases(self):
        for name, text, lines in CASES:
            with self.subTest(name):
                path = self.script("case.sh", text)
                result = run_check(path)
                flagged = [int(line.split(":")[1]) for line in result.stdout.splitlines()]
                self.assertEqual(flagged, lines, result.stdout)
                self.assertEqual(result.returncode, 1 if lines else 0)

    def test_bash_runs_the_cut_command_without_its_assignment(self):
        path = self.script("cut.sh", CUT)
        self.assertEqual(subprocess.run(["bash", path], capture_output=True, text=True).stdout, "unset\n")

    def test_a_folder_is_searched_for_scripts_outside_build_trees(self):
        os.makedirs(os.path.join(self.folder, "tools"))
        os.makedirs(os.path.join(self.folder, "build-x"))
        self.script("tools/run", "#!/usr/bin/env bash\n" + CUT)
        self.script("build-x/made.sh", CUT)
        self.script("tools/notes.txt", CUT)
        result = run_check(self.folder)
        self.assertEqual(result.returncode, 1)
        self.assertEqual([line.split(":")[0] for line in result.stdout.splitlines()],
                         [os.path.join(self.folder, "tools", "run")])


if __name__ == "__main__":
    unittest.main()
