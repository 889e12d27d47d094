#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Puts the licence header on every file of the tree that can carry a comment and has none:
#
#   tools/spdx_headers.sh            every file git knows
#   tools/spdx_headers.sh FILE...    those files
#
# The two lines go at the top, after a #! line, in the file's own comment syntax. Files that
# cannot carry a comment (pictures, sounds, recorded games, the fuzzers' seeds, lists read
# word by word, translations lupdate rewrites, the software-centre data) are licensed in
# .reuse/dep5 instead, and left alone here. Running it again changes nothing.
set -euo pipefail
cd "$(dirname "$0")/.."

starts_with_shebang() {
  [[ $(head -c 2 "$1" | tr -d '\0') == '#!' ]]
}

# How a line is commented in the file ("//", "#", troff's '.\"', "<!--" for Markdown), judged
# by its name without a trailing .in; nothing when the file takes no header.
comment_of() {
  local name=${1##*/}
  case ${name%.in} in
    *.cpp | *.cc | *.c | *.h | *.hpp) echo "//" ;;
    *.py | *.sh | *.cmake | CMakeLists.txt | *.supp | *.desktop | *.yml | *.yaml | *.toml | \
      .gitignore | .clang-format) echo "#" ;;
    *.[1-9]) echo '.\"' ;;
    *.md) echo "<!--" ;;
    *) if starts_with_shebang "$1"; then echo "#"; fi ;;
  esac
}

header() {
  local c=$1 line
  # REUSE-IgnoreStart
  local lines=("SPDX-FileCopyrightText: 2026 The Torvane developers"
               "SPDX-License-Identifier: GPL-3.0-or-later")
  # REUSE-IgnoreEnd
  for line in "${lines[@]}"; do
    if [ "$c" = "<!--" ]; then echo "<!-- $line -->"; else echo "$c $line"; fi
  done
  # A blank line would be vertical space on a manual page.
  if [ "$c" != '.\"' ]; then echo; fi
}

add() {
  local file=$1 c out
  [ -f "$file" ] && [ ! -L "$file" ] || return 0
  c=$(comment_of "$file")
  [ -n "$c" ] || return 0
  [[ $(head -n 10 "$file" | tr -d '\0') != *SPDX-License-Identifier:* ]] || return 0
  out=$(mktemp "$file.XXXXXX")
  {
    if starts_with_shebang "$file"; then
      head -n 1 "$file"
      header "$c"
      tail -n +2 "$file"
    else
      header "$c"
      cat "$file"
    fi
  } >"$out"
  chmod --reference="$file" "$out"
  mv "$out" "$file"
  echo "$file"
}

if [ $# -gt 0 ]; then
  files=("$@")
else
  mapfile -t files < <(git ls-files)
fi
for f in "${files[@]}"; do add "$f"; done
