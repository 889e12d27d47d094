#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Compiles the game's sources in other units than the build's batches, for the syntax only:

    compile_units.py BUILD_DIR SOURCE_DIR --each-file    every file alone, which shows a
                                                         file that leans on another's includes
    compile_units.py BUILD_DIR SOURCE_DIR --each-layer   every file of a layer in one unit,
                                                         which shows two files of a layer
                                                         that give one name to two things

Each unit gets the very command its target's files get in BUILD_DIR (its
compile_commands.json), so the build must have run there: the files it generates (moc,
the configured headers) are read from it. What the build itself compiled is not compiled
again: a file first in its batch has been compiled alone, and a layer in one batch has been
compiled in one unit. The units run in parallel on every core.
"""

import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

UNITY = re.compile(r"unity_(\d+)_cxx\.cxx$")
INCLUDE = re.compile(r'^#include "(.+)"$', re.M)


def targets(build, src):
    """{target: (directory, arguments, [batch])} for every target with sources under `src`:
    each batch the list of files the build compiled as one unit, in its order."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    found = {}
    for e in entries:
        args = shlex.split(e["command"])
        target = re.search(r"([^/]+)\.dir/", args[args.index("-o") + 1]).group(1)
        batch = UNITY.search(e["file"])
        if batch:
            with open(e["file"], encoding="utf-8") as f:
                files = INCLUDE.findall(f.read())
            order = int(batch.group(1))
        else:
            files, order = [e["file"]], 0
        if any(p.startswith(src + os.sep) for p in files):
            found.setdefault(target, (e["directory"], args, []))[2].append((order, files))
    return {t: (d, a, [files for _, files in sorted(b, key=lambda x: x[0])])
            for t, (d, a, b) in found.items()}


def syntax_only(args, source):
    """The compile command `args` turned to check `source` alone, writing nothing."""
    out, skip = [], False
    for a in args:
        if skip:
            skip = False
        elif a in ("-o", "-c", "-MT", "-MF"):
            skip = True
        elif a not in ("-MD", "-MMD"):
            out.append(a)
    return out + ["-fsyntax-only", source]


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("--each-file", "--each-layer"):
        sys.exit(__doc__)
    build, src = os.path.abspath(sys.argv[1]), os.path.join(os.path.abspath(sys.argv[2]), "src")
    mode = sys.argv[3]
    found = targets(build, src)
    if not found:
        sys.exit(f"no sources under {src} in {build}/compile_commands.json")
    with tempfile.TemporaryDirectory(prefix="units-", dir=build) as scratch:
        failed = compile_all(found, mode, scratch)
    sys.exit(1 if failed else 0)


def compile_all(found, mode, scratch):
    """Compiles the units of `mode` the build has not compiled and prints what the compiler
    said; returns whether any unit failed."""
    units, built = [], 0
    for target, (directory, args, batches) in sorted(found.items()):
        if mode == "--each-file":
            built += len(batches)
            units += [(f, directory, syntax_only(args, f)) for b in batches for f in b[1:]]
        elif len(batches) == 1:
            built += 1
        else:
            # As the build's own batches are written: one include per file, in its order.
            files = [f for b in batches for f in b]
            unit = os.path.join(scratch, target + ".cxx")
            with open(unit, "w", encoding="utf-8") as f:
                f.write("".join(f'#include "{p}"\n' for p in files))
            units.append((f"{target} ({len(files)} files)", directory, syntax_only(args, unit)))

    def check(unit):
        name, directory, cmd = unit
        r = subprocess.run(cmd, cwd=directory, capture_output=True, text=True)
        return name, r.returncode, r.stdout + r.stderr

    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        results = list(pool.map(check, units))
    for name, status, output in results:
        if output:
            print(f"== {name}\n{output}")
    if units:
        print("as in:", shlex.join(units[0][2]))
    failed = sum(status != 0 for _, status, _ in results)
    print(f"{len(units) - failed} of {len(units)} units compile; {built} more the build compiled")
    return failed > 0


if __name__ == "__main__":
    main()
