# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the thumbnailer's entry when installing, naming the launcher by its full path:
# TORVANE_LAUNCHER, TORVANE_REPLAY_MIME_TYPE, TORVANE_THUMBNAILER_IN and
# TORVANE_THUMBNAILER_OUT are set by the install step that includes this file.

# In Exec the path is one argument, quoted as a desktop entry quotes one (a prefix may hold
# spaces): inside the quotes ", `, $ and \ take a backslash, and the value's own escaping
# doubles every backslash again; a % is written %%, as it is no field code.
set(_exec "${TORVANE_LAUNCHER}")
string(REPLACE "\\" "\\\\\\\\" _exec "${_exec}")
string(REPLACE "\"" "\\\\\"" _exec "${_exec}")
string(REPLACE "`" "\\\\`" _exec "${_exec}")
string(REPLACE "$" "\\\\$" _exec "${_exec}")
string(REPLACE "%" "%%" _exec "${_exec}")
set(TORVANE_LAUNCHER_EXEC "\"${_exec}\"")
# TryExec is a plain value: only its backslashes are escaped.
string(REPLACE "\\" "\\\\" TORVANE_LAUNCHER_TRY "${TORVANE_LAUNCHER}")
configure_file("${TORVANE_THUMBNAILER_IN}" "${TORVANE_THUMBNAILER_OUT}" @ONLY)
