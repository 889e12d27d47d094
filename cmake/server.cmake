# SPDX-FileCopyrightText: 2026 The Torvane developers
# SPDX-License-Identifier: GPL-3.0-or-later

# torvane-server: the online leaderboard. It links the tape, the rules, the renderer, the
# store and the replay's headless player as a run mode does, never the windows; HTTP comes
# from Boost.Beast, the database through Qt SQL (SQLite here, PostgreSQL through the same
# statements), SQLite's own library for the online backup and libpq to tell a connection
# PostgreSQL dropped.
find_package(Qt6 QUIET COMPONENTS Sql)
find_package(Threads)
find_path(TORVANE_BEAST_INCLUDE_DIR boost/beast.hpp)
pkg_check_modules(SQLITE3 QUIET IMPORTED_TARGET sqlite3)
pkg_check_modules(LIBPQ QUIET IMPORTED_TARGET libpq)
set(_server_libraries OFF)
if(Qt6Sql_FOUND AND TORVANE_BEAST_INCLUDE_DIR AND SQLITE3_FOUND AND LIBPQ_FOUND)
  set(_server_libraries ON)
endif()
option(TORVANE_SERVER "Build torvane-server, the online leaderboard (needs Boost.Beast, Qt SQL, SQLite and libpq)"
       ${_server_libraries})
if(NOT TORVANE_SERVER)
  return()
endif()
if(NOT _server_libraries)
  message(FATAL_ERROR "torvane-server needs Boost.Beast, Qt SQL, SQLite and libpq (scripts/deps.sh installs "
                      "them); configure with -DTORVANE_SERVER=OFF to build without it")
endif()

torvane_layer(torvane_server server)
target_link_libraries(torvane_server PUBLIC torvane_tape torvane_render torvane_store torvane_replay
                                            Qt6::Gui Qt6::Sql Threads::Threads
                                     PRIVATE PkgConfig::SQLITE3 PkgConfig::LIBPQ)
target_include_directories(torvane_server SYSTEM PRIVATE ${TORVANE_BEAST_INCLUDE_DIR})
target_compile_definitions(torvane_server PRIVATE BOOST_ASIO_NO_DEPRECATED BOOST_BEAST_USE_STD_STRING_VIEW)
# Beast's headers are heavy: its one file is compiled alone, not in a batch with the others.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/server/http_listener.cpp PROPERTIES
                            SKIP_UNITY_BUILD_INCLUSION ON)

# The page's translations, made from src/server/page_texts.h as the game's are from its texts.
qt_add_translations(torvane_server TS_FILES translations/torvane-server_en.ts
                    SOURCES src/server/page_texts.h
                    LUPDATE_OPTIONS -no-obsolete -locations none -source-language zh_CN)

add_executable(torvane-server src/server/main.cpp)
target_link_libraries(torvane-server PRIVATE torvane_server)
target_link_options(torvane-server PRIVATE -Wl,-z,relro -Wl,-z,now)

# Its manual page, whose options tools/manpage writes from server_options.h.
set(_page ${CMAKE_BINARY_DIR}/packaging/torvane-server.8)
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane-server.8.in ${_page}.in @ONLY)
add_custom_command(OUTPUT ${_page}
                   COMMAND torvane_manpage server ${_page}.in ${_page}
                   DEPENDS torvane_manpage ${_page}.in ${CMAKE_SOURCE_DIR}/src/server/server_options.h
                   VERBATIM)
add_custom_target(torvane_server_manpage ALL DEPENDS ${_page})

# The service's package, torvane-server (cmake/package.cmake): the program, the cues' wave
# files its videos are mixed from, its systemd unit and settings, its manual page and
# documents. Only a package or `cmake --install build --component server` installs it; its
# settings go to /etc/default whatever the prefix (give DESTDIR to install it elsewhere).
# The unit names the program where the package puts it, under /usr.
set(TORVANE_SERVER_PROGRAM /usr/${CMAKE_INSTALL_SBINDIR}/torvane-server)
set(TORVANE_SERVER_DEFAULTS /etc/default/torvane-server)
set(TORVANE_SERVER_UNIT torvane-server.service)
set(_sounds ${CMAKE_INSTALL_DATADIR}/torvane-server)
file(RELATIVE_PATH _sounds_from_program /prefix/${CMAKE_INSTALL_SBINDIR} /prefix/${_sounds})
target_compile_definitions(torvane_server PRIVATE
                           TORVANE_SERVER_SOUNDS_FROM_PROGRAM="${_sounds_from_program}")
install(TARGETS torvane-server DESTINATION ${CMAKE_INSTALL_SBINDIR} COMPONENT server
        EXCLUDE_FROM_ALL)
foreach(cue ${TORVANE_WAVES})
  install(FILES ${CMAKE_SOURCE_DIR}/assets/sounds/${cue}.wav DESTINATION ${_sounds}
          COMPONENT server EXCLUDE_FROM_ALL)
endforeach()
set(_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane-server.service.in
               ${_out}/${TORVANE_SERVER_UNIT} @ONLY)
install(FILES ${_out}/${TORVANE_SERVER_UNIT} DESTINATION lib/systemd/system COMPONENT server
        EXCLUDE_FROM_ALL)
# Readable by root only: it may hold the database's password. systemd reads it as root.
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane-server.default.in
               ${_out}/torvane-server.default COPYONLY)
get_filename_component(_defaults_dir ${TORVANE_SERVER_DEFAULTS} DIRECTORY)
install(FILES ${_out}/torvane-server.default DESTINATION ${_defaults_dir} RENAME torvane-server
        PERMISSIONS OWNER_READ OWNER_WRITE COMPONENT server EXCLUDE_FROM_ALL)
add_custom_command(OUTPUT ${_page}.gz COMMAND gzip -9n -c ${_page} > ${_page}.gz DEPENDS ${_page}
                   VERBATIM)
add_custom_target(torvane_server_docs ALL DEPENDS ${_page}.gz)
install(FILES ${_page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man8 COMPONENT server
        EXCLUDE_FROM_ALL)
install(FILES ${_out}/changelog.Debian.gz ${_out}/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/torvane-server COMPONENT server EXCLUDE_FROM_ALL)
foreach(_script postinst prerm postrm conffiles)
  configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane-server.${_script}.in
                 ${CMAKE_BINARY_DIR}/debian/server/${_script} @ONLY)
endforeach()
