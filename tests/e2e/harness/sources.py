# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Facts the tests share with the game, read from their one home in the source tree: the
numbers of its constants, its texts and their English translations, the lists the build
reads. A constant is found by its name wherever it is defined under src/, so it may move
between files; its value may be an expression of other constants."""

import ast
import functools
import os
import re
import xml.etree.ElementTree as ElementTree

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                     ".."))
SRC = os.path.join(ROOT, "src")
ASSETS = os.path.join(SRC, "render", "assets")

# `constexpr int kName = expr;`, `constexpr QSize kName(a, b);` or `... kName{a, b};`,
# with any qualifiers before and any line breaks inside.
_DEFINITION = re.compile(
    r"\bconstexpr\s+(?:[\w:<>]+\s+)*?(?P<name>k\w+)\s*"
    r"(?:=\s*(?P<expr>[^;{]+?)|\((?P<args>[^;]*?)\)|\{(?P<brace>[^;]*?)\})\s*;")
_USING_TABLE = re.compile(r"\busing\s+(?P<name>\w+)\s*=\s*\w+\s*<[^,>]+,\s*(?P<size>[^>]+)>\s*;")
_NAME = re.compile(r"\b(?:(?P<scope>\w+)::)?(?P<name>[A-Za-z_]\w*)\b")


def _strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", " ", text)


@functools.lru_cache(maxsize=None)
def _definitions():
    """{name: [definition text]} of every constexpr under src/, and the table aliases."""
    found, tables = {}, {}
    for folder, _, files in os.walk(SRC):
        for file in files:
            if not file.endswith((".h", ".cpp")):
                continue
            with open(os.path.join(folder, file), encoding="utf-8") as f:
                text = _strip_comments(f.read())
            for m in _DEFINITION.finditer(text):
                body = m.group("expr") or m.group("args") or m.group("brace") or ""
                found.setdefault(m.group("name"), []).append(" ".join(body.split()))
            for m in _USING_TABLE.finditer(text):
                tables[m.group("name")] = " ".join(m.group("size").split())
    return found, tables


def _evaluate(expr, seen):
    def name_value(m):
        scope, name = m.group("scope"), m.group("name")
        if scope and name == "kLast":  # a table's size: Table<Record, kSlots>
            return f"({_evaluate(_definitions()[1][scope], seen)})"
        if scope in ("std", None) and name in ("int", "int16_t", "int32_t"):
            return ""
        if name == "static_cast":
            return ""
        return f"({constant(name, seen)})"

    expr = re.sub(r"(?<=\d)[uUlL]+\b", "", expr)  # 5u, 10L
    expr = re.sub(r"<\s*\w+\s*>", "", expr)  # static_cast<int>
    python = _NAME.sub(name_value, expr).replace("/", "//")
    return eval(python, {"__builtins__": {}})  # digits, operators and brackets only


def constant(name, _seen=()):
    """The value of the constexpr `name` defined under src/: a number, or a tuple for a
    value built from several (a QSize, a QRect). Fails when it is missing or defined twice
    with different values."""
    if name in _seen:
        raise ValueError(f"{name} is defined in terms of itself")
    bodies = _definitions()[0].get(name)
    if not bodies:
        raise LookupError(f"no constexpr {name} under {SRC}")
    values = set()
    for body in bodies:
        parts = _split_arguments(body)
        value = tuple(_evaluate(p, (*_seen, name)) for p in parts)
        values.add(value[0] if len(value) == 1 else value)
    if len(values) != 1:
        raise ValueError(f"{name} has several values under {SRC}: {sorted(values)}")
    return values.pop()


def _split_arguments(body):
    """The top-level comma-separated parts of a constructor's arguments."""
    parts, depth, current = [], 0, ""
    for c in body:
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += c
    return [*parts, current]


# --- Texts --------------------------------------------------------------------------------

_TEXT = re.compile(r'inline\s+constexpr\s+(?:const\s+char\s*\*|Text)\s*(k\w+)\s*=\s*'
                   r'(?:QT_TRANSLATE_NOOP3?\(\s*"Torvane"\s*,\s*)?((?:"(?:[^"\\]|\\.)*"\s*)+)'
                   r'(?:,\s*"(?P<disambiguation>[^"]*)")?')


def _literal(pieces):
    return "".join(ast.literal_eval(s) for s in re.findall(r'"(?:[^"\\]|\\.)*"', pieces))


@functools.lru_cache(maxsize=None)
def _messages():
    """{name: (text, disambiguation)} of src/game/texts.h, the text in the game's own
    language (Chinese), the disambiguation empty where there is none."""
    with open(os.path.join(SRC, "game", "texts.h"), encoding="utf-8") as f:
        text = _strip_comments(f.read())
    return {m.group(1): (_literal(m.group(2)), m.group("disambiguation") or "")
            for m in _TEXT.finditer(text)}


def texts():
    """{name: text} of src/game/texts.h, in the game's own language (Chinese)."""
    return {name: own for name, (own, _) in _messages().items()}


@functools.lru_cache(maxsize=None)
def _strings():
    """{name: text} of every `inline constexpr const char* kName = "...";` under src/."""
    found = {}
    for folder, _, files in os.walk(SRC):
        for file in files:
            if file.endswith(".h"):
                with open(os.path.join(folder, file), encoding="utf-8") as f:
                    text = _strip_comments(f.read())
                for m in _TEXT.finditer(text):
                    found[m.group(1)] = _literal(m.group(2))
    return found


def string(name):
    """The text of the string constant `name` defined in a header under src/."""
    return _strings()[name]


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

def _from_cmake_lists(pattern):
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(pattern, f.read()).group(1)


def cmake_setting(name):
    """The value of `set(<name> <value>)` in the top CMakeLists.txt."""
    return _from_cmake_lists(r"(?m)^set\(" + re.escape(name) + r"\s+([^\s)]+)\)")


VERSION = _from_cmake_lists(r"\bproject\(\s*\w+\s+VERSION\s+([\d.]+)")  # --version's
# The name the desktop knows the game by: its desktop entry, icon and Wayland app id.
APP_ID = cmake_setting("TORVANE_APP_ID")


# --- Lists the build reads ----------------------------------------------------------------

def _words(*path):
    with open(os.path.join(ROOT, *path), encoding="utf-8") as f:
        return f.read().split()


CUES = _words("assets", "sounds", "cues.txt")
ICON_SIZES = [int(s) for s in _words("src", "render", "assets", "icon_sizes.txt")]
