#!/usr/bin/env python3
"""scripts/check-doc-links over small document trees: links to files, folders and headings that
exist pass, the others are flagged at their line; links in code and to other sites are no links."""
import os
import unittest

from tree_check import TreeCheckTest

HERE = os.path.dirname(os.path.abspath(__file__))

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


class DocLinks(TreeCheckTest):
    CHECK = os.path.join(os.path.dirname(HERE), "check-doc-links")

    def setUp(self):
        super().setUp()
        self.write("docs/guide.md", GUIDE)
        self.write("tools/run.sh", "echo\n")

    def test_cases(self):
        for name, text, lines in CASES:
            with self.subTest(name):
                if text is None:
                    path = self.write("docs/deep/notes.md", "[up](../../tools/run.sh) [g](../guide.md#guide)\n")
                else:
                    path = self.write("README.md", text)
                self.assertFlagsLines(path, lines)

    def test_a_folder_is_searched_for_documents_outside_build_trees(self):
        self.write("app/README.md", "[x](gone.md)\n")
        self.write("build-x/README.md", "[x](gone.md)\n")
        self.write(".git/README.md", "[x](gone.md)\n")
        self.assertFlagsFiles(self.folder, ["app/README.md"])

if __name__ == "__main__":
    unittest.main()
