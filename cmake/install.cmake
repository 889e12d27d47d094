# Desktop integration: the program and its wave files in libexec, a launcher on PATH,
# the menu entry and the icon in every size the desktop asks for.
file(RELATIVE_PATH TORVANE_LIBEXEC_FROM_BIN ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBEXECDIR}/torvane)
configure_file(${CMAKE_SOURCE_DIR}/packaging/torvane.sh.in ${CMAKE_BINARY_DIR}/torvane.sh @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/torvane.sh DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME torvane)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/torvane.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 32 64 128 256)
  set(_icon ${CMAKE_SOURCE_DIR}/src/render/assets/icon${size}.png)
  if(EXISTS ${_icon})
    install(FILES ${_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME torvane.png)
  endif()
endforeach()
