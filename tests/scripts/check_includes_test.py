#!/usr/bin/env python3
"""The include check on planted checkouts: it judges a file by where it lies
in the checkout, not by the words of its path, and it never passes on nothing.

Each case plants a small checkout (its path under a folder named build, with
a space and Chinese in it, about 130 bytes long), a compile_commands.json as
CMake writes one, and runs a copy of scripts/check-includes from the planted
checkout, as a clone would. A planted source that forgets an include which the
precompiled header hides must be named, so a run that skips the checkout's own
files cannot pass; decoys that forget the same include lie where the check must
not look (outside the checkout, in a build folder) and must not be named.
"""
import json
import os
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.realpath(os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "check-includes"))
COMPILER = shutil.which("clang++") or shutil.which("g++")
# A run that does not end has lost its way: the check ends in seconds here.
RUN_SECONDS = 120

GOOD_HEADER = '#pragma once\n#include <string>\ninline std::string greeting() { return "hi"; }\n'
GOOD_SOURCE = '#include "good/Greeting.h"\nint greetingLength() { return int(greeting().size()); }\n'
# Uses std::string without its header: only the precompiled header has it.
FORGETFUL = '#include <cstddef>\nstd::size_t forgetful() { return std::string("a").size(); }\n'
TEST_HEADER = '#pragma once\n#include <vector>\ninline std::vector<int> sample() { return {1}; }\n'
TEST_SOURCE = '#include <vector>\nint main() { return int(std::vector<int>{}.size()); }\n'


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Planted:
    """A checkout with the check's script in it, and a build folder."""

    def __init__(self, root, build_inside=True):
        # Under a folder named build, with a space and Chinese, ~130 bytes.
        base = os.path.join(root, "build", "项目 空格")
        pad = "p" * max(1, 130 - len(os.fsencode(base)) - len("/korvel") - 1)
        self.top = os.path.join(base, pad, "korvel")
        self.build = os.path.join(self.top, "build", "dev") if build_inside else os.path.join(root, "out dir", "dev")
        os.makedirs(os.path.join(self.top, "scripts"))
        shutil.copy(SCRIPT, os.path.join(self.top, "scripts", "check-includes"))
        os.makedirs(self.build, exist_ok=True)
        write(os.path.join(self.build, "CMakeCache.txt"), "")
        self.pch = os.path.join(self.build, "pch.hxx")
        write(self.pch, "#include <string>\n#include <vector>\n")
        self.entries = []

    def file(self, relative, text):
        path = os.path.join(self.top, relative)
        write(path, text)
        return path

    def compiled(self, path):
        """The build compiles `path` with the precompiled header."""
        command = [COMPILER, "-std=c++20", "-I" + os.path.join(self.top, "src"), "-include", self.pch,
                   "-o", path + ".o", "-c", path]
        self.entries.append({"directory": self.build, "command": shlex.join(command), "file": path})

    def the_project(self):
        """The planted project: a header and its source, a source that forgets
        an include, a test source and a header nothing includes beside it."""
        self.file("src/good/Greeting.h", GOOD_HEADER)
        self.compiled(self.file("src/good/Greeting.cpp", GOOD_SOURCE))
        self.compiled(self.file("src/bad/Forgetful.cpp", FORGETFUL))
        self.compiled(self.file("tests/unit/tst_sample.cpp", TEST_SOURCE))
        self.file("tests/support/Sample.h", TEST_HEADER)

    def check(self):
        write(os.path.join(self.build, "compile_commands.json"), json.dumps(self.entries, ensure_ascii=False))
        env = dict(os.environ, KORVEL_INCLUDE_JOBS="2")
        run = subprocess.run([sys.executable, os.path.join(self.top, "scripts", "check-includes"), self.build],
                             capture_output=True, text=True, timeout=RUN_SECONDS, env=env)
        return run.returncode, run.stdout + run.stderr


