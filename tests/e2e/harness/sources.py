# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Facts the tests share with the game: its constants, texts and layouts as the build
wrote them (tests/tools/test_facts.cpp, from the game's own headers, into the JSON file
TORVANE_FACTS names), the English translations of its texts, and the lists the build
reads."""

import functools
import json
import os
import re
import xml.etree.ElementTree as ElementTree

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                     ".."))
SRC = os.path.join(ROOT, "src")
ASSETS = os.path.join(SRC, "render", "assets")


def _facts_path():
    """The build's facts: TORVANE_FACTS as ctest sets it, else those of the build the
    game under test (TORVANE_BIN) or the tree's own build/ comes from."""
    if os.environ.get("TORVANE_FACTS"):
        return os.environ["TORVANE_FACTS"]
    build = os.path.dirname(os.environ["TORVANE_BIN"]) if os.environ.get("TORVANE_BIN") \
        else os.path.join(ROOT, "build")
    return os.path.join(build, "tests", "test_facts.json")


@functools.lru_cache(maxsize=None)
def facts():
    path = _facts_path()
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise SystemExit(f"no facts at {path}: build the test_facts_json target "
                         "(configured with -DTORVANE_E2E=ON)") from None


@functools.lru_cache(maxsize=None)
def _build_settings():
    with open(os.path.join(os.path.dirname(_facts_path()), "cmake_facts.json"),
              encoding="utf-8") as f:
        return json.load(f)


def constant(name):
    """The value of the game's constant `name`: a number, or a tuple for a value built from
    several (a QSize, a QRect, a QColor). Fails for one test_facts.cpp does not write."""
    value = facts()["constants"][name]
    return tuple(value) if isinstance(value, list) else value


def tape_letter(kind):
    """The letter a replay file gives an event of `kind` (a TapeKind's name)."""
    return facts()["tape"]["kinds"][kind]


def key_letter(key):
    """The letter a replay file's key event gives `key` (Left, Right, Space or E)."""
    return facts()["tape"]["keys"][key]


def key_line_end(key, down):
    """The end of a replay file's line of `key` pressed (`down`) or let go: " k R 1"."""
    return f" {tape_letter('KeyChange')} {key_letter(key)} {int(down)}"


# --- Texts --------------------------------------------------------------------------------

def _messages():
    """{name: (text, disambiguation)} of the game's texts in its own language (Chinese),
    the disambiguation empty where there is none."""
    return {name: tuple(m) for name, m in facts()["texts"].items()}


def string(name):
    """The text of the game's string constant `name`."""
    return facts()["strings"][name]


def _text_of(element):
    """An element's text with Qt Linguist's <byte value="xd"/> characters put back."""
    if element is None:
        return ""
    out = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value")
            out += chr(int(value[1:], 16) if value.startswith("x") else int(value))
        out += child.tail or ""
    return out


@functools.lru_cache(maxsize=None)
def translation(language):
    """{(source text, disambiguation): translated text} of translations/torvane_<language>.ts."""
    tree = ElementTree.parse(os.path.join(ROOT, "translations", f"torvane_{language}.ts"))
    return {(_text_of(m.find("source")), _text_of(m.find("comment"))):
            _text_of(m.find("translation")) for m in tree.iter("message")}


def text(name, language=None):
    """The text `name` of texts.h as the game shows it in `language` (None: its own)."""
    own, disambiguation = _messages()[name]
    if language is None:
        return own
    return translation(language).get((own, disambiguation), own)  # untranslated: the same


def filled(template, *values):
    """`template` with "%1", "%2" ... replaced by `values` all at once, as QString::arg does."""
    return re.sub(r"%(\d+)", lambda m: str(values[int(m.group(1)) - 1])
                  if int(m.group(1)) <= len(values) else m.group(0), template)


# --- What the build reads ----------------------------------------------------------------

def cmake_setting(name):
    """The value of the CMake setting `name` (one the build writes to cmake_facts.json)."""
    return _build_settings()[name]


VERSION = facts()["version"]  # --version's
# The name the desktop knows the game by: its desktop entry, icon and Wayland app id.
APP_ID = facts()["app_id"]
# The lock file a running copy holds, in its runtime directory.
LOCK_FILE = facts()["lock_file"]


# --- Lists the build reads ----------------------------------------------------------------

def _words(*path):
    with open(os.path.join(ROOT, *path), encoding="utf-8") as f:
        return f.read().split()


CUES = _words("assets", "sounds", "cues.txt")
ICON_SIZES = [int(s) for s in _words("src", "render", "assets", "icon_sizes.txt")]
