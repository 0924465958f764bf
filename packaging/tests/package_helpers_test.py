#!/usr/bin/env python3
"""The package build's helpers against this machine's real dpkg-deb, dpkg and git:
packaging/remake-deb.sh gives the same bytes for one source date whatever the build machine's clock
said (also for a source date later than that clock), with every entry's time the source date and
the true Installed-Size; packaging/version-suffix.sh tells a tree with uncommitted changes apart,
in a Version part that sorts below the clean commit's; packaging/maintscript.sh.in (the maintainer
scripts) leaves the company's file of an earlier build in place, whatever state those builds left,
and removes only templates and copies; packaging/rollback-settings makes the copy a rollback needs,
which the next upgrade removes. Exits 77 (skipped) without those
tools."""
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
SCRIPT = os.path.join(os.path.dirname(HERE), "maintscript.sh.in")
HELPER = os.path.join(os.path.dirname(HERE), "rollback-settings")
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


class CompanyFiles(unittest.TestCase):
    """The maintainer script (packaging/maintscript.sh.in) and the rollback helper
    (packaging/rollback-settings) on a root of the test's own (DPKG_ROOT, --root), dpkg-query faked to
    print the installed build's conffiles. Each case: the files and dpkg's record before, preinst
    upgrade then postinst configure (dpkg's unpack writes nothing of ours between them), the files
    after and what was said. Nothing is copied: an edited file of an earlier build stays in place."""

    VELTO = "etc/xdg/Velto"
    NEW = "lumaportal-installer.conf"
    FORMER = "Lumaportal Installer.conf"
    DROPINS = "lumaportal-installer.conf.d"
    CARRIED = "lumaportal-installer.conf.d/00-carried-over.conf"
    KEPT = "var/lib/lumaportal/company-before-rollback.conf"
    KEPT_TOOL = "var/lib/lumaportal/tool-before-rollback.conf"
    TEMPLATE = b"; an earlier build's template\n[General]\n"
    FORMER_TEMPLATE = b"; the former name's template\n[General]\n"
    COMPANY = b"[General]\nBaseUnitCACertificate=/etc/ssl/company.pem\nRestAccessSalt=c\n"
    TOOL = b"; written by a configuration tool\n[General]\nDEFAULT_UI=MINI\nRestAccessSalt=t\n"
    SITE = b"[General]\nDEFAULT_UI=LARGE\n"
    # What a rollback of the earlier builds wrote beside a tool's file: the tool's bytes, its line,
    # three comment lines, "[General]", the company's bytes.
    JOINED = (TOOL + b"; lumaportal-rollback 1 71 0123456789abcdef0123456789abcdef 63 0123456789abcdef0123456789abcdef\n"
              b"; c1\n; c2\n; c3\n[General]\n" + COMPANY)

    def setUp(self):
        # The files the test makes get 644 and their folders 755 on any machine.
        self.addCleanup(os.umask, os.umask(0o022))
        self.root = tempfile.mkdtemp(prefix="company-files-")
        self.addCleanup(shutil.rmtree, self.root)
        with open(SCRIPT) as f:
            text = f.read()
        for name, value in (("LUMA_CONFFILE", "/etc/xdg/Velto/" + self.NEW), ("LUMA_FORMER_CONFFILE", "/etc/xdg/Velto/" + self.FORMER),
                            ("LUMA_DROPINS", "/etc/xdg/Velto/" + self.DROPINS), ("LUMA_CARRIED", "/etc/xdg/Velto/" + self.CARRIED),
                            ("LUMA_KEPT_DIR", "/var/lib/lumaportal"), ("LUMA_ROLLBACK_HELPER", "/usr/lib/lumaportal/rollback-settings")):
            text = text.replace(f"@{name}@", value)
        self.assertNotIn("@LUMA_", text)
        self.script = os.path.join(self.root, "maintscript")
        with open(self.script, "w") as f:
            f.write(text)
        bin_dir = os.path.join(self.root, "bin")
        os.makedirs(bin_dir)
        with open(os.path.join(bin_dir, "dpkg-query"), "w") as f:
            f.write('#!/bin/sh\nprintf "%s" "$FAKE_CONFFILES"\n')
        os.chmod(os.path.join(bin_dir, "dpkg-query"), 0o755)
        self.path = bin_dir + os.pathsep + os.environ["PATH"]
        self.etc = os.path.join(self.root, self.VELTO)

    def put(self, name, data, folder=None):
        path = os.path.join(folder or self.etc, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)

    def files(self):
        found = {}
        for folder, _, names in os.walk(self.root):
            for name in names:
                path = os.path.join(folder, name)
                relative = os.path.relpath(path, self.etc)
                if not relative.startswith(".."):
                    with open(path, "rb") as f:
                        found[relative] = f.read()
        return found

    def record(self, *conffiles):
        """dpkg's record of the installed build's conffiles: (name, data[, flag]) each."""
        return "".join(f" /etc/xdg/Velto/{c[0]} {hashlib.md5(c[1]).hexdigest()}{' ' + c[2] if len(c) > 2 else ''}\n"
                       for c in conffiles)

    def step(self, script, *args, record=""):
        env = dict(os.environ, PATH=self.path, DPKG_ROOT=self.root, DPKG_MAINTSCRIPT_NAME=script,
                   DPKG_MAINTSCRIPT_PACKAGE="lumaportal", FAKE_CONFFILES=record)
        done = subprocess.run(["sh", self.script, *args], env=env, capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done.stdout + done.stderr

    def upgrade(self, record):
        return self.step("preinst", "upgrade", "04.32.00.0013", record=record) + self.step("postinst", "configure", "04.32.00.0013")

    def rollback_helper(self, name):
        done = subprocess.run(["sh", HELPER, "--root", self.root, name], capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done.stdout + done.stderr

    def reset(self, before, var=None):
        shutil.rmtree(os.path.join(self.root, "etc"), ignore_errors=True)
        shutil.rmtree(os.path.join(self.root, "var"), ignore_errors=True)
        for name, data in before.items():
            self.put(name, data)
        for name, data in (var or {}).items():
            self.put(name, data, self.root)

    def test_the_files_of_earlier_builds_stay_in_place_and_only_templates_and_copies_go(self):
        N, F, C, K, T = self.NEW, self.FORMER, self.CARRIED, self.KEPT, self.KEPT_TOOL
        rotated = self.COMPANY.replace(b"Salt=c", b"Salt=rotated")
        cases = [
            # what, files before (and /var/lib/lumaportal), dpkg's record, files after, a line said
            ("the template of the new name goes", {N: self.TEMPLATE}, {}, self.record((N, self.TEMPLATE)), {}, "the template"),
            ("the edited new name stays", {N: self.COMPANY}, {}, self.record((N, self.TEMPLATE)), {N: self.COMPANY}, None),
            ("beside a tool's file of the former name: both stay",
             {N: self.COMPANY, F: self.TOOL}, {}, self.record((N, self.TEMPLATE), (F, self.FORMER_TEMPLATE, "obsolete")),
             {N: self.COMPANY, F: self.TOOL}, None),
            ("the former name's template goes", {F: self.FORMER_TEMPLATE}, {}, self.record((F, self.FORMER_TEMPLATE)), {}, "the template"),
            ("the former name edited stays", {F: self.COMPANY}, {}, self.record((F, self.FORMER_TEMPLATE)), {F: self.COMPANY}, None),
            ("both names before the move stay", {N: self.TOOL, F: self.COMPANY}, {}, self.record((F, self.FORMER_TEMPLATE)),
             {N: self.TOOL, F: self.COMPANY}, None),
            ("rolled back beside a tool's file, the joined file as it was: both files back as they were",
             {F: self.JOINED}, {K: self.COMPANY, T: self.TOOL}, self.record((F, self.FORMER_TEMPLATE)),
             {F: self.TOOL, N: self.COMPANY}, "Putting back"),
            ("the company's part changed there: the joined file stays, said",
             {F: self.JOINED + b"RestAccessCode1=rotated\n"}, {K: self.COMPANY, T: self.TOOL}, self.record((F, self.FORMER_TEMPLATE)),
             {F: self.JOINED + b"RestAccessCode1=rotated\n"}, "were changed during the rollback"),
            ("the tool wrote its file anew: the company's file back, none of the tool's values in it",
             {F: self.TOOL}, {K: self.COMPANY, T: self.TOOL}, self.record((F, self.FORMER_TEMPLATE)),
             {F: self.TOOL, N: self.COMPANY}, "Putting back"),
            ("a rollback that did not end moved the company's file back: it stays",
             {F: self.COMPANY, F + ".dpkg-new": self.FORMER_TEMPLATE}, {}, self.record((N, self.TEMPLATE)),
             {F: self.COMPANY, F + ".dpkg-new": self.FORMER_TEMPLATE}, None),
            ("a build without a conffile installed: nothing moves", {N: self.COMPANY, F: self.TOOL}, {}, "",
             {N: self.COMPANY, F: self.TOOL}, None),
            ("the template a downgrade left beside the file goes",
             {N: self.COMPANY, N + ".dpkg-dist": self.TEMPLATE}, {}, self.record((N, self.TEMPLATE)), {N: self.COMPANY}, None),
            # Machines an earlier build of this package carried the company's file on.
            ("carried, the file kept as .dpkg-bak: the copy goes back to the file's name",
             {C: self.COMPANY, N + ".dpkg-bak": self.COMPANY}, {}, "", {N: self.COMPANY}, "Putting back"),
            ("carried, the file written again since (a rotated value): the copy goes, the file counts",
             {C: self.COMPANY, N + ".dpkg-bak": self.COMPANY, N: rotated}, {}, "",
             {N: rotated, N + ".dpkg-bak": self.COMPANY}, "counts in place"),
            ("carried from the former name, kept as its second .dpkg-bak, written again since",
             {C: self.COMPANY, F + ".dpkg-bak": self.TOOL, F + ".dpkg-bak.2": self.COMPANY, F: rotated}, {}, "",
             {F: rotated, F + ".dpkg-bak": self.TOOL, F + ".dpkg-bak.2": self.COMPANY}, "counts in place"),
            ("carried, the file there again byte for byte: the copy goes",
             {C: self.COMPANY, N: self.COMPANY}, {}, "", {N: self.COMPANY}, "which the client reads in place"),
            ("carried and changed since: a drop-in someone writes, it stays",
             {C: self.COMPANY + b"DEFAULT_UI=MINI\n", N + ".dpkg-bak": self.COMPANY}, {}, "",
             {C: self.COMPANY + b"DEFAULT_UI=MINI\n", N + ".dpkg-bak": self.COMPANY}, None),
        ]
        for what, before, var, record, after, said_line in cases:
            with self.subTest(what):
                self.reset(before, var)
                said = self.upgrade(record)
                self.assertEqual(self.files(), after)
                self.assertFalse(os.path.exists(os.path.join(self.root, "var/lib/lumaportal")))
                if said_line:
                    self.assertIn(said_line, said)
                self.assertNotIn("are now", said)
                # The next upgrade (a build without a conffile installed) changes nothing.
                self.upgrade("")
                self.assertEqual(self.files(), after)

    def test_a_run_stopped_or_aborted_ends_as_one_that_was_not(self):
        N = self.NEW
        record = self.record((N, self.TEMPLATE))
        # Stopped after the preinst (killed at dpkg's unpack), then run again.
        self.reset({N: self.TEMPLATE, self.DROPINS + "/50-company.conf": self.COMPANY})
        self.step("preinst", "upgrade", "04.32.00.0013", record=record)
        self.assertIn(N + ".dpkg-remove", self.files())
        self.upgrade(record)
        self.assertEqual(self.files(), {self.DROPINS + "/50-company.conf": self.COMPANY})
        # An aborted upgrade puts the template back.
        self.reset({N: self.TEMPLATE})
        self.step("preinst", "upgrade", "04.32.00.0013", record=record)
        self.step("postrm", "abort-upgrade", "04.32.00.0013", record=record)
        self.assertEqual(self.files(), {N: self.TEMPLATE})

    def test_a_rollback_and_forward_leave_the_files_as_they_were(self):
        N, F, D = self.NEW, self.FORMER, self.DROPINS
        cases = [
            # what, files before, the name the build rolled back to reads, the lines the copy holds
            ("drop-ins alone, to the former name", {D + "/50-company.conf": self.COMPANY, D + "/60-site.conf": self.SITE}, F,
             self.COMPANY + self.SITE),
            ("drop-ins alone, to the new name", {D + "/50-company.conf": self.COMPANY}, N, self.COMPANY),
            ("the new name in place and a drop-in, to the new name", {N: self.TOOL, D + "/50-company.conf": self.COMPANY}, N,
             self.TOOL + self.COMPANY),
            ("both names in place and a drop-in, to the former name",
             {F: self.TOOL, N: self.COMPANY, D + "/60-site.conf": self.SITE.rstrip(b"\n")}, F, self.TOOL + self.COMPANY + self.SITE),
            ("no drop-in at all: nothing to copy", {}, F, None),
            ("no drop-in, the new name in place: nothing to copy", {N: self.COMPANY}, N, None),
        ]
        for what, before, name, copied in cases:
            with self.subTest(what):
                self.reset(before)
                said = self.rollback_helper(name)
                said += self.rollback_helper(name)  # again: the same copy, the file put aside kept
                files = self.files()
                if copied is None:
                    self.assertEqual(files, before)
                    self.assertIn("no drop-in to copy", said)
                    continue
                lines = files[name].split(b"\n", 1)
                self.assertRegex(lines[0].decode(), r"^; lumaportal rollback copy of the drop-ins [0-9a-f]{32}$")
                self.assertEqual(lines[1], copied)
                self.assertEqual(hashlib.md5(copied).hexdigest(), lines[0].decode().split()[-1])
                if name in before:
                    self.assertEqual(files[name + ".before-rollback"], before[name])
                # The build rolled back to installed (its template recorded), then forward: the
                # files as they were, no copy left.
                said = self.upgrade(self.record((name, self.TEMPLATE)))
                self.assertEqual(self.files(), before)
                self.assertIn("the copy of /etc/xdg/Velto/" + D + " made for a rollback", said)
        # A drop-in the client leaves out (others may write it) is left out of the copy too, named.
        self.reset({D + "/50-company.conf": self.COMPANY, D + "/60-site.conf": self.SITE})
        os.chmod(os.path.join(self.etc, D, "60-site.conf"), 0o666)
        said = self.rollback_helper(N)
        self.assertEqual(self.files()[N].split(b"\n", 1)[1], self.COMPANY)
        self.assertIn(D + "/60-site.conf is left out of the copy, as the client leaves it out (others may write", said)
        # The copy changed while that build ran: kept as .dpkg-bak, said; the file put aside back.
        self.reset({N: self.COMPANY, D + "/60-site.conf": self.SITE})
        self.rollback_helper(N)
        with open(os.path.join(self.etc, N), "ab") as f:
            f.write(b"RestAccessCode1=set-during-the-rollback\n")
        changed = self.files()[N]
        said = self.upgrade(self.record((N, self.TEMPLATE)))
        self.assertEqual(self.files(), {N: self.COMPANY, D + "/60-site.conf": self.SITE, N + ".dpkg-bak": changed})
        self.assertIn("was changed since: it is kept as /etc/xdg/Velto/" + N + ".dpkg-bak", said)
        # A tool wrote the file anew during the rollback: that file stays, the one put aside goes.
        self.reset({F: self.TOOL, D + "/50-company.conf": self.COMPANY})
        self.rollback_helper(F)
        self.put(F, self.TOOL + b"DEFAULT_UI=LARGE\n")
        said = self.upgrade(self.record((F, self.FORMER_TEMPLATE)))
        self.assertEqual(self.files(), {F: self.TOOL + b"DEFAULT_UI=LARGE\n", D + "/50-company.conf": self.COMPANY})
        self.assertIn("was written anew during the rollback", said)

    def test_purge_removes_what_the_package_made_and_names_what_it_leaves(self):
        N, F, C = self.NEW, self.FORMER, self.CARRIED
        for name, data in ((C, self.COMPANY), (N + ".dpkg-bak", self.COMPANY), (N + ".dpkg-new", self.TEMPLATE),
                           (F + ".dpkg-bak", self.COMPANY), (F + ".dpkg-dist", self.FORMER_TEMPLATE), (F, self.TOOL),
                           (F + ".before-rollback", self.TOOL), ("lumaportal-installer.conf.d/50-company.conf", self.COMPANY)):
            self.put(name, data)
        self.put(self.KEPT, self.COMPANY, self.root)
        said = self.step("postrm", "purge")
        self.assertEqual(self.files(), {F: self.TOOL, "lumaportal-installer.conf.d/50-company.conf": self.COMPANY})
        self.assertFalse(os.path.exists(os.path.join(self.root, "var/lib/lumaportal")))
        self.assertIn('purge leaves in /etc/xdg/Velto what is not the package\'s (an administrator\'s or a tool\'s files): '
                      '"/etc/xdg/Velto/Lumaportal Installer.conf" "/etc/xdg/Velto/lumaportal-installer.conf.d/50-company.conf"', said)
        # Nothing left: the folders go, nothing is said.
        os.remove(os.path.join(self.etc, F))
        os.remove(os.path.join(self.etc, "lumaportal-installer.conf.d/50-company.conf"))
        said = self.step("postrm", "purge")
        self.assertFalse(os.path.exists(self.etc))
        self.assertNotIn("purge leaves", said)


if __name__ == "__main__":
    for tool in ("dpkg-deb", "dpkg", "git"):
        if not shutil.which(tool):
            print(f"{tool} is missing: skipped")
            sys.exit(77)
    unittest.main()
