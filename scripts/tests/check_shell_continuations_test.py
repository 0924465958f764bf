#!/usr/bin/env python3
"""scripts/check-shell-continuations over small scripts, and bash itself on the faulty one: the
comment really cuts the command (the program runs without the assignment before it)."""
import os
import subprocess
import unittest

from tree_check import TreeCheckTest

HERE = os.path.dirname(os.path.abspath(__file__))

CUT = 'X=set \\\n  # why the program runs\n  sh -c \'echo "${X:-unset}"\'\n'

CASES = [  # name, script, lines flagged
    ("comment inside a continued command", CUT, [2]),
    ("comment above the command", '# why\nX=set \\\n  sh -c \'echo "$X"\'\n', []),
    ("comment after the command ended", "echo a \\\n  b\n# next\n", []),
    ("here-document text", "cat <<'EOF'\nline \\\n# data\nEOF\necho \\\n  # flagged\n  x\n", [6]),
    ("a backslash that is the text's own", "echo a\\\\\n# next\n", []),
    ("a comment ending in a backslash", "# see \\\n# next\necho x\n", []),
]


class Continuations(TreeCheckTest):
    CHECK = os.path.join(os.path.dirname(HERE), "check-shell-continuations")

    def test_cases(self):
        for name, text, lines in CASES:
            with self.subTest(name):
                self.assertFlagsLines(self.write("case.sh", text), lines)

    def test_bash_runs_the_cut_command_without_its_assignment(self):
        path = self.write("cut.sh", CUT)
        self.assertEqual(subprocess.run(["bash", path], capture_output=True, text=True).stdout, "unset\n")

    def test_a_folder_is_searched_for_scripts_outside_build_trees(self):
        self.write("tools/run", "#!/usr/bin/env bash\n" + CUT)
        self.write("build-x/made.sh", CUT)
        self.write("tools/notes.txt", CUT)
        self.assertFlagsFiles(self.folder, ["tools/run"])

if __name__ == "__main__":
    unittest.main()
