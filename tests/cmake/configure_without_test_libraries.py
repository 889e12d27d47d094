#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Configures the project in BINARY as a player would (no test option given), with
GoogleTest and Google Benchmark hidden and the settings of the build directory MAIN, and
checks that the tests are left out and that the game builds there:

    configure_without_test_libraries.py CMAKE SOURCE MAIN BINARY GENERATOR CMAKE_ARGUMENT...

With Ninja, building the game in BINARY runs, command for command, what building it in MAIN
runs, on the same configured files, only in another folder: once the game is up to date in
MAIN, that build has run those very commands, and nothing is built twice. Only when they
differ (another generator, settings of MAIN that are not passed here) or the game does not
build in MAIN is it built in BINARY.
"""

import glob
import json
import os
import re
import shutil
import subprocess
import sys

# Names CMake derives from a path, which differ between two build folders: a dependency
# file per custom command (an output), and the folder of a resource file that lies in the
# build folder.
DEPFILE = re.compile(r"CMakeFiles/d/[0-9a-f]+\.d")
RCC = re.compile(r"AutoRcc_(\w+?)_([A-Z0-9]{10})_Info\.json")


def run(*cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def commands(ninja, build):
    r = run(ninja, "-C", build, "-t", "commands", "torvane")
    if r.returncode != 0:
        sys.exit(f"ninja cannot list the commands that build the game in {build}:\n{r.stderr}")
    return r.stdout


def settings(text, path):
    """What a configured file says. The settings of moc and rcc also list every CMake file
    the configuring read, which tell them when to look again, not what to make."""
    if not path.endswith(".json"):
        return text
    values = json.loads(text)
    values.pop("CMAKE_LIST_FILES", None)
    return values


def differs_from_main(main, binary, generator):
    """Why the game must be built in BINARY; None when MAIN's build stands for it."""
    if generator != "Ninja":
        return f"the generator is {generator}, not Ninja"
    ninja = shutil.which("ninja") or shutil.which("ninja-build")
    # Up to date there (ninja has nothing to run, or runs what is left), MAIN's build has
    # run every command of the game's.
    if run(ninja, "-C", main, "torvane").returncode != 0:
        return f"the game does not build in {main}"
    here, there = commands(ninja, binary), commands(ninja, main)
    tokens = dict(RCC.findall(there))
    # The folder by its path, by its name where it lies in the source tree (the objects of
    # sources generated there), and the resource folders named from their paths.
    renames = [(binary, main), (f"/{os.path.basename(binary)}/", f"/{os.path.basename(main)}/")]
    renames += [(token, tokens.get(name, "?")) for name, token in RCC.findall(here)]

    def as_main(text):
        for old, new in renames:
            text = text.replace(old, new)
        return text

    if DEPFILE.sub("", as_main(here)) != DEPFILE.sub("", there):
        return f"its commands differ from those of {main}"
    # What configuring wrote and those commands read: the generated headers, the batches'
    # sources and the settings of moc and rcc that the commands name.
    written = set(glob.glob(os.path.join(binary, "generated", "**"), recursive=True))
    written |= set(re.findall(re.escape(binary) + r"/[^\s;\"']+", here))
    written = sorted(p for p in written if os.path.isfile(p))
    for path in written:
        counterpart = as_main(path)
        if not os.path.isfile(counterpart):
            return f"{main} has no {os.path.relpath(counterpart, main)}"
        with open(path, encoding="utf-8") as a, open(counterpart, encoding="utf-8") as b:
            if settings(as_main(a.read()), path) != settings(b.read(), path):
                return f"its {os.path.relpath(path, binary)} differs from that of {main}"
    print(f"building the game here runs the {len(there.splitlines())} commands that built it"
          f" in {main}, on the same {len(written)} configured files")
    return None


def main():
    cmake, source, main_dir, binary, generator, *arguments = sys.argv[1:]
    # Afresh, so that the files there are those configuring writes.
    shutil.rmtree(binary, ignore_errors=True)
    r = run(cmake, "-S", source, "-B", binary, "-G", generator, *arguments,
            "-DCMAKE_DISABLE_FIND_PACKAGE_GTest=TRUE",
            "-DCMAKE_DISABLE_FIND_PACKAGE_benchmark=TRUE")
    if r.returncode != 0:
        sys.exit(f"configuring without the test libraries failed:\n{r.stderr}")
    with open(os.path.join(binary, "CMakeCache.txt"), encoding="utf-8") as f:
        option = re.search(r"^TORVANE_TESTS:.*$", f.read(), re.M)
    if not option or option.group(0) != "TORVANE_TESTS:BOOL=OFF":
        sys.exit(f"the tests are built unless asked for: {option and option.group(0)}")

    reason = differs_from_main(main_dir, binary, generator)
    if reason is None:
        return
    print(f"building the game here: {reason}", flush=True)
    r = run(cmake, "--build", binary, "--target", "torvane")
    if r.returncode != 0:
        sys.exit(f"building the game failed:\n{r.stdout}{r.stderr}")
    if not os.path.isfile(os.path.join(binary, "torvane")):
        sys.exit(f"the build made no {binary}/torvane")
    print(f"built {binary}/torvane")


if __name__ == "__main__":
    main()
