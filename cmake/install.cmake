# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Desktop integration: the program and its wave files in libexec, a launcher in the games
# directory of the PATH (Debian keeps games there),
# the menu entry, the icon in every size the desktop asks for, the software-centre
# listing, the replays' file type and thumbnailer, the manual page and the package's
# documents.
set(TORVANE_GAMESDIR games)
file(RELATIVE_PATH TORVANE_LIBEXEC_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${TORVANE_GAMESDIR}
     ${CMAKE_INSTALL_PREFIX}/${TORVANE_INSTALLED_PROGRAM_DIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane.sh.in ${CMAKE_BINARY_DIR}/torvane.sh @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/torvane.sh DESTINATION ${TORVANE_GAMESDIR} RENAME torvane)

set(_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane.desktop.in ${_out}/${TORVANE_APP_ID}.desktop
               @ONLY)
install(FILES ${_out}/${TORVANE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${TORVANE_ICON_SIZES})
  install(FILES ${CMAKE_SOURCE_DIR}/src/render/assets/icon${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${TORVANE_APP_ID}.png)
endforeach()

# Replays are a file type of their own (named by their suffix and their first line), which
# the menu entry opens and file managers show as the board the game ended on.
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane.mime.xml.in ${_out}/${TORVANE_APP_ID}.xml
               @ONLY)
install(FILES ${_out}/${TORVANE_APP_ID}.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
# A file manager runs its thumbnailers with a PATH of its own: this one names the launcher by
# its full path where it is installed, written when installing.
install(CODE "
  set(TORVANE_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${TORVANE_GAMESDIR}/torvane\")
  set(TORVANE_REPLAY_MIME_TYPE ${TORVANE_REPLAY_MIME_TYPE})
  set(TORVANE_THUMBNAILER_IN \"${CMAKE_SOURCE_DIR}/packaging/torvane.thumbnailer.in\")
  set(TORVANE_THUMBNAILER_OUT \"${_out}/${TORVANE_APP_ID}.thumbnailer\")
  include(\"${CMAKE_SOURCE_DIR}/cmake/thumbnailer_entry.cmake\")")
install(FILES ${_out}/${TORVANE_APP_ID}.thumbnailer
        DESTINATION ${CMAKE_INSTALL_DATADIR}/thumbnailers)

string(REPLACE "&" "&amp;" TORVANE_HOMEPAGE_URL_XML "${TORVANE_HOMEPAGE_URL}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/metainfo.xml.in
               ${_out}/${TORVANE_APP_ID}.metainfo.xml @ONLY)
install(FILES ${_out}/${TORVANE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual pages, whose options tools/manpage writes from the program's own table
# (src/app/program_options.h) when the program is built: the languages for --language are
# the game's own and those of its translations.
set(_languages zh_CN)
foreach(_ts ${TORVANE_TRANSLATIONS})
  string(REGEX REPLACE ".*torvane_(.*)\\.ts$" "\\1" _language ${_ts})
  list(APPEND _languages ${_language})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane.6.in ${_out}/torvane.6.in @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane.zh_CN.6.in ${_out}/zh_CN/torvane.6.in @ONLY)
foreach(_page en:torvane.6 zh_CN:zh_CN/torvane.6)
  string(REPLACE ":" ";" _page ${_page})
  list(GET _page 0 _page_language)
  list(GET _page 1 _page_file)
  add_custom_command(OUTPUT ${_out}/${_page_file}
                     COMMAND torvane_manpage ${_page_language} ${_out}/${_page_file}.in
                             ${_out}/${_page_file} ${_languages}
                     DEPENDS torvane_manpage ${_out}/${_page_file}.in
                             ${CMAKE_SOURCE_DIR}/src/app/program_options.h VERBATIM)
endforeach()
# The logging categories (made from cmake/logging_categories.txt), for kdebugsettings.
install(FILES ${_out}/torvane.categories DESTINATION ${CMAKE_INSTALL_DATADIR}/qlogging-categories6)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${_out}/changelog.Debian @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${_out}/copyright @ONLY)
# Compressed without a name or time stamp, so that the same sources give the same bytes.
foreach(_doc torvane.6 zh_CN/torvane.6 changelog.Debian)
  add_custom_command(OUTPUT ${_out}/${_doc}.gz
                     COMMAND gzip -9n -c ${_out}/${_doc} > ${_out}/${_doc}.gz
                     DEPENDS ${_out}/${_doc} VERBATIM)
endforeach()
add_custom_target(torvane_docs ALL DEPENDS ${_out}/torvane.6.gz ${_out}/zh_CN/torvane.6.gz
                                           ${_out}/changelog.Debian.gz)
install(FILES ${_out}/torvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${_out}/zh_CN/torvane.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/zh_CN/man6)
install(FILES ${_out}/changelog.Debian.gz ${_out}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
