#!/usr/bin/env python3
"""scripts/check-build-inputs over small fake build trees, against this machine's real dpkg and
apt-cache: a build input owned by a tests-set package fails the check, one line each, and passes
once the package (or one that depends on it) is in the build set.

The inputs are files of tests-set packages that scripts/install-deps tests has installed: xvfb's
Xvfb, xdotool, xserver-common (which xvfb pulls in) and iproute2's ip (dpkg knows it as /sbin/ip, the
cache names it /usr/sbin/ip). Exits 77 (skipped) where dpkg or one of those files is missing."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(os.path.dirname(HERE), "check-build-inputs")

XVFB, XDOTOOL, PROTOCOL, IP = "/usr/bin/Xvfb", "/usr/bin/xdotool", "/usr/lib/xorg/protocol.txt", "/usr/sbin/ip"
LINTIAN = "/usr/bin/lintian"  # of the package tools' set
SKIPPED = "the check skips it"


class Tree:
    """A temporary folder with a source tree, a build tree (CMakeCache.txt, generated .qrc files) and
    a folder outside both."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="check-build-inputs-")
        self.source, self.build, self.outside = (os.path.join(self.root, d) for d in ("src", "build", "outside"))
        for d in (self.source, self.build, self.outside):
            os.makedirs(d)

    def write(self, path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def cache(self, entries):
        self.write(os.path.join(self.build, "CMakeCache.txt"),
                   "# This is the CMakeCache file.\n" + "".join(f"{e}\n" for e in entries))

    def qrc(self, path, files):
        self.write(path, '<RCC><qresource prefix="/">\n' + "".join(f"<file>{f}</file>\n" for f in files)
                   + "</qresource></RCC>\n")

    def check(self, packages, tests_packages=None, package_packages=None):
        args = [sys.executable, CHECK, self.build, "--source", self.source, "--packages", packages]
        if tests_packages is not None:
            args += ["--tests-packages", tests_packages]
        if package_packages is not None:
            args += ["--package-packages", package_packages]
        return subprocess.run(args, capture_output=True, text=True, timeout=120, cwd=self.root)


def failing_paths(output):
    """The path of each failure line (notes and the summary are not failures)."""
    return sorted(m.group(1) for m in re.finditer(r"^check-build-inputs: (/\S+)", output, re.M))


class CheckBuildInputs(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()
        self.addCleanup(shutil.rmtree, self.tree.root)
        t = self.tree
        # What configure found: from tests-set packages, from the build set, and what is skipped.
        t.cache([
            f"LUMA_FAKE_SERVER:FILEPATH={XVFB}",
            f"LUMA_FAKE_IP:FILEPATH={IP}",
            "CMAKE_COMMAND:INTERNAL=/usr/bin/cmake",
            "LUMA_FAKE_CMAKE:FILEPATH=/usr/bin/cmake",
            "LUMA_FAKE_ABSENT:FILEPATH=LUMA_FAKE_ABSENT-NOTFOUND",
            f"LUMA_FAKE_SOURCE_FILE:FILEPATH={t.source}/resources/ca.pem",
            "CMAKE_INSTALL_PREFIX:PATH=/usr/local",
            # pkg_check_modules' results: its flags and directories, not other internal entries
            "FAKEPC_MODULE_NAME:INTERNAL=fake",
            f"FAKEPC_CFLAGS:INTERNAL=-I{PROTOCOL};-DFAKE",
            "FAKEPC_LIBDIR:INTERNAL=/usr/lib/x86_64-linux-gnu",
            f"FAKEPC_STATIC_INCLUDE_DIRS:INTERNAL={XDOTOOL}",
            f"LUMA_UNRELATED:INTERNAL={XDOTOOL}",
        ])
        t.qrc(os.path.join(t.build, "app", "generated.qrc"), [XDOTOOL, "in-the-build-tree.txt"])
        t.qrc(os.path.join(t.source, "app", "resources.qrc"), ["icons/logo.png"])

    def test_inputs_of_tests_set_packages_fail_one_line_each(self):
        result = self.tree.check("cmake")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(failing_paths(result.stdout), sorted([XVFB, IP, PROTOCOL, XDOTOOL]), result.stdout)
        for path, package in ((XVFB, "xvfb"), (IP, "iproute2"), (PROTOCOL, "xserver-common"), (XDOTOOL, "xdotool")):
            self.assertRegex(result.stdout, rf"{re.escape(path)} \(.*\) comes from {package}, which only the tests'")
        self.assertRegex(result.stdout, rf"{XVFB} \(LUMA_FAKE_SERVER\)")
        self.assertRegex(result.stdout, rf"{XDOTOOL} \(build/app/generated.qrc\)")

    def test_a_package_or_a_dependency_of_one_in_the_build_set_passes(self):
        # xserver-common comes in as a dependency of xvfb; cmake's own closure brings the rest.
        cases = [
            ("cmake xvfb iproute2 xdotool", []),
            ("cmake xvfb xdotool", [IP]),
            ("cmake iproute2 xdotool", [PROTOCOL, XVFB]),
        ]
        for packages, failing in cases:
            with self.subTest(packages=packages):
                result = self.tree.check(packages)
                self.assertEqual(result.returncode, 1 if failing else 0, result.stdout + result.stderr)
                self.assertEqual(failing_paths(result.stdout), sorted(failing), result.stdout)

    def test_a_path_no_package_owns_fails_and_a_symlink_is_owned_by_its_target(self):
        t = self.tree
        unowned = os.path.join(t.outside, "hand-made.txt")
        t.write(unowned, "made by hand\n")
        link = os.path.join(t.outside, "server")
        os.symlink(XVFB, link)
        t.qrc(os.path.join(t.source, "app", "more.qrc"), [unowned, link])
        result = t.check("cmake xvfb iproute2 xdotool")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(failing_paths(result.stdout), [unowned], result.stdout)
        self.assertIn(f"{unowned} (src/app/more.qrc): no Debian package owns it", result.stdout)

    def test_a_package_neither_set_brings_is_a_note(self):
        # With a tests set that lacks xvfb, Xvfb and its xserver-common are this machine's own.
        result = self.tree.check("cmake iproute2 xdotool", tests_packages="iproute2")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(failing_paths(result.stdout), [], result.stdout)
        self.assertRegex(result.stdout, rf"note: neither set of scripts/install-deps brings xvfb, .*{XVFB}")
        self.assertRegex(result.stdout, rf"note: neither set of scripts/install-deps brings xserver-common, .*{PROTOCOL}")

    def test_inputs_of_package_tools_fail_until_the_build_set_brings_them(self):
        # scripts/package installs its tools after the build set: an input of theirs is not there when
        # scripts/test configures on a new machine.
        if not os.path.exists(LINTIAN):
            self.skipTest(f"{LINTIAN} is not on this machine (scripts/install-deps package)")
        t = self.tree
        t.qrc(os.path.join(t.source, "app", "tools.qrc"), [LINTIAN])
        cases = [
            ("cmake xvfb iproute2 xdotool", [LINTIAN]),
            ("cmake xvfb iproute2 xdotool lintian", []),
        ]
        for packages, failing in cases:
            with self.subTest(packages=packages):
                result = t.check(packages, tests_packages="xvfb iproute2 xdotool", package_packages="lintian")
                self.assertEqual(result.returncode, 1 if failing else 0, result.stdout + result.stderr)
                self.assertEqual(failing_paths(result.stdout), failing, result.stdout)
                if failing:
                    self.assertIn(f"{LINTIAN} (src/app/tools.qrc) comes from lintian, which only the package tools",
                                  result.stdout)

    def test_the_build_set_comes_from_install_deps(self):
        listed = subprocess.run(["bash", os.path.join(os.path.dirname(HERE), "install-deps"), "--list", "build"],
                                capture_output=True, text=True, check=True).stdout.split()
        self.assertIn("cmake", listed)
        self.assertIn("fonts-roboto-unhinted", listed)
        # Without --packages the check reads that set: none of the fake inputs is in it.
        t = self.tree
        result = subprocess.run([sys.executable, CHECK, t.build, "--source", t.source],
                                capture_output=True, text=True, timeout=120, cwd=t.root)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertEqual(failing_paths(result.stdout), sorted([XVFB, IP, PROTOCOL, XDOTOOL]), result.stdout)


if __name__ == "__main__":
    missing = [p for p in ("dpkg-query", "apt-cache") if not shutil.which(p)]
    missing += [p for p in (XVFB, XDOTOOL, PROTOCOL, "/sbin/ip") if not os.path.exists(p)]
    if missing:
        print(f"skipped: not on this machine: {', '.join(missing)}")
        sys.exit(77)
    unittest.main(verbosity=2)
