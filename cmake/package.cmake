# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian packages, one per install component: `cpack -G DEB` in the build directory makes
# torvane_<version>_<arch>.deb, the game, and torvane-server_<version>_<arch>.deb, the online
# leaderboard as a service, where the server is built.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME torvane)
set(CPACK_PACKAGE_VENDOR "${TORVANE_DEVELOPER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game)
if(TORVANE_SERVER)
  list(APPEND CPACK_COMPONENTS_ALL server)
endif()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${TORVANE_DEB_RELEASE})
set(CPACK_DEBIAN_PACKAGE_SOURCE torvane)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TORVANE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TORVANE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_DEBIAN_GAME_PACKAGE_NAME torvane)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
# The game's own texts are Chinese: without a CJK font every one of them shows as boxes.
# Qt's own translations give its boxes' buttons the player's language.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "fonts-wqy-microhei | fonts-noto-cjk, qt6-translations-l10n")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS qt6-wayland)
set(TORVANE_PACKAGE_PROGRAM_DIR ${CPACK_PACKAGING_INSTALL_PREFIX}/${TORVANE_INSTALLED_PROGRAM_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/postrm.in ${CMAKE_BINARY_DIR}/debian/postrm @ONLY)
set(CPACK_DEBIAN_GAME_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postrm)
set(CPACK_DEBIAN_GAME_DESCRIPTION
    "arcade game of depth charges against submarines
Torvane is an arcade game for one player. You steer a warship along the
sea surface and drop depth charges on the submarines that cross the sea
below; deeper and faster submarines are worth more points. Aircraft
crossing the sky drop salvos of bombs, and each bomb that touches the
ship costs one point of strength.

The ten best scores are kept on a leaderboard. The game speaks Simplified
Chinese, its own language, and English. It runs on X11 and, with
qt6-wayland, natively on Wayland.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME torvane-server)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION games)
# Qt loads its SQLite driver as a plugin, which no library dependency names; the boards'
# pictures need the game's Chinese font.
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-wqy-microhei | fonts-noto-cjk")
# PostgreSQL (--database) goes through Qt's driver of its own.
set(CPACK_DEBIAN_SERVER_PACKAGE_SUGGESTS "libqt6sql6-psql, postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    ${CMAKE_BINARY_DIR}/debian/server/postinst ${CMAKE_BINARY_DIR}/debian/server/prerm
    ${CMAKE_BINARY_DIR}/debian/server/postrm ${CMAKE_BINARY_DIR}/debian/server/conffiles)
set(CPACK_DEBIAN_SERVER_DESCRIPTION
    "online leaderboard for Torvane, as a service
torvane-server keeps an online leaderboard for the Torvane arcade game.
A player asks it for a ticket before a game, and sends the finished
game's replay; the server plays the replay again itself and ranks the
score its own replay reached, never the one the client claims.

It serves a JSON API, the games' replays, thumbnails and videos, and both
boards (all time and this week) as a plain HTML page. The leaderboard is
kept in SQLite, or in PostgreSQL shared by several servers.

This package runs it as a hardened systemd service, listening on the
loopback by default; its settings are in /etc/default/torvane-server.")

include(CPack)