class IncludeCheckSelection(unittest.TestCase):
    def setUp(self):
        self.assertTrue(COMPILER, "no C++ compiler (scripts/bootstrap installs clang)")
        self.root = tempfile.mkdtemp(prefix="check-includes-")
        self.addCleanup(shutil.rmtree, self.root)

    def test_the_checkouts_own_files_are_parsed_wherever_it_lies(self):
        # (case, build folder inside the checkout, decoys: where a forgetful file lies that is not ours)
        cases = [
            ("a checkout under build/, its build folder inside", True, []),
            ("a build folder outside the checkout", False, []),
            ("a generated source in the build folder", True, ["build"]),
            ("a source outside the checkout", True, ["outside"]),
            ("another build folder inside the checkout", True, ["other build"]),
        ]
        for name, inside, decoys in cases:
            with self.subTest(name):
                root = tempfile.mkdtemp(dir=self.root)
                p = Planted(root, build_inside=inside)
                p.the_project()
                if "build" in decoys:
                    p.compiled(os.path.join(p.build, "gen", "Decoy.cpp"))
                    write(p.entries[-1]["file"], FORGETFUL)
                if "outside" in decoys:
                    p.compiled(os.path.join(root, "elsewhere", "Decoy.cpp"))
                    write(p.entries[-1]["file"], FORGETFUL)
                if "other build" in decoys:
                    other = os.path.join(p.top, "build", "plain")
                    write(os.path.join(other, "CMakeCache.txt"), "")
                    p.compiled(os.path.join(other, "Decoy.cpp"))
                    write(p.entries[-1]["file"], FORGETFUL)
                    # One a person configured inside tests/: no header of it is ours.
                    write(os.path.join(p.top, "tests", "out", "CMakeCache.txt"), "")
                    write(os.path.join(p.top, "tests", "out", "Decoy.h"), FORGETFUL)
                rc, out = p.check()
                self.assertNotIn("Decoy", out)
                self.assertIn("src/bad/Forgetful.cpp does not compile without the precompiled header", out)
                self.assertIn("check-includes: 1 of 5 files do not include what they use", out)
                self.assertEqual(rc, 1, out)

    def test_a_clean_checkout_passes_having_parsed_each_file(self):
        p = Planted(self.root)
        p.the_project()
        p.file("src/bad/Forgetful.cpp", FORGETFUL.replace("<cstddef>", "<string>"))
        rc, out = p.check()
        self.assertEqual(rc, 0, out)
        self.assertIn("check-includes: 3 sources and 2 headers", out)

    def test_nothing_to_parse_fails_and_says_why(self):
        cases = [
            ("no source listed", [], ["lists no source of the checkout"]),
            ("only sources outside the checkout", ["outside"], ["lists no source of the checkout"]),
            ("only the build folder's own sources", ["build"], ["lists no source of the checkout"]),
            # Nothing of tests/ is built, so the header there has no flags:
            # the walk for them stops at the checkout's root and names it.
            ("a header no source is near", ["src only"],
             ["tests/support/Sample.h: no source of the build includes it"]),
        ]
        for name, listed, said in cases:
            with self.subTest(name):
                root = tempfile.mkdtemp(dir=self.root)
                p = Planted(root)
                p.file("src/good/Greeting.h", GOOD_HEADER)
                p.file("tests/support/Sample.h", TEST_HEADER)
                if "outside" in listed:
                    p.compiled(os.path.join(root, "elsewhere", "Other.cpp"))
                    write(p.entries[-1]["file"], GOOD_SOURCE)
                if "build" in listed:
                    p.compiled(os.path.join(p.build, "gen", "Other.cpp"))
                    write(p.entries[-1]["file"], GOOD_SOURCE)
                if "src only" in listed:
                    p.compiled(p.file("src/good/Greeting.cpp", GOOD_SOURCE))
                rc, out = p.check()
                self.assertNotEqual(rc, 0, out)
                for words in said:
                    self.assertIn(words, out)
                self.assertIn("could not be checked", out)


if __name__ == "__main__":
    unittest.main(verbosity=2)
