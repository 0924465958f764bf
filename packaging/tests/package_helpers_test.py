#!/usr/bin/env python3
"""The package build's helpers against this machine's real dpkg-deb, dpkg and git:
packaging/remake-deb.sh gives the same bytes for one source date whatever the build machine's clock
said (also for a source date later than that clock), with every entry's time the source date and
the true Installed-Size; packaging/version-suffix.sh tells a tree with uncommitted changes apart,
in a Version part that sorts below the clean commit's; packaging/move-conffile.sh.in (the maintainer
scripts) moves the company's file once, from a build that ships the former name, never over a file
of the new name an administrator made, and back on a downgrade to such a build. Exits 77 (skipped)
without those tools."""
import hashlib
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
MOVE = os.path.join(os.path.dirname(HERE), "move-conffile.sh.in")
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


class MoveConffile(unittest.TestCase):
    """The maintainer script configured with paths below a folder of the test's own, dpkg-query
    faked to print the installed build's conffiles. Each case: the files and dpkg's record before,
    the script's steps (with what dpkg does between them), the files after."""

    TEMPLATE = b"; the package's template\n[General]\n"
    FORMER_TEMPLATE = b"; the former build's template\n[General]\n"
    COMPANY = b"[General]\nBaseUnitCACertificate=/etc/ssl/company.pem\n"
    OTHER = b"[General]\nDEFAULT_UI=MINI\n"
    NEW_NAME_BUILD = "04.32.00.0013+20261230T115827Z"
    LATER_BUILD = "04.32.00.0013+20270105T000000Z"

    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="move-conffile-")
        self.addCleanup(shutil.rmtree, self.dir)
        etc = os.path.join(self.dir, "etc")
        os.makedirs(etc)
        self.former = os.path.join(etc, "Lumaportal Installer.conf")
        self.current = os.path.join(etc, "lumaportal-installer.conf")
        self.state = os.path.join(self.dir, "var/lib/lumaportal/former-conffile")
        with open(MOVE) as f:
            text = f.read()
        state_line = "state=/var/lib/lumaportal/former-conffile\n"
        self.assertIn(state_line, text)
        text = (text.replace("@LUMA_FORMER_CONFFILE@", self.former).replace("@LUMA_CONFFILE@", self.current)
                .replace("@LUMA_CONFFILE_MD5@", hashlib.md5(self.TEMPLATE).hexdigest())
                .replace("@LUMA_EARLIER_TEMPLATE_MD5S@", hashlib.md5(self.FORMER_TEMPLATE).hexdigest())
                .replace(state_line, f"state={self.state}\n"))
        self.script = os.path.join(self.dir, "maintscript")
        bin_dir = os.path.join(self.dir, "bin")
        os.makedirs(bin_dir)
        with open(self.script, "w") as f:
            f.write(text)
        with open(os.path.join(bin_dir, "dpkg-query"), "w") as f:
            f.write('#!/bin/sh\nprintf "%s" "$FAKE_CONFFILES"\n')
        os.chmod(os.path.join(bin_dir, "dpkg-query"), 0o755)
        # The commands that change files, counted; the one numbered $FAIL_AT fails (none without it).
        for name in ("mv", "cp", "rm", "mkdir"):
            real = shutil.which(name)
            with open(os.path.join(bin_dir, name), "w") as f:
                f.write('#!/bin/sh\nif [ -n "$FAIL_AT" ]; then\n'
                        '  n=$(($(cat "$FAIL_COUNT" 2>/dev/null || echo 0) + 1)); echo "$n" >"$FAIL_COUNT"\n'
                        f'  if [ "$n" = "$FAIL_AT" ]; then echo "{name}: injected failure" >&2; exit 1; fi\nfi\n'
                        f'exec {real} "$@"\n')
            os.chmod(os.path.join(bin_dir, name), 0o755)
        self.path = bin_dir + os.pathsep + os.environ["PATH"]

    def put(self, path, data):
        with open(path, "wb") as f:
            f.write(data)

    def files(self):
        folder = os.path.dirname(self.current)
        found = {}
        for name in sorted(os.listdir(folder)):
            with open(os.path.join(folder, name), "rb") as f:
                found[name] = f.read()
        return found

    def step(self, script, *args, record=""):
        env = dict(os.environ, PATH=self.path, DPKG_MAINTSCRIPT_NAME=script,
                   DPKG_MAINTSCRIPT_PACKAGE="lumaportal", FAKE_CONFFILES=record)
        return run("sh", self.script, *args, env=env)

    def step_status(self, script, *args, record="", extra=None):
        """A step that may fail: its exit status and what it said (stdout and stderr)."""
        env = dict(os.environ, PATH=self.path, DPKG_MAINTSCRIPT_NAME=script,
                   DPKG_MAINTSCRIPT_PACKAGE="lumaportal", FAKE_CONFFILES=record, **(extra or {}))
        done = subprocess.run(["sh", self.script, *args], env=env, capture_output=True, text=True)
        return done.returncode, done.stdout + done.stderr

    def saved(self):
        with open(os.path.join(os.path.dirname(self.state), "company-before-rollback.conf"), "rb") as f:
            return f.read()

    def record(self, data, obsolete=False):
        """dpkg's record of the former name in the installed build's conffiles."""
        return (f" {self.current} {hashlib.md5(self.TEMPLATE).hexdigest()}\n" if obsolete else "") + \
            f" {self.former} {hashlib.md5(data).hexdigest()}{' obsolete' if obsolete else ''}\n"

    def upgrade(self, record, current_before_unpack):
        """preinst, dpkg's unpack and configure of the template (kept where a file is there), postinst."""
        self.step("preinst", "upgrade", "04.32.00.0013", record=record)
        if current_before_unpack is None:
            self.put(self.current, self.TEMPLATE)
        return self.step("postinst", "configure", "04.32.00.0013")

    def test_the_move_happens_once_and_never_over_a_file_of_the_new_name(self):
        F, N, T = "Lumaportal Installer.conf", "lumaportal-installer.conf", self.TEMPLATE
        cases = [
            # name, former file, the installed build's record, new-name file before, files after
            ("unedited former: the template takes its place",
             self.FORMER_TEMPLATE, self.record(self.FORMER_TEMPLATE), None, {N: T}),
            ("edited former: moved byte for byte, the template beside it",
             self.COMPANY, self.record(self.FORMER_TEMPLATE), None, {N: self.COMPANY, N + ".dpkg-new": T}),
            ("edited former, the new name only the template: moved",
             self.COMPANY, self.record(self.FORMER_TEMPLATE), T, {N: self.COMPANY, N + ".dpkg-new": T}),
            ("edited former, the administrator's new file: that stays, the former kept aside",
             self.COMPANY, self.record(self.FORMER_TEMPLATE), self.OTHER, {N: self.OTHER, F + ".dpkg-bak": self.COMPANY}),
            ("moved before (an obsolete record): a tool's former file is left where it is",
             self.OTHER, self.record(self.FORMER_TEMPLATE, obsolete=True), self.COMPANY, {N: self.COMPANY, F: self.OTHER}),
            ("a build of the new name: nothing of the former name recorded",
             self.OTHER, f" {self.current} {hashlib.md5(T).hexdigest()}\n", self.COMPANY, {N: self.COMPANY, F: self.OTHER}),
        ]
        for name, former, record, current, after in cases:
            with self.subTest(name):
                for path in os.listdir(os.path.dirname(self.current)):
                    os.remove(os.path.join(os.path.dirname(self.current), path))
                self.put(self.former, former)
                if current is not None:
                    self.put(self.current, current)
                self.upgrade(record, current)
                self.assertEqual(self.files(), after)
                self.assertFalse(os.path.exists(self.state))

    def test_an_aborted_upgrade_puts_the_unedited_former_file_back(self):
        self.put(self.former, self.FORMER_TEMPLATE)
        self.step("preinst", "upgrade", "04.32.00.0013", record=self.record(self.FORMER_TEMPLATE))
        self.assertEqual(list(self.files()), ["Lumaportal Installer.conf.dpkg-remove"])
        self.step("postrm", "abort-upgrade", "04.32.00.0013")
        self.assertEqual(self.files(), {"Lumaportal Installer.conf": self.FORMER_TEMPLATE})

    def test_a_downgrade_to_a_build_of_the_former_name_moves_the_edited_file_back(self):
        F, N = "Lumaportal Installer.conf", "lumaportal-installer.conf"
        cases = [
            # name, new-name file, the Version dpkg installs, files after
            ("edited, to a former-name build", self.COMPANY, "04.32.00.0013", {F + ".dpkg-new": self.FORMER_TEMPLATE, F: self.COMPANY}),
            ("unedited, to a former-name build", self.TEMPLATE, "04.32.00.0013", {F + ".dpkg-new": self.FORMER_TEMPLATE, N: self.TEMPLATE}),
            ("edited, to an older build of the new name", self.COMPANY, self.NEW_NAME_BUILD, {N: self.COMPANY}),
            # A killed rollback left the former name's .dpkg-new: the install of a build of the new
            # name over it (the reinstall, a later build) is no rollback.
            ("edited, a killed rollback's .dpkg-new there, to a build of the new name", self.COMPANY, self.LATER_BUILD,
             {F + ".dpkg-new": self.FORMER_TEMPLATE, N: self.COMPANY}),
        ]
        for name, current, version, after in cases:
            with self.subTest(name):
                for path in os.listdir(os.path.dirname(self.current)):
                    os.remove(os.path.join(os.path.dirname(self.current), path))
                self.put(self.current, current)
                self.put(self.former + ".dpkg-new", self.FORMER_TEMPLATE)
                if version == self.NEW_NAME_BUILD:
                    os.remove(self.former + ".dpkg-new")
                self.step("postrm", "upgrade", version)
                self.assertEqual(self.files(), after)

    def test_a_rollback_is_the_version_dpkg_installs_reading_the_former_name_only(self):
        """The postrm's upgrade to each Version: main's builds up to ce68846f's read the former name
        only (and their ~dirty builds), the builds of the branch that made the new name sort among
        them and read the new one, as every build after. The former name's .dpkg-new is there in
        every case (a killed rollback's, or this one's): it decides nothing."""
        F, N = "Lumaportal Installer.conf", "lumaportal-installer.conf"
        cases = [
            ("04.32.00.0013", True),  # ca151fa4's, before the Version had a date
            ("04.32.00.0012", True),
            ("04.32.00.0013+20261229T075030Z", True),  # d289d64f's, the first with a date
            ("04.32.00.0013+20261229T184559Z", True),  # ce68846f's, main's last of the former name
            ("04.32.00.0013+20261229T184559Z~dirty.0123456789ab", True),
            ("04.32.00.0013+20261229T164858Z", False),  # 16f34eda's, the first of the new name
            ("04.32.00.0013+20261229T164858Z~dirty.0123456789ab", False),
            ("04.32.00.0013+20261229T181118Z", False),  # f061eba6's, the branch's last
            ("04.32.00.0013+20261229T190245Z", False),  # 5386236d's, main's first of the new name
            ("04.32.00.0013+20261229T190245Z~dirty.0123456789ab", False),
            ("04.32.00.0014", False),
            (self.LATER_BUILD, False),
        ]
        for version, rollback in cases:
            with self.subTest(version):
                self.clear()
                self.put(self.current, self.COMPANY)
                self.put(self.former + ".dpkg-new", self.FORMER_TEMPLATE)
                out = self.step("postrm", "upgrade", version)
                self.assertEqual(self.files(), {F + ".dpkg-new": self.FORMER_TEMPLATE, **({F: self.COMPANY} if rollback else {N: self.COMPANY})})
                self.assertEqual("Moving your changes" in out, rollback, out)

    def clear(self):
        folder = os.path.dirname(self.current)
        for path in os.listdir(folder):
            os.remove(os.path.join(folder, path))

    def joined(self, other, company):
        """The former name's file a rollback writes where another tool keeps one. Its text is fixed:
        a later build must split what an earlier one wrote."""
        md5 = lambda data: hashlib.md5(data).hexdigest()
        return (other + (b"" if other.endswith(b"\n") or not other else b"\n")
                + f"; lumaportal-rollback 1 {len(other)} {md5(other)} {len(company)} {md5(company)}\n"
                  "; The package wrote this file on a rollback to a build that reads this name only: above, the\n"
                  f"; file of this name as it was; below, {self.current}, whose values count\n"
                  "; where both set one. The upgrade to a build that reads that name puts both back as they were.\n"
                  "[General]\n".encode() + company)

    def rollback(self):
        """A downgrade to a former-name build: its conffile unpacked as .dpkg-new, the postrm, then
        dpkg's configure keeps the edited file of the former name and drops the .dpkg-new."""
        self.put(self.former + ".dpkg-new", self.FORMER_TEMPLATE)
        out = self.step("postrm", "upgrade", "04.32.00.0013")
        os.remove(self.former + ".dpkg-new")
        return out

    def test_a_rollback_beside_a_tools_file_of_the_former_name_and_forward_again(self):
        """What was set while the build rolled back to ran counts after the forward: the company's
        part of the joined file as it is then, a company's value written anew into the tool's
        file; where that cannot be told line by line the file as it is wins, the package's copy
        kept aside and said once."""
        F, N, T = "Lumaportal Installer.conf", "lumaportal-installer.conf", self.TEMPLATE
        company = self.COMPANY + b"RestAccessSalt=company\nRestAccessCode1=old\n"
        tool = b"; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\nRestAccessSalt=tool"  # no line end
        joined = self.joined(tool, company)
        rotated = joined.replace(b"RestAccessCode1=old", b"RestAccessCode1=rotated")
        company_rotated = company.replace(b"RestAccessCode1=old", b"RestAccessCode1=rotated")
        added = joined + b"WiFiService=off\n"
        tool_changed = joined.replace(b"DEFAULT_UI=MINI", b"DEFAULT_UI=LARGE", 1)
        rewritten = b"; the tool's file, written again\n[General]\nRestAccessCode2=abc\nRestAccessSalt=tool\n"
        rewritten_rotated = rewritten + b"RestAccessCode1=rotated\n"
        rewritten_salt = rewritten.replace(b"RestAccessSalt=tool", b"RestAccessSalt=new")
        both_changed = rotated.replace(b"DEFAULT_UI=MINI\n", b"DEFAULT_UI=MINI\nRestAccessCode1=tool\n", 1)
        no_lines = joined.replace(b"RestAccessCode1=old", b"RestAccessCode1=rot\rated")
        kept = "saved as " + self.current + ".dpkg-bak"
        cases = [
            # name, the tool's file, a change during the rollback (path, bytes or None to remove),
            # files after forward, lines said (those naming a copy kept aside counted)
            ("unchanged: both files back, byte for byte", tool, None,
             {F: tool, N: company, N + ".dpkg-new": T}, []),
            ("a tool's file with a line end and sections", self.OTHER + b"[Rooms]\nA=1\n", None,
             {F: self.OTHER + b"[Rooms]\nA=1\n", N: company, N + ".dpkg-new": T}, []),
            ("the administrator rotated the REST code below the comment: the rotated code at the new name",
             tool, (self.former, rotated), {F: tool, N: company_rotated, N + ".dpkg-new": T},
             ["Keeping the changes made in " + self.former + " below the package's comment during the rollback (RestAccessCode1)"]),
            ("the administrator added a line below the comment: it is in the company's file",
             tool, (self.former, added), {F: tool, N: company + b"WiFiService=off\n", N + ".dpkg-new": T},
             ["(WiFiService) in " + self.current]),
            ("the tool wrote its whole file again (its own salt as before): the company's from the package's copy, the tool's as it wrote it",
             tool, (self.former, rewritten), {F: rewritten, N: company, N + ".dpkg-new": T}, []),
            ("the tool's file written again holds the rotated REST code: in its place in the company's file",
             tool, (self.former, rewritten_rotated), {F: rewritten_rotated, N: company_rotated, N + ".dpkg-new": T},
             ["Keeping the values set in " + self.former + " during the rollback (RestAccessCode1) in " + self.current]),
            ("the tool's file written again sets a company's value anew: that counts", tool, (self.former, rewritten_salt),
             {F: rewritten_salt, N: company.replace(b"RestAccessSalt=company", b"RestAccessSalt=new"), N + ".dpkg-new": T},
             ["(RestAccessSalt) in " + self.current]),
            ("the tool changed one value of its part: that part back, the company's from the copy", tool,
             (self.former, tool_changed), {F: tool.replace(b"MINI", b"LARGE") + b"\n", N: company, N + ".dpkg-new": T}, []),
            ("the tool and the administrator changed one key: the administrator's version, the copy kept aside", tool,
             (self.former, both_changed), {F: tool.replace(b"MINI", b"MINI\nRestAccessCode1=tool") + b"\n", N: company_rotated,
                                            N + ".dpkg-new": T, N + ".dpkg-bak": company}, [kept]),
            ("bytes that are no lines below the comment: that part wins, the copy kept aside", tool,
             (self.former, no_lines), {F: tool, N: company.replace(b"=old", b"=rot\rated"), N + ".dpkg-new": T,
                                       N + ".dpkg-bak": company}, [kept]),
            ("the tool removed its file: the company's back", tool, (self.former, None),
             {N: company, N + ".dpkg-new": T}, []),
            ("a file of the new name made during the rollback: it stays, the company's beside it", tool,
             (self.current, self.OTHER), {F: tool, N: self.OTHER, N + ".dpkg-bak": company}, [kept]),
        ]
        for name, other, change, after, said in cases:
            with self.subTest(name):
                self.clear()
                self.put(self.current, company)
                self.put(self.current + ".dpkg-new", T)  # the move left the template beside it
                self.put(self.former, other)
                self.assertIn("Joining your changes", self.rollback())
                # The build rolled back to reads the former name only: every value is there; the
                # company's file is kept as the package's own, beyond the reach of the tool.
                self.assertEqual(self.files(), {F: self.joined(other, company)})
                self.assertEqual(self.saved(), company)
                if change and change[1] is None:
                    os.remove(change[0])
                elif change:
                    self.put(*change)
                out = self.upgrade(self.record(self.FORMER_TEMPLATE), None if not change or change[0] != self.current else True)
                self.assertEqual(self.files(), after)
                self.assertEqual([line for line in said if line not in out], [], out)
                self.assertEqual(out.count("no client reads"), len([line for line in said if line == kept]), out)
                self.assertFalse(os.path.exists(os.path.dirname(self.state)), "the package's copy or state stays")

    def test_a_joined_file_of_a_build_that_kept_no_copy_is_split_by_its_comment(self):
        F, N, T = "Lumaportal Installer.conf", "lumaportal-installer.conf", self.TEMPLATE
        joined = self.joined(self.OTHER, self.COMPANY)
        cases = [
            ("unchanged", joined, {F: self.OTHER, N: self.COMPANY, N + ".dpkg-new": T}),
            ("the company's part changed: the change in the company's file, the tool's part back",
             joined + b"WiFiService=off\n", {F: self.OTHER, N: self.COMPANY + b"WiFiService=off\n", N + ".dpkg-new": T}),
        ]
        for name, former, after in cases:
            with self.subTest(name):
                self.clear()
                self.put(self.former, former)
                self.upgrade(self.record(self.FORMER_TEMPLATE), None)
                self.assertEqual(self.files(), after)
                self.assertFalse(os.path.exists(os.path.dirname(self.state)))

    def test_a_forward_that_failed_at_any_step_ends_as_one_that_did_not_when_run_again(self):
        """Each file-changing command of the preinst and postinst fails in turn (mv, cp, rm, mkdir
        on PATH); then what dpkg does: after a failed preinst the postrm's abort-upgrade and the
        upgrade again, after a failed postinst dpkg --configure -a (the postinst again). The files
        must be those of a run without a failure, and no line said that such a run does not say."""
        F, N, T = "Lumaportal Installer.conf", "lumaportal-installer.conf", self.TEMPLATE
        tool = b"; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\n"

        rolled_back_files = {}

        def rolled_back(change=None, admin_file=False):
            def make():
                # The rollback once; its files (the company's folder, the package's copies) again
                # for every case and step.
                self.clear()
                state_dir = os.path.dirname(self.state)
                if not rolled_back_files:
                    self.put(self.current, self.COMPANY)
                    self.put(self.former, tool)
                    self.rollback()
                    rolled_back_files.update({os.path.join(folder, name): open(os.path.join(folder, name), "rb").read()
                                              for folder in (os.path.dirname(self.current), state_dir)
                                              if os.path.isdir(folder) for name in os.listdir(folder)})
                else:
                    shutil.rmtree(state_dir, ignore_errors=True)
                    os.makedirs(state_dir)
                    for path, data in rolled_back_files.items():
                        self.put(path, data)
                if change:
                    self.put(self.former, change(self.joined(tool, self.COMPANY)))
                if admin_file:
                    self.put(self.current, self.OTHER)
            return make, admin_file

        def former_edited(with_admin_file):
            def make():
                self.clear()
                self.put(self.former, self.COMPANY)
                if with_admin_file:
                    self.put(self.current, self.OTHER)
            return make, with_admin_file

        cases = [
            ("the split, unchanged", rolled_back()),
            ("the tool wrote its file again", rolled_back(lambda joined: b"[General]\nDEFAULT_UI=LARGE\n")),
            ("the company's part changed", rolled_back(lambda joined: joined + b"WiFiService=off\n")),
            ("a file of the new name made during the rollback", rolled_back(admin_file=True)),
            ("the move", former_edited(False)),
            ("aside, beside the administrator's file of the new name", former_edited(True)),
        ]

        def forward(make, admin_file, fail_at):
            make()
            env = {"FAIL_AT": str(fail_at), "FAIL_COUNT": os.path.join(self.dir, "count")}
            if os.path.exists(env["FAIL_COUNT"]):
                os.remove(env["FAIL_COUNT"])
            said, failed = "", False
            record = self.record(self.FORMER_TEMPLATE)
            code, out = self.step_status("preinst", "upgrade", "04.32.00.0013", record=record, extra=env)
            said += out
            if code:
                failed = True
                said += self.step("postrm", "abort-upgrade", "04.32.00.0013")
                said += self.step("preinst", "upgrade", "04.32.00.0013", record=record)
            if not admin_file:
                self.put(self.current, T)
            else:  # dpkg asked; the default kept the administrator's file, the template beside it
                self.put(self.current + ".dpkg-dist", T)
            code, out = self.step_status("postinst", "configure", "04.32.00.0013", extra=env)
            said += out
            if code:
                failed = True
                said += self.step("postinst", "configure", "04.32.00.0013")
            return failed, said, self.files(), os.path.exists(os.path.dirname(self.state))

        for name, (make, admin_file) in cases:
            with self.subTest(name):
                failed, clean_said, clean_files, left = forward(make, admin_file, 0)
                self.assertFalse(failed)
                self.assertFalse(left)
                clean_lines = set(clean_said.splitlines())
                for fail_at in range(1, 40):
                    failed, said, files, left = forward(make, admin_file, fail_at)
                    if not failed:
                        break
                    with self.subTest(fail_at=fail_at):
                        self.assertEqual(files, clean_files)
                        self.assertFalse(left, "the package's copy or state stays")
                        # The failure's own lines: the command's, and the script's naming the file.
                        false = [line for line in said.splitlines() if line not in clean_lines and "injected" not in line
                                 and not line.startswith("lumaportal: could not write ")]
                        self.assertEqual(false, [], said)
                self.assertGreater(fail_at, 2, "no step failed")

    def test_a_rollback_that_failed_at_any_step_ends_as_one_that_did_not_when_run_again(self):
        """The rollback's postrm beside a tool's file, each file-changing command failing in turn,
        then the postrm again (dpkg gives the downgrade up; the administrator runs it again)."""
        tool = b"; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\n"

        def rollback(fail_at):
            self.clear()
            self.put(self.current, self.COMPANY)
            self.put(self.current + ".dpkg-new", self.TEMPLATE)
            self.put(self.former, tool)
            self.put(self.former + ".dpkg-new", self.FORMER_TEMPLATE)
            env = {"FAIL_AT": str(fail_at), "FAIL_COUNT": os.path.join(self.dir, "count")}
            if os.path.exists(env["FAIL_COUNT"]):
                os.remove(env["FAIL_COUNT"])
            code, _ = self.step_status("postrm", "upgrade", "04.32.00.0013", extra=env)
            if code:
                self.step("postrm", "upgrade", "04.32.00.0013")
            return code, self.files(), self.saved()

        _, clean_files, clean_saved = rollback(0)
        self.assertEqual(clean_files, {"Lumaportal Installer.conf": self.joined(tool, self.COMPANY),
                                       "Lumaportal Installer.conf.dpkg-new": self.FORMER_TEMPLATE})
        for fail_at in range(1, 20):
            code, files, saved = rollback(fail_at)
            if not code:
                break
            with self.subTest(fail_at=fail_at):
                self.assertEqual((files, saved), (clean_files, clean_saved))
        self.assertGreater(fail_at, 2, "no step failed")

    def test_a_rollback_stopped_at_any_step_then_the_reinstall_or_a_later_build_ends_as_without_it(self):
        """A rollback killed at its unpack (no postrm) or at any step of the postrm, or right after
        it (dpkg never configured the build rolled back to), then the install of a build of the new
        name (the reinstall of the one installed, or a later one): the company's file at the new
        name, the tool's at the former, nothing kept aside, nothing said of it, no copy left."""
        F, N, T = "Lumaportal Installer.conf", "lumaportal-installer.conf", self.TEMPLATE
        tool = b"; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\n"
        record = f" {self.current} {hashlib.md5(T).hexdigest()}\n {self.former} {hashlib.md5(tool).hexdigest()} obsolete\n"
        installed = "04.32.00.0013+20261231T000000Z"
        for version in (installed, self.LATER_BUILD):
            for fail_at in [None] + list(range(0, 20)):
                with self.subTest(version=version, stopped_at="the unpack" if fail_at is None else fail_at or "after the postrm"):
                    self.clear()
                    self.put(self.current, self.COMPANY)
                    self.put(self.current + ".dpkg-new", T)
                    self.put(self.former, tool)
                    self.put(self.former + ".dpkg-new", self.FORMER_TEMPLATE)  # the unpack's
                    if fail_at is not None:
                        env = {"FAIL_AT": str(fail_at), "FAIL_COUNT": os.path.join(self.dir, "count")}
                        if os.path.exists(env["FAIL_COUNT"]):
                            os.remove(env["FAIL_COUNT"])
                        code, _ = self.step_status("postrm", "upgrade", "04.32.00.0013", extra=env)
                        if fail_at and not code:
                            break
                    said = self.step("preinst", "upgrade", installed, record=record)
                    self.put(self.current + ".dpkg-new", T)
                    said += self.step("postrm", "upgrade", version)
                    # dpkg's configure: the template is that of the edited file, or of one removed
                    # (which dpkg leaves removed): either way the .dpkg-new goes.
                    os.remove(self.current + ".dpkg-new")
                    said += self.step("postinst", "configure", installed)
                    self.assertEqual(self.files(), {N: self.COMPANY, F: tool})
                    for wrong in ("no client reads", "made during the rollback", "Joining", "Moving"):
                        self.assertNotIn(wrong, said)
                    self.assertFalse(os.path.exists(os.path.dirname(self.state)), "the package's copy or state stays")

    def test_the_last_configured_version_tells_whether_the_rollback_had_ended(self):
        """A rollback beside a tool's file whose postrm wrote the joined file but stopped before it
        removed the company's file; the administrator then edits that file (the new name's client
        runs on). The postinst's last configured Version: the new name's build (the rollback did
        not end): that file is the company's, kept as it is, nothing aside; a build of the former
        name (dpkg configured it: a file of the new name is one made during the rollback): kept,
        the company's from the copy aside, said once."""
        F, N, T = "Lumaportal Installer.conf", "lumaportal-installer.conf", self.TEMPLATE
        tool = b"; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\n"
        edited = self.COMPANY + b"WiFiService=off\n"
        cases = [
            # last configured Version, files after, said "no client reads"
            (self.NEW_NAME_BUILD, {N: edited, F: tool}, 0),
            ("04.32.00.0013", {N: edited, F: tool, N + ".dpkg-bak": self.COMPANY}, 1),
        ]
        for version, after, said in cases:
            with self.subTest(version):
                self.clear()
                self.put(self.current, self.COMPANY)
                self.put(self.former, tool)
                self.put(self.former + ".dpkg-new", self.FORMER_TEMPLATE)
                out = self.step("postrm", "upgrade", "04.32.00.0013")
                self.assertEqual(self.files(), {F: self.joined(tool, self.COMPANY), F + ".dpkg-new": self.FORMER_TEMPLATE})
                os.remove(self.former + ".dpkg-new")
                self.put(self.current, edited)
                out = self.step("preinst", "upgrade", version, record=self.record(self.FORMER_TEMPLATE))
                out += self.step("postinst", "configure", version)
                self.assertEqual(self.files(), after)
                self.assertEqual(out.count("no client reads"), said, out)
                self.assertFalse(os.path.exists(os.path.dirname(self.state)))

    def test_an_install_after_a_purge_of_the_former_build_does_not_bring_back_its_values(self):
        """A purge of the build rolled back to (it has no maintainer scripts) leaves the package's
        copies; the next install does not put the purged company's file back."""
        os.makedirs(os.path.dirname(self.state))
        self.put(os.path.join(os.path.dirname(self.state), "company-before-rollback.conf"), self.COMPANY)
        out = self.step("preinst", "install")
        self.put(self.current, self.TEMPLATE)
        out += self.step("postinst", "configure", "")
        self.assertEqual(self.files(), {"lumaportal-installer.conf": self.TEMPLATE})
        self.assertFalse(os.path.exists(os.path.dirname(self.state)))
        self.assertIn("left by a purge", out)

    def test_a_rollback_without_a_tools_file_moves_the_file_back_and_forward_drops_dpkgs_template_copies(self):
        F, N = "Lumaportal Installer.conf", "lumaportal-installer.conf"
        self.put(self.current, self.COMPANY)
        self.rollback()
        self.assertEqual(self.files(), {F: self.COMPANY})
        # dpkg's default answer to its question about that file, and an administrator's .dpkg-old.
        self.put(self.former + ".dpkg-dist", self.FORMER_TEMPLATE)
        self.put(self.former + ".dpkg-old", self.OTHER)
        self.upgrade(self.record(self.FORMER_TEMPLATE), None)
        self.assertEqual(self.files(), {N: self.COMPANY, N + ".dpkg-new": self.TEMPLATE, F + ".dpkg-old": self.OTHER})

    def test_a_dpkg_new_holding_values_of_no_template_is_kept_aside_once(self):
        N = "lumaportal-installer.conf"
        moved = self.record(self.FORMER_TEMPLATE, obsolete=True)
        cases = [
            # name, .dpkg-new before, .dpkg-bak before, kept as, lines said
            ("the company's values", self.COMPANY, None, N + ".dpkg-bak", 1),
            ("a .dpkg-bak of other bytes there already", self.COMPANY, self.OTHER, N + ".dpkg-bak.2", 1),
            ("this build's template", self.TEMPLATE, None, None, 0),
            ("the former name's template", self.FORMER_TEMPLATE, None, None, 0),
        ]
        for name, new, bak, kept, said in cases:
            with self.subTest(name):
                self.clear()
                self.put(self.current, self.OTHER)
                self.put(self.current + ".dpkg-new", new)
                if bak is not None:
                    self.put(self.current + ".dpkg-bak", bak)
                before = self.files()
                out = ""
                for _ in range(2):  # a second upgrade says nothing more
                    out += self.step("preinst", "upgrade", "04.32.00.0013", record=moved)
                    # dpkg unpacks its template as .dpkg-new and drops it: the file there is edited.
                    self.put(self.current + ".dpkg-new", self.TEMPLATE)
                    os.remove(self.current + ".dpkg-new")
                    out += self.step("postinst", "configure", "04.32.00.0013")
                self.assertEqual(out.count("Keeping"), said, out)
                after = {k: v for k, v in before.items() if k != N + ".dpkg-new"}
                if kept:
                    after[kept] = new
                    self.assertIn(kept, out)
                self.assertEqual(self.files(), after)

    def test_purge_removes_what_the_package_and_its_scripts_made_not_a_tools_file(self):
        F, N = "Lumaportal Installer.conf", "lumaportal-installer.conf"
        for former, after in ((self.OTHER, {F: self.OTHER}), (self.FORMER_TEMPLATE, None)):
            with self.subTest("the former name's file: " + ("a tool's" if after else "the template")):
                os.makedirs(os.path.dirname(self.current), exist_ok=True)
                self.clear()
                # dpkg removed the conffile and its .dpkg-new, .dpkg-old, .dpkg-dist already.
                for name, data in ((F, former), (F + ".dpkg-bak", self.COMPANY), (F + ".dpkg-dist", self.FORMER_TEMPLATE),
                                   (F + ".dpkg-old", self.COMPANY), (F + ".dpkg-new", self.FORMER_TEMPLATE),
                                   (N + ".dpkg-bak", self.COMPANY), (N + ".dpkg-bak.2", self.OTHER)):
                    self.put(os.path.join(os.path.dirname(self.current), name), data)
                self.step("postrm", "purge")
                if after:
                    self.assertEqual(self.files(), after)
                else:
                    self.assertFalse(os.path.exists(os.path.dirname(self.current)), "the emptied folder stays")


if __name__ == "__main__":
    for tool in ("dpkg-deb", "dpkg", "git"):
        if not shutil.which(tool):
            print(f"{tool} is missing: skipped")
            sys.exit(77)
    unittest.main()
