# What `cmake --install` puts where, in the GNU install folders: the game, its pictures in the data
# folder, the desktop entry, the icons, the AppStream metainfo and the licences.

set(TARVOLIN_APP_ID "io.github.tarvolin.tarvolin")
set(TARVOLIN_HOMEPAGE "https://github.com/tarvolin/tarvolin"
    CACHE STRING "The game's web page; its screenshots are served under it")
set(TARVOLIN_SCREENSHOTS_URL "${TARVOLIN_HOMEPAGE}/raw/main/docs/screenshots")

install(TARGETS tarvolin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The pictures go where an install build looks last for them (its TARVOLIN_PROJECT_DIR).
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/tarvolin/assets
        FILES_MATCHING PATTERN "*.png")

install(FILES ${CMAKE_SOURCE_DIR}/data/tarvolin.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png")

# The metainfo names the release and the screenshots' web address, so it is made at configure time.
set(TARVOLIN_RELEASE_DATE "2026-12-17")  # of the release PROJECT_VERSION names
configure_file(${CMAKE_SOURCE_DIR}/data/tarvolin.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/${TARVOLIN_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${TARVOLIN_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/FONT-LICENSE
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
