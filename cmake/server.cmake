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
