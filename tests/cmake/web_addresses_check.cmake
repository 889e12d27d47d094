# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

cmake_minimum_required(VERSION 3.25)
# The configure-time check of the help menu's addresses: each case is "accepted|address".
set(cases
  "1|https://torvane.example.org/"
  "1|http://games.example.com"
  "1|https://example.org:8443/path/to?x=1&y=%20#top"
  "0|ftp://example.org/"
  "0|file:///etc/passwd"
  "0|javascript:alert(1)"
  "0|mailto:someone@example.org"
  "0|/usr/bin/xterm"
  "0|http:no-host"
  "0|https://"
  "0|example.org"
  "0|https://exa mple.org/"
  "0|https://example.org/\"quoted\""
  "0|https://example.org/back\\slash"
  "0|")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 expected)
  list(LENGTH parts n)
  set(address "")
  if(n GREATER 1)
    list(GET parts 1 address)
  endif()
  foreach(var TORVANE_HOMEPAGE_URL TORVANE_ENTERTAINMENT_URL TORVANE_BROWSER_URL)
    execute_process(COMMAND ${CMAKE_COMMAND} "-D${var}=${address}" -P ${SCRIPT}
                    RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(result EQUAL 0)
      set(accepted 1)
    else()
      set(accepted 0)
      if(NOT error MATCHES "${var} must be an http:// or https:// address")
        message(SEND_ERROR "${var}=\"${address}\": refused without saying why: ${error}")
      endif()
    endif()
    if(NOT accepted EQUAL expected)
      message(SEND_ERROR "${var}=\"${address}\": accepted ${accepted}, expected ${expected}")
    endif()
  endforeach()
endforeach()
