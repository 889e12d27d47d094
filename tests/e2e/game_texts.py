"""The texts the player reads, as the game keeps them in src/game/texts.h (its own
language's form, which the game speaks under the tests' C locale)."""

import ast
import os
import re

_SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src", "game",
                       "texts.h")
_TEXT = re.compile(r'inline constexpr const char\* (k\w+) =\s*'
                   r'(?:QT_TRANSLATE_NOOP\("Torvane",\s*)?("(?:[^"\\]|\\.)*")')


def _read():
    with open(_SOURCE, encoding="utf-8") as f:
        return {name: ast.literal_eval(literal) for name, literal in _TEXT.findall(f.read())}


TEXTS = _read()
