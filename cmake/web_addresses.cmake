# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The help menu's three web pages. A packager sets the real ones here, in one place: the
# package's homepage field, the software centre's link and the menu item all follow.
set(TORVANE_HOMEPAGE_URL "https://torvane.example.org/" CACHE STRING
    "The game's home page (help menu, package homepage, AppStream url)")
set(TORVANE_ENTERTAINMENT_URL "https://games.quillet.example.com/" CACHE STRING
    "The maker's entertainment site (help menu)")
set(TORVANE_BROWSER_URL "https://browser.quillet.example.com/" CACHE STRING
    "The maker's browser page (help menu)")

# Only plain http(s) addresses with a host; no spaces, quotes or backslashes, so that the
# value goes unchanged into C++, the desktop files and the package's control file.
foreach(_var TORVANE_HOMEPAGE_URL TORVANE_ENTERTAINMENT_URL TORVANE_BROWSER_URL)
  if(NOT "${${_var}}" MATCHES "^https?://[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?(:[0-9]+)?(/[A-Za-z0-9._~:/?#@!$&'()*+,;=%-]*)?$")
    message(FATAL_ERROR "${_var} must be an http:// or https:// address with a host, "
                        "without spaces or quotes; it is \"${${_var}}\"")
  endif()
endforeach()
