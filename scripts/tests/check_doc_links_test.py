#!/usr/bin/env python3
"""scripts/check-doc-links over small document trees: links to files, folders and headings that
exist pass, the others are flagged at their line; links in code and to other sites are no links."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check-doc-links")

# The tree beside each case's README.md: docs/guide.md with its headings, a folder, a script.
GUIDE = "# Guide\n\n## The log file\n\n## What it installs and the company's settings\n\n## Step `one`\n\n## Step `one`\n"

CASES = [  # name, README.md, lines flagged
    ("a file, a folder, a script", "[g](docs/guide.md) [d](docs/) [s](tools/run.sh)\n", []),
    ("a file that is not there", "text\n[g](docs/gone.md)\n", [2]),
    ("a heading of another document", "[a](docs/guide.md#the-log-file)\n", []),
    ("punctuation and code in a heading", "[a](docs/guide.md#what-it-installs-and-the-companys-settings)\n"
     "[b](docs/guide.md#step-one) [c](docs/guide.md#step-one-1)\n", []),
    ("a heading that is not there", "[a](docs/guide.md#the-log)\n", [1]),
    ("a heading of the document itself", "# Top\n\n## Here\n\n[h](#here) [t](#top)\n[x](#there)\n", [6]),
    ("a link from a document below to one above", None, []),
    ("a reference definition", "[g]: docs/gone.md\n[h]: docs/guide.md\n", [1]),
    ("other sites and mail", "[w](https://example.invalid/x.md) [m](mailto:a@example.invalid)\n", []),
    ("code spans, fenced and indented code", "`[a](gone.md)`\n\n```\n[b](gone.md)\n```\n\n    [c](gone.md)\n\n"
     "- item\n\n      [d](gone.md)\n", []),
    ("a list item's own indented lines are text", "- item\n    [e](gone.md)\n", [2]),
    ("an image", "![p](docs/picture.png)\n", [1]),
]


def run_check(*arguments):
    return subprocess.run([sys.executable, CHECK, *arguments], capture_output=True, text=True)


class DocLinks(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="check-doc-links-")
        self.write("docs/guide.md", GUIDE)
        self.write("tools/run.sh", "echo\n")

    def tearDown(self):
        subprocess.run(["rm", "-rf", self.folder])

    def write(self, name, text):
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
        return path

    def test_cases(self):
        for name, text, lines in CASES:
            with self.subTest(name):
                if text is None:
                    path = self.write("docs/deep/notes.md", "[up](../../tools/run.sh) [g](../guide.md#guide)\n")
                else:
                    path = self.write("README.md", text)
                result = run_check(path)
                flagged = [int(line.split(":")[1]) for line in result.stdout.splitlines()]
                self.assertEqual(flagged, lines, result.stdout)
                self.assertEqual(result.returncode, 1 if lines else 0)

    def test_a_folder_is_searched_for_documents_outside_build_trees(self):
        self.write("app/README.md", "[x](gone.md)\n")
        self.write("build-x/README.md", "[x](gone.md)\n")
        self.write(".git/README.md", "[x](gone.md)\n")
        result = run_check(self.folder)
        self.assertEqual(result.returncode, 1)
        self.assertEqual([line.split(":")[0] for line in result.stdout.splitlines()],
                         [os.path.join(self.folder, "app/README.md")])


if __name__ == "__main__":
    unittest.main()
