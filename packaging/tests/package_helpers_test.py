#!/usr/bin/env python3
"""The package build's helpers against this machine's real dpkg-deb, dpkg and git:
packaging/remake-deb.sh gives the same bytes for one source date whatever the build machine's clock
said (also for a source date later than that clock), with every entry's time the source date and
the true Installed-Size; packaging/version-suffix.sh tells a tree with uncommitted changes apart,
in a Version part that sorts below the clean commit's. Exits 77 (skipped) without those tools."""
import io
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REMAKE = os.path.join(os.path.dirname(HERE), "remake-deb.sh")
SUFFIX = os.path.join(os.path.dirname(HERE), "version-suffix.sh")
DAY = 86400


def run(*command, env=None, cwd=None):
    return subprocess.run(command, check=True, capture_output=True, text=True, env=env, cwd=cwd).stdout


def members(deb, part):
    """(name, mtime) of each entry of the .deb's data (--fsys-tarfile) or control (--ctrl-tarfile)."""
    data = subprocess.run(["dpkg-deb", part, deb], check=True, capture_output=True).stdout
    with tarfile.open(fileobj=io.BytesIO(data)) as tar:
        return [(m.name, m.mtime) for m in tar.getmembers()]


class RemakeDeb(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="remake-deb-")
        self.addCleanup(shutil.rmtree, self.dir)

    def cpack_like_deb(self, name, clock):
        """A small package as CPack leaves it: every entry stamped with the install step's time
        `clock`, and a wrong Installed-Size."""
        root = os.path.join(self.dir, name)
        os.makedirs(os.path.join(root, "DEBIAN"))
        os.makedirs(os.path.join(root, "usr/lib/x"))
        os.makedirs(os.path.join(root, "usr/bin"))
        with open(os.path.join(root, "usr/lib/x/program"), "wb") as f:
            f.write(b"\x7fELF" + b"x" * 1500)  # 2 KiB rounded up
        os.symlink("../lib/x/program", os.path.join(root, "usr/bin/program"))
        with open(os.path.join(root, "DEBIAN/control"), "w") as f:
            f.write("Package: x\nVersion: 1+20261229T000000Z\nArchitecture: amd64\nMaintainer: t <t@example.invalid>\n"
                    "Installed-Size: 999\nDescription: a test\n")
        for folder, dirs, files in os.walk(root):
            for entry in dirs + files:
                os.utime(os.path.join(folder, entry), (clock, clock), follow_symlinks=False)
            os.utime(folder, (clock, clock))
        deb = os.path.join(self.dir, name + ".deb")
        run("dpkg-deb", "--root-owner-group", "--build", root, deb)
        return deb

    def remade(self, name, clock, source_date):
        deb = self.cpack_like_deb(name, clock)
        run("bash", REMAKE, deb, env=dict(os.environ, SOURCE_DATE_EPOCH=str(source_date)))
        with open(deb, "rb") as f:
            return deb, f.read()

    def test_one_source_date_gives_one_deb_whatever_the_clock_said(self):
        now = int(time.time())
        for what, source_date in (("later", now + 3 * DAY), ("earlier", now - 30 * DAY)):
            with self.subTest(f"a source date {what} than the clock"):
                # Two builds at two clock times (the install step's file times).
                first, first_bytes = self.remade(what + "-first", now - 600, source_date)
                second, second_bytes = self.remade(what + "-second", now - 5, source_date)
                self.assertEqual(first_bytes, second_bytes)
                for part in ("--fsys-tarfile", "--ctrl-tarfile"):
                    times = members(first, part)
                    self.assertTrue(times)
                    self.assertEqual([(n, source_date) for n, _ in times], times, part)
                fields = run("dpkg-deb", "--field", first, "Installed-Size", "Version")
                # program 2 KiB, the link and the folders usr, usr/lib, usr/lib/x, usr/bin 1 each.
                self.assertIn("Installed-Size: 7\n", fields)
                self.assertIn("Version: 1+20261229T000000Z\n", fields)

    def test_without_a_source_date_it_refuses(self):
        deb = self.cpack_like_deb("none", int(time.time()))
        env = {k: v for k, v in os.environ.items() if k != "SOURCE_DATE_EPOCH"}
        result = subprocess.run(["bash", REMAKE, deb], capture_output=True, text=True, env=env)
        self.assertEqual(result.returncode, 2)
        self.assertIn("SOURCE_DATE_EPOCH is not set", result.stderr)


class VersionSuffix(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="version-suffix-")
        self.addCleanup(shutil.rmtree, self.tree)
        self.git("init", "-q")
        self.write("main.cpp", "int main() {}\n")
        self.write("README.md", "x\n")
        self.git("add", ".")
        self.git("-c", "user.name=t", "-c", "user.email=t@example.invalid", "commit", "-q", "-m", "first")

    def git(self, *args):
        return run("git", "-C", self.tree, *args)

    def write(self, name, text):
        with open(os.path.join(self.tree, name), "w") as f:
            f.write(text)

    def suffix(self):
        lines = run("bash", SUFFIX, self.tree).split("\n")
        return lines[0], lines[1] if len(lines) > 2 else ""

    def test_a_tree_with_changes_gets_a_suffix_of_its_own_that_sorts_below_the_commit(self):
        self.assertEqual(self.suffix(), ("", ""))
        self.write("notes.txt", "untracked\n")
        self.assertEqual(self.suffix(), ("", ""), "an untracked file is no change")

        self.write("main.cpp", "int main() { return 1; }\n")
        one, count = self.suffix()
        self.assertRegex(one, r"^~dirty\.[0-9a-f]{12}$")
        self.assertEqual(count, "1")
        self.assertEqual(self.suffix()[0], one, "the same changes give the same suffix")

        self.write("main.cpp", "int main() { return 2; }\n")
        self.write("README.md", "y\n")
        self.git("add", "README.md")  # staged counts too
        two, count = self.suffix()
        self.assertNotEqual(two, one)
        self.assertEqual(count, "2")

        clean = "04.32.00.0013+20261229T073626Z"
        for dirty in (clean + one, clean + two):
            run("dpkg", "--compare-versions", dirty, "lt", clean)  # never shadows the commit's build
            run("dpkg", "--compare-versions", dirty, "gt", "04.32.00.0013+20261228T235959Z")
            run("dpkg", "--compare-versions", dirty, "gt", "04.32.00.0013")

        self.git("checkout", "-q", "--", ".")
        self.git("reset", "-q", "--hard")
        self.assertEqual(self.suffix(), ("", ""))


if __name__ == "__main__":
    for tool in ("dpkg-deb", "dpkg", "git"):
        if not shutil.which(tool):
            print(f"{tool} is missing: skipped")
            sys.exit(77)
    unittest.main()
